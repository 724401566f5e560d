"""Small synthesis toolkit for the game's sound effects.

Signals are plain Python lists of floats at 44.1 kHz, mono. Everything here is
deterministic: randomness always comes from a random.Random passed in by the
caller, seeded per effect.
"""

import array
import collections
import math
import struct
import sys

SR = 44100
TAU = 2.0 * math.pi


def n_of(seconds):
    """Sample count for a duration."""
    return max(0, int(round(seconds * SR)))


def zeros(n):
    return [0.0] * n


def const(value, n):
    return [float(value)] * n


def line(points, n):
    """Piecewise linear curve through (seconds, value) points, held after the last one."""
    out = [0.0] * n
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / SR
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        t0, v0 = pts[j]
        if j + 1 >= len(pts) or t < t0:
            out[i] = v0 if t >= t0 else pts[0][1]
            continue
        t1, v1 = pts[j + 1]
        out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return out


def glide(f0, f1, n, curve=1.0):
    """Exponential (musical) glide from f0 to f1 over n samples.

    curve > 1 makes the glide move late, < 1 early.
    """
    out = [0.0] * n
    if n == 0:
        return out
    ratio = math.log(f1 / f0)
    for i in range(n):
        p = (i / max(1, n - 1)) ** curve
        out[i] = f0 * math.exp(ratio * p)
    return out


def env(n, attack, decay, hold=0.0, shape=1.0):
    """Fast linear attack, optional hold, then an exponential decay.

    decay is the time to fall by 60 dB. shape > 1 bends the attack upwards.
    """
    out = [0.0] * n
    a = n_of(attack)
    h = n_of(hold)
    k = math.log(1000.0) / max(1e-6, decay * SR)
    for i in range(n):
        if i < a:
            out[i] = ((i + 1) / a) ** shape
        elif i < a + h:
            out[i] = 1.0
        else:
            out[i] = math.exp(-k * (i - a - h))
    return out


def _blep(t, dt):
    """PolyBLEP correction that rounds off a waveform's jump, keeping saws and squares free of aliasing."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(freq, n, shape="sine", phase=0.0, duty=0.5):
    """Oscillator with a constant or per-sample frequency (Hz); saw and square are band-limited."""
    out = [0.0] * n
    per_sample = isinstance(freq, list)
    ph = phase % 1.0
    f = freq
    for i in range(n):
        if per_sample:
            f = freq[i]
        dt = min(0.5, abs(f) / SR)
        if shape == "sine":
            out[i] = math.sin(TAU * ph)
        elif shape == "tri":
            out[i] = 4.0 * abs(ph - math.floor(ph + 0.5)) - 1.0
        elif shape == "saw":
            out[i] = 2.0 * ph - 1.0 - _blep(ph, dt)
        elif shape == "square":
            v = 1.0 if ph < duty else -1.0
            v += _blep(ph, dt)
            v -= _blep((ph - duty) % 1.0, dt)
            out[i] = v
        ph += f / SR
        ph -= math.floor(ph)
    return out


def fm(carrier, ratio, index, n, index_env=None):
    """Two-operator FM: a sine carrier modulated by a sine at carrier*ratio."""
    out = [0.0] * n
    per_sample = isinstance(carrier, list)
    pc = 0.0
    pm = 0.0
    f = carrier
    for i in range(n):
        if per_sample:
            f = carrier[i]
        idx = index * (index_env[i] if index_env else 1.0)
        out[i] = math.sin(TAU * pc + idx * math.sin(TAU * pm))
        pc += f / SR
        pm += f * ratio / SR
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def svf(x, cutoff, q=0.707, mode="lp"):
    """Topology-preserving state-variable filter; stays stable under fast sweeps.

    cutoff may be a constant or a per-sample list (Hz). mode: lp, bp, hp.
    """
    n = len(x)
    out = [0.0] * n
    ic1 = 0.0
    ic2 = 0.0
    k = 1.0 / q
    per_sample = isinstance(cutoff, list)
    if not per_sample:
        g = math.tan(math.pi * min(cutoff, SR * 0.45) / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
    for i in range(n):
        if per_sample:
            g = math.tan(math.pi * min(cutoff[i], SR * 0.45) / SR)
            a1 = 1.0 / (1.0 + g * (g + k))
        v3 = x[i] - ic2
        v1 = a1 * (ic1 + g * v3)
        v2 = ic2 + g * v1
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "lp":
            out[i] = v2
        elif mode == "bp":
            out[i] = v1 * k
        else:
            out[i] = x[i] - k * v1 - v2
    return out


def onepole_lp(x, cutoff):
    a = math.exp(-TAU * cutoff / SR)
    out = [0.0] * len(x)
    y = 0.0
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def mul(a, b):
    n = min(len(a), len(b))
    return [a[i] * b[i] for i in range(n)]


def scale(x, g):
    return [v * g for v in x]


def mix(*layers):
    """Sum signals of any length; each layer is a list or (list, gain, start_seconds)."""
    parts = []
    for layer in layers:
        if isinstance(layer, tuple):
            sig, gain, start = (layer + (0.0,))[:3]
        else:
            sig, gain, start = layer, 1.0, 0.0
        parts.append((sig, gain, n_of(start)))
    n = max(len(s) + o for s, _, o in parts) if parts else 0
    out = [0.0] * n
    for sig, gain, off in parts:
        for i, v in enumerate(sig):
            out[off + i] += v * gain
    return out


def place(dst, src, start_sample, gain=1.0, wrap=False):
    """Add src into dst in place; with wrap the overflow folds to the start (loops)."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start_sample + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def modal(partials, n, rng=None, jitter=0.0):
    """Sum of exponentially decaying sines: (freq Hz, decay s to -60 dB, amplitude)."""
    out = [0.0] * n
    for freq, decay, amp in partials:
        if rng is not None and jitter:
            freq *= 1.0 + rng.uniform(-jitter, jitter)
        if freq >= SR * 0.45:
            continue
        ph = rng.random() if rng is not None else 0.0
        w = TAU * freq / SR
        k = math.log(1000.0) / max(1e-6, decay * SR)
        # Recursive decaying rotator: cheaper than calling sin/exp per sample.
        c = math.cos(w) * math.exp(-k)
        s = math.sin(w) * math.exp(-k)
        re = math.cos(TAU * ph) * amp
        im = math.sin(TAU * ph) * amp
        for i in range(n):
            out[i] += im
            re, im = re * c - im * s, re * s + im * c
            if abs(re) + abs(im) < 1e-7:
                break
    return out


def softclip(x, drive=1.0):
    t = math.tanh(drive)
    return [math.tanh(v * drive) / t for v in x]


def reverb(x, mix_wet=0.25, room=0.7, damp=0.4, tail=0.6, predelay=0.0):
    """Small Schroeder room (four damped combs, two allpasses), mono."""
    n = len(x) + n_of(tail)
    src = x + [0.0] * (n - len(x))
    wet = [0.0] * n
    pd = n_of(predelay)
    for delay_ms in (29.7, 37.1, 41.1, 43.7):
        d = n_of(delay_ms / 1000.0)
        buf = [0.0] * d
        idx = 0
        lp = 0.0
        for i in range(n):
            y = buf[idx]
            lp = y * (1.0 - damp) + lp * damp
            j = i - pd
            buf[idx] = (src[j] if j >= 0 else 0.0) + lp * room
            idx = (idx + 1) % d
            wet[i] += y * 0.25
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = n_of(delay_ms / 1000.0)
        buf = [0.0] * d
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = wet[i]
            y = -v * g + b
            buf[idx] = v + b * g
            idx = (idx + 1) % d
            wet[i] = y
    return [src[i] + wet[i] * mix_wet for i in range(n)]


def fade_out(x, seconds):
    m = min(len(x), n_of(seconds))
    out = list(x)
    for i in range(m):
        out[len(x) - m + i] *= 1.0 - (i + 1) / m
    return out


def fade_in(x, seconds):
    m = min(len(x), n_of(seconds))
    out = list(x)
    for i in range(m):
        out[i] *= i / m
    return out


def trim_tail(x, floor_db=-60.0, fade=0.01):
    """Cut the inaudible end of a one-shot and close it with a short fade."""
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0.0:
        return x
    floor = peak * 10.0 ** (floor_db / 20.0)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < floor:
        end -= 1
    return fade_out(x[:end], fade)


def remove_dc(x, cutoff=20.0):
    """One-pole high-pass so low thumps do not leave an offset."""
    a = math.exp(-TAU * cutoff / SR)
    out = [0.0] * len(x)
    px = 0.0
    py = 0.0
    for i, v in enumerate(x):
        py = a * (py + v - px)
        px = v
        out[i] = py
    return out


def remove_mean(x):
    """Take a loop's DC out exactly: its mean, which leaves every step, the seam's too, as it was."""
    m = sum(x) / len(x) if x else 0.0
    return [v - m for v in x]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def limit(x, ceiling, lookahead=0.0015, release=0.06, loop=False):
    """Look-ahead peak limiter: no sample of the result exceeds `ceiling` (linear).

    The gain each sample needs is held as a minimum over the look-ahead window,
    recovers exponentially over `release` seconds, and is then averaged over the
    same window, so it ramps down before a peak instead of jumping. Every gain
    averaged in at a sample comes from a window that held that sample, so the
    average never lets it through. With loop the signal is treated as circular
    (three copies, the middle one kept), so the seam stays as smooth as before.
    """
    n = len(x)
    if loop and n:
        return limit(x * 3, ceiling, lookahead, release)[n:2 * n]
    w = max(1, n_of(lookahead))
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    # Sliding minimum over need[i .. i+w], with a queue of increasing values.
    held = [1.0] * n
    queue = collections.deque()
    for j in range(n + w):
        if j < n:
            while queue and need[queue[-1]] >= need[j]:
                queue.pop()
            queue.append(j)
        i = j - w
        if i >= 0:
            while queue[0] < i:
                queue.popleft()
            held[i] = need[queue[0]]
    k = 1.0 - math.exp(-1.0 / max(1.0, release * SR))
    g = 1.0
    for i in range(n):
        g = min(held[i], g + (1.0 - g) * k)
        held[i] = g
    # Before the start, the gain a window there would hold: the least need up to
    # w samples later, so an early peak is ramped into as well.
    lead = []
    least = 1.0
    for j in range(w):
        least = min(least, need[min(j, n - 1)]) if n else 1.0
        lead.append(least)
    gains = lead + held
    out = [0.0] * n
    total = sum(gains[:w])
    for i in range(n):
        total += gains[i + w]
        out[i] = x[i] * min(1.0, total / (w + 1))
        total -= gains[i]
    return out


def normalize_rms(x, rms_db, ceiling_db, loop=False):
    """Scale to an RMS level, limiting the peaks that would pass the ceiling.

    Limiting takes energy away, more the harder it works, so the gain (in dB)
    is found by the secant method until the RMS is within 0.01 dB of the target.
    """
    level = rms(x)
    if level == 0.0:
        raise ValueError("cannot normalise a silent signal")
    ceiling = 10.0 ** (ceiling_db / 20.0)

    def miss(gain_db):
        out = limit(scale(x, 10.0 ** (gain_db / 20.0)), ceiling, loop=loop)
        return out, 20.0 * math.log10(rms(out)) - rms_db

    g0 = rms_db - 20.0 * math.log10(level)
    out, m0 = miss(g0)
    g1 = g0 - m0
    for _ in range(12):
        if abs(m0) < 0.01:
            return out
        out, m1 = miss(g1)
        if m1 == m0:
            break
        g0, g1, m0 = g1, g1 - m1 * (g1 - g0) / (m1 - m0), m1
    raise ValueError("RMS stays %.2f dB off %.1f dB: the ceiling leaves too little room" % (m0, rms_db))


def write_wav(path, channels, rate=SR):
    """Write 32-bit float WAV. channels is a list of equally long sample lists."""
    n = len(channels[0])
    data = array.array("f", [0.0]) * (n * len(channels))
    for c, ch in enumerate(channels):
        data[c::len(channels)] = array.array("f", ch)
    write_wav_interleaved(path, data, len(channels), rate)


def write_wav_interleaved(path, data, nch, rate=SR):
    """Write 32-bit float WAV from an interleaved array('f')."""
    if sys.byteorder != "little":
        data = array.array("f", data)
        data.byteswap()
    payload = data.tobytes()
    frames = len(data) // nch
    with open(path, "wb") as f:
        fmt = struct.pack("<HHIIHH", 3, nch, rate, rate * nch * 4, nch * 4, 32)
        fact = struct.pack("<I", frames)
        riff_size = 4 + (8 + len(fmt)) + (8 + len(fact)) + (8 + len(payload))
        f.write(b"RIFF" + struct.pack("<I", riff_size) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"fact" + struct.pack("<I", len(fact)) + fact)
        f.write(b"data" + struct.pack("<I", len(payload)) + payload)
