// KSUID generation: seconds since the KSUID epoch, wrapping outside 32 bits.
#include <gtest/gtest.h>

#include <vector>

#include "gen_helpers.h"
#include "kavo.h"

namespace {

// Checks that a KSUID opens with the whole seconds since 1400000000 s of Unix time, taken modulo
// 2^32, and carries the 16 random bytes unchanged after them.
TEST(Ksuid, SecondsFromTheEpochWrap) {
  struct Case { int64_t ms; uint32_t seconds; };
  // Milliseconds round down, so -1 ms is second -1 and gives -1400000001 modulo 2^32.
  const Case cases[] = {
      {1400000000000, 0},           {1400000000999, 0},
      {1399999999999, 0xFFFFFFFF},  {1400000001000, 1},
      {-1, (uint32_t)(-1400000001)}, {(1400000000 + 4294967296) * 1000, 0},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> random(16);
    for (int i = 0; i < 16; i++) random[i] = (uint8_t)(i * 17);
    uint8_t out[20];
    kavo_gen_ksuid(1, &c.ms, random.data(), out);
    EXPECT_EQ(be(out, 4), c.seconds) << c.ms;
    for (int i = 0; i < 16; i++) EXPECT_EQ(out[4 + i], random[i]);
  }
}

}  // namespace
