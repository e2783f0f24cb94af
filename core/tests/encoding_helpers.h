// Shorthands for the encoding tests: run the dispatchers of all fifteen
// encodings on std::string
// bytes and texts, sizing buffers with the engine's own bounds.
#ifndef KAVO_TEST_ENCODING_HELPERS_H
#define KAVO_TEST_ENCODING_HELPERS_H

#include <string>
#include <vector>

#include "kavo.h"

namespace kavo_test {

inline std::string encode(int32_t number, const std::string &bytes,
                          const kavo_alphabet *alphabet = nullptr, const std::string &sep = "-") {
  std::vector<char> out(kavo_enc_max_len(number, bytes.size(), alphabet, sep.size()) + 1);
  const int32_t n = kavo_encode_all(number, reinterpret_cast<const uint8_t *>(bytes.data()),
                                    bytes.size(), alphabet, sep.data(), sep.size(), out.data());
  if (n < 0) return "<" + std::to_string(n) + ">";
  return std::string(out.data(), static_cast<size_t>(n));
}

// The decoded bytes, or "<-1>" / "<-2>" for a refusal or lack of memory.
inline std::string decode(int32_t number, const std::string &text,
                          const kavo_alphabet *alphabet = nullptr, int32_t size = -1) {
  std::vector<uint8_t> out(kavo_dec_max_len(text.size()));
  const int32_t n = kavo_decode_all(number, text.data(), text.size(), alphabet, size, out.data());
  if (n < 0) return "<" + std::to_string(n) + ">";
  return std::string(reinterpret_cast<const char *>(out.data()), static_cast<size_t>(n));
}

const std::string refused = "<-1>";

}  // namespace kavo_test

#endif
