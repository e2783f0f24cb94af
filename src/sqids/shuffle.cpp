// The alphabet shuffle and the working alphabet built from it.
#include "sqids_internal.h"

namespace kavo_sqids_engine {

void shuffle(uint8_t *symbols, int32_t length) {
  for (int32_t i = 0, j = length - 1; j > 0; i++, j--) {
    int32_t r = (i * j + symbols[i] + symbols[j]) % length;
    uint8_t kept = symbols[i];
    symbols[i] = symbols[r];
    symbols[r] = kept;
  }
}

void reversed_rotation(const kavo_sqids *context, int32_t offset, uint8_t *working) {
  int32_t length = context->alphabet_len;
  for (int32_t i = 0; i < length; i++) {
    working[length - 1 - i] = context->alphabet[(offset + i) % length];
  }
}

}  // namespace kavo_sqids_engine
