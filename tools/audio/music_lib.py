"""Tiny composition toolkit: songs made of parts, melodies written as text, chord helpers.

A song is one loop of whole bars. Humanising randomness is drawn once per song
from its own seed, so every repeat of the loop is note-for-note identical
(that is what makes the rendered loop seamless).
"""

import random
import re

PPQ = 480
DRUMS = 9

# General MIDI programs (0-based) used by the songs.
SHAMISEN, KOTO, KALIMBA, SHAKUHACHI, PAN_FLUTE, FLUTE = 106, 107, 108, 77, 75, 73
TAIKO, MELODIC_TOM, WOODBLOCK = 116, 117, 115
PIZZICATO, HARP, STRINGS, SLOW_STRINGS, WARM_PAD = 45, 46, 48, 49, 89
FINGER_BASS, PICK_BASS, SYNTH_BASS, ACOUSTIC_BASS = 33, 34, 38, 32
MUSIC_BOX, CELESTA, MARIMBA = 10, 8, 12

# Drum-kit keys on the percussion channel.
KICK, SNARE, SIDE_STICK, CLAP, CLOSED_HAT, PEDAL_HAT, OPEN_HAT = 36, 38, 37, 39, 42, 44, 46
CRASH, RIDE, RIDE_BELL, TAMBOURINE, SPLASH = 49, 51, 53, 54, 55
LOW_TOM, MID_TOM, HIGH_TOM, HI_BONGO, LO_BONGO = 45, 47, 50, 60, 61
SHAKER, CLAVES, HI_WOOD, LO_WOOD, TRIANGLE, OPEN_TRIANGLE = 70, 75, 76, 77, 80, 81

_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")


def pitch(name):
    """'F#5' -> 78 (middle C is C4 = 60)."""
    m = _NOTE.match(name)
    if not m:
        raise ValueError("bad note name %r" % name)
    pc = _PC[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + pc


_QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "5": (0, 7, 12)}
_CHORD = re.compile(r"^([A-G][#b]?)(m|sus2|sus4|5|)$")


def chord(name, octave=3):
    """Root-position triad: chord('Bm', 3) -> [B3, D4, F#4] as MIDI numbers."""
    m = _CHORD.match(name)
    if not m:
        raise ValueError("bad chord name %r" % name)
    root = pitch(m.group(1) + str(octave))
    return [root + i for i in _QUALITY[m.group(2)]]


class Part:
    def __init__(self, song, name, channel, program, volume, pan, reverb, chorus, swing_ticks, vel_jitter):
        self.song = song
        self.name = name
        self.channel = channel
        self.program = program
        self.controls = {7: volume, 10: pan, 91: reverb, 93: chorus}
        self.notes = []
        self.swing_ticks = swing_ticks
        self.vel_jitter = vel_jitter

    def note(self, beat, dur, midi_pitch, vel):
        """Add a note at a beat position (0 = start of the loop)."""
        rng = self.song.rng
        tick = int(round(beat * PPQ))
        if self.swing_ticks and tick > 0:
            tick += rng.randint(-self.swing_ticks, self.swing_ticks)
        length = max(1, int(round(dur * PPQ)))
        v = vel + (rng.randint(-self.vel_jitter, self.vel_jitter) if self.vel_jitter else 0)
        end = self.song.bars * self.song.beats_per_bar * PPQ
        if tick >= end:
            raise ValueError("%s: note at beat %.2f is past the end of the loop" % (self.name, beat))
        self.notes.append((tick, min(length, end - tick), midi_pitch, max(1, min(127, v))))

    def melody(self, bar, text, vel=90, legato=0.92, shift=0):
        """Notes written as 'E5:.5 F#5:1 r:1 ...' (pitch:beats); returns the bar after the phrase."""
        beat = bar * self.song.beats_per_bar
        for tok in text.split():
            name, _, dur = tok.partition(":")
            d = float(dur)
            accent = 0
            if name.endswith("!"):
                name, accent = name[:-1], 14
            if name != "r":
                self.note(beat, d * legato, pitch(name) + shift, vel + accent)
            beat += d
        bars = (beat - bar * self.song.beats_per_bar) / self.song.beats_per_bar
        if abs(bars - round(bars)) > 1e-6:
            raise ValueError("%s: phrase at bar %d does not fill whole bars (%.3f)" % (self.name, bar + 1, bars))
        return bar + int(round(bars))

    def drums(self, bar, patterns, bars=1, vel=(110, 85, 55)):
        """Step patterns per key, 16 steps a bar: x accent, o normal, . ghost, - rest."""
        bpb = self.song.beats_per_bar
        for b in range(bars):
            for key, pat in patterns.items():
                steps = pat.replace(" ", "")
                if len(steps) != 16:
                    raise ValueError("%s: drum pattern for key %d at bar %d has %d steps, not 16"
                                     % (self.name, key, bar + b + 1, len(steps)))
                step_beats = bpb / len(steps)
                for i, c in enumerate(steps):
                    if c == "-":
                        continue
                    v = {"x": vel[0], "o": vel[1], ".": vel[2]}[c]
                    self.note((bar + b) * bpb + i * step_beats, step_beats * 0.9, key, v)

    def pattern(self, bar, tones, steps, step_beats, vel=80, dur=None, accent_every=0):
        """Play indexes into tones (a chord voicing) in a rhythm; None in steps is a rest."""
        beat = bar * self.song.beats_per_bar
        for i, s in enumerate(steps):
            if s is not None:
                v = vel + (10 if accent_every and i % accent_every == 0 else 0)
                for t in (s if isinstance(s, tuple) else (s,)):
                    self.note(beat, dur if dur else step_beats * 0.95, tones[t], v)
            beat += step_beats

    def hold(self, bar, tones, beats, vel=60, offset=0.0):
        for t in tones:
            self.note(bar * self.song.beats_per_bar + offset, beats, t, vel)


class Song:
    def __init__(self, name, tempo_us, bars, seed, beats_per_bar=4):
        self.name = name
        self.tempo_us = tempo_us
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.rng = random.Random(seed)
        self.parts = []
        self._channels = iter([c for c in range(16) if c != DRUMS])

    def part(self, name, program, volume=100, pan=64, reverb=40, chorus=0, swing_ticks=0, vel_jitter=6):
        ch = DRUMS if program is None else next(self._channels)
        p = Part(self, name, ch, program, volume, pan, reverb, chorus, swing_ticks, vel_jitter)
        self.parts.append(p)
        return p

    @property
    def loop_ticks(self):
        return self.bars * self.beats_per_bar * PPQ

    def loop_seconds(self):
        return self.loop_ticks / PPQ * self.tempo_us / 1e6

    def midi_tracks(self, repeats):
        """The loop written out `repeats` times back to back."""
        tracks = []
        for p in self.parts:
            notes = [(t + r * self.loop_ticks, l, n, v) for r in range(repeats) for (t, l, n, v) in p.notes]
            tracks.append({"name": p.name, "channel": p.channel, "program": p.program,
                           "controls": p.controls, "notes": notes})
        return tracks


def progression(text):
    """'D | Bm | G A | D' -> one list of (chord, beats-from-bar-start, beats) per bar."""
    out = []
    for bar in text.split("|"):
        names = bar.split()
        share = 4.0 / len(names)
        out.append([(n, i * share, share) for i, n in enumerate(names)])
    return out


def scale_shift(lines, scale, steps):
    """Move every note of a melody by `steps` degrees of a scale ('A C D E G'), for parallel harmony."""
    pcs = [pitch(n + "4") % 12 for n in scale.split()]
    out = []
    for text in lines:
        toks = []
        for tok in text.split():
            name, _, dur = tok.partition(":")
            accent = "!" if name.endswith("!") else ""
            name = name.rstrip("!")
            if name == "r":
                toks.append(tok)
                continue
            p = pitch(name)
            if p % 12 not in pcs:
                raise ValueError("note %s is not in the scale %s" % (name, scale))
            octave, idx = divmod(pcs.index(p % 12) + steps, len(pcs))
            base = p - (p % 12 - pcs[0]) % 12  # tonic at or below the note
            q = base + 12 * octave + (pcs[idx] - pcs[0]) % 12
            toks.append("%s%s:%s" % (_name_of(q), accent, dur))
        out.append(" ".join(toks))
    return out


def _name_of(p):
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    return "%s%d" % (names[p % 12], p // 12 - 1)
