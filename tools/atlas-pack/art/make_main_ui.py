#!/usr/bin/env python3
"""Draws the interface pictures of the atlas "MainUIAtlas", one PNG per frame, in one style:
chunky rounded shapes with a dark navy outline, a darker lip under every button and a soft light
band on top, bright flat colours that sit well over the low-poly world.
Run from this folder (python3 make_main_ui.py), then pack the folder:
  build/debug/bin/atlas-pack tools/atlas-pack/art/MainUIAtlas resources/SpriteAtlas/MainUIAtlas
Shapes are signed distance functions; a pixel's cover is its distance clamped to one pixel, which
gives smooth edges without supersampling."""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).parent / "MainUIAtlas"

NAVY = (0.13, 0.17, 0.33)
WHITE = (1.0, 1.0, 1.0)


# pictures

def png(path, width, height, pixels):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixels[y * width + x]
            rows += bytes(max(0, min(255, round(v * 255))) for v in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                     chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (w * h)

    def fill(self, sdf, colour, alpha=1.0):
        """Paints colour over every pixel inside sdf (negative inside), edges blended."""
        r, g, b = colour
        for y in range(self.h):
            for x in range(self.w):
                d = sdf(x + 0.5, y + 0.5)
                cover = min(1.0, max(0.0, 0.5 - d)) * alpha
                if cover <= 0.0:
                    continue
                i = y * self.w + x
                dr, dg, db, da = self.px[i]
                oa = cover + da * (1 - cover)
                if oa <= 0:
                    continue
                self.px[i] = ((r * cover + dr * da * (1 - cover)) / oa, (g * cover + dg * da * (1 - cover)) / oa,
                              (b * cover + db * da * (1 - cover)) / oa, oa)

    def save(self, name, flip=False):
        px = self.px
        if flip:
            px = [p for y in reversed(range(self.h)) for p in px[y * self.w:(y + 1) * self.w]]
        png(OUT / (name + ".png"), self.w, self.h, px)


# shapes

def rrect(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points):
    """A convex polygon, its corners in either winding."""
    def edges_of(pts):
        out = []
        for i, (ax, ay) in enumerate(pts):
            bx, by = pts[(i + 1) % len(pts)]
            nx, ny = by - ay, ax - bx
            length = math.hypot(nx, ny)
            out.append((ax, ay, nx / length, ny / length))
        return out

    def dist(edges, x, y):
        return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)

    edges = edges_of(points)
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    if dist(edges, cx, cy) > 0:
        edges = edges_of(points[::-1])
    return lambda x, y: dist(edges, x, y)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(shape, by):
    return lambda x, y: shape(x, y) - by


def clip_above(shape, y0):
    """The part of a shape above the line y = y0 (screen y grows downwards)."""
    return lambda x, y: max(shape(x, y), y - y0)


def shade(c, f):
    return tuple(max(0.0, min(1.0, v * f)) for v in c)


def tint(c, f):
    return tuple(v + (1 - v) * f for v in c)


def hexc(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5))


# pieces in the style

def button(name, w, h, base, radius=None, outline=4, lip=8):
    """A raised button face: outline, darker lip below, face, light band on its upper half."""
    r = radius if radius is not None else min(h / 2 - 2, 30)
    c = Canvas(w, h)
    body = rrect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r)
    c.fill(body, NAVY)
    c.fill(grow(body, -outline), shade(base, 0.72))
    face = rrect(w / 2, h / 2 - lip / 2, w / 2 - 1 - outline, h / 2 - 1 - outline - lip / 2, max(r - outline, 2))
    c.fill(face, base)
    c.fill(clip_above(grow(face, -4), h * 0.42), tint(base, 0.35), 0.8)
    return c


def panel(name, w, h, base, radius=36, outline=5):
    c = Canvas(w, h)
    body = rrect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius)
    c.fill(body, NAVY)
    c.fill(grow(body, -outline), shade(base, 0.85))
    c.fill(rrect(w / 2, h / 2 - 4, w / 2 - 1 - outline, h / 2 - 1 - outline - 4, radius - outline), base)
    c.save(name)


def icon(name, shapes, colour=WHITE, size=64, outline=4, extra=None):
    """A glyph in `colour` with a navy rim; `extra` paints details over it."""
    c = Canvas(size, size)
    glyph = union(*shapes)
    c.fill(grow(glyph, outline), NAVY)
    c.fill(glyph, colour)
    if extra:
        extra(c)
    c.save(name)


def draw_all():
    OUT.mkdir(parents=True, exist_ok=True)
    green, yellow, blue, red = hexc("#4CD964"), hexc("#FFC233"), hexc("#3FA9F5"), hexc("#FF5A4E")
    grey, cream, orange = hexc("#A7B0C0"), hexc("#FFF7E6"), hexc("#FF8A30")

    # buttons (sliced: border 36 on every side)
    for name, colour in (("btn_green", green), ("btn_yellow", yellow), ("btn_blue", blue), ("btn_grey", grey)):
        button(name, 128, 96, colour).save(name)
    # the two tab faces the bottom menu switches between
    button("btn13", 160, 64, yellow, radius=22).save("btn13")
    button("btn14", 160, 64, hexc("#6C8BC7"), radius=22).save("btn14")
    # round buttons for icons: the main screen's corner buttons and the close button
    button("btn_round", 96, 96, blue, radius=46, lip=7).save("btn_round")
    close = button("btn_close", 80, 80, red, radius=38, lip=6)
    cross = union(capsule(27, 24, 53, 50, 5), capsule(53, 24, 27, 50, 5))
    close.fill(cross, WHITE)
    close.save("btn_close")

    # panels (sliced: border 40)
    panel("panel", 128, 128, cream)
    panel("panel_inner", 96, 96, hexc("#F1E3C6"), radius=24, outline=3)
    # the title ribbon on top of a panel (sliced: border 36 left and right)
    button("ribbon", 128, 80, orange, radius=24, lip=8).save("ribbon")
    # a dark see-through pill for counters over the world (sliced: border 30)
    pill = Canvas(96, 64)
    pill.fill(rrect(48, 32, 47, 31, 30), NAVY, 0.78)
    pill.fill(clip_above(rrect(48, 32, 43, 27, 26), 24), WHITE, 0.10)
    pill.save("pill")
    # a mineral slot (sliced: border 28)
    slot = Canvas(96, 96)
    slot.fill(rrect(48, 48, 47, 47, 24), NAVY, 0.70)
    slot.fill(rrect(48, 48, 43, 43, 20), hexc("#2F4A86"), 0.85)
    slot.save("slot")
    # the loading bar (sliced: border 20 left and right)
    back = Canvas(64, 40)
    back.fill(rrect(32, 20, 31, 19, 18), NAVY)
    back.fill(rrect(32, 21, 27, 15, 14), hexc("#1A2448"))
    back.save("bar_back")
    fill = Canvas(64, 40)
    fill.fill(rrect(32, 20, 31, 19, 18), shade(green, 0.7))
    fill.fill(rrect(32, 18, 31, 17, 16), green)
    fill.fill(clip_above(rrect(32, 17, 26, 12, 11), 16), tint(green, 0.5), 0.9)
    fill.save("bar_fill")

    # icons, 64 x 64
    coin = Canvas(64, 64)
    coin.fill(circle(32, 32, 30), NAVY)
    coin.fill(circle(32, 33, 26), hexc("#E09A12"))
    coin.fill(circle(32, 30, 25), hexc("#FFD23F"))
    coin.fill(circle(32, 30, 18), hexc("#F5B82A"))
    coin.fill(rrect(32, 30, 5, 12, 3), hexc("#FFF1B0"))
    coin.save("icn08")

    def gem_extra(c):
        c.fill(polygon([(20, 26), (32, 26), (26, 14)]), hexc("#BFF5FF"))
    icon("icn_gem", [polygon([(32, 58), (6, 26), (18, 10), (46, 10), (58, 26)])], hexc("#38D1F0"), extra=gem_extra)

    gear_teeth = [rrect(32 + 20 * math.cos(a), 32 + 20 * math.sin(a), 6, 6, 2)
                  for a in [i * math.pi / 4 for i in range(8)]]
    icon("icn_settings", [subtract(union(circle(32, 32, 18), *gear_teeth), circle(32, 32, 7))])

    def bag_extra(c):
        c.fill(rrect(32, 38, 8, 6, 3), hexc("#FFC233"))
    icon("icn_bag", [rrect(32, 38, 22, 18, 9), subtract(circle(32, 20, 10), circle(32, 20, 5))], hexc("#C98A4B"),
         extra=bag_extra)

    icon("icn_home", [polygon([(32, 8), (6, 32), (58, 32)]), rrect(32, 43, 18, 14, 3)],
         extra=lambda c: c.fill(rrect(32, 49, 6, 9, 2), hexc("#3FA9F5")))

    def noads_extra(c):
        c.fill(capsule(16, 16, 48, 48, 4), hexc("#FF5A4E"))
    icon("icn_noads", [subtract(circle(32, 32, 25), circle(32, 32, 18)),
                       rrect(32, 32, 11, 8, 2)], extra=noads_extra)

    def bomb_extra(c):
        c.fill(circle(24, 30, 6), hexc("#8893B3"))
        c.fill(circle(50, 10, 5), hexc("#FFC233"))
    icon("icn_bomb", [circle(30, 38, 20), rrect(42, 20, 6, 6, 2), capsule(44, 16, 50, 10, 2)], hexc("#34406A"),
         extra=bomb_extra)

    icon("icn_atk", [polygon([(40, 2), (12, 36), (34, 36)]), polygon([(30, 26), (52, 26), (22, 62)])],
         hexc("#FFC233"))

    icon("icn_music", [circle(20, 48, 9), circle(46, 42, 9), rrect(27, 28, 2.5, 20, 1), rrect(53, 22, 2.5, 20, 1),
                       polygon([(25, 8), (55, 2), (55, 12), (25, 18)])])

    icon("icn_sound", [rrect(16, 32, 8, 10, 2), polygon([(16, 32), (36, 10), (36, 54)]),
                       subtract(subtract(circle(36, 32, 22), circle(36, 32, 17)), polygon([(36, 0), (36, 64), (0, 64), (0, 0)]))])

    icon("icn_vibrate", [rrect(32, 32, 13, 22, 4), capsule(8, 20, 8, 44, 2.5), capsule(56, 20, 56, 44, 2.5)],
         extra=lambda c: c.fill(rrect(32, 30, 8, 14, 2), hexc("#3FA9F5")))

    icon("icn_up", [polygon([(32, 6), (6, 34), (58, 34)]), rrect(32, 45, 10, 13, 2)], green)

    # the guide's pointing hand, drawn pointing up and saved pointing down, 96 x 128
    hand = Canvas(96, 128)
    parts = union(rrect(46, 84, 26, 30, 14),       # palm
                  rrect(36, 46, 9, 40, 9),         # index finger, pointing up
                  rrect(56, 66, 8, 16, 8),         # curled fingers
                  rrect(72, 70, 8, 15, 8),
                  capsule(22, 82, 12, 64, 8))      # thumb
    hand.fill(grow(parts, 5), NAVY)
    hand.fill(parts, WHITE)
    hand.fill(rrect(36, 16, 5, 6, 4), hexc("#FFD9C2"))
    hand.fill(rrect(46, 108, 24, 4, 2), hexc("#D8DEEA"))
    hand.save("finger", flip=True)

    # the walking hint: a stick pad with its knob and four arrows, 192 x 192
    hint = Canvas(192, 192)
    hint.fill(circle(96, 96, 80), NAVY, 0.55)
    hint.fill(subtract(circle(96, 96, 80), circle(96, 96, 72)), WHITE, 0.9)
    for ax, ay, bx, by, cx, cy in ((96, 22, 84, 40, 108, 40), (96, 170, 84, 152, 108, 152),
                                   (22, 96, 40, 84, 40, 108), (170, 96, 152, 84, 152, 108)):
        hint.fill(polygon([(ax, ay), (bx, by), (cx, cy)]), WHITE, 0.9)
    hint.fill(circle(96, 100, 34), NAVY)
    hint.fill(circle(96, 98, 30), hexc("#3FA9F5"))
    hint.fill(clip_above(circle(96, 98, 24), 92), tint(hexc("#3FA9F5"), 0.45), 0.9)
    hint.save("walk_hint")


if __name__ == "__main__":
    draw_all()
