# The twins of the workloads of bench/workloads/*.script: python3 workloads.py NAME runs one,
# prints its result (a number with ten significant digits, a text as it is) and then the
# nanoseconds it took. The form's objects have the same starting attributes.
import datetime
import sys
import time


class Obj:
    def __init__(self, left, top):
        self.Left = left
        self.Top = top
        self.Width = 120
        self.Height = 32

    def SetProperty(self, name, v):
        setattr(self, name, v)
        return True

    def GetProperty(self, name):
        return getattr(self, name)


R = [None] + [Obj(10 * k, 5 * k) for k in range(1, 7)]
MAIN = Obj(0, 0)
S = Obj(300, 200)


class Parent:
    def __init__(self):
        self.R5 = R[5]
        self.R6 = R[6]


def PropsChildren():
    R1, R2, R3, R4 = R[1], R[2], R[3], R[4]
    s = 0
    for i in range(20000):
        R1.Left = R2.Top * 2 + i % 7
        R2.Top = R3.Left % 50 + 1
        R3.Left = R4.Width + R1.Left % 13
        R4.Width = (R1.Left + R2.Top) % 100 + 10
        s = s + R1.Left + R2.Top + R3.Left + R4.Width
    return s


# The labels stand where the groups stand: the same work.
PropsLabels = PropsChildren
# So do the grid, the trend graph and the charts.
PropsPanels = PropsChildren


def PropsSiblings():
    parent = Parent()
    s = 0
    for i in range(20000):
        parent.R5.Left = parent.R6.Top + i % 9
        parent.R6.Top = parent.R5.Left % 40 + 2
        s = s + parent.R5.Left + parent.R6.Top
    return s


def ByNameChild():
    R5, R6 = R[5], R[6]
    s = 0
    for i in range(20000):
        R5.SetProperty("Left", i % 50)
        v = R5.GetProperty("Left")
        R6.SetProperty("Top", v + 1)
        v = R6.GetProperty("Top")
        s = s + v
    return s


ByNameLabels = ByNameChild
ByNamePanels = ByNameChild


def ByNameThis():
    s = 0
    for i in range(20000):
        S.SetProperty("Width", i % 30 + 5)
        v = S.GetProperty("Width")
        s = s + v
    return s


def SwitchTexts():
    states = ["idle", "run", "stop", "fault", "wait"]
    s = 0
    for i in range(100000):
        st = states[i % 5]
        if st == "idle":
            s = s + 1
        elif st == "run":
            s = s + 3
        elif st == "stop":
            s = s + 5
        elif st == "fault":
            s = s + 7
        else:
            s = s + 11
    return s


def SwitchNumbers():
    s = 0
    for i in range(100000):
        x = i % 6
        if x == 0:
            s = s + 1
        elif x == 1:
            s = s + 2
        elif x == 2:
            s = s * 1
        elif x == 3:
            s = s + 4
        elif x == 4:
            s = s - 1
        else:
            s = s + 6
    return s


def SwitchState():
    s = 0
    state = 0
    for i in range(100000):
        if state == 0:
            s = s + 2
            state = 1
        elif state == 1:
            s = s + 3
            s = s * 1
            state = state + 1
        elif state == 2:
            s = s * 1
            state = state + 1
        elif state == 3:
            s = s - 1
            state = 4
        elif state == 4:
            s = s + 5
            state = 9
        else:
            s = s + 1
            state = 0
    return s


def TextMid():
    text = "PUMP-0042;VALVE-17;FAN-3;HEATER-880;"
    s = 0
    for i in range(20000):
        k = i % 30
        part = text[k:k + 5]
        s = s + len(part) + text.find(text[k:k + 2])
    return s


def TextCase():
    names = ["  pump", " valve", "   fan", "heater"]
    s = 0
    last = ""
    for i in range(20000):
        t = names[i % 4].lstrip().upper()
        last = t[:3] + t[-2:]
        s = s + len(last)
    return last + str(s)


def TimeAdd():
    t0 = datetime.datetime(2026, 3, 1, 0, 0, 0)
    s = 0
    for i in range(20000):
        t = t0 + datetime.timedelta(seconds=i * 97)
        s = s + t.hour + t.minute
    return s


def TimeDiff():
    t0 = datetime.datetime(2026, 1, 1, 8, 0, 0)
    s = 0
    for i in range(1, 20001):
        t1 = datetime.datetime(2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 0)
        s = s + (t1 - t0).total_seconds() / 3600
    return "%.3f" % s


def Grid():
    m = [[0] * 40 for _ in range(40)]
    s = 0
    for r in range(10):
        for i in range(40):
            row = m[i]
            for j in range(40):
                row[j] = i * j + r
        for p in range(40):
            for q in range(40):
                s = s + m[p][q]
    return s


def MatMul():
    a = [[i + j for j in range(20)] for i in range(20)]
    b = [[i - j for j in range(20)] for i in range(20)]
    c = [[0] * 20 for _ in range(20)]
    s = 0
    for r in range(5):
        for p in range(20):
            for q in range(20):
                acc = 0
                for k in range(20):
                    acc = acc + a[p][k] * b[k][q]
                c[p][q] = acc + r
        s = s + c[r][19 - r]
    return s


def Stats():
    a = [(i * 37) % 101 for i in range(1000)]
    mean = 0
    v = 0
    for r in range(20):
        total = 0
        for j in range(1000):
            total = total + a[j]
        mean = total / 1000
        sq = 0
        for k in range(1000):
            d = a[k] - mean
            sq = sq + d * d
        v = sq / 1000
    return "%.4f/%.4f" % (mean, v)


def MinMax():
    a = [(i * 53) % 997 for i in range(1000)]
    total = 0
    for r in range(20):
        lo = a[0]
        hi = a[0]
        c = 0
        for j in range(1000):
            x = a[j]
            if x < lo:
                lo = x
            if x > hi:
                hi = x
            if x > 500 + r:
                c = c + 1
        total = total + lo + hi + c
    return total


def BubbleNumbers():
    a = [(i * 7919) % 211 for i in range(200)]
    for p in range(199):
        for q in range(199 - p):
            if a[q] > a[q + 1]:
                a[q], a[q + 1] = a[q + 1], a[q]
    return a[0] + a[100] * 1000 + a[199] * 1000000


def BubbleTexts():
    a = ["T" + str((i * 37) % 101) for i in range(100)]
    for p in range(99):
        for q in range(99 - p):
            if a[q] > a[q + 1]:
                a[q], a[q + 1] = a[q + 1], a[q]
    return a[0] + a[50] + a[99]


def Mix4(a, b, c, d):
    return a * 2 + b - c + d % 3


def Calls4():
    s = 0
    for i in range(50000):
        s = Mix4(s % 1000, i, i % 7, i % 11)
    return s


def Clamp(v, lo, hi):
    if v < lo:
        return lo
    if v > hi:
        return hi
    return v


def Scale(x, k):
    return Clamp(x * k, 0, 500)


def CallChain():
    s = 0
    for i in range(50000):
        s = s + Scale(i % 100, 7)
    return s


def SumTo(k, acc):
    if k <= 0:
        return acc
    return SumTo(k - 1, acc + k * k)


def Recurse():
    total = 0
    for r in range(2000):
        total = total + SumTo(50, r)
    return total


def FibStack():
    st = [0] * 64
    total = 0
    for r in range(3):
        st[0] = 20
        sp = 1
        f = 0
        while sp > 0:
            sp = sp - 1
            n = st[sp]
            if n < 2:
                f = f + n
            else:
                st[sp] = n - 1
                st[sp + 1] = n - 2
                sp = sp + 2
        total = total + f
    return total


def FibLoop():
    total = 0
    for r in range(2000):
        a = 0
        b = 1
        for k in range(50):
            t = a + b
            a = b
            b = t % 1000000
        total = total + b
    return total


def IfChain():
    s = 0
    for i in range(100000):
        x = i % 10
        if x == 0:
            s = s + 1
        elif x == 1:
            s = s + 2
        elif x < 4:
            s = s + 3
        elif x < 7:
            s = s + 5
        else:
            s = s + 7
    return s


def IfTexts():
    modes = ["auto", "manual", "off"]
    s = 0
    for i in range(50000):
        m = modes[i % 3]
        level = i % 100
        if m == "auto" and level > 50:
            s = s + 1
        elif m == "auto":
            s = s + 2
        elif m == "manual" or level < 10:
            s = s + 4
        else:
            s = s + 8
    return s


def NumFormat():
    s = 0
    t = ""
    for i in range(20000):
        t = "%.2f" % (i / 7)
        s = s + len(t)
    return t + "|" + str(s)


def NumWidth():
    s = 0
    t = ""
    for i in range(20000):
        t = "%9.1f" % (i * 1.5)
        s = s + len(t) + t.find(".")
    return t + "|" + str(s)


def TextJoin():
    t = ""
    for r in range(20):
        t = ""
        for i in range(1000):
            t = t + str(i % 10) + ","
    return len(t)


def TextLines():
    names = ["flow", "level", "temp"]
    total = 0
    line = ""
    for i in range(20000):
        line = names[i % 3] + "=" + str(i % 1000) + ";"
        total = total + len(line)
    return line + str(total)


def ArithIf():
    s = 0
    for i in range(200000):
        if i % 3 == 0:
            s = s + i
        else:
            s = s - 1
    return s


def ArithMax():
    s = 0
    m = 0
    for i in range(200000):
        v = (i * 31) % 1000
        if v > m:
            m = v
        s = s + v
    return s + m


def Sq(x):
    return x * x


def ArithCall():
    s = 0
    for i in range(100000):
        s = s + Sq(i % 100)
    return s


def Lerp(a, b, t):
    return a + (b - a) * t


def ArithLerp():
    s = 0
    for i in range(100000):
        s = s + Lerp(2, 12, (i % 10) / 10)
    return s


def OwnProps():
    this = MAIN
    s = 0
    for i in range(20000):
        this.Width = this.Width % 500 + 1
        this.Height = this.Width % 300 + 20
        s = s + this.Height
    return s


def OwnPropsChild():
    this = S
    s = 0
    for i in range(20000):
        this.Left = this.Left % 100 + 2
        this.Top = this.Left + 1
        s = s + this.Top
    return s


def Arith():
    i = 0
    s = 0
    while i < 1000000:
        s = s + i * 2 - 1
        i = i + 1
    return s


def ArithOneIf():
    i = 0
    s = 0
    while i < 1000000:
        if i > 500000:
            s = s + i * 2
        else:
            s = s - 1
        i = i + 1
    return s


def Twice(x):
    return x * 2


def ArithOneCall():
    i = 0
    s = 0
    while i < 1000000:
        s = s + Twice(i) - 1
        i = i + 1
    return s


def Property():
    this = S
    this.Left = 0
    for i in range(100000):
        this.Left = this.Left + 1
    return this.Left


def Calls():
    s = 0
    for i in range(1, 1000001):
        s = Sq(i % 3) + s
    return s


def Strings():
    t = ""
    for i in range(1, 1000001):
        t = "item" + str(i) + ";"
    return t


def Append():
    t = ""
    for i in range(1, 100001):
        t = t + "x"
    return len(t)


def Arrays():
    a = [0] * 1000
    s = 0
    for r in range(1000):
        for j in range(1000):
            a[j] = j
        s = 0
        for k in range(1000):
            s = s + a[k]
    return s


def main():
    work = globals().get(sys.argv[1]) if len(sys.argv) > 1 else None
    if work is None:
        sys.stderr.write("no workload %s\n" % (sys.argv[1:] or [""])[0])
        sys.exit(2)
    t0 = time.process_time_ns()
    result = work()
    t1 = time.process_time_ns()
    print(("%.10g" % result) if isinstance(result, (int, float)) else result)
    print(t1 - t0)


main()
