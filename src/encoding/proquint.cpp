// Proquints: each 16-bit unit (big-endian) as five letters, consonants and
// vowels alternating, so that an identifier can be read aloud.
//
//   bit  15 14 13 12 | 11 10 | 9 8 7 6 | 5 4 | 3 2 1 0
//        consonant   | vowel | consonant | vowel | consonant
//
// Decoding folds case and reads any non-letter bytes between proquints as
// separators (any number, also at the ends), never inside one.
#include <stdint.h>
#include <string.h>

#include "encoding_internal.h"
#include "kavo.h"

namespace {

const char consonants[] = "bdfghjklmnprstvz";  // index = 4-bit value
const char vowels[] = "aiou";                  // index = 2-bit value
const int letters_per_unit = 5;

struct letter_position {
  const char *table;
  int32_t table_size;
  int32_t shift;  // lowest bit of the field in the unit
};

const letter_position positions[letters_per_unit] = {{consonants, 16, 12},
                                                     {vowels, 4, 10},
                                                     {consonants, 16, 6},
                                                     {vowels, 4, 4},
                                                     {consonants, 16, 0}};

int32_t index_in(const letter_position &position, char letter) {
  for (int32_t i = 0; i < position.table_size; i++) {
    if (position.table[i] == letter) return i;
  }
  return -1;
}

}  // namespace

extern "C" int32_t kavo_enc_proquint(const uint8_t *data, uint64_t len, const char *sep,
                                     uint64_t sep_len, char *out) {
  return kavo_write_units(data, len, sep, sep_len, out, [](uint32_t unit, char *p) {
    for (const letter_position &position : positions) {
      *p++ =
          position.table[(unit >> position.shift) & static_cast<uint32_t>(position.table_size - 1)];
    }
    return p;
  });
}

extern "C" int32_t kavo_dec_proquint(const char *text, uint64_t len, uint8_t *out) {
  int32_t position = 0;
  uint32_t unit = 0;
  int32_t written = 0;
  for (uint64_t i = 0; i < len; i++) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') {
      if (position != 0) return -1;  // a separator may not split a proquint
      continue;
    }
    const int32_t value = index_in(positions[position], c);
    if (value < 0) return -1;
    unit |= static_cast<uint32_t>(value) << positions[position].shift;
    if (++position == letters_per_unit) {
      out[written++] = static_cast<uint8_t>(unit >> 8);
      out[written++] = static_cast<uint8_t>(unit);
      position = 0;
      unit = 0;
    }
  }
  return position == 0 ? written : -1;
}
