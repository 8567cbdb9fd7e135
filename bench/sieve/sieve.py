import sys


def main(n):
    a = [0] * (n + 1)
    count = 0
    total = 0
    for i in range(2, n + 1):
        if a[i] == 0:
            count = count + 1
            total = total + i
            for j in range(i * i, n + 1, i):
                a[j] = 1
    return total + count


print(main(int(sys.argv[1])))
