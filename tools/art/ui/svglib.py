"""Tiny SVG builder that only emits what nanosvg understands: path, rect, circle, ellipse,
line, polyline, polygon, plain attributes and linear/radial gradients with 6-digit hex colours.
All coordinates are absolute (no transforms); glyphs are placed with a Pen that maps local
coordinates (a -50..50 box) to canvas coordinates."""
import math

INK = "#1c1836"


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


ATTR_MAP = {
    "stroke_width": "stroke-width", "stroke_linecap": "stroke-linecap",
    "stroke_linejoin": "stroke-linejoin", "fill_opacity": "fill-opacity",
    "stroke_opacity": "stroke-opacity", "fill_rule": "fill-rule", "stop_color": "stop-color",
    "stop_opacity": "stop-opacity",
}


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = ATTR_MAP.get(k, k.replace("_", "-"))
        if isinstance(v, float):
            v = f(v)
        out.append(f'{name}="{v}"')
    return " ".join(out)


class SVG:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    # gradients --------------------------------------------------------------
    def _stops(self, stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else None
            a = f'<stop offset="{f(off)}" stop-color="{col}"'
            if op is not None:
                a += f' stop-opacity="{f(op)}"'
            out.append(a + "/>")
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        self.n += 1
        gid = f"g{self.n}"
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        self.n += 1
        gid = f"g{self.n}"
        fxy = ""
        if fx is not None:
            fxy = f' fx="{f(fx)}" fy="{f(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}"{fxy}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    # elements ---------------------------------------------------------------
    def el(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(kw)}/>")

    def rect(self, x, y, w, h, rx=0, **kw):
        self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                rx=float(rx) if rx else None, **kw)

    def circle(self, cx, cy, r, **kw):
        self.el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)

    def polygon(self, pts, **kw):
        self.el("polygon", points=" ".join(f"{f(x)},{f(y)}" for x, y in pts), **kw)

    def polyline(self, pts, **kw):
        self.el("polyline", points=" ".join(f"{f(x)},{f(y)}" for x, y in pts), fill=kw.pop("fill", "none"), **kw)

    def path(self, d, **kw):
        self.el("path", d=d, **kw)

    def save(self, fn):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
               f'viewBox="0 0 {self.w} {self.h}">']
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        with open(fn, "w") as fh:
            fh.write("\n".join(out) + "\n")


# geometry -------------------------------------------------------------------
def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)},{f(y)} H{f(x + w - r)} A{f(r)},{f(r)} 0 0 1 {f(x + w)},{f(y + r)} "
            f"V{f(y + h - r)} A{f(r)},{f(r)} 0 0 1 {f(x + w - r)},{f(y + h)} H{f(x + r)} "
            f"A{f(r)},{f(r)} 0 0 1 {f(x)},{f(y + h - r)} V{f(y + r)} A{f(r)},{f(r)} 0 0 1 {f(x + r)},{f(y)} Z")


def rrect_d_ccw(x, y, w, h, r):
    """Same rounded rectangle wound the other way (for holes)."""
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)},{f(y)} A{f(r)},{f(r)} 0 0 0 {f(x)},{f(y + r)} V{f(y + h - r)} "
            f"A{f(r)},{f(r)} 0 0 0 {f(x + r)},{f(y + h)} H{f(x + w - r)} "
            f"A{f(r)},{f(r)} 0 0 0 {f(x + w)},{f(y + h - r)} V{f(y + r)} "
            f"A{f(r)},{f(r)} 0 0 0 {f(x + w - r)},{f(y)} Z")


def circle_d(cx, cy, r, ccw=False):
    s = 0 if ccw else 1
    return (f"M{f(cx + r)},{f(cy)} A{f(r)},{f(r)} 0 1 {s} {f(cx - r)},{f(cy)} "
            f"A{f(r)},{f(r)} 0 1 {s} {f(cx + r)},{f(cy)} Z")


def star_pts(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def arc_pts(cx, cy, r, a0, a1, steps=48):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a[i] + (b[i] - a[i]) * t):02x}" for i in range(3))


# glyph primitives -----------------------------------------------------------
# A glyph is a list of dicts in a local -50..50 box:
#   {"k": "poly", "pts": [...], "c": role, "j": round-join width}
#   {"k": "circ", "x":, "y":, "r":, "c":}
#   {"k": "ell", "x":, "y":, "rx":, "ry":, "rot": deg, "c":}
#   {"k": "line", "pts": [...], "w": width, "c":, "cap": "round"}
#   {"k": "path", "cmd": [("M",x,y),("L",x,y),("Q",..),("C",..),("A",rx,ry,rot,large,sweep,x,y),("Z",)],
#    "c":, "w": stroke width or None (filled)}
# "d": True marks a detail drawn on top without outline; "o": opacity.

class Pen:
    def __init__(self, cx, cy, s, rot=0.0, flip=False):
        self.cx, self.cy, self.s = cx, cy, s
        self.ca, self.sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        self.rot = rot
        self.flip = flip

    def p(self, x, y):
        if self.flip:
            x = -x
        x, y = x * self.s, y * self.s
        return (self.cx + x * self.ca - y * self.sa, self.cy + x * self.sa + y * self.ca)

    def cmds(self, cmd):
        out = []
        for c in cmd:
            t = c[0]
            if t == "Z":
                out.append("Z")
            elif t in "ML":
                x, y = self.p(c[1], c[2])
                out.append(f"{t}{f(x)},{f(y)}")
            elif t == "Q":
                a = self.p(c[1], c[2]); b = self.p(c[3], c[4])
                out.append(f"Q{f(a[0])},{f(a[1])} {f(b[0])},{f(b[1])}")
            elif t == "C":
                a = self.p(c[1], c[2]); b = self.p(c[3], c[4]); d = self.p(c[5], c[6])
                out.append(f"C{f(a[0])},{f(a[1])} {f(b[0])},{f(b[1])} {f(d[0])},{f(d[1])}")
            elif t == "A":
                rx, ry, r0, large, sweep, x, y = c[1:]
                if self.flip:
                    sweep = 1 - sweep
                    r0 = -r0
                e = self.p(x, y)
                out.append(f"A{f(rx * self.s)},{f(ry * self.s)} {f(r0 + self.rot)} {large} {sweep} {f(e[0])},{f(e[1])}")
        return " ".join(out)


def ell_cmd(x, y, rx, ry, rot=0.0):
    a = math.radians(rot)
    dx, dy = rx * math.cos(a), rx * math.sin(a)
    return [("M", x + dx, y + dy), ("A", rx, ry, rot, 1, 1, x - dx, y - dy), ("A", rx, ry, rot, 1, 1, x + dx, y + dy), ("Z",)]


def draw_glyph(svg, glyph, pen, pal, outline=0.0, ocol=INK, shadow=None, only=None, alpha=None):
    """Draws the glyph: optional shadow pass (dx, dy, colour, opacity), an outline pass
    (everything that is not a detail, fattened by `outline` canvas units) and the colour pass."""
    passes = []
    if shadow:
        passes.append(("shadow", shadow))
    if outline > 0:
        passes.append(("outline", None))
    passes.append(("fill", None))
    for kind, sh in passes:
        for g in glyph:
            if kind != "fill" and g.get("d"):
                continue
            if only and g.get("c") not in only:
                continue
            pn = pen
            if kind == "shadow":
                pn = Pen(pen.cx + sh[0], pen.cy + sh[1], pen.s, pen.rot, pen.flip)
                col, op = sh[2], sh[3]
                grow = outline
            elif kind == "outline":
                col, op, grow = ocol, None, outline
            else:
                col = pal.get(g.get("c", "main"), g.get("c", "main"))
                op, grow = g.get("o"), 0.0
            if alpha is not None:
                op = alpha * (op if op is not None else 1.0)
            _emit(svg, g, pn, col, op, grow)


def _emit(svg, g, pen, col, op, grow):
    k = g["k"]
    s = pen.s
    if k == "poly":
        pts = [pen.p(x, y) for x, y in g["pts"]]
        j = g.get("j", 0) * s + 2 * grow
        if j > 0:
            svg.polygon(pts, fill=col, stroke=col, stroke_width=float(j), stroke_linejoin="round", opacity=op)
        else:
            svg.polygon(pts, fill=col, opacity=op)
    elif k == "circ":
        x, y = pen.p(g["x"], g["y"])
        svg.circle(x, y, g["r"] * s + grow, fill=col, opacity=op)
    elif k == "ell":
        rx, ry = g["rx"] * s + grow, g["ry"] * s + grow
        if g.get("rot", 0) == 0 and pen.rot == 0:
            x, y = pen.p(g["x"], g["y"])
            svg.ellipse(x, y, rx, ry, fill=col, opacity=op)
        else:
            pn = pen
            cmd = ell_cmd(g["x"], g["y"], g["rx"] + grow / s, g["ry"] + grow / s, g.get("rot", 0))
            svg.path(pn.cmds(cmd), fill=col, opacity=op)
    elif k == "line":
        pts = [pen.p(x, y) for x, y in g["pts"]]
        w = g["w"] * s + 2 * grow
        cap = g.get("cap", "round")
        if len(pts) == 2:
            svg.line(*pts[0], *pts[1], stroke=col, stroke_width=float(w), stroke_linecap=cap, opacity=op)
        else:
            svg.polyline(pts, stroke=col, stroke_width=float(w), stroke_linecap=cap, stroke_linejoin="round", opacity=op)
    elif k == "path":
        d = pen.cmds(g["cmd"])
        if g.get("w"):
            w = g["w"] * s + 2 * grow
            svg.path(d, fill="none", stroke=col, stroke_width=float(w), stroke_linecap=g.get("cap", "round"),
                     stroke_linejoin="round", opacity=op)
        else:
            j = g.get("j", 0) * s + 2 * grow
            if j > 0:
                svg.path(d, fill=col, stroke=col, stroke_width=float(j), stroke_linejoin="round", opacity=op,
                         fill_rule=g.get("rule"))
            else:
                svg.path(d, fill=col, opacity=op, fill_rule=g.get("rule"))
