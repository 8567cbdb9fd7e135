/*
 * Grows a string of "ab" i ";" pieces, and each time it passes 300 characters folds the position
 * of "7;", the length after replacing "ab" with "x" and the running total into a hash, then keeps
 * up to 1000 characters from offset 150.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

// Resumes after the end of each match, so matches never overlap: replacing "aa" with "b" in "aaa"
// gives "ba".
static std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& with) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(find, from)) != std::string::npos; from = at + find.size()) {
        out.append(text, from, at - from);
        out += with;
    }
    out.append(text, from, std::string::npos);
    return out;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    long long n = std::atoll(argv[1]);
    long long total = 0;
    std::string s;
    for (long long i = 1; i <= n; i++) {
        s = s + "ab" + std::to_string(i) + ";";
        if (s.size() > 300) {
            size_t at = s.find("7;");
            // p is one past the start of the match, and 0 when there is none.
            long long p = at == std::string::npos ? 0 : static_cast<long long>(at) + 1;
            std::string t = ReplaceAll(s, "ab", "x");
            total = (total * 31 + p * 7 + static_cast<long long>(t.size())) % 1000000007;
            s = s.substr(150, 1000);
        }
    }
    total = (total * 31 + static_cast<long long>(s.size())) % 1000000007;
    std::printf("%lld\n", total);
    return 0;
}
