// The multiformats unsigned varint: 7 bits per byte, least significant group
// first, the high bit set on every byte but the last.
#include "../kavo.h"

namespace {

const uint8_t kContinue = 0x80;
const uint8_t kGroupMask = 0x7F;
const unsigned kGroupBits = 7;
// Nine groups carry 63 bits; a tenth byte would overflow the value, so it is
// refused rather than read.
const uint64_t kMaxVarintBytes = 9;

}  // namespace

extern "C" uint64_t kavo_varint_read(const uint8_t *bytes, uint64_t len, uint64_t *value) {
  uint64_t sum = 0;
  for (uint64_t i = 0; i < len && i < kMaxVarintBytes; i++) {
    uint8_t byte = bytes[i];
    sum |= static_cast<uint64_t>(byte & kGroupMask) << (kGroupBits * i);
    if (byte & kContinue) continue;
    // A final zero group after the first byte adds nothing: a longer spelling
    // of a shorter varint, refused so that each value has one encoding.
    if (i > 0 && byte == 0) return 0;
    *value = sum;
    return i + 1;
  }
  return 0;  // truncated, or longer than nine bytes
}
