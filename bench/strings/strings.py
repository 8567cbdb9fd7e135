import sys


def main(n):
    total = 0
    s = ""
    for i in range(1, n + 1):
        s = s + "ab" + str(i) + ";"
        if len(s) > 300:
            p = s.find("7;") + 1
            t = s.replace("ab", "x")
            total = (total * 31 + p * 7 + len(t)) % 1000000007
            s = s[150:1150]
    return (total * 31 + len(s)) % 1000000007


print(main(int(sys.argv[1])))
