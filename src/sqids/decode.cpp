// Sqids decoding: a text back to its numbers. The prefix gives the offset
// and with it the working alphabet; each chunk up to the separator W[0] is
// one number in base L - 1, and the working alphabet is shuffled after each
// separator, as the encoder did. An empty chunk ends the list: that is how
// padding (which starts with a separator) is skipped.
#include <limits.h>

#include "sqids_internal.h"

using namespace kavo_sqids_engine;

namespace {

// Where each byte stands in the working alphabet.
void index_symbols(const uint8_t *working, int32_t length, int32_t *position) {
  for (int32_t i = 0; i < length; i++) position[working[i]] = i;
}

}  // namespace

extern "C" int32_t kavo_sqids_decode(const kavo_sqids *context, const char *text, uint64_t length,
                                     uint64_t *numbers) {
  const uint8_t *t = reinterpret_cast<const uint8_t *>(text);
  if (length > static_cast<uint64_t>(INT32_MAX)) return KAVO_SQIDS_TOO_LONG;
  if (length == 0) return 0;
  for (uint64_t i = 0; i < length; i++) {
    if (!context->member[t[i]]) return 0;
  }

  int32_t size = context->alphabet_len;
  int32_t offset = 0;
  while (context->alphabet[offset] != t[0]) offset++;
  uint8_t working[256];
  int32_t position[256];
  reversed_rotation(context, offset, working);
  index_symbols(working, size, position);

  uint64_t base = static_cast<uint64_t>(size) - 1;
  int32_t count = 0;
  uint64_t at = 1;
  while (at < length) {
    uint8_t separator = working[0];
    uint64_t end = at;
    while (end < length && t[end] != separator) end++;
    if (end == at) break;

    uint64_t value = 0;
    for (uint64_t k = at; k < end; k++) {
      uint64_t digit = static_cast<uint64_t>(position[t[k]]) - 1;
      if (value > (KAVO_SQIDS_MAX_NUMBER - digit) / base) return KAVO_SQIDS_OUT_OF_RANGE;
      value = value * base + digit;
    }
    numbers[count++] = value;

    at = end;
    if (end < length) {
      shuffle(working, size);
      index_symbols(working, size, position);
      at++;
    }
  }
  return count;
}
