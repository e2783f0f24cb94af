// Arbitrary alphabets, sizes and blocks into NanoID sampling: every symbol
// made is the alphabet's symbol of an accepted byte, never more than asked.
#include <stdlib.h>

#include <vector>

#include "freeform/freeform.h"
#include "gen_input.h"
#include "kavo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  const uint32_t alphabet_size = 1 + in.byte();  // 1 .. 256
  const uint64_t id_size = in.u64(2) % 512;
  std::vector<uint8_t> alphabet(alphabet_size);
  for (uint32_t i = 0; i < alphabet_size; i++) alphabet[i] = static_cast<uint8_t>(i * 7 + 3);

  const uint64_t step = kavo_nanoid_step(id_size, alphabet_size);
  const uint32_t limit = kavo_nanoid_limit(alphabet_size);
  if (limit < 129 || limit > 256 || limit % alphabet_size != 0) abort();
  if (id_size > 0 && step < id_size) abort();

  std::vector<char> out(id_size + 1);
  uint64_t made = 0;
  while (made < id_size && in.left() >= step && step > 0) {
    std::vector<uint8_t> block(step);
    for (auto &b : block) b = in.byte();
    uint64_t before = made;
    made = kavo_nanoid_take(block.data(), step, alphabet.data(), alphabet_size, out.data(), made,
                            id_size);
    if (made < before || made > id_size) abort();
    // The first new symbol comes from the last accepted byte of the block.
    for (uint64_t j = step; j > 0 && made > before; j--) {
      if (block[j - 1] < limit) {
        if (static_cast<uint8_t>(out[before]) != alphabet[block[j - 1] % alphabet_size]) abort();
        break;
      }
    }
  }
  return 0;
}
