"""Icon glyphs in a -50..50 box. Role names ("main", "hole", "accent", ...) are resolved by the
palette passed to draw_glyph."""
import math
from svglib import star_pts, ell_cmd


def L(pts, w, c="main", **kw):
    return dict(k="line", pts=pts, w=w, c=c, **kw)


def P(pts, c="main", j=0, **kw):
    return dict(k="poly", pts=pts, c=c, j=j, **kw)


def C(x, y, r, c="main", **kw):
    return dict(k="circ", x=x, y=y, r=r, c=c, **kw)


def E(x, y, rx, ry, rot=0, c="main", **kw):
    return dict(k="ell", x=x, y=y, rx=rx, ry=ry, rot=rot, c=c, **kw)


def D(cmd, c="main", w=None, **kw):
    return dict(k="path", cmd=cmd, c=c, w=w, **kw)


def arc_cmd(cx, cy, r, a0, a1):
    """Open arc path from angle a0 to a1 (degrees, clockwise positive on screen)."""
    pts = []
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return [("M", x0, y0), ("A", r, r, 0, large, sweep, x1, y1)]


def pol(cx, cy, r, a):
    return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))


def arrow_head(tip, ang, size):
    """Filled triangle with its tip at `tip`, pointing along `ang` degrees."""
    b1 = pol(tip[0], tip[1], size, ang + 180 - 40)
    b2 = pol(tip[0], tip[1], size, ang + 180 + 40)
    return [tip, b1, b2]


# ---------------------------------------------------------------- basic icons
def pause():
    return [L([(-15, -25), (-15, 25)], 20), L([(15, -25), (15, 25)], 20)]


def play():
    return [P([(-16, -28), (30, 0), (-16, 28)], j=12)]


def home():
    return [
        P([(-36, -2), (0, -33), (36, -2)], j=10),
        P([(-25, -6), (25, -6), (25, 30), (-25, 30)], j=8),
        P([(-8, 10), (8, 10), (8, 30), (-8, 30)], c="hole", j=4, d=True),
        L([(22, -28), (22, -14)], 9),
    ]


def circ_arrow(cw=True, r=23):
    # An open ring of 290 degrees; the head sits at its end and points along the turn.
    if cw:
        a0, a1 = 10, 300
    else:
        a0, a1 = 170, -120
    g = [D(arc_cmd(0, 3, r, a0, a1), w=12, cap="butt")]
    tip_ang = a1 + (90 if cw else -90)
    end = pol(0, 3, r, a1)
    tip = pol(end[0], end[1], 17, tip_ang)
    back = pol(end[0], end[1], 4, tip_ang + 180)
    b1 = pol(back[0], back[1], 16, tip_ang + 90)
    b2 = pol(back[0], back[1], 16, tip_ang - 90)
    g.append(P([tip, b1, b2], j=5))
    return g


def restart():
    return circ_arrow(True)


def retry():
    return circ_arrow(False)


def close():
    return [L([(-21, -21), (21, 21)], 19), L([(21, -21), (-21, 21)], 19)]


def info():
    return [C(0, -25, 9), P([(-12, -8), (6, -8), (6, 22), (12, 22), (12, 30), (-12, 30), (-12, 22), (-4, 22), (-4, 0), (-12, 0)], j=5)]


def shop():
    return [
        D(arc_cmd(0, -12, 14, 180, 360), w=8),
        P([(-28, -10), (28, -10), (32, 32), (-32, 32)], j=8),
        C(-13, 0, 4, c="hole", d=True), C(13, 0, 4, c="hole", d=True),
    ]


def gear(teeth=8, R=34, r=25, hole=11):
    pts = []
    n = teeth * 4
    for i in range(n):
        a = -90 + i * 360 / n + 360 / n / 2
        phase = i % 4
        rr = R if phase in (0, 1) else r
        pts.append(pol(0, 0, rr, a))
    return [P(pts, j=5), C(0, 0, hole, c="hole", d=True)]


def shield_shape(s=1.0, dy=0.0):
    return [("M", 0, -34 * s + dy), ("C", 14 * s, -24 * s + dy, 22 * s, -24 * s + dy, 30 * s, -24 * s + dy),
            ("C", 30 * s, 6 * s + dy, 22 * s, 24 * s + dy, 0, 36 * s + dy),
            ("C", -22 * s, 24 * s + dy, -30 * s, 6 * s + dy, -30 * s, -24 * s + dy),
            ("C", -22 * s, -24 * s + dy, -14 * s, -24 * s + dy, 0, -34 * s + dy), ("Z",)]


def shield():
    return [D(shield_shape(), j=4),
            D([("M", 0, -25), ("C", 10, -18, 14, -17, 21, -17), ("C", 21, 4, 15, 17, 0, 26), ("Z",)],
              c="hole", d=True, o=0.35),
            P([(3, -18), (-11, 4), (-1, 4), (-5, 20), (10, -3), (1, -3), (6, -18)], c="hole", j=2, d=True)]


def privacy():
    return [
        P([(-24, -32), (12, -32), (26, -18), (26, 32), (-24, 32)], j=6),
        P([(12, -32), (12, -18), (26, -18)], c="hole", j=3, d=True),
        L([(-13, -12), (4, -12)], 6, c="hole", d=True),
        L([(-13, 2), (14, 2)], 6, c="hole", d=True),
        L([(-13, 16), (14, 16)], 6, c="hole", d=True),
    ]


def back():
    return [L([(-18, 0), (28, 0)], 16), P([(-32, 0), (-6, -26), (-6, 26)], j=8)]


def video():
    return [P([(-34, -20), (14, -20), (14, 20), (-34, 20)], j=12),
            P([(14, -4), (34, -18), (34, 18), (14, 4)], j=6),
            P([(-16, -10), (0, 0), (-16, 10)], c="hole", j=3, d=True)]


def lock():
    return [D(arc_cmd(0, -10, 16, 180, 360) + [("L", 16, 4)], w=10, cap="butt"),
            L([(-16, -10), (-16, 4)], 10, cap="butt"),
            P([(-28, -4), (28, -4), (28, 34), (-28, 34)], j=10),
            C(0, 11, 6, c="hole", d=True), L([(0, 12), (0, 24)], 6, c="hole", d=True)]


def check():
    return [L([(-26, 2), (-8, 20), (26, -18)], 17)]


def heart():
    return [D([("M", 0, 32), ("C", -16, 18, -38, 4, -38, -12), ("C", -38, -28, -26, -34, -18, -34),
               ("C", -8, -34, -2, -28, 0, -20), ("C", 2, -28, 8, -34, 18, -34),
               ("C", 26, -34, 38, -28, 38, -12), ("C", 38, 4, 16, 18, 0, 32), ("Z",)], j=3),
            E(-20, -18, 8, 5, -35, c="shine", d=True, o=0.8)]


def crown():
    return [P([(-34, 22), (-38, -18), (-18, 0), (0, -30), (18, 0), (38, -18), (34, 22)], j=6),
            P([(-34, 18), (34, 18), (34, 30), (-34, 30)], c="band", j=6),
            C(-38, -20, 6), C(0, -32, 6), C(38, -20, 6),
            C(0, 10, 5, c="gem", d=True), C(-20, 12, 3.5, c="gem", d=True), C(20, 12, 3.5, c="gem", d=True)]


def bolt(s=1.0):
    pts = [(8, -40), (-22, 6), (-2, 6), (-10, 40), (22, -10), (2, -10), (12, -40)]
    return [P([(x * s, y * s) for x, y in pts], j=4)]


def speaker():
    return [P([(-34, -11), (-20, -11), (-2, -28), (-2, 28), (-20, 11), (-34, 11)], j=7)]


def sound_on():
    return speaker() + [D(arc_cmd(-2, 0, 16, -45, 45), w=7), D(arc_cmd(-2, 0, 29, -48, 48), w=7)]


def music():
    return [E(-19, 22, 11, 8, -20), E(19, 15, 11, 8, -20),
            L([(-10, 20), (-10, -22)], 7, cap="butt"), L([(28, 13), (28, -29)], 7, cap="butt"),
            P([(-13.5, -20), (31.5, -32), (31.5, -18), (-13.5, -6)], j=2)]


def haptic():
    return [P([(-13, -30), (13, -30), (13, 30), (-13, 30)], j=10),
            P([(-7, -21), (7, -21), (7, 18), (-7, 18)], c="hole", j=2, d=True),
            L([(-23, -16), (-29, -8), (-23, 0), (-29, 8), (-23, 16)], 5),
            L([(23, -16), (29, -8), (23, 0), (29, 8), (23, 16)], 5)]


def slash():
    return [L([(-36, -36), (36, 36)], 11, c="slash")]


def play_badge():
    return [P([(-9, -12), (13, 0), (-9, 12)], j=5)]


# ---------------------------------------------------------------- creatures
def ninja(pose="leap"):
    """A ninja built from thick strokes. Roles: body, band (headband/belt), skin (eye slit),
    eye, steel (sword)."""
    J = NINJA_POSES[pose]
    head, neck, hip = J["head"], J["neck"], J["hip"]
    g = []
    # headband knot and two tails fluttering behind the head
    fx = J.get("face", 1)
    tvx, tvy = J.get("tail_v", (-26, -4))
    tvx, tvy = tvx * 0.72, tvy * 0.72
    tvx *= fx
    kx, ky = head[0] - 10 * fx, head[1] - 4
    for k, (ex, ey) in enumerate(((kx + tvx, ky + tvy), (kx + tvx * 0.8, ky + tvy + 11))):
        mx, my = (kx + ex) / 2, (ky + ey) / 2
        g.append(D([("M", kx, ky - 2.5), ("Q", mx, my - 4 + k * 2, ex, ey),
                    ("Q", mx, my + 3 + k * 2, kx, ky + 2.5), ("Z",)], c="band", j=2.5))
    if "sword" in J:
        g.append(L(J["sword"], 4.5, c="steel"))
        g.append(L([J["sword"][0], J["hilt"]], 5.5, c="body"))
    for limb in ("arm_b", "leg_b"):
        g.append(L(J[limb], 9 if limb.startswith("arm") else 11.5, c="body_b"))
    g.append(L([neck, hip], 19, c="body"))
    for limb in ("leg_f", "arm_f"):
        g.append(L(J[limb], 9 if limb.startswith("arm") else 11.5, c="body"))
    g.append(C(head[0], head[1], 12.5, c="body"))
    # belt across the hip
    bx, by = (neck[0] * 0.2 + hip[0] * 0.8), (neck[1] * 0.2 + hip[1] * 0.8)
    ang = math.atan2(hip[1] - neck[1], hip[0] - neck[0]) + math.pi / 2
    g.append(L([(bx - 9 * math.cos(ang), by - 9 * math.sin(ang)), (bx + 9 * math.cos(ang), by + 9 * math.sin(ang))],
               5, c="band", d=True, cap="butt"))
    # eye slit facing the way the ninja looks
    g.append(L([(head[0] - 11 * fx, head[1] - 6), (head[0] + 11.5 * fx, head[1] - 7)], 4.5, c="band", d=True,
               cap="butt"))
    g.append(E(head[0] + 4 * fx, head[1] - 1, 8.5, 3.6, 0, c="skin", d=True))
    g.append(C(head[0] + 8 * fx, head[1] - 1, 1.9, c="eye", d=True))
    return g


NINJA_POSES = {
    # mid-air leap, body stretched towards the right
    "leap": dict(head=(10, -26), neck=(6, -14), hip=(-6, 8), face=1,
                 arm_f=[(6, -12), (18, -16), (30, -26)], arm_b=[(4, -12), (-8, -18), (-20, -14)],
                 leg_f=[(-6, 8), (8, 16), (6, 32)], leg_b=[(-6, 8), (-20, 18), (-34, 20)]),
    # sword strike in the air
    "strike": dict(head=(4, -24), tail_v=(-26, -8), neck=(2, -12), hip=(-4, 10), face=1,
                   arm_f=[(2, -10), (14, -6), (24, -10)], arm_b=[(0, -10), (-12, -4), (-18, 6)],
                   leg_f=[(-4, 10), (10, 18), (4, 32)], leg_b=[(-4, 10), (-16, 22), (-28, 22)],
                   sword=[(24, -10), (48, -34)], hilt=(20, -6)),
    # clinging to a wall on the left side, facing right
    "cling": dict(head=(-8, -24), tail_v=(-18, 16), neck=(-10, -12), hip=(-12, 10), face=1,
                  arm_f=[(-10, -10), (-20, -22), (-24, -32)], arm_b=[(-10, -10), (-22, -4), (-24, 4)],
                  leg_f=[(-12, 10), (2, 18), (-22, 30)], leg_b=[(-12, 10), (-22, 14), (-24, 24)]),
    # heroic upward pose with fist raised (logo, boosted)
    "rise": dict(head=(0, -22), tail_v=(-18, 16), neck=(0, -10), hip=(0, 12), face=1,
                 arm_f=[(2, -8), (14, -22), (20, -40)], arm_b=[(-2, -8), (-14, 0), (-22, 8)],
                 leg_f=[(0, 12), (12, 22), (10, 38)], leg_b=[(0, 12), (-12, 20), (-20, 34)]),
    # spinning tuck
    "tuck": dict(head=(6, -16), tail_v=(-24, 6), neck=(2, -6), hip=(-6, 10), face=1,
                 arm_f=[(2, -4), (14, 2), (10, 14)], arm_b=[(0, -4), (-10, 4), (-4, 16)],
                 leg_f=[(-6, 10), (10, 12), (14, 22)], leg_b=[(-6, 10), (-2, 22), (8, 28)]),
}


def bird():
    """Roles: main (body), wing, belly, beak, eye, hole (pupil)."""
    return [
        P([(-22, 2), (-44, -6), (-40, 8), (-24, 12)], c="wing", j=4),            # tail
        E(0, 4, 26, 20, -8),                                                       # body
        P([(-6, -2), (-26, -34), (8, -24), (14, -4)], c="wing", j=6),              # wing up
        E(4, 12, 16, 9, -8, c="belly", d=True),
        P([(22, -6), (42, 0), (22, 8)], c="beak", j=3),
        C(14, -6, 6.5, c="eye", d=True), C(16, -6, 3.2, c="hole", d=True),
        L([(8, -14), (20, -10)], 3, c="hole", d=True),                            # angry brow
    ]


def squirrel():
    """Roles: main (fur), tail, belly, eye, hole, nose."""
    return [
        D([("M", -4, 26), ("C", -40, 30, -46, -6, -34, -26), ("C", -24, -42, -2, -40, -4, -22),
           ("C", -6, -10, -22, -10, -20, 4), ("C", -18, 14, -10, 18, -4, 26), ("Z",)], c="tail", j=4),
        E(8, 12, 16, 20, 10),                                                      # body
        C(16, -14, 14),                                                            # head
        P([(8, -26), (10, -40), (18, -28)], j=4),                                  # ear
        E(12, 16, 8, 12, 10, c="belly", d=True),
        C(21, -17, 4.5, c="eye", d=True), C(22.5, -17, 2.2, c="hole", d=True),
        C(29, -10, 3, c="nose", d=True),
        L([(22, 4), (30, 10)], 6), L([(4, 30), (18, 32)], 7),
    ]


def bomb():
    """Roles: main (shell), shine, cap, fuse, spark."""
    g = [C(-4, 8, 30), P([(4, -30), (22, -20), (16, -10), (0, -18)], c="cap", j=6),
         E(-16, -4, 9, 6, -40, c="shine", d=True, o=0.7),
         D([("M", 16, -24), ("Q", 24, -40, 36, -34)], c="fuse", w=5)]
    g.append(P(star_pts(36, -36, 13, 5, 8, -90), c="spark", j=2))
    g.append(C(36, -36, 4, c="sparkc", d=True))
    return g


def spikeball():
    """A spiked steel ball. Roles: main (steel), shine, hole."""
    pts = star_pts(0, 0, 42, 22, 8, -90)
    return [P(pts, j=4), C(0, 0, 20, c="core", d=True), E(-7, -8, 8, 5, -35, c="shine", d=True, o=0.8)]


def hand_tap():
    """A pointing hand (index finger down-left). Roles: main (skin), cuff, hole (nail/crease)."""
    return [
        L([(-6, -26), (-6, 6)], 15),                       # index finger
        D([("M", -14, 0), ("L", -14, 28), ("Q", -14, 42, 2, 42), ("L", 18, 42), ("Q", 30, 42, 30, 28),
           ("L", 30, 6), ("Q", 30, -2, 23, -2), ("L", 0, -2), ("Z",)], j=6),  # palm
        L([(7, -2), (7, 8)], 11), L([(18, 0), (18, 9)], 10), L([(27, 4), (27, 12)], 8),
        L([(-16, 12), (-24, 4)], 10),                      # thumb
        P([(-14, 40), (32, 40), (32, 52), (-14, 52)], c="cuff", j=4),
        L([(-9, -24), (-3, -24)], 3, c="hole", d=True, o=0.5),
    ]
