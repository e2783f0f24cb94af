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
//
// A block is the fewest bytes that fill whole groups: 1 byte as 2 hex
// symbols, 5 bytes as 8 base32 symbols, 3 bytes as 4 base64 symbols. Whole
// blocks go through a loop unrolled for the width; only the part of a
// block next to the filler (the tail when left-aligned, the head when
// right-aligned) takes the bit-at-a-time loop.
//
// RFC 4648 padding completes the last block of symbols (the quantum) with
// "=": "MY======" for one byte in base32, "Zg==" in base64.
#include <stdint.h>
#include <string.h>

#include "encoding_internal.h"
#include "kavo.h"

namespace {

const char padding = '=';

constexpr int32_t gcd(int32_t a, int32_t b) { return b == 0 ? a : gcd(b, a % b); }

struct block_shape {
  int32_t bytes;
  int32_t symbols;
};

constexpr block_shape shape_of(int32_t bits) {
  return block_shape{bits / gcd(8, bits), 8 / gcd(8, bits)};
}

uint64_t group_count(uint64_t len, int32_t bits) {
  return (8 * len + static_cast<uint64_t>(bits) - 1) / static_cast<uint64_t>(bits);
}

// Bit at a time, for any width: `held` zero filler bits stand before the
// first byte; the last symbol takes zero filler on its right.
char *encode_segment(const uint8_t *data, uint64_t len, int32_t bits, int32_t held,
                     const char *symbols, char *p) {
  const uint32_t mask = (1u << bits) - 1;
  // The accumulator holds at most bits + 7 bits.
  uint32_t acc = 0;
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
  return p;
}

template <int32_t Bits>
char *encode_blocks(const uint8_t *data, uint64_t blocks, const char *symbols, char *p) {
  constexpr block_shape shape = shape_of(Bits);
  constexpr uint64_t mask = (1u << Bits) - 1;
  for (uint64_t b = 0; b < blocks; b++) {
    uint64_t value = 0;
    for (int32_t j = 0; j < shape.bytes; j++) value = value << 8 | data[j];
    for (int32_t k = 0; k < shape.symbols; k++) {
      p[k] = symbols[(value >> (Bits * (shape.symbols - 1 - k))) & mask];
    }
    data += shape.bytes;
    p += shape.symbols;
  }
  return p;
}

// Long inputs: a table of every pair of symbols (2 * Bits bits, at most
// 4096 pairs) halves the lookups; it is built only where it pays.
const uint64_t pair_table_blocks = 4096;

template <int32_t Bits>
char *encode_blocks_by_pairs(const uint8_t *data, uint64_t blocks, const char *symbols, char *p) {
  constexpr block_shape shape = shape_of(Bits);
  constexpr uint64_t pair_mask = (1u << (2 * Bits)) - 1;
  constexpr int32_t pairs = shape.symbols / 2;  // every block has an even symbol count
  char table[2 << (2 * Bits)];
  for (uint32_t v = 0; v <= pair_mask; v++) {
    table[2 * v] = symbols[v >> Bits];
    table[2 * v + 1] = symbols[v & ((1u << Bits) - 1)];
  }
  for (uint64_t b = 0; b < blocks; b++) {
    uint64_t value = 0;
    for (int32_t j = 0; j < shape.bytes; j++) value = value << 8 | data[j];
    for (int32_t k = 0; k < pairs; k++) {
      memcpy(p + 2 * k, table + 2 * ((value >> (2 * Bits * (pairs - 1 - k))) & pair_mask), 2);
    }
    data += shape.bytes;
    p += shape.symbols;
  }
  return p;
}

char *encode_whole(const uint8_t *data, uint64_t blocks, int32_t bits, const char *symbols,
                   char *p) {
  const bool pairs = blocks >= pair_table_blocks;
  switch (bits) {
    case 4:
      return pairs ? encode_blocks_by_pairs<4>(data, blocks, symbols, p)
                   : encode_blocks<4>(data, blocks, symbols, p);
    case 5:
      return pairs ? encode_blocks_by_pairs<5>(data, blocks, symbols, p)
                   : encode_blocks<5>(data, blocks, symbols, p);
    case 6:
      return pairs ? encode_blocks_by_pairs<6>(data, blocks, symbols, p)
                   : encode_blocks<6>(data, blocks, symbols, p);
    default:
      return encode_segment(data, blocks * static_cast<uint64_t>(shape_of(bits).bytes), bits, 0,
                            symbols, p);
  }
}

// Symbol at a time, for any width: the text of `len` bytes, whose leading
// `filler` bits (right-aligned) or trailing filler bits must be zero. 0, or
// -1 for a byte that is no symbol or nonzero filler.
int32_t decode_segment(const char *text, uint64_t symbols, int32_t bits, int32_t filler,
                       const uint8_t *value_of, uint8_t *p) {
  const uint32_t limit = 1u << bits;
  uint64_t i = 0;
  uint32_t acc = 0;
  int32_t held = 0;
  if (filler > 0 && symbols > 0) {
    const uint32_t value = value_of[static_cast<unsigned char>(text[0])];
    if (value >= limit || (value >> (bits - filler)) != 0) return -1;
    acc = value;
    held = bits - filler;
    i = 1;
  }
  for (; i < symbols; i++) {
    const uint32_t value = value_of[static_cast<unsigned char>(text[i])];
    if (value >= limit) return -1;  // 255 marks a byte that is no symbol
    acc = (acc << bits) | value;
    held += bits;
    if (held >= 8) {
      held -= 8;
      *p++ = static_cast<uint8_t>(acc >> held);
      acc &= (1u << held) - 1;
    }
  }
  return acc == 0 ? 0 : -1;  // nonzero filler bits in the last symbol
}

template <int32_t Bits>
int32_t decode_blocks(const char *text, uint64_t blocks, const uint8_t *value_of, uint8_t *p) {
  constexpr block_shape shape = shape_of(Bits);
  // Symbol values are below 2^Bits; the 255 of a non-symbol sets higher bits
  // in `seen`, tested once at the end.
  uint32_t seen = 0;
  for (uint64_t b = 0; b < blocks; b++) {
    uint64_t value = 0;
    for (int32_t k = 0; k < shape.symbols; k++) {
      const uint32_t digit = value_of[static_cast<unsigned char>(text[k])];
      seen |= digit;
      value = value << Bits | digit;
    }
    for (int32_t j = 0; j < shape.bytes; j++)
      p[j] = static_cast<uint8_t>(value >> (8 * (shape.bytes - 1 - j)));
    text += shape.symbols;
    p += shape.bytes;
  }
  return (seen >> Bits) == 0 ? 0 : -1;
}

int32_t decode_whole(const char *text, uint64_t blocks, int32_t bits, const uint8_t *value_of,
                     uint8_t *p) {
  switch (bits) {
    case 4: return decode_blocks<4>(text, blocks, value_of, p);
    case 5: return decode_blocks<5>(text, blocks, value_of, p);
    case 6: return decode_blocks<6>(text, blocks, value_of, p);
    default:
      return decode_segment(text, blocks * static_cast<uint64_t>(shape_of(bits).symbols), bits, 0,
                            value_of, p);
  }
}

}  // namespace

extern "C" uint64_t kavo_bits_text_len(uint64_t len, int32_t bits, int32_t padded) {
  const uint64_t symbols = group_count(len, bits);
  if (!padded) return symbols;
  const uint64_t quantum = static_cast<uint64_t>(shape_of(bits).symbols);
  return (symbols + quantum - 1) / quantum * quantum;
}

extern "C" int32_t kavo_enc_bits(const uint8_t *data, uint64_t len, int32_t bits,
                                 int32_t right_align, const char *symbols, char *out) {
  if (len > INT32_MAX) return -1;  // and group_count cannot overflow
  const uint64_t total = group_count(len, bits);
  if (total > INT32_MAX) return -1;
  const block_shape shape = shape_of(bits);
  const uint64_t blocks = len / static_cast<uint64_t>(shape.bytes);
  const uint64_t rest = len - blocks * static_cast<uint64_t>(shape.bytes);
  char *p = out;
  if (right_align) {
    // The leading filler and the first `rest` bytes fill whole groups.
    const int32_t filler = static_cast<int32_t>(total * static_cast<uint64_t>(bits) - 8 * len);
    p = encode_segment(data, rest, bits, filler, symbols, p);
    p = encode_whole(data + rest, blocks, bits, symbols, p);
  } else {
    p = encode_whole(data, blocks, bits, symbols, p);
    p = encode_segment(data + len - rest, rest, bits, 0, symbols, p);
  }
  return static_cast<int32_t>(total);
}

extern "C" int32_t kavo_dec_bits(const char *text, uint64_t len, int32_t bits, int32_t right_align,
                                 const uint8_t *value_of, int32_t size, uint8_t *out) {
  if (len > UINT64_MAX / 8) return -1;
  const uint64_t n = len * static_cast<uint64_t>(bits) / 8;
  // Only lengths the encoder writes: for 5-bit groups not 1, 3 or 6 modulo
  // 8; for 4-bit groups no odd length; for 6-bit groups not 1 modulo 4.
  if (len != group_count(n, bits)) return -1;
  if (n > INT32_MAX) return -1;
  if (size >= 0 && static_cast<uint64_t>(size) != n) return -1;

  const block_shape shape = shape_of(bits);
  const uint64_t blocks = n / static_cast<uint64_t>(shape.bytes);
  const uint64_t block_text = blocks * static_cast<uint64_t>(shape.symbols);
  const uint64_t rest = n - blocks * static_cast<uint64_t>(shape.bytes);
  const uint64_t rest_text = len - block_text;
  const int32_t filler = static_cast<int32_t>(rest_text * static_cast<uint64_t>(bits) - 8 * rest);
  if (right_align) {
    if (decode_segment(text, rest_text, bits, filler, value_of, out) != 0) return -1;
    if (decode_whole(text + rest_text, blocks, bits, value_of, out + rest) != 0) return -1;
  } else {
    if (decode_whole(text, blocks, bits, value_of, out) != 0) return -1;
    if (decode_segment(text + block_text, rest_text, bits, 0, value_of, out + n - rest) != 0)
      return -1;
  }
  return static_cast<int32_t>(n);
}

extern "C" uint64_t kavo_pad(char *out, uint64_t symbols, int32_t bits) {
  const uint64_t quantum = static_cast<uint64_t>(shape_of(bits).symbols);
  const uint64_t total = (symbols + quantum - 1) / quantum * quantum;
  memset(out + symbols, padding, total - symbols);
  return total;
}

extern "C" int64_t kavo_unpadded_len(const char *text, uint64_t len, int32_t bits,
                                     int32_t required) {
  uint64_t bare = len;
  while (bare > 0 && text[bare - 1] == padding) bare--;
  if (bare == len && !required) return static_cast<int64_t>(len);
  // Exactly the padding the encoder writes: up to the next whole quantum,
  // and none after a whole one.
  const uint64_t quantum = static_cast<uint64_t>(shape_of(bits).symbols);
  if ((bare + quantum - 1) / quantum * quantum != len) return -1;
  return static_cast<int64_t>(bare);
}
