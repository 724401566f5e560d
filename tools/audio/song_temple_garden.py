"""Home-screen loop 1, "Temple Garden": 80 BPM, G major pentatonic, shakuhachi over koto.

Calm and open: a breathy melody, slow koto arpeggios, a soft string bed, a
temple-bell chime every two bars and one soft taiko heartbeat per bar.
"""

import music_lib as m

LIST = "musicClip"
DESCRIPTION = 'home loop "Temple Garden": 80 BPM, G major pentatonic, shakuhachi over koto'

THEME = [
    "D5:1.5 E5:.5 G5:2",
    "E5:1 D5:1 B4:2",
    "E5:1.5 G5:.5 A5:1 G5:1",
    "A5:3 r:1",
    "B5:1.5 A5:.5 G5:2",
    "E5:1 G5:1 D5:2",
    "E5:1 D5:1 A4:1 B4:1",
    "G4:3 r:1",
    "E5:2 G5:1 E5:1",
    "D5:2 A4:2",
    "B4:1.5 D5:.5 E5:1 D5:1",
    "E5:3 r:1",
    "G5:1.5 E5:.5 G5:1 A5:1",
    "A5:2 B5:1 A5:1",
    "G5:1 E5:1 D5:1 E5:1",
    "D5:3 r:1",
]
CHORDS = m.progression("G | Em | C | D | G | Em | C D | G | C | D | Bm | Em | C | D | Em | D")


def build():
    song = m.Song("music_home_1", 750000, 16, seed=801)
    flute = song.part("shakuhachi", m.SHAKUHACHI, volume=96, pan=58, reverb=90, chorus=20, swing_ticks=6)
    koto = song.part("koto", m.KOTO, volume=96, pan=80, reverb=75, swing_ticks=5)
    strings = song.part("strings", m.SLOW_STRINGS, volume=64, pan=64, reverb=90, chorus=40, vel_jitter=0)
    bass = song.part("bass", m.ACOUSTIC_BASS, volume=82, pan=64, reverb=40)
    bell = song.part("bell", m.CELESTA, volume=110, pan=36, reverb=100, vel_jitter=4)
    taiko = song.part("taiko", m.TAIKO, volume=88, pan=64, reverb=70, vel_jitter=4)
    kit = song.part("kit", None, volume=84, pan=70, reverb=60, vel_jitter=6)

    for i, line in enumerate(THEME):
        flute.melody(i, line, vel=84, legato=0.97)
    for b, bar in enumerate(CHORDS):
        for name, at, beats in bar:
            tones = m.chord(name, 3)
            if tones[0] > m.pitch("E3"):
                tones = [t - 12 for t in tones]
            arp = [tones[0], tones[2], tones[0] + 12, tones[1] + 12, tones[2] + 12, tones[1] + 12, tones[0] + 12,
                   tones[2]]
            for k in range(int(beats * 2)):
                koto.note(b * 4 + at + k * 0.5, 0.9, arp[k % 8], 62 + (10 if k == 0 else 0))
            strings.hold(b, m.chord(name, 4), beats, vel=52, offset=at)
            bass.note(b * 4 + at, beats * 0.95, tones[0] - 12, 74)
        if b % 2 == 0:
            bell.note(b * 4, 2.0, m.pitch("D6") if b % 4 == 0 else m.pitch("B5"), 84)
        taiko.note(b * 4, 0.8, m.pitch("C3"), 70 if b % 4 else 82)
        kit.drums(b, {m.SHAKER: "--.---.---.---.-", m.HI_WOOD: "--------o-------" if b % 2 else "----------------"})
    return song
