/*
 * Prints the doubly recursive Fibonacci number of the argument; no argument exits with 2.
 */
#include <cstdio>
#include <cstdlib>

static long long fib(long long k) {
    if (k < 2) return k;
    return fib(k - 1) + fib(k - 2);
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::printf("%lld\n", fib(std::atoll(argv[1])));
    return 0;
}
