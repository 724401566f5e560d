"""Silhouette builders for the theme backdrops (all plain paths; colours are flat)."""
from lib import *

SW, SH = 1080, 1920


def ridge(seed, y0, y1, amp, rough=0.55, levels=7, smooth=True, x0=-20, x1=SW + 20):
    """A mountain ridge from (x0, y0) to (x1, y1) by midpoint displacement, closed down to the bottom."""
    rnd = random.Random(seed)
    pts_ = [(x0, y0), (x1, y1)]
    a = amp
    for _ in range(levels):
        nxt = [pts_[0]]
        for (xa, ya), (xb, yb) in zip(pts_, pts_[1:]):
            nxt.append(((xa + xb) / 2, (ya + yb) / 2 + rnd.uniform(-a, a)))
            nxt.append((xb, yb))
        pts_ = nxt
        a *= rough
    return pts_


def ridge_d(pts_, bottom=SH + 10, smooth=True):
    d = smooth_open(pts_, 0.5) if smooth else "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts_)
    return d + " L%s,%s L%s,%s Z" % (f(pts_[-1][0]), f(bottom), f(pts_[0][0]), f(bottom))


def peaks(spec, bottom=SH + 10):
    """Stylised mountains from (x, y_top, half_width) triples: soft-topped triangles joined along the base."""
    out = []
    for x, yt, hw in spec:
        base = bottom
        d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s L%s,%s Z" % (
            f(x - hw), f(base), f(x - hw * 0.25), f(yt + (base - yt) * 0.05), f(x), f(yt),
            f(x + hw * 0.25), f(yt + (base - yt) * 0.05), f(x + hw), f(base), f(x + hw), f(base), f(x - hw), f(base))
        out.append(d)
    return out


def mountain(x, yt, hw, base, lean=0.0):
    """One mountain with slightly concave flanks (a Fuji-like profile)."""
    return "M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x - hw), f(base), f(x - hw * 0.45), f(base - (base - yt) * 0.25), f(x - hw * 0.16 + lean),
        f(yt + (base - yt) * 0.12), f(x - hw * 0.035 + lean), f(yt), f(x + hw * 0.035 + lean), f(yt),
        f(x + hw * 0.16 + lean), f(yt + (base - yt) * 0.12), f(x + hw * 0.45), f(base - (base - yt) * 0.25),
        f(x + hw), f(base))


def snowcap(x, yt, hw, base, depth, lean=0.0, seed=0):
    """The snow on top of a mountain(): a cap with a wavy lower edge."""
    rnd = random.Random(seed)
    h = base - yt
    yb = yt + depth
    # the flank of the mountain at height yb, roughly (linear enough near the top)
    t = depth / h
    half = hw * (0.035 + 0.75 * t ** 1.0)
    pts_ = [(x - half + lean, yb)]
    n = 6
    for i in range(1, n):
        px = x - half + lean + 2 * half * i / n
        py = yb + (rnd.uniform(6, 18) if i % 2 else -rnd.uniform(4, 14))
        pts_.append((px, py))
    pts_.append((x + half + lean, yb))
    d = "M%s,%s " % (f(x - hw * 0.035 + lean), f(yt))
    d += "L%s,%s " % (f(x + hw * 0.035 + lean), f(yt))
    d += "L%s,%s " % (f(pts_[-1][0]), f(pts_[-1][1]))
    for px, py in reversed(pts_[:-1]):
        d += "L%s,%s " % (f(px), f(py))
    return d + "Z"


def roof_tier(cx, y, rw, rh, tip=0.2):
    """One upturned pagoda roof whose eaves sit at height y."""
    return "M%s,%s Q%s,%s %s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(cx - rw * 0.3), f(y - rh), f(cx - rw * 0.6), f(y - rh * 0.25), f(cx - rw * (1 + tip)), f(y - rh * 0.5),
        f(cx - rw * 0.9), f(y), f(cx + rw * 0.9), f(y), f(cx + rw * (1 + tip)), f(y - rh * 0.5),
        f(cx + rw * 0.6), f(y - rh * 0.25), f(cx + rw * 0.3), f(y - rh))


def pagoda(cx, base, s, col, tiers=5, windows=None):
    """A tiered pagoda silhouette standing on base, s = overall scale (1 ~ 300 px tall)."""
    out = []
    y = base
    w = 70 * s
    out.append(rect(cx - w * 1.1, y - 14 * s, w * 2.2, 14 * s, fill=col))
    y -= 14 * s
    for i in range(tiers):
        bw = w * (0.78 - 0.06 * i)
        bh = 34 * s * (1 - 0.06 * i)
        out.append(rect(cx - bw, y - bh, bw * 2, bh + 2, fill=col))
        if windows:
            for k in (-1, 0, 1):
                out.append(rect(cx + k * bw * 0.55 - 5 * s, y - bh * 0.72, 10 * s, bh * 0.42, fill=windows))
        y -= bh
        rw = w * (1.25 - 0.12 * i)
        rh = 22 * s
        out.append(path(roof_tier(cx, y + 6 * s, rw, rh), fill=col))
        y -= rh - 6 * s
    out.append(rect(cx - 3 * s, y - 46 * s, 6 * s, 50 * s, fill=col))
    for k in range(4):
        out.append(ellipse(cx, y - 10 * s - k * 9 * s, 8 * s, 2.6 * s, fill=col))
    out.append(circle(cx, y - 48 * s, 5 * s, fill=col))
    return out


def torii(cx, base, s, col, accent=None):
    out = []
    h = 160 * s
    pw = 11 * s
    for dx in (-52 * s, 52 * s):
        out.append(path(d_of([(cx + dx - pw, base), (cx + dx - pw * 0.8, base - h), (cx + dx + pw * 0.8, base - h),
                              (cx + dx + pw, base)]), fill=col))
    out.append(rect(cx - 70 * s, base - h + 22 * s, 140 * s, 11 * s, fill=col))
    yt = base - h - 20 * s
    top = "M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(cx - 96 * s), f(yt), f(cx), f(yt + 22 * s), f(cx + 96 * s), f(yt),
        f(cx + 90 * s), f(yt + 15 * s), f(cx), f(yt + 34 * s), f(cx - 90 * s), f(yt + 15 * s))
    out.append(path(top, fill=accent or col))
    out.append(rect(cx - 8 * s, base - h + 2 * s, 16 * s, 22 * s, fill=col))
    return out


def pine_jp(cx, base, s, col, seed=0, lean=1):
    """A Japanese pine: a crooked trunk with flat cloud-like pads of needles."""
    rnd = random.Random(seed)
    out = []
    trunk = [(cx, base), (cx + lean * 10 * s, base - 80 * s), (cx - lean * 18 * s, base - 150 * s),
             (cx + lean * 6 * s, base - 230 * s)]
    out.append(path(smooth_open(trunk), fill="none", stroke=col, stroke_width=18 * s, stroke_linecap="round"))
    pads = [(cx + lean * 6 * s, base - 240 * s, 70 * s), (cx - lean * 60 * s, base - 170 * s, 60 * s),
            (cx + lean * 70 * s, base - 140 * s, 64 * s), (cx - lean * 20 * s, base - 95 * s, 50 * s)]
    for i, (px, py, w) in enumerate(pads):
        if i:
            out.append(path("M%s,%s L%s,%s" % (f(trunk[min(i, 3)][0]), f(trunk[min(i, 3)][1]), f(px), f(py + 8 * s)),
                            stroke=col, stroke_width=8 * s, stroke_linecap="round", fill="none"))
        for k in range(4):
            out.append(ellipse(px + (k - 1.5) * w * 0.42, py - (12 * s if k in (1, 2) else 0) + rnd.uniform(-3, 3) * s,
                               w * 0.42, 20 * s, fill=col))
        out.append(rect(px - w * 0.95, py - 4 * s, w * 1.9, 20 * s, rx=10 * s, fill=col))
    return out


def conifer(cx, base, h, col, snow=None, tiers=4):
    out = []
    w = h * 0.34
    out.append(rect(cx - h * 0.035, base - h * 0.18, h * 0.07, h * 0.2, fill=col))
    for i in range(tiers):
        t0 = i / tiers
        yb = base - h * 0.14 - t0 * h * 0.72
        yt = yb - h * 0.38
        hw = w * (1 - t0 * 0.62)
        d = "M%s,%s L%s,%s Q%s,%s %s,%s Z" % (f(cx), f(yt), f(cx + hw), f(yb), f(cx), f(yb - h * 0.05),
                                             f(cx - hw), f(yb))
        out.append(path(d, fill=col))
        if snow:
            yy = yt + (yb - yt) * 0.45
            sd = "M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
                f(cx), f(yt), f(cx + hw * 0.45), f(yy), f(cx + hw * 0.22), f(yy + (yb - yt) * 0.14),
                f(cx), f(yy - (yb - yt) * 0.02), f(cx - hw * 0.22), f(yy + (yb - yt) * 0.14), f(cx - hw * 0.45), f(yy))
            out.append(path(sd, fill=snow))
    return out


def bamboo(x, base, h, w, col, leaf_col=None, seed=0, lean=0.0):
    rnd = random.Random(seed)
    out = []
    top = (x + lean * h, base - h)
    out.append(path("M%s,%s L%s,%s" % (f(x), f(base), f(top[0]), f(top[1])), stroke=col, stroke_width=w,
                    fill="none"))
    y = base - rnd.uniform(40, 70)
    nodes = []
    while y > base - h + 20:
        t = (base - y) / h
        nx = x + lean * h * t
        out.append(rect(nx - w * 0.62, y - 3, w * 1.24, 6, rx=3, fill=col))
        nodes.append((nx, y))
        y -= rnd.uniform(70, 110)
    lc = leaf_col or col
    for i, (nx, ny) in enumerate(nodes):
        if i < 2 or rnd.random() < 0.35:
            continue
        side = 1 if rnd.random() < 0.5 else -1
        out.append(path("M%s,%s L%s,%s" % (f(nx), f(ny), f(nx + side * 40), f(ny - 24)), stroke=col,
                        stroke_width=3, fill="none"))
        for k in range(3):
            ang = (-30 + k * 22) if side > 0 else (210 - k * 22)
            ln = rnd.uniform(48, 70)
            bx, by = nx + side * 36, ny - 22
            tip = polar(bx, by, ln, ang + 20)
            mid = polar(bx, by, ln * 0.5, ang)
            n = math.radians(ang + 90)
            out.append(path(d_of([(bx, by), (mid[0] + 7 * math.cos(n), mid[1] + 7 * math.sin(n)), tip,
                                  (mid[0] - 5 * math.cos(n), mid[1] - 5 * math.sin(n))]), fill=lc))
    return out


def cloud(cx, cy, w, h, col, seed=0):
    """A flat-bottomed puffy cloud."""
    rnd = random.Random(seed)
    out = [rect(cx - w / 2, cy - h * 0.5, w, h * 0.5, rx=h * 0.25, fill=col)]
    n = max(2, int(w / (h * 0.9)))
    for i in range(n):
        t = (i + 0.5) / n
        r = h * (0.45 + 0.35 * math.sin(math.pi * t)) * rnd.uniform(0.85, 1.1)
        out.append(circle(cx - w / 2 + w * t, cy - h * 0.5, r, fill=col))
    return out


def streak_cloud(cx, cy, w, h, col):
    """A long thin stylised cloud band (for dusk and night skies)."""
    return [rect(cx - w / 2, cy - h / 2, w, h, rx=h / 2, fill=col),
            rect(cx - w * 0.3, cy - h * 1.2, w * 0.45, h, rx=h / 2, fill=col)]


def stars(seed, n, x0, y0, x1, y1, rmin=1.5, rmax=3.5, col="#ffffff", op=(0.4, 1.0), avoid=None):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if avoid and (x - avoid[0]) ** 2 + (y - avoid[1]) ** 2 < avoid[2] ** 2:
            continue
        out.append(circle(x, y, rnd.uniform(rmin, rmax), fill=col, opacity=round(rnd.uniform(*op), 2)))
    return out


def twinkles(spec, col="#ffffff", op=0.9):
    return [poly(star_pts(x, y, 4, r, r * 0.28), fill=col, opacity=op) for x, y, r in spec]


def sun_glow(gid, cx, cy, r, col, op=0.6):
    return (rad_grad(gid, cx, cy, r, [(0, col, op), (0.35, col, op * 0.45), (1, col, 0)]),
            circle(cx, cy, r, fill="url(#%s)" % gid))


def sky(gid, stops):
    return lin_grad(gid, 0, 0, 0, SH, stops), rect(0, 0, SW, SH, fill="url(#%s)" % gid)


def buildings(seed, x0, x1, base, hmin, hmax, col, win=None, win_op=0.9, top_edge=None):
    rnd = random.Random(seed)
    out = []
    x = x0
    while x < x1:
        w = rnd.uniform(60, 130)
        h = rnd.uniform(hmin, hmax)
        out.append(rect(x, base - h, w + 1, h + 40, fill=col))
        if rnd.random() < 0.35:
            out.append(rect(x + w * 0.25, base - h - 24, w * 0.5, 26, fill=col))
        if rnd.random() < 0.3:
            out.append(rect(x + w * 0.5 - 2, base - h - 70, 4, 70, fill=col))
        if top_edge:
            out.append(rect(x, base - h, w + 1, 4, fill=top_edge))
        if win:
            for wy in range(int(base - h + 24), int(base - 20), 34):
                for wx in range(int(x + 12), int(x + w - 16), 24):
                    if rnd.random() < 0.32:
                        out.append(rect(wx, wy, 10, 14, fill=win, opacity=win_op))
        x += w + rnd.uniform(-6, 10)
    return out


def lantern(cx, cy, s, body_col, glow_col, gid):
    g = rad_grad(gid, cx, cy, 60 * s, [(0, glow_col, 0.55), (1, glow_col, 0)])
    out = [circle(cx, cy, 60 * s, fill="url(#%s)" % gid),
           line(cx, cy - 40 * s, cx, cy - 18 * s, stroke="#1a0f1f", stroke_width=3 * s),
           ellipse(cx, cy, 15 * s, 19 * s, fill=body_col),
           rect(cx - 9 * s, cy - 22 * s, 18 * s, 5 * s, fill="#1a0f1f"),
           rect(cx - 9 * s, cy + 17 * s, 18 * s, 5 * s, fill="#1a0f1f"),
           ellipse(cx - 4 * s, cy - 4 * s, 4 * s, 8 * s, fill="#fff4c8", opacity=0.7)]
    return g, out


def roofline(x0, x1, y, h, col, overhang=30, tip=24):
    """A long temple roof seen side-on (for the near layers), eaves flicking up at both ends."""
    d = "M%s,%s Q%s,%s %s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f(x0 + overhang + 40), f(y - h), f(x0 + overhang), f(y - h * 0.25), f(x0 - tip), f(y - h * 0.45),
        f(x0), f(y), f(x1), f(y), f(x1 + tip), f(y - h * 0.45), f(x1 - overhang), f(y - h * 0.25),
        f(x1 - overhang - 40), f(y - h))
    return path(d, fill=col)


def house(x0, x1, base, wall_h, roof_h, col, win=None, seed=0):
    out = [rect(x0 + 16, base - wall_h, x1 - x0 - 32, wall_h + 60, fill=col), roofline(x0, x1, base - wall_h, roof_h, col)]
    if win:
        rnd = random.Random(seed)
        n = max(1, int((x1 - x0 - 60) / 70))
        for i in range(n):
            wx = x0 + 40 + i * (x1 - x0 - 80) / max(1, n - 1 if n > 1 else 1)
            if rnd.random() < 0.75:
                out.append(rect(wx - 14, base - wall_h * 0.7, 28, wall_h * 0.42, rx=4, fill=win))
    return out


def petal(cx, cy, s, rot, col):
    pts_ = [(0, -1), (0.55, -0.35), (0.42, 0.55), (0, 0.9), (-0.42, 0.55), (-0.55, -0.35)]
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)
    P = [(cx + (x * ca - y * sa) * s, cy + (x * sa + y * ca) * s) for x, y in pts_]
    return path(smooth_closed(P, 0.45), fill=col)


def blossom_cluster(cx, cy, r, cols, seed):
    rnd = random.Random(seed)
    out = []
    for i in range(int(9 + r / 12)):
        a = rnd.uniform(0, 360)
        d = rnd.uniform(0, r * 0.75)
        x, y = polar(cx, cy, d, a)
        out.append(circle(x, y * 1.0, rnd.uniform(r * 0.28, r * 0.48), fill=cols[i % len(cols)]))
    return out


def cherry_tree(cx, base, s, trunk, cols, seed=0, lean=1):
    rnd = random.Random(seed)
    out = []
    tr = [(cx, base), (cx + lean * 12 * s, base - 110 * s), (cx - lean * 6 * s, base - 190 * s),
          (cx + lean * 22 * s, base - 260 * s)]
    out.append(path(smooth_open(tr), fill="none", stroke=trunk, stroke_width=24 * s, stroke_linecap="round"))
    branches = [((cx + lean * 10 * s, base - 130 * s), (cx + lean * 120 * s, base - 220 * s)),
                ((cx - lean * 4 * s, base - 180 * s), (cx - lean * 100 * s, base - 260 * s)),
                ((cx + lean * 20 * s, base - 250 * s), (cx + lean * 60 * s, base - 330 * s))]
    for a, b in branches:
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(a[0]), f(a[1]), f((a[0] + b[0]) / 2), f(a[1] - 10 * s), f(b[0]),
                                                 f(b[1])), fill="none", stroke=trunk, stroke_width=11 * s,
                        stroke_linecap="round"))
    blobs = [(cx + lean * 120 * s, base - 230 * s, 80 * s), (cx - lean * 100 * s, base - 270 * s, 78 * s),
             (cx + lean * 50 * s, base - 330 * s, 90 * s), (cx - lean * 10 * s, base - 270 * s, 70 * s),
             (cx + lean * 150 * s, base - 300 * s, 60 * s)]
    for i, (x, y, r) in enumerate(blobs):
        out += blossom_cluster(x, y, r, cols, seed * 10 + i)
    return out


def mesa(x0, x1, top, base, col, shade=None, cap=None):
    """A flat-topped desert butte with sloping talus at its foot."""
    w = x1 - x0
    d = "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
        f(x0 - w * 0.25), f(base), f(x0 + w * 0.05), f(top + (base - top) * 0.55), f(x0 + w * 0.08), f(top),
        f(x1 - w * 0.08), f(top), f(x1 - w * 0.05), f(top + (base - top) * 0.55), f(x1 + w * 0.25), f(base))
    out = [path(d, fill=col)]
    if shade:
        sd = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(x1 - w * 0.3), f(top), f(x1 - w * 0.08), f(top),
                                               f(x1 - w * 0.05), f(top + (base - top) * 0.55),
                                               f(x1 - w * 0.26), f(top + (base - top) * 0.55))
        out.append(path(sd, fill=shade))
        out.append(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(x1 - w * 0.26), f(top + (base - top) * 0.55), f(x1 - w * 0.05), f(top + (base - top) * 0.55),
            f(x1 + w * 0.25), f(base), f(x1 - w * 0.1), f(base)), fill=shade))
    if cap:
        out.append(rect(x0 + w * 0.08, top, w * 0.84, 10, fill=cap))
    return out


def cactus(cx, base, h, col):
    w = h * 0.16
    out = [rect(cx - w / 2, base - h, w, h + 20, rx=w / 2, fill=col)]
    # arms
    out.append(path("M%s,%s L%s,%s L%s,%s" % (f(cx - w / 2), f(base - h * 0.45), f(cx - w * 1.6), f(base - h * 0.45),
                                              f(cx - w * 1.6), f(base - h * 0.75)), stroke=col, stroke_width=w * 0.8,
                    stroke_linecap="round", stroke_linejoin="round", fill="none"))
    out.append(path("M%s,%s L%s,%s L%s,%s" % (f(cx + w / 2), f(base - h * 0.3), f(cx + w * 1.5), f(base - h * 0.3),
                                              f(cx + w * 1.5), f(base - h * 0.62)), stroke=col, stroke_width=w * 0.8,
                    stroke_linecap="round", stroke_linejoin="round", fill="none"))
    return out


def dune(seed, y, amp, col, x0=-40, x1=SW + 40, bottom=SH + 10):
    rnd = random.Random(seed)
    pts_ = []
    n = 5
    for i in range(n + 1):
        pts_.append((x0 + (x1 - x0) * i / n, y + rnd.uniform(-amp, amp)))
    return path(ridge_d(pts_, bottom), fill=col)


def flyers(spec, col, op=1.0):
    """Tiny distant birds, each a soft 'v'."""
    out = []
    for x, y, s in spec:
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
            f(x - 12 * s), f(y - 4 * s), f(x - 6 * s), f(y - 7 * s), f(x), f(y), f(x + 6 * s), f(y - 7 * s),
            f(x + 12 * s), f(y - 4 * s)), fill="none", stroke=col, stroke_width=3 * s, stroke_linecap="round",
            stroke_linejoin="round", opacity=op))
    return out
