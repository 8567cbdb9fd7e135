import sys


def main(n):
    i = 0
    s = 0
    while i < n:
        i = i + 1
        s = s + i
    return s


print(main(int(sys.argv[1])))
