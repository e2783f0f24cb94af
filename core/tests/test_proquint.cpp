// Proquints: separators are optional and free between proquints, and
// forbidden inside one.
#include <gtest/gtest.h>

#include <string>

#include "encoding_helpers.h"
#include "kavo.h"

namespace {

using kavo_test::decode;
using kavo_test::encode;
using kavo_test::refused;

TEST(Proquint, ReadsAnySeparatorBetweenProquints) {
  // The length is given because the bytes contain zeros, which would end a plain C string. The
  // first pair, 0x7f00, splits into bits 0111 11 1100 00 0000 and reads "lusab".
  const std::string bytes("\x7f\0\0\x01", 4);
  // Separators may also lead, trail or be doubled, and letter case is ignored.
  for (const char *text :
       {"lusab-babad", "lusabbabad", "LUSAB BABAD", "-lusab--babad-", "LuSaB.bAbAd"}) {
    EXPECT_EQ(decode(KAVO_ENC_PROQUINT, text), bytes) << text;
  }
  for (const char *text : {"lusa-bbabad", "lusab-baba", "lucab", "lusab-babad-b", "lusab1babad"}) {
    // Only the last text of the list is accepted, since its digit stands between two whole
    // proquints; the others break a proquint, use a letter outside the set or leave one
    // unfinished. The std::string makes this a comparison of contents, not of pointers.
    EXPECT_EQ(decode(KAVO_ENC_PROQUINT, text), text == std::string("lusab1babad") ? bytes : refused)
        << text;
  }
}

TEST(Proquint, SeparatorIsCopiedAsGiven) {
  const std::string bytes("\x7f\0\0\x01\xff\xff", 6);
  // Six bytes make three proquints, so a separator appears twice, never at either end.
  EXPECT_EQ(encode(KAVO_ENC_PROQUINT, bytes, nullptr, ""), "lusabbabadzuzuz");
  EXPECT_EQ(encode(KAVO_ENC_PROQUINT, bytes, nullptr, " :: "), "lusab :: babad :: zuzuz");
  EXPECT_EQ(decode(KAVO_ENC_PROQUINT, "lusabbabadzuzuz"), bytes);
}

// The published examples: IPv4 addresses as two proquints each.
TEST(Proquint, PublishedExamples) {
  struct {
    uint8_t address[4];
    const char *text;
  } examples[] = {
      {{127, 0, 0, 1}, "lusab-babad"},      {{63, 84, 220, 193}, "gutih-tugad"},
      {{63, 118, 7, 35}, "gutuk-bisog"},    {{140, 98, 193, 141}, "mudof-sakat"},
      {{64, 255, 6, 200}, "haguz-biram"},   {{128, 30, 52, 45}, "mabiv-gibot"},
      {{147, 67, 119, 2}, "natag-lisaf"},   {{212, 58, 253, 68}, "tibup-zujah"},
      {{216, 35, 68, 215}, "tobog-higil"},  {{216, 68, 232, 21}, "todah-vobij"},
      {{198, 81, 129, 136}, "sinid-makam"}, {{12, 110, 110, 204}, "budov-kuras"},
  };
  for (const auto &e : examples) {
    // The explicit length keeps addresses with zero bytes whole, such as 127.0.0.1.
    const std::string bytes(reinterpret_cast<const char *>(e.address), 4);
    EXPECT_EQ(encode(KAVO_ENC_PROQUINT, bytes), e.text);
    EXPECT_EQ(decode(KAVO_ENC_PROQUINT, e.text), bytes);
  }
}

}  // namespace
