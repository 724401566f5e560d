"""Checks that a PNG picture is not blank: it decodes (8-bit RGB or RGBA, any filter), has the
expected size and holds at least a given number of distinct colours.

With --black-columns A:B every pixel of the columns from A up to (not including) B must be black
(a letterbox bar). With --expect-pixel X,Y,RRGGBB the pixel at (X, Y) must be that colour, give or
take 12 in each channel (scaling blurs edges).

usage: png_check.py FILE [--min-colours N] [--expect-size WxH] [--black-columns A:B]...
                    [--expect-pixel X,Y,RRGGBB]...
Prints one line with the size and colour count; exits 1 (with the reason) when a check fails.
"""
import struct
import sys
import zlib


def fail(msg):
    print("png_check: " + msg, file=sys.stderr)
    sys.exit(1)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path}: not a PNG file")
    pos, idat, width, height, bpp = 8, [], 0, 0, 0
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                fail(f"{path}: only 8-bit RGB/RGBA without interlacing is read (depth {depth}, type {colour})")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if not bpp:
        fail(f"{path}: no image header")
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        ftype, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        elif ftype != 0:
            fail(f"{path}: bad filter type {ftype} in row {y}")
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def main():
    args = sys.argv[1:]
    if not args:
        fail("usage: png_check.py FILE [--min-colours N] [--expect-size WxH] [--black-columns A:B]... "
             "[--expect-pixel X,Y,RRGGBB]...")
    path, min_colours, size, bars, pixels = args[0], 2, None, [], []
    i = 1
    while i < len(args):
        if args[i] == "--min-colours" and i + 1 < len(args):
            min_colours = int(args[i + 1])
        elif args[i] == "--expect-size" and i + 1 < len(args):
            size = tuple(int(v) for v in args[i + 1].split("x"))
        elif args[i] == "--black-columns" and i + 1 < len(args):
            bars.append(tuple(int(v) for v in args[i + 1].split(":")))
        elif args[i] == "--expect-pixel" and i + 1 < len(args):
            x, y, rgb = args[i + 1].split(",")
            pixels.append((int(x), int(y), bytes.fromhex(rgb)))
        else:
            fail(f"unknown argument {args[i]}")
        i += 2
    width, height, bpp, rows = read_png(path)
    colours = set()
    for row in rows:
        for x in range(0, len(row), bpp):
            colours.add(row[x:x + 3])
    print(f"{path}: {width}x{height}, {len(colours)} colours")
    if size and (width, height) != size:
        fail(f"{path}: expected {size[0]}x{size[1]}, got {width}x{height}")
    for a, b in bars:
        for y, row in enumerate(rows):
            for x in range(a, min(b, width)):
                if row[x * bpp:x * bpp + 3] != b"\0\0\0":
                    fail(f"{path}: pixel ({x}, {y}) in the bar of columns {a} to {b} is not black")
    for x, y, want in pixels:
        got = rows[y][x * bpp:x * bpp + 3]
        if any(abs(a - b) > 12 for a, b in zip(got, want)):
            fail(f"{path}: pixel ({x}, {y}) is #{got.hex()}, expected about #{want.hex()}")
    if len(colours) < min_colours:
        fail(f"{path}: only {len(colours)} distinct colours (at least {min_colours} expected): the window looks blank")


if __name__ == "__main__":
    main()
