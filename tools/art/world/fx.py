"""Particle sprites: white or light so that the game can tint them per effect."""
from lib import *

LIGHT = "#ffffff"
SOFT = "#e4e8f0"  # light grey for form; still tints well
EDGE = "#b8c0d0"


def fx_spark():
    defs = [rad_grad("g", 21.5, 21.5, 21.5, [(0, "#ffffff", 0.85), (0.5, "#ffffff", 0.25), (1, "#ffffff", 0)])]
    body = [circle(21.5, 21.5, 21.5, fill="url(#g)"),
            poly(star_pts(21.5, 21.5, 4, 20, 4.2), fill=LIGHT),
            poly(star_pts(21.5, 21.5, 4, 11, 2.6, rot=-45), fill=LIGHT, opacity=0.85)]
    return doc(43, 43, body, defs)


def fx_star():
    body = [poly(star_pts(27, 28.5, 5, 25, 11), fill=LIGHT, stroke=EDGE, stroke_width=2.5, stroke_linejoin="round"),
            poly(star_pts(27, 28.5, 5, 14, 6.2), fill=SOFT),
            circle(20, 20, 3, fill=LIGHT)]
    return doc(54, 54, body)


def fx_feather():
    # a curved feather lying along x, quill to the left
    top = [(6, 17), (16, 9), (34, 5), (52, 7), (62, 13)]
    bot = [(62, 15), (50, 23), (32, 27), (16, 25), (6, 18)]
    outline = smooth_closed(top + bot, 0.5)
    body = [path(outline, fill=LIGHT, stroke=EDGE, stroke_width=2, stroke_linejoin="round")]
    for x in (22, 32, 42, 52):
        body.append(line(x - 6, 15, x, 8 if x < 52 else 10, stroke=SOFT, stroke_width=1.6, stroke_linecap="round"))
        body.append(line(x - 6, 16, x, 24 if x < 52 else 20, stroke=SOFT, stroke_width=1.6, stroke_linecap="round"))
    body.append(path("M1,19 Q20,15 60,14", fill="none", stroke=EDGE, stroke_width=2.2, stroke_linecap="round"))
    # a notch in the vane
    body.append(path("M38,5 L35,10", fill="none", stroke=EDGE, stroke_width=2, stroke_linecap="round"))
    return doc(65, 32, body)


def fx_fur():
    # a soft tuft: several curved strands fanning out from a round base
    body = []
    for ang, ln, w in ((-150, 17, 8), (-118, 21, 9), (-90, 22, 10), (-62, 21, 9), (-30, 17, 8)):
        base = polar(21.5, 30, 6, ang)
        tip = polar(21.5, 30, ln + 6, ang + 12)
        mid = polar(21.5, 30, ln * 0.6 + 6, ang - 6)
        a1, a2 = math.radians(ang + 90), math.radians(ang - 90)
        pts_ = [(base[0] + math.cos(a1) * w / 2, base[1] + math.sin(a1) * w / 2),
                (mid[0] + math.cos(a1) * w / 3, mid[1] + math.sin(a1) * w / 3), tip,
                (mid[0] + math.cos(a2) * w / 3, mid[1] + math.sin(a2) * w / 3),
                (base[0] + math.cos(a2) * w / 2, base[1] + math.sin(a2) * w / 2)]
        body.append(path(smooth_closed(pts_, 0.3), fill=LIGHT, stroke=EDGE, stroke_width=1.6,
                         stroke_linejoin="round"))
    body.append(circle(21.5, 31, 9, fill=LIGHT, stroke=EDGE, stroke_width=1.6))
    body.append(circle(19, 29, 3.5, fill=SOFT))
    return doc(43, 43, body)


def fx_tile():
    # a curved shard of a roof tile: light face, a ridge and a broken edge
    shard = [(4, 16), (18, 8), (34, 5), (48, 9), (42, 18), (46, 24), (36, 30), (40, 37), (22, 38), (8, 32)]
    body = [path(d_of(shard), fill=LIGHT, stroke=EDGE, stroke_width=2.2, stroke_linejoin="round"),
            path("M10,30 Q24,24 40,30", fill="none", stroke=SOFT, stroke_width=5, stroke_linecap="round"),
            path("M12,15 Q26,9 42,12", fill="none", stroke=SOFT, stroke_width=2.5, stroke_linecap="round")]
    return doc(54, 43, body)


def puff(blobs, stops, name):
    """Overlapping soft discs, each with its own radial gradient."""
    defs, body = [], []
    for i, (x, y, r) in enumerate(blobs):
        gid = "%s%d" % (name, i)
        defs.append(rad_grad(gid, x, y, r, stops))
        body.append(circle(x, y, r, fill="url(#%s)" % gid))
    return defs, body


def fx_smoke():
    defs, body = puff(((29, 51, 22), (57, 53, 20), (43, 35, 24), (39, 59, 18), (61, 39, 14)),
                      [(0, "#ffffff", 0.95), (0.65, "#ffffff", 0.75), (1, "#ffffff", 0)], "s")
    return doc(86, 86, body, defs)


def fx_dust():
    defs, body = puff(((17, 36, 13), (37, 36, 12), (27, 26, 15)),
                      [(0, "#ffffff", 0.9), (0.6, "#f4f1ea", 0.65), (1, "#f4f1ea", 0)], "d")
    return doc(54, 54, body, defs)


def fx_ring():
    c = 119
    defs = [rad_grad("r", c, c, 118, [(0, "#ffffff", 0), (0.78, "#ffffff", 0), (0.86, "#ffffff", 0.35),
                                       (0.93, "#ffffff", 0.95), (1, "#ffffff", 0)])]
    body = [circle(c, c, 118, fill="url(#r)"),
            circle(c, c, 106, fill="none", stroke="#ffffff", stroke_width=6)]
    return doc(238, 238, body, defs)


def fx_trail():
    defs = [lin_grad("t", 0, 0, 0, 432, [(0, "#ffffff", 0.95), (0.35, "#ffffff", 0.55), (1, "#ffffff", 0)]),
            lin_grad("c", 0, 0, 0, 432, [(0, "#ffffff", 1), (0.5, "#ffffff", 0.5), (1, "#ffffff", 0)])]
    # a streak whose head (round, widest) is at the top and whose tail thins to nothing at the bottom
    outer = "M32.5,2 C52,2 60,18 58,40 L36,430 L29,430 L7,40 C5,18 13,2 32.5,2 Z"
    inner = "M32.5,10 C42,10 46,20 45,38 L34,380 L31,380 L20,38 C19,20 23,10 32.5,10 Z"
    return doc(65, 432, [path(outer, fill="url(#t)"), path(inner, fill="url(#c)")], defs)


def all_sprites():
    save("fx_spark.svg", fx_spark())
    save("fx_star.svg", fx_star())
    save("fx_feather.svg", fx_feather())
    save("fx_fur.svg", fx_fur())
    save("fx_tile.svg", fx_tile())
    save("fx_smoke.svg", fx_smoke())
    save("fx_ring.svg", fx_ring())
    save("fx_dust.svg", fx_dust())
    save("fx_trail.svg", fx_trail())


if __name__ == "__main__":
    all_sprites()
