"""Play-scene loop 1, "Rooftop Dash": 150 BPM, D major pentatonic, shamisen lead over taiko and kit.

Form (32 bars): A hook, A again with shakuhachi doubling and koto runs,
B bridge, A with a koto harmony a pentatonic step above. Bar 32 resolves onto
bar 1, so the loop never feels like it restarts.
"""

import music_lib as m

LIST = "musicClips"
DESCRIPTION = 'play loop "Rooftop Dash": 150 BPM, D major pentatonic, shamisen lead, taiko and kit'

HOOK = [
    "F#5:.5 A5:.5 B5:1 A5:.5 F#5:.5 E5:1",
    "D5:.5 E5:.5 F#5:.5 A5:.5 B5:2",
    "D6:.5 B5:.5 A5:1 B5:.5 A5:.5 F#5:1",
    "E5:.5 F#5:.5 E5:.5 D5:.5 E5:2",
    "F#5:.5 A5:.5 B5:1 A5:.5 F#5:.5 E5:1",
    "D5:.5 E5:.5 F#5:.5 A5:.5 D6:2",
    "E6:.5 D6:.5 B5:1 A5:.5 B5:.5 A5:.5 F#5:.5",
    "E5:.5 F#5:.5 D5:3",
]
# The same hook two pentatonic steps higher: parallel harmony in the scale's own colour.
HOOK_HARMONY = m.scale_shift(HOOK, "D E F# A B", 2)
BRIDGE = [
    "B5:1.5 A5:.5 B5:1 D6:1",
    "E6:1.5 D6:.5 B5:2",
    "A5:1.5 F#5:.5 A5:1 B5:1",
    "F#5:1 E5:1 D5:2",
    "B5:1.5 A5:.5 B5:1 D6:1",
    "E6:1.5 F#6:.5 E6:1 D6:1",
    "B5:.5 D6:.5 B5:.5 A5:.5 F#5:1 A5:1",
    "E5:.5 F#5:.5 A5:.5 B5:.5 A5:1 E5:1",
]
A_CHORDS = m.progression("D | Bm | G | A | D | Bm | G A | D")
B_CHORDS = m.progression("G | A | F#m | Bm | G | A | Bm | Asus4 A")


def build():
    song = m.Song("music_play_1", 400000, 32, seed=1501)
    lead = song.part("shamisen", m.SHAMISEN, volume=122, pan=52, reverb=45, swing_ticks=4)
    flute = song.part("shakuhachi", m.SHAKUHACHI, volume=92, pan=76, reverb=70, chorus=20)
    koto = song.part("koto", m.KOTO, volume=100, pan=88, reverb=55, swing_ticks=3)
    pizz = song.part("pizzicato", m.PIZZICATO, volume=78, pan=40, reverb=50)
    bass = song.part("bass", m.FINGER_BASS, volume=90, pan=64, reverb=15)
    taiko = song.part("taiko", m.TAIKO, volume=92, pan=64, reverb=50, vel_jitter=8)
    kit = song.part("kit", None, volume=90, pan=64, reverb=30, vel_jitter=8)

    sections = [(0, HOOK, A_CHORDS), (8, HOOK, A_CHORDS), (16, BRIDGE, B_CHORDS), (24, HOOK, A_CHORDS)]
    for start, tune, chords in sections:
        for i, line in enumerate(tune):
            lead.melody(start + i, line, vel=112)
            if start == 8:
                flute.melody(start + i, line, vel=78, legato=0.98)
            if start == 16:
                flute.melody(start + i, line, vel=88, legato=0.98)
            if start == 24:
                koto.melody(start + i, HOOK_HARMONY[i], vel=80)
        for i, bar in enumerate(chords):
            b = start + i
            for name, at, beats in bar:
                tones = m.chord(name, 2)
                root = tones[0] if tones[0] >= m.pitch("C2") + 2 else tones[0] + 12
                line = [root, root, root + 12, root, tones[2], root, root + 12, tones[2]]
                steps = int(beats * 2)
                for k in range(steps):
                    bass.note(b * 4 + at + k * 0.5, 0.42, line[k], 92 if k % 2 == 0 else 78)
                voicing = m.chord(name, 4)
                for k in range(int(beats)):
                    pizz.hold(b, voicing, 0.3, vel=70, offset=at + k + 0.5)
                if start in (8, 16):
                    arp = m.chord(name, 4) + [t + 12 for t in m.chord(name, 4)]
                    order = [0, 1, 2, 3, 4, 3, 2, 1]
                    for k in range(int(beats * 2)):
                        koto.note(b * 4 + at + k * 0.5, 0.45, arp[order[k % 8]], 64 + (8 if k % 2 == 0 else 0))

    for bar in range(32):
        phrase_end = bar % 8 == 7
        kit.drums(bar, {
            m.KICK: "x---o---x---o-o-" if not phrase_end else "x---o---x-x-x-x-",
            m.SNARE: "----x-------x---" if not phrase_end else "----x---.o.ox.xx",
            m.CLOSED_HAT: "o-o-o-o-o-o-o-o-" if bar < 16 else "o.o.o.o.o.o.o.o.",
            m.OPEN_HAT: "--------------o-" if bar % 2 == 1 and not phrase_end else "----------------",
            m.HI_WOOD: "--o---o---o---o-" if 16 <= bar < 24 else "----------------",
        })
        if bar % 8 == 0:
            kit.drums(bar, {m.CRASH: "x---------------"})
        # Taiko: a deep hit on the downbeat, an answer on the and-of-three, a roll into each new section.
        low, high = m.pitch("C3"), m.pitch("G3")
        if phrase_end:
            for k in range(8):
                taiko.note(bar * 4 + 2 + k * 0.25, 0.2, high if k % 2 else low, 70 + k * 6)
            taiko.note(bar * 4, 0.5, low, 110)
        else:
            taiko.note(bar * 4, 0.5, low, 112)
            taiko.note(bar * 4 + 2.5, 0.5, high, 88)
            if bar >= 16:
                taiko.note(bar * 4 + 3.5, 0.25, high, 76)
    return song
