// Pieces shared by the files of src/sqids and by nothing else.
#ifndef KAVO_SQIDS_INTERNAL_H
#define KAVO_SQIDS_INTERNAL_H

#include "../kavo.h"
#include "../shared/format_operations.h"

namespace kavo_sqids_engine {

// Identifiers shorter than this are folded to lower case for the blocklist
// check in a stack buffer; longer ones borrow heap memory for the call.
const uint64_t kFoldScratch = 512;

inline uint8_t fold(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<uint8_t>(byte - 'A' + 'a') : byte;
}

// Remainders by a divisor below 2^16 of numbers below 2^16 without a
// division (Lemire, Kaser and Kurz, "Faster remainder by direct
// computation", 2019): the shuffle takes one remainder per symbol, each
// depending on the last, and division made it the engine's hot spot.
struct SmallModulus {
  uint32_t divisor;
  uint32_t reciprocal;
  explicit SmallModulus(uint32_t d) : divisor(d), reciprocal(UINT32_MAX / d + 1) {}
  uint32_t of(uint32_t n) const {
    uint32_t fraction = reciprocal * n;
    return static_cast<uint32_t>((static_cast<uint64_t>(fraction) * divisor) >> 32);
  }
};

// The alphabet scramble of every Sqids implementation: a deterministic
// walk that swaps symbol i with one chosen from the symbols' values, so the
// same alphabet always shuffles the same way.
void shuffle(uint8_t *symbols, int32_t length);

// The alphabet rotated left by `offset` and then reversed: after the prefix
// is taken, W[0] is the separator and W[1 ..] are the digits.
void reversed_rotation(const kavo_sqids *context, int32_t offset, uint8_t *working);

// Keeps the words that could ever match an identifier over the alphabet
// (`folded_member` marks the lower-case forms of its symbols) in
// `context->blocklist`, grouped by first symbol (see kavo_sqids).
void keep_words(kavo_sqids *context, const uint8_t *folded_member, const char *const *words,
                uint64_t word_count);

// Whether an identifier contains a blocklist word, compared without regard
// to the case of letters.
bool is_blocked(const kavo_sqids *context, const uint8_t *id, uint64_t length);

}  // namespace kavo_sqids_engine

#endif
