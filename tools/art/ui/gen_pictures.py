"""Booster pictures, how-to-play pictures and the shop card frames."""
import json
import math
import os
from svglib import SVG, Pen, draw_glyph, INK, rrect_d, rrect_d_ccw, star_pts, f, mix, arc_pts
import glyphs as G

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content", "sprites", "ui")

NINJA = {"body": "#2f2b63", "body_b": "#24204f", "band": "#ee3a44", "skin": "#ffd9b0", "eye": INK,
         "steel": "#eef3fb"}
BIRD = {"main": "#f0474f", "wing": "#b82a3c", "belly": "#ffd9a8", "beak": "#ffb41f", "eye": "#ffffff", "hole": INK}
SQUIRREL = {"main": "#c9743a", "tail": "#e8964d", "belly": "#ffe2bd", "eye": "#ffffff", "hole": INK, "nose": INK}
BOMB = {"main": "#34305a", "cap": "#9aa2bb", "shine": "#ffffff", "fuse": "#d8a868", "spark": "#ffe14a",
        "sparkc": "#ffffff"}
SPIKE = {"main": "#d7deea", "core": "#9aa3bb", "shine": "#ffffff"}


def sparkle(s, x, y, r, col="#ffffff", op=None):
    s.polygon(star_pts(x, y, r, r * 0.28, 4, -90), fill=col, opacity=op)


# ------------------------------------------------------------------ boosters
def booster(fn, glyph, pal, glow, orb_t, orb_b, scale=1.45, dy=0):
    S = 300
    c = S / 2
    s = SVG(S, S)
    s.circle(c, c, 150, fill=s.rad(c, c, 150, [(0, glow, 0.85), (0.55, glow, 0.35), (1, glow, 0)]))
    # rays
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        s.polygon([(c, c), (c + 148 * math.cos(a0), c + 148 * math.sin(a0)),
                   (c + 148 * math.cos(a1), c + 148 * math.sin(a1))], fill="#ffffff", opacity=0.16)
    s.circle(c, c + 7, 104, fill=INK, opacity=0.35)
    s.circle(c, c, 104, fill=INK)
    s.circle(c, c + 3, 95, fill=mix(orb_b, INK, 0.35))
    s.circle(c, c - 2, 93, fill=s.rad(c, c - 40, 130, [(0, orb_t), (1, orb_b)]))
    s.circle(c, c - 2, 80, fill="none", stroke="#ffffff", stroke_width=3.0, opacity=0.25)
    draw_glyph(s, glyph, Pen(c, c + dy, scale), pal, outline=6.0, shadow=(0, 7, INK, 0.3))
    s.path(f"M{f(c - 70)},{f(c - 40)} A80,80 0 0 1 {f(c - 10)},{f(c - 86)}", fill="none", stroke="#ffffff",
           stroke_width=9.0, stroke_linecap="round", opacity=0.45)
    for x, y, r in ((46, 70, 14), (252, 58, 11), (258, 236, 15), (40, 232, 9), (150, 18, 8)):
        sparkle(s, x, y, r)
    s.save(os.path.join(OUT, fn))


# ------------------------------------------------------------------ how-to scenes
def scene_frame(s, S=400, sky=("#ffb36b", "#7a4fd0")):
    s.path(rrect_d(6, 14, S - 12, S - 16, 44), fill=INK, opacity=0.35)
    s.path(rrect_d(6, 6, S - 12, S - 16, 44), fill=INK)
    s.path(rrect_d(16, 16, S - 32, S - 36, 34), fill=s.lin(0, 16, 0, S - 20, [(0, sky[1]), (1, sky[0])]))


def scene_clouds(s, S=400):
    for x, y, w in ((120, 96, 60), (300, 150, 44), (200, 260, 50)):
        s.ellipse(x, y, w, w * 0.32, fill="#ffffff", opacity=0.22)
        s.ellipse(x - w * 0.3, y - w * 0.18, w * 0.42, w * 0.3, fill="#ffffff", opacity=0.22)
        s.ellipse(x + w * 0.25, y - w * 0.12, w * 0.34, w * 0.26, fill="#ffffff", opacity=0.22)


def scene_walls(s, S=400, wall_w=52):
    # stone walls on both sides of the shaft, drawn inside the frame
    for side in (0, 1):
        x = 16 if side == 0 else S - 16 - wall_w
        if side == 0:
            d = (f"M{f(x + 34)},16 H{f(x + wall_w)} V{f(S - 20)} H{f(x + 34)} "
                 f"A34,34 0 0 1 {f(x)},{f(S - 54)} V50 A34,34 0 0 1 {f(x + 34)},16 Z")
        else:
            d = (f"M{f(x)},16 H{f(x + wall_w - 34)} A34,34 0 0 1 {f(x + wall_w)},50 V{f(S - 54)} "
                 f"A34,34 0 0 1 {f(x + wall_w - 34)},{f(S - 20)} H{f(x)} Z")
        s.path(d, fill=s.lin(x, 0, x + wall_w, 0, [(0, "#5a4a8a"), (1, "#463a76")] if side == 0 else
                                [(0, "#463a76"), (1, "#5a4a8a")]))
        # brick joints
        for row in range(0, 12):
            y = 40 + row * 30
            if y > S - 40:
                break
            s.line(x, y, x + wall_w, y, stroke="#2e2558", stroke_width=3.0)
            bx = x + (wall_w * 0.5 if row % 2 else wall_w * 0.2)
            s.line(bx, y, bx, y + 30 if y + 30 < S - 30 else S - 30, stroke="#2e2558", stroke_width=3.0)
        edge = x + wall_w if side == 0 else x
        s.line(edge, 16, edge, S - 20, stroke=INK, stroke_width=5.0)
        s.line(edge + (-6 if side == 0 else 6), 16, edge + (-6 if side == 0 else 6), S - 20, stroke="#8a78c0",
               stroke_width=3.0, opacity=0.6)


def dashed_arc(s, pts, col="#ffffff", w=7.0, dash=3):
    for i in range(0, len(pts) - 1, dash * 2):
        seg = pts[i:i + dash + 1]
        if len(seg) >= 2:
            s.polyline(seg, stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def bezier(p0, p1, p2, n=40):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in [i / n for i in range(n + 1)]]


def howto_tap():
    S = 400
    s = SVG(S, S)
    scene_frame(s, S, ("#9be7ff", "#4a7ae8"))
    scene_clouds(s)
    cx, cy = 176, 128
    for r, op in ((82, 0.18), (60, 0.3), (38, 0.5)):
        s.circle(cx, cy, r, fill="none", stroke="#ffffff", stroke_width=8.0, opacity=op)
    s.circle(cx, cy, 22, fill="#ffffff", opacity=0.85)
    for a in range(0, 360, 45):
        x0, y0 = cx + 92 * math.cos(math.radians(a)), cy + 92 * math.sin(math.radians(a))
        x1, y1 = cx + 108 * math.cos(math.radians(a)), cy + 108 * math.sin(math.radians(a))
        s.line(x0, y0, x1, y1, stroke="#ffffff", stroke_width=8.0, stroke_linecap="round", opacity=0.8)
    # the finger's tip is at local (-6, -26) -> placed on the tap point
    sc = 2.9
    pen = Pen(cx + 6 * sc, cy + 26 * sc, sc)
    draw_glyph(s, G.hand_tap(), pen, {"main": "#ffd9b0", "cuff": "#ee3a44", "hole": "#c98a5a"}, outline=7.0,
               shadow=(6, 8, INK, 0.25))
    s.save(os.path.join(OUT, "howto_tap.svg"))


def howto_leap():
    S = 400
    s = SVG(S, S)
    scene_frame(s, S)
    scene_clouds(s)
    scene_walls(s, S)
    p0, p1, p2 = (112, 300), (210, 40), (318, 150)
    arc = bezier(p0, p1, p2, 44)
    dashed_arc(s, arc, "#ffffff", 7.0, 2)
    # ghost of the take-off
    ghost = {k: "#d9a6c8" for k in NINJA}
    draw_glyph(s, G.ninja("cling"), Pen(112, 318, 1.6), ghost, outline=4.0, ocol="#b07ab0")
    # the leap itself
    draw_glyph(s, G.ninja("leap"), Pen(212, 140, 1.8, rot=12), NINJA, outline=5.0, shadow=(4, 6, INK, 0.25))
    # landing arrow on the far wall
    tip = (336, 168)
    s.polygon([tip, (304, 138), (306, 178)], fill="#ffffff", stroke=INK, stroke_width=5.0, stroke_linejoin="round")
    for y in (120, 140, 160):
        s.line(140, y, 168, y, stroke="#ffffff", stroke_width=6.0, stroke_linecap="round", opacity=0.55)
    s.save(os.path.join(OUT, "howto_leap.svg"))


def howto_kill():
    S = 400
    s = SVG(S, S)
    scene_frame(s, S, ("#ffc77a", "#e2577a"))
    scene_clouds(s)
    # impact burst behind the bird
    bx, by = 262, 132
    s.polygon(star_pts(bx, by, 96, 50, 10, -90), fill="#fff27a", stroke=INK, stroke_width=6.0,
              stroke_linejoin="round")
    s.polygon(star_pts(bx, by, 70, 38, 10, -72), fill="#ffffff")
    draw_glyph(s, G.bird(), Pen(bx, by, 1.9, rot=-22), BIRD, outline=5.0)
    # feathers flying off
    for (x, y, a) in ((340, 60, 30), (350, 210, -20), (190, 56, -40), (318, 262, 60)):
        pen = Pen(x, y, 1.0, rot=a)
        feather = [G.E(0, 0, 13, 5, 0, c="wing"), G.L([(-14, 0), (12, 0)], 2, c="hole", d=True)]
        draw_glyph(s, feather, pen, BIRD, outline=3.0)
    # sword slash crescent
    s.path("M150,268 Q220,240 300,60 Q236,214 150,268 Z", fill="#ffffff", stroke=INK, stroke_width=5.0,
           stroke_linejoin="round")
    draw_glyph(s, G.ninja("strike"), Pen(132, 272, 2.5), NINJA, outline=5.0, shadow=(4, 6, INK, 0.25))
    s.save(os.path.join(OUT, "howto_kill.svg"))


def howto_boost():
    S = 400
    s = SVG(S, S)
    scene_frame(s, S, ("#8ae0ff", "#5a4fd8"))
    # three kill pips on top
    for i, x in enumerate((120, 200, 280)):
        s.circle(x, 76, 34, fill=INK)
        s.circle(x, 78, 28, fill="#c2760c")
        s.circle(x, 75, 27, fill=s.lin(0, 48, 0, 102, [(0, "#fff27a"), (1, "#ffb41f")]))
        draw_glyph(s, G.bird(), Pen(x, 77, 0.55), {**BIRD, "main": "#ffffff", "wing": "#ffffff",
                                                   "belly": "#ffffff", "beak": "#ffffff", "eye": INK, "hole": INK},
                   outline=0)
        s.ellipse(x - 8, 62, 10, 5, fill="#ffffff", opacity=0.6)
    # arrow down
    s.polygon([(200, 176), (172, 140), (186, 140), (186, 118), (214, 118), (214, 140), (228, 140)], fill="#ffffff",
              stroke=INK, stroke_width=5.0, stroke_linejoin="round")
    # glowing boosted figure with a trail
    gx, gy = 200, 272
    s.circle(gx, gy, 100, fill=s.rad(gx, gy, 100, [(0, "#fff6a0", 0.95), (0.5, "#ffd23a", 0.5), (1, "#ffb41f", 0)]))
    for i, (dx, op) in enumerate(((-64, 0.25), (-40, 0.4), (-18, 0.6))):
        s.path(f"M{f(gx + dx - 30)},{f(gy + 80)} Q{f(gx + dx - 10)},{f(gy + 10)} {f(gx + dx + 20)},{f(gy - 40)}",
               fill="none", stroke="#ffffff", stroke_width=10.0 - i * 2, stroke_linecap="round", opacity=op)
    gold = {"body": "#ffd23a", "body_b": "#f0a818", "band": "#ffffff", "skin": "#fff6d8", "eye": INK,
            "steel": "#ffffff"}
    draw_glyph(s, G.ninja("rise"), Pen(gx, gy + 4, 1.9, rot=12), gold, outline=5.0, ocol="#b0600a")
    for x, y, r in ((130, 240, 10), (276, 226, 13), (268, 338, 9), (118, 330, 8)):
        sparkle(s, x, y, r)
    s.save(os.path.join(OUT, "howto_boost.svg"))


def bubble(s, cx, cy, r):
    s.circle(cx, cy, r, fill=s.rad(cx, cy, r, [(0, "#a8f0ff", 0.1), (0.75, "#7ad8ff", 0.3), (1, "#e8fbff", 0.75)]))
    s.circle(cx, cy, r, fill="none", stroke="#ffffff", stroke_width=6.0, opacity=0.9)
    s.circle(cx, cy, r + 5, fill="none", stroke=INK, stroke_width=4.0, opacity=0.6)
    s.path(f"M{f(cx - r * 0.7)},{f(cy - r * 0.3)} A{f(r * 0.78)},{f(r * 0.78)} 0 0 1 {f(cx - r * 0.2)},{f(cy - r * 0.72)}",
           fill="none", stroke="#ffffff", stroke_width=10.0, stroke_linecap="round", opacity=0.85)
    s.circle(cx + r * 0.55, cy + r * 0.5, r * 0.07, fill="#ffffff", opacity=0.8)


def howto_shield():
    S = 400
    s = SVG(S, S)
    scene_frame(s, S, ("#aee6ff", "#3a6ad8"))
    scene_clouds(s)
    cx, cy = 176, 226
    draw_glyph(s, G.ninja("tuck"), Pen(cx, cy, 2.3), NINJA, outline=5.0)
    bubble(s, cx, cy, 118)
    # a spike ball bouncing off the bubble
    sx, sy = 326, 92
    s.polygon(star_pts(286, 128, 34, 14, 8, -90), fill="#fff27a", stroke=INK, stroke_width=4.0,
              stroke_linejoin="round")
    draw_glyph(s, G.spikeball(), Pen(sx, sy, 0.9, rot=15), SPIKE, outline=4.0)
    for a in (0, 1, 2):
        s.path(f"M{f(300 + a * 8)},{f(150 + a * 14)} Q{f(330 + a * 6)},{f(140 + a * 12)} {f(352)},{f(150 + a * 26)}",
               fill="none", stroke="#ffffff", stroke_width=5.0, stroke_linecap="round", opacity=0.7)
    # small shield emblem
    draw_glyph(s, G.shield(), Pen(70, 76, 0.8), {"main": "#ffffff", "hole": "#2a86ea"}, outline=4.0)
    s.save(os.path.join(OUT, "howto_shield.svg"))


# ------------------------------------------------------------------ shop
CARD_W, CARD_H = 420, 620
WIN = (34, 34, 352, 420, 28)   # x, y, w, h, r of the thumbnail window


def shop_card():
    s = SVG(CARD_W, CARD_H)
    x, y, w, h, r = WIN
    # everything is drawn with the thumbnail window cut out, so the theme picture shows through
    cut = " " + rrect_d_ccw(x - 4, y - 4, w + 8, h + 8, r + 4)
    s.path(rrect_d(6, 20, CARD_W - 12, CARD_H - 22, 48) + cut, fill=INK, opacity=0.35, fill_rule="evenodd")
    s.path(rrect_d(6, 6, CARD_W - 12, CARD_H - 20, 48) + cut, fill=INK, fill_rule="evenodd")
    s.path(rrect_d(16, 24, CARD_W - 32, CARD_H - 42, 38) + cut, fill="#252f86", fill_rule="evenodd")
    s.path(rrect_d(16, 16, CARD_W - 32, CARD_H - 48, 38) + " " + rrect_d_ccw(x - 8, y - 8, w + 16, h + 16, r + 8),
           fill=s.lin(0, 16, 0, CARD_H - 32, [(0, "#5266e0"), (1, "#3442b2")]), fill_rule="evenodd")
    # window rim
    s.path(rrect_d(x - 4, y - 4, w + 8, h + 8, r + 4) + " " + rrect_d_ccw(x, y, w, h, r), fill=INK, fill_rule="evenodd")
    s.path(rrect_d(44, 19, CARD_W - 88, 8, 4), fill="#ffffff", opacity=0.3)
    # button bay below the thumbnail
    by = y + h + 18
    s.path(rrect_d(34, by, CARD_W - 68, CARD_H - by - 50, 26), fill="#27318f")
    s.path(rrect_d(34, by, CARD_W - 68, 10, 5), fill=INK, opacity=0.25)
    s.save(os.path.join(OUT, "shop_card.svg"))


def shop_selected():
    s = SVG(CARD_W, CARD_H)
    d = rrect_d(10, 10, CARD_W - 20, CARD_H - 28, 44)
    s.path(d, fill="none", stroke="#fff27a", stroke_width=20.0, opacity=0.35)
    s.path(d, fill="none", stroke=INK, stroke_width=14.0)
    s.path(d, fill="none", stroke=s.lin(0, 0, CARD_W, CARD_H, [(0, "#fff27a"), (0.5, "#ffb41f"), (1, "#fff27a")]),
           stroke_width=8.0)
    for x, y, r in ((22, 22, 18), (CARD_W - 22, 22, 14), (CARD_W - 24, CARD_H - 36, 18), (24, CARD_H - 38, 13)):
        s.polygon(star_pts(x, y, r + 5, (r + 5) * 0.32, 4, -90), fill=INK)
        s.polygon(star_pts(x, y, r, r * 0.28, 4, -90), fill="#ffffff")
    s.save(os.path.join(OUT, "shop_selected.svg"))


# ------------------------------------------------------------------ kill-counter pips
# Each kind's pips take the colour of that kind's boost trail in the world, read from the boost
# templates so that the two never drift apart.
TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content", "templates",
                         "boosts")
PIP_KINDS = {   # glyph, the boost template, glyph scale, glyph drop
    "squirrel": (G.squirrel, "boost_squirrel", 0.5, 2),
    "bird": (G.bird, "boost_bird", 0.52, 3),
    "spike": (G.spikeball, "boost_spike", 0.5, 0),
    "bomb": (G.bomb, "boost_bomb", 0.52, 3),
}
KIND_PAL = {"squirrel": SQUIRREL, "bird": BIRD, "spike": SPIKE, "bomb": BOMB}


def trail_colour(template):
    with open(os.path.join(TEMPLATES, template + ".json")) as fh:
        root = json.load(fh)["root"]
    trail = next(c for c in root["children"] if c["name"] == "Trail")
    return next(c for c in trail["components"] if c["type"] == "SpriteRenderer")["color"]


def pip(kind):
    S = 72
    c = S / 2
    fn, template, sc, dy = PIP_KINDS[kind]
    trail = trail_colour(template)
    top, bot = mix(trail, "#ffffff", 0.45), mix(trail, INK, 0.12)
    s = SVG(S, S)
    s.circle(c, c + 3, 33, fill=INK, opacity=0.35)
    s.circle(c, c, 33, fill=INK)
    s.circle(c, c + 1.5, 28, fill=mix(bot, INK, 0.35))
    s.circle(c, c - 1, 27, fill=s.lin(0, c - 28, 0, c + 28, [(0, top), (1, bot)]))
    g = fn()
    white = {k: "#ffffff" for k in ("main", "wing", "belly", "beak", "tail", "cap", "fuse", "spark", "core", "shine",
                                   "nose", "sparkc")}
    white.update({"eye": bot, "hole": bot})
    if kind == "spike":
        white["core"] = "#ffffff"
    draw_glyph(s, [x for x in g if not (x.get("d") and x.get("c") in ("belly", "shine", "core", "sparkc"))],
               Pen(c, c + dy * 0.5, sc), white, outline=0, shadow=(0, 2, INK, 0.35))
    s.ellipse(c - 8, c - 16, 10, 5, fill="#ffffff", opacity=0.45)
    s.save(os.path.join(OUT, f"pip_{kind}.svg"))


def pip_kind(kind):
    """The head of a counter row: the hazard it counts, in its own colours, with a light rim so that
    even the dark bomb stands out on the dark counter plate."""
    S = 72
    c = S / 2
    fn, _, sc, dy = PIP_KINDS[kind]
    s = SVG(S, S)
    draw_glyph(s, fn(), Pen(c, c + dy * 0.6, sc * 1.12), KIND_PAL[kind], outline=3.5, ocol="#e9ecff",
               shadow=(0, 3, INK, 0.5))
    s.save(os.path.join(OUT, f"pip_kind_{kind}.svg"))


def pip_slot():
    S = 72
    c = S / 2
    s = SVG(S, S)
    s.circle(c, c, 30, fill=INK, opacity=0.8)
    s.circle(c, c + 2, 24, fill="#ffffff", opacity=0.1)
    s.circle(c, c, 29, fill="none", stroke="#ffffff", stroke_width=2.0, opacity=0.22)
    s.save(os.path.join(OUT, "pip_slot.svg"))


def counter_plate():
    """The dark rounded plate under the four counter rows, so they read over any sky or wall."""
    W, H = 216, 222
    s = SVG(W, H)
    s.path(rrect_d(2, 6, W - 4, H - 8, 30), fill=INK, opacity=0.3)
    s.path(rrect_d(2, 2, W - 4, H - 8, 30), fill=INK, opacity=0.72)
    s.path(rrect_d(5, 5, W - 10, H - 14, 27), fill="none", stroke="#ffffff", stroke_width=2.0, opacity=0.16)
    s.save(os.path.join(OUT, "counter_plate.svg"))


def main():
    for k in PIP_KINDS:
        pip(k)
        pip_kind(k)
    pip_slot()
    counter_plate()
    booster("booster_bomb.svg", G.bomb(), BOMB, "#ff7a2a", "#ffb04a", "#e0421e", scale=1.75, dy=4)
    booster("booster_spike.svg", G.spikeball(), SPIKE, "#c070ff", "#b48cff", "#6a34d0", scale=1.6)
    booster("booster_bird.svg", G.bird(), BIRD, "#4ac8ff", "#8fe4ff", "#2a86ea", scale=1.75, dy=4)
    booster("booster_squirrel.svg", G.squirrel(), SQUIRREL, "#6aea4a", "#a6f27a", "#2fa82a", scale=1.75, dy=2)
    howto_tap()
    howto_leap()
    howto_kill()
    howto_boost()
    howto_shield()
    shop_card()
    shop_selected()


if __name__ == "__main__":
    main()
