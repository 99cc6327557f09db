# 10^5 appends of one character to a text; prints nanoseconds per append and the count.
import time


def main():
    n = 100000
    t0 = time.process_time()
    t = ""
    for i in range(1, n + 1):
        t = t + "x"
    t1 = time.process_time()
    assert len(t) == n
    print("%.3f %d" % ((t1 - t0) * 1e9 / n, n))


main()
