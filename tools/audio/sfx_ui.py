"""Interface sounds: count-down, buttons, the fail panel and the high-score chimes."""

from dsp import (env, glide, mix, mul, n_of, osc, reverb, svf)
from sfx_parts import (burst, chime, click, thump)
from sfx_power import PENTA


def count_tick(rng):
    """A clean beep on a small drum, one per count-down step."""
    n = n_of(0.22)
    beep = mix(osc(987.77, n), (osc(1975.5, n), 0.12))
    beep = mul(beep, env(n, 0.002, 0.16, hold=0.04))
    drum = mix((thump(190.0, 125.0, 0.12, 0.08, sweep=0.03), 1.0), (click(rng, 0.006, 2000.0), 0.5))
    return mix((beep, 0.7), (drum, 0.55))


def button(rng):
    """A crisp short click."""
    n = n_of(0.05)
    blip = mul(osc(glide(1500.0, 950.0, n_of(0.025)) + [950.0] * (n - n_of(0.025)), n), env(n, 0.0005, 0.04))
    return mix((blip, 0.8), (click(rng, 0.006, 3200.0), 0.6), (thump(320.0, 220.0, 0.03, 0.025, sweep=0.01), 0.3))


def fail_pop(rng):
    """The fail panel pops in: a soft bloop stepping down."""
    def bloop(f0, f1, dur):
        n = n_of(dur)
        tone = mix(osc(glide(f0, f1, n_of(0.12)) + [f1] * (n - n_of(0.12)), n), (osc(f1 * 2.0, n), 0.08))
        return mul(tone, env(n, 0.003, dur * 0.9))
    pop = burst(rng, 0.02, 1200.0, 0.015, mode="lp")
    sig = mix((pop, 0.4), (bloop(700.0, 392.0, 0.3), 0.8), (bloop(520.0, 261.6, 0.4), 0.7, 0.13))
    return reverb(svf(sig, 3500.0, 0.7, "lp"), mix_wet=0.18, room=0.6, damp=0.5, tail=0.25)


def highscore(step):
    """Celebration chime; each step starts one note higher on the pentatonic scale."""
    def make(rng):
        root = 7 + step
        notes = [(root, 0.0), (root + 2, 0.06), (root + 5 if root + 5 < len(PENTA) else root + 3, 0.12)]
        layers = [(chime(PENTA[i], 0.9, 1.1, rng), 0.45, t) for i, t in notes]
        layers.append((click(rng, 0.005, 6000.0), 0.25))
        return reverb(mix(*layers), mix_wet=0.2, room=0.7, damp=0.3, tail=0.4)
    make.__doc__ = "bright rising chime, step %d" % (step + 1)
    return make


EFFECTS = [
    ("count_tick", "CountClip", "clean beep on a small drum", count_tick, -60.0),
    ("button", "ButtonCLip", "crisp short click", button, -60.0),
    ("fail_pop", "FailPopClip", "soft two-step bloop down as the panel appears", fail_pop, -60.0),
] + [
    ("highscore_%d" % (k + 1), "HighScoreClips", "bright chime arpeggio, step %d of 5 (rising)" % (k + 1),
     highscore(k), -60.0)
    for k in range(5)
]
