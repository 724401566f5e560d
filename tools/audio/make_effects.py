#!/usr/bin/env python3
"""Render every sound effect to a mono 44.1 kHz Vorbis clip.

usage: make_effects.py WORK_DIR OUT_DIR [NAME ...]

Each effect has its own fixed seed (from its name), so a rebuild gives the same
clips. Effects are peak-normalised to -1 dBFS before encoding. Each recipe table
entry is (name, list, description, function, tail floor in dB below the peak
where the inaudible end is cut, or None for a loop).

Landings are cut tighter (-48 dB): the footstep loop resumes only when the
landing clip has finished, so a long tail would leave the ninja silent.
"""

import multiprocessing
import os
import random
import sys
import zlib

import dsp
import encode
import sfx_hits
import sfx_moves
import sfx_power
import sfx_ui

PEAK_DB = -1.0
LIMIT_DB = -0.5  # decoded peak allowed after Vorbis coding
QUALITY = 4

ALL = sfx_moves.EFFECTS + sfx_hits.EFFECTS + sfx_power.EFFECTS + sfx_ui.EFFECTS


def render(job):
    index, work, out = job
    name, _list, _desc, fn, tail_db = ALL[index]
    rng = random.Random(zlib.crc32(name.encode("utf-8")))
    sig = dsp.remove_dc(fn(rng))
    if tail_db is not None:  # loops keep their exact length
        sig = dsp.trim_tail(sig, floor_db=tail_db, fade=0.015)
    sig = dsp.normalize(sig, PEAK_DB)
    wav = os.path.join(work, name + ".wav")
    dsp.write_wav(wav, [sig])
    pk = encode.encode(wav, os.path.join(out, name + ".ogg"), QUALITY, PEAK_DB, LIMIT_DB)
    return name, len(sig) / dsp.SR, pk


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    work, out = argv[1], argv[2]
    wanted = set(argv[3:])
    known = {e[0] for e in ALL}
    unknown = wanted - known
    if unknown:
        sys.stderr.write("make_effects: unknown effect name(s): %s\n" % ", ".join(sorted(unknown)))
        return 2
    os.makedirs(work, exist_ok=True)
    os.makedirs(out, exist_ok=True)
    jobs = [(i, work, out) for i, e in enumerate(ALL) if not wanted or e[0] in wanted]
    with multiprocessing.Pool(4) as pool:
        for name, length, pk in pool.imap(render, jobs):
            print("  %-16s %6.3f s  peak %6.2f dBFS" % (name, length, pk))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, RuntimeError, ValueError) as err:
        sys.stderr.write("make_effects: %s\n" % err)
        sys.exit(1)
