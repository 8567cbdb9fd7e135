/*
 * Prints 1 + 2 + ... + n for the argument n by a for loop; no argument exits with 2.
 */
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    long long n = std::atoll(argv[1]);
    long long s = 0;
    for (long long i = 1; i <= n; i++) s = s + i;
    std::printf("%lld\n", s);
    return 0;
}
