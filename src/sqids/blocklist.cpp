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
    if (symbol != fold(static_cast<uint8_t>(word[i]))) return false;
  }
  return true;
}

// Whether a word blocks the identifier when it occurs at `start`.
bool blocks_at(const char *word, uint64_t start, uint64_t length) {
  uint64_t w = strlen(word);
  if (length <= kShortWord || w <= kShortWord) return start == 0 && w == length;
  if (has_digit(word, w)) return start == 0 || start + w == length;
  return true;
}

// Every match starts with the word's first two symbols side by side in the
// identifier, so each position looks only at the words that begin with its
// symbol, and most of those are passed over at the second symbol.
template <bool FoldId>
bool blocked(const kavo_sqids *context, const uint8_t *id, uint64_t length) {
  // Kept words have at least three symbols, all below 128.
  for (uint64_t start = 0; start + kShortWord <= length; start++) {
    uint8_t first = FoldId ? fold(id[start]) : id[start];
    uint8_t second = FoldId ? fold(id[start + 1]) : id[start + 1];
    if (first >= kFirstNonAscii) continue;
    for (uint64_t k = context->word_start[first]; k < context->word_start[first + 1]; k++) {
      const char *word = context->blocklist[k];
      if (fold(static_cast<uint8_t>(word[1])) != second) continue;
      uint64_t w = strlen(word);
      if (start + w <= length && word_at<FoldId>(id + start, word, w) &&
          blocks_at(word, start, length))
        return true;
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
    if (word == nullptr) continue;
    uint64_t length = 0;
    bool fits = true;
    for (; word[length] != '\0'; length++) {
      uint8_t symbol = static_cast<uint8_t>(word[length]);
      if (symbol >= kFirstNonAscii || !folded_member[fold(symbol)]) fits = false;
    }
    if (fits && length >= kShortWord) context->blocklist[kept++] = word;
  }
  // Grouped by first symbol, in list order within a group.
  std::stable_sort(context->blocklist, context->blocklist + kept, [](const char *a, const char *b) {
    return fold(static_cast<uint8_t>(a[0])) < fold(static_cast<uint8_t>(b[0]));
  });
  context->blocklist_len = kept;
  uint64_t k = 0;
  for (int symbol = 0; symbol <= kFirstNonAscii; symbol++) {
    context->word_start[symbol] = k;
    while (k < kept && fold(static_cast<uint8_t>(context->blocklist[k][0])) == symbol) k++;
  }
}

bool is_blocked(const kavo_sqids *context, const uint8_t *id, uint64_t length) {
  if (context->blocklist_len == 0) return false;
  uint8_t scratch[kFoldScratch];
  uint8_t *folded = length < sizeof scratch ? scratch : static_cast<uint8_t *>(malloc(length));
  if (folded == nullptr) return blocked<true>(context, id, length);
  for (uint64_t i = 0; i < length; i++) folded[i] = fold(id[i]);
  bool result = blocked<false>(context, folded, length);
  if (folded != scratch) free(folded);
  return result;
}

}  // namespace kavo_sqids_engine
