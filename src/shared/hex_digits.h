// Hexadecimal digits of bytes, high nibble first, as the UUID texts, the
// sort keys and the fields' hexadecimal values write them, from the digits
// of src/shared/symbols.h (kBase16, kBase16Upper).
#ifndef KAVO_SHARED_HEX_DIGITS_H
#define KAVO_SHARED_HEX_DIGITS_H

#include <stdint.h>

#include "symbols.h"

// Writes the two digits of `byte` from `digits` at `out`.
static inline void kavo_hex_byte(uint8_t byte, const char *digits, char *out) {
  out[0] = digits[byte >> 4];
  out[1] = digits[byte & 0x0F];
}

#endif  // KAVO_SHARED_HEX_DIGITS_H
