"""Tiny SVG writing helpers for the world sprites (nanosvg-friendly subset only)."""
import math
import os
import random

import os as _os
OUT = _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), "..", "..", "..", "content", "sprites", "world")
U = 216.0  # pixels per world unit

INK = "#17122a"  # the shared dark outline


def f(v):
    """Compact number formatting."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def poly(points, **kw):
    return '<polygon points="%s" %s/>' % (pts(points), attrs(**kw))


def pline(points, **kw):
    return '<polyline points="%s" %s/>' % (pts(points), attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(**kw))


def rect(x, y, w, h, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" %s/>' % (f(x), f(y), f(w), f(h), attrs(**kw))


def line(x1, y1, x2, y2, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (f(x1), f(y1), f(x2), f(y2), attrs(**kw))


def group(items, transform=None, **kw):
    a = attrs(transform=transform, **kw)
    return "<g %s>\n%s\n</g>" % (a, "\n".join(items))


def lin_grad(gid, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None and a != 1 else "")
        for o, c, a in [(st + (None,))[:3] for st in stops])
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), s))


def rad_grad(gid, cx, cy, r, stops, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None and a != 1 else "")
        for o, c, a in [(st + (None,))[:3] for st in stops])
    fxy = ""
    if fx is not None:
        fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s'
            '</radialGradient>' % (gid, f(cx), f(cy), f(r), fxy, s))


def doc(w, h, body, defs=()):
    w, h = int(round(w)), int(round(h))
    d = "<defs>%s</defs>\n" % "\n".join(defs) if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
            % (w, h, w, h, d, "\n".join(body)))


def save(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write(text)


# ---------- geometry ----------

def star_pts(cx, cy, n, r_out, r_in, rot=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def limb(start, a1, l1, a2, l2):
    """Two-segment limb: start point, absolute angles (deg, 0 = +x, 90 = +y down) and lengths."""
    j = polar(start[0], start[1], l1, a1)
    e = polar(j[0], j[1], l2, a2)
    return [start, j, e]


def smooth_closed(points, tension=0.5):
    """Closed Catmull-Rom spline through points as a cubic path."""
    n = len(points)
    d = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n):
        p0 = points[(i - 1) % n]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def smooth_open(points, tension=0.5):
    n = len(points)
    d = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d


# ---------- outlined figures ----------

class Figure:
    """A cartoon figure built of filled shapes and thick strokes, in layers. Each layer is drawn as an outline
    pass then a fill pass, so the dark outline wraps the layer's silhouette with no lines where its own parts
    overlap, while a later layer (a front arm) gets its own outline over an earlier one (the body). An optional
    light halo under everything keeps the figure readable on the darkest skies."""

    def __init__(self, ow=5.0, ink=INK, halo=0.0, halo_col="#fff6e8", halo_op=1.0):
        self.layers = [[]]
        self.details = [[]]
        self.ow = ow
        self.ink = ink
        self.halo = halo
        self.halo_col = halo_col
        self.halo_op = halo_op

    def layer(self):
        self.layers.append([])
        self.details.append([])

    def shape(self, d, col, outline=True):
        self.layers[-1].append(("path", d, col, 0.0, outline))

    def circ(self, cx, cy, r, col, outline=True):
        self.layers[-1].append(("circle", (cx, cy, r), col, 0.0, outline))

    def stroke(self, points, width, col, outline=True, smooth=False):
        self.layers[-1].append(("stroke", (points, smooth), col, width, outline))

    def detail(self, svg):
        self.details[-1].append(svg)

    @staticmethod
    def _emit(kind, g, fill, width, extra_w):
        if kind == "path":
            if extra_w > 0:
                return path(g, fill=fill, stroke=fill, stroke_width=extra_w, stroke_linejoin="round")
            return path(g, fill=fill)
        if kind == "circle":
            cx, cy, r = g
            return circle(cx, cy, r + extra_w / 2.0, fill=fill)
        pts_, smooth = g
        d = smooth_open(pts_) if smooth else "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts_)
        return path(d, fill="none", stroke=fill, stroke_width=width + extra_w, stroke_linecap="round",
                    stroke_linejoin="round")

    def render(self):
        out = []
        if self.halo > 0:
            halo = []
            for lay in self.layers:
                for kind, g, _c, width, outline in lay:
                    if outline:
                        halo.append(self._emit(kind, g, self.halo_col, width, 2 * (self.ow + self.halo)))
            if self.halo_op < 1:
                out.append(group(halo, opacity=self.halo_op))
            else:
                out.extend(halo)
        for lay, det in zip(self.layers, self.details):
            for kind, g, _c, width, outline in lay:
                if outline:
                    out.append(self._emit(kind, g, self.ink, width, 2 * self.ow))
            for kind, g, c, width, _o in lay:
                out.append(self._emit(kind, g, c, width, 0))
            out.extend(det)
        return out


def circle_band(cx, cy, r, y1, y2, step=4.0):
    """Polygon of the part of a circle between heights y1 < y2 (a band across a head)."""
    y1 = max(y1, cy - r + 0.01)
    y2 = min(y2, cy + r - 0.01)
    a1 = math.degrees(math.asin((y1 - cy) / r))
    a2 = math.degrees(math.asin((y2 - cy) / r))
    right = []
    a = a1
    while a < a2:
        right.append(polar(cx, cy, r, a))
        a += step
    right.append(polar(cx, cy, r, a2))
    left = [(2 * cx - x, y) for x, y in reversed(right)]
    return right + left


def ribbon(centre, w0, w1, tip_round=False):
    """A tapered ribbon polygon along a centre line, width w0 at the start to w1 at the end."""
    n = len(centre)
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        a = centre[max(i - 1, 0)]
        b = centre[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * i / (n - 1)) / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + list(reversed(right))


def rot_pts(points, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def d_of(points, closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")
