"""Round buttons, wide buttons and switches."""
import os
from svglib import SVG, Pen, draw_glyph, INK, rrect_d, mix
import glyphs as G

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content", "sprites", "ui")

# top, bottom, lip (the darker rim under the face)
COL = {
    "green": ("#8ff05a", "#3db82e", "#23801e"),
    "orange": ("#ffc64d", "#f57c1f", "#b6530f"),
    "blue": ("#6fd2ff", "#2a86ea", "#1b52a8"),
    "red": ("#ff7a7a", "#e3334a", "#a11d33"),
    "purple": ("#d59bff", "#8a4ff0", "#5a2aa8"),
    "yellow": ("#fff06a", "#ffbe22", "#c27a0c"),
    "teal": ("#6ff5d8", "#17b3a3", "#0b7870"),
    "indigo": ("#8c9bff", "#4c5ee0", "#2f3a9c"),
    "grey": ("#d6d9e3", "#9097ab", "#5f6579"),
}


def round_button(fn, colour, glyph, size=160, glyph_scale=1.0, extra=None, pal=None):
    s = SVG(size, size)
    top, bot, lip = COL[colour]
    c = size / 2
    R = size * 0.465
    s.circle(c, c + size * 0.035, R, fill=INK, opacity=0.35)          # soft drop shadow
    s.circle(c, c, R, fill=INK)                                         # outline
    s.circle(c, c + size * 0.02, R - size * 0.045, fill=lip)           # rim
    s.circle(c, c - size * 0.02, R - size * 0.06,
             fill=s.rad(c, c - size * 0.25, R * 1.3, [(0, top), (1, bot)]))
    s.ellipse(c, c - size * 0.22, R * 0.58, R * 0.27, fill="#ffffff", opacity=0.28)  # gloss
    pen = Pen(c, c - size * 0.015, size * 0.0078 * glyph_scale)
    p = {"main": "#ffffff", "hole": bot, "slash": "#ff3b4e"}
    if pal:
        p.update(pal)
    draw_glyph(s, glyph, pen, p, outline=size * 0.022, ocol=INK, shadow=(0, size * 0.025, INK, 0.3))
    if extra:
        extra(s)
    s.save(os.path.join(OUT, fn))


def video_badge(s, size=160):
    # Small "watch an ad" badge in the top-right corner.
    x, y, w, h = size * 0.60, size * 0.02, size * 0.38, size * 0.27
    s.rect(x, y + 3, w, h, rx=h * 0.4, fill=INK, opacity=0.35)
    s.rect(x, y, w, h, rx=h * 0.4, fill=INK)
    s.rect(x + 4, y + 4, w - 8, h - 8, rx=h * 0.3, fill=s.lin(0, y, 0, y + h, [(0, "#fff06a"), (1, "#ffae1a")]))
    draw_glyph(s, G.play_badge(), Pen(x + w / 2 + 1, y + h / 2, size * 0.0062), {"main": INK})


def switch(fn, glyph, on, colour):
    size = 160
    s = SVG(size, size)
    top, bot, lip = COL[colour if on else "grey"]
    s.rect(6, 12, 148, 146, rx=40, fill=INK, opacity=0.35)
    s.rect(6, 6, 148, 146, rx=40, fill=INK)
    s.rect(13, 16, 134, 130, rx=33, fill=lip)
    s.rect(13, 11, 134, 126, rx=33, fill=s.lin(0, 11, 0, 137, [(0, top), (1, bot)]))
    s.rect(24, 18, 112, 38, rx=19, fill="#ffffff", opacity=0.25 if on else 0.18)
    pen = Pen(80, 76, 1.2)
    main = "#ffffff" if on else "#eef0f5"
    g = glyph if on else glyph + G.slash()
    draw_glyph(s, g, pen, {"main": main, "hole": bot, "slash": "#ff3b4e"}, outline=3.5,
               shadow=(0, 4, INK, 0.3))
    # a small status lamp tells on from off at a glance, even for colour-blind players
    lamp = "#7dff6a" if on else "#5f6579"
    s.circle(130, 130, 11, fill=INK)
    s.circle(130, 130, 7, fill=lamp)
    if on:
        s.circle(128, 128, 2.5, fill="#ffffff", opacity=0.8)
    s.save(os.path.join(OUT, fn))


def wide_button(fn, colour, disabled=False):
    w, h = 520, 150
    s = SVG(w, h)
    top, bot, lip = COL[colour]
    r = 58
    s.path(rrect_d(6, 14, w - 12, h - 18, r), fill=INK, opacity=0.35)
    s.path(rrect_d(6, 6, w - 12, h - 18, r), fill=INK)
    s.path(rrect_d(14, 18, w - 28, h - 36, r - 8), fill=lip)
    s.path(rrect_d(14, 13, w - 28, h - 40, r - 8), fill=s.lin(0, 13, 0, 123, [(0, top), (1, bot)]))
    if not disabled:
        s.path(rrect_d(34, 20, w - 68, 34, 17), fill="#ffffff", opacity=0.3)
        s.circle(52, 37, 6, fill="#ffffff", opacity=0.55)
    else:
        s.path(rrect_d(34, 20, w - 68, 34, 17), fill="#ffffff", opacity=0.12)
    s.save(os.path.join(OUT, fn))


def main():
    os.makedirs(OUT, exist_ok=True)
    round_button("btn_pause.svg", "yellow", G.pause(), pal={"hole": "#ffbe22"})
    round_button("btn_play.svg", "green", G.play(), glyph_scale=1.1)
    round_button("btn_home.svg", "blue", G.home())
    round_button("btn_restart.svg", "orange", G.restart())
    round_button("btn_retry.svg", "green", G.retry())
    round_button("btn_close.svg", "red", G.close())
    round_button("btn_info.svg", "teal", G.info())
    round_button("btn_shop.svg", "purple", G.shop())
    round_button("btn_settings.svg", "indigo", G.gear())
    round_button("btn_shield.svg", "blue", G.shield(), extra=video_badge, pal={"hole": "#2a86ea"})
    round_button("btn_privacy.svg", "teal", G.privacy())
    round_button("btn_back.svg", "orange", G.back())
    for nm, col in (("green", "green"), ("orange", "orange"), ("blue", "blue")):
        wide_button(f"btn_wide_{nm}.svg", col)
    wide_button("btn_wide_grey.svg", "grey", disabled=True)
    switch("sw_sound_on.svg", G.sound_on(), True, "green")
    switch("sw_sound_off.svg", G.sound_on(), False, "green")
    switch("sw_music_on.svg", G.music(), True, "purple")
    switch("sw_music_off.svg", G.music(), False, "purple")
    switch("sw_haptic_on.svg", G.haptic(), True, "orange")
    switch("sw_haptic_off.svg", G.haptic(), False, "orange")


if __name__ == "__main__":
    main()
