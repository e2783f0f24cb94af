// Big-endian reading and writing of unsigned numbers of 1 to 8 bytes, the
// byte order of every identifier; the codecs read them, the generators
// write them.
#ifndef KAVO_SHARED_BIG_ENDIAN_H
#define KAVO_SHARED_BIG_ENDIAN_H

#include <stdint.h>

// The unsigned number held in `count` bytes, most significant first.
static inline uint64_t kavo_get_be(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; i++) value = (value << 8) | bytes[i];
  return value;
}

// Writes the low `count` bytes of value, most significant first.
static inline void kavo_put_be(uint8_t *bytes, int count, uint64_t value) {
  for (int i = count - 1; i >= 0; i--) {
    bytes[i] = static_cast<uint8_t>(value);
    value >>= 8;
  }
}

#endif
