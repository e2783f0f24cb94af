// CUID2 generation. An identifier of L symbols (2 to 32) is a random
// lower-case letter followed by L - 1 symbols of a hash:
//
//   input  = base36(time in ms) + salt + base36(counter) + fingerprint
//   digits = base36(SHA3-512(input)), the 512-bit number without leading zeros
//   id     = letter + digits[2 .. L]
//
// The salt is L random base-36 symbols; the counter starts at a random value
// below 476,782,367 in each process and rises by one per identifier; the
// fingerprint is 32 random base-36 symbols drawn once per process unless the
// caller names one. The first two digits are skipped because the leading
// digits of a number are not uniformly distributed. Numbers go to base 36
// through the encoding engine, which writes a fixed width; the leading zero
// symbols are dropped after.
#include <string.h>

#include "../kavo.h"
#include "../shared/hash.h"
#include "../shared/symbols.h"
#include "freeform.h"

namespace {

// The letters are base 36's digits after its ten decimal ones.
const uint32_t kDecimalDigits = 10;
const uint32_t kBase36Count = 36;
const char *const kLetters = kavo_symbols::kBase36 + kDecimalDigits;
const uint32_t kLetterCount = kBase36Count - kDecimalDigits;
// Hash digits skipped before the identifier's symbols.
const int64_t kSkippedDigits = 2;
// Base-36 digits of a 64-bit number and of a SHA3-512 digest.
const size_t kWordDigits = 13;
const size_t kDigestDigits = 100;
const size_t kDigestBytes = 64;
// Random bytes fetched at a time while drawing symbols.
const size_t kDrawBlock = 512;

// The base-36 text of a 64-bit magnitude, as few digits as it takes ("0"
// for zero). Returns its length.
size_t word_base36(uint64_t value, char *out) {
  uint8_t bytes[8];
  for (int i = 7; i >= 0; i--, value >>= 8) bytes[i] = static_cast<uint8_t>(value);
  char padded[kWordDigits];
  kavo_encode(KAVO_ENC_BASE36, bytes, sizeof bytes, nullptr, nullptr, 0, padded);
  size_t first = 0;
  while (first + 1 < kWordDigits && padded[first] == '0') first++;
  memcpy(out, padded + first, kWordDigits - first);
  return kWordDigits - first;
}

// A time as JavaScript's Number.prototype.toString(36) writes an integer:
// a minus sign before the digits of a negative value.
size_t time_base36(int64_t ms, char *out) {
  if (ms >= 0) return word_base36(static_cast<uint64_t>(ms), out);
  out[0] = '-';
  return 1 + word_base36(0 - static_cast<uint64_t>(ms), out + 1);
}

// Writes the symbols of one identifier and returns how many: `length`, or
// fewer for a digest with too few base-36 digits to supply them (below
// 36^33, a chance of 2^-340). -1 when libcrypto fails.
int32_t make_one(kavo_digest *digest, char letter, int64_t ms, const char *salt, int32_t length,
                 uint64_t counter, const char *fingerprint, uint64_t fingerprint_length,
                 char *out) {
  char time_text[kWordDigits + 1], counter_text[kWordDigits];
  const size_t time_length = time_base36(ms, time_text);
  const size_t counter_length = word_base36(counter, counter_text);
  uint8_t hash[KAVO_HASH_MAX_SIZE];
  if (kavo_digest_start(digest) != 0 || kavo_digest_add(digest, time_text, time_length) != 0 ||
      kavo_digest_add(digest, salt, static_cast<uint64_t>(length)) != 0 ||
      kavo_digest_add(digest, counter_text, counter_length) != 0 ||
      kavo_digest_add(digest, fingerprint, fingerprint_length) != 0 ||
      kavo_digest_finish(digest, hash) != 0)
    return -1;
  char digits[kDigestDigits];
  kavo_encode(KAVO_ENC_BASE36, hash, kDigestBytes, nullptr, nullptr, 0, digits);
  int64_t first = 0;
  while (first < static_cast<int64_t>(kDigestDigits) && digits[first] == '0') first++;
  int64_t available = static_cast<int64_t>(kDigestDigits) - first - kSkippedDigits;
  int64_t take = available < 0 ? 0 : available < length - 1 ? available : length - 1;
  out[0] = letter;
  if (take > 0) memcpy(out + 1, digits + first + kSkippedDigits, static_cast<size_t>(take));
  return static_cast<int32_t>(1 + take);
}

}  // namespace

extern "C" {

kavo_cuid2_state kavo_cuid2_process = {0, 0, {0}};

void kavo_cuid2_state_reset(void) { memset(&kavo_cuid2_process, 0, sizeof kavo_cuid2_process); }

int32_t kavo_cuid2_symbols(int32_t letters, uint64_t count, char *out) {
  const uint8_t *alphabet =
      reinterpret_cast<const uint8_t *>(letters ? kLetters : kavo_symbols::kBase36);
  const uint32_t size = letters ? kLetterCount : kBase36Count;
  uint8_t block[kDrawBlock];
  uint64_t made = 0;
  while (made < count) {
    uint64_t step = kavo_nanoid_step(count - made, size);
    if (step > kDrawBlock) step = kDrawBlock;
    if (kavo_entropy(block, step) != 0) return -1;
    made = kavo_nanoid_take(block, step, alphabet, size, out, made, count);
  }
  return 0;
}

int32_t kavo_cuid2_process_draw(kavo_cuid2_state *state) {
  if (state->set) return 0;
  uint8_t bytes[8];
  if (kavo_entropy(bytes, sizeof bytes) != 0 ||
      kavo_cuid2_symbols(0, KAVO_CUID2_FINGERPRINT, state->fingerprint) != 0)
    return -1;
  uint64_t value = 0;
  for (uint8_t b : bytes) value = (value << 8) | b;
  // The remainder of a 64-bit value favours the lower starts by less than
  // one part in 2^35.
  state->counter = value % KAVO_CUID2_COUNTER_LIMIT;
  state->set = 1;
  return 0;
}

int32_t kavo_gen_cuid2(uint64_t n, int32_t length, const char *letters, const int64_t *ms,
                       const char *salts, uint64_t counter, const char *fingerprint,
                       uint64_t fingerprint_length, char *out, int32_t *lengths) {
  if (length < KAVO_CUID2_MIN || length > KAVO_CUID2_MAX) return -1;
  if (n == 0) return 0;
  kavo_digest digest;
  if (kavo_digest_open(&digest, KAVO_HASH_SHA3_512) != 0) return -1;
  int32_t status = 0;
  for (uint64_t i = 0; i < n; i++) {
    int32_t made = make_one(&digest, letters[i], ms[i], salts + i * static_cast<uint64_t>(length),
                            length, counter + i, fingerprint, fingerprint_length,
                            out + i * static_cast<uint64_t>(length));
    if (made < 0) {
      status = -1;
      break;
    }
    lengths[i] = made;
  }
  kavo_digest_close(&digest);
  return status;
}

}  // extern "C"
