// Words: each 16-bit unit (big-endian) as the niceware list entry of that
// index. Decoding folds case, reads any run of non-letters as a separator,
// and finds each word by bisection, the list being in ascending byte order.
#include <stdint.h>
#include <string.h>

#include "encoding_internal.h"
#include "kavo.h"

namespace {

// A letter run longer than this cannot be a list word (the longest has 28).
const int max_word_letters = 31;

// The unit of `word`, or -1 when it is not in the list.
int32_t find_word(const char *word) {
  int32_t low = 0;
  int32_t high = KAVO_NICEWARE_COUNT - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int order = strcmp(kavo_niceware_words[middle], word);
    if (order == 0) return middle;
    if (order > 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return -1;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

extern "C" int32_t kavo_enc_words(const uint8_t *data, uint64_t len, const char *sep,
                                  uint64_t sep_len, char *out) {
  return kavo_write_units(data, len, sep, sep_len, out, [](uint32_t unit, char *p) {
    const char *word = kavo_niceware_words[unit];
    const size_t length = strlen(word);
    memcpy(p, word, length);
    return p + length;
  });
}

extern "C" uint64_t kavo_words_letters(const uint8_t *data, uint64_t len) {
  uint64_t letters = 0;
  for (uint64_t i = 0; i + 1 < len; i += 2) {
    letters += strlen(kavo_niceware_words[static_cast<uint32_t>(data[i]) << 8 | data[i + 1]]);
  }
  return letters;
}

extern "C" int32_t kavo_dec_words(const char *text, uint64_t len, uint8_t *out) {
  char word[max_word_letters + 1];
  int32_t written = 0;
  uint64_t i = 0;
  while (i < len) {
    if (!is_letter(text[i])) {
      i++;
      continue;
    }
    int32_t letters = 0;
    for (; i < len && is_letter(text[i]); i++) {
      if (letters == max_word_letters) return -1;
      const char c = text[i];
      word[letters++] = c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    word[letters] = '\0';
    const int32_t unit = find_word(word);
    if (unit < 0) return -1;
    out[written++] = static_cast<uint8_t>(unit >> 8);
    out[written++] = static_cast<uint8_t>(unit);
  }
  return written;
}
