# 10^6 reads and writes of an attribute of an object.
import time


class Thing:
    def __init__(self):
        self.Value = 0


def main():
    n = 1000000
    thing = Thing()
    t0 = time.process_time()
    for _ in range(n):
        thing.Value = thing.Value + 1
    t1 = time.process_time()
    assert thing.Value == n
    print("%.3f" % ((t1 - t0) * 1e9 / n))


main()
