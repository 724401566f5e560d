#!/usr/bin/env python3
"""Writes the game's application icon, packaging/linux/skyvolt.svg, from the game's own art: the
ninja's tucked leap (content/sprites/world/ninja_air.svg) between two lengths of the shaft's wall
(wall_left.svg, mirrored on the right) against theme 1's dusk sky.

The SVG uses only what SDL_image's rasteriser draws (no clip paths, no nested documents), so the
build makes the PNG sizes with svg_preview. usage: tools/art/icon/make_icon.py (standard library only)
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SPRITES = os.path.join(ROOT, "content", "sprites", "world")
OUT = os.path.join(ROOT, "packaging", "linux", "skyvolt.svg")

SIZE = 512
CORNER = 92
MARGIN = 40
WALL_SCALE = 0.42
NINJA_SCALE = 1.75
# Theme 1's sky, top to bottom (tools/art/world/themes.py, dusk).
SKY = [(0, "#21164a"), (0.22, "#47287a"), (0.42, "#93388a"), (0.58, "#e2566f"), (0.74, "#ff8d52"), (1, "#ffbb6a")]


def inner(svg_file):
    """The elements of a sprite, without its <svg> wrapper, one per line."""
    with open(os.path.join(SPRITES, svg_file)) as f:
        text = f.read()
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return [line for line in body.strip().splitlines() if line.strip()]


def lowest_y(element):
    """How far down the sprite an element reaches (its largest y), for the elements the wall uses."""
    def num(name):
        m = re.search(r'\b%s="([-0-9.]+)"' % name, element)
        return float(m.group(1)) if m else 0.0
    if element.startswith("<rect"):
        return num("y") + num("height")
    if element.startswith("<circle"):
        return num("cy") + num("r")
    if element.startswith("<ellipse"):
        return num("cy") + num("ry")
    if element.startswith("<path"):
        d = re.search(r'\bd="([^"]*)"', element).group(1)
        pairs = re.findall(r"(-?[0-9.]+),(-?[0-9.]+)", d)
        return max(float(y) for _, y in pairs)
    raise ValueError("wall_left.svg: no rule for " + element[:40])


def wall_length(height):
    """The top `height` sprite units of the wall: its backing cut to that length and the bricks,
    joints and rivets that end above it."""
    lines = inner("wall_left.svg")
    backing, rest = lines[0], lines[1:]
    backing = re.sub(r'height="[0-9.]+"', 'height="%g"' % height, backing)
    return [backing] + [e for e in rest if lowest_y(e) <= height]


def main():
    stops = "".join('<stop offset="%g" stop-color="%s"/>' % s for s in SKY)
    wall_height = (SIZE - 2 * MARGIN) / WALL_SCALE
    wall = "\n".join(wall_length(wall_height))
    ninja = "\n".join(inner("ninja_air.svg"))
    ninja_half = 173 * NINJA_SCALE / 2
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((SIZE,) * 4),
        '<defs><linearGradient id="iconSky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">%s'
        '</linearGradient></defs>' % (SIZE, stops),
        '<rect x="0" y="0" width="%d" height="%d" rx="%d" fill="url(#iconSky)"/>' % (SIZE, SIZE, CORNER),
        '<circle cx="256" cy="360" r="96" fill="#ffd58a" opacity="0.85"/>',
        '<g transform="translate(%d %d) scale(%g)">' % (MARGIN, MARGIN, WALL_SCALE), wall, "</g>",
        '<g transform="translate(%d %d) scale(%g %g)">' % (SIZE - MARGIN, MARGIN, -WALL_SCALE, WALL_SCALE), wall, "</g>",
        '<g transform="translate(%g %g) scale(%g)">' % (256 - ninja_half, 236 - ninja_half, NINJA_SCALE), ninja, "</g>",
        '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="none" stroke="#17122a" stroke-width="8"/>'
        % (SIZE - 8, SIZE - 8, CORNER - 4),
        "</svg>",
    ]
    with open(OUT, "w") as f:
        f.write("\n".join(parts) + "\n")
    print("wrote " + os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
