// Building a Sqids context, and the size of the longest identifier it makes.
#include <string.h>

#include "sqids_internal.h"

using namespace kavo_sqids_engine;

namespace {

const uint64_t kMinAlphabet = KAVO_SQIDS_MIN_ALPHABET;
const uint64_t kMaxAlphabet = 255;
// Symbols are single bytes of 7-bit ASCII other than NUL.
const uint8_t kFirstNonAscii = 128;

// A number below 2^53 has at most 53 digits even in base 2; with its
// separator (or the prefix) one number takes at most this many symbols.
const uint64_t kSymbolsPerNumber = 55;

}  // namespace

extern "C" int32_t kavo_sqids_init(kavo_sqids *context, const char *alphabet, uint64_t alphabet_len,
                                   uint32_t min_length, const char *const *words,
                                   uint64_t word_count, const char **storage) {
  if (alphabet_len < kMinAlphabet || alphabet_len > kMaxAlphabet) return -1;
  if (min_length > KAVO_SQIDS_MAX_MIN_LENGTH) return -1;

  uint8_t folded_member[256];
  memset(context->member, 0, sizeof context->member);
  memset(folded_member, 0, sizeof folded_member);
  for (uint64_t i = 0; i < alphabet_len; i++) {
    uint8_t symbol = static_cast<uint8_t>(alphabet[i]);
    if (symbol == 0 || symbol >= kFirstNonAscii || context->member[symbol]) return -1;
    context->member[symbol] = 1;
    context->alphabet[i] = symbol;
    folded_member[fold(symbol)] = 1;
  }
  context->alphabet_len = static_cast<int32_t>(alphabet_len);
  context->min_length = static_cast<int32_t>(min_length);
  context->blocklist = storage;
  context->blocklist_len = 0;
  memset(context->word_start, 0, sizeof context->word_start);

  if (words == nullptr) {
    words = kavo_sqids_blocklist;
    word_count = KAVO_SQIDS_BLOCKLIST_COUNT;
  }
  if (word_count > 0) keep_words(context, folded_member, words, word_count);

  shuffle(context->alphabet, context->alphabet_len);
  return 0;
}

extern "C" uint64_t kavo_sqids_max_len(const kavo_sqids *context, uint64_t count) {
  uint64_t numbers = count > (UINT64_MAX - 1 - kMaxAlphabet) / kSymbolsPerNumber
                         ? UINT64_MAX - kMaxAlphabet
                         : kSymbolsPerNumber * count + 1;
  uint64_t longest = numbers > static_cast<uint64_t>(context->min_length)
                         ? numbers
                         : static_cast<uint64_t>(context->min_length);
  return longest + static_cast<uint64_t>(context->alphabet_len);
}
