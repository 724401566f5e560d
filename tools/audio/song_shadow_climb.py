"""Play-scene loop 2, "Shadow Climb": 160 BPM, A minor pentatonic, koto lead and driving taiko.

Form (32 bars): A riff on koto, A with shakuhachi doubling and strings, B with
the shakuhachi singing long notes over koto sixteenths, A with a shamisen
harmony and the full drum line.
"""

import music_lib as m

LIST = "musicClips"
DESCRIPTION = 'play loop "Shadow Climb": 160 BPM, A minor pentatonic, koto lead, driving taiko'

RIFF = [
    "A5!:.75 G5:.75 A5:.5 C6:1 A5:1",
    "G5:.5 E5:.5 D5:.5 C5:.5 E5:2",
    "C6!:.75 D6:.75 C6:.5 A5:1 G5:1",
    "A5:.5 G5:.5 E5:.5 D5:.5 E5:1 G5:1",
    "A5!:.75 G5:.75 A5:.5 C6:1 A5:1",
    "G5:.5 A5:.5 C6:.5 D6:.5 E6:2",
    "D6:.5 C6:.5 A5:1 G5:.5 A5:.5 G5:.5 E5:.5",
    "D5:.5 E5:.5 A5:3",
]
# Two pentatonic steps below the riff, for the shamisen in the last section.
RIFF_LOW = m.scale_shift(RIFF, "A C D E G", -2)
SONG_B = [
    "C6:2 A5:1 C6:1",
    "D6:2 G5:1 D6:1",
    "E6:1.5 D6:.5 E6:1 G6:1",
    "A6:3 G6:.5 E6:.5",
    "C6:2 D6:.5 C6:.5 A5:1",
    "D6:2 E6:.5 D6:.5 G5:1",
    "E6:1 D6:1 C6:1 D6:1",
    "E6:3 r:1",
]
A_CHORDS = m.progression("Am | Am | F | G | Am | Am | F G | Am")
B_CHORDS = m.progression("F | G | Em | Am | F | G | Em | G")


def build():
    song = m.Song("music_play_2", 375000, 32, seed=1602)
    koto = song.part("koto", m.KOTO, volume=116, pan=74, reverb=50, swing_ticks=3)
    flute = song.part("shakuhachi", m.SHAKUHACHI, volume=90, pan=54, reverb=75, chorus=25)
    shamisen = song.part("shamisen", m.SHAMISEN, volume=108, pan=40, reverb=40, swing_ticks=4)
    arp = song.part("koto_arp", m.KOTO, volume=92, pan=96, reverb=60)
    strings = song.part("strings", m.SLOW_STRINGS, volume=66, pan=64, reverb=80, chorus=30, vel_jitter=0)
    bass = song.part("bass", m.PICK_BASS, volume=104, pan=64, reverb=10)
    taiko = song.part("taiko", m.TAIKO, volume=80, pan=60, reverb=55, vel_jitter=8)
    toms = song.part("toms", m.MELODIC_TOM, volume=100, pan=80, reverb=45, vel_jitter=8)
    kit = song.part("kit", None, volume=92, pan=64, reverb=30, vel_jitter=8)

    sections = [(0, RIFF, A_CHORDS), (8, RIFF, A_CHORDS), (16, SONG_B, B_CHORDS), (24, RIFF, A_CHORDS)]
    for start, tune, chords in sections:
        for i, line in enumerate(tune):
            if start == 16:
                flute.melody(start + i, line, vel=94, legato=0.98)
                koto.melody(start + i, line, vel=70, shift=-12)
            else:
                koto.melody(start + i, line, vel=98)
            if start == 8:
                flute.melody(start + i, line, vel=76, legato=0.98)
            if start == 24:
                shamisen.melody(start + i, RIFF_LOW[i], vel=86)
        for i, bar in enumerate(chords):
            b = start + i
            for name, at, beats in bar:
                root = m.chord(name, 2)[0]
                if root > m.pitch("E2"):
                    root -= 12
                # Octave-pumping eighths with a push on the last one.
                for k in range(int(beats * 2)):
                    p = root + (12 if k % 2 else 0)
                    bass.note(b * 4 + at + k * 0.5, 0.4, p, 96 if k % 4 == 0 else 80)
                if start >= 8:
                    strings.hold(b, m.chord(name, 4), beats, vel=58 if start != 16 else 66, offset=at)
                if start == 16:
                    tones = m.chord(name, 4) + [t + 12 for t in m.chord(name, 4)]
                    order = [0, 2, 4, 2, 1, 3, 5, 3]
                    for k in range(int(beats * 4)):
                        arp.note(b * 4 + at + k * 0.25, 0.24, tones[order[k % 8]], 60 + (10 if k % 4 == 0 else 0))

    low, mid, high = m.pitch("A2"), m.pitch("D3"), m.pitch("A3")
    for bar in range(32):
        phrase_end = bar % 8 == 7
        quiet = 16 <= bar < 24
        kit.drums(bar, {
            m.KICK: ("x-----o-x-----o-" if quiet else "x--o--o-x--o--o-") if not phrase_end else "x--o--o-x-x-x-xx",
            m.SNARE: ("----o-------o---" if quiet else "----x-------x--.") if not phrase_end else "----x--.x.x.xxxx",
            m.CLOSED_HAT: "o.o.o.o.o.o.o.o." if not quiet else "o-o-o-o-o-o-o-o-",
            m.TAMBOURINE: "----o-------o---" if bar >= 24 else "----------------",
        })
        if bar % 8 == 0:
            kit.drums(bar, {m.CRASH: "x---------------"})
        # Taiko ostinato: don..don-ka don, doubled on the toms in the last section.
        if phrase_end:
            for k in range(16):
                taiko.note(bar * 4 + k * 0.25, 0.2, (low, mid)[k % 2], 62 + k * 3)
        else:
            taiko.note(bar * 4, 0.4, low, 116)
            taiko.note(bar * 4 + 1.5, 0.3, mid, 84)
            taiko.note(bar * 4 + 2, 0.4, low, 104)
            taiko.note(bar * 4 + 3, 0.25, high, 80)
            taiko.note(bar * 4 + 3.5, 0.25, high, 72)
            if bar >= 24:
                toms.note(bar * 4 + 1, 0.3, m.pitch("E3"), 80)
                toms.note(bar * 4 + 3, 0.3, m.pitch("G3"), 84)
    return song
