// Shorthands for the codec tests: run a format record's operations on
// std::string texts, with bytes as lower-case hexadecimal.
#ifndef KAVO_TEST_CODEC_HELPERS_H
#define KAVO_TEST_CODEC_HELPERS_H

#include <cmath>
#include <string>
#include <vector>

#include "kavo.h"

namespace kavo_test {

inline std::string to_hex(const uint8_t *bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count; i++) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

inline std::vector<uint8_t> from_hex(const std::string &text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
  return out;
}

// One parsed identifier: status, bytes and the context that parse filled.
struct Parsed {
  int status;
  std::vector<uint8_t> bytes;
  kavo_context context;
  std::string hex() const { return to_hex(bytes.data(), bytes.size()); }
  std::string prefix() const { return std::string(context.prefix, context.prefix_len); }
};

// The bytes buffer is exactly `width` long, as the bytes routine gives it,
// so that a parse writing beyond the identifier shows under ASan.
inline Parsed parse(const kavo_format &record, const std::string &text) {
  Parsed p;
  p.bytes.assign(record.width, 0);
  p.context.prefix_len = 99;
  std::vector<char> copy(text.begin(), text.end());  // no terminator to lean on
  p.status = record.parse(copy.data(), copy.size(), KAVO_FORM_DEFAULT, p.bytes.data(), &p.context);
  return p;
}

inline std::string format(const kavo_format &record, const std::vector<uint8_t> &bytes,
                          const kavo_context *context = nullptr) {
  char text[KAVO_TEXT_BUFFER];
  uint64_t n = record.format(bytes.data(), KAVO_FORM_DEFAULT, context, text);
  return std::string(text, n);
}

// Parse then format: the canonical text, or "<invalid>".
inline std::string canonical(const kavo_format &record, const std::string &text) {
  Parsed p = parse(record, text);
  if (p.status == KAVO_PARSE_INVALID) return "<invalid>";
  return format(record, p.bytes, &p.context);
}

// The status the parse routine reports: 0, 1, or 2/3 by the time check.
inline int status(const kavo_format &record, const std::string &text, double base_ms,
                  double allowance_ms = 0) {
  Parsed p = parse(record, text);
  if (p.status != KAVO_PARSE_TIMED) return p.status;
  return record.time_in_range(p.bytes.data(), base_ms, allowance_ms) ? 3 : 2;
}

inline kavo_fields fields(const kavo_format &record, const std::string &text) {
  Parsed p = parse(record, text);
  kavo_fields f;
  record.fields(p.bytes.data(), &p.context, &f);
  return f;
}

const double kNoLimit = NAN;

}  // namespace kavo_test

#endif
