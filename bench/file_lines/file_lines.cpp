/*
 * Writes n comma-separated lines to lines.txt in the working directory, reads them back, splits
 * each on commas and folds the three fields into a checksum modulo 1000000007.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Always returns at least one piece: "a,,b" gives "a", "", "b", and an empty text gives one empty
// piece.
static std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char ch : text) {
        if (ch == separator) pieces.emplace_back();
        else pieces.back() += ch;
    }
    return pieces;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    long long n = std::atoll(argv[1]);
    {
        std::ofstream out("lines.txt");
        for (long long i = 1; i <= n; i++)
            out << i << ',' << i * 7 % 1000 << ",item" << i << '\n';
    }
    long long total = 0;
    std::ifstream src("lines.txt");
    std::string line;
    while (std::getline(src, line)) {
        std::vector<std::string> f = Split(line, ',');
        total = (total + std::atoll(f[0].c_str()) * 3 + std::atoll(f[1].c_str()) +
                 static_cast<long long>(f[2].size())) % 1000000007;
    }
    std::printf("%lld\n", total);
    return 0;
}
