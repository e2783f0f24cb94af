// NanoID sampling. A random byte b below the acceptance limit, the largest
// multiple of the alphabet size L not above 256, gives the symbol b mod L;
// other bytes are dropped, so every symbol is equally likely (taking b mod L
// over all 256 bytes would favour the first 256 mod L symbols).
#include <math.h>

#include "../kavo.h"
#include "freeform.h"

namespace {

const uint32_t kByteValues = 256;
// Bytes fetched per block: the expected number per identifier, size * 256 /
// limit, with a margin of 1.6, so that one block nearly always suffices.
const double kStepFactor = 1.6 * 256;
// Steps beyond this are refused by the allocator anyway; the cap keeps the
// conversion from double defined.
const double kStepCeiling = 18446744073709549568.0;  // largest double below 2^64

}  // namespace

extern "C" {

uint32_t kavo_nanoid_limit(uint32_t alphabet_size) {
  return kByteValues - kByteValues % alphabet_size;
}

uint64_t kavo_nanoid_step(uint64_t size, uint32_t alphabet_size) {
  const uint32_t limit = kavo_nanoid_limit(alphabet_size);
  if (limit == kByteValues) return size;
  const double step = ceil(static_cast<double>(size) * kStepFactor / limit);
  return step >= kStepCeiling ? static_cast<uint64_t>(kStepCeiling) : static_cast<uint64_t>(step);
}

uint64_t kavo_nanoid_take(const uint8_t *block, uint64_t step, const uint8_t *alphabet,
                          uint32_t alphabet_size, char *out, uint64_t made, uint64_t size) {
  const uint32_t limit = kavo_nanoid_limit(alphabet_size);
  for (uint64_t j = step; j > 0 && made < size; j--) {
    const uint8_t b = block[j - 1];
    if (b < limit) out[made++] = static_cast<char>(alphabet[b % alphabet_size]);
  }
  return made;
}

}  // extern "C"
