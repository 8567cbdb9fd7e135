import sys


def main(n):
    with open("lines.txt", "w") as out:
        for i in range(1, n + 1):
            out.write(str(i) + "," + str(i * 7 % 1000) + ",item" + str(i) + "\n")
    total = 0
    with open("lines.txt") as src:
        for line in src:
            f = line.rstrip("\n").split(",")
            total = (total + int(f[0]) * 3 + int(f[1]) + len(f[2])) % 1000000007
    return total


print(main(int(sys.argv[1])))
