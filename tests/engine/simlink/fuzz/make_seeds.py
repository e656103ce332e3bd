#!/usr/bin/env python3
# Writes the seeds of fuzz_simdispatch: runs of simulator messages, each a
# 16-bit length and the message (Recv header: size, version 1, kind).
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "dispatch")


def recv(kind, body):
    return struct.pack("<III", 12 + len(body), 1, kind) + body


def framed(*messages):
    return b"".join(struct.pack("<H", len(m)) + m for m in messages)


def text(s, size):
    b = s.encode()
    return b + b"\0" * (size - len(b))


def data_block(kind, request, define, payload, entry=1, out_of=1):
    return recv(kind, struct.pack("<IIIIIII", request, 1, define, 0, entry, out_of, 1) + payload)


seeds = {
    "weather": framed(recv(10, struct.pack("<I", 3) + text("KSEA 121250Z 24015G25KT 9999 -RA BKN012 08/06 Q1013", 2048))),
    "exception": framed(recv(1, struct.pack("<III", 7, 12, 2))),
    "system_state": framed(recv(15, struct.pack("<IIf", 1, 0, 0.0) + text("C:\\SIM\\Aircraft\\B737\\aircraft.cfg", 260))),
    "filename": framed(recv(6, struct.pack("<III", 0xFFFFFFFF, 8, 0) + text("C:\\SIM\\Plans\\route.pln", 260) +
                            struct.pack("<I", 0))),
    "events": framed(recv(4, struct.pack("<III", 0xFFFFFFFF, 5, 0)), recv(4, struct.pack("<III", 0xFFFFFFFF, 6, 0)),
                     recv(12, struct.pack("<II", 2000, 77))),
    "object_data": framed(data_block(8, 388, 4, struct.pack("<ddd", 47.45, -122.31, 430.0)),
                          data_block(9, 387, 4, struct.pack("<ddd", 47.45, -122.31, 430.0), 1, 2),
                          data_block(9, 1, 2, struct.pack("<dd", 170.0, 340.0))),
    "client_data": framed(data_block(16, 89, 0, b"\0" * 64)),
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
