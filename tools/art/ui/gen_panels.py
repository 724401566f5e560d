"""Panels, top bar, dim overlay, progress bar and ring, stars, ribbon, small icons."""
import os
from svglib import SVG, Pen, draw_glyph, INK, rrect_d, star_pts, f, mix
import glyphs as G

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content", "sprites", "ui")

PANEL_TOP, PANEL_BOT, PANEL_RIM = "#5266e0", "#3442b2", "#252f86"
HEAD_TOP, HEAD_BOT = "#7a8fff", "#5a6ff0"
WELL = "#27318f"
GOLD_T, GOLD_B, GOLD_RIM = "#fff27a", "#ffb41f", "#c2760c"


def top_rounded_d(x, y, w, h, r):
    return (f"M{f(x)},{f(y + h)} V{f(y + r)} A{f(r)},{f(r)} 0 0 1 {f(x + r)},{f(y)} H{f(x + w - r)} "
            f"A{f(r)},{f(r)} 0 0 1 {f(x + w)},{f(y + r)} V{f(y + h)} Z")


def sparkle(s, x, y, r, col="#ffffff", op=None):
    s.polygon(star_pts(x, y, r, r * 0.28, 4, -90), fill=col, opacity=op)


def panel(fn, W, H, head):
    s = SVG(W, H)
    r = 64
    s.path(rrect_d(8, 26, W - 16, H - 30, r), fill=INK, opacity=0.35)
    s.path(rrect_d(8, 8, W - 16, H - 26, r), fill=INK)
    s.path(rrect_d(20, 28, W - 40, H - 52, r - 12), fill=PANEL_RIM)
    s.path(rrect_d(20, 20, W - 40, H - 58, r - 12), fill=s.lin(0, 20, 0, H - 38, [(0, PANEL_TOP), (1, PANEL_BOT)]))
    s.path(rrect_d(24, 24, W - 48, H - 66, r - 16), fill="none", stroke="#ffffff", stroke_width=3.0, opacity=0.16)
    # title band
    s.path(top_rounded_d(20, 20, W - 40, head, r - 12), fill=s.lin(0, 20, 0, 20 + head, [(0, HEAD_TOP), (1, HEAD_BOT)]))
    s.rect(20, 20 + head, W - 40, 8, fill=INK, opacity=0.3)
    s.rect(20, 20 + head - 4, W - 40, 4, fill="#ffffff", opacity=0.18)
    s.path(rrect_d(56, 32, W - 112, 26, 13), fill="#ffffff", opacity=0.25)
    # gold studs at the band's ends
    my = 20 + head / 2 + 6
    for x in (76, W - 76):
        s.polygon([(x, my - 26), (x + 26, my), (x, my + 26), (x - 26, my)], fill=INK)
        s.polygon([(x, my - 17), (x + 17, my), (x, my + 17), (x - 17, my)],
                  fill=s.lin(0, my - 17, 0, my + 17, [(0, GOLD_T), (1, GOLD_B)]))
        s.polygon([(x, my - 17), (x + 17, my), (x, my)], fill="#ffffff", opacity=0.45)
    # content well
    wy = 20 + head + 36
    wh = H - 58 + 20 - wy - 34
    s.path(rrect_d(50, wy, W - 100, wh, 40), fill=WELL)
    s.path(rrect_d(50, wy, W - 100, 14, 7), fill=INK, opacity=0.25)
    s.path(rrect_d(50, wy + wh - 10, W - 100, 10, 5), fill="#ffffff", opacity=0.08)
    s.save(os.path.join(OUT, fn))
    return dict(head=(20, 20, W - 40, head), well=(50, wy, W - 100, wh))


def bar_top():
    W, H = 1080, 200
    s = SVG(W, H)
    s.rect(0, 0, W, 150, fill=s.lin(0, 0, 0, 150, [(0, INK, 0.75), (1, INK, 0.35)]))
    s.rect(0, 150, W, 6, fill="#ffffff", opacity=0.18)
    # a plate under the score in the middle
    pw = 420
    x = (W - pw) / 2
    s.path(f"M{f(x - 30)},0 H{f(x + pw + 30)} L{f(x + pw)},150 Q{f(x + pw - 10)},192 {f(x + pw - 60)},192 "
           f"H{f(x + 60)} Q{f(x + 10)},192 {f(x)},150 Z", fill=INK)
    s.path(f"M{f(x - 16)},0 H{f(x + pw + 16)} L{f(x + pw - 10)},146 Q{f(x + pw - 18)},180 {f(x + pw - 64)},180 "
           f"H{f(x + 64)} Q{f(x + 18)},180 {f(x + 10)},146 Z",
           fill=s.lin(0, 0, 0, 180, [(0, "#3342b2"), (1, "#5266e0")]))
    s.path(f"M{f(x + 40)},168 H{f(x + pw - 40)}", stroke="#ffffff", stroke_width=4.0, opacity=0.25,
           stroke_linecap="round")
    sparkle(s, x + 36, 40, 10, "#fff27a")
    sparkle(s, x + pw - 36, 40, 10, "#fff27a")
    s.save(os.path.join(OUT, "bar_top.svg"))


def dim():
    s = SVG(1080, 1920)
    s.rect(0, 0, 1080, 1920, fill=s.rad(540, 900, 1150, [(0, "#0b0920", 0.55), (1, "#0b0920", 0.82)]))
    s.save(os.path.join(OUT, "dim.svg"))


def progress_bar():
    W, H = 800, 60
    s = SVG(W, H)
    s.path(rrect_d(0, 0, W, H, 30), fill=INK)
    s.path(rrect_d(7, 7, W - 14, H - 14, 23), fill="#161a4a")
    s.path(rrect_d(7, 7, W - 14, 12, 6), fill="#000000", opacity=0.3)
    s.save(os.path.join(OUT, "bar_back.svg"))
    s = SVG(W, H)
    s.path(rrect_d(10, 10, W - 20, H - 20, 20), fill=s.lin(0, 10, 0, 50, [(0, "#fff27a"), (0.55, "#ffc21f"), (1, "#f08a10")]))
    # slanted energy stripes, kept inside the straight middle of the bar
    for i in range(0, 40):
        x0 = 40 + i * 44
        if x0 > W - 40:
            break
        pts = [(x0, 10), (x0 + 20, 10), (x0 + 2, 50), (x0 - 18, 50)]
        pts = [(min(max(px, 32), W - 32), py) for px, py in pts]
        s.polygon(pts, fill="#ffffff", opacity=0.16)
    s.path(rrect_d(24, 14, W - 48, 10, 5), fill="#ffffff", opacity=0.55)
    s.path(rrect_d(10, 44, W - 20, 6, 3), fill="#b85a06", opacity=0.45)
    s.save(os.path.join(OUT, "bar_fill.svg"))


def ring():
    S = 300
    c = S / 2
    s = SVG(S, S)
    s.circle(c, c + 8, 142, fill=INK, opacity=0.35)
    s.circle(c, c, 142, fill=INK)
    s.circle(c, c, 134, fill="#161a4a")
    s.circle(c, c, 100, fill=INK)
    s.circle(c, c, 93, fill=s.lin(0, c - 93, 0, c + 93, [(0, PANEL_TOP), (1, PANEL_BOT)]))
    s.ellipse(c, c - 52, 58, 24, fill="#ffffff", opacity=0.18)
    s.save(os.path.join(OUT, "ring_back.svg"))
    s = SVG(S, S)
    s.circle(c, c, 117, fill="none", stroke=s.lin(0, 0, S, S, [(0, "#aaff6a"), (1, "#2fb82e")]), stroke_width=28.0)
    s.circle(c, c, 125, fill="none", stroke="#ffffff", stroke_width=4.0, opacity=0.45)
    s.circle(c, c, 106, fill="none", stroke="#1d6a18", stroke_width=4.0, opacity=0.45)
    s.save(os.path.join(OUT, "ring_fill.svg"))


def star(fn, on):
    S = 130
    s = SVG(S, S)
    c = S / 2
    pts = star_pts(c, c + 4, 58, 27, 5, -90)
    s.polygon(star_pts(c, c + 10, 58, 27, 5, -90), fill=INK, opacity=0.35, stroke=INK, stroke_width=14.0,
              stroke_linejoin="round")
    s.polygon(pts, fill=INK, stroke=INK, stroke_width=16.0, stroke_linejoin="round")
    if on:
        s.polygon(pts, fill=GOLD_RIM, stroke=GOLD_RIM, stroke_width=4.0, stroke_linejoin="round")
        s.polygon(star_pts(c, c + 1, 52, 24, 5, -90), fill=s.lin(0, 10, 0, 110, [(0, GOLD_T), (1, GOLD_B)]),
                  stroke=GOLD_T, stroke_width=2.0, stroke_linejoin="round")
        # facets: the lower-right half of each arm a shade darker
        inner = star_pts(c, c + 1, 52, 24, 5, -90)
        for i in range(0, 10, 2):
            tip = inner[i]
            nxt = inner[(i + 1) % 10]
            s.polygon([(c, c + 1), tip, nxt], fill="#f59a12", opacity=0.35)
        s.ellipse(c - 14, c - 14, 12, 7, fill="#ffffff", opacity=0.7)
        sparkle(s, c + 34, c - 34, 9)
    else:
        s.polygon(pts, fill="#4a56b8", stroke="#4a56b8", stroke_width=4.0, stroke_linejoin="round")
        s.polygon(star_pts(c, c + 2, 50, 23, 5, -90), fill="#2a3388", stroke="#2a3388", stroke_width=2.0,
                  stroke_linejoin="round")
        s.polygon(star_pts(c, c + 6, 42, 19, 5, -90), fill="#1b2160")
    s.save(os.path.join(OUT, fn))


def badge_new_best():
    W, H = 400, 160
    s = SVG(W, H)
    red_t, red_b, red_d = "#ff6070", "#d9243f", "#8f1530"
    # tails behind the band
    for side in (-1, 1):
        cx = W / 2
        xo = cx + side * 192
        xi = cx + side * 128
        pts = [(xi, 70), (xo - side * 4, 70), (xo - side * 34, 108), (xo - side * 4, 146), (xi, 146)]
        s.polygon(pts, fill=INK, stroke=INK, stroke_width=14.0, stroke_linejoin="round")
        s.polygon(pts, fill=s.lin(0, 70, 0, 146, [(0, "#d92d45"), (1, "#9c1a34")]))
        # shadow where the tail folds under the band
        s.polygon([(cx + side * 160, 126), (cx + side * 128, 126), (cx + side * 128, 146), (cx + side * 160, 146)],
                  fill=red_d)
    # main band
    s.path(rrect_d(40, 36, W - 80, 90, 16), fill=INK)
    s.path(rrect_d(48, 44, W - 96, 74, 10), fill=s.lin(0, 44, 0, 118, [(0, red_t), (1, red_b)]))
    s.path(rrect_d(64, 46, W - 128, 6, 3), fill="#ffffff", opacity=0.35)
    s.rect(48, 56, W - 96, 4, fill=GOLD_T, opacity=0.9)
    s.rect(48, 104, W - 96, 4, fill=GOLD_B, opacity=0.9)
    # crown on top
    pen = Pen(W / 2, 24, 0.5)
    draw_glyph(s, G.crown(), pen, {"main": GOLD_B, "band": GOLD_T, "gem": "#ff3b4e"}, outline=3.0)
    for x, y, r in ((30, 22, 11), (372, 26, 9), (88, 10, 7), (316, 8, 7)):
        sparkle(s, x, y, r, "#fff27a")
    s.save(os.path.join(OUT, "badge_new_best.svg"))


def icon(fn, glyph, pal, size=120, scale=1.0, outline=None, shadow=True):
    s = SVG(size, size)
    pen = Pen(size / 2, size / 2, size * 0.0095 * scale)
    draw_glyph(s, glyph, pen, pal, outline=outline or size * 0.035,
               shadow=(0, size * 0.035, INK, 0.3) if shadow else None)
    return s


def icons():
    s = icon("icon_video.svg", G.video(), {"main": "#ffffff", "hole": "#ff3b4e"})
    s.save(os.path.join(OUT, "icon_video.svg"))

    s = SVG(120, 120)
    pen = Pen(60, 60, 1.2)
    lockg = G.lock()
    draw_glyph(s, lockg, pen, {"main": "#ffc21f", "hole": INK}, outline=4.5, shadow=(0, 5, INK, 0.3))
    s.rect(32, 58, 56, 6, rx=3, fill="#ffffff", opacity=0.4)
    s.save(os.path.join(OUT, "icon_lock.svg"))

    s = SVG(120, 120)
    s.circle(60, 64, 54, fill=INK, opacity=0.35)
    s.circle(60, 60, 54, fill=INK)
    s.circle(60, 62, 47, fill="#23801e")
    s.circle(60, 58, 46, fill=s.lin(0, 12, 0, 104, [(0, "#8ff05a"), (1, "#3db82e")]))
    s.ellipse(60, 34, 28, 12, fill="#ffffff", opacity=0.3)
    draw_glyph(s, G.check(), Pen(60, 60, 0.95), {"main": "#ffffff"}, outline=4.0, shadow=(0, 4, INK, 0.3))
    s.save(os.path.join(OUT, "icon_check.svg"))

    s = SVG(160, 160)
    draw_glyph(s, G.heart(), Pen(80, 80, 1.75), {"main": "#ff3b55", "shine": "#ffffff"}, outline=6.0,
               shadow=(0, 7, INK, 0.3))
    # a darker lower lobe keeps the heart from looking flat
    s.path(Pen(80, 80, 1.75).cmds([("M", 0, 32), ("C", -16, 18, -38, 4, -38, -12), ("C", -30, 6, -10, 16, 0, 20),
                                   ("C", 10, 16, 30, 6, 38, -12), ("C", 38, 4, 16, 18, 0, 32), ("Z",)]),
           fill="#b81a3a", opacity=0.55)
    sparkle(s, 118, 40, 10)
    s.save(os.path.join(OUT, "icon_heart.svg"))

    s = SVG(120, 120)
    draw_glyph(s, G.crown(), Pen(60, 62, 1.3), {"main": "#ffc21f", "band": "#fff27a", "gem": "#ff3b4e"},
               outline=4.5, shadow=(0, 5, INK, 0.3))
    s.save(os.path.join(OUT, "icon_crown.svg"))

    s = SVG(120, 120)
    s.circle(60, 64, 54, fill=INK, opacity=0.35)
    s.circle(60, 60, 54, fill=INK)
    s.circle(60, 62, 48, fill=GOLD_RIM)
    s.circle(60, 59, 47, fill=s.lin(0, 12, 0, 106, [(0, GOLD_T), (1, GOLD_B)]))
    s.circle(60, 59, 36, fill="none", stroke=GOLD_RIM, stroke_width=4.0, opacity=0.6)
    draw_glyph(s, G.bolt(0.72), Pen(60, 59, 1.0), {"main": "#ffffff"}, outline=3.5,
               shadow=(1, 3, GOLD_RIM, 0.8))
    s.ellipse(44, 36, 12, 7, fill="#ffffff", opacity=0.6)
    s.save(os.path.join(OUT, "coin.svg"))


def main():
    os.makedirs(OUT, exist_ok=True)
    panel("panel_large.svg", 900, 1200, 150)
    panel("panel_medium.svg", 900, 800, 140)
    panel("panel_small.svg", 800, 500, 120)
    panel("panel_tall.svg", 900, 1560, 150)
    bar_top()
    dim()
    progress_bar()
    ring()
    star("star_on.svg", True)
    star("star_off.svg", False)
    badge_new_best()
    icons()


if __name__ == "__main__":
    main()
