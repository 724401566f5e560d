"""The shaft: the wall strip (tiles top to bottom; the game mirrors it for the right wall) and the ground."""
from lib import *

W, H = 151, 2894
ROWS = 24
STONE = ["#3a3552", "#3e3957", "#36314d", "#413c5c"]
STONE_HI = "#57507a"
STONE_LO = "#282339"
MORTAR = "#1d1929"
BEAM = "#a3342b"
BEAM_HI = "#d0513f"
BEAM_LO = "#6e1d19"
IRON = "#2a2530"
IRON_HI = "#6b6378"


def wall_left():
    rnd = random.Random(7)
    rh = H / ROWS
    body = [rect(0, 0, W, H, fill=MORTAR)]
    stone_w = 124.0
    for r in range(ROWS):
        y0 = r * rh
        joint = 58 if r % 2 == 0 else 92
        for (x0, x1) in ((0, joint), (joint, stone_w)):
            if x1 - x0 < 10:
                continue
            g = 3.0
            bx, by, bw, bh = x0 + g, y0 + g, x1 - x0 - 2 * g, rh - 2 * g
            col = STONE[rnd.randrange(len(STONE))]
            body.append(rect(bx, by, bw, bh, rx=7, fill=col))
            # bevel: a light top-left lip and a dark bottom band
            body.append(path("M%s,%s L%s,%s" % (f(bx + 6), f(by + 4), f(bx + bw - 6), f(by + 4)), stroke=STONE_HI,
                             stroke_width=4, stroke_linecap="round", fill="none"))
            body.append(path("M%s,%s L%s,%s" % (f(bx + 4), f(by + 8), f(bx + 4), f(by + bh - 10)), stroke=STONE_HI,
                             stroke_width=3, stroke_linecap="round", fill="none", opacity=0.7))
            body.append(rect(bx + 2, by + bh - 9, bw - 4, 7, rx=3, fill=STONE_LO))
            # now and then a crack or a chip, kept well inside the block so the strip still tiles
            k = rnd.random()
            if k < 0.18 and bw > 40:
                # a hairline crack running in from the block's edge
                cx = bx + bw
                cy = by + bh * rnd.uniform(0.3, 0.6)
                body.append(path("M%s,%s l%s,%s l%s,%s l%s,%s" % (
                    f(cx), f(cy), f(-12), f(rnd.uniform(4, 8)), f(-10), f(rnd.uniform(-8, -3)),
                    f(-9), f(rnd.uniform(3, 7))), stroke=STONE_LO, stroke_width=2.5, fill="none",
                    stroke_linecap="round", stroke_linejoin="round"))
            elif k < 0.45 and bw > 30:
                cx = bx + bw * rnd.uniform(0.3, 0.7)
                cy = by + bh * rnd.uniform(0.3, 0.7)
                body.append(ellipse(cx, cy, 5, 3.5, fill=STONE_LO))
                body.append(ellipse(cx - 1, cy - 1, 2.5, 1.6, fill=STONE_HI))
    # the lacquered post along the shaft side
    bx = stone_w
    body.append(rect(bx, 0, W - bx, H, fill=BEAM))
    body.append(rect(bx + 4, 0, 6, H, fill=BEAM_HI))
    body.append(rect(W - 9, 0, 5, H, fill=BEAM_LO))
    body.append(rect(bx - 2, 0, 4, H, fill=INK))
    body.append(rect(W - 4, 0, 4, H, fill=INK))
    # iron bands with rivets across the post, eight per strip
    for i in range(8):
        y = (i + 0.5) * H / 8
        body.append(rect(bx - 2, y - 13, W - bx + 2, 26, fill=IRON))
        body.append(rect(bx, y - 10, W - bx - 4, 4, fill=IRON_HI))
        for rx_ in (bx + 8, W - 12):
            body.append(circle(rx_, y + 3, 3.4, fill=IRON_HI, stroke=INK, stroke_width=1.5))
    return doc(W, H, body)


def ground():
    GW, GH = 1166, 324
    rnd = random.Random(3)
    top_y = 40
    body = []
    # the front face, two courses of big stones
    body.append(rect(0, top_y, GW, GH - top_y, fill="#cfcfcf"))
    course = (GH - top_y - 36) / 2
    for r in range(2):
        y0 = top_y + 36 + r * course
        x = -40 if r else 0
        while x < GW:
            w = rnd.uniform(150, 220)
            body.append(rect(x + 4, y0 + 4, w - 8, course - 8, rx=10, fill="#e2e2e2"))
            body.append(rect(x + 10, y0 + 8, w - 20, 6, rx=3, fill="#f2f2f2"))
            body.append(rect(x + 8, y0 + course - 16, w - 16, 8, rx=4, fill="#bdbdbd"))
            x += w
    # the paved top with a rounded lip
    body.append(rect(0, 0, GW, top_y + 36, fill="#ffffff"))
    x = 0.0
    while x < GW:
        w = rnd.uniform(90, 140)
        body.append(line(x, 6, x - 6, top_y + 30, stroke="#e6e6e6", stroke_width=4, stroke_linecap="round"))
        x += w
    body.append(rect(0, top_y + 26, GW, 12, fill="#dadada"))
    body.append(rect(0, 0, GW, 5, fill="#9a9a9a"))
    body.append(rect(0, top_y + 36, GW, 5, fill="#9a9a9a"))
    # pebbles and tufts on the top
    for _ in range(14):
        px = rnd.uniform(30, GW - 30)
        py = rnd.uniform(12, top_y + 14)
        body.append(ellipse(px, py, rnd.uniform(5, 10), rnd.uniform(3, 5), fill="#d4d4d4"))
    return doc(GW, GH, body)


def all_sprites():
    save("wall_left.svg", wall_left())
    save("ground.svg", ground())


if __name__ == "__main__":
    all_sprites()
