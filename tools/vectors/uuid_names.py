#!/usr/bin/env python3
"""Name-based UUIDs (versions 3 and 5) from Python's uuid module, for
tests/testthat/fixtures/uuid_names.csv.

    python3 tools/vectors/uuid_names.py > tests/testthat/fixtures/uuid_names.csv

Each row is one name in one namespace: the namespace as kavo takes it (a
name of RFC 9562 section 6.6 or a UUID text), the name's UTF-8 bytes in
hexadecimal (so that the file stays ASCII and exact), and the UUIDs of
uuid.uuid3 and uuid.uuid5. The RFC 9562 appendix examples are checked
first, so the oracle is known to give the published values.
"""
import csv
import sys
import uuid

# RFC 9562 appendix A.2 and A.4: "www.example.com" in the DNS namespace.
assert str(uuid.uuid3(uuid.NAMESPACE_DNS, "www.example.com")) == "5df41881-3aed-3515-88a7-2f4a814cf09e"
assert str(uuid.uuid5(uuid.NAMESPACE_DNS, "www.example.com")) == "2ed6657d-e927-568b-95e1-2665a8aea6a2"

NAMESPACES = [
    ("dns", uuid.NAMESPACE_DNS),
    ("url", uuid.NAMESPACE_URL),
    ("oid", uuid.NAMESPACE_OID),
    ("x500", uuid.NAMESPACE_X500),
    # A namespace of one's own, given as text in upper case to show that
    # either case is read.
    ("0F8FAD5B-D9CB-469F-A165-70867728950E", uuid.UUID("0f8fad5b-d9cb-469f-a165-70867728950e")),
]

NAMES = [
    "",
    "www.example.com",
    "https://example.org/people/alice",
    "1.3.6.1.4.1",
    "cn=John Smith,o=Example,c=GB",
    "caf\u00e9",                      # precomposed e-acute: two UTF-8 bytes
    "cafe\u0301",                     # e and a combining acute: another name
    "\u6771\u4eac",                   # three-byte characters
    "\U0001F600 grin",                # a four-byte character
    # With the namespace's 16 bytes, 55 bytes of message fit one 64-byte
    # block of MD5 and SHA-1 with its padding; 56 need a second block.
    "x" * 39,
    "x" * 40,
    "The quick brown fox jumps over the lazy dog. " * 23,  # over 1,000 bytes
]

out = csv.writer(sys.stdout, lineterminator="\n")
out.writerow(["namespace", "name_hex", "v3", "v5"])
for label, space in NAMESPACES:
    for name in NAMES:
        # uuid3/uuid5 hash the UTF-8 bytes of a str, as kavo does.
        out.writerow([label, name.encode("utf-8").hex(), uuid.uuid3(space, name), uuid.uuid5(space, name)])
