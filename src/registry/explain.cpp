// Reasons why a text is not an identifier: the steps every format shares
// (empty text, white space at either end, non-ASCII characters, length, alphabet, a fixed character,
// a value that does not fit) and the dispatch to a format's own rules.
// Reasons are only worked out for texts that failed, so valid input never
// pays for them.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "../kavo.h"
#include "../shared/reasons.h"
#include "registry_internal.h"

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned char kContinuationMask = 0xC0;  // UTF-8: 10xxxxxx continues a character
constexpr unsigned char kContinuationBits = 0x80;

// The largest and smallest values of `width` bytes; no caller's is longer.
constexpr uint64_t kLongestWidth = KAVO_BYTES_BUFFER;

// Character position (from 1) of byte `at`, counting UTF-8 characters.
uint64_t position_of(const char *text, uint64_t at) {
  uint64_t position = 1;
  for (uint64_t i = 0; i < at; i++)
    if ((static_cast<unsigned char>(text[i]) & kContinuationMask) != kContinuationBits) position++;
  return position;
}

// The white space that text read from files and forms keeps at its ends:
// the characters R's trimws() removes by default.
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "'c'" for a printable character, else its code.
void describe(unsigned char c, char *out, size_t room) {
  if (c >= kFirstPrintable && c <= kLastPrintable)
    snprintf(out, room, "'%c'", c);
  else
    snprintf(out, room, "0x%02X", c);
}

bool parses(const kavo_format *record, const char *text, uint64_t length, int form) {
  if (record->width == 0) return kavo_text_status(record, text, length) != KAVO_PARSE_INVALID;
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  return record->parse(text, length, form, bytes, &context) != KAVO_PARSE_INVALID;
}

int32_t encoded_length(int32_t number, uint8_t fill, uint64_t width) {
  uint8_t bytes[kLongestWidth];
  char text[KAVO_TEXT_BUFFER];
  memset(bytes, fill, width);
  if (kavo_enc_max_len(number, width, nullptr, 0) > sizeof text) return -1;
  return kavo_encode_all(number, bytes, width, nullptr, nullptr, 0, text);
}

}  // namespace

extern "C" {

int32_t kavo_reason_set(const char *phrase, char *reason) {
  snprintf(reason, KAVO_REASON_BUFFER, "%s", phrase);
  return 1;
}

int32_t kavo_reason_length(uint64_t length, uint64_t min, uint64_t max, char *reason) {
  bool below = length < min;
  bool above = max > 0 && length > max;
  if (!below && !above) return 0;
  unsigned long long n = length, lo = min, hi = max;
  if (max == 0)
    snprintf(reason, KAVO_REASON_BUFFER,
             "its length is %llu where at least %llu characters are expected", n, lo);
  else if (min == max)
    snprintf(reason, KAVO_REASON_BUFFER, "its length is %llu where %llu characters are expected", n,
             lo);
  else
    snprintf(reason, KAVO_REASON_BUFFER,
             "its length is %llu where %llu to %llu characters are expected", n, lo, hi);
  return 1;
}

int32_t kavo_reason_alphabet(const char *text, uint64_t length, const uint8_t *value_of,
                             uint64_t offset, char *reason) {
  for (uint64_t i = 0; i < length; i++) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (value_of[c] != KAVO_NOT_A_SYMBOL) continue;
    char shown[8];
    describe(c, shown, sizeof shown);
    snprintf(reason, KAVO_REASON_BUFFER,
             "character %s at position %llu is not part of the alphabet", shown,
             static_cast<unsigned long long>(offset + i + 1));
    return 1;
  }
  return 0;
}

int32_t kavo_reason_literal(const char *text, uint64_t at, char expected, uint64_t offset,
                            char *reason) {
  if (text[at] == expected) return 0;
  char shown[8];
  describe(static_cast<unsigned char>(text[at]), shown, sizeof shown);
  snprintf(reason, KAVO_REASON_BUFFER, "character %s at position %llu should be '%c'", shown,
           static_cast<unsigned long long>(offset + at + 1), expected);
  return 1;
}

int32_t kavo_reason_encoded(int32_t number, const char *text, uint64_t length, uint64_t width,
                            const uint8_t *value_of, uint64_t offset, char *reason) {
  if (width > kLongestWidth || number < 0 || number >= KAVO_ENC_COUNT) return 0;
  if (number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS) {
    uint8_t scratch[KAVO_TEXT_BUFFER + 8];
    if (length <= KAVO_TEXT_BUFFER &&
        kavo_decode_all(number, text, length, nullptr, static_cast<int32_t>(width), scratch) ==
            static_cast<int32_t>(width))
      return 0;
    char phrase[64];
    snprintf(phrase, sizeof phrase, "the words do not spell %llu bytes",
             static_cast<unsigned long long>(width));
    return kavo_reason_set(phrase, reason);
  }
  // The smallest and largest values bound the lengths (they differ only
  // where leading zero bytes get symbols of their own, as in base58).
  int32_t a = encoded_length(number, 0x00, width), b = encoded_length(number, 0xFF, width);
  if (a > 0 && b > 0 &&
      kavo_reason_length(length, static_cast<uint64_t>(a < b ? a : b),
                         static_cast<uint64_t>(a < b ? b : a), reason))
    return 1;
  if (value_of == nullptr) value_of = kavo_builtin_alphabet(number)->value_of;
  // RFC 4648 padding closes the padded encodings' texts; the decoder checks it.
  uint64_t symbols = length;
  if (number == KAVO_ENC_BASE64 || number == KAVO_ENC_BASE32PAD)
    while (symbols > 0 && text[symbols - 1] == '=') symbols--;
  if (kavo_reason_alphabet(text, symbols, value_of, offset, reason)) return 1;
  uint8_t scratch[KAVO_TEXT_BUFFER + 8];
  if (length > KAVO_TEXT_BUFFER ||
      kavo_decode_all(number, text, length, nullptr, static_cast<int32_t>(width), scratch) ==
          static_cast<int32_t>(width))
    return 0;
  // Left-aligned bit groups leave spare bits in the last symbol; every
  // other encoding refuses only a number too large for the width.
  bool spare_bits_last = kavo_enc_bits_per_symbol[number] > 0 && number != KAVO_ENC_BASE32;
  return kavo_reason_set(spare_bits_last ? "the unused bits of the last character are not zero"
                                         : "the value is past the largest the format holds",
                         reason);
}

void kavo_reason_late(double past_ms, char *reason) {
  struct Unit {
    const char *name;
    double ms;
  };
  static const Unit kUnits[] = {
      {"days", 86400000.0}, {"hours", 3600000.0}, {"mins", 60000.0}, {"secs", 1000.0}};
  if (isnan(past_ms)) {
    kavo_reason_set("the time cannot be checked against a missing limit", reason);
    return;
  }
  if (!(past_ms > 0)) {
    kavo_reason_set("the time check refuses it", reason);
    return;
  }
  const Unit *unit = &kUnits[3];
  for (const Unit &u : kUnits) {
    if (past_ms >= u.ms) {
      unit = &u;
      break;
    }
  }
  double amount = past_ms / unit->ms;
  // Three significant digits, without an exponent for many days.
  snprintf(reason, KAVO_REASON_BUFFER,
           amount >= 1000 ? "the time is past the limit by %.0f %s"
                          : "the time is past the limit by %.3g %s",
           amount, unit->name);
}

void kavo_explain(const kavo_format *record, const char *text, uint64_t length, int form,
                  char *reason) {
  reason[0] = '\0';
  if (parses(record, text, length, form)) return;
  if (length == 0) {
    kavo_reason_set("the text is empty", reason);
    return;
  }
  bool leading = is_white(text[0]), trailing = is_white(text[length - 1]);
  if (leading || trailing) {
    kavo_reason_set(leading && trailing ? "it begins and ends with white space; trimws() removes it"
                    : leading           ? "it begins with white space; trimws() removes it"
                                        : "it ends with white space; trimws() removes it",
                    reason);
    return;
  }
  for (uint64_t i = 0; i < length; i++) {
    if (static_cast<unsigned char>(text[i]) < kFirstNonAscii) continue;
    snprintf(reason, KAVO_REASON_BUFFER, "character at position %llu is not ASCII",
             static_cast<unsigned long long>(position_of(text, i)));
    return;
  }
  record->explain(text, length, form, reason);
  if (reason[0] == '\0')
    snprintf(reason, KAVO_REASON_BUFFER, "the text is not a valid %s", record->name);
}

}  // extern "C"
