"""The six background themes, each a fixed far backdrop and two sinking silhouette layers."""
from lib import *
from scenery import *


def striped_sun(gid_sky, cx, cy, r, top, bottom, bands, gid):
    """A sun whose lower half is cut by bands painted with the sky's own gradient."""
    defs = [lin_grad(gid, 0, cy - r, 0, cy + r, [(0, top), (1, bottom)])]
    body = [circle(cx, cy, r, fill="url(#%s)" % gid)]
    y = cy + r * 0.12
    for i in range(bands):
        h = 5 + i * 5
        body.append(rect(cx - r - 2, y, 2 * r + 4, h, fill="url(#%s)" % gid_sky))
        y += h + 26 - i * 3
    return defs, body


# ---------------------------------------------------------------- 1 dusk
def dusk():
    far_defs, far = [], []
    d, r = sky("sky", [(0, "#21164a"), (0.2, "#47287a"), (0.36, "#93388a"), (0.47, "#e2566f"), (0.56, "#ff8d52"),
                      (0.66, "#ffbb6a"), (1, "#ffd58a")])
    far_defs.append(d)
    far.append(r)
    g, c = sun_glow("glow", 540, 1010, 720, "#ffc27a", 0.75)
    far_defs.append(g)
    far.append(c)
    far += stars(11, 80, 0, 0, SW, 620, 1.4, 3.4, op=(0.25, 0.9))
    far += twinkles([(190, 210, 13), (860, 130, 10), (720, 400, 8), (300, 480, 7), (960, 540, 9)])
    sd, sb = striped_sun("sky", 540, 1010, 210, "#fff4b8", "#ffa24a", 5, "sun")
    far_defs += sd
    far += sb
    for cx, cy, w, h, col in ((250, 520, 380, 26, "#5e2c7e"), (850, 640, 420, 30, "#7e3284"),
                              (200, 840, 460, 32, "#b8447f"), (880, 930, 360, 28, "#e0607a"),
                              (400, 1090, 330, 24, "#ff8a62"), (820, 1240, 300, 22, "#ffb070")):
        far += streak_cloud(cx, cy, w, h, col)
    far += flyers([(760, 760, 1.2), (800, 790, 0.9), (730, 805, 0.8)], "#4a2050", 0.8)

    mid = []
    mid_defs = [lin_grad("mist", 0, 1300, 0, 1560, [(0, "#ff9a7a", 0), (0.5, "#ff9a7a", 0.35), (1, "#ff9a7a", 0)])]
    far_r = ridge(21, 1140, 1080, 120, 0.5)
    mid.append(path(ridge_d(far_r), fill="#a2428a"))
    mid.append(path(mountain(300, 1010, 330, 1500), fill="#8a3a84"))
    mid.append(path(mountain(800, 1120, 300, 1500, lean=10), fill="#8a3a84"))
    mid.append(rect(0, 1300, SW, 260, fill="url(#mist)"))
    near_r = ridge(5, 1330, 1300, 70, 0.5)
    mid.append(path(ridge_d(near_r), fill="#6a2c72"))
    mid.append(path(mountain(780, 1190, 210, 1420), fill="#6a2c72"))
    mid += pagoda(780, 1200, 0.62, "#6a2c72", tiers=4)
    mid += pine_jp(380, 1350, 0.5, "#6a2c72", seed=2)

    near = []
    near_defs = []
    col = "#2b1540"
    # bamboo grove on the left
    for i, (x, h, w, lean) in enumerate(((150, 780, 22, 0.02), (200, 660, 18, -0.03), (250, 560, 16, 0.04),
                                         (110, 620, 18, 0.05), (300, 420, 14, -0.02))):
        near += bamboo(x, SH + 20, h, w, col, seed=i + 3, lean=lean)
    # a temple hall on the right and small roofs in the middle
    near += house(680, 1000, 1680, 90, 70, col, win="#ff9f5a", seed=4)
    near += [roofline(700, 980, 1590, 56, col)]
    near += house(360, 620, 1800, 60, 52, col, win="#ff9f5a", seed=8)
    near += pine_jp(930, 1560, 0.9, col, seed=7, lean=-1)
    for i, (x, y) in enumerate(((560, 1700), (900, 1640))):
        g, l = lantern(x, y, 1.0, "#ff7a3a", "#ffb060", "lan%d" % i)
        near_defs.append(g)
        near += l
    return (far, far_defs), (mid, mid_defs), (near, near_defs)


# ---------------------------------------------------------------- 2 night
def castle(cx, base, s, col, win):
    out = []
    out.append(path(d_of([(cx - 120 * s, base), (cx - 95 * s, base - 70 * s), (cx + 95 * s, base - 70 * s),
                          (cx + 120 * s, base)]), fill=col))
    y = base - 70 * s
    widths = (88, 70, 54, 40)
    for i, w in enumerate(widths):
        bh = (46 - i * 4) * s
        out.append(rect(cx - w * s, y - bh, 2 * w * s, bh + 2, fill=col))
        for k in range(-2, 3):
            if abs(k) * 18 * s < w * s - 12 * s and (i + k) % 2 == 0:
                out.append(rect(cx + k * 22 * s - 5 * s, y - bh * 0.75, 10 * s, bh * 0.45, fill=win))
        y -= bh
        out.append(path(roof_tier(cx, y + 6 * s, (w + 30) * s, 26 * s, tip=0.18), fill=col))
        # a gable in the middle of the roof
        out.append(path(d_of([(cx - 22 * s, y - 6 * s), (cx, y - 30 * s), (cx + 22 * s, y - 6 * s)]), fill=col))
        y -= 20 * s
    out.append(path(d_of([(cx - 10 * s, y + 4 * s), (cx - 16 * s, y - 14 * s), (cx - 4 * s, y - 2 * s)]), fill=col))
    out.append(path(d_of([(cx + 10 * s, y + 4 * s), (cx + 16 * s, y - 14 * s), (cx + 4 * s, y - 2 * s)]), fill=col))
    return out


def moon(cx, cy, r):
    return [circle(cx, cy, r, fill="#f7f3da"),
            circle(cx - r * 0.35, cy - r * 0.2, r * 0.18, fill="#e3ddb8"),
            circle(cx + r * 0.3, cy + r * 0.35, r * 0.24, fill="#e3ddb8"),
            circle(cx + r * 0.4, cy - r * 0.35, r * 0.1, fill="#e3ddb8"),
            circle(cx - r * 0.2, cy + r * 0.5, r * 0.09, fill="#e3ddb8")]


def night():
    fd, far = [], []
    d, r = sky("sky", [(0, "#040820"), (0.35, "#0b1a48"), (0.65, "#17356c"), (1, "#2a5a90")])
    fd.append(d)
    far.append(r)
    far += stars(23, 190, 0, 0, SW, 1350, 1.2, 3.2, op=(0.3, 1.0), avoid=(740, 540, 210))
    far += twinkles([(160, 180, 14), (930, 260, 11), (420, 420, 9), (240, 760, 10), (880, 900, 12), (560, 110, 8),
                     (120, 1080, 9)])
    g, c = sun_glow("mglow", 740, 540, 460, "#a8caff", 0.45)
    fd.append(g)
    far.append(c)
    far += moon(740, 540, 140)
    fd.append(lin_grad("shoot", 180, 260, 420, 380, [(0, "#ffffff", 0), (1, "#ffffff", 0.9)]))
    far.append(line(180, 260, 420, 380, stroke="url(#shoot)", stroke_width=4, stroke_linecap="round"))
    far.append(circle(420, 380, 4, fill="#ffffff"))
    for cx, cy, w, h, col in ((820, 640, 380, 26, "#223f74"), (240, 880, 420, 28, "#1c3868"),
                              (760, 1100, 360, 24, "#27497e")):
        far += streak_cloud(cx, cy, w, h, col)

    md, mid = [], []
    mid.append(path(ridge_d(ridge(31, 1180, 1120, 110, 0.5)), fill="#1f3d72"))
    mid += pagoda(860, 1180, 0.45, "#1f3d72", tiers=3, windows="#ffcf7a")
    mid.append(path(mountain(300, 1180, 320, 1560), fill="#17305f"))
    mid += castle(300, 1220, 0.9, "#17305f", "#ffcf7a")
    mid.append(path(ridge_d(ridge(7, 1380, 1360, 60, 0.5)), fill="#132852"))
    mid += pine_jp(700, 1390, 0.55, "#132852", seed=4, lean=-1)

    nd, near = [], []
    col = "#0a1430"
    near += pine_jp(190, 1660, 1.0, col, seed=9)
    near += house(560, 960, 1700, 110, 74, col, win="#ffc05a", seed=2)
    near.append(roofline(600, 920, 1596, 56, col))
    near += house(240, 520, 1820, 70, 56, col, win="#ffc05a", seed=5)
    for i, (x, h, w, lean) in enumerate(((900, 700, 20, -0.03), (950, 560, 16, 0.02))):
        near += bamboo(x, SH + 20, h, w, col, seed=20 + i, lean=lean)
    for i, (x, y) in enumerate(((520, 1760), (640, 1660))):
        g, l = lantern(x, y, 1.0, "#ff6a3a", "#ffb060", "nl%d" % i)
        nd.append(g)
        near += l
    return (far, fd), (mid, md), (near, nd)


# ---------------------------------------------------------------- 3 blossom
def blossom():
    fd, far = [], []
    d, r = sky("sky", [(0, "#f59ac2"), (0.35, "#ffc1d7"), (0.7, "#ffe2e2"), (1, "#fff3e6")])
    fd.append(d)
    far.append(r)
    g, c = sun_glow("bglow", 320, 760, 520, "#ffffff", 0.7)
    fd.append(g)
    far.append(c)
    far.append(circle(320, 760, 150, fill="#fff6f2"))
    for i, (cx, cy, w, h) in enumerate(((780, 420, 300, 70), (220, 300, 220, 56), (720, 980, 340, 80),
                                        (200, 1160, 260, 60))):
        far += cloud(cx, cy, w, h, "#fff0f5", seed=i)
    rnd = random.Random(5)
    for _ in range(46):
        x, y = rnd.uniform(0, SW), rnd.uniform(0, 1500)
        far.append(petal(x, y, rnd.uniform(7, 13), rnd.uniform(0, 360), rnd.choice(["#ff8fbd", "#ffa8cc", "#ff7aae"])))

    md, mid = [], []
    mid.append(path(ridge_d(ridge(41, 1200, 1150, 90, 0.5)), fill="#eeaccd"))
    mid.append(path(mountain(760, 1040, 300, 1500), fill="#e59ac2"))
    mid.append(path(snowcap(760, 1040, 300, 1500, 70, seed=3), fill="#fff0f6"))
    mid.append(path(ridge_d(ridge(9, 1360, 1320, 60, 0.5)), fill="#d987b2"))
    mid += torii(300, 1330, 0.75, "#d987b2", accent="#e0507a")
    mid += pagoda(860, 1380, 0.5, "#c8709e", tiers=3)
    mid += [path(ridge_d(ridge(12, 1440, 1460, 30, 0.5)), fill="#c8709e")]

    nd, near = [], []
    trunk = "#6b3350"
    cols = ["#ff8ebb", "#ffb3d1", "#ff74aa", "#ffc9de"]
    near += cherry_tree(170, SH + 20, 1.35, trunk, cols, seed=1)
    near += cherry_tree(930, SH + 20, 1.15, trunk, cols, seed=2, lean=-1)
    near += house(380, 700, 1800, 70, 56, "#8c4566", win="#ffe0a8", seed=3)
    # a low fence across the middle
    near.append(rect(300, 1840, 500, 14, fill="#8c4566"))
    for x in range(310, 800, 40):
        near.append(rect(x, 1810, 12, 120, fill="#8c4566"))
    rnd = random.Random(8)
    for _ in range(14):
        x, y = rnd.uniform(130, 950), rnd.uniform(1350, 1900)
        near.append(petal(x, y, rnd.uniform(9, 14), rnd.uniform(0, 360), "#ff8ebb"))
    return (far, fd), (mid, md), (near, nd)


# ---------------------------------------------------------------- 4 snow
def snowflake(cx, cy, r, col, op=0.9):
    out = []
    for a in range(0, 180, 60):
        p1, p2 = polar(cx, cy, r, a), polar(cx, cy, r, a + 180)
        out.append(line(p1[0], p1[1], p2[0], p2[1], stroke=col, stroke_width=r * 0.22, stroke_linecap="round",
                        opacity=op))
    out.append(circle(cx, cy, r * 0.25, fill=col, opacity=op))
    return out


def snow():
    fd, far = [], []
    d, r = sky("sky", [(0, "#7fb9ea"), (0.5, "#b9dcf7"), (0.8, "#dcefff"), (1, "#f0f8ff")])
    fd.append(d)
    far.append(r)
    g, c = sun_glow("sglow", 760, 500, 480, "#ffffff", 0.75)
    fd.append(g)
    far.append(c)
    far.append(circle(760, 500, 110, fill="#fffdf4"))
    for i, (cx, cy, w, h) in enumerate(((260, 360, 300, 60), (820, 820, 340, 70), (240, 1100, 260, 56))):
        far += cloud(cx, cy, w, h, "#f2f9ff", seed=i + 4)
    far += stars(17, 90, 0, 0, SW, 1500, 2.5, 5.5, col="#ffffff", op=(0.5, 0.95))
    rnd = random.Random(3)
    for _ in range(12):
        far += snowflake(rnd.uniform(40, SW - 40), rnd.uniform(60, 1400), rnd.uniform(9, 15), "#ffffff")

    md, mid = [], []
    mid.append(path(mountain(820, 1060, 360, 1600, lean=-8), fill="#a9c9e9"))
    mid.append(path(snowcap(820, 1060, 360, 1600, 150, lean=-8, seed=1), fill="#ffffff"))
    mid.append(path(mountain(250, 1000, 380, 1600), fill="#8fb4dc"))
    mid.append(path(snowcap(250, 1000, 380, 1600, 170, seed=2), fill="#ffffff"))
    mid.append(path(mountain(520, 1180, 260, 1600, lean=6), fill="#7ea6d2"))
    mid.append(path(snowcap(520, 1180, 260, 1600, 100, lean=6, seed=5), fill="#f4faff"))
    mid.append(path(ridge_d(ridge(13, 1400, 1380, 50, 0.5)), fill="#6f97c6"))
    for x, h in ((380, 130), (430, 100), (700, 120), (760, 150), (820, 110)):
        mid += conifer(x, 1420, h, "#6f97c6", snow="#eef6ff")

    nd, near = [], []
    col = "#34608f"
    for x, h in ((150, 520), (250, 420), (330, 300), (820, 380), (930, 560), (880, 300)):
        near += conifer(x, SH - 120, h, col, snow="#ffffff", tiers=4)
    near += house(420, 720, 1790, 80, 60, col, win="#ffd88a", seed=6)
    near.append(roofline(418, 722, 1712, 16, "#ffffff", overhang=20, tip=22))
    near.append(path(ridge_d([(-20, 1800), (300, 1770), (600, 1790), (900, 1760), (1100, 1780)]), fill="#f4faff"))
    return (far, fd), (mid, md), (near, nd)


# ---------------------------------------------------------------- 5 desert
def desert():
    fd, far = [], []
    d, r = sky("sky", [(0, "#e0683f"), (0.3, "#f39a55"), (0.6, "#ffcd85"), (1, "#ffe8bf")])
    fd.append(d)
    far.append(r)
    g, c = sun_glow("dglow", 600, 760, 600, "#fff2c8", 0.75)
    fd.append(g)
    far.append(c)
    far.append(circle(600, 760, 170, fill="#fff4d6"))
    for y, x0, x1 in ((980, 140, 520), (1020, 560, 900), (1080, 260, 700), (620, 700, 980)):
        far.append(rect(x0, y, x1 - x0, 8, rx=4, fill="#fff2d0", opacity=0.55))
    far += flyers([(300, 420, 1.4), (350, 450, 1.0), (860, 300, 1.1)], "#8a3a24", 0.7)
    for cx, cy, w, h, col in ((260, 560, 360, 24, "#f2a866"), (820, 1180, 300, 22, "#ffd9a0")):
        far += streak_cloud(cx, cy, w, h, col)

    md, mid = [], []
    mid.append(path(ridge_d(ridge(51, 1250, 1230, 70, 0.5)), fill="#e79a68"))
    mid += mesa(160, 430, 1090, 1420, "#c9593a", shade="#a8432e", cap="#e07650")
    mid += mesa(700, 900, 1160, 1420, "#c9593a", shade="#a8432e", cap="#e07650")
    mid += mesa(520, 600, 1260, 1420, "#b94e34", shade="#9b3c2a")
    mid.append(path(ridge_d(ridge(3, 1400, 1420, 30, 0.5)), fill="#d9834e"))

    nd, near = [], []
    near.append(dune(4, 1640, 60, "#e6a35c"))
    near.append(dune(8, 1760, 50, "#d98c47"))
    # rock pillars at the sides and a few cacti
    near.append(path(d_of([(120, SH), (140, 1400), (180, 1340), (250, 1350), (280, 1430), (300, SH)]), fill="#8e3c26"))
    near.append(path(d_of([(150, 1350), (250, 1350), (262, 1372), (140, 1372)]), fill="#b04d30"))
    near.append(path(d_of([(820, SH), (840, 1500), (880, 1450), (940, 1460), (960, SH)]), fill="#8e3c26"))
    near += cactus(420, 1720, 170, "#6e7a2e")
    near += cactus(690, 1790, 130, "#6e7a2e")
    near.append(dune(12, 1860, 30, "#cf7f3e"))
    return (far, fd), (mid, md), (near, nd)


# ---------------------------------------------------------------- 6 neon
def neon():
    fd, far = [], []
    d, r = sky("sky", [(0, "#04010c"), (0.45, "#13052b"), (0.68, "#36094f"), (0.8, "#5a0f6a"), (1, "#1a0426")])
    fd.append(d)
    far.append(r)
    far += stars(61, 120, 0, 0, SW, 1000, 1.2, 3.0, col="#bfe9ff", op=(0.3, 0.9))
    g, c = sun_glow("nglow", 540, 1120, 620, "#ff2fa0", 0.55)
    fd.append(g)
    far.append(c)
    sd, sb = striped_sun("sky", 540, 1120, 230, "#ffe14d", "#ff2f9a", 6, "nsun")
    fd += sd
    far += sb
    # the glowing grid floor below the horizon
    hy = 1320
    far.append(rect(0, hy, SW, SH - hy, fill="#12031f"))
    far.append(rect(0, hy - 3, SW, 6, fill="#ff4fd8"))
    y, k = hy + 14, 14
    while y < SH:
        far.append(rect(0, y, SW, 3, fill="#ff2fa0", opacity=0.7))
        k *= 1.35
        y += k
    for i in range(-12, 13):
        x_far = 540 + i * 40
        x_near = 540 + i * 260
        far.append(line(x_far, hy, x_near, SH, stroke="#ff2fa0", stroke_width=3, opacity=0.6))

    md, mid = [], []
    mid += buildings(7, -20, SW + 20, 1340, 120, 380, "#1a0735", win="#2de2ff", win_op=0.55, top_edge="#2de2ff")
    mid += buildings(9, -40, SW + 20, 1440, 60, 200, "#120428", win="#ff4fd8", win_op=0.6, top_edge="#ff4fd8")
    mid.append(rect(0, 1440, SW, 480, fill="#120428"))

    nd, near = [], []
    col = "#07020f"
    near.append(rect(120, 1380, 220, 600, fill=col))
    near.append(rect(160, 1330, 60, 60, fill=col))
    near.append(rect(245, 1250, 6, 140, fill=col))
    near.append(rect(760, 1460, 220, 500, fill=col))
    near.append(rect(360, 1700, 380, 300, fill=col))
    near.append(rect(840, 1400, 14, 70, fill=col))
    near.append(ellipse(900, 1440, 46, 16, fill=col))
    near.append(rect(860, 1420, 80, 40, fill=col))
    for (x, y, w, h, c_) in ((150, 1440, 150, 60, "#2de2ff"), (790, 1520, 120, 120, "#ff4fd8"),
                             (420, 1740, 120, 46, "#ffe14d"), (590, 1760, 100, 40, "#2de2ff")):
        near.append(rect(x, y, w, h, rx=14, fill="none", stroke=c_, stroke_width=16, opacity=0.25))
        near.append(rect(x, y, w, h, rx=14, fill="none", stroke=c_, stroke_width=5))
        near.append(rect(x + w * 0.25, y + h * 0.42, w * 0.5, 5, rx=2.5, fill=c_))
    return (far, fd), (mid, md), (near, nd)


THEMES = {1: dusk, 2: night, 3: blossom, 4: snow, 5: desert, 6: neon}



def write(n):
    (far, fd), (mid, md), (near, nd) = THEMES[n]()
    save("theme%d_far.svg" % n, doc(SW, SH, far, fd))
    save("theme%d_mid.svg" % n, doc(SW, SH, mid, md))
    save("theme%d_near.svg" % n, doc(SW, SH, near, nd))


def all_sprites():
    for n in sorted(THEMES):
        write(n)


if __name__ == "__main__":
    import sys
    for a in sys.argv[1:] or sorted(THEMES):
        write(int(a))
