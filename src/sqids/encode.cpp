// Sqids encoding: a list of numbers to one short text.
//
//   +--------+--------------+-----+--------------+-----+-----+-----------+
//   | prefix | digits of x0 | sep | digits of x1 | ... | sep | padding   |
//   +--------+--------------+-----+--------------+-----+-----+-----------+
//   1 symbol   base L - 1, most significant first      only when shorter
//                                                       than min_length
//
// Digits are W[1 ..] and the separator W[0] of a working alphabet W that is
// shuffled after every separator, so the same number is written differently
// at each position.
//
// The prefix is chosen from the numbers themselves (the offset), so similar
// lists do not give texts with a common start. When the text contains a
// blocklist word the offset moves by one and the text is made again: L + 1
// attempts in all before the encoder gives up.
#include <limits.h>

#include "sqids_internal.h"

using namespace kavo_sqids_engine;

namespace {

// Enough for 2^53 - 1 in base 2, the smallest digit base (3 symbols).
const int kMaxDigits = 64;

int32_t offset_of(const kavo_sqids *context, const uint64_t *numbers, uint64_t count) {
  uint64_t length = static_cast<uint64_t>(context->alphabet_len);
  uint64_t offset = count % length;
  for (uint64_t i = 0; i < count; i++) {
    offset = (offset + context->alphabet[numbers[i] % length] + i % length) % length;
  }
  return static_cast<int32_t>(offset);
}

// Writes `value` in base L - 1 with W[1 ..] as digits, most significant
// first; zero is the single digit W[1].
uint64_t put_number(uint64_t value, const uint8_t *working, int32_t length, char *out) {
  uint64_t base = static_cast<uint64_t>(length) - 1;
  char digits[kMaxDigits];
  int n = 0;
  do {
    digits[n++] = static_cast<char>(working[1 + value % base]);
    value /= base;
  } while (value > 0);
  for (int i = 0; i < n; i++) out[i] = digits[n - 1 - i];
  return static_cast<uint64_t>(n);
}

// One attempt at the given offset; returns the text's length.
uint64_t encode_at(const kavo_sqids *context, const uint64_t *numbers, uint64_t count,
                   int32_t offset, char *out) {
  int32_t length = context->alphabet_len;
  uint8_t working[256];
  uint64_t at = 0;
  out[at++] = static_cast<char>(context->alphabet[offset]);
  reversed_rotation(context, offset, working);

  for (uint64_t i = 0; i < count; i++) {
    at += put_number(numbers[i], working, length, out + at);
    if (i + 1 < count) {
      out[at++] = static_cast<char>(working[0]);
      shuffle(working, length);
    }
  }

  uint64_t min_length = static_cast<uint64_t>(context->min_length);
  if (at < min_length) {
    out[at++] = static_cast<char>(working[0]);
    while (at < min_length) {
      shuffle(working, length);
      uint64_t take = min_length - at < static_cast<uint64_t>(length)
                          ? min_length - at
                          : static_cast<uint64_t>(length);
      for (uint64_t k = 0; k < take; k++) out[at++] = static_cast<char>(working[k]);
    }
  }
  return at;
}

}  // namespace

extern "C" int32_t kavo_sqids_encode(const kavo_sqids *context, const uint64_t *numbers,
                                     uint64_t count, char *out) {
  if (count == 0) return 0;
  for (uint64_t i = 0; i < count; i++) {
    if (numbers[i] > KAVO_SQIDS_MAX_NUMBER) return KAVO_SQIDS_OUT_OF_RANGE;
  }

  int32_t length = context->alphabet_len;
  int32_t offset = offset_of(context, numbers, count);
  for (int32_t increment = 0; increment <= length; increment++) {
    uint64_t written = encode_at(context, numbers, count, (offset + increment) % length, out);
    if (written > static_cast<uint64_t>(INT32_MAX)) return KAVO_SQIDS_TOO_LONG;
    if (!is_blocked(context, reinterpret_cast<const uint8_t *>(out), written))
      return static_cast<int32_t>(written);
  }
  return KAVO_SQIDS_BLOCKED;
}
