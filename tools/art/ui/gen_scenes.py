"""Logo emblem and the two full-screen backdrops (home and loading)."""
import math
import os
import random
from svglib import SVG, Pen, draw_glyph, INK, rrect_d, star_pts, f, mix
import glyphs as G

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content", "sprites", "ui")

NINJA = {"body": "#2f2b63", "body_b": "#24204f", "band": "#ee3a44", "skin": "#ffd9b0", "eye": INK,
         "steel": "#eef3fb"}


def sparkle(s, x, y, r, col="#ffffff", op=None):
    s.polygon(star_pts(x, y, r, r * 0.28, 4, -90), fill=col, opacity=op)


def ridge(rng, x0, x1, base, amp, rough=0.55, levels=7, peaks=None):
    """Midpoint-displacement ridge line from x0 to x1 around height `base`."""
    pts = [(x0, base + rng.uniform(-amp, amp) * 0.5), (x1, base + rng.uniform(-amp, amp) * 0.5)]
    a = amp
    for _ in range(levels):
        out = []
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            out.append((xa, ya))
            out.append(((xa + xb) / 2, (ya + yb) / 2 + rng.uniform(-a, a)))
        out.append(pts[-1])
        pts = out
        a *= rough
    if peaks:
        for px, ph, pw in peaks:
            pts = [(x, y - ph * max(0.0, 1 - abs(x - px) / pw)) for x, y in pts]
    return pts


def mountains(s, pts, bottom, fill):
    s.polygon(pts + [(pts[-1][0], bottom), (pts[0][0], bottom)], fill=fill)


def cloud(s, x, y, w, col, op):
    """One flat-bottomed cloud as a single outline, so overlapping puffs do not darken."""
    h = w * 0.28
    x0, x1 = x - w / 2, x + w / 2
    yb = y + h / 2
    r_end = h / 2
    bumps = [(x1 - r_end, 0.0), (x + w * 0.16, w * 0.26), (x - w * 0.18, w * 0.2)]
    d = f"M{f(x0 + r_end)},{f(yb)} H{f(x1 - r_end)} A{f(r_end)},{f(r_end)} 0 0 0 {f(x1 - r_end)},{f(yb - h)}"
    # puffs from right to left along the top
    pts = [(x1 - r_end, yb - h)]
    for cx_, r in bumps[1:]:
        pts.append((cx_ + r, yb - h))
        pts.append((cx_ - r, yb - h))
    pts.append((x0 + r_end, yb - h))
    cur = pts[0]
    i = 1
    for cx_, r in bumps[1:]:
        a_, b_ = pts[i], pts[i + 1]
        d += f" L{f(a_[0])},{f(a_[1])} A{f(r)},{f(r)} 0 0 0 {f(b_[0])},{f(b_[1])}"
        i += 2
    d += f" L{f(x0 + r_end)},{f(yb - h)} A{f(r_end)},{f(r_end)} 0 0 0 {f(x0 + r_end)},{f(yb)} Z"
    s.path(d, fill=col, opacity=op)


def pagoda(s, x, base, sc, col):
    # three tiers, each a wall block under a roof with up-turned eaves
    y = base
    widths = [150, 122, 96]
    for i, w in enumerate(widths):
        w *= sc
        wall_h = 46 * sc
        s.rect(x - w * 0.32, y - wall_h, w * 0.64, wall_h + 2, fill=col)
        ry = y - wall_h
        rh = 30 * sc
        s.path(f"M{f(x - w * 0.62)},{f(ry - rh * 0.45)} Q{f(x - w * 0.45)},{f(ry)} {f(x - w * 0.2)},{f(ry)} "
               f"H{f(x + w * 0.2)} Q{f(x + w * 0.45)},{f(ry)} {f(x + w * 0.62)},{f(ry - rh * 0.45)} "
               f"Q{f(x + w * 0.3)},{f(ry - rh * 0.5)} {f(x + w * 0.12)},{f(ry - rh)} H{f(x - w * 0.12)} "
               f"Q{f(x - w * 0.3)},{f(ry - rh * 0.5)} {f(x - w * 0.62)},{f(ry - rh * 0.45)} Z", fill=col)
        y = ry - rh + 2
    s.rect(x - 4 * sc, y - 60 * sc, 8 * sc, 62 * sc, fill=col)
    for k in range(3):
        s.rect(x - 12 * sc, y - 18 * sc - k * 14 * sc, 24 * sc, 5 * sc, rx=2.5 * sc, fill=col)


def pine(s, x, base, h, col):
    s.rect(x - h * 0.035, base - h * 0.3, h * 0.07, h * 0.3 + 2, fill=col)
    for k in range(3):
        w = h * (0.42 - k * 0.1)
        y0 = base - h * (0.18 + k * 0.25)
        s.polygon([(x - w / 2, y0), (x, y0 - h * 0.42), (x + w / 2, y0)], fill=col)


def bamboo(s, x, top, bottom, w, col, lean=0.0, rng=None):
    # one stalk with nodes and a few leaves
    n = int((bottom - top) / (w * 4.2)) + 1
    seg = (bottom - top) / n
    for i in range(n):
        y0 = top + i * seg
        xo = x + lean * (y0 - top)
        s.path(rrect_d(xo - w / 2, y0 + 3, w, seg - 6, w * 0.3), fill=col)
        s.rect(xo - w * 0.62, y0 - 3, w * 1.24, 6, rx=3, fill=col)
    if rng:
        for k in range(4):
            y = top + rng.uniform(0.05, 0.7) * (bottom - top)
            xo = x + lean * (y - top)
            side = rng.choice((-1, 1))
            L = rng.uniform(70, 120)
            ang = math.radians(rng.uniform(15, 40))
            tx, ty = xo + side * L * math.cos(ang), y + L * math.sin(ang)
            nx, ny = -(ty - y) / L * 12, (tx - xo) / L * 12
            s.path(f"M{f(xo)},{f(y)} Q{f((xo + tx) / 2 + nx)},{f((y + ty) / 2 + ny)} {f(tx)},{f(ty)} "
                   f"Q{f((xo + tx) / 2 - nx)},{f((y + ty) / 2 - ny)} {f(xo)},{f(y)} Z", fill=col)


def starfield(s, rng, n, y1, y0=0, W=1080, col="#ffffff"):
    for _ in range(n):
        x, y = rng.uniform(10, W - 10), rng.uniform(y0, y1)
        fade = 1 - (y - y0) / (y1 - y0)
        r = rng.choice((1.6, 2.2, 2.8, 3.4))
        s.circle(x, y, r, fill=col, opacity=round(0.25 + 0.65 * fade * rng.uniform(0.5, 1), 2))
    for _ in range(n // 10):
        x, y = rng.uniform(30, W - 30), rng.uniform(y0, y1 * 0.7)
        sparkle(s, x, y, rng.uniform(7, 13), col, 0.8)


# ------------------------------------------------------------------ logo
def logo():
    W, H = 900, 420
    s = SVG(W, H)
    cx, cy, R = 450, 138, 130
    # text plate: a wide sky banner under the emblem
    px, py, pw, ph = 40, 226, 820, 190
    s.path(rrect_d(px, py + 12, pw, ph - 6, 70), fill=INK, opacity=0.35)
    s.path(rrect_d(px, py, pw, ph - 6, 70), fill=INK)
    s.path(rrect_d(px + 12, py + 18, pw - 24, ph - 36, 58), fill="#1f3a9a")
    sky = s.lin(0, py + 12, 0, py + ph - 18, [(0, "#3a4fd8"), (0.6, "#4a8af0"), (1, "#6ad0ff")])
    s.path(rrect_d(px + 12, py + 12, pw - 24, ph - 36, 58), fill=sky)
    for x, y, w in ((150, 364, 150), (290, 372, 120), (630, 370, 150), (770, 362, 110)):
        cloud(s, x, y, w, "#ffffff", 0.35)
    s.path(rrect_d(px + 40, py + 22, pw - 80, 18, 9), fill="#ffffff", opacity=0.3)
    # wind swooshes either side of the emblem
    for side in (-1, 1):
        for k, (dy, ln, op) in enumerate(((-40, 190, 0.95), (-4, 230, 0.95), (32, 160, 0.95))):
            x0 = cx + side * (R - 6)
            x1 = cx + side * (R + ln)
            y0 = cy + dy
            d = (f"M{f(x0)},{f(y0 - 9)} Q{f((x0 + x1) / 2)},{f(y0 - 24)} {f(x1)},{f(y0 + 4)} "
                 f"Q{f((x0 + x1) / 2)},{f(y0 - 2)} {f(x0)},{f(y0 + 11)} Z")
            s.path(d, fill="#ffffff", stroke=INK, stroke_width=9.0, stroke_linejoin="round")
            s.path(d, fill=s.lin(0, y0 - 20, 0, y0 + 12, [(0, "#ffffff"), (1, "#9fe4ff")]))
    # lightning bolt behind the emblem, sticking out top-right and bottom-left
    bolt = [(566, -4), (474, 132), (516, 134), (452, 272), (606, 102), (562, 100), (620, -4)]
    bolt = [(x, y + 4) for x, y in bolt]
    s.polygon(bolt, fill=INK, stroke=INK, stroke_width=26.0, stroke_linejoin="round")
    # emblem roundel: gold rim, dusk sky inside
    s.circle(cx, cy + 8, R + 8, fill=INK, opacity=0.35)
    s.circle(cx, cy, R + 8, fill=INK)
    s.circle(cx, cy, R, fill=s.lin(0, cy - R, 0, cy + R, [(0, "#fff27a"), (1, "#ff9d1a")]))
    s.circle(cx, cy, R - 14, fill=INK)
    dusk = s.lin(0, cy - R, 0, cy + R, [(0, "#4a2a9a"), (0.55, "#c8507e"), (1, "#ffb061")])
    s.circle(cx, cy, R - 20, fill=dusk)
    s.circle(cx, cy + 58, 44, fill=s.lin(0, cy + 14, 0, cy + 102, [(0, "#fff3a0"), (1, "#ffb347")]))
    for k in range(3):
        s.rect(cx - 60, cy + 64 + k * 12, 120, 5, fill=dusk)
    for x, y in ((cx - 64, cy - 60), (cx - 30, cy - 80), (cx + 70, cy - 38), (cx - 80, cy - 20)):
        sparkle(s, x, y, 7, "#ffffff", 0.85)
    # hills at the roundel's foot, kept inside the circle
    rr = R - 20
    a0 = math.degrees(math.asin(46 / rr))
    wave = [(cx + x, cy + 46 - 14 * math.sin((x + 90) / 180 * math.pi * 1.6) ** 2)
            for x in range(-int(rr * math.cos(math.radians(a0))), int(rr * math.cos(math.radians(a0))) + 1, 8)]
    arc = [(cx + rr * math.cos(math.radians(t)), cy + rr * math.sin(math.radians(t)))
           for t in [a0 + (180 - 2 * a0) * i / 30 for i in range(31)]]
    s.polygon(wave + arc, fill="#3a1d5e")
    # the bolt, golden, in front of the roundel
    s.polygon(bolt, fill=INK, stroke=INK, stroke_width=18.0, stroke_linejoin="round")
    s.polygon(bolt, fill=s.lin(420, 0, 600, 300, [(0, "#fffbd0"), (0.4, "#ffe14a"), (1, "#ffa51a")]),
              stroke="#ffe14a", stroke_width=2.0, stroke_linejoin="round")
    s.polygon([(567, 6), (490, 122), (502, 122), (577, 12)], fill="#ffffff", opacity=0.6)
    # ninja rising in front of it all
    draw_glyph(s, G.ninja("rise"), Pen(cx - 38, cy + 12, 1.95, rot=10), NINJA, outline=6.0,
               shadow=(5, 7, INK, 0.35))
    for x, y, r in ((cx + 150, 24, 16), (cx - 170, 40, 12), (cx + 196, 176, 10), (cx - 212, 186, 9)):
        sparkle(s, x, y, r + 5, INK)
        sparkle(s, x, y, r, "#fff27a")
    s.save(os.path.join(OUT, "logo.svg"))


# ------------------------------------------------------------------ home backdrop (dusk)
def home_bg():
    W, H = 1080, 1920
    s = SVG(W, H)
    rng = random.Random(7)
    sky = s.lin(0, 0, 0, 1560, [(0, "#26185a"), (0.32, "#5a2d8e"), (0.6, "#c4507e"), (0.8, "#ff8a5a"), (1, "#ffc777")])
    s.rect(0, 0, W, H, fill=sky)
    starfield(s, rng, 90, 760)
    # sun with the classic stripes cut by the same sky gradient
    sx, sy, sr = 540, 1160, 270
    s.circle(sx, sy, sr + 150, fill=s.rad(sx, sy, sr + 150, [(0, "#ffd27a", 0.55), (0.6, "#ff9a6a", 0.2), (1, "#ff9a6a", 0)]))
    s.circle(sx, sy, sr, fill=s.lin(0, sy - sr, 0, sy + sr, [(0, "#fff6b0"), (0.6, "#ffc45a"), (1, "#ff8f4a")]))
    for k in range(6):
        y = sy + 40 + k * 36
        half = math.sqrt(max(0.0, sr * sr - (y - sy) ** 2)) + 2
        s.rect(sx - half, y, 2 * half, 8 + k * 3, fill=sky)
    # clouds
    for x, y, w, op in ((190, 560, 360, 0.2), (860, 720, 420, 0.18), (300, 1000, 520, 0.22), (820, 1120, 380, 0.28),
                        (120, 1260, 300, 0.3), (640, 880, 260, 0.16)):
        cloud(s, x, y, w, "#ffd0c8", op)
    # distant birds
    for x, y, sc in ((400, 900, 1.0), (450, 860, 0.8), (700, 960, 0.9)):
        s.path(f"M{f(x - 22 * sc)},{f(y - 6 * sc)} Q{f(x - 10 * sc)},{f(y - 12 * sc)} {f(x)},{f(y)} "
               f"Q{f(x + 10 * sc)},{f(y - 12 * sc)} {f(x + 22 * sc)},{f(y - 6 * sc)}", fill="none",
               stroke="#3a1d5e", stroke_width=5.0 * sc, stroke_linecap="round", stroke_linejoin="round")
    far = ridge(rng, -20, W + 20, 1400, 130, peaks=[(250, 160, 260), (860, 120, 240)])
    mountains(s, far, H, "#a5508e")
    mid = ridge(rng, -20, W + 20, 1530, 90, peaks=[(120, 90, 200), (980, 110, 220)])
    mountains(s, mid, H, "#743584")
    # near hill with the pagoda and pines
    near = ridge(rng, -20, W + 20, 1670, 50, peaks=[(760, 120, 380)])
    mountains(s, near, H, "#411f66")
    hill_y = min(y for x, y in near if 700 < x < 820)
    pagoda(s, 760, hill_y + 20, 1.15, "#411f66")
    for x, h in ((600, 150), (640, 110), (900, 130), (940, 170), (200, 120), (250, 90)):
        base = min(y for xx, y in near if abs(xx - x) < 20) + 14
        pine(s, x, base, h, "#411f66")
    s.rect(0, 1790, W, 130, fill=s.lin(0, 1790, 0, H, [(0, "#411f66"), (1, "#2a1450")]))
    # bamboo framing the sides
    for x, top, w, lean in ((34, -40, 30, 0.02), (92, 240, 22, -0.015), (1046, -40, 32, -0.02), (990, 360, 22, 0.012)):
        bamboo(s, x, top, H + 20, w, "#231040", lean, rng)
    s.save(os.path.join(OUT, "home_bg.svg"))


# ------------------------------------------------------------------ loading backdrop (night)
def roofs(s, rng, base, col, lit):
    x = -40
    while x < 1120:
        w = rng.uniform(150, 240)
        h = rng.uniform(110, 220)
        top = base - h
        s.rect(x + w * 0.1, top, w * 0.8, h + 400, fill=col)
        rh = 56
        s.path(f"M{f(x - 16)},{f(top + 10)} Q{f(x + w * 0.2)},{f(top)} {f(x + w * 0.3)},{f(top - rh)} "
               f"H{f(x + w * 0.7)} Q{f(x + w * 0.8)},{f(top)} {f(x + w + 16)},{f(top + 10)} Z", fill=col)
        if lit:
            for k in range(rng.randint(1, 3)):
                wx = x + w * rng.uniform(0.2, 0.7)
                wy = top + rng.uniform(30, h - 40)
                s.rect(wx, wy, 26, 34, rx=4, fill="#ffcf6a", opacity=0.85)
                s.rect(wx + 11, wy, 4, 34, fill=col, opacity=0.8)
        x += w + rng.uniform(-10, 30)


def loading_bg():
    W, H = 1080, 1920
    s = SVG(W, H)
    rng = random.Random(11)
    s.rect(0, 0, W, H, fill=s.lin(0, 0, 0, H, [(0, "#0b0d33"), (0.45, "#1c2a78"), (0.75, "#3a5abf"), (1, "#5a86df")]))
    starfield(s, rng, 140, 1100)
    # moon
    mx, my = 800, 330
    s.circle(mx, my, 260, fill=s.rad(mx, my, 260, [(0, "#fff6c8", 0.45), (0.5, "#9fb8ff", 0.15), (1, "#9fb8ff", 0)]))
    s.circle(mx, my, 120, fill=s.lin(0, my - 120, 0, my + 120, [(0, "#fffbe0"), (1, "#ffe8a0")]))
    for x, y, r in ((-40, -20, 22), (30, 40, 16), (-20, 60, 12), (50, -50, 10)):
        s.circle(mx + x, my + y, r, fill="#f0d890", opacity=0.6)
    # soft light behind where the emblem sits
    s.circle(540, 700, 520, fill=s.rad(540, 700, 520, [(0, "#7ad8ff", 0.28), (1, "#7ad8ff", 0)]))
    for i in range(16):
        a0 = math.radians(i * 22.5 - 4)
        a1 = math.radians(i * 22.5 + 4)
        s.polygon([(540, 700), (540 + 900 * math.cos(a0), 700 + 900 * math.sin(a0)),
                   (540 + 900 * math.cos(a1), 700 + 900 * math.sin(a1))], fill="#9fe4ff", opacity=0.05)
    for x, y, w, op in ((200, 1080, 460, 0.14), (880, 1200, 400, 0.12), (420, 1320, 560, 0.16), (160, 420, 300, 0.1)):
        cloud(s, x, y, w, "#c8d8ff", op)
    far = ridge(rng, -20, W + 20, 1420, 120, peaks=[(300, 200, 300), (820, 140, 260)])
    mountains(s, far, H, "#2c3a8c")
    mid = ridge(rng, -20, W + 20, 1560, 70)
    mountains(s, mid, H, "#222c74")
    roofs(s, rng, 1790, "#151b52", True)
    # paper lanterns on a string
    pts = [(x, 1560 + 40 * math.sin(x / 1080 * math.pi)) for x in range(-20, 1101, 20)]
    s.polyline(pts, stroke="#0c1040", stroke_width=4.0)
    for x in (120, 330, 540, 750, 960):
        y = 1560 + 40 * math.sin(x / 1080 * math.pi) + 30
        s.circle(x, y, 60, fill=s.rad(x, y, 60, [(0, "#ffb347", 0.5), (1, "#ffb347", 0)]))
        s.line(x, y - 40, x, y - 26, stroke="#0c1040", stroke_width=4.0)
        s.rect(x - 13, y - 30, 26, 8, rx=3, fill="#0c1040")
        s.ellipse(x, y, 24, 30, fill="#ff5a4a")
        s.ellipse(x - 6, y - 4, 8, 16, fill="#ff9a6a", opacity=0.7)
        s.rect(x - 13, y + 26, 26, 8, rx=3, fill="#0c1040")
    s.rect(0, 1850, W, 70, fill="#0f1442")
    s.save(os.path.join(OUT, "loading_bg.svg"))


def main():
    logo()
    home_bg()
    loading_bg()


if __name__ == "__main__":
    main()
