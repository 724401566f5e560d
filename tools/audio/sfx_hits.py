"""Hazards destroyed by the ninja or stopped by the shield."""

from dsp import (env, fm, glide, line, mix, modal, mul, n_of, noise, osc, reverb, softclip, svf)
from sfx_parts import (burst, click, grain_cloud, metal, thump, tremolo, vibrato)


def squeak(rng, dur, contour, rate=24.0):
    n = n_of(dur)
    pitch = vibrato(line(contour, n), rate, 0.04)
    tone = mix(osc(pitch, n, "tri"), (osc([2 * f for f in pitch], n), 0.18))
    return mul(tone, env(n, 0.006, dur * 0.8, hold=dur * 0.35))


def pop(f0, f1, dur=0.06):
    n = n_of(dur)
    return mul(osc(glide(f0, f1, n_of(0.035)) + [f1] * (n - n_of(0.035)), n), env(n, 0.0005, dur))


def squirrel_hit_1(rng):
    """A pop and a single indignant squeak."""
    return mix((pop(1000.0, 180.0), 0.9), (click(rng, 0.008, 2500.0), 0.5),
               (squeak(rng, 0.16, [(0.0, 1800.0), (0.04, 3000.0), (0.16, 2250.0)]), 0.55, 0.015))


def squirrel_hit_2(rng):
    """A bubbly plop, a puff of fur and a higher 'eek-eek'."""
    fur = burst(rng, 0.14, 2400.0, 0.1, mode="lp", q=0.7, attack=0.004)
    return mix((pop(520.0, 120.0, 0.09), 1.0), (fur, 0.35),
               (squeak(rng, 0.075, [(0.0, 2600.0), (0.025, 3700.0), (0.075, 3100.0)], 30.0), 0.5, 0.02),
               (squeak(rng, 0.09, [(0.0, 2800.0), (0.03, 3900.0), (0.09, 2900.0)], 30.0), 0.5, 0.115))


def spike_hit_1(rng):
    """A bright ringing clang on a steel spike."""
    ring = metal(620.0, [1.0, 2.32, 4.25, 6.63, 9.38], [0.9, 0.65, 0.45, 0.3, 0.2],
                 [1.0, 0.7, 0.5, 0.35, 0.25], 0.9, rng)
    hit = burst(rng, 0.03, 4500.0, 0.02, mode="hp")
    sig = mix((ring, 0.6), (hit, 0.5), (thump(260.0, 130.0, 0.12, 0.08), 0.4))
    return softclip(sig, 1.3)


def spike_hit_2(rng):
    """A heavy clank with a grinding buzz and a long blade 'shing'."""
    n = n_of(0.65)
    ring = metal(230.0, [1.0, 1.51, 2.63, 3.91, 5.2, 7.1], [0.45, 0.4, 0.32, 0.25, 0.2, 0.15],
                 [1.0, 0.8, 0.6, 0.5, 0.35, 0.25], 0.65, rng, detune=0.008)
    grind = mul(ring, osc(170.0, n))
    shing = burst(rng, 0.65, 6200.0, 0.45, q=6.0, attack=0.003)
    sig = mix((ring, 0.55), (grind, 0.3), (shing, 0.35), (thump(120.0, 55.0, 0.2, 0.14), 0.8),
              (click(rng, 0.01, 2000.0), 0.5))
    return softclip(sig, 1.6)


def squawk(rng, dur, contour, shape="saw", rough=55.0):
    n = n_of(dur)
    pitch = line(contour, n)
    src = osc(pitch, n, shape)
    src = mul(src, osc(rough, n, "square", duty=0.6))  # the rasp of a bird's call
    src = mix(src, (noise(n, rng), 0.15))
    voice = mix((svf(src, 1450.0, 3.0, "bp"), 1.0), (svf(src, 2900.0, 4.0, "bp"), 0.6), (svf(src, 900.0, 0.7, "lp"), 0.3))
    return mul(voice, env(n, 0.004, dur * 0.7, hold=dur * 0.4))


def feathers(rng, dur, bright):
    n = n_of(dur)
    puff = svf(noise(n, rng), bright, 0.6, "lp")
    puff = tremolo(puff, 24.0, 0.7, rate_end=11.0)
    return mul(puff, env(n, 0.02, dur * 0.9))


def bird_hit_1(rng):
    """Soft thwap, a falling squawk and a puff of feathers."""
    return mix((thump(210.0, 90.0, 0.1, 0.08), 0.6),
               (squawk(rng, 0.2, [(0.0, 900.0), (0.05, 1050.0), (0.2, 640.0)]), 0.9),
               (feathers(rng, 0.4, 3200.0), 0.45, 0.03))


def bird_hit_2(rng):
    """A sharp slap and a higher 'caw-caw', feathers everywhere."""
    slap = burst(rng, 0.04, 2200.0, 0.03, mode="hp")
    caw = [(0.0, 1300.0), (0.03, 1620.0), (0.09, 1100.0)]
    fluff = feathers(rng, 0.5, 6500.0)
    return mix((slap, 0.7), (squawk(rng, 0.09, caw, "square", 70.0), 0.7, 0.005),
               (squawk(rng, 0.1, caw, "square", 70.0), 0.6, 0.13), (fluff, 0.5))


def bomb_hit_1(rng):
    """A big boom with a long rumble."""
    n = n_of(1.5)
    crack = burst(rng, 0.06, 5000.0, 0.05, mode="lp", q=0.6)
    sub = mul(osc(glide(110.0, 32.0, n, curve=0.5), n), env(n, 0.002, 1.1))
    rumble = svf(noise(n, rng), glide(3000.0, 110.0, n, curve=0.45), 0.8, "lp")
    rumble = mul(rumble, env(n, 0.003, 1.4))
    sig = softclip(mix((crack, 0.9), (sub, 1.0), (rumble, 1.3)), 2.2)
    return reverb(sig, mix_wet=0.2, room=0.75, damp=0.5, tail=0.5)


def bomb_hit_2(rng):
    """A snappier 'kaboom' that rains crackling debris."""
    n = n_of(1.0)
    boom = mul(osc(glide(170.0, 48.0, n, curve=0.5), n), env(n, 0.001, 0.55))
    blast = burst(rng, 0.5, glide(7000.0, 400.0, n_of(0.5)), 0.35, mode="lp", q=0.9)

    def debris(k):
        return burst(rng, 0.02, rng.uniform(1800.0, 5200.0), 0.012, q=2.0)
    crackle = grain_cloud(rng, 1.0, 70, debris, density_decay=0.3)
    sig = mix((boom, 1.0), (blast, 1.0), (crackle, 0.45, 0.04), (click(rng, 0.01, 1500.0), 0.6))
    return reverb(softclip(sig, 1.8), mix_wet=0.15, room=0.6, damp=0.4, tail=0.35)


def tile(rng, base, ring):
    parts = [(base, ring, 1.0), (base * 2.13, ring * 0.7, 0.6), (base * 3.47, ring * 0.5, 0.35)]
    n = n_of(ring * 1.2)
    return mix((modal(parts, n, rng, jitter=0.03), 0.8), (burst(rng, 0.01, base * 1.5, 0.008, q=1.5), 0.4))


def roof_hit_1(rng):
    """Roof tiles shatter: an impact crash, then many small clinking shards."""
    impact = mix((thump(140.0, 60.0, 0.2, 0.15), 0.8), (burst(rng, 0.25, 1800.0, 0.18, q=0.7), 0.8))
    shards = grain_cloud(rng, 0.7, 16, lambda k: tile(rng, rng.uniform(1800.0, 3800.0), rng.uniform(0.04, 0.1)), 0.18)
    chunks = grain_cloud(rng, 0.6, 4, lambda k: burst(rng, 0.06, rng.uniform(600.0, 1200.0), 0.05, q=1.2), 0.2)
    sig = mix((impact, 1.0), (shards, 0.6, 0.01), (chunks, 0.5, 0.03))
    return reverb(sig, mix_wet=0.15, room=0.55, damp=0.4, tail=0.2)


def roof_hit_2(rng):
    """A heavier collapse: big tiles crack, then a second clatter as pieces land."""
    impact = mix((thump(100.0, 45.0, 0.3, 0.25), 1.0), (burst(rng, 0.3, 1100.0, 0.22, q=0.6), 0.9))
    big = grain_cloud(rng, 0.5, 7, lambda k: tile(rng, rng.uniform(900.0, 2000.0), rng.uniform(0.1, 0.18)), 0.1)
    landing = grain_cloud(rng, 0.45, 10, lambda k: tile(rng, rng.uniform(1500.0, 3000.0), rng.uniform(0.04, 0.08)), 0.12)
    sig = mix((impact, 1.0), (big, 0.55, 0.005), (burst(rng, 0.2, 1500.0, 0.15, q=0.8), 0.4, 0.27),
              (landing, 0.45, 0.28))
    return reverb(sig, mix_wet=0.18, room=0.6, damp=0.35, tail=0.25)


def enemy_hit_1(rng):
    """A shield bash: heavy thud and the shield's ringing energy."""
    n = n_of(0.65)
    idx = env(n, 0.001, 0.35)
    pitch = line([(0.0, 470.0), (0.08, 440.0), (0.65, 432.0)], n)
    ring = mix(fm(pitch, 1.41, 3.0, n, idx), (osc([f * 1.013 for f in pitch], n), 0.5))
    ring = mul(ring, env(n, 0.002, 0.55))
    sig = mix((thump(125.0, 50.0, 0.3, 0.2), 1.0), (burst(rng, 0.07, 1200.0, 0.05, q=0.9), 0.6),
              (ring, 0.8), (burst(rng, 0.5, 5500.0, 0.35, q=5.0, attack=0.002), 0.12))
    return softclip(sig, 1.4)


def enemy_hit_2(rng):
    """A punchy thwack and a buzzing zap falling away."""
    n = n_of(0.3)
    zap = osc(glide(1200.0, 150.0, n, curve=0.7), n, "square", duty=0.3)
    zap = mul(svf(zap, 4000.0, 0.7, "lp"), env(n, 0.001, 0.25))
    sig = mix((burst(rng, 0.03, 900.0, 0.02, mode="hp"), 0.8), (zap, 0.45),
              (thump(95.0, 40.0, 0.22, 0.16), 1.0))
    return softclip(sig, 1.5)


EFFECTS = [
    ("squirrel_hit_1", "SquirrelHitClips", "pop and a single squeak", squirrel_hit_1, -60.0),
    ("squirrel_hit_2", "SquirrelHitClips", "plop, fur puff and a higher eek-eek", squirrel_hit_2, -60.0),
    ("spike_hit_1", "SpikeHitClips", "bright ringing metal clang", spike_hit_1, -60.0),
    ("spike_hit_2", "SpikeHitClips", "heavy clank with buzz and blade shing", spike_hit_2, -60.0),
    ("bird_hit_1", "BirdHitClips", "thwap, falling squawk, feather puff", bird_hit_1, -60.0),
    ("bird_hit_2", "BirdHitClips", "slap, higher caw-caw, bigger feather burst", bird_hit_2, -60.0),
    ("bomb_hit_1", "BombHitClips", "big boom with a long rumble", bomb_hit_1, -60.0),
    ("bomb_hit_2", "BombHitClips", "snappy kaboom with crackling debris", bomb_hit_2, -60.0),
    ("roof_hit_1", "RoofHitClips", "tile crash with many small shards", roof_hit_1, -60.0),
    ("roof_hit_2", "RoofHitClips", "heavier collapse, second clatter as pieces land", roof_hit_2, -60.0),
    ("enemy_hit_1", "EnemyHitClips", "shield bash: thud and ringing energy", enemy_hit_1, -60.0),
    ("enemy_hit_2", "EnemyHitClips", "shield bash: thwack and falling zap", enemy_hit_2, -60.0),
]
