// NanoID sampling: acceptance limit, block size and the walk from the last
// byte of a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "freeform/freeform.h"
#include "kavo.h"

namespace {

// Pins the three pieces of NanoID sampling: the limit below which a random byte is accepted, the
// number of random bytes drawn per block, and the walk that turns a block into symbols. The walk
// reads a block backwards, drops bytes at or above the limit, reduces the rest modulo the alphabet
// size and returns how many symbols the identifier now has.
const char *kUrl = "useandom-26T198340PX75pxJACKVERYMINDBUSHWOLF_GQZbfghjklqvwyzrict";
const char *kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(Nanoid, LimitAndStep) {
  struct Case {
    uint32_t size;
    uint32_t limit;
    uint64_t id_size;
    uint64_t step;
  };
  // The limit is the largest multiple of the size up to 256, as 62 x 4 = 248. When bytes can be
  // refused, the step agrees with 1.6 x length x 256 / limit rounded up: 21 gives 34.7, so 35.
  const Case cases[] = {
      {64, 256, 21, 21}, {62, 248, 21, 35}, {1, 256, 5, 5},  {256, 256, 7, 7},
      {3, 255, 10, 17},  {255, 255, 1, 2},  {62, 248, 0, 0}, {2, 256, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(kavo_nanoid_limit(c.size), c.limit) << c.size;
    EXPECT_EQ(kavo_nanoid_step(c.id_size, c.size), c.step) << c.size;
  }
  // An absurd size saturates instead of overflowing the conversion.
  EXPECT_GT(kavo_nanoid_step(UINT64_MAX, 62), UINT64_C(1) << 63);
}

TEST(Nanoid, PowerOfTwoAlphabetUsesEveryByteFromTheLast) {
  const uint8_t block[] = {0, 1, 63, 64, 255};
  char out[5];
  uint64_t made = kavo_nanoid_take(block, sizeof block, reinterpret_cast<const uint8_t *>(kUrl), 64,
                                   out, 0, sizeof block);
  ASSERT_EQ(made, 5u);
  // 255 mod 64 = 63, 64 mod 64 = 0, then 63, 1, 0.
  EXPECT_EQ(std::string(out, 5), std::string() + kUrl[63] + kUrl[0] + kUrl[63] + kUrl[1] + kUrl[0]);
}

TEST(Nanoid, BytesAboveTheLimitAreDropped) {
  const uint8_t block[] = {61, 246, 248, 255, 62, 250};
  char out[8];
  uint64_t made = kavo_nanoid_take(block, sizeof block, reinterpret_cast<const uint8_t *>(kAlnum),
                                   62, out, 0, 8);
  ASSERT_EQ(made, 3u);  // 250, 255 and 248 are dropped
  // From the end, 62 mod 62 = 0 gives '0', 246 mod 62 = 60 gives 'y' and 61 gives 'z'.
  EXPECT_EQ(std::string(out, 3), "0yz");
}

TEST(Nanoid, WalkStopsWhenTheIdentifierIsComplete) {
  const uint8_t block[] = {1, 2, 3, 4};
  char out[4] = {'x', 'x', 'x', 'x'};
  out[0] = 'z';
  // One symbol is already made and three are wanted, so only bytes 4 and 3 are used; the result
  // counts the earlier symbol, and out[3] stays untouched.
  uint64_t made = kavo_nanoid_take(block, sizeof block, reinterpret_cast<const uint8_t *>(kAlnum),
                                   62, out, 1, 3);
  EXPECT_EQ(made, 3u);
  EXPECT_EQ(std::string(out, 4), "z43x");
}

}  // namespace
