// Checks of texts that have no binary form: CUID2 (lower-case base 36 that
// begins with a letter) and membership of every byte in an alphabet.
#include <string.h>

#include "../kavo.h"

namespace {

const int32_t kInvalid = 0;
const int32_t kLeadingDigit = 2;  // well formed, but a CUID2 begins with a letter
const int32_t kValid = 3;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

extern "C" {

int32_t kavo_cuid2_status(const char *text, uint64_t length) {
  if (length < KAVO_CUID2_MIN || length > KAVO_CUID2_MAX) return kInvalid;
  for (uint64_t i = 0; i < length; i++) {
    const unsigned char c = (unsigned char)text[i];
    if (!is_digit(c) && !is_lower(c)) return kInvalid;
  }
  return is_lower((unsigned char)text[0]) ? kValid : kLeadingDigit;
}

void kavo_charset_build(const char *alphabet, uint64_t length, uint8_t *members) {
  memset(members, 0, 256);
  for (uint64_t i = 0; i < length; i++) members[(unsigned char)alphabet[i]] = 1;
}

int32_t kavo_charset_status(const char *text, uint64_t length, const uint8_t *members) {
  if (length == 0) return kInvalid;
  for (uint64_t i = 0; i < length; i++)
    if (!members[(unsigned char)text[i]]) return kInvalid;
  return kValid;
}

}  // extern "C"
