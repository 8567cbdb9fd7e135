/*
 * Sieves primes up to the argument n and prints their sum plus their count: for n = 10 the primes
 * 2, 3, 5, 7 give 17 + 4 = 21.
 */
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    long long n = std::atoll(argv[1]);
    std::vector<char> a(static_cast<size_t>(n + 1), 0);
    long long count = 0, total = 0;
    for (long long i = 2; i <= n; i++) {
        if (a[i] == 0) {
            count = count + 1;
            total = total + i;
            for (long long j = i * i; j <= n; j += i) a[j] = 1;
        }
    }
    std::printf("%lld\n", total + count);
    return 0;
}
