// Checks of texts that have no binary form: CUID2 (lower-case base 36 that
// begins with a letter), NanoID in its default alphabet, and membership of
// every byte in an alphabet; and the reasons a text fails the first two.
#include <string.h>

#include "../kavo.h"
#include "../shared/reasons.h"
#include "../shared/symbol_table.h"
#include "../shared/symbols.h"
#include "freeform.h"

namespace {

const int32_t kInvalid = 0;
const int32_t kLeadingDigit = 2;  // well formed, but a CUID2 begins with a letter
const int32_t kValid = 3;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }

constexpr kavo_symbol_table kCuid2Symbols = kavo_symbol_table_of(kavo_symbols::kBase36);
// The same 64 symbols as kavo_nanoid_alphabet; a NanoID has at least one.
constexpr kavo_symbol_table kNanoidSymbols =
    kavo_symbol_table_of("useandom-26T198340PX75pxJACKVERYMINDBUSHWOLF_GQZbfghjklqvwyzrict");
constexpr uint64_t kNanoidMin = 1;

}  // namespace

extern "C" {

int32_t kavo_cuid2_status(const char *text, uint64_t length) {
  if (length < KAVO_CUID2_MIN || length > KAVO_CUID2_MAX) return kInvalid;
  for (uint64_t i = 0; i < length; i++) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!is_digit(c) && !is_lower(c)) return kInvalid;
  }
  return is_lower(static_cast<unsigned char>(text[0])) ? kValid : kLeadingDigit;
}

extern const char kavo_nanoid_alphabet[] =
    "useandom-26T198340PX75pxJACKVERYMINDBUSHWOLF_GQZbfghjklqvwyzrict";

void kavo_cuid2_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  if (kavo_reason_length(length, KAVO_CUID2_MIN, KAVO_CUID2_MAX, reason) ||
      kavo_reason_alphabet(text, length, kCuid2Symbols.value_of, 0, reason))
    return;
  if (!is_lower(static_cast<unsigned char>(text[0])))
    kavo_reason_set("the first character is not a letter, as every CUID2's is", reason);
}

int32_t kavo_nanoid_status(const char *text, uint64_t length) {
  if (length < kNanoidMin) return kInvalid;
  for (uint64_t i = 0; i < length; i++)
    if (kNanoidSymbols.value_of[static_cast<unsigned char>(text[i])] == KAVO_NOT_A_SYMBOL)
      return kInvalid;
  return kValid;
}

void kavo_nanoid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  kavo_reason_alphabet(text, length, kNanoidSymbols.value_of, 0, reason);
}

void kavo_charset_build(const char *alphabet, uint64_t length, uint8_t *members) {
  memset(members, 0, 256);
  for (uint64_t i = 0; i < length; i++) members[static_cast<unsigned char>(alphabet[i])] = 1;
}

int32_t kavo_charset_status(const char *text, uint64_t length, const uint8_t *members) {
  if (length == 0) return kInvalid;
  for (uint64_t i = 0; i < length; i++)
    if (!members[static_cast<unsigned char>(text[i])]) return kInvalid;
  return kValid;
}

}  // extern "C"
