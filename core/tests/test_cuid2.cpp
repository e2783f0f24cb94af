/*
 * Tests cuid2 making along two paths. With all inputs fixed, kavo_gen_cuid2 must give a reference
 * text, give the same ids in a batch as one by one, and refuse lengths out of range. On the random
 * side, symbols and the per-process counter and fingerprint are drawn from entropy, and a failed
 * draw must be reported. The failure switch and the process state are global, so the tests that
 * change them reset them before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "freeform/freeform.h"
#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

// Turns the failure switch on for one test and off again however it ends.
struct FailingEntropy {
  FailingEntropy() { kavo_entropy_set_failure(1); }
  ~FailingEntropy() { kavo_entropy_set_failure(0); }
};

struct Case {
  int32_t length;
  char letter;
  int64_t ms;
  const char *salt;
  uint64_t counter;
  const char *fingerprint;
  const char *id;
};

// Made by the reference generator with these inputs fixed (the first rows
// of tests/testthat/fixtures/cuid2.csv, one per length).
const Case kCases[] = {
    {24, 'o', 1700000000000, "6pqbrqxrs07u1pmnyd2pps5g", 0, "78zz3u5gmey6bxpbmq41tlulif7pj70r",
     "oqgjci2ccri235gzyw1c3xz5"},
};

// The id is built from exactly length characters because the generator reports its length through
// the last argument.
std::string make(const Case &c) {
  char out[KAVO_CUID2_MAX];
  int32_t length = 0;
  EXPECT_EQ(kavo_gen_cuid2(1, c.length, &c.letter, &c.ms, c.salt, c.counter, c.fingerprint,
                           std::strlen(c.fingerprint), out, &length),
            0);
  return std::string(out, static_cast<size_t>(length));
}

TEST(Cuid2, ReferenceTexts) {
  for (const Case &c : kCases) EXPECT_EQ(make(c), c.id);
}

// A batch counts up from the given counter; element i equals a single call
// with counter + i.
TEST(Cuid2, BatchCountsUp) {
  // The batch reads its salts and writes its ids as unseparated runs of three characters, so
  // element 1 has salt characters 3 to 5, out + 3 and counter 41.
  const char letters[] = "abc";
  const int64_t ms[] = {5, 5, 5};
  const char salts[] = "xyzxyzxyz";
  char out[9];
  int32_t lengths[3];
  ASSERT_EQ(kavo_gen_cuid2(3, 3, letters, ms, salts, 40, "f", 1, out, lengths), 0);
  for (int i = 0; i < 3; i++) {
    ASSERT_EQ(lengths[i], 3);
    Case single = {3, letters[i], 5, "xyz", static_cast<uint64_t>(40 + i), "f", nullptr};
    EXPECT_EQ(std::string(out + 3 * i, 3), make(single));
    EXPECT_EQ(kavo_cuid2_status(out + 3 * i, 3), 3);
  }
}

TEST(Cuid2, LengthsOutsideTwoToThirtyTwoAreRefused) {
  const char letter = 'a';
  const int64_t ms = 0;
  char out[64];
  int32_t length;
  for (int32_t bad : {-1, 0, 1, 33})
    EXPECT_EQ(kavo_gen_cuid2(1, bad, &letter, &ms, "0000000000000000000000000000000000", 0, "", 0,
                             out, &length),
              -1);
}

TEST(Cuid2, SymbolsAreDrawnFromTheirAlphabet) {
  char out[2000];
  ASSERT_EQ(kavo_cuid2_symbols(1, sizeof out, out), 0);
  bool seen[256] = {false};
  for (char c : out) {
    ASSERT_TRUE(c >= 'a' && c <= 'z') << c;
    seen[static_cast<unsigned char>(c)] = true;
  }
  // With 2000 draws from 26 letters, the chance that a given letter never shows up is
  // (25/26)^2000, about 1e-34, so a missing one means a wrong alphabet and not bad luck.
  for (char c = 'a'; c <= 'z'; c++) EXPECT_TRUE(seen[static_cast<unsigned char>(c)]) << c;
  ASSERT_EQ(kavo_cuid2_symbols(0, sizeof out, out), 0);
  std::memset(seen, 0, sizeof seen);
  for (char c : out) {
    ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
    seen[static_cast<unsigned char>(c)] = true;
  }
  EXPECT_TRUE(seen['0'] && seen['9'] && seen['z']);
  // Declared last because the draws above need working entropy.
  FailingEntropy failing;
  EXPECT_EQ(kavo_cuid2_symbols(0, 1, out), -1);
}

TEST(Cuid2, ProcessStateIsDrawnOnceAndStartsAfreshInAnotherProcess) {
  kavo_generator_process_check_as(1001);
  kavo_cuid2_state_reset();
  {
    // A failed draw must leave set at 0, or the next call would take the state as already drawn.
    FailingEntropy failing;
    EXPECT_EQ(kavo_cuid2_process_draw(&kavo_cuid2_process), -1);
    EXPECT_EQ(kavo_cuid2_process.set, 0);
  }
  ASSERT_EQ(kavo_cuid2_process_draw(&kavo_cuid2_process), 0);
  EXPECT_EQ(kavo_cuid2_process.set, 1);
  EXPECT_LT(kavo_cuid2_process.counter, KAVO_CUID2_COUNTER_LIMIT);
  EXPECT_EQ(kavo_cuid2_status(kavo_cuid2_process.fingerprint + 1, KAVO_CUID2_FINGERPRINT - 1) > 0,
            true);
  // A second draw must change nothing: a new counter or fingerprint would break the count within
  // one process.
  const kavo_cuid2_state drawn = kavo_cuid2_process;
  ASSERT_EQ(kavo_cuid2_process_draw(&kavo_cuid2_process), 0);
  EXPECT_EQ(std::memcmp(&drawn, &kavo_cuid2_process, sizeof drawn), 0);
  kavo_generator_process_check_as(1001);
  EXPECT_EQ(kavo_cuid2_process.set, 1);
  kavo_generator_process_check_as(1002);  // a forked child
  EXPECT_EQ(kavo_cuid2_process.set, 0);
  kavo_generator_reset();
}

}  // namespace
