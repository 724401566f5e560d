#!/usr/bin/env python3
"""Measure every produced clip, check it against the sound rules and write the folder's README.

usage: describe_clips.py AUDIO_DIR

Checks (any failure is printed with the clip's name and the script exits 1):
- every clip: DC offset no bigger than 0.002;
- effects: RMS within 0.1 dB of the effects' common level, decoded peak at or
  below -1 dBFS, sound within 5 ms of the start;
- music: at least 30 s, peak between -7 and -5.5 dBFS, RMS at least 2 dB under
  the effects' level;
- loops: the step across the loop point is no bigger than the steps around it;
- variants of one list: their spectra differ by at least 3 dB on average;
- no other .ogg files lie in the folder (a renamed clip leaves its old file).
"""

import array
import math
import operator
import os
import re
import sys

import encode
import make_effects
import make_music

SR = 44100
OWNER = "GamePlaySoundManager"
HOME = "HomeController"
LOOPS = {"footsteps_loop"}
# The game snaps the music and footstep volumes between 0 and 0.6 from one frame
# to the next, so a clip's offset becomes a step there: 0.022 clicked; 0.002 is
# -54 dBFS, under everything else that plays.
DC_LIMIT = 0.002
MUSIC_UNDER_DB = 2.0


def stats(path):
    """sox's `stats` report, the overall column (all channels together), as a dict of floats."""
    res = encode.run(["sox", path, "-n", "stats"])
    out = {}
    for line in res.stderr.splitlines():
        m = re.match(r"^(\S.*?)\s+(-?inf|-?[0-9.]+)(\s|$)", line)
        if m:
            out[m.group(1)] = float(m.group(2))
    for key in ("Pk lev dB", "RMS lev dB", "DC offset"):
        if key not in out:
            raise RuntimeError("sox stats printed no %r for %s" % (key, path))
    return out


def length_s(path):
    return float(encode.run(["soxi", "-D", path]).stdout.strip())


def lead_silence_s(path, total):
    """Time before the first sample above -40 dBFS: sox trims it, stat reports what is left."""
    left = stat_after(path, ["silence", "1", "0", "-40d"])
    return max(0.0, total - left)


def stat_after(path, effect):
    res = encode.run(["sox", path, "-n"] + effect + ["stat"])
    m = re.search(r"^Length \(seconds\):\s+(\S+)", res.stderr, re.M)
    return float(m.group(1)) if m else 0.0


def frames(path):
    """Decoded samples, mono mix-down, as floats."""
    raw = encode.run(["sox", "-V1", path, "-t", "f32", "-c", "1", "-"], binary=True).stdout
    data = array.array("f")
    data.frombytes(raw)
    if sys.byteorder != "little":
        data.byteswap()
    return data


def seam_ratio(path):
    """Sample step across the loop point divided by the largest step within 5 ms either side.

    Above 1 the wrap jumps more than the music around it does: a click.
    """
    raw = encode.run(["sox", "-V1", path, "-t", "f32", "-"], binary=True).stdout
    data = array.array("f")
    data.frombytes(raw)
    nch = int(encode.run(["soxi", "-c", path]).stdout.strip())
    worst = 0.0
    w = int(0.005 * SR)
    for c in range(nch):
        ch = data[c::nch]
        seam = abs(ch[0] - ch[-1])
        around = [abs(ch[i] - ch[i - 1]) for i in range(1, w)] + \
                 [abs(ch[i] - ch[i - 1]) for i in range(len(ch) - w, len(ch))]
        worst = max(worst, seam / max(1e-9, max(around)))
    return worst


def spectrum(samples, bins=24, size=1024):
    """Average log-magnitude spectrum (dB) over the first 0.4 s, at log-spaced frequencies."""
    freqs = [120.0 * (12000.0 / 120.0) ** (k / (bins - 1)) for k in range(bins)]
    win = [0.5 - 0.5 * math.cos(2 * math.pi * i / (size - 1)) for i in range(size)]
    kernels = [([win[i] * math.cos(2 * math.pi * f * i / SR) for i in range(size)],
                [win[i] * math.sin(2 * math.pi * f * i / SR) for i in range(size)]) for f in freqs]
    span = max(size, min(len(samples), int(0.4 * SR)))
    padded = list(samples[:span]) + [0.0] * max(0, span - len(samples))
    chunks = [padded[s:s + size] for s in range(0, span - size + 1, size // 2)]
    power = [0.0] * bins
    for fr in chunks:
        for k, (kc, ks) in enumerate(kernels):
            re_ = sum(map(operator.mul, fr, kc))
            im_ = sum(map(operator.mul, fr, ks))
            power[k] += re_ * re_ + im_ * im_
    return [10 * math.log10(p / len(chunks) + 1e-12) for p in power]


def spectral_distance(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)) / len(a))


def owner_of(list_name):
    if list_name == "musicClip":
        return "%s.musicClip" % HOME
    if list_name == "ButtonCLip":
        return "%s.ButtonCLip, %s.ButtonClip" % (OWNER, HOME)
    return "%s.%s" % (OWNER, list_name)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    clips = [(name, lst, desc, "effect") for name, lst, desc, _fn, _tail in make_effects.ALL]
    clips += [(s.build().name, s.LIST, s.DESCRIPTION, "music") for s in make_music.SONGS]
    rows, problems, spectra = [], [], {}
    for name, lst, desc, kind in clips:
        path = os.path.join(folder, name + ".ogg")
        if not os.path.isfile(path):
            problems.append("%s: missing" % path)
            continue
        total = length_s(path)
        st = stats(path)
        pk_db = st["Pk lev dB"]
        rms_db = st["RMS lev dB"]
        dc = st["DC offset"]
        lead = lead_silence_s(path, total)
        loop = kind == "music" or name in LOOPS
        seam = seam_ratio(path) if loop else None
        rate = int(encode.run(["soxi", "-r", path]).stdout.strip())
        chans = int(encode.run(["soxi", "-c", path]).stdout.strip())
        if rate != SR:
            problems.append("%s: sample rate %d, want %d" % (name, rate, SR))
        if chans != (2 if kind == "music" else 1):
            problems.append("%s: %d channels" % (name, chans))
        if abs(dc) > DC_LIMIT:
            problems.append("%s: DC offset %+.4f, more than %.4f" % (name, dc, DC_LIMIT))
        if kind == "effect":
            if abs(rms_db - make_effects.RMS_DB) > make_effects.RMS_TOLERANCE_DB:
                problems.append("%s: RMS %.2f dB, more than %.2f dB from the effects' %.1f dB"
                                % (name, rms_db, make_effects.RMS_TOLERANCE_DB, make_effects.RMS_DB))
            if pk_db > make_effects.LIMIT_DB:
                problems.append("%s: peak %.2f dBFS above %.1f" % (name, pk_db, make_effects.LIMIT_DB))
            if lead > 0.005:
                problems.append("%s: %.1f ms of silence before the sound" % (name, lead * 1000))
            spectra.setdefault(lst, []).append((name, spectrum(frames(path))))
        else:
            if total < 30.0:
                problems.append("%s: only %.1f s long" % (name, total))
            if not -7.0 <= pk_db <= -5.5:
                problems.append("%s: peak %.2f dBFS outside -7..-5.5" % (name, pk_db))
            if rms_db > make_effects.RMS_DB - MUSIC_UNDER_DB:
                problems.append("%s: RMS %.2f dB, not %.1f dB under the effects' %.1f dB"
                                % (name, rms_db, MUSIC_UNDER_DB, make_effects.RMS_DB))
        if seam is not None and seam > 1.0:
            problems.append("%s: loop point steps %.2f times the local maximum" % (name, seam))
        rows.append((name, total, pk_db, rms_db, dc, lead, seam, desc, owner_of(lst), kind))
        print("  %-16s %7.3f s  peak %6.2f dBFS  rms %6.1f dB  dc %+.4f  lead %4.1f ms%s" % (
            name, total, pk_db, rms_db, dc, lead * 1000, "  seam %.2f" % seam if seam is not None else ""))

    known = {c[0] + ".ogg" for c in clips}
    for extra in sorted(f for f in os.listdir(folder) if f.endswith(".ogg") and f not in known):
        problems.append("%s: not made by the generators (left over from an old run?)" % extra)

    distances = []
    for lst, items in spectra.items():
        for i in range(len(items)):
            for j in range(i + 1, len(items)):
                d = spectral_distance(items[i][1], items[j][1])
                distances.append((items[i][0], items[j][0], d))
                if d < 3.0:
                    problems.append("%s and %s sound too alike (%.1f dB)" % (items[i][0], items[j][0], d))
    size = sum(os.path.getsize(os.path.join(folder, r[0] + ".ogg")) for r in rows)
    if len(rows) == len(clips):  # a partial table would mislead; run the generators first
        write_readme(os.path.join(folder, "README.md"), rows, distances, size)
    for p in problems:
        print("describe_clips: " + p, file=sys.stderr)
    return 1 if problems else 0


def write_readme(path, rows, distances, size):
    lines = [
        "# Sounds and music",
        "",
        "Every clip here is generated by `tools/audio/make_all` from the programs in",
        "`tools/audio/` (effects synthesised in Python, music written as MIDI and",
        "rendered with FluidSynth and the General MIDI sound font). Do not edit the",
        "clips by hand; change the generator and run `make_all` again. This file is",
        "rewritten by that run from measurements of the finished clips.",
        "",
        "All clips are Ogg Vorbis at 44.1 kHz. Effects are mono and share one",
        "loudness, an RMS of %.0f dB, with their sharpest peaks limited so that none" % make_effects.RMS_DB,
        "is above %.0f dBFS. Music is stereo, peak about -6 dBFS, and its RMS sits" % make_effects.LIMIT_DB,
        "at least %.0f dB under the effects'. Music and the footstep clip are" % MUSIC_UNDER_DB,
        "seamless loops.",
        "",
        "| file | length s | loudness (RMS) dB | peak dBFS | what it is | list |",
        "|---|---:|---:|---:|---|---|",
    ]
    for name, total, pk_db, rms_db, _dc, _lead, _seam, desc, owner, _kind in rows:
        lines.append("| %s.ogg | %.3f | %.2f | %.2f | %s | %s |" % (name, total, rms_db, pk_db, desc, owner))
    lines += [
        "",
        "Variants of one list are played in order (1, 2, 3, 1, ...). The high-score",
        "chimes climb the pentatonic scale, so successive celebration steps rise.",
        "",
        "## Checks",
        "",
        "Measured with `soxi -D` (length), `sox FILE -n stats` (RMS, peak, DC",
        "offset; over all channels) and `sox FILE -n silence 1 0 -40d stat` (what",
        "is left after the lead-in below -40 dBFS is cut). A DC offset above %.3f" % DC_LIMIT,
        "fails the check: the game snaps loop volumes, and an offset clicks there.",
        "The loop-point step is the jump from the last sample to the first, divided",
        "by the largest sample step within 5 ms either side; at or below 1 the wrap",
        "is as smooth as the audio around it.",
        "",
        "| file | DC offset | lead-in ms | loop-point step |",
        "|---|---:|---:|---:|",
    ]
    for name, _total, _pk, _rms, dc, lead, seam, _d, _o, _k in rows:
        lines.append("| %s.ogg | %+.4f | %.1f | %s |" % (name, dc, lead * 1000, "%.2f" % seam if seam is not None else "-"))
    lines += [
        "",
        "Spectral distance between variants of one list (RMS difference of their",
        "average log spectra, 120 Hz to 12 kHz, first 0.4 s; below 3 dB counts as",
        "too alike):",
        "",
        "| variants | distance dB |",
        "|---|---:|",
    ]
    for a, b, d in distances:
        lines.append("| %s / %s | %.1f |" % (a, b, d))
    lines += ["", "Total size of the clips: %.2f MB." % (size / 1e6), ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, RuntimeError, ValueError) as err:
        sys.stderr.write("describe_clips: %s\n" % err)
        sys.exit(1)
