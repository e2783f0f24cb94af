// Reads fuzzer input as a stream of fixed-size values; past the end every
// read gives zeros, so any input makes a complete case.
#ifndef KAVO_FUZZ_GEN_INPUT_H
#define KAVO_FUZZ_GEN_INPUT_H

#include <stddef.h>
#include <stdint.h>

struct GenInput {
  const uint8_t *data;
  size_t size;
  size_t at = 0;

  uint8_t byte() { return at < size ? data[at++] : 0; }
  uint64_t u64(int bytes = 8) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; i++) value = (value << 8) | byte();
    return value;
  }
  size_t left() const { return at < size ? size - at : 0; }
};

#endif
