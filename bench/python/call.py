# 10^6 calls of a function that returns a value.
import time


def add(a, b):
    return a + b


def main():
    n = 1000000
    t0 = time.process_time()
    s = 0
    for i in range(1, n + 1):
        s = add(s, i)
    t1 = time.process_time()
    assert s == n * (n + 1) // 2
    print("%.3f" % ((t1 - t0) * 1e9 / n))


main()
