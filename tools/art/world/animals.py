"""Squirrel and bird hazards (side views facing right; the game mirrors them)."""
from lib import *

SQ = dict(fur="#f0862a", fur_dk="#c25a17", belly="#ffe3b8", tail="#e8731f", tail_hi="#ffb25a", nose="#3a1a12")
BD = dict(body="#2f9bff", body_dk="#1d6fd1", belly="#eaf6ff", beak="#ffc21f", beak_dk="#f08a16", wing="#1f7be8",
          wing_hi="#69c1ff")


def eye(cx, cy, r, look=(1, 0), angry=False):
    out = [circle(cx, cy, r, fill="#ffffff", stroke=INK, stroke_width=2.5),
           circle(cx + look[0] * r * 0.35, cy + look[1] * r * 0.35, r * 0.6, fill=INK),
           circle(cx + look[0] * r * 0.35 + r * 0.22, cy + look[1] * r * 0.35 - r * 0.25, r * 0.2, fill="#ffffff")]
    if angry:
        out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(cx - r * 1.1), f(cy - r * 1.25), f(cx + r * 1.2),
                                                    f(cy - r * 0.55), f(cx + r * 1.15), f(cy - r * 1.25)),
                        fill=INK))
    return "\n".join(out)


def squirrel(frame, raw=False, halo=3.0, halo_col="#fff6e8"):
    F = Figure(ow=4.5, halo=halo, halo_col=halo_col)
    stretch = frame == 0
    # tail (drawn first, behind)
    if stretch:
        tail = [(62, 82), (40, 80), (18, 64), (12, 40), (24, 20), (46, 12), (62, 22), (58, 36), (44, 36),
                (40, 48), (52, 62), (70, 68)]
    else:
        tail = [(66, 86), (42, 88), (20, 76), (10, 52), (16, 26), (36, 10), (60, 12), (66, 28), (54, 32),
                (44, 44), (50, 62), (72, 72)]
    F.shape(smooth_closed(tail, 0.55), SQ["tail"])
    # far legs
    if stretch:
        F.stroke([(82, 92), (66, 104), (56, 106)], 11, SQ["fur_dk"])
        F.stroke([(118, 88), (132, 100), (142, 100)], 9, SQ["fur_dk"])
    else:
        F.stroke([(88, 96), (100, 108), (110, 108)], 11, SQ["fur_dk"])
        F.stroke([(112, 92), (106, 106), (98, 110)], 9, SQ["fur_dk"])
    F.layer()
    # body + head
    if stretch:
        body = [(66, 80), (80, 66), (104, 62), (126, 66), (136, 80), (126, 94), (100, 98), (76, 96)]
        hc = (140, 60)
    else:
        body = [(70, 84), (78, 64), (98, 56), (118, 62), (128, 78), (120, 96), (96, 102), (76, 98)]
        hc = (132, 56)
    F.shape(smooth_closed(body, 0.6), SQ["fur"])
    F.circ(hc[0], hc[1], 21, SQ["fur"])
    snout = [(hc[0] + 8, hc[1] - 6), (hc[0] + 26, hc[1] + 2), (hc[0] + 24, hc[1] + 12), (hc[0] + 8, hc[1] + 16)]
    F.shape(smooth_closed(snout, 0.5), SQ["fur"])
    ear = [(hc[0] - 12, hc[1] - 12), (hc[0] - 8, hc[1] - 34), (hc[0] + 4, hc[1] - 16)]
    F.shape(smooth_closed(ear, 0.2), SQ["fur"])
    # tail highlight stripe and belly
    tl = tail
    F.detail(path(smooth_open([tl[2], tl[3], tl[4], tl[5]], 0.6), fill="none", stroke=SQ["tail_hi"],
                  stroke_width=6, stroke_linecap="round"))
    if stretch:
        belly = [(84, 92), (106, 88), (128, 82), (132, 86), (116, 96), (92, 98)]
    else:
        belly = [(82, 96), (104, 92), (122, 82), (124, 90), (108, 100), (88, 102)]
    F.detail(path(smooth_closed(belly, 0.5), fill=SQ["belly"]))
    F.detail(path(smooth_closed([(hc[0] + 6, hc[1] + 4), (hc[0] + 22, hc[1] + 6), (hc[0] + 20, hc[1] + 14),
                                 (hc[0] + 6, hc[1] + 14)], 0.5), fill=SQ["belly"]))
    F.detail(path(smooth_closed([(hc[0] - 9, hc[1] - 15), (hc[0] - 7, hc[1] - 27), (hc[0] - 1, hc[1] - 16)], 0.2),
                  fill="#ffb5a0"))
    F.detail(eye(hc[0] + 4, hc[1] - 4, 7.5, (0.8, 0.2), angry=True))
    F.detail(ellipse(hc[0] + 25, hc[1] + 4, 4, 3.5, fill=SQ["nose"]))
    F.detail(path("M%s,%s l6,0 l0,5 l-6,0 Z" % (f(hc[0] + 15), f(hc[1] + 15)), fill="#ffffff", stroke=INK,
                  stroke_width=1.8, stroke_linejoin="round"))
    # back stripe
    F.detail(path(smooth_open([body[1], body[2], body[3]], 0.5), fill="none", stroke=SQ["fur_dk"],
                  stroke_width=5, stroke_linecap="round", transform="translate(2 6)"))
    F.layer()
    # near legs
    if stretch:
        F.stroke([(78, 90), (60, 100), (50, 98)], 12, SQ["fur"])
        F.stroke([(122, 86), (138, 94), (150, 92)], 10, SQ["fur"])
    else:
        F.stroke([(84, 94), (98, 104), (112, 104)], 12, SQ["fur"])
        F.stroke([(116, 88), (112, 104), (102, 108)], 10, SQ["fur"])
    if raw:
        return F
    return doc(173, 130, [group(F.render(), transform="translate(0 4)")])


def bird(frame, raw=False, halo=3.0, halo_col="#fff6e8"):
    F = Figure(ow=4.5, halo=halo, halo_col=halo_col)
    up = frame == 0
    bc = (88, 74)
    # tail feathers
    F.shape(d_of([(bc[0] - 26, bc[1] - 2), (bc[0] - 64, bc[1] - 16), (bc[0] - 58, bc[1] + 2),
                  (bc[0] - 66, bc[1] + 14), (bc[0] - 26, bc[1] + 14)]), BD["body_dk"])
    # far wing
    if up:
        F.shape(smooth_closed([(bc[0] - 4, bc[1] - 20), (bc[0] + 6, bc[1] - 56), (bc[0] + 20, bc[1] - 62),
                               (bc[0] + 22, bc[1] - 34), (bc[0] + 14, bc[1] - 14)], 0.4), BD["wing"])
    else:
        F.shape(smooth_closed([(bc[0] + 2, bc[1] + 4), (bc[0] + 14, bc[1] + 40), (bc[0] + 26, bc[1] + 42),
                               (bc[0] + 24, bc[1] + 14)], 0.4), BD["wing"])
    F.layer()
    F.circ(bc[0], bc[1], 33, BD["body"])
    # crest
    F.shape(smooth_closed([(bc[0] + 2, bc[1] - 30), (bc[0] - 8, bc[1] - 50), (bc[0] + 8, bc[1] - 40),
                           (bc[0] + 12, bc[1] - 54), (bc[0] + 20, bc[1] - 30)], 0.3), BD["body"])
    # beak
    F.shape(d_of([(bc[0] + 26, bc[1] - 10), (bc[0] + 60, bc[1] + 2), (bc[0] + 28, bc[1] + 12)]), BD["beak"])
    F.detail(path(d_of([(bc[0] + 28, bc[1] + 2), (bc[0] + 60, bc[1] + 2), (bc[0] + 28, bc[1] + 12)]),
                  fill=BD["beak_dk"]))
    F.detail(line(bc[0] + 30, bc[1] + 2, bc[0] + 56, bc[1] + 2, stroke=INK, stroke_width=2.5, stroke_linecap="round"))
    # belly
    F.detail(path(smooth_closed([(bc[0] - 12, bc[1] + 14), (bc[0] + 6, bc[1] + 2), (bc[0] + 26, bc[1] + 10),
                                 (bc[0] + 18, bc[1] + 28), (bc[0] - 4, bc[1] + 31)], 0.5), fill=BD["belly"]))
    F.detail(eye(bc[0] + 12, bc[1] - 10, 8.5, (0.8, 0.35), angry=True))
    # body shine
    F.detail(path("M%s,%s A24,24 0 0 1 %s,%s" % (f(bc[0] - 22), f(bc[1] - 8), f(bc[0] - 8), f(bc[1] - 24)),
                  fill="none", stroke=BD["wing_hi"], stroke_width=5, stroke_linecap="round"))
    # feet tucked
    F.layer()
    F.stroke([(bc[0] - 2, bc[1] + 30), (bc[0] - 8, bc[1] + 40)], 4, BD["beak_dk"])
    F.stroke([(bc[0] + 8, bc[1] + 30), (bc[0] + 4, bc[1] + 41)], 4, BD["beak_dk"])
    F.layer()
    # near wing
    if up:
        wing = [(bc[0] - 20, bc[1] - 4), (bc[0] - 36, bc[1] - 38), (bc[0] - 34, bc[1] - 60), (bc[0] - 20, bc[1] - 58),
                (bc[0] - 6, bc[1] - 32), (bc[0] - 2, bc[1] - 6)]
    else:
        wing = [(bc[0] - 20, bc[1] - 2), (bc[0] - 30, bc[1] + 30), (bc[0] - 20, bc[1] + 52), (bc[0] - 6, bc[1] + 46),
                (bc[0] + 4, bc[1] + 20), (bc[0] + 6, bc[1] + 2)]
    F.shape(smooth_closed(wing, 0.45), BD["wing"])
    sgn = -1 if up else 1
    dx = -8 if up else 0
    for k in range(3):
        y0 = bc[1] + sgn * (22 + k * 11)
        F.detail(line(bc[0] - 24 + k * 2 + dx, y0, bc[0] - 10 + k * 2 + dx, y0 + sgn * 4, stroke=BD["wing_hi"], stroke_width=3,
                      stroke_linecap="round"))
    if raw:
        return F
    return doc(173, 130, [group(F.render(), transform="translate(4 %s)" % ("6" if up else "-6"))])


def all_sprites():
    save("squirrel_1.svg", squirrel(0))
    save("squirrel_2.svg", squirrel(1))
    save("bird_1.svg", bird(0))
    save("bird_2.svg", bird(1))


if __name__ == "__main__":
    all_sprites()
