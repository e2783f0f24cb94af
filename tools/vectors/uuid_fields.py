#!/usr/bin/env python3
"""Reference fields of UUIDs of every version and variant, from Python's uuid
module, for tests/testthat/fixtures/uuid_fields.csv.

    python3 tools/vectors/uuid_fields.py > tests/testthat/fixtures/uuid_fields.csv

Python's uuid module reports the variant, the version, the clock sequence and
the node, and the 60-bit timestamp in the version 1 field order (`time`). For
version 6 the same three fields hold the timestamp in the opposite order, and
version 7 starts with Unix milliseconds; those two are put together here from
the module's field accessors. The RFC 9562 examples are checked first, so the
oracle is known to read the published values.
"""
import csv
import random
import sys
import uuid

GREGORIAN_TO_UNIX_100NS = 122192928000000000
TICKS_PER_SECOND = 10_000_000

VARIANT_NAMES = {
    uuid.RESERVED_NCS: "ncs",
    uuid.RFC_4122: "rfc",
    uuid.RESERVED_MICROSOFT: "microsoft",
    uuid.RESERVED_FUTURE: "future",
}


def ticks(u):
    """100-ns intervals since 1582-10-15 of a version 1 or 6 UUID."""
    if u.version == 1:
        return u.time
    return u.time_low << 28 | u.time_mid << 12 | (u.time_hi_version & 0x0FFF)


def unix_time(u):
    """(seconds, nanoseconds) since 1970, seconds floored, or None."""
    if u.variant != uuid.RFC_4122:
        return None
    if u.version in (1, 6):
        s, rest = divmod(ticks(u) - GREGORIAN_TO_UNIX_100NS, TICKS_PER_SECOND)
        return s, rest * 100
    if u.version == 7:
        millis = u.int >> 80
        return millis // 1000, millis % 1000 * 1_000_000
    return None


def check_published_examples():
    # RFC 9562, appendix A: versions 1, 6 and 7 of 2022-02-22T19:22:22Z.
    when = 1645557742
    v1 = uuid.UUID("C232AB00-9414-11EC-B3C8-9F6BDECED846")
    v6 = uuid.UUID("1EC9414C-232A-6B00-B3C8-9F6BDECED846")
    v7 = uuid.UUID("017F22E2-79B0-7CC3-98C4-DC0C0C07398F")
    assert ticks(v1) == ticks(v6) == 0x1EC9414C232AB00
    assert unix_time(v1) == unix_time(v6) == (when, 0)
    assert unix_time(v7) == (when, 0)
    assert v1.clock_seq == v6.clock_seq == 0x33C8
    assert v1.node == v6.node == 0x9F6BDECED846


def with_variant(value, top_bits, width):
    """Sets the top `width` bits of byte 8 to `top_bits`."""
    shift = 64 - width  # byte 8 holds bits 63..56 of the integer
    mask = ((1 << width) - 1) << shift
    return value & ~mask | top_bits << shift


def samples(rng):
    for version in range(16):
        for _ in range(4):
            value = rng.getrandbits(128)
            value = value & ~(0xF << 76) | version << 76
            yield with_variant(value, 0b10, 2)
    # Timestamps before 1970, where the seconds are negative and floored.
    for version in (1, 6):
        for _ in range(2):
            t = rng.randrange(GREGORIAN_TO_UNIX_100NS)
            if version == 1:
                fields = (t & 0xFFFFFFFF, t >> 32 & 0xFFFF, 0x1000 | t >> 48)
            else:
                fields = (t >> 28, t >> 12 & 0xFFFF, 0x6000 | t & 0x0FFF)
            yield uuid.UUID(fields=fields + (0x80 | rng.getrandbits(6), rng.getrandbits(8),
                                             rng.getrandbits(48))).int
    for top_bits, width in ((0b0, 1), (0b110, 3), (0b111, 3)):
        for _ in range(4):
            yield with_variant(rng.getrandbits(128), top_bits, width)


def main():
    check_published_examples()
    rng = random.Random(20260101)
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["uuid", "version", "variant", "time_s", "time_ns", "sequence", "node"])
    for value in samples(rng):
        u = uuid.UUID(int=value)
        rfc = u.variant == uuid.RFC_4122
        timed = unix_time(u)
        node_based = rfc and u.version in (1, 6)
        out.writerow([
            str(u),
            u.version if rfc else "NA",
            VARIANT_NAMES[u.variant],
            timed[0] if timed else "NA",
            timed[1] if timed else "NA",
            u.clock_seq if node_based else "NA",
            f"{u.node:012x}" if node_based else "NA",
        ])


if __name__ == "__main__":
    main()
