/*
 * Counts, for i from 1 to the argument n, multiples of 15, 5 and 3 and the remainders of all other
 * i, plus a cycle over i % 4, and prints a weighted sum of the five tallies; no argument exits
 * with 2.
 */
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    long long n = std::atoll(argv[1]);
    long long a = 0, b = 0, c = 0, d = 0, e = 0;
    for (long long i = 1; i <= n; i++) {
        long long m = i % 15;
        if (m == 0) {
            a = a + 3;
        } else if (i % 5 == 0) {
            b = b + 2;
        } else if (i % 3 == 0) {
            c = c + 1;
        } else {
            d = d + m;
        }
        switch (i % 4) {
        case 0: e = e + 1; break;
        case 1: e = e + 3; break;
        default: e = e + 5; break;
        }
    }
    std::printf("%lld\n", a + b * 7 + c * 13 + d * 17 + e * 19);
    return 0;
}
