"""Shared props: the throwing star and the bomb, used both as loose hazard pieces and in enemy hands."""
from lib import *

STEEL = "#dfe6f2"
STEEL_SHADE = "#9aa6c0"
STEEL_EDGE = "#ffffff"
BOMB = "#33385a"
BOMB_HI = "#5d6696"
FUSE = "#c8a46a"


def shuriken_d(cx, cy, r, rot=0.0, pinch=0.24):
    d = ""
    for i in range(4):
        a = rot + i * 90
        tip = polar(cx, cy, r, a - 90)
        ctrl = polar(cx, cy, r * pinch, a - 45)
        nxt = polar(cx, cy, r, a)
        if i == 0:
            d += "M%s,%s " % (f(tip[0]), f(tip[1]))
        d += "Q%s,%s %s,%s " % (f(ctrl[0]), f(ctrl[1]), f(nxt[0]), f(nxt[1]))
    return d + "Z"


def shuriken(F, cx, cy, r, rot=0.0, col=STEEL, shade=STEEL_SHADE):
    """Adds an outlined four-point throwing star to a Figure's current layer."""
    F.shape(shuriken_d(cx, cy, r, rot), col)
    for i in range(4):
        a = rot + i * 90
        tip = polar(cx, cy, r, a - 90)
        side = polar(cx, cy, r * 0.24, a - 135)
        F.detail(poly([(cx, cy), tip, side], fill=shade))
        edge = polar(cx, cy, r * 0.78, a - 90)
        F.detail(line(cx + (edge[0] - cx) * 0.45, cy + (edge[1] - cy) * 0.45, edge[0], edge[1],
                      stroke=STEEL_EDGE, stroke_width=max(1.2, r * 0.06), stroke_linecap="round"))
    F.detail(circle(cx, cy, r * 0.2, fill="#5b6484", stroke=INK, stroke_width=max(1.5, r * 0.07)))
    F.detail(circle(cx, cy, r * 0.08, fill=INK))


def spark_pts(cx, cy, r):
    return star_pts(cx, cy, 8, r, r * 0.42, rot=-90)


def bomb(F, cx, cy, r, spark=True, fuse_len=1.0):
    """Adds an outlined round bomb with its cap and lit fuse to a Figure."""
    cap = polar(cx, cy, r * 0.92, -50)
    F.circ(cx, cy, r, BOMB)
    # cap: a short cylinder leaning up-right
    c1 = polar(cap[0], cap[1], r * 0.28, 40)
    c2 = polar(cap[0], cap[1], r * 0.28, 220)
    top = polar(cap[0], cap[1], r * 0.3, -50)
    F.shape(d_of([c1, polar(c1[0], c1[1], r * 0.3, -50), polar(c2[0], c2[1], r * 0.3, -50), c2]), "#565c80")
    # fuse
    fz = [top, (top[0] + r * 0.25 * fuse_len, top[1] - r * 0.35 * fuse_len),
          (top[0] + r * 0.55 * fuse_len, top[1] - r * 0.3 * fuse_len)]
    F.stroke(fz, max(2.5, r * 0.13), FUSE, smooth=True)
    # shine
    F.detail(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (
        f(cx - r * 0.62), f(cy - r * 0.05), f(r * 0.62), f(r * 0.62), f(cx - r * 0.05), f(cy - r * 0.62)),
        fill="none", stroke=BOMB_HI, stroke_width=r * 0.2, stroke_linecap="round"))
    F.detail(circle(cx - r * 0.42, cy - r * 0.42, r * 0.1, fill="#c9d0f0"))
    if spark:
        sx, sy = fz[-1]
        F.detail(poly(spark_pts(sx, sy, r * 0.5), fill="#ffd23d", stroke="#ff7a1a", stroke_width=max(1.5, r * 0.06),
                      stroke_linejoin="round"))
        F.detail(circle(sx, sy, r * 0.14, fill="#fff7d0"))
    return fz[-1]
