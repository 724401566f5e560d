"""Shield and boost sounds: the power-ups the player earns."""

from dsp import (env, glide, line, mix, modal, mul, n_of, noise, osc, reverb, softclip, svf)
from sfx_parts import (burst, chime, click, grain_cloud, metal, thump, tremolo, vibrato)

# C major pentatonic from G4 up, the scale the chimes and risers climb.
PENTA = [392.0, 440.0, 523.25, 587.33, 659.26, 783.99, 880.0, 1046.5, 1174.66, 1318.51, 1567.98, 1760.0,
         2093.0, 2349.32, 2637.02]


def shield_collect(rng):
    """A shimmering rise as the bubble forms around the ninja."""
    n = n_of(0.85)
    pitch = vibrato(glide(300.0, 1250.0, n, curve=0.8), 7.0, 0.02)
    swell = mix(osc(pitch, n), (osc([f * 1.007 for f in pitch], n), 0.7), (osc([f * 2.003 for f in pitch], n), 0.25))
    swell = mul(swell, line([(0.0, 0.5), (0.05, 0.8), (0.6, 1.0), (0.85, 0.0)], n))
    sparkle = svf(noise(n, rng), glide(2000.0, 9000.0, n), 3.0, "bp")
    sparkle = mul(tremolo(sparkle, 18.0, 0.8), line([(0.0, 0.3), (0.5, 1.0), (0.85, 0.0)], n))
    arp = [(chime(PENTA[4 + k], 0.35, 0.8, rng), 0.32, 0.045 * k) for k in range(9)]
    sig = mix((swell, 0.45), (sparkle, 0.3), *arp)
    return reverb(sig, mix_wet=0.25, room=0.7, damp=0.3, tail=0.4)


def shield_destroy(rng):
    """The bubble bursts like glass: a pop, then falling shards."""
    n = n_of(0.04)
    burst_pop = mul(osc(glide(500.0, 1900.0, n), n), env(n, 0.0005, 0.04))
    shatter = burst(rng, 0.2, 5200.0, 0.12, q=0.9)
    shards = grain_cloud(rng, 0.5, 14, lambda k: modal(
        [(rng.uniform(3000.0, 8500.0), rng.uniform(0.05, 0.15), 1.0),
         (rng.uniform(5000.0, 11000.0), 0.05, 0.5)], n_of(0.18), rng), 0.12)
    sig = mix((burst_pop, 0.8), (click(rng, 0.006, 4000.0), 0.6), (shatter, 0.5, 0.01), (shards, 0.35, 0.015))
    return reverb(sig, mix_wet=0.2, room=0.6, damp=0.3, tail=0.25)


def boost_squirrel(rng):
    """A bouncy chiptune arpeggio that ends on a squeaky upward flick."""
    notes = [0, 2, 4, 3, 5, 7, 6, 8, 10, 9, 11, 13]
    layers = []
    t = 0.0
    for k, step in enumerate(notes):
        dur = 0.065 - 0.0025 * k
        m = n_of(dur * 1.6)
        sq = mul(osc(PENTA[step], m, "square", duty=0.25), env(m, 0.002, dur * 1.4, hold=dur * 0.5))
        layers.append((svf(sq, 5000.0, 0.7, "lp"), 0.5, t))
        t += dur
    m = n_of(0.2)
    flick = mul(osc(glide(1500.0, 3600.0, m, curve=0.6), m, "tri"), env(m, 0.004, 0.2, hold=0.06))
    layers.append((flick, 0.45, t))
    layers.append((chime(PENTA[12], 0.5, 1.0, rng), 0.4, t + 0.05))
    return reverb(mix(*layers), mix_wet=0.15, room=0.55, damp=0.4, tail=0.25)


def boost_bird(rng):
    """Wind rising under faster and faster wing beats, then a high tweet."""
    n = n_of(0.95)
    wind = svf(noise(n, rng), glide(400.0, 6000.0, n, curve=0.9), 2.0, "bp")
    wind = mul(tremolo(wind, 8.0, 0.75, rate_end=22.0), line([(0.0, 0.4), (0.7, 1.0), (0.95, 0.0)], n))
    pitch = vibrato(glide(620.0, 1800.0, n, curve=1.2), 5.5, 0.02)
    flute = mix(osc(pitch, n), (svf(noise(n, rng), pitch, 12.0, "bp"), 0.5))
    flute = mul(flute, line([(0.0, 0.5), (0.1, 0.8), (0.75, 1.0), (0.95, 0.0)], n))
    m = n_of(0.12)
    tweet = mul(osc(line([(0.0, 3000.0), (0.05, 4600.0), (0.12, 3900.0)], m), m), env(m, 0.003, 0.1, hold=0.03))
    sig = mix((wind, 0.6), (flute, 0.45), (tweet, 0.35, 0.78), (tweet, 0.3, 0.9))
    return reverb(sig, mix_wet=0.2, room=0.65, damp=0.3, tail=0.3)


def boost_spike(rng):
    """A metallic ring-modulated riser that ends in a blade 'shing'."""
    n = n_of(0.8)
    pitch = glide(110.0, 880.0, n, curve=1.1)
    saw = osc(pitch, n, "saw")
    ringmod = mul(saw, osc([f * 1.37 for f in pitch], n, phase=0.25))
    ringmod = svf(ringmod, glide(600.0, 7000.0, n), 3.5, "bp")
    ringmod = mul(ringmod, line([(0.0, 0.5), (0.7, 1.0), (0.8, 0.0)], n))
    shing = metal(2050.0, [1.0, 1.62, 2.49, 3.1], [0.5, 0.4, 0.3, 0.25], [1.0, 0.7, 0.5, 0.4], 0.6, rng, 0.004)
    sig = mix((ringmod, 0.7), (shing, 0.45, 0.72), (burst(rng, 0.3, 7000.0, 0.25, q=4.0), 0.3, 0.72))
    return softclip(sig, 1.3)


def boost_bomb(rng):
    """A fizzing fuse and a rising bass growl, capped by a punchy pop."""
    n = n_of(0.8)
    fizz = svf(noise(n, rng), 5500.0, 1.2, "bp")
    spits = [1.0 if rng.random() < 0.06 else 0.25 for _ in range(n)]
    fizz = mul(mul(fizz, spits), line([(0.0, 0.7), (0.75, 1.0), (0.8, 0.3)], n))
    pitch = glide(42.0, 165.0, n, curve=1.0)
    growl = mix(osc(pitch, n, "saw"), (osc([f * 1.01 for f in pitch], n, "saw"), 0.8))
    growl = svf(growl, glide(180.0, 3200.0, n, curve=1.3), 2.0, "lp")
    growl = mul(growl, line([(0.0, 0.55), (0.75, 1.0), (0.8, 0.6)], n))
    punch = mix((thump(170.0, 52.0, 0.4, 0.3, sweep=0.08), 1.0), (burst(rng, 0.12, 1800.0, 0.08, q=0.7), 0.8),
                (click(rng, 0.008, 2500.0), 0.5))
    tail = mul(growl[-n_of(0.06):], env(n_of(0.06), 0.0005, 0.05))
    return softclip(mix((fizz, 0.22), (growl[:n - n_of(0.06)] + tail, 0.45), (punch, 1.1, 0.78)), 1.2)


EFFECTS = [
    ("shield_collect", "CollectShield", "magic shimmer rising as the shield forms", shield_collect, -60.0),
    ("shield_destroy", "DestroyShield", "glass-like pop and falling shards", shield_destroy, -60.0),
    ("boost_squirrel", "SqBoostClip", "bouncy chiptune arpeggio riser with a squeak", boost_squirrel, -60.0),
    ("boost_bird", "BirdBoostClip", "wind and wing beats rising to a tweet", boost_bird, -60.0),
    ("boost_spike", "SpikeBoostClip", "metallic ring-mod riser ending in a blade shing", boost_spike, -60.0),
    ("boost_bomb", "BombBoostClip", "fizzing fuse and bass growl rising to a pop", boost_bomb, -60.0),
]
