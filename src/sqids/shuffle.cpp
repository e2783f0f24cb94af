// The alphabet shuffle and the working alphabet built from it.
#include "sqids_internal.h"

namespace kavo_sqids_engine {

void shuffle(uint8_t *symbols, int32_t length) {
  SmallModulus modulus(static_cast<uint32_t>(length));
  for (int32_t i = 0, j = length - 1; j > 0; i++, j--) {
    // At most 63 * 63 + 2 * 127: alphabets have at most 127 symbols.
    uint32_t r = modulus.of(static_cast<uint32_t>(i * j + symbols[i] + symbols[j]));
    uint8_t kept = symbols[i];
    symbols[i] = symbols[r];
    symbols[r] = kept;
  }
}

void reversed_rotation(const kavo_sqids *context, int32_t offset, uint8_t *working) {
  int32_t length = context->alphabet_len;
  uint8_t *end = working + length;
  for (int32_t from = offset; from < length; from++) *--end = context->alphabet[from];
  for (int32_t from = 0; from < offset; from++) *--end = context->alphabet[from];
}

}  // namespace kavo_sqids_engine
