// Alphabet records: building one from a caller's symbols, and the table of
// the built-in alphabets of the symbol-table encodings.
#include <string.h>

#include "../shared/symbols.h"
#include "encoding_internal.h"
#include "kavo.h"

// Printable ASCII without the space: every byte a symbol may be.
static const unsigned char first_symbol_byte = 0x21;
static const unsigned char last_symbol_byte = 0x7E;

extern "C" const char kavo_shortuuid_alphabet[] =
    "23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

extern "C" int32_t kavo_alphabet_init(kavo_alphabet *record, const char *symbols, uint64_t length) {
  if (length < KAVO_ALPHABET_MIN || length > KAVO_ALPHABET_MAX) return -1;
  memset(record->value_of, KAVO_NOT_A_SYMBOL, sizeof record->value_of);
  for (uint64_t i = 0; i < length; i++) {
    unsigned char c = static_cast<unsigned char>(symbols[i]);
    if (c < first_symbol_byte || c > last_symbol_byte) return -1;
    if (record->value_of[c] != KAVO_NOT_A_SYMBOL) return -1;  // repeated symbol
    record->value_of[c] = static_cast<uint8_t>(i);
    record->symbols[i] = static_cast<char>(c);
  }
  record->symbols[length] = '\0';
  record->count = static_cast<int32_t>(length);
  return 0;
}

namespace {

struct builtin_source {
  int32_t number;
  const char *symbols;
  bool fold_case;  // the decoder also reads each letter in the other case
};

using namespace kavo_symbols;

const builtin_source builtin_sources[] = {
    {KAVO_ENC_HEX, kBase16, true},
    {KAVO_ENC_BASE32, kCrockford, true},
    {KAVO_ENC_BASE32RFC, kBase32Upper, true},
    {KAVO_ENC_BASE32PAD, kBase32Upper, true},
    {KAVO_ENC_BASE32HEX, kBase32HexUpper, true},
    {KAVO_ENC_BASE36, kBase36, true},
    {KAVO_ENC_BASE58, kBase58, false},
    {KAVO_ENC_BASE62, kBase62, false},
    {KAVO_ENC_BASE62SORT, kBase62, false},
    {KAVO_ENC_BASE64, kBase64, false},
    {KAVO_ENC_BASE64URL, kBase64Url, false},
    // The base64url symbols in ascending byte order, so texts sort like bytes.
    {KAVO_ENC_BASE64SORT, "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz",
     false},
    {KAVO_ENC_ALPHABET, kavo_shortuuid_alphabet, false},
};

const int32_t letter_case_offset = 'a' - 'A';

kavo_alphabet builtin_table[KAVO_ENC_COUNT];
bool builtin_built = false;

// No folded alphabet holds a letter in both cases, so the other-case entry
// is always free; folding adds nothing else (Crockford's I, L, O and U stay
// invalid rather than being read as 1 or 0).
void fold_case(kavo_alphabet *record) {
  for (int32_t i = 0; i < record->count; i++) {
    int32_t c = static_cast<unsigned char>(record->symbols[i]);
    if (c >= 'a' && c <= 'z') record->value_of[c - letter_case_offset] = static_cast<uint8_t>(i);
    if (c >= 'A' && c <= 'Z') record->value_of[c + letter_case_offset] = static_cast<uint8_t>(i);
  }
}

}  // namespace

extern "C" const kavo_alphabet *kavo_builtin_alphabet(int32_t number) {
  // Built once on the interpreter's single thread; constant afterwards.
  if (!builtin_built) {
    for (const builtin_source &row : builtin_sources) {
      kavo_alphabet *record = &builtin_table[row.number];
      kavo_alphabet_init(record, row.symbols, strlen(row.symbols));
      if (row.fold_case) fold_case(record);
    }
    builtin_built = true;
  }
  return &builtin_table[number];
}
