"""Building blocks the effect recipes share: thumps, noise bursts, chimes, grains."""

import math

from dsp import (SR, env, glide, mix, modal, mul, n_of, noise, osc, svf)


def thump(f0, f1, dur, decay, sweep=0.06, attack=0.001):
    """A low body hit: a sine whose pitch drops fast, like a foot or a fist on a surface."""
    n = n_of(dur)
    s = n_of(sweep)
    freq = glide(f0, f1, s, curve=0.6) + [f1] * (n - s)
    return mul(osc(freq, n), env(n, attack, decay))


def burst(rng, dur, cutoff, decay, mode="bp", q=0.8, attack=0.0005):
    """A filtered noise burst; cutoff may be a sweep (list)."""
    n = n_of(dur)
    return mul(svf(noise(n, rng), cutoff, q, mode), env(n, attack, decay))


def click(rng, dur=0.008, cutoff=3000.0):
    """A very short bright transient that gives an effect its snap."""
    n = n_of(dur)
    return mul(svf(noise(n, rng), cutoff, 0.7, "hp"), env(n, 0.0002, dur))


def chime(freq, dur=0.9, bright=1.0, rng=None):
    """A bell-like mallet note: inharmonic partials, the high ones dying first."""
    parts = [
        (freq, dur, 1.0),
        (freq * 2.0, dur * 0.65, 0.45 * bright),
        (freq * 3.0, dur * 0.45, 0.22 * bright),
        (freq * 4.16, dur * 0.32, 0.16 * bright),
        (freq * 5.43, dur * 0.22, 0.09 * bright),
        (freq * 1.003, dur * 0.9, 0.35),
    ]
    n = n_of(dur)
    body = modal(parts, n, rng)
    strike = mul(osc(freq * 6.8, n_of(0.01)), env(n_of(0.01), 0.0003, 0.01))
    return mix(body, (strike, 0.15 * bright))


def metal(base, ratios, decays, amps, dur, rng, detune=0.003):
    """Struck metal: each partial doubled with a slight detune so it beats and shimmers."""
    parts = []
    for r, d, a in zip(ratios, decays, amps):
        parts.append((base * r, d, a))
        parts.append((base * r * (1.0 + detune), d * 0.9, a * 0.6))
    return modal(parts, n_of(dur), rng)


def grain_cloud(rng, dur, count, make, density_decay=0.25):
    """Scatter grains (e.g. shards, debris) with most of them early, thinning out."""
    out = [0.0] * n_of(dur)
    for k in range(count):
        t = min(dur * 0.85, rng.expovariate(1.0 / density_decay) * (0.3 + 0.7 * k / max(1, count)))
        g = make(k)
        amp = math.exp(-t / (dur * 0.5)) * rng.uniform(0.55, 1.0)
        start = n_of(t)
        for i, v in enumerate(g):
            j = start + i
            if j >= len(out):
                break
            out[j] += v * amp
    return out


def vibrato(freq_curve, rate, depth, delay=0.0):
    """Apply a sine vibrato (depth as a fraction) to a frequency curve, fading in after delay."""
    n = len(freq_curve)
    d = n_of(delay)
    out = [0.0] * n
    for i in range(n):
        fade = 0.0 if i < d else min(1.0, (i - d) / max(1, n_of(0.1)))
        out[i] = freq_curve[i] * (1.0 + depth * fade * math.sin(2 * math.pi * rate * i / SR))
    return out


def formant_voice(source, f1, f2, f3=None, q=5.0):
    """Shape a buzzy source into a vowel with two or three band-pass formants (static or moving)."""
    a = svf(source, f1, q, "bp")
    b = svf(source, f2, q, "bp")
    layers = [(a, 1.0), (b, 0.7)]
    if f3 is not None:
        layers.append((svf(source, f3, q, "bp"), 0.35))
    return mix(*layers)


def tremolo(x, rate, depth, rate_end=None):
    """Amplitude flutter; with rate_end the flutter speeds up or slows down."""
    n = len(x)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        r = rate if rate_end is None else rate + (rate_end - rate) * i / max(1, n - 1)
        out[i] = x[i] * (1.0 - depth * 0.5 * (1.0 - math.cos(2 * math.pi * ph)))
        ph += r / SR
    return out
