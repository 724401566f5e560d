"""Boosted figures: the ninja riding the spirit of the kind it has beaten three times in a row."""
from lib import *
import animals
import ninja
import props

KINDS = {
    "squirrel": dict(col="#ff9a2e", glow="#ffc46b", halo="#ffe2b0"),
    "bird": dict(col="#38c6ff", glow="#8fe3ff", halo="#d6f6ff"),
    "spike": dict(col="#b57bff", glow="#d4b0ff", halo="#efe0ff"),
    "bomb": dict(col="#ff4b4b", glow="#ff9a7a", halo="#ffe0d0"),
}

RIDER = ninja.Pose(hip=(76, 118), lean=18, tilt=-14, fl=(0, 75), bl=(12, 85), fa=(20, -5), ba=(35, 10),
                   tail_phase=1.2, tail_lift=-4)


def glow(kind):
    k = KINDS[kind]
    defs = [rad_grad("aura", 108, 108, 108, [(0, k["glow"], 0.95), (0.45, k["col"], 0.55), (1, k["col"], 0)])]
    body = [circle(108, 108, 108, fill="url(#aura)")]
    # a bright rim and a few sparkles: the figure is charged up
    body.append(circle(108, 108, 100, fill="none", stroke=k["glow"], stroke_width=4, opacity=0.5))
    for x, y, r in ((30, 60, 9), (186, 150, 8), (176, 40, 6), (44, 172, 6)):
        body.append(poly(star_pts(x, y, 4, r, r * 0.3), fill="#ffffff", opacity=0.9))
    return defs, body


def rider(kind, tx, ty, s, rot=0.0):
    F = ninja.build(RIDER, ninja.PLAYER, halo=4.0, halo_col=KINDS[kind]["halo"])
    return group(F.render(), transform="translate(%s %s) rotate(%s) scale(%s) translate(-80 -118)" % (
        f(tx), f(ty), f(rot), f(s)))


def boost_squirrel():
    defs, body = glow("squirrel")
    S = animals.squirrel(0, raw=True, halo=4.0, halo_col=KINDS["squirrel"]["halo"])
    body.append(group(S.render(), transform="translate(112 122) rotate(-30) scale(1.0) translate(-92 -70)"))
    body.append(rider("squirrel", 94, 98, 0.72, -30))
    return doc(216, 216, body, defs)


def boost_bird():
    defs, body = glow("bird")
    B = animals.bird(0, raw=True, halo=4.0, halo_col=KINDS["bird"]["halo"])
    body.append(group(B.render(), transform="translate(116 126) rotate(-24) scale(1.15) translate(-88 -74)"))
    body.append(rider("bird", 84, 100, 0.7, -24))
    return doc(216, 216, body, defs)


def boost_spike():
    defs, body = glow("spike")
    F = Figure(ow=4.5, halo=4.0, halo_col=KINDS["spike"]["halo"])
    props.shuriken(F, 108, 130, 56, rot=20)
    for a0 in (20, 200):
        pts_ = [polar(108, 130, 74, a0 + t) for t in range(0, 80, 6)]
        body.append(path(d_of(pts_, closed=False), fill="none", stroke="#ffffff", stroke_width=6,
                         stroke_linecap="round", opacity=0.75))
    body += F.render()
    body.append(rider("spike", 108, 70, 0.76, -8))
    return doc(216, 216, body, defs)


def boost_bomb():
    defs, body = glow("bomb")
    # exhaust flame from the back of the bomb (down-left, the bomb flies up-right)
    fl = [(80, 128), (96, 150), (70, 178), (26, 204), (52, 160)]
    body.append(path(smooth_closed(fl, 0.5), fill="#ffb12e", stroke="#ff5a1a", stroke_width=4,
                     stroke_linejoin="round"))
    fl2 = [(84, 136), (90, 150), (68, 170), (44, 186), (62, 156)]
    body.append(path(smooth_closed(fl2, 0.5), fill="#fff2b0"))
    F = Figure(ow=4.5, halo=4.0, halo_col=KINDS["bomb"]["halo"])
    props.bomb(F, 112, 118, 44, fuse_len=1.0)
    body.append(group(F.render(), transform="rotate(8 112 118)"))
    body.append(rider("bomb", 104, 72, 0.78, -20))
    return doc(216, 216, body, defs)


def all_sprites():
    save("boost_squirrel.svg", boost_squirrel())
    save("boost_bird.svg", boost_bird())
    save("boost_spike.svg", boost_spike())
    save("boost_bomb.svg", boost_bomb())


if __name__ == "__main__":
    all_sprites()
