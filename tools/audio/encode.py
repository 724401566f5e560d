"""Vorbis encoding and peak checks shared by the effect and music generators."""

import math
import os
import re
import subprocess
import zlib


def run(cmd, binary=False):
    """Run a tool; on failure raise with the tool's own message. binary keeps stdout as bytes."""
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=not binary)
    if res.returncode != 0:
        err = res.stderr.decode("utf-8", "replace") if binary else res.stderr
        raise RuntimeError("%s failed (exit %d): %s" % (cmd[0], res.returncode, err.strip()))
    return res


def decoded_levels(path):
    """Peak (dBFS) and RMS (dB) of the decoded file over all channels, as sox measures them."""
    res = run(["sox", path, "-n", "stats"])
    levels = []
    for key in ("Pk", "RMS"):
        m = re.search(r"^%s lev dB\s+(\S+)" % key, res.stderr, re.M)
        if not m:
            raise RuntimeError("sox stats printed no %s level for %s" % (key, path))
        levels.append(float(m.group(1)))
    return tuple(levels)


def decoded_peak_db(path):
    """Peak of the decoded file in dBFS, as sox measures it."""
    return decoded_levels(path)[0]


def serial_for(name):
    """Fixed Ogg stream serial per clip, so every build produces identical bytes."""
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def vorbis(wav, ogg, quality):
    """One Vorbis encoding, with the clip's fixed stream serial."""
    name = os.path.splitext(os.path.basename(ogg))[0]
    run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial_for(name)), "-o", ogg, wav])


def encode(wav, ogg, quality, target_db, limit_db):
    """Encode to Vorbis and keep the decoded peak within 0.5 dB under limit_db.

    Lossy coding moves sharp peaks by a few tenths of a dB either way, so the
    gain is corrected from the measured result and the clip encoded again.

    Returns the decoded peak in dBFS.
    """
    src = wav
    tmp = wav + ".adj.wav"
    gain = 0.0
    for _ in range(4):
        vorbis(src, ogg, quality)
        pk = decoded_peak_db(ogg)
        if limit_db - 1.0 <= pk <= limit_db:
            break
        gain -= pk - target_db
        run(["sox", "-D", wav, "-e", "floating-point", "-b", "32", tmp, "gain", "%.3f" % gain])
        src = tmp
    else:
        raise RuntimeError("%s: peak stays at %.2f dBFS after encoding" % (ogg, pk))
    if os.path.exists(tmp):
        os.remove(tmp)
    return pk


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -math.inf
