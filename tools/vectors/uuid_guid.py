#!/usr/bin/env python3
"""UUIDs and their bytes in the GUID byte order (the first three fields least
significant byte first), from Python's uuid module (`UUID.bytes_le`), for
tests/testthat/fixtures/uuid_guid.csv.

    python3 tools/vectors/uuid_guid.py > tests/testthat/fixtures/uuid_guid.csv

Each row holds a UUID's text, its 16 bytes most significant first (`big`) and
in GUID order (`guid`), as lower-case hexadecimal. The module's documented
example of `bytes_le` is checked first, so the oracle is known to write the
published order. The cases are the nil and max UUIDs, fields whose bytes are
all distinct (so that any misplaced byte shows), and random UUIDs of every
version and variant.
"""
import csv
import random
import sys
import uuid


def check_published_example():
    # The example of the module's documentation.
    le = b"\x78\x56\x34\x12\x34\x12\x78\x56" + b"\x12\x34\x56\x78\x12\x34\x56\x78"
    u = uuid.UUID(bytes_le=le)
    assert str(u) == "12345678-1234-5678-1234-567812345678", u
    assert u.bytes_le == le


def cases():
    yield uuid.UUID(int=0)
    yield uuid.UUID(int=(1 << 128) - 1)
    yield uuid.UUID(bytes=bytes(range(16)))
    yield uuid.UUID(bytes=bytes(range(0xF0, 0x100)))
    rng = random.Random(20240601)
    for _ in range(200):
        yield uuid.UUID(int=rng.getrandbits(128))


def main():
    check_published_example()
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["uuid", "big", "guid"])
    for u in cases():
        assert uuid.UUID(bytes_le=u.bytes_le) == u
        out.writerow([str(u), u.bytes.hex(), u.bytes_le.hex()])


if __name__ == "__main__":
    main()
