// Arbitrary alphabets, minimum lengths, word lists and texts through the
// Sqids engine: configuration, decoding, and the canonical check by
// re-encoding. Input: [alphabet length][min_length][mode][alphabet][rest];
// mode picks the default list, no list, or words cut from the rest; the
// rest is the text. Whatever decodes must re-encode and decode to the same
// numbers, and a list of numbers taken from the text must survive a round
// trip. Buffers are sized exactly so that any overrun is caught.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "kavo.h"

namespace {

void require(bool condition) {
  if (!condition) abort();
}

std::vector<uint64_t> decode(const kavo_sqids &context, const std::string &text, int32_t *count) {
  std::vector<uint64_t> numbers(text.size() / 2 + 1);
  *count = kavo_sqids_decode(&context, text.data(), text.size(), numbers.data());
  require(*count <= static_cast<int32_t>(text.size() / 2));
  numbers.resize(*count > 0 ? *count : 0);
  return numbers;
}

// Encodes and checks that the text reads back as the same numbers.
void round_trip(const kavo_sqids &context, const std::vector<uint64_t> &numbers) {
  std::vector<char> out(kavo_sqids_max_len(&context, numbers.size()));
  int32_t length = kavo_sqids_encode(&context, numbers.data(), numbers.size(), out.data());
  if (length < 0) {
    require(length == KAVO_SQIDS_BLOCKED);
    return;
  }
  require(numbers.empty() || length >= context.min_length);
  int32_t count = 0;
  std::vector<uint64_t> back = decode(context, std::string(out.data(), length), &count);
  require(back == numbers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  size_t alphabet_len = data[0];
  uint32_t min_length = data[1] | (data[2] & 0x80 ? 0x100u : 0u);
  uint8_t mode = data[2] % 3;
  data += 3;
  size -= 3;
  if (alphabet_len > size) alphabet_len = size;
  std::string alphabet(reinterpret_cast<const char *>(data), alphabet_len);
  std::string rest(reinterpret_cast<const char *>(data) + alphabet_len, size - alphabet_len);

  // Up to 16 words cut from the rest at each '|'.
  std::vector<std::string> word_texts;
  if (mode == 2) {
    size_t start = 0;
    while (word_texts.size() < 16 && start <= rest.size()) {
      size_t bar = rest.find('|', start);
      if (bar == std::string::npos) bar = rest.size();
      word_texts.push_back(rest.substr(start, bar - start));
      start = bar + 1;
    }
  }
  std::vector<const char *> words;
  for (const std::string &w : word_texts) words.push_back(w.c_str());
  words.push_back(nullptr);
  std::vector<const char *> storage(mode == 0 ? KAVO_SQIDS_BLOCKLIST_COUNT : words.size());

  kavo_sqids context;
  int32_t status = kavo_sqids_init(&context, alphabet.data(), alphabet.size(), min_length,
                                   mode == 0 ? nullptr : words.data(),
                                   mode == 0 ? 0 : word_texts.size(), storage.data());
  if (status != 0) {
    require(status == -1);
    return 0;
  }
  require(context.alphabet_len == static_cast<int32_t>(alphabet.size()));

  int32_t count = 0;
  std::vector<uint64_t> numbers = decode(context, rest, &count);
  require(count >= KAVO_SQIDS_OUT_OF_RANGE);
  if (count > 0) round_trip(context, numbers);

  // Numbers from the text's bytes, eight at a time, kept below 2^53.
  std::vector<uint64_t> mine;
  for (size_t at = 0; at + 8 <= rest.size() && mine.size() < 40; at += 8) {
    uint64_t value;
    memcpy(&value, rest.data() + at, 8);
    mine.push_back(value >> (11 + value % 53));
  }
  round_trip(context, mine);
  return 0;
}
