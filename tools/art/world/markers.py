"""The best-height banner across the shaft and the kill-counter pips."""
from lib import *

GOLD = "#ffc93a"
GOLD_DK = "#e08a12"
GOLD_HI = "#fff0a8"


def crown(cx, cy, s, fill=GOLD):
    pts_ = [(-1, 0.55), (-1.05, -0.45), (-0.5, 0.0), (0, -0.75), (0.5, 0.0), (1.05, -0.45), (1, 0.55)]
    return [(cx + x * s, cy + y * s) for x, y in pts_]


def best_marker():
    W, H = 864, 108
    body = []
    ly = 40
    # the rope across the shaft, sagging a little, with bunting hanging from it
    rope = [(x, ly + 6 * math.sin(math.pi * x / W)) for x in range(0, W + 1, 24)]
    body.append(path(d_of(rope, closed=False), fill="none", stroke=INK, stroke_width=9, stroke_linecap="round"))
    body.append(path(d_of(rope, closed=False), fill="none", stroke=GOLD, stroke_width=4.5, stroke_linecap="round"))
    cols = ["#ffffff", GOLD, "#ff5a6e"]
    i = 0
    x = 18
    while x < W - 30:
        if abs(x + 16 - W / 2) > 80:
            y = ly + 6 * math.sin(math.pi * x / W)
            y2 = ly + 6 * math.sin(math.pi * (x + 32) / W)
            tip = (x + 16, (y + y2) / 2 + 30)
            body.append(poly([(x, y + 1), (x + 32, y2 + 1), tip], fill=cols[i % 3], stroke=INK, stroke_width=3.5,
                             stroke_linejoin="round"))
            i += 1
        x += 44
    # the crown badge in the middle
    cx, cy = W / 2, 52
    body.append(path(d_of([(cx - 58, cy - 36), (cx + 58, cy - 36), (cx + 58, cy + 22), (cx, cy + 50),
                           (cx - 58, cy + 22)]), fill="#ff3b4e", stroke=INK, stroke_width=5, stroke_linejoin="round"))
    body.append(path(d_of([(cx - 50, cy - 28), (cx + 50, cy - 28), (cx + 50, cy + 17), (cx, cy + 40),
                           (cx - 50, cy + 17)]), fill="none", stroke="#ff8a96", stroke_width=3,
                     stroke_linejoin="round"))
    cr = crown(cx, cy - 4, 32)
    body.append(path(d_of(cr), fill=GOLD, stroke=INK, stroke_width=4.5, stroke_linejoin="round"))
    body.append(rect(cx - 32, cy + 10, 64, 9, rx=3, fill=GOLD_DK, stroke=INK, stroke_width=3.5))
    for px in (-16, 0, 16):
        body.append(circle(cx + px, cy + 14.5, 2.6, fill="#ff3b4e"))
    for (x_, y_) in (cr[1], cr[3], cr[5]):
        body.append(circle(x_, y_ - 3, 5, fill=GOLD_HI, stroke=INK, stroke_width=3))
    body.append(path(d_of([(cx - 22, cy - 2), (cx - 14, cy - 8)], closed=False), stroke=GOLD_HI, stroke_width=3,
                     stroke_linecap="round", fill="none"))
    return doc(W, H, body)


def pip(on):
    c = 21.5
    if on:
        defs = [rad_grad("p", 17, 15, 20, [(0, "#ffffff"), (1, "#e8e8e8")])]
        body = [circle(c, c, 17, fill="url(#p)", stroke=INK, stroke_width=4.5),
                path("M%s,%s A10,10 0 0 1 %s,%s" % (f(c - 9.5), f(c - 1), f(c - 1), f(c - 9.5)), fill="none",
                     stroke="#ffffff", stroke_width=3.5, stroke_linecap="round")]
        return doc(43, 43, body, defs)
    body = [circle(c, c, 16, fill=INK, fill_opacity=0.45, stroke=INK, stroke_width=4),
            circle(c, c, 10, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.25)]
    return doc(43, 43, body)


def all_sprites():
    save("best_marker.svg", best_marker())
    save("pip_on.svg", pip(True))
    save("pip_off.svg", pip(False))


if __name__ == "__main__":
    all_sprites()
