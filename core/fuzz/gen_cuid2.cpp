// Arbitrary letters, times (any 64-bit value), salts, counters, lengths and
// fingerprints into the CUID2 generator. Every identifier must have the
// asked length and pass the CUID2 check with status 3 when its letter is
// one, and a batch must equal the same elements made one at a time with
// the counter stepped by one.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "freeform/freeform.h"
#include "gen_input.h"
#include "kavo.h"

namespace {

const size_t kMaxElements = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  const int32_t length = static_cast<int32_t>(in.byte() % 40);
  const size_t n = in.byte() % (kMaxElements + 1);
  const uint64_t counter = in.u64();
  const bool valid_length = length >= KAVO_CUID2_MIN && length <= KAVO_CUID2_MAX;
  std::vector<char> letters(n + 1), salts(n * static_cast<size_t>(length) + 1);
  std::vector<int64_t> ms(n + 1);
  for (size_t i = 0; i < n; i++) {
    letters[i] = static_cast<char>(in.byte());
    ms[i] = static_cast<int64_t>(in.u64());
    for (int32_t k = 0; k < length; k++)
      salts[i * static_cast<size_t>(length) + static_cast<size_t>(k)] =
          static_cast<char>(in.byte());
  }
  const size_t fingerprint_length = in.left();
  std::vector<char> fingerprint(data + in.at, data + in.at + fingerprint_length);
  fingerprint.push_back(0);

  std::vector<char> out(n * static_cast<size_t>(length) + 1);
  std::vector<int32_t> lengths(n + 1, -1);
  int32_t status =
      kavo_gen_cuid2(n, length, letters.data(), ms.data(), salts.data(), counter,
                     fingerprint.data(), fingerprint_length, out.data(), lengths.data());
  if (!valid_length) {
    if (status != -1) abort();
    return 0;
  }
  if (status != 0) abort();
  for (size_t i = 0; i < n; i++) {
    const char *id = &out[i * static_cast<size_t>(length)];
    if (lengths[i] != length || id[0] != letters[i]) abort();
    const bool letter = letters[i] >= 'a' && letters[i] <= 'z';
    if (letter && kavo_cuid2_status(id, static_cast<uint64_t>(length)) != 3) abort();
    char single[KAVO_CUID2_MAX];
    int32_t single_length = 0;
    if (kavo_gen_cuid2(1, length, &letters[i], &ms[i], &salts[i * static_cast<size_t>(length)],
                       counter + i, fingerprint.data(), fingerprint_length, single,
                       &single_length) != 0 ||
        single_length != length || memcmp(single, id, static_cast<size_t>(length)) != 0)
      abort();
  }
  return 0;
}
