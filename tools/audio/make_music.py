#!/usr/bin/env python3
"""Write each song as MIDI, render it with FluidSynth and cut a seamless stereo loop.

usage: make_music.py WORK_DIR OUT_DIR SOUNDFONT [NAME ...]

The loop is written three times in a row and rendered; the middle copy is cut
out at exact sample positions. Its start already carries the reverb and the
ringing notes of the copy before it, so there is no reverb drop-out at the
loop point. The synthesiser's reverb and chorus drift slowly, so two copies
are not bit-identical; the last moments of the loop are therefore crossfaded
into the audio that led into its start, which makes the wrap from the last
sample to the first exactly as smooth as the original render.
"""

import array
import os
import sys

import dsp
import encode
import midi
import music_lib
import song_lantern_night
import song_rooftop_dash
import song_shadow_climb
import song_temple_garden

SR = 44100
PEAK_DB = -6.0  # music sits well under the effects
LIMIT_DB = -5.5
QUALITY = 3
CROSSFADE_S = 0.35
# Compression above -24 dB, firmer above -10 dB, so plucked attacks do not set
# the level and the mix stays dense on small phone speakers; 10 ms look-ahead (a whole number of samples, which sox needs for
# stereo), and the whole render comes out delayed by that much.
COMPAND = ["compand", "0.0005,0.1", "3:-70,-70,-24,-24,-10,-16,0,-19", "0", "-90", "0.01"]
COMPAND_DELAY = 441
# Some of the sound font's samples (the warm pad of "Lantern Night") carry a DC
# offset, which clicks when the game snaps the music volume. A 10 Hz high-pass
# over the whole render takes it out before the compander sees it; the lowest
# note of any song (F1, 44 Hz) loses under 0.1 dB, and the loop cut from the
# middle copy starts with the filter settled, so the seam stays smooth.
DC_BLOCK = ["highpass", "10"]

SONGS = [song_rooftop_dash, song_shadow_climb, song_temple_garden, song_lantern_night]


def loop_samples(song):
    exact = song.loop_ticks / music_lib.PPQ * song.tempo_us * SR / 1e6
    n = int(round(exact))
    if abs(exact - n) > 1e-6:
        raise ValueError("%s: loop is %.4f samples long; pick a tempo that gives whole samples" % (song.name, exact))
    return n


def render(song, work, out, soundfont):
    mid = os.path.join(work, song.name + ".mid")
    raw = os.path.join(work, song.name + ".render.wav")
    squeezed = os.path.join(work, song.name + ".compand.wav")
    cut = os.path.join(work, song.name + ".wav")
    midi.write(mid, music_lib.PPQ, song.tempo_us, song.midi_tracks(repeats=3))
    encode.run(["fluidsynth", "-n", "-i", "-q", "-F", raw, "-T", "wav", "-O", "float", "-r", str(SR),
                "-g", "0.5", "-R", "1", "-C", "1", "-o", "synth.polyphony=256", soundfont, mid])
    n = loop_samples(song)
    have = int(encode.run(["soxi", "-s", raw]).stdout.strip())
    if have < 2 * n:
        raise RuntimeError("%s: render has %d samples, need at least %d" % (raw, have, 2 * n))
    encode.run(["sox", "-D", raw, "-e", "floating-point", "-b", "32", squeezed] + DC_BLOCK + COMPAND)
    fold_loop(squeezed, cut, n, int(CROSSFADE_S * SR), COMPAND_DELAY)
    norm = os.path.join(work, song.name + ".norm.wav")
    encode.run(["sox", "-D", cut, "-e", "floating-point", "-b", "32", norm, "gain", "-n", str(PEAK_DB)])
    os.replace(norm, cut)
    pk = encode.encode(cut, os.path.join(out, song.name + ".ogg"), QUALITY, PEAK_DB, LIMIT_DB)
    return n / SR, pk


def read_frames(path, start, count):
    """Stereo float frames [start, start+count) of a WAV file, interleaved."""
    res = encode.run(["sox", "-V1", path, "-t", "f32", "-c", "2", "-", "trim", "%ds" % start, "%ds" % count],
                     binary=True)
    data = array.array("f")
    data.frombytes(res.stdout)
    if len(data) != 2 * count:
        raise RuntimeError("%s: expected %d frames from %d, got %d" % (path, count, start, len(data) // 2))
    return data


def fold_loop(raw, out, n, fade, delay):
    """Cut frames [n, 2n) (shifted by `delay`) and blend their last `fade` frames into the frames before n."""
    loop = read_frames(raw, n + delay, n)
    lead_in = read_frames(raw, n + delay - fade, fade)
    base = 2 * (n - fade)
    for i in range(fade):
        w = (i + 0.5) / fade
        for c in (0, 1):
            j = base + 2 * i + c
            loop[j] = loop[j] * (1.0 - w) + lead_in[2 * i + c] * w
    dsp.write_wav_interleaved(out, loop, 2)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    work, out, soundfont = argv[1], argv[2], argv[3]
    if not os.path.isfile(soundfont):
        sys.stderr.write("make_music: sound font not found: %s\n" % soundfont)
        return 2
    songs = [s.build() for s in SONGS]
    wanted = set(argv[4:])
    unknown = wanted - {s.name for s in songs}
    if unknown:
        sys.stderr.write("make_music: unknown song name(s): %s\n" % ", ".join(sorted(unknown)))
        return 2
    os.makedirs(work, exist_ok=True)
    os.makedirs(out, exist_ok=True)
    for song in songs:
        if wanted and song.name not in wanted:
            continue
        length, pk = render(song, work, out, soundfont)
        print("  %-16s %6.3f s  peak %6.2f dBFS" % (song.name, length, pk))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, RuntimeError, ValueError) as err:
        sys.stderr.write("make_music: %s\n" % err)
        sys.exit(1)
