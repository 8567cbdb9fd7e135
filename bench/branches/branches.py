import sys


def main(n):
    a = b = c = d = e = 0
    for i in range(1, n + 1):
        m = i % 15
        if m == 0:
            a = a + 3
        elif i % 5 == 0:
            b = b + 2
        elif i % 3 == 0:
            c = c + 1
        else:
            d = d + m
        if i % 4 == 0:
            e = e + 1
        elif i % 4 == 1:
            e = e + 3
        else:
            e = e + 5
    return a + b * 7 + c * 13 + d * 17 + e * 19


print(main(int(sys.argv[1])))
