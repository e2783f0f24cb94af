// Radix codecs: the bytes are one big-endian number, written in base R with
// the alphabet's symbols.
//
// Fixed width (base36, base62, caller alphabets): always
// kavo_radix_width(n, R) digits for n bytes, zero symbols filling on the
// left, so texts of one byte count have one length and sort like the bytes.
// Leading zeros kept (Bitcoin's base58): each leading zero byte becomes one
// zero symbol, the rest of the number the shortest digit string.
//
// The number lives in 32-bit limbs, most significant first, and both
// directions move a chunk of k digits per pass over the limbs, R^k being the
// largest power of R below 2^32.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "../shared/scratch.h"
#include "encoding_internal.h"
#include "kavo.h"

namespace {

const uint64_t limb_base = 1ull << 32;
const int bytes_per_limb = 4;
// Inputs and capacities up to this many bytes need no heap.
const size_t stack_bytes = 256;
const size_t stack_limbs = stack_bytes / bytes_per_limb;

typedef kavo_scratch<uint32_t, stack_limbs> limb_buffer;

struct chunk {
  uint32_t radix;
  uint32_t divisor;  // radix^digits
  int32_t digits;
};

constexpr chunk chunk_of(uint32_t radix) {
  uint64_t power = 1;
  int32_t digits = 0;
  while (power * radix < limb_base) {
    power *= radix;
    digits++;
  }
  return chunk{radix, static_cast<uint32_t>(power), digits};
}

// A chunk known at compile time: the divisions by R^k and by R become
// multiplications by fixed reciprocals.
template <uint32_t Radix>
struct constant_chunk {
  static constexpr chunk value = chunk_of(Radix);
  uint32_t radix() const { return value.radix; }
  uint32_t divisor() const { return value.divisor; }
  int32_t digits() const { return value.digits; }
};

struct runtime_chunk {
  chunk value;
  uint32_t radix() const { return value.radix; }
  uint32_t divisor() const { return value.divisor; }
  int32_t digits() const { return value.digits; }
};

size_t limb_count(uint64_t bytes) {
  return static_cast<size_t>((bytes + bytes_per_limb - 1) / bytes_per_limb);
}

// Right-aligned: the first limb holds the leading one to four bytes.
void load_limbs(const uint8_t *data, uint64_t len, uint32_t *limbs, size_t count) {
  for (uint64_t i = 0; i < len; i++) {
    const uint64_t from_end = len - 1 - i;
    limbs[count - 1 - from_end / bytes_per_limb] |= static_cast<uint32_t>(data[i])
                                                    << (8 * (from_end % bytes_per_limb));
  }
}

uint8_t limb_byte(const uint32_t *limbs, uint64_t index) {
  return static_cast<uint8_t>(limbs[index / bytes_per_limb] >> (8 * (3 - index % bytes_per_limb)));
}

// Fills `width` digit values from the right by repeated division of the
// limbs by R^k; the limbs end as zero.
template <class Chunk>
void write_digits(uint32_t *limbs, size_t count, uint8_t *digits, uint64_t width, Chunk c) {
  size_t top = 0;  // first limb that may be nonzero
  uint64_t pos = width;
  while (pos > 0) {
    while (top < count && limbs[top] == 0) top++;
    if (top == count) {
      memset(digits, 0, pos);
      return;
    }
    uint64_t rem = 0;
    for (size_t i = top; i < count; i++) {
      const uint64_t cur = (rem << 32) | limbs[i];
      limbs[i] = static_cast<uint32_t>(cur / c.divisor());
      rem = cur % c.divisor();
    }
    for (int32_t j = 0; j < c.digits() && pos > 0; j++) {
      digits[--pos] = static_cast<uint8_t>(rem % c.radix());
      rem /= c.radix();
    }
  }
}

void write_digits_for(uint32_t radix, uint32_t *limbs, size_t count, uint8_t *digits,
                      uint64_t width) {
  switch (radix) {
    case 36: write_digits(limbs, count, digits, width, constant_chunk<36>()); break;
    case 57: write_digits(limbs, count, digits, width, constant_chunk<57>()); break;
    case 58: write_digits(limbs, count, digits, width, constant_chunk<58>()); break;
    case 62: write_digits(limbs, count, digits, width, constant_chunk<62>()); break;
    default: write_digits(limbs, count, digits, width, runtime_chunk{chunk_of(radix)}); break;
  }
}

// limbs = limbs * factor + addend; false when the number outgrows the limbs.
// `top` tracks the first nonzero limb so that small numbers cost little.
bool multiply_add(uint32_t *limbs, size_t count, size_t *top, uint32_t factor, uint32_t addend) {
  uint64_t carry = addend;
  for (size_t i = count; i-- > 0;) {
    if (i < *top) {
      if (carry == 0) break;
      *top = i;
    }
    const uint64_t t = static_cast<uint64_t>(limbs[i]) * factor + carry;
    limbs[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  return carry == 0;
}

}  // namespace

extern "C" uint64_t kavo_radix_width(uint64_t len, int32_t radix) {
  if (len == 0 || radix < 2) return 0;
  int32_t k = 1;
  while ((1ll << k) < radix) k++;
  if (radix == (1ll << k))
    return (8 * len + static_cast<uint64_t>(k) - 1) / static_cast<uint64_t>(k);
  return static_cast<uint64_t>(
      ceil(8.0 * static_cast<double>(len) / log2(static_cast<double>(radix))));
}

extern "C" int32_t kavo_enc_radix(const uint8_t *data, uint64_t len, const kavo_alphabet *alphabet,
                                  int32_t keep_zeros, char *out) {
  const uint32_t radix = static_cast<uint32_t>(alphabet->count);
  uint64_t zeros = 0;
  if (keep_zeros) {
    while (zeros < len && data[zeros] == 0) zeros++;
  }
  const uint64_t bytes = len - zeros;
  const uint64_t width = kavo_radix_width(bytes, static_cast<int32_t>(radix));
  if (zeros + width > INT32_MAX) return -1;

  const size_t count = limb_count(bytes);
  limb_buffer limbs(count);
  if (!limbs.ok()) return -2;
  load_limbs(data + zeros, bytes, limbs.data(), count);

  // Digit values first, replaced by their symbols in place afterwards.
  uint8_t *digits = reinterpret_cast<uint8_t *>(out) + zeros;
  write_digits_for(radix, limbs.data(), count, digits, width);

  uint64_t skip = 0;
  if (keep_zeros) {
    while (skip < width && digits[skip] == 0) skip++;
    memmove(digits, digits + skip, width - skip);
    memset(out, alphabet->symbols[0], zeros);
  }
  const uint64_t total = zeros + width - skip;
  for (uint64_t i = zeros; i < total; i++) out[i] = alphabet->symbols[static_cast<uint8_t>(out[i])];
  return static_cast<int32_t>(total);
}

extern "C" int32_t kavo_dec_radix(const char *text, uint64_t len, const kavo_alphabet *alphabet,
                                  int32_t keep_zeros, int32_t size, uint8_t *out) {
  const int32_t radix = alphabet->count;
  const double bits_per_digit = log2(static_cast<double>(radix));
  uint64_t zeros = 0;
  uint64_t capacity;
  if (!keep_zeros) {
    // The byte count whose fixed width is this text's length, if any.
    uint64_t n = static_cast<uint64_t>(floor(static_cast<double>(len) * bits_per_digit / 8.0));
    while (n > 0 && kavo_radix_width(n, radix) > len) n--;
    if (kavo_radix_width(n, radix) != len) return -1;
    if (size >= 0 && static_cast<uint64_t>(size) != n) return -1;
    capacity = n;
  } else {
    while (zeros < len && text[zeros] == alphabet->symbols[0]) zeros++;
    capacity =
        static_cast<uint64_t>(ceil(bits_per_digit * static_cast<double>(len - zeros) / 8.0)) + 1;
  }
  if (zeros + capacity > INT32_MAX) return -1;

  const size_t count = limb_count(capacity);
  limb_buffer limbs(count);
  if (!limbs.ok()) return -2;
  size_t top = count;

  // Chunks of k digits; the first takes the remainder so the rest are full.
  const chunk c = chunk_of(static_cast<uint32_t>(radix));
  const uint64_t digits = len - zeros;
  uint64_t i = zeros;
  uint64_t take = digits % static_cast<uint64_t>(c.digits);
  if (take == 0) take = static_cast<uint64_t>(c.digits);
  while (i < len) {
    uint32_t value = 0;
    uint32_t factor = 1;
    for (uint64_t end = i + take; i < end; i++) {
      const uint32_t digit = alphabet->value_of[static_cast<unsigned char>(text[i])];
      if (digit >= static_cast<uint32_t>(radix)) return -1;  // 255 marks a byte that is no symbol
      value = value * static_cast<uint32_t>(radix) + digit;
      factor *= static_cast<uint32_t>(radix);
    }
    if (!multiply_add(limbs.data(), count, &top, factor, value)) return -1;
    take = static_cast<uint64_t>(c.digits);
  }

  // The limbs may hold up to three bytes more than the capacity; they must
  // be zero, or the text names a number too large for its width.
  const uint64_t spare = static_cast<uint64_t>(count) * bytes_per_limb - capacity;
  for (uint64_t b = 0; b < spare; b++) {
    if (limb_byte(limbs.data(), b) != 0) return -1;
  }
  if (!keep_zeros) {
    for (uint64_t b = 0; b < capacity; b++) out[b] = limb_byte(limbs.data(), spare + b);
    return static_cast<int32_t>(capacity);
  }
  uint64_t first = spare;
  const uint64_t end = spare + capacity;
  while (first < end && limb_byte(limbs.data(), first) == 0) first++;
  const uint64_t total = zeros + (end - first);
  if (size >= 0 && static_cast<uint64_t>(size) != total) return -1;
  memset(out, 0, zeros);
  for (uint64_t b = first; b < end; b++) out[zeros + b - first] = limb_byte(limbs.data(), b);
  return static_cast<int32_t>(total);
}
