"""Ninja figures: the player, the enemy ninjas and the runner share one rig.

The rig is drawn in 'runner space': an upright figure seen from the side, facing +x, feet on a floor at
y = FLOOR. For wall poses the whole figure is turned with WALL_MATRIX so that the floor becomes the left wall
and 'forward' becomes up the shaft."""
import math
from lib import *

FLOOR = 152.0

PLAYER = dict(suit="#30347a", suit_hi="#4b51a8", suit_back="#1b1c44", skin="#f7cba4", band="#ff3b4e",
              band_dark="#c41f3c", hand="#3d4290", foot="#1a1b3d", sole="#5a5fb8", eye="#ffffff",
              pupil=INK, belt="#ff3b4e", brow=INK)


def mk_palette(**kw):
    p = dict(PLAYER)
    p.update(kw)
    return p


class Pose:
    def __init__(self, hip=(78, 100), lean=12, head=(0, 0), tilt=-12,
                 fl=(70, 100), bl=(115, 160), fa=(120, 80), ba=(40, -20),
                 tail_phase=0.0, tail_lift=0.0, eye="normal", mouth=None, tail_dir=180.0, limb_k=1.0):
        self.hip = hip
        self.lean = lean          # torso lean forward in degrees
        self.head = head          # extra head offset
        self.tilt = tilt          # head tilt (negative = looking up/forward)
        self.fl, self.bl = fl, bl  # front/back leg: (thigh angle, shin angle)
        self.fa, self.ba = fa, ba  # front/back arm: (upper angle, fore angle)
        self.tail_phase = tail_phase
        self.tail_lift = tail_lift
        self.tail_dir = tail_dir
        self.limb_k = limb_k
        self.eye = eye
        self.mouth = mouth


THIGH, SHIN, UPPER, FORE = 17.0, 17.0, 13.0, 13.0
LEG_W, ARM_W = 15.0, 11.0


def rig_points(p):
    hx, hy = p.hip
    lean = math.radians(p.lean)
    neck = (hx + 26 * math.sin(lean), hy - 26 * math.cos(lean))
    shoulder = (hx + 20 * math.sin(lean), hy - 20 * math.cos(lean))
    head = (neck[0] + 6 + p.head[0], neck[1] - 20 + p.head[1])
    return neck, shoulder, head


def build(p, pal, props=(), halo=3.0, band_tails=True, chunky=1.0, back_props=(), halo_col="#fff6e8"):
    """Returns a Figure in runner space."""
    F = Figure(ow=4.5, halo=halo, halo_col=halo_col)
    neck, shoulder, head = rig_points(p)
    hx, hy = p.hip
    hr = 26.0 * chunky ** 0.3

    # headband tails stream behind the head
    knot = polar(head[0], head[1], hr * 0.92, 180 + p.tilt + 25)
    if band_tails:
        d = math.radians(p.tail_dir)
        ux, uy = math.cos(d), math.sin(d)
        for k, (amp, length, w0) in enumerate(((5.0, 42, 11), (4.0, 30, 9))):
            cl = []
            for i in range(11):
                t = i / 10.0
                along = 3 + length * t
                side = k * 6 + (-4 + k * 10) * t + p.tail_lift * t * t \
                    + amp * math.sin(p.tail_phase + t * 7.0 + k * 1.7) * (0.3 + t)
                # 'side' runs across the direction of travel (downward for tails streaming back)
                cl.append((knot[0] + ux * along + uy * side, knot[1] + uy * along - ux * side))
            F.shape(smooth_closed(swallowtail(cl, w0, 6.0), 0.2), pal["band_dark"] if k else pal["band"])

    for pr in back_props:
        pr(F, p, neck)
    # back limbs (far side, darker)
    k = p.limb_k
    bleg = limb((hx - 3, hy), p.bl[0], THIGH * k, p.bl[1], SHIN * k)
    F.stroke(bleg, LEG_W * chunky, pal["suit_back"])
    foot_b = bleg[2]
    F.shape(foot_shape(foot_b, p.bl[1]), pal["foot"])
    barm = limb((shoulder[0] - 3, shoulder[1]), p.ba[0], UPPER * k, p.ba[1], FORE * k)
    F.stroke(barm, ARM_W, pal["suit_back"])
    F.circ(barm[2][0], barm[2][1], 6.5, pal["foot"])

    # body + head
    F.layer()
    F.stroke([(hx, hy - 4), (neck[0], neck[1] + 6)], 34 * chunky, pal["suit"])
    F.circ(head[0], head[1], hr, pal["suit"])
    # soft highlight on the torso's front and the crown
    F.detail(path(d_of([(hx + 9 * chunky, hy - 6), (neck[0] + 11 * chunky, neck[1] + 8)], closed=False),
                  stroke=pal["suit_hi"], stroke_width=6, stroke_linecap="round", fill="none"))
    # crown highlight
    hl = [polar(head[0], head[1], hr - 6, a) for a in range(200, 262, 8)]
    F.detail(path(d_of(hl, closed=False), stroke=pal["suit_hi"], stroke_width=5, stroke_linecap="round",
                  fill="none"))
    # belt
    bl_a = (hx - 15 * chunky, hy - 4)
    bl_b = (hx + 15 * chunky, hy - 9)
    F.detail(path(d_of([bl_a, bl_b], closed=False), stroke=pal["belt"], stroke_width=7, fill="none"))
    # headband across the head
    band = rot_pts(circle_band(head[0], head[1], hr, head[1] - 19, head[1] - 11), head[0], head[1], p.tilt)
    F.detail(path(d_of(band), fill=pal["band"]))
    # face opening
    eyeband = [pt for pt in circle_band(head[0], head[1], hr, head[1] - 7, head[1] + 8) if pt[0] > head[0]]
    eyeband += [(head[0] - 2, head[1] + 8), (head[0] - 2, head[1] - 7)]
    eyeband = rot_pts(eyeband, head[0], head[1], p.tilt)
    F.detail(path(d_of(eyeband), fill=pal["skin"], stroke=INK, stroke_width=3, stroke_linejoin="round"))
    ex, ey = rot_pts([(head[0] + 15, head[1] + 0.5)], head[0], head[1], p.tilt)[0]
    F.detail(eye_svg(ex, ey, p.eye, pal, p.tilt))
    # band knot
    F.detail(circle(knot[0], knot[1], 6, fill=pal["band"], stroke=INK, stroke_width=3))

    # front limbs
    F.layer()
    k = p.limb_k
    fleg = limb((hx + 3, hy), p.fl[0], THIGH * k, p.fl[1], SHIN * k)
    F.stroke(fleg, LEG_W * chunky, pal["suit"])
    F.shape(foot_shape(fleg[2], p.fl[1]), pal["foot"])
    F.detail(path(d_of(sole_line(fleg[2], p.fl[1]), closed=False), stroke=pal["sole"], stroke_width=3,
                  fill="none", stroke_linecap="round"))
    for pr in props:
        pr(F, p, shoulder)
    farm = limb((shoulder[0] + 3, shoulder[1]), p.fa[0], UPPER * k, p.fa[1], FORE * k)
    F.stroke(farm, ARM_W, pal["suit"])
    F.circ(farm[2][0], farm[2][1], 7.0, pal["hand"])
    F.hand = farm[2]
    F.back_hand = barm[2]
    F.head = head
    return F


def swallowtail(centre, w0, w1):
    """A cloth ribbon with a notched end."""
    poly_ = ribbon(centre, w0, w1)
    n = len(centre)
    tip = centre[-1]
    prev = centre[-2]
    dx, dy = tip[0] - prev[0], tip[1] - prev[1]
    ln = math.hypot(dx, dy) or 1.0
    notch = (tip[0] - dx / ln * 5, tip[1] - dy / ln * 5)
    return poly_[:n] + [notch] + poly_[n:]


def foot_shape(at, shin_angle):
    """A tabi boot: a rounded wedge pointing forward, roughly perpendicular to the shin."""
    x, y = at
    a = shin_angle - 90  # the sole runs across the shin's end
    pts_ = [(-6, -5), (11, -4), (13, 1), (10, 5), (-6, 5)]
    ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
    return smooth_closed([(x + u * ca - v * sa, y + u * sa + v * ca) for u, v in pts_], 0.3)


def sole_line(at, shin_angle):
    x, y = at
    a = math.radians(shin_angle - 90)
    ca, sa = math.cos(a), math.sin(a)
    return [(x + u * ca - 4.5 * sa, y + u * sa + 4.5 * ca) for u in (-4, 12)]


def eye_svg(x, y, kind, pal, tilt):
    if kind == "dizzy":
        s = 5.5
        return "\n".join([
            line(x - s, y - s, x + s, y + s, stroke=INK, stroke_width=3.5, stroke_linecap="round"),
            line(x - s, y + s, x + s, y - s, stroke=INK, stroke_width=3.5, stroke_linecap="round")])
    if kind == "closed":
        return path("M%s,%s Q%s,%s %s,%s" % (f(x - 7), f(y), f(x), f(y + 5), f(x + 7), f(y)), fill="none",
                    stroke=INK, stroke_width=3.5, stroke_linecap="round")
    out = [ellipse(x, y, 7.0, 7.5, fill=pal["eye"])]
    if kind == "angry":
        out.append(circle(x + 2.5, y + 1.5, 3.6, fill=pal["pupil"]))
        bx = rot_pts([(x - 9, y - 9), (x + 10, y - 4), (x + 10, y - 9.5)], x, y, tilt * 0)
        out.append(path(d_of(bx), fill=pal["brow"]))
    else:
        out.append(circle(x + 3.0, y + 0.5, 3.8, fill=pal["pupil"]))
        out.append(circle(x + 4.2, y - 1.0, 1.3, fill="#ffffff"))
        out.append(path("M%s,%s L%s,%s" % (f(x - 7), f(y - 8), f(x + 8), f(y - 10)), stroke=pal["brow"],
                        stroke_width=3.5, stroke_linecap="round", fill="none"))
    return "\n".join(out)


SCALE = 1.22


def wall_matrix(y0=160.0, s=SCALE):
    """Runner x (forward) -> up the shaft, runner y (down to the feet) -> left toward the wall; the feet's
    floor lands 3 px from the canvas's left edge."""
    x0 = 3 + (FLOOR + 9) * s
    return "matrix(0 %s %s 0 %s %s)" % (f(-s), f(-s), f(x0), f(y0))


RUN_OLD = [
    Pose(hip=(72, 106), lean=30, tilt=-22, fl=(40, 80), bl=(130, 150), fa=(160, 100), ba=(35, -45), tail_phase=0.0),
    Pose(hip=(72, 101), lean=28, tilt=-20, fl=(98, 108), bl=(8, 100), fa=(125, 65), ba=(60, -5), tail_phase=1.6,
         tail_lift=-6),
    Pose(hip=(72, 106), lean=30, tilt=-22, fl=(130, 150), bl=(40, 80), fa=(35, -45), ba=(160, 100), tail_phase=3.1),
    Pose(hip=(72, 101), lean=28, tilt=-20, fl=(8, 100), bl=(98, 108), fa=(60, -5), ba=(125, 65), tail_phase=4.7,
         tail_lift=-6),
]


RUN = [
    Pose(hip=(72, 116), lean=28, tilt=-20, fl=(35, 80), bl=(135, 150), fa=(165, 105), ba=(30, -50), tail_phase=0.0, tail_dir=-160),
    Pose(hip=(72, 112), lean=26, tilt=-18, fl=(100, 110), bl=(5, 100), fa=(125, 65), ba=(55, -10), tail_phase=1.6,
         tail_lift=-4, tail_dir=-160),
    Pose(hip=(72, 116), lean=28, tilt=-20, fl=(135, 150), bl=(35, 80), fa=(30, -50), ba=(165, 105), tail_phase=3.1, tail_dir=-160),
    Pose(hip=(72, 112), lean=26, tilt=-18, fl=(5, 100), bl=(100, 110), fa=(55, -10), ba=(125, 65), tail_phase=4.7,
         tail_lift=-4, tail_dir=-160),
]


def player_run(i):
    F = build(RUN[i], PLAYER)
    return doc(173, 173, [group(F.render(), transform=wall_matrix())])


def wall_matrix_down(y0=12.0, s=SCALE, c=150.0):
    """Like wall_matrix, but the figure faces down the shaft (runner x mirrored about c)."""
    x0 = 3 + (FLOOR + 9) * s
    return "matrix(0 %s %s 0 %s %s)" % (f(s), f(-s), f(x0), f(y0))


def upright(tx, ty, s=SCALE):
    return "translate(%s %s) scale(%s)" % (f(tx), f(ty), f(s))


def spin_arcs(cx, cy, r, col="#ffffff", op=0.55):
    out = []
    for a0, span, w in ((200, 70, 5), (20, 70, 5), (110, 40, 3.5), (290, 40, 3.5)):
        pts_ = [polar(cx, cy, r, a0 + t) for t in range(0, span + 1, 6)]
        out.append(path(d_of(pts_, closed=False), fill="none", stroke=col, stroke_width=w,
                        stroke_linecap="round", opacity=op))
    return out


def player_air():
    p = Pose(hip=(80, 112), lean=62, tilt=30, fl=(-55, 95), bl=(-40, 110), fa=(35, -40), ba=(10, -55),
             tail_phase=2.0, tail_lift=-8)
    F = build(p, PLAYER)
    body = group(F.render(), transform="translate(86.5 86.5) rotate(-90) scale(1.45) translate(-90 -90)")
    return doc(173, 173, spin_arcs(86.5, 86.5, 80, "#ffffff", 0.55) + [body])


def player_fall():
    p = Pose(hip=(84, 110), lean=-8, tilt=18, fl=(65, 50), bl=(115, 135), fa=(-5, 25), ba=(185, 155),
             tail_phase=0.5, tail_lift=0, eye="dizzy", tail_dir=150, limb_k=1.3)
    F = build(p, PLAYER)
    # a sweat drop and a dizzy swirl above the head
    hx, hy = F.head
    F.detail(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(hx + 30), f(hy + 26), f(hx + 37), f(hy + 14), f(hx + 33), f(hy + 10), f(hx + 26), f(hy + 12),
        f(hx + 30), f(hy + 26)), fill="#8fe3ff", stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
    return doc(173, 173, [group(F.render(), transform="translate(86.5 86.5) rotate(168) scale(1.0) translate(-84 -100)")])


SPIKE_PAL = mk_palette(suit="#55298a", suit_hi="#7a47b8", suit_back="#35175c", band="#36d8e8",
                       band_dark="#1a9fb8", hand="#6d3ba8", foot="#2a1248", sole="#9b6fd6", belt="#36d8e8")
BOMB_PAL = mk_palette(suit="#7b2130", suit_hi="#a83a48", suit_back="#4e131f", band="#ffb12e",
                      band_dark="#d9801a", hand="#93313f", foot="#3a0d16", sole="#c75a66", belt="#ffb12e")
RUNNER_PAL = mk_palette(suit="#2b2b36", suit_hi="#4a4a5c", suit_back="#18181f", band="#ffd23a",
                        band_dark="#e0a20f", hand="#3a3a48", foot="#121217", sole="#6a6a80", belt="#ffd23a")

STANCE = Pose(hip=(74, 108), lean=-4, tilt=22, fl=(45, 105), bl=(128, 100), fa=(-165, -110), ba=(45, 10),
              tail_phase=1.0, eye="angry", tail_dir=165, limb_k=1.2)


def perch():
    """A little wooden bracket sticking out of the left wall for an enemy to stand on."""
    out = []
    wood, wood_hi, wood_dk = "#8a5a3b", "#b07a52", "#5e3a26"
    out.append(path("M0,158 L40,158 L0,170 Z", fill=wood_dk, stroke=INK, stroke_width=4.5, stroke_linejoin="round"))
    out.append(path("M0,146 L114,146 L114,158 L0,158 Z", fill=wood, stroke=INK, stroke_width=4.5,
                    stroke_linejoin="round"))
    out.append(line(4, 149.5, 110, 149.5, stroke=wood_hi, stroke_width=3, stroke_linecap="round"))
    out.append(circle(10, 152.5, 2.4, fill=INK))
    out.append(circle(104, 152.5, 2.4, fill=INK))
    return out


def enemy(pal, hold, chunky=1.0):
    F = build(STANCE, pal, chunky=chunky)
    F.layer()
    hx, hy = F.hand
    hold(F, hx, hy)
    F.layer()
    F.circ(hx, hy, 7.0, pal["hand"])
    fig = group(F.render(), transform="translate(18 -7) scale(1.02)")
    return doc(173, 173, perch() + [fig])


def spike_ninja():
    import props
    return enemy(SPIKE_PAL, lambda F, x, y: props.shuriken(F, x - 9, y - 17, 18, rot=15))


def bomb_ninja():
    import props
    return enemy(BOMB_PAL, lambda F, x, y: props.bomb(F, x - 7, y - 17, 17), chunky=1.15)


def katana(F, hx, hy, angle=-28.0, length=46.0):
    """A drawn sword held at (hx, hy), blade pointing along angle."""
    ux, uy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    px, py = -uy, ux
    grip0 = (hx - ux * 10, hy - uy * 10)
    guard = (hx + ux * 7, hy + uy * 7)
    tip = (guard[0] + ux * length, guard[1] + uy * length)
    F.stroke([grip0, guard], 6, "#3a2a4a")
    blade = [(guard[0] + px * 3.5, guard[1] + py * 3.5), (tip[0] - ux * 8 + px * 3.2, tip[1] - uy * 8 + py * 3.2), tip,
             (guard[0] - px * 3.5, guard[1] - py * 3.5)]
    F.shape(d_of(blade), "#e8eef8")
    F.detail(line(guard[0] + ux * 4 + px * 1.2, guard[1] + uy * 4 + py * 1.2, tip[0] - ux * 10 + px * 1.2,
                  tip[1] - uy * 10 + py * 1.2, stroke="#ffffff", stroke_width=1.6, stroke_linecap="round"))
    F.stroke([(guard[0] + px * 7, guard[1] + py * 7), (guard[0] - px * 7, guard[1] - py * 7)], 4.5, "#ffd23a")


RUNNER = [
    Pose(hip=(62, 112), lean=34, tilt=-8, fl=(25, 75), bl=(140, 160), fa=(40, 5), ba=(150, 100), tail_phase=0.3,
         eye="angry"),
    Pose(hip=(62, 108), lean=32, tilt=-6, fl=(140, 160), bl=(25, 75), fa=(55, 15), ba=(120, 70), tail_phase=3.4,
         eye="angry"),
]


def running_ninja(i):
    F = build(RUNNER[i], RUNNER_PAL)
    F.layer()
    hx, hy = F.hand
    katana(F, hx, hy, angle=-32 + 6 * i)
    F.layer()
    F.circ(hx, hy, 7.0, RUNNER_PAL["hand"])
    return doc(173, 173, [group(F.render(), transform=upright(-4, -22, 1.14))])


def all_sprites():
    for i in range(4):
        save("ninja_run_%d.svg" % (i + 1), player_run(i))
    save("ninja_air.svg", player_air())
    save("ninja_fall.svg", player_fall())
    save("spike_ninja.svg", spike_ninja())
    save("bomb_ninja.svg", bomb_ninja())
    save("running_ninja.svg", running_ninja(0))
    save("running_ninja_2.svg", running_ninja(1))


if __name__ == "__main__":
    all_sprites()
