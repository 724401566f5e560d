#!/usr/bin/env python3
"""Render every sound effect to a mono 44.1 kHz Vorbis clip.

usage: make_effects.py WORK_DIR OUT_DIR [NAME ...]

Each effect has its own fixed seed (from its name), so a rebuild gives the same
clips. Every effect is brought to one loudness, an RMS of -17 dB, and the few
peaks that would then pass -1.5 dBFS are limited, so that after Vorbis coding
none is above -1 dBFS. The tail is cut before the level is set, so a clip's
length does not depend on it (the game times the footsteps by the landings).
Each recipe table entry is (name, list, description, function, tail floor in
dB below the peak where the inaudible end is cut, or None for a loop).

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

# One loudness for every effect, so that no hit is lost beside another. -17 dB
# keeps the music loops (-19.4 to -21.7 dB) under every effect, and asks at
# most about 5 dB of limiting of the sharpest hits (roof tiles, landings).
RMS_DB = -17.0
CEILING_DB = -1.5  # limiter ceiling, leaving room for Vorbis to move a peak
LIMIT_DB = -1.0  # decoded peak allowed after Vorbis coding
RMS_TOLERANCE_DB = 0.1  # decoded RMS allowed either side of RMS_DB
QUALITY = 4

ALL = sfx_moves.EFFECTS + sfx_hits.EFFECTS + sfx_power.EFFECTS + sfx_ui.EFFECTS


def render(job):
    index, work, out = job
    name, _list, _desc, fn, tail_db = ALL[index]
    rng = random.Random(zlib.crc32(name.encode("utf-8")))
    sig = dsp.remove_dc(fn(rng))
    loop = tail_db is None
    if not loop:  # loops keep their exact length
        sig = dsp.trim_tail(sig, floor_db=tail_db, fade=0.015)
    wav = os.path.join(work, name + ".wav")
    ogg = os.path.join(out, name + ".ogg")
    pk, rms = encode_at_level(sig, wav, ogg, loop)
    return name, len(sig) / dsp.SR, pk, rms


def encode_at_level(sig, wav, ogg, loop):
    """Level, limit and encode until the decoded clip has the common RMS and no peak above the limit.

    Vorbis drops the highest frequencies (up to 1 dB of a bright swish) and moves
    sharp peaks by a few tenths of a dB, so the level and the ceiling are
    corrected from the decoded result and the clip made again. Limiting shifts lopsided waves off centre,
    so the offset is taken out after it: a loop loses its mean (which keeps the
    seam as it is), a one-shot goes through the DC filter again.

    Returns the decoded peak (dBFS) and RMS (dB).
    """
    level, ceiling = RMS_DB, CEILING_DB
    for _ in range(6):
        out = dsp.normalize_rms(sig, level, ceiling, loop=loop)
        out = dsp.remove_mean(out) if loop else dsp.remove_dc(out)
        dsp.write_wav(wav, [out])
        encode.vorbis(wav, ogg, QUALITY)
        pk, rms = encode.decoded_levels(ogg)
        if pk <= LIMIT_DB and abs(rms - RMS_DB) <= RMS_TOLERANCE_DB:
            return pk, rms
        level += RMS_DB - rms
        if pk > LIMIT_DB:
            ceiling -= pk - LIMIT_DB + 0.1
    raise RuntimeError("%s: after encoding, peak %.2f dBFS and RMS %.2f dB; want a peak at most %.1f dBFS"
                       " and an RMS of %.1f +- %.1f dB" % (ogg, pk, rms, LIMIT_DB, RMS_DB, RMS_TOLERANCE_DB))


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
        for name, length, pk, rms in pool.imap(render, jobs):
            print("  %-16s %6.3f s  peak %6.2f dBFS  rms %6.2f dB" % (name, length, pk, rms))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, RuntimeError, ValueError) as err:
        sys.stderr.write("make_effects: %s\n" % err)
        sys.exit(1)
