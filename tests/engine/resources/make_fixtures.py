#!/usr/bin/env python3
"""Writes the binary fixtures of the resource tests (pictures, sounds, a zip archive).
Run from this folder: python3 make_fixtures.py. The JSON fixtures are written by hand."""
import io
import struct
import zipfile
import zlib
from pathlib import Path

ROOT = Path(__file__).parent / "fixtures"


def png(width, height, pixel):
    """An RGBA PNG whose pixel (x, y) from the top-left is pixel(x, y) -> (r, g, b, a)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def wav(frames, rate=8000, channels=1, bits=16):
    block = channels * bits // 8
    data = b"\0" * (frames * block)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(path, data):
    target = ROOT / path
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data)


red = lambda x, y: (255, 0, 0, 255)
blue = lambda x, y: (0, 0, 255, 255)
# Left half green, right half white: frames of the atlas can be told apart by colour.
halves = lambda x, y: (0, 255, 0, 255) if x < 4 else (255, 255, 255, 255)

write("Textures/Red.png", png(2, 2, red))
write("Textures/Sub/Blue.png", png(3, 1, blue))
write("Textures/Sub/Deeper/Red.png", png(1, 1, red))
write("SpriteAtlas/ItemAtlas.png", png(8, 4, halves))
write("SpriteAtlas/BadFrame.png", png(4, 4, red))
write("SpriteAtlas/Groups/Icons/icn08.png", png(2, 2, red))
write("SpriteAtlas/Groups/Icons/Other.png", png(1, 1, blue))
write("SpriteAtlas/Groups/Icons/More/icn08.png", png(5, 5, blue))
write("Audio/blast.wav", wav(4000))
write("Audio/stereo.wav", wav(22050, rate=44100, channels=2))
write("Audio/truncated.wav", wav(100)[:30])

bundle = io.BytesIO()
with zipfile.ZipFile(bundle, "w") as z:
    z.writestr("Text/Hello.txt", "hello from the bundle")
    z.writestr("Bundle/Only.txt", "only in the bundle")
(Path(__file__).parent / "bundle.zip").write_bytes(bundle.getvalue())
