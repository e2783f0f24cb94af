#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

// The longest run of zero bytes: a filled buffer with a run of 8 or more
// would be a 2^-64 event, so such a run means bytes were left unwritten.
int longest_zero_run(const std::vector<uint8_t> &buffer) {
  int run = 0, longest = 0;
  for (uint8_t b : buffer) {
    run = b == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Turns the failure switch on for one test and off again however it ends.
struct FailingEntropy {
  FailingEntropy() { kavo_entropy_set_failure(1); }
  ~FailingEntropy() { kavo_entropy_set_failure(0); }
};

TEST(Entropy, FillsTheWholeBuffer) {
  // 4 KiB of zeros left anywhere after a fill would be a 2^-32768 event.
  std::vector<uint8_t> buffer(4096 + 3, 0);
  ASSERT_EQ(kavo_entropy(buffer.data(), buffer.size()), 0);
  EXPECT_LT(longest_zero_run(buffer), 8);
  uint8_t tail[3] = {0, 0, 0};
  EXPECT_NE(std::memcmp(buffer.data() + 4096, tail, 3), 0);
}

TEST(Entropy, TwoDrawsDiffer) {
  uint8_t a[16], b[16];
  ASSERT_EQ(kavo_entropy(a, sizeof a), 0);
  ASSERT_EQ(kavo_entropy(b, sizeof b), 0);
  EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}

TEST(Entropy, ZeroBytesSucceedUnlessSwitchedOff) {
  EXPECT_EQ(kavo_entropy(nullptr, 0), 0);
  FailingEntropy failing;
  EXPECT_EQ(kavo_entropy(nullptr, 0), -1);
}

TEST(Entropy, SwitchFailsWithoutTouchingTheBuffer) {
  uint8_t buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const uint8_t before[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  {
    FailingEntropy failing;
    EXPECT_EQ(kavo_entropy(buffer, sizeof buffer), -1);
    EXPECT_EQ(std::memcmp(buffer, before, sizeof buffer), 0);
  }
  EXPECT_EQ(kavo_entropy(buffer, sizeof buffer), 0);
}

TEST(Entropy, RequestsBeyondOneChunkAreServedWhole) {
  // 2^28 + 16 bytes: one full chunk and a short one; the short tail must be
  // filled too.
  const size_t chunk = static_cast<size_t>(1) << 28;
  std::vector<uint8_t> buffer(chunk + 16, 0);
  ASSERT_EQ(kavo_entropy(buffer.data(), buffer.size()), 0);
  uint8_t zeros[16] = {0};
  EXPECT_NE(std::memcmp(buffer.data() + chunk, zeros, 16), 0);
  EXPECT_NE(std::memcmp(buffer.data() + chunk - 16, zeros, 16), 0);
}

TEST(Entropy, ARequestOfManySmallChunksIsServedWhole) {
  // A 7-byte chunk: a 1000-byte request takes 142 system calls and a short
  // last one, each of which must land in its own place.
  struct SmallChunks {
    SmallChunks() { kavo_entropy_set_chunk(7); }
    ~SmallChunks() { kavo_entropy_set_chunk(0); }
  } small;
  std::vector<uint8_t> buffer(1000, 0);
  ASSERT_EQ(kavo_entropy(buffer.data(), buffer.size()), 0);
  EXPECT_LT(longest_zero_run(buffer), 8);
  uint8_t zeros[6] = {0};
  EXPECT_NE(std::memcmp(buffer.data() + 994, zeros, 6), 0);
  // 0 restores the default, which the previous call hands back.
  EXPECT_EQ(kavo_entropy_set_chunk(0), 7u);
  EXPECT_EQ(kavo_entropy_set_chunk(0), uint64_t(1) << 28);
}

TEST(Entropy, NamesItsSource) {
#if defined(_WIN32)
  const char expected[] = "BCryptGenRandom";
#elif defined(__linux__)
  const char expected[] = "getrandom";
#else
  const char expected[] = "getentropy";
#endif
  ASSERT_NE(kavo_entropy_source(), nullptr);
  EXPECT_STREQ(kavo_entropy_source(), expected);
}

}  // namespace
