// Bit-group codecs: hex, the base32 family and the base64 family cut the bit
// string into groups of 4, 5 or 6 bits, one symbol per group.
//
// Left-aligned (RFC 4648):   bytes  |aaaaaaaa|bbbbbbbb|
//                            groups |aaaaa|aaabb|bbbbb|b0000|   filler on the right
// Right-aligned (Crockford): groups |0000a|aaaaa|aaabb|bbbbb|   filler on the left
//
// Both give ceil(8n / bits) symbols for n bytes. The decoder accepts only the
// encoder's own text: filler bits must be zero, or two texts would read as
// one byte string.
#include <stdint.h>

#include "kavo.h"

static uint64_t group_count(uint64_t len, int32_t bits) {
  return (8 * len + (uint64_t)bits - 1) / (uint64_t)bits;
}

extern "C" int32_t kavo_enc_bits(const uint8_t *data, uint64_t len, int32_t bits,
                                 int32_t right_align, const char *symbols, char *out) {
  const uint64_t total = group_count(len, bits);
  if (len == 0) return 0;
  if (total > INT32_MAX) return -1;
  const uint32_t mask = (1u << bits) - 1;
  // The accumulator holds at most bits + 7 bits; with right alignment it
  // starts with the leading filler as zero bits.
  uint32_t acc = 0;
  int32_t held = right_align ? (int32_t)(total * (uint64_t)bits - 8 * len) : 0;
  char *p = out;
  for (uint64_t i = 0; i < len; i++) {
    acc = (acc << 8) | data[i];
    held += 8;
    while (held >= bits) {
      held -= bits;
      *p++ = symbols[(acc >> held) & mask];
    }
    acc &= (1u << held) - 1;
  }
  if (held > 0) *p++ = symbols[(acc << (bits - held)) & mask];
  return (int32_t)total;
}

extern "C" int32_t kavo_dec_bits(const char *text, uint64_t len, int32_t bits,
                                 int32_t right_align, const uint8_t *value_of, int32_t size,
                                 uint8_t *out) {
  if (len > UINT64_MAX / 8) return -1;
  const uint64_t n = len * (uint64_t)bits / 8;
  // Only lengths the encoder writes: for 5-bit groups not 1, 3 or 6 modulo
  // 8; for 4-bit groups no odd length; for 6-bit groups not 1 modulo 4.
  if (len != group_count(n, bits)) return -1;
  if (n > INT32_MAX) return -1;
  if (size >= 0 && (uint64_t)size != n) return -1;
  if (len == 0) return 0;

  const uint32_t limit = 1u << bits;
  uint64_t i = 0;
  uint32_t acc = 0;
  int32_t held = 0;
  if (right_align) {
    // The leading filler bits of the first symbol must be zero.
    const int32_t filler = (int32_t)(len * (uint64_t)bits - 8 * n);
    const uint32_t value = value_of[(unsigned char)text[0]];
    if (value >= limit || (value >> (bits - filler)) != 0) return -1;
    acc = value;
    held = bits - filler;
    i = 1;
  }
  uint8_t *p = out;
  for (; i < len; i++) {
    const uint32_t value = value_of[(unsigned char)text[i]];
    if (value >= limit) return -1; // 255 marks a byte that is no symbol
    acc = (acc << bits) | value;
    held += bits;
    if (held >= 8) {
      held -= 8;
      *p++ = (uint8_t)(acc >> held);
      acc &= (1u << held) - 1;
    }
  }
  if (acc != 0) return -1; // nonzero filler bits in the last symbol
  return (int32_t)n;
}
