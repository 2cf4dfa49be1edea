#!/usr/bin/env python3
"""Draws the placeholder pictures of the game's two atlases, one PNG per frame:
  ItemAtlas/<IconID>.png  a gem per mineral icon (IconID 1..13 of content/tables/MineralBean.json)
(MainUIAtlas is drawn by make_main_ui.py.)
Run from this folder (python3 make_placeholders.py), then pack each folder:
  build/debug/bin/atlas-pack tools/atlas-pack/art/ItemAtlas resources/SpriteAtlas/ItemAtlas
Real art replaces these files one by one; the frame names are what the game asks for."""
import colorsys
import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).parent


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                     chunk(b"IEND", b""))


def rgba(r, g, b, a=1.0):
    return tuple(max(0, min(255, round(v * 255))) for v in (r, g, b, a))


def gem(hue):
    """A six-sided gem with a lighter top facet, 64 x 64."""
    def pixel(x, y):
        cx, cy = x - 31.5, y - 31.5
        angle = math.atan2(cy, cx)
        sector = math.pi / 3
        edge = 28 * math.cos(sector / 2) / math.cos((angle % sector) - sector / 2)
        if math.hypot(cx, cy) > edge:
            return (0, 0, 0, 0)
        light = 0.95 if cy < -6 else 0.75 if cx < 0 else 0.6
        return rgba(*colorsys.hsv_to_rgb(hue, 0.75, light))
    return pixel


for icon_id in range(1, 14):
    png(HERE / "ItemAtlas" / f"{icon_id}.png", 64, 64, gem((icon_id - 1) / 13))
