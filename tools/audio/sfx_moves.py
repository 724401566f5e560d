"""The ninja's own movement: leaps, landings, the fall and the wall-running footsteps."""

from dsp import (SR, env, glide, line, mix, modal, mul, n_of, noise, osc, place, reverb, svf)
from sfx_parts import (burst, click, formant_voice, thump, tremolo, vibrato)


def jump_1(rng):
    """Airy swoosh that rises with the leap."""
    n = n_of(0.32)
    sweep = glide(500.0, 3800.0, n, curve=0.8)
    air = svf(noise(n, rng), sweep, 2.2, "bp")
    body = svf(noise(n, rng), 900.0, 0.7, "lp")
    shape = line([(0.0, 0.45), (0.03, 0.85), (0.11, 1.0), (0.32, 0.0)], n)
    fwip = mul(osc(glide(260.0, 640.0, n), n), env(n, 0.004, 0.18))
    return mix((mul(air, shape), 1.0), (mul(body, shape), 0.25), (fwip, 0.12))


def jump_2(rng):
    """Two quick cloth flaps: the ninja tucks into a spin."""
    def flap(dur, f0, f1, seed_gain):
        n = n_of(dur)
        sig = svf(noise(n, rng), glide(f0, f1, n), 2.2, "bp")
        sig = tremolo(sig, 38.0, 0.55)
        return mul(sig, line([(0.0, 0.5), (0.015, 1.0), (dur, 0.0)], n)), seed_gain
    a, ga = flap(0.13, 320.0, 1500.0, 1.0)
    b, gb = flap(0.15, 420.0, 2000.0, 0.75)
    low = mul(osc(glide(150.0, 220.0, n_of(0.1)), n_of(0.1)), env(n_of(0.1), 0.003, 0.08))
    return mix((a, ga), (b, gb, 0.11), (low, 0.18))


def jump_3(rng):
    """Short bright swish, like a blade of air."""
    n = n_of(0.2)
    sweep = glide(2200.0, 7500.0, n, curve=0.7)
    whistle = svf(noise(n, rng), sweep, 4.0, "bp")
    hiss = svf(noise(n, rng), 3000.0, 0.7, "hp")
    shape = line([(0.0, 0.6), (0.008, 1.0), (0.05, 0.8), (0.2, 0.0)], n)
    return mix((mul(whistle, shape), 1.0), (mul(hiss, shape), 0.25))


def land_1(rng):
    """Soft-soled feet on a wooden wall: low thud and a short woody knock."""
    n = n_of(0.3)
    knock = modal([(205.0, 0.14, 0.5), (560.0, 0.1, 0.35), (1120.0, 0.07, 0.22), (1860.0, 0.05, 0.12)],
                  n, rng, jitter=0.02)
    knock = mul(knock, env(n, 0.0008, 0.2))
    sig = mix((thump(170.0, 62.0, 0.3, 0.2, sweep=0.07), 1.0), (knock, 0.8),
              (burst(rng, 0.04, 2600.0, 0.025, q=1.0), 0.35))
    return reverb(sig, mix_wet=0.12, room=0.55, damp=0.5, tail=0.1)


def land_2(rng):
    """Slap on stone: a hard crack, a flat body and a little grit."""
    crack = burst(rng, 0.05, 3500.0, 0.03, mode="hp", q=0.7)
    slap = burst(rng, 0.1, 950.0, 0.07, q=0.8)
    low = thump(115.0, 46.0, 0.25, 0.16, sweep=0.05)
    n = n_of(0.16)
    grit = svf(noise(n, rng), 1600.0, 0.7, "lp")
    e = env(n, 0.002, 0.12)
    grit = mul(grit, [e[i] * (1.0 if rng.random() < 0.35 else 0.25) for i in range(n)])
    sig = mix((crack, 0.6), (slap, 0.9), (low, 0.9), (grit, 0.35, 0.005))
    return reverb(sig, mix_wet=0.2, room=0.62, damp=0.25, tail=0.12)


def land_3(rng):
    """Hollow bamboo: a tuned 'tok' with a short foot thud under it."""
    n = n_of(0.25)
    tube = modal([(415.0, 0.11, 1.0), (838.0, 0.07, 0.35), (1290.0, 0.05, 0.2), (2510.0, 0.025, 0.1)], n, rng)
    tube = mul(tube, env(n, 0.0006, 0.16))
    sig = mix((tube, 0.8), (thump(135.0, 72.0, 0.18, 0.12), 0.7), (click(rng, 0.006, 2500.0), 0.4))
    return reverb(sig, mix_wet=0.1, room=0.5, damp=0.5, tail=0.12)


def fall_1(rng):
    """The ninja slips off the wall, then a slide whistle drops away."""
    n = n_of(1.35)
    pitch = vibrato(glide(1500.0, 240.0, n, curve=0.85), 6.5, 0.018, delay=0.15)
    tone = mix(osc(pitch, n), (osc([2 * f for f in pitch], n), 0.12))
    breath = svf(noise(n, rng), pitch, 9.0, "bp")
    shape = line([(0.0, 0.0), (0.04, 1.0), (0.9, 0.85), (1.35, 0.0)], n)
    m = n_of(0.14)
    slip = mul(svf(noise(m, rng), glide(2600.0, 700.0, m), 1.5, "bp"), env(m, 0.002, 0.12))
    return mix((slip, 1.0), (thump(180.0, 90.0, 0.1, 0.07), 0.6), (mul(tone, shape), 0.32, 0.02),
               (mul(breath, shape), 0.12, 0.02))


def fall_2(rng):
    """A cartoon cry, 'waaah' sinking to 'ooh'."""
    n = n_of(1.2)
    pitch = line([(0.0, 540.0), (0.1, 610.0), (1.2, 170.0)], n)
    pitch = vibrato(pitch, 5.5, 0.035, delay=0.1)
    buzz = mix(osc(pitch, n, "saw"), (osc([f * 1.006 for f in pitch], n, "saw"), 0.5))
    f1 = line([(0.0, 820.0), (0.3, 760.0), (1.2, 380.0)], n)
    f2 = line([(0.0, 1250.0), (0.3, 1150.0), (1.2, 760.0)], n)
    voice = formant_voice(buzz, f1, f2, 2600.0, q=4.0)
    breath = svf(noise(n, rng), 1800.0, 1.0, "bp")
    shape = line([(0.0, 0.5), (0.02, 1.0), (0.8, 0.8), (1.2, 0.0)], n)
    sig = mix((mul(voice, shape), 1.0), (mul(breath, shape), 0.06))
    return reverb(sig, mix_wet=0.18, room=0.6, damp=0.4, tail=0.25)


FOOTSTEP_LOOP_S = 1.6
FOOTSTEP_COUNT = 10


def footstep(rng, left):
    """One light step: a soft toe thump and a scuff of cloth on the wall."""
    pitch = 1.0 + rng.uniform(-0.06, 0.06) - (0.05 if left else 0.0)
    body = thump(150.0 * pitch, 82.0 * pitch, 0.09, 0.055, sweep=0.03)
    scuff = burst(rng, 0.06, 1700.0 * pitch, 0.035, q=1.1)
    tap = click(rng, 0.004, 3500.0)
    return mix((body, 0.75), (scuff, 0.55), (tap, 0.25))


def footsteps_loop(rng):
    """Quick steps up a wall; steps that overhang the end fold onto the start so it loops."""
    n = n_of(FOOTSTEP_LOOP_S)
    out = [0.0] * n
    step = n // FOOTSTEP_COUNT
    for k in range(FOOTSTEP_COUNT):
        left = k % 2 == 0
        jitter = 0 if k == 0 else int(rng.uniform(-0.006, 0.006) * SR)
        level = (1.0 if left else 0.82) * 10.0 ** (rng.uniform(-1.5, 1.0) / 20.0)
        place(out, footstep(rng, left), k * step + jitter, level, wrap=True)
    return out


EFFECTS = [
    ("jump_1", "NunJumpClips", "airy swoosh rising with the leap", jump_1, -60.0),
    ("jump_2", "NunJumpClips", "double cloth flap, a tucked spin", jump_2, -60.0),
    ("jump_3", "NunJumpClips", "short bright swish", jump_3, -60.0),
    ("land_1", "NunJLandingClips", "thud and knock on a wooden wall", land_1, -48.0),
    ("land_2", "NunJLandingClips", "slap on stone with a little grit", land_2, -48.0),
    ("land_3", "NunJLandingClips", "hollow bamboo tok", land_3, -48.0),
    ("fall_1", "NinjaFallClips", "slip off the wall, then a descending slide whistle", fall_1, -60.0),
    ("fall_2", "NinjaFallClips", "cartoon cry sinking from 'waaah' to 'ooh'", fall_2, -60.0),
    ("footsteps_loop", "FootStepClip", "light quick steps on a wall, seamless loop", footsteps_loop, None),
]
