// Names of the multicodec codes that CIDs commonly carry, from the published
// multicodec table, with the digest length each hash function requires.
#include "../kavo.h"
#include "cid_internal.h"

namespace {

const int32_t kAnyLength = -1;  // not a hash, or a hash of any length

struct Multicodec {
  uint64_t code;
  const char *name;
  int32_t digest_len;
};

const Multicodec kMulticodecs[] = {
    {0x00, "identity", kAnyLength},
    {0x11, "sha1", 20},
    {0x12, "sha2-256", 32},
    {0x13, "sha2-512", 64},
    {0x14, "sha3-512", 64},
    {0x15, "sha3-384", 48},
    {0x16, "sha3-256", 32},
    {0x17, "sha3-224", 28},
    {0x1B, "keccak-256", 32},
    {0x1E, "blake3", kAnyLength},
    {0x20, "sha2-384", 48},
    {0x51, "cbor", kAnyLength},
    {0x55, "raw", kAnyLength},
    {0x70, "dag-pb", kAnyLength},
    {0x71, "dag-cbor", kAnyLength},
    {0x72, "libp2p-key", kAnyLength},
    {0x78, "git-raw", kAnyLength},
    {0x85, "dag-jose", kAnyLength},
    {0xD5, "md5", 16},
    {0x129, "dag-json", kAnyLength},
    {0x200, "json", kAnyLength},
    {0x201, "messagepack", kAnyLength},
    {0x202, "car", kAnyLength},
    {0x1012, "sha2-256-trunc254-padded", 32},
    {0xB220, "blake2b-256", 32},
    {0xB260, "blake2s-256", 32},
};

const Multicodec *find(uint64_t code) {
  for (const Multicodec &row : kMulticodecs)
    if (row.code == code) return &row;
  return nullptr;
}

}  // namespace

extern "C" const char *kavo_multicodec_name(uint64_t code) {
  const Multicodec *row = find(code);
  return row ? row->name : nullptr;
}

namespace kavo_cid {

int32_t required_digest_len(uint64_t code) {
  const Multicodec *row = find(code);
  return row ? row->digest_len : kAnyLength;
}

}  // namespace kavo_cid
