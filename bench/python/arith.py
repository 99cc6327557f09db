# 10^6 iterations of arithmetic and assignment; prints nanoseconds per iteration.
import time


def main():
    n = 1000000
    t0 = time.process_time()
    s = 0
    i = 0
    while i < n:
        s = s + i * 2 - 1
        i = i + 1
    t1 = time.process_time()
    assert s == 999998000000
    print("%.3f" % ((t1 - t0) * 1e9 / n))


main()
