// The CUID2 and character-set checks.
#include <gtest/gtest.h>

#include <string>

#include "freeform/freeform.h"
#include "kavo.h"

namespace {

// Status 3 is a valid text, 2 one that fails only by starting with a digit, and 0 anything else.
// Lengths run from 2 to 32, so 32 letters pass and 33 do not.
TEST(TextChecks, Cuid2) {
  struct Case {
    std::string text;
    int32_t status;
  };
  const Case cases[] = {
      {"a1", 3},
      {"1a", 2},
      {"a", 0},
      {"", 0},
      {std::string(32, 'z'), 3},
      {std::string(33, 'z'), 0},
      {"aB", 0},
      {"a-", 0},
      {"tz4a98xxat96iws9zmbrgj3a", 3},
      {std::string("a\0b", 3), 0},
      {"a\xc3\xa9", 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(kavo_cuid2_status(c.text.data(), c.text.size()), c.status) << c.text;
}

TEST(TextChecks, Charset) {
  uint8_t members[256];
  // The repeated "a" must do no harm: an alphabet is a set of byte values.
  kavo_charset_build("abca", 4, members);
  struct Case {
    std::string text;
    int32_t status;
  };
  const Case cases[] = {{"cab", 3}, {"abd", 0}, {"", 0}, {"aaaa", 3}, {std::string("a\0", 2), 0}};
  for (const Case &c : cases)
    EXPECT_EQ(kavo_charset_status(c.text.data(), c.text.size(), members), c.status) << c.text;

  // Every byte value can belong to an alphabet, NUL and bytes above 0x7F too.
  const std::string odd("\0\xff\x80", 3);
  // Building into the used table must drop the earlier members, which is why "a" fails afterwards.
  kavo_charset_build(odd.data(), odd.size(), members);
  EXPECT_EQ(kavo_charset_status(odd.data(), odd.size(), members), 3);
  EXPECT_EQ(kavo_charset_status("a", 1, members), 0);
}

}  // namespace
