# 10^6 short strings built from a text and a number.
import time


def main():
    n = 1000000
    t0 = time.process_time()
    t = ""
    for i in range(1, n + 1):
        t = "item" + str(i) + ";"
    t1 = time.process_time()
    assert t == "item1000000;"
    print("%.3f" % ((t1 - t0) * 1e9 / n))


main()
