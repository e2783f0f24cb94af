// Small helpers for the generator tests: big-endian fields of identifier
// bytes and runs of one repeated time.
#ifndef KAVO_TEST_GEN_HELPERS_H
#define KAVO_TEST_GEN_HELPERS_H

#include <cstdint>
#include <vector>

inline uint64_t be(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; i++) value = (value << 8) | bytes[i];
  return value;
}

inline std::vector<int64_t> repeated(int64_t value, size_t n) {
  return std::vector<int64_t>(n, value);
}

#endif
