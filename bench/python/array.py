# 1000 rounds of filling a list of 1000 numbers and summing it; nanoseconds per element.
import time


def main():
    n = 1000
    rounds = 1000
    a = [0] * n
    t0 = time.process_time()
    s = 0
    for _ in range(rounds):
        for j in range(n):
            a[j] = j
        s = 0
        for j in range(n):
            s = s + a[j]
    t1 = time.process_time()
    assert s == n * (n - 1) // 2
    print("%.3f" % ((t1 - t0) * 1e9 / (n * rounds)))


main()
