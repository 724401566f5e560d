"""Home-screen loop 2, "Lantern Night": 75 BPM, E minor pentatonic, pan flute over kalimba and harp.

A gentle night-market tune: a music-box-like kalimba ostinato, rolling harp,
a warm pad and a distant taiko every other bar.
"""

import music_lib as m

LIST = "musicClip"
DESCRIPTION = 'home loop "Lantern Night": 75 BPM, E minor pentatonic, pan flute, kalimba, harp'

THEME = [
    "B4:1 D5:1 E5:2",
    "G5:1.5 E5:.5 D5:2",
    "A4:1 B4:1 D5:1 E5:1",
    "B4:3 r:1",
    "B4:1 D5:1 E5:1 G5:1",
    "A5:1.5 G5:.5 E5:2",
    "D5:1 E5:1 G5:.5 E5:.5 D5:1",
    "E5:3 r:1",
    "A5:2 G5:1 E5:1",
    "G5:1.5 E5:.5 B4:2",
    "E5:1 G5:1 A5:1 B5:1",
    "A5:3 r:1",
    "E5:1.5 G5:.5 A5:2",
    "B5:1 A5:1 G5:1 E5:1",
    "G5:1 E5:1 D5:1 A4:1",
    "B4:3 r:1",
]
CHORDS = m.progression("Em | C | D | Em | Em | C | D | Em | Am | Em | C | D | Am | Em | C D | Em")


def build():
    song = m.Song("music_home_2", 800000, 16, seed=752)
    flute = song.part("pan_flute", m.PAN_FLUTE, volume=92, pan=70, reverb=90, chorus=20, swing_ticks=6)
    kalimba = song.part("kalimba", m.KALIMBA, volume=108, pan=44, reverb=70, swing_ticks=3)
    harp = song.part("harp", m.HARP, volume=88, pan=88, reverb=80)
    pad = song.part("pad", m.WARM_PAD, volume=60, pan=64, reverb=90, chorus=50, vel_jitter=0)
    bass = song.part("bass", m.ACOUSTIC_BASS, volume=90, pan=64, reverb=40)
    taiko = song.part("taiko", m.TAIKO, volume=72, pan=56, reverb=90, vel_jitter=4)
    kit = song.part("kit", None, volume=90, pan=76, reverb=60, vel_jitter=6)

    for i, line in enumerate(THEME):
        flute.melody(i, line, vel=82, legato=0.96)
    for b, bar in enumerate(CHORDS):
        for name, at, beats in bar:
            tones = m.chord(name, 4)
            box = [tones[0] + 12, tones[2], tones[1] + 12, tones[2]]
            for k in range(int(beats * 2)):
                kalimba.note(b * 4 + at + k * 0.5, 0.45, box[k % 4], 70 if k % 2 == 0 else 58)
            low = m.chord(name, 3)
            roll = [low[0], low[1], low[2], low[0] + 12]
            for k in range(min(4, int(beats * 2))):
                harp.note(b * 4 + at + k * 0.25, beats - k * 0.25, roll[k], 56 + k * 3)
            pad.hold(b, low, beats, vel=50, offset=at)
            bass.note(b * 4 + at, beats * 0.9, low[0] - 12 if low[0] - 12 >= m.pitch("E2") else low[0], 72)
        if b % 2 == 0:
            taiko.note(b * 4, 1.0, m.pitch("A2"), 74)
        kit.drums(b, {m.SHAKER: "..o...o...o...o.", m.OPEN_TRIANGLE: "x---------------" if b % 4 == 0 else "----------------"},
                  vel=(80, 60, 42))
    return song
