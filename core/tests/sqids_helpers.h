// A Sqids context with its own word storage, for the engine's tests.
#ifndef KAVO_TEST_SQIDS_HELPERS_H
#define KAVO_TEST_SQIDS_HELPERS_H

#include <string>
#include <vector>

#include "kavo.h"

inline const char *kSqidsDefaultAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

struct SqidsFixture {
  kavo_sqids context{};
  std::vector<const char *> storage;
  std::vector<const char *> words;

  // `use_default` selects the built-in list; otherwise `list` is the list.
  int init(const std::string &alphabet, uint32_t min_length = 0, bool use_default = true,
           const std::vector<const char *> &list = {}) {
    // An empty list must still be a non-null array: null means the default.
    words = list;
    words.push_back(nullptr);
    storage.assign(use_default ? KAVO_SQIDS_BLOCKLIST_COUNT : words.size(), nullptr);
    return kavo_sqids_init(&context, alphabet.data(), alphabet.size(), min_length,
                           use_default ? nullptr : words.data(), use_default ? 0 : list.size(),
                           storage.data());
  }

  // The text (empty for a negative result, which `result` receives).
  std::string encode(const std::vector<uint64_t> &numbers, int32_t *result = nullptr) const {
    std::string out(kavo_sqids_max_len(&context, numbers.size()), '\0');
    int32_t n = kavo_sqids_encode(&context, numbers.data(), numbers.size(), &out[0]);
    if (result) *result = n;
    out.resize(n < 0 ? 0 : n);
    return out;
  }

  // The numbers (none for a negative result, which `result` receives).
  std::vector<uint64_t> decode(const std::string &text, int32_t *result = nullptr) const {
    std::vector<uint64_t> numbers(text.size() / 2 + 1);
    int32_t n = kavo_sqids_decode(&context, text.data(), text.size(), numbers.data());
    if (result) *result = n;
    numbers.resize(n < 0 ? 0 : n);
    return numbers;
  }
};

#endif
