"""Loose hazard pieces, the roof ledge and its broken pieces, and the shield pickup and bubble."""
from lib import *
import props

TILE = "#e0452f"
TILE_HI = "#ff7a52"
TILE_DK = "#a3281f"
WOOD = "#5e3a26"
WOOD_HI = "#8a5a3b"
GOLD = "#ffc93a"


def spike():
    F = Figure(ow=3.5, halo=2.5)
    props.shuriken(F, 38, 38, 31, rot=0)
    return doc(76, 76, F.render())


def bomb():
    F = Figure(ow=3.5, halo=2.5)
    props.bomb(F, 33, 43, 24)
    return doc(76, 76, F.render())


# ---------- roof ----------
# The roof ledge grows out of the left wall: a tiled slope that sags, then flicks up into an eave tip.

def bez(p0, p1, p2, p3, n=40):
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


TOP = bez((0, 12), (120, 26), (262, 64), (338, 28))
BOT = bez((0, 62), (150, 70), (262, 94), (330, 56))


def at(curve, x):
    for (x0, y0), (x1, y1) in zip(curve, curve[1:]):
        if x0 <= x <= x1:
            t = (x - x0) / (x1 - x0) if x1 > x0 else 0
            return y0 + (y1 - y0) * t
    return curve[-1][1] if x > curve[-1][0] else curve[0][1]


def roof_body(xa, xb, jag_a=None, jag_b=None, seed=1):
    """Shapes for the part of the roof between xa and xb; jag_* give a broken edge there."""
    rnd = random.Random(seed)
    top = [(x, y) for x, y in TOP if xa < x < xb]
    top = [(xa, at(TOP, xa))] + top + [(xb, at(TOP, min(xb, TOP[-1][0])))]
    bot = [(x, y) for x, y in BOT if xa < x < xb]
    bot = [(xa, at(BOT, xa) + 12)] + [(x, y + 12) for x, y in bot] + [(xb, at(BOT, min(xb, BOT[-1][0])) + 12)]

    def jag(x, ytop, ybot, k):
        pts_ = []
        n = 4
        for i in range(1, n):
            y = ytop + (ybot - ytop) * i / n
            pts_.append((x + rnd.uniform(-9, 9), y))
        return pts_ if k > 0 else list(reversed(pts_))

    right = jag(xb, top[-1][1], bot[-1][1], 1) if jag_b else []
    left = jag(xa, top[0][1], bot[0][1], -1) if jag_a else []
    outline = top + right + list(reversed(bot)) + left
    F = Figure(ow=4.0, halo=2.5)
    F.shape(d_of(outline), TILE)
    # fascia board under the tiles
    fas = [(x, at(BOT, x) + 1) for x, _ in bot]
    F.detail(path(d_of([(x, y) for x, y in fas] + [(x, y + 11) for x, y in reversed(fas)]), fill=WOOD))
    F.detail(path(d_of(fas, closed=False), fill="none", stroke=INK, stroke_width=3))
    F.detail(path(d_of([(x, y + 4) for x, y in fas], closed=False), fill="none", stroke=WOOD_HI, stroke_width=2))
    # tile rows: ridges from the top edge down to the eave, and a highlight along the ridge
    x = 18.0
    while x < 330:
        if xa + 4 < x < xb - 4:
            y0, y1 = at(TOP, x) + 3, at(BOT, x) - 2
            F.detail(line(x, y0, x - 4, y1, stroke=TILE_DK, stroke_width=3.5, stroke_linecap="round"))
            F.detail(line(x + 5, y0 + 2, x + 2, y1 - 4, stroke=TILE_HI, stroke_width=2.5, stroke_linecap="round"))
        x += 24
    # round tile ends along the eave
    x = 18.0
    while x < 322:
        if xa + 6 < x < xb - 6:
            F.detail(circle(x - 4, at(BOT, x) - 2, 6, fill=TILE_HI, stroke=INK, stroke_width=2.5))
            F.detail(circle(x - 4, at(BOT, x) - 2, 2, fill=TILE_DK))
        x += 24
    F.detail(path(d_of([(x_, y_ + 2) for x_, y_ in top if x_ < 320], closed=False), fill="none", stroke=TILE_HI,
                  stroke_width=3, stroke_linecap="round"))
    return F


def roof():
    F = roof_body(0, 340)
    # gold ornament on the eave tip
    tip = TOP[-1]
    F.layer()
    F.circ(tip[0] - 6, tip[1] + 2, 6.5, GOLD)
    F.detail(circle(tip[0] - 8, tip[1], 2, fill="#fff3c0"))
    # a wooden bracket under the ledge, against the wall
    F.layer()
    F.shape("M0,76 L64,82 L56,92 L0,112 Z", WOOD)
    F.detail(line(4, 82, 56, 86, stroke=WOOD_HI, stroke_width=3, stroke_linecap="round"))
    F.detail(circle(10, 94, 3, fill=INK))
    return doc(346, 130, F.render())


def roof_piece(i):
    if i == 1:
        F = roof_body(0, 118, jag_b=True, seed=3)
        body = F.render()
        return doc(130, 108, [group(body, transform="translate(4 0)")])
    if i == 2:
        F = roof_body(118, 236, jag_a=True, jag_b=True, seed=5)
        return doc(130, 108, [group(F.render(), transform="translate(-112 -14)")])
    F = roof_body(236, 340, jag_a=True, seed=7)
    tip = TOP[-1]
    F.layer()
    F.circ(tip[0] - 6, tip[1] + 2, 6.5, GOLD)
    return doc(130, 108, [group(F.render(), transform="translate(-222 4)")])


# ---------- shield ----------

def shield_shape(cx, cy, w, h):
    """A rounded heater shield, centre (cx, cy)."""
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    return ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(cx), f(y0), f(cx + w * 0.28), f(y0 + h * 0.1), f(x1), f(y0 + h * 0.06),
        f(x1 + 1), f(y0 + h * 0.35), f(x1 - 2), f(y0 + h * 0.45),
        f(x1 - 6), f(y0 + h * 0.78), f(cx + w * 0.18), f(y1 - h * 0.08), f(cx), f(y1),
        f(cx - w * 0.18), f(y1 - h * 0.08), f(x0 + 6), f(y0 + h * 0.78), f(x0 + 2), f(y0 + h * 0.45),
        f(x0 - 1), f(y0 + h * 0.35), f(x0), f(y0 + h * 0.06)))


def shield_pickup():
    defs = [rad_grad("glow", 65, 65, 64, [(0, "#aef4ff", 0.9), (0.45, "#4fd8ff", 0.45), (1, "#2aa8ff", 0)]),
            lin_grad("face", 0, 30, 0, 100, [(0, "#59e0ff"), (1, "#1c7fe0")])]
    body = [circle(65, 65, 64, fill="url(#glow)")]
    # rays
    for a in range(0, 360, 45):
        p1 = polar(65, 65, 44, a + 22.5)
        p2 = polar(65, 65, 60, a + 22.5 - 6)
        p3 = polar(65, 65, 60, a + 22.5 + 6)
        body.append(poly([p1, p2, p3], fill="#ffffff", opacity=0.18))
    F = Figure(ow=4.0, halo=0)
    F.shape(shield_shape(65, 66, 62, 72), GOLD)
    F.detail(path(shield_shape(65, 67, 46, 56), fill="url(#face)", stroke=INK, stroke_width=3))
    # emblem: a white star
    F.detail(poly(star_pts(65, 66, 4, 17, 6), fill="#ffffff", stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
    F.detail(path("M44,42 Q54,36 64,35", fill="none", stroke="#fff3c0", stroke_width=4, stroke_linecap="round"))
    F.detail(path("M50,52 Q54,48 60,47", fill="none", stroke="#c8f6ff", stroke_width=3, stroke_linecap="round",
                  opacity=0.9))
    body += F.render()
    for (x, y, r) in ((24, 30, 7), (108, 96, 6), (104, 28, 4)):
        body.append(poly(star_pts(x, y, 4, r, r * 0.3), fill="#ffffff"))
    return doc(130, 130, body, defs)


def shield_bubble():
    c = 119
    defs = [rad_grad("bub", c, c, 116, [(0, "#bff6ff", 0.0), (0.62, "#8eeaff", 0.08), (0.86, "#5fd6ff", 0.32),
                                         (1, "#3ab8ff", 0.55)]),
            lin_grad("rim", 0, 0, 0, 238, [(0, "#e8fdff"), (1, "#5fd0ff")])]
    body = [circle(c, c, 114, fill="url(#bub)"),
            circle(c, c, 113, fill="none", stroke="url(#rim)", stroke_width=5, opacity=0.85)]
    arc = [polar(c, c, 96, a) for a in range(200, 262, 4)]
    body.append(path(d_of(arc, closed=False), fill="none", stroke="#ffffff", stroke_width=10,
                     stroke_linecap="round", opacity=0.75))
    arc2 = [polar(c, c, 96, a) for a in range(272, 284, 4)]
    body.append(path(d_of(arc2, closed=False), fill="none", stroke="#ffffff", stroke_width=10,
                     stroke_linecap="round", opacity=0.75))
    arc3 = [polar(c, c, 100, a) for a in range(20, 70, 4)]
    body.append(path(d_of(arc3, closed=False), fill="none", stroke="#ffffff", stroke_width=5,
                     stroke_linecap="round", opacity=0.45))
    body.append(poly(star_pts(64, 52, 4, 10, 3), fill="#ffffff", opacity=0.9))
    return doc(238, 238, body, defs)


def all_sprites():
    save("spike.svg", spike())
    save("bomb.svg", bomb())
    save("roof.svg", roof())
    for i in (1, 2, 3):
        save("roof_piece_%d.svg" % i, roof_piece(i))
    save("shield_pickup.svg", shield_pickup())
    save("shield_bubble.svg", shield_bubble())


if __name__ == "__main__":
    all_sprites()
