// The blocklist: which words are kept, and whether an identifier holds one.
//
// A word blocks an identifier, letters compared in lower case, when
//   - either of them has at most 3 symbols, and they are equal;
//   - else the word holds a digit, and the identifier begins or ends with it
//     (leet-speak spellings count only at the edges, so that they do not
//     block too many texts);
//   - else the word occurs anywhere in the identifier.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "sqids_internal.h"

namespace kavo_sqids_engine {

namespace {

// Words and identifiers this short are only compared whole.
const uint64_t kShortWord = 3;
const uint8_t kFirstNonAscii = 128;

bool has_digit(const char *word, uint64_t length) {
  for (uint64_t i = 0; i < length; i++) {
    if (word[i] >= '0' && word[i] <= '9') return true;
  }
  return false;
}

// The identifier side is folded once into a copy when memory allows; without
// one it is folded byte by byte (FoldId), with the same outcome.
template <bool FoldId>
bool word_at(const uint8_t *id, const char *word, uint64_t length) {
  for (uint64_t i = 0; i < length; i++) {
    uint8_t symbol = FoldId ? fold(id[i]) : id[i];
    if (symbol != fold((uint8_t)word[i])) return false;
  }
  return true;
}

// Which pairs of adjacent (folded) symbols an identifier holds. Every way a
// word can match needs its first two symbols side by side in the
// identifier, so most words are passed over after one lookup.
struct Pairs {
  uint64_t bits[kFirstNonAscii * kFirstNonAscii / 64];
  bool has(uint8_t a, uint8_t b) const {
    uint32_t at = (uint32_t)a * kFirstNonAscii + b;
    return (bits[at / 64] >> (at % 64)) & 1u;
  }
  void add(uint8_t a, uint8_t b) {
    uint32_t at = (uint32_t)a * kFirstNonAscii + b;
    bits[at / 64] |= (uint64_t)1 << (at % 64);
  }
};

// How many words, from the start of the list sorted by length, are no
// longer than the identifier: the others cannot occur in it.
uint64_t fitting_words(const kavo_sqids *context, uint64_t length) {
  uint64_t low = 0, high = context->blocklist_len;
  while (low < high) {
    uint64_t middle = low + (high - low) / 2;
    if (strlen(context->blocklist[middle]) <= length) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

template <bool FoldId>
bool blocked(const kavo_sqids *context, const uint8_t *id, uint64_t length) {
  Pairs pairs;
  memset(pairs.bits, 0, sizeof pairs.bits);
  for (uint64_t i = 0; i + 1 < length; i++) {
    pairs.add(FoldId ? fold(id[i]) : id[i], FoldId ? fold(id[i + 1]) : id[i + 1]);
  }
  uint64_t fitting = fitting_words(context, length);
  for (uint64_t k = 0; k < fitting; k++) {
    const char *word = context->blocklist[k];
    // Kept words have at least three symbols, all below 128.
    if (!pairs.has(fold((uint8_t)word[0]), fold((uint8_t)word[1]))) continue;
    uint64_t w = strlen(word);
    if (length <= kShortWord || w <= kShortWord) {
      if (w == length && word_at<FoldId>(id, word, w)) return true;
    } else if (has_digit(word, w)) {
      if (word_at<FoldId>(id, word, w) || word_at<FoldId>(id + length - w, word, w)) return true;
    } else {
      for (uint64_t start = 0; start + w <= length; start++) {
        if (word_at<FoldId>(id + start, word, w)) return true;
      }
    }
  }
  return false;
}

}  // namespace

void keep_words(kavo_sqids *context, const uint8_t *folded_member, const char *const *words,
                uint64_t word_count) {
  uint64_t kept = 0;
  for (uint64_t k = 0; k < word_count; k++) {
    const char *word = words[k];
    if (word == NULL) continue;
    uint64_t length = 0;
    bool fits = true;
    for (; word[length] != '\0'; length++) {
      uint8_t symbol = (uint8_t)word[length];
      if (symbol >= kFirstNonAscii || !folded_member[fold(symbol)]) fits = false;
    }
    if (fits && length >= kShortWord) context->blocklist[kept++] = word;
  }
  // Stable, so words of one length keep their list order.
  std::stable_sort(context->blocklist, context->blocklist + kept,
                   [](const char *a, const char *b) { return strlen(a) < strlen(b); });
  context->blocklist_len = kept;
}

bool is_blocked(const kavo_sqids *context, const uint8_t *id, uint64_t length) {
  if (context->blocklist_len == 0) return false;
  uint8_t scratch[kFoldScratch];
  uint8_t *folded = length < sizeof scratch ? scratch : (uint8_t *)malloc(length);
  if (folded == NULL) return blocked<true>(context, id, length);
  for (uint64_t i = 0; i < length; i++) folded[i] = fold(id[i]);
  bool result = blocked<false>(context, folded, length);
  if (folded != scratch) free(folded);
  return result;
}

}  // namespace kavo_sqids_engine
