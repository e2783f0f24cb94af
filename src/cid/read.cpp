// The binary form of a CID, read and graded.
//
// Version 0 is a bare sha2-256 multihash, 34 bytes, dag-pb implied:
//
//   +------+------+---------------------------+
//   | 0x12 | 0x20 | digest (32 bytes)         |
//   +------+------+---------------------------+
//
// Version 1 is four varints and the digest, which ends the input exactly:
//
//   +---------+-------+------+------------+-------------------+
//   | version | codec | hash | digest len | digest            |
//   | varint  | varint|varint| varint     | digest len bytes  |
//   +---------+-------+------+------------+-------------------+
#include <string.h>

#include "../kavo.h"
#include "cid_internal.h"

namespace {

const uint64_t kV0Size = 34;
const uint8_t kSha2_256 = 0x12;
const uint8_t kSha2_256Len = 32;
const uint64_t kV0DigestOffset = 2;
const uint64_t kDagPb = 0x70;
const uint64_t kBlake3 = 0x1E;

}  // namespace

extern "C" int32_t kavo_cid_read(const uint8_t *bytes, uint64_t len, kavo_cid_info *info) {
  memset(info, 0, sizeof *info);
  info->size = len;

  if (len == kV0Size && bytes[0] == kSha2_256 && bytes[1] == kSha2_256Len) {
    info->codec = kDagPb;
    info->hash = kSha2_256;
    info->digest_len = kSha2_256Len;
    info->digest_off = kV0DigestOffset;
    return KAVO_CID_VALID;
  }
  if (len == 0) return KAVO_CID_INVALID;

  uint64_t at = 0, version = 0, digest_len = 0;
  uint64_t used = kavo_varint_read(bytes, len, &version);
  if (used == 0 || version != 1) return KAVO_CID_INVALID;
  at += used;
  // Codec and hash are kept even when what follows is broken.
  used = kavo_varint_read(bytes + at, len - at, &info->codec);
  if (used == 0) return KAVO_CID_INVALID;
  at += used;
  used = kavo_varint_read(bytes + at, len - at, &info->hash);
  if (used == 0) return KAVO_CID_INVALID;
  at += used;
  used = kavo_varint_read(bytes + at, len - at, &digest_len);
  if (used == 0) return KAVO_CID_INVALID;
  at += used;
  if (len - at != digest_len) return KAVO_CID_INVALID;

  info->version = 1;
  info->digest_off = at;
  info->digest_len = digest_len;

  int32_t required = kavo_cid::required_digest_len(info->hash);
  if (required >= 0 && static_cast<uint64_t>(required) != digest_len) return KAVO_CID_BAD_DIGEST;
  // A blake3 digest may have any length but not none.
  if (info->hash == kBlake3 && digest_len == 0) return KAVO_CID_BAD_DIGEST;
  return KAVO_CID_VALID;
}
