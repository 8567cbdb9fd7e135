/*
 * Prints 1 + 2 + ... + n for the argument n with a while loop; no argument exits with 2.
 */
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    long long n = std::atoll(argv[1]);
    long long i = 0, s = 0;
    while (i < n) {
        i = i + 1;
        s = s + i;
    }
    std::printf("%lld\n", s);
    return 0;
}
