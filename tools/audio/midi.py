"""Minimal Standard MIDI File (format 1) writer."""

import struct


def _varlen(value):
    out = bytearray([value & 0x7F])
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def _chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def _track_bytes(events):
    """events: (tick, order, bytes); at equal ticks lower order goes first (note-offs before note-ons)."""
    data = bytearray()
    last = 0
    for tick, _order, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += _varlen(tick - last) + msg
        last = tick
    data += _varlen(0) + b"\xff\x2f\x00"
    return bytes(data)


def write(path, ppq, tempo_us, tracks):
    """tracks: list of dicts with name, channel, program, controls {cc: value}, notes [(tick, len, pitch, vel)]."""
    conductor = [(0, 0, b"\xff\x51\x03" + tempo_us.to_bytes(3, "big")),
                 (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")]
    chunks = [_track_bytes(conductor)]
    for tr in tracks:
        ch = tr["channel"]
        name = tr["name"].encode("ascii")
        ev = [(0, 0, b"\xff\x03" + _varlen(len(name)) + name)]
        for cc, val in sorted(tr.get("controls", {}).items()):
            ev.append((0, 0, bytes([0xB0 | ch, cc, val])))
        if tr.get("program") is not None:
            ev.append((0, 0, bytes([0xC0 | ch, tr["program"]])))
        for tick, length, pitch, vel in tr["notes"]:
            if not (0 <= pitch <= 127 and 1 <= vel <= 127 and length > 0):
                raise ValueError("%s: bad note pitch=%d vel=%d len=%d at tick %d" % (tr["name"], pitch, vel, length, tick))
            ev.append((tick, 2, bytes([0x90 | ch, pitch, vel])))
            ev.append((tick + length, 1, bytes([0x80 | ch, pitch, 0])))
        chunks.append(_track_bytes(ev))
    header = struct.pack(">HHH", 1, len(chunks), ppq)
    with open(path, "wb") as f:
        f.write(_chunk(b"MThd", header))
        for c in chunks:
            f.write(_chunk(b"MTrk", c))
