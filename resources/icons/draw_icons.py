#!/usr/bin/env python3
"""Draws the program's built-in icons as PNG files beside this script.

Flat icons on a 24-unit grid, drawn with a few shape primitives at four times the size and
averaged down, written as 8-bit RGBA PNG with zlib and struct only. The names and sizes come
from icons.txt. Run it again after changing a drawing: python3 draw_icons.py
"""

import math
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4  # supersampling per axis

BLUE = (47, 111, 179)
DARK = (60, 70, 80)
RED = (214, 69, 65)
GREEN = (46, 158, 91)
ORANGE = (232, 145, 45)
YELLOW = (242, 194, 48)
GREY = (140, 150, 160)
LIGHT = (214, 221, 228)
WHITE = (255, 255, 255)
CLEAR = None  # paints transparency: cut-outs and outlines around badges


class Canvas:
    """An RGBA image at SUPER times the icon size; shapes are given in 24-unit coordinates."""

    def __init__(self, size):
        self.size = size
        self.n = size * SUPER
        self.pixels = [None] * (self.n * self.n)  # None or (r, g, b)
        self.transforms = [(0.0, 0.0, 1.0)]

    # A nested drawing area: (dx, dy) offset and scale s, all in units.
    def push(self, dx, dy, s):
        ox, oy, os_ = self.transforms[-1]
        self.transforms.append((ox + dx * os_, oy + dy * os_, os_ * s))

    def pop(self):
        self.transforms.pop()

    def _fill(self, bbox, inside, colour):
        ox, oy, s = self.transforms[-1]
        unit = self.n / 24.0
        x0, y0, x1, y1 = bbox
        px0 = max(0, int(math.floor((ox + x0 * s) * unit)))
        py0 = max(0, int(math.floor((oy + y0 * s) * unit)))
        px1 = min(self.n, int(math.ceil((ox + x1 * s) * unit)) + 1)
        py1 = min(self.n, int(math.ceil((oy + y1 * s) * unit)) + 1)
        for py in range(py0, py1):
            y = ((py + 0.5) / unit - oy) / s
            row = py * self.n
            for px in range(px0, px1):
                x = ((px + 0.5) / unit - ox) / s
                if inside(x, y):
                    self.pixels[row + px] = colour

    # ---- primitives

    def rect(self, x0, y0, x1, y1, colour, r=0.0):
        def inside(x, y):
            if x < x0 or x > x1 or y < y0 or y > y1:
                return False
            if r <= 0:
                return True
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self._fill((x0, y0, x1, y1), inside, colour)

    def frame(self, x0, y0, x1, y1, w, colour, r=0.0):
        """A rectangle outline of width w inside the given bounds."""
        ri = max(0.0, r - w)
        def inside(x, y):
            if x < x0 or x > x1 or y < y0 or y > y1:
                return False
            def within(a0, b0, a1, b1, rr):
                if x < a0 or x > a1 or y < b0 or y > b1:
                    return False
                if rr <= 0:
                    return True
                cx = min(max(x, a0 + rr), a1 - rr)
                cy = min(max(y, b0 + rr), b1 - rr)
                return (x - cx) ** 2 + (y - cy) ** 2 <= rr * rr
            return within(x0, y0, x1, y1, r) and not within(x0 + w, y0 + w, x1 - w, y1 - w, ri)
        self._fill((x0, y0, x1, y1), inside, colour)

    def circle(self, cx, cy, r, colour):
        self._fill((cx - r, cy - r, cx + r, cy + r), lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, w, colour, a0=None, a1=None):
        """A ring of outer radius r and width w; with a0/a1 (degrees, clockwise from 3 o'clock)
        only the arc from a0 to a1."""
        ri = r - w
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if d > r * r or d < ri * ri:
                return False
            if a0 is None:
                return True
            a = math.degrees(math.atan2(y - cy, x - cx)) % 360
            lo, hi = a0 % 360, a1 % 360
            return lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
        self._fill((cx - r, cy - r, cx + r, cy + r), inside, colour)

    def line(self, x0, y0, x1, y1, w, colour):
        """A stroke with round ends."""
        h = w / 2.0
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9
        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= h * h
        self._fill((min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h), inside, colour)

    def polyline(self, points, w, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], w, colour)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        def inside(x, y):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self._fill((min(xs), min(ys), max(xs), max(ys)), inside, colour)

    # ---- output

    def png(self):
        n, size = self.n, self.size
        raw = bytearray()
        for y in range(size):
            raw.append(0)  # filter: none
            for x in range(size):
                r = g = b = a = 0
                for sy in range(SUPER):
                    row = (y * SUPER + sy) * n + x * SUPER
                    for sx in range(SUPER):
                        p = self.pixels[row + sx]
                        if p is not None:
                            r += p[0]
                            g += p[1]
                            b += p[2]
                            a += 1
                if a:
                    raw += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / (SUPER * SUPER))))
                else:
                    raw += b"\0\0\0\0"

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


# ---- shared glyphs (each fills the whole 24-unit area; badges draw them scaled down)

def badge(c, glyph, *args):
    """A small round badge in the lower right corner, cut out of what lies below it."""
    c.circle(18, 18, 6.2, CLEAR)
    c.push(12, 12, 0.5)
    glyph(c, *args)
    c.pop()


def g_bell(c, colour=ORANGE):
    c.polygon([(6, 17), (7, 15), (7, 10), (9, 6.5), (12, 5.5), (15, 6.5), (17, 10), (17, 15), (18, 17)], colour)
    c.circle(12, 9.5, 5, colour)
    c.rect(5, 16.5, 19, 18.5, colour, 1)
    c.circle(12, 20, 2, colour)
    c.circle(12, 4.5, 1.3, colour)


def g_clock(c, colour=BLUE):
    c.circle(12, 12, 10, colour)
    c.circle(12, 12, 7.8, WHITE)
    c.line(12, 12, 12, 7, 2, colour)
    c.line(12, 12, 15.5, 14, 2, colour)


def g_list(c, colour=DARK):
    for y in (6, 12, 18):
        c.circle(5, y, 1.8, colour)
        c.line(9, y, 20, y, 2.6, colour)


def g_gauge(c, colour=BLUE):
    c.ring(12, 15, 10, 3, colour, 180, 360)
    c.ring(12, 15, 10, 3, RED, 315, 360)
    c.line(12, 15, 17, 8.5, 2.2, DARK)
    c.circle(12, 15, 2.2, DARK)
    c.rect(2, 18.5, 22, 20.5, colour, 1)


def g_magnifier(c, colour=DARK):
    c.ring(10, 10, 7.5, 2.6, colour)
    c.line(15.5, 15.5, 21, 21, 3.4, colour)


def g_speaker(c, colour=DARK):
    c.rect(3, 9, 8, 15, colour, 0.5)
    c.polygon([(7, 9), (13, 4), (13, 20), (7, 15)], colour)


def g_bolt(c, colour=YELLOW):
    c.polygon([(14, 2), (5, 13.5), (11, 13.5), (9, 22), (19, 9.5), (13, 9.5)], colour)


def g_flame(c, colour=ORANGE, inner=YELLOW):
    c.circle(12, 15.5, 6.5, colour)
    c.polygon([(6, 14), (9, 8), (12, 2), (15, 7), (18, 14)], colour)
    c.circle(12, 17.5, 3.2, inner)
    c.polygon([(9, 17), (12, 10), (15, 17)], inner)


def g_note(c, colour=YELLOW):
    c.polygon([(4, 4), (20, 4), (20, 15), (15, 20), (4, 20)], colour)
    c.polygon([(15, 20), (15, 15), (20, 15)], ORANGE)
    c.line(7, 9, 17, 9, 1.6, DARK)
    c.line(7, 13, 13, 13, 1.6, DARK)


def g_window(c, colour=BLUE):
    c.rect(2, 4, 22, 20, colour, 1.5)
    c.rect(3.5, 8, 20.5, 18.5, WHITE)


def g_circle_arrow(c, colour=GREEN):
    c.ring(12, 12, 9, 3, colour, 20, 290)
    c.polygon([(15.5, 1.5), (22.5, 5.5), (15.5, 10.5)], colour)


def g_plus(c, colour=GREEN):
    c.circle(12, 12, 10, colour)
    c.line(12, 7, 12, 17, 3, WHITE)
    c.line(7, 12, 17, 12, 3, WHITE)


def g_slash(c, colour=RED):
    c.line(3, 3, 21, 21, 5, CLEAR)
    c.line(3, 3, 21, 21, 2.6, colour)


def g_eye(c, colour=DARK):
    c.polygon([(2, 12), (6, 7.5), (12, 6), (18, 7.5), (22, 12), (18, 16.5), (12, 18), (6, 16.5)], colour)
    c.polygon([(4.5, 12), (8, 9), (12, 8.2), (16, 9), (19.5, 12), (16, 15), (12, 15.8), (8, 15)], WHITE)
    c.circle(12, 12, 3.3, colour)


def g_arrow(c, direction, colour=BLUE, x=0.0):
    """A solid arrow pointing left (-1) or right (1), shifted by x units."""
    pts = [(4, 12), (12, 4), (12, 9), (20, 9), (20, 15), (12, 15), (12, 20)]
    if direction > 0:
        pts = [(24 - px, py) for px, py in pts]
    c.polygon([(px + x, py) for px, py in pts], colour)


def g_chevrons(c, direction, colour=BLUE):
    """Two chevrons pointing left (-1) or right (1)."""
    for x in (2.5, 10.5):
        pts = [(x, 12), (x + 7, 4), (x + 11, 4), (x + 4, 12), (x + 11, 20), (x + 7, 20)]
        if direction > 0:
            pts = [(24 - px, py) for px, py in pts]
        c.polygon(pts, colour)


def g_axes(c):
    c.line(3, 3, 3, 21, 2, DARK)
    c.line(3, 21, 21, 21, 2, DARK)


def g_gear(c, colour=GREY):
    for i in range(8):
        a = math.radians(i * 45)
        c.line(12 + 6 * math.cos(a), 12 + 6 * math.sin(a), 12 + 9 * math.cos(a), 12 + 9 * math.sin(a), 3.6, colour)
    c.circle(12, 12, 7.5, colour)
    c.circle(12, 12, 3, CLEAR)


def g_wrench(c, colour=GREY):
    c.line(7, 17, 15, 9, 3.6, colour)
    c.circle(16.5, 7.5, 5, colour)
    c.polygon([(16, 2), (19, 2), (19.5, 6.5), (15, 8), (13.5, 4.5)], CLEAR)
    c.circle(6, 18, 3, colour)


def g_screen(c, colour=DARK):
    c.rect(2, 3, 22, 17, colour, 1.5)
    c.rect(4, 5, 20, 15, BLUE)
    c.rect(10, 17, 14, 20, colour)
    c.rect(7, 20, 17, 21.5, colour, 0.7)


def g_bars(c, heights, colours):
    w = 16.0 / len(heights)
    for i, (h, col) in enumerate(zip(heights, colours)):
        x = 5 + i * w
        c.rect(x + 0.6, 20 - h, x + w - 0.6, 20, col)


def g_corners(c, outward, colour=DARK):
    k = 6
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        cx = 3 if sx == 0 else 21
        cy = 3 if sy == 0 else 21
        dx = 1 if sx == 0 else -1
        dy = 1 if sy == 0 else -1
        if outward:
            c.polyline([(cx, cy + dy * k), (cx, cy), (cx + dx * k, cy)], 2.6, colour)
        else:
            ix, iy = cx + dx * 6, cy + dy * 6
            c.polyline([(ix, iy - dy * k + dy * 0), (ix, iy), (ix - dx * k, iy)], 2.6, colour)


# ---- the icons by base name

def i_alarmhistory(c):
    g_bell(c)
    badge(c, g_clock)


def i_alarmsummary(c):
    g_bell(c)
    badge(c, g_list)


def i_arrow_left(c):
    g_arrow(c, -1)


def i_arrow_right(c):
    g_arrow(c, 1)


def i_arrow_left2(c):
    g_chevrons(c, -1)


def i_arrow_right2(c):
    g_chevrons(c, 1)


def i_arrow_update(c):
    c.ring(12, 12, 9, 3, BLUE, 200, 340)
    c.polygon([(17.5, 4), (23, 10.5), (15.5, 11)], BLUE)
    c.ring(12, 12, 9, 3, BLUE, 20, 160)
    c.polygon([(6.5, 20), (1, 13.5), (8.5, 13)], BLUE)


def _diagonal_arrows(c, outward, colour=BLUE):
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        tip = (12 + sx * 9, 12 + sy * 9) if outward else (12 + sx * 3, 12 + sy * 3)
        tail = (12 + sx * 3.5, 12 + sy * 3.5) if outward else (12 + sx * 9.5, 12 + sy * 9.5)
        c.line(tail[0], tail[1], tip[0], tip[1], 2.2, colour)
        bx = -sx if outward else sx
        by = -sy if outward else sy
        c.polygon([tip, (tip[0] + bx * 5, tip[1]), (tip[0], tip[1] + by * 5)], colour)


def i_arrow_zoomin(c):
    _diagonal_arrows(c, True)


def i_arrow_zoomout(c):
    _diagonal_arrows(c, False)


def i_arrow_zoomout2(c):
    _diagonal_arrows(c, False, GREY)
    c.rect(8.5, 8.5, 15.5, 15.5, BLUE, 1)


def i_check(c):
    c.polyline([(4, 12.5), (9.5, 18), (20, 6)], 3.6, GREEN)


def i_demand(c):
    g_gauge(c)


def i_demandhistory(c):
    g_gauge(c)
    badge(c, g_clock)


def i_demandsummary(c):
    g_gauge(c)
    badge(c, g_list)


def i_display(c):
    g_screen(c)


def i_ems(c):
    c.circle(12, 12, 10, GREEN)
    c.push(3, 3, 0.75)
    g_bolt(c, WHITE)
    c.pop()


def i_eventhistory(c):
    g_list(c)
    badge(c, g_clock)


def i_eventrealtime(c):
    g_list(c)
    c.circle(18, 18, 6.2, CLEAR)
    c.circle(18, 18, 4.5, GREEN)
    c.circle(18, 18, 2, WHITE)


def i_menu(c):
    for y in (6, 12, 18):
        c.line(4, y, 20, y, 3, DARK)


def i_scatterplot(c):
    g_axes(c)
    for x, y, col in ((7, 16, BLUE), (10, 12, BLUE), (13, 14, ORANGE), (15, 8, BLUE), (18, 10, ORANGE), (19, 5, BLUE)):
        c.circle(x, y, 1.8, col)


def i_setting(c):
    g_gear(c)


def i_setting2(c):
    for y, k in ((6, 15), (12, 8), (18, 13)):
        c.line(3, y, 21, y, 2, GREY)
        c.circle(k, y, 2.8, BLUE)


def i_setting3(c):
    g_wrench(c)


def i_sound(c):
    g_speaker(c)


def i_sound_play(c):
    g_speaker(c)
    c.ring(13, 12, 5, 1.8, GREEN, 300, 60)
    c.ring(13, 12, 8.5, 1.8, GREEN, 300, 60)


def i_sound_stop(c):
    g_speaker(c)
    c.line(15.5, 9, 21, 15, 2.2, RED)
    c.line(21, 9, 15.5, 15, 2.2, RED)


def i_summary(c):
    c.rect(4, 2, 20, 22, LIGHT, 1.5)
    c.frame(4, 2, 20, 22, 1.2, GREY, 1.5)
    c.polyline([(16, 6), (8, 6), (12, 11.5), (8, 17), (16, 17)], 2.2, BLUE)


def i_trend(c):
    g_axes(c)
    c.polyline([(5, 16), (9, 11), (13, 14), (20, 5)], 2.4, BLUE)


def i_comparetrend(c):
    g_axes(c)
    c.polyline([(5, 16), (9, 11), (13, 14), (20, 5)], 2.2, BLUE)
    c.polyline([(5, 12), (10, 16), (15, 9), (20, 12)], 2.2, ORANGE)


def i_visualtheme(c):
    c.circle(12, 12, 10, LIGHT)
    c.circle(16, 16, 3, CLEAR)
    for x, y, col in ((7, 8, RED), (12, 6, YELLOW), (17, 8, GREEN), (7, 14, BLUE)):
        c.circle(x, y, 2.2, col)


def i_annunciator(c):
    c.rect(2, 3, 22, 21, DARK, 1.5)
    cols = ((RED, GREEN, GREEN), (GREEN, YELLOW, GREEN), (GREEN, GREEN, RED))
    for row in range(3):
        for col in range(3):
            x = 4 + col * 6
            y = 5 + row * 5.5
            c.rect(x, y, x + 4.5, y + 4, cols[row][col], 0.5)


def i_disp_details(c):
    g_window(c)
    c.rect(13, 8, 20.5, 18.5, LIGHT)
    for y in (10.5, 13.5, 16.5):
        c.line(14.5, y, 19, y, 1.4, DARK)


def i_disp_popup(c):
    g_window(c)
    c.rect(9, 10, 21.5, 21.5, CLEAR)
    c.rect(10, 11, 21, 21, ORANGE, 1)
    c.rect(11, 14, 20, 20, WHITE)


def i_disp_split4(c):
    g_window(c)
    c.line(12, 8, 12, 18.5, 1.4, BLUE)
    c.line(3.5, 13.25, 20.5, 13.25, 1.4, BLUE)


def i_faceplate(c):
    c.rect(4, 2, 20, 22, LIGHT, 1.5)
    c.frame(4, 2, 20, 22, 1.2, DARK, 1.5)
    c.ring(12, 9, 4.5, 1.8, BLUE)
    c.line(12, 9, 14.5, 6.5, 1.6, BLUE)
    c.line(7, 16, 17, 16, 1.6, GREY)
    c.rect(10, 14, 13, 18, BLUE, 0.5)


def i_print(c):
    c.rect(6, 2, 18, 9, LIGHT)
    c.frame(6, 2, 18, 9, 1.2, GREY)
    c.rect(2, 8, 22, 17, DARK, 1.5)
    c.circle(18.5, 11, 1, GREEN)
    c.rect(6, 13, 18, 22, WHITE)
    c.frame(6, 13, 18, 22, 1.2, GREY)
    c.line(8.5, 17, 15.5, 17, 1.2, GREY)


def i_recoverelec(c):
    g_circle_arrow(c)
    c.push(6, 6, 0.5)
    g_bolt(c, ORANGE)
    c.pop()


def i_recoverfire(c):
    g_circle_arrow(c)
    c.push(6, 6, 0.5)
    g_flame(c, RED, ORANGE)
    c.pop()


def i_scheduler(c):
    c.rect(2, 4, 22, 21, LIGHT, 1.5)
    c.rect(2, 4, 22, 9, RED, 1.5)
    c.rect(2, 7, 22, 9, RED)
    c.line(7, 2.5, 7, 6, 2, DARK)
    c.line(17, 2.5, 17, 6, 2, DARK)
    for row in range(3):
        for col in range(4):
            c.rect(4 + col * 4.5, 11 + row * 3.3, 6.5 + col * 4.5, 13 + row * 3.3, BLUE if (row, col) != (1, 2) else RED)


def i_taglist(c):
    c.polygon([(2, 6), (8, 2), (13, 2), (13, 10), (8, 10)], ORANGE)
    c.circle(6, 6, 1.4, WHITE)
    for y in (14, 19):
        c.circle(4, y, 1.6, DARK)
        c.line(8, y, 21, y, 2.4, DARK)
    c.line(16, 6, 21, 6, 2.4, DARK)


def i_zoom_map(c):
    c.polygon([(2, 5), (8, 3), (14, 5), (20, 3), (20, 19), (14, 21), (8, 19), (2, 21)], LIGHT)
    c.line(8, 3, 8, 19, 1, GREY)
    c.line(14, 5, 14, 21, 1, GREY)
    c.push(6, 6, 0.75)
    g_magnifier(c, BLUE)
    c.pop()


def i_zoom_reset(c):
    g_magnifier(c)
    c.ring(10, 10, 4.5, 1.6, GREEN, 40, 330)
    c.polygon([(12.5, 4.5), (16, 6.5), (12.5, 9)], GREEN)


def i_zoom_select(c):
    for x in range(2, 20, 4):
        c.line(x, 2, x + 2, 2, 1.4, GREY)
        c.line(x, 17, x + 2, 17, 1.4, GREY)
    for y in range(2, 17, 4):
        c.line(2, y, 2, y + 2, 1.4, GREY)
        c.line(20, y, 20, y + 2, 1.4, GREY)
    c.push(8, 8, 0.65)
    g_magnifier(c, BLUE)
    c.pop()


def i_world(c):
    c.circle(12, 12, 10, BLUE)
    c.circle(12, 12, 8.5, WHITE)
    c.line(12, 3.5, 12, 20.5, 1.4, BLUE)
    c.line(3.5, 12, 20.5, 12, 1.4, BLUE)
    c.ring(12, 22, 13, 1.3, BLUE, 235, 305)
    c.ring(12, 2, 13, 1.3, BLUE, 55, 125)
    c.ring(24, 12, 15.5, 1.3, BLUE, 148, 212)
    c.ring(0, 12, 15.5, 1.3, BLUE, 328, 32)


def i_prohibition(c):
    c.ring(12, 12, 10, 3, RED)
    c.line(5.5, 5.5, 18.5, 18.5, 3, RED)


def i_accumulatorbar(c):
    g_axes(c)
    g_bars(c, (4, 7, 10, 14), (BLUE, BLUE, BLUE, ORANGE))


def i_lighting(c):
    c.circle(12, 9.5, 7, YELLOW)
    c.polygon([(7.5, 13), (16.5, 13), (15, 17), (9, 17)], YELLOW)
    c.rect(9, 17, 15, 21, GREY, 1)
    c.line(9.5, 19, 14.5, 19, 0.8, LIGHT)


def i_heatsource(c):
    for x in (7, 12, 17):
        pts = [(x + 1.5 * math.sin(t / 2.0), 2 + t) for t in range(0, 11)]
        c.polyline(pts, 1.8, RED)
    c.rect(3, 15, 21, 22, DARK, 1.5)
    c.rect(6, 17, 18, 19.5, ORANGE, 0.5)


def i_airconditioning(c):
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = 9.5 * math.cos(a), 9.5 * math.sin(a)
        c.line(12 - dx, 12 - dy, 12 + dx, 12 + dy, 2.2, BLUE)
        for sgn in (1, -1):
            bx, by = 12 + sgn * dx * 0.6, 12 + sgn * dy * 0.6
            for turn in (40, -40):
                b = a + math.radians(turn) if sgn > 0 else a + math.pi + math.radians(turn)
                c.line(bx, by, bx + 3.5 * math.cos(b), by + 3.5 * math.sin(b), 1.8, BLUE)


def i_hygiene(c):
    c.circle(12, 15, 6.5, BLUE)
    c.polygon([(6.2, 13.5), (12, 2), (17.8, 13.5)], BLUE)
    c.ring(12, 15, 4, 1.3, WHITE, 100, 170)


def i_crimeprevention(c):
    c.polygon([(12, 2), (20, 5), (20, 12), (17, 18), (12, 22), (7, 18), (4, 12), (4, 5)], BLUE)
    c.circle(12, 10, 2.5, WHITE)
    c.polygon([(10.8, 11), (13.2, 11), (14, 16.5), (10, 16.5)], WHITE)


def i_disasterprevention(c):
    c.polygon([(12, 2), (23, 21), (1, 21)], YELLOW)
    c.line(12, 8.5, 12, 14.5, 2.6, DARK)
    c.circle(12, 18, 1.5, DARK)


def i_electricity(c):
    c.circle(12, 12, 10.5, DARK)
    c.push(2, 2, 20 / 24)
    g_bolt(c)
    c.pop()


def i_fire(c):
    g_flame(c, RED, ORANGE)


def i_question(c):
    c.circle(12, 12, 10, BLUE)
    c.ring(12, 9.5, 4.3, 2.4, WHITE, 180, 90)
    c.line(12, 13, 12, 14.5, 2.4, WHITE)
    c.circle(12, 18, 1.5, WHITE)


def i_user(c):
    c.circle(12, 8, 4.5, BLUE)
    c.circle(12, 22, 9, BLUE)
    c.rect(0, 21, 24, 24, CLEAR)


def i_camera(c):
    c.rect(2, 7, 22, 20, DARK, 2)
    c.rect(8, 4, 16, 8, DARK, 1)
    c.circle(12, 13.5, 5, WHITE)
    c.circle(12, 13.5, 3.5, BLUE)
    c.circle(18.5, 9.5, 1, YELLOW)


def i_close(c):
    c.circle(12, 12, 10, RED)
    c.line(8, 8, 16, 16, 2.6, WHITE)
    c.line(16, 8, 8, 16, 2.6, WHITE)


def i_cross(c):
    c.line(5, 5, 19, 19, 3.4, DARK)
    c.line(19, 5, 5, 19, 3.4, DARK)


def i_search(c):
    g_magnifier(c, DARK)


def i_barchart(c):
    g_axes(c)
    g_bars(c, (8, 13, 6, 11), (BLUE,) * 4)


def i_multichart(c):
    g_axes(c)
    g_bars(c, (8, 13, 6, 11), (BLUE,) * 4)
    c.polyline([(6, 9), (10, 5), (15, 10), (20, 4)], 1.8, ORANGE)


def i_rangebarchart(c):
    g_axes(c)
    for x, lo, hi in ((6, 9, 17), (10, 5, 13), (14, 10, 19), (18, 4, 11)):
        c.rect(x - 1.4, lo, x + 1.4, hi, BLUE)


def i_stackedchart(c):
    g_axes(c)
    for i, (a, b) in enumerate(((5, 4), (7, 6), (4, 5), (8, 6))):
        x = 5 + i * 4
        c.rect(x + 0.6, 20 - a, x + 3.4, 20, BLUE)
        c.rect(x + 0.6, 20 - a - b, x + 3.4, 20 - a - 0.5, ORANGE)


def i_openform(c):
    c.rect(2, 6, 18, 22, BLUE, 1.5)
    c.rect(3.5, 9.5, 16.5, 20.5, WHITE)
    c.line(11, 13, 20.5, 3.5, 2.4, GREEN)
    c.polygon([(14, 2), (22, 2), (22, 10)], GREEN)


def i_notification_on(c):
    g_bell(c, YELLOW)
    c.ring(12, 10, 10.5, 1.6, ORANGE, 200, 240)
    c.ring(12, 10, 10.5, 1.6, ORANGE, 300, 340)


def i_notification_off(c):
    g_bell(c, GREY)
    g_slash(c)


def i_power(c):
    c.ring(12, 13, 9, 2.8, DARK, 300, 240)
    c.line(12, 2.5, 12, 12, 2.8, DARK)


def i_fliphorizontal(c):
    c.polygon([(10, 4), (10, 20), (2, 20)], BLUE)
    c.polygon([(14, 4), (14, 20), (22, 20)], LIGHT)
    c.polyline([(14, 4), (14, 20), (22, 20), (14, 4)], 1.2, BLUE)
    for y in range(2, 22, 4):
        c.line(12, y, 12, y + 2, 1.2, DARK)


def i_clock(c):
    g_clock(c)


def i_font(c):
    c.polygon([(10, 3), (14, 3), (21, 21), (17, 21), (12, 7.5), (7, 21), (3, 21)], DARK)
    c.rect(8, 13, 16, 16, DARK)


def i_grouplist(c):
    c.rect(2, 3, 10, 9, ORANGE, 1)
    c.line(4, 9, 4, 19, 1.4, GREY)
    for y in (13, 19):
        c.line(4, y, 8, y, 1.4, GREY)
        c.circle(10, y, 1.6, BLUE)
        c.line(13, y, 21, y, 2.2, DARK)
    c.line(13, 6, 21, 6, 2.2, DARK)


def i_sort(c):
    c.line(7, 4, 7, 20, 2.2, BLUE)
    c.polygon([(2.5, 8.5), (7, 2.5), (11.5, 8.5)], BLUE)
    c.line(17, 4, 17, 20, 2.2, ORANGE)
    c.polygon([(12.5, 15.5), (17, 21.5), (21.5, 15.5)], ORANGE)


def i_sort_time(c):
    c.line(5, 3, 5, 20, 2.2, ORANGE)
    c.polygon([(1, 15.5), (5, 21.5), (9, 15.5)], ORANGE)
    c.push(8, 2, 0.65)
    g_clock(c)
    c.pop()


def i_stickynote_add(c):
    g_note(c)
    badge(c, g_plus)


def i_stickynote_hide(c):
    g_note(c)
    c.circle(18, 18, 6.2, CLEAR)
    c.push(12, 12, 0.5)
    g_eye(c)
    c.line(3, 3, 21, 21, 3, RED)
    c.pop()


def i_stickynote_show(c):
    g_note(c)
    badge(c, g_eye)


def i_garbagecan(c):
    c.rect(3, 5, 21, 7.5, DARK, 1)
    c.rect(9, 2.5, 15, 5, DARK, 0.8)
    c.polygon([(5, 8.5), (19, 8.5), (17.5, 22), (6.5, 22)], GREY)
    for x in (9, 12, 15):
        c.line(x, 11, x, 19.5, 1.4, WHITE)


def i_screen_normal(c):
    g_corners(c, False)


def i_screen_full(c):
    g_corners(c, True)


def i_move(c):
    c.line(12, 4, 12, 20, 2.2, DARK)
    c.line(4, 12, 20, 12, 2.2, DARK)
    for tip, base in (((12, 1), ((8, 6), (16, 6))), ((12, 23), ((8, 18), (16, 18))),
                      ((1, 12), ((6, 8), (6, 16))), ((23, 12), ((18, 8), (18, 16)))):
        c.polygon([tip, base[0], base[1]], DARK)


def main():
    with open(os.path.join(HERE, "icons.txt"), encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    for name in names:
        m = re.fullmatch(r"(.+)_(\d+)\.png", name)
        if not m:
            raise SystemExit("bad icon name: " + name)
        base, size = m.group(1), int(m.group(2))
        draw = globals().get("i_" + base)
        if draw is None:
            raise SystemExit("no drawing for " + base)
        canvas = Canvas(size)
        draw(canvas)
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(canvas.png())
    print("wrote %d icons" % len(names))


if __name__ == "__main__":
    main()
