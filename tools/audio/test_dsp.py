"""Tests of the level tools the effect generator relies on: the limiter and loudness normalisation.

usage: python3 -m unittest test_dsp (from tools/audio)
"""

import math
import random
import unittest

import dsp

CEILING = 10.0 ** (-1.5 / 20.0)


def spike_at(n, where, height=1.0, floor=0.01, seed=1):
    """Quiet noise with one tall sample: the hardest case for a limiter that must see it coming."""
    rng = random.Random(seed)
    x = [rng.uniform(-floor, floor) for _ in range(n)]
    x[where] = height
    return x


def thump(n, start=0):
    """A low, lopsided hit like a landing: positive half-waves much taller than negative ones."""
    x = [0.0] * n
    for i in range(start, n):
        t = (i - start) / dsp.SR
        v = math.sin(2 * math.pi * 90 * t) * math.exp(-t * 30)
        x[i] = v if v > 0 else 0.3 * v
    return x


class LimitTest(unittest.TestCase):
    CASES = {
        "peak on the first sample": spike_at(4000, 0, 2.0),
        "peak inside the first look-ahead": spike_at(4000, 20, 2.0),
        "peak on the last sample": spike_at(4000, 3999, 2.0),
        "two peaks closer than the look-ahead": [2.0 if i in (1000, 1030) else 0.0 for i in range(4000)],
        "lopsided thump": dsp.scale(thump(8000, 10), 3.0),
        "dense noise far over the ceiling": dsp.noise(4000, random.Random(3)),
        "shorter than the look-ahead": [1.5, -2.0, 0.5],
    }

    def test_no_sample_passes_the_ceiling(self):
        for label, x in self.CASES.items():
            for loop in (False, True):
                with self.subTest(label, loop=loop):
                    y = dsp.limit(x, CEILING, loop=loop)
                    self.assertEqual(len(y), len(x))
                    self.assertLessEqual(dsp.peak(y), CEILING * (1 + 1e-9))

    def test_gain_recovers_after_a_peak(self):
        x = spike_at(dsp.SR, 1000, 3.0)
        y = dsp.limit(x, CEILING)
        # Well before the peak nothing changes; 0.5 s after it (eight release times) nothing either.
        for i in list(range(0, 900)) + list(range(1000 + dsp.SR // 2, dsp.SR)):
            self.assertAlmostEqual(y[i], x[i], delta=1e-3 * abs(x[i]) + 1e-12)

    def test_signal_under_the_ceiling_is_untouched(self):
        x = dsp.scale(thump(4000), 0.5)
        self.assertEqual(dsp.limit(x, CEILING), x)

    def test_loop_is_limited_the_same_wherever_it_is_cut(self):
        # A loop has no start: limiting it from another point must give the same loop, rotated,
        # so the wrap from the last sample to the first is treated like any other step.
        hit = thump(6000)
        x = [hit[i] * 3.0 + 0.2 * math.sin(i * 0.05) for i in range(6000)]
        k = 5990  # the loudest part of the thump falls across the cut
        rotated = x[k:] + x[:k]
        y = dsp.limit(x, CEILING, loop=True)
        y_rotated = dsp.limit(rotated, CEILING, loop=True)
        for a, b in zip(y[k:] + y[:k], y_rotated):
            self.assertAlmostEqual(a, b, places=9)


class NormalizeRmsTest(unittest.TestCase):
    def test_reaches_the_level_and_keeps_the_ceiling(self):
        for label, x, loop in [
            ("quiet sine, no limiting needed", [0.01 * math.sin(i * 0.1) for i in range(4000)], False),
            ("sharp hit that needs hard limiting", dsp.scale(thump(8000), 0.2), False),
            ("one spike in quiet noise", spike_at(8000, 4000, 1.0, 0.02), False),
            ("loop with a hit across the seam", thump(8000)[6000:] + thump(8000)[:6000], True),
        ]:
            with self.subTest(label):
                y = dsp.normalize_rms(x, -17.0, -1.5, loop=loop)
                self.assertAlmostEqual(20 * math.log10(dsp.rms(y)), -17.0, delta=0.01)
                self.assertLessEqual(dsp.peak(y), CEILING * (1 + 1e-9))

    def test_refuses_what_it_cannot_do(self):
        for label, x, rms_db in [
            ("silence", [0.0] * 100, -17.0),
            ("an RMS above the ceiling", thump(4000), 0.0),
        ]:
            with self.subTest(label):
                with self.assertRaises(ValueError):
                    dsp.normalize_rms(x, rms_db, -1.5)


if __name__ == "__main__":
    unittest.main()
