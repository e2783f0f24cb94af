// The word codec over the niceware list.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "encoding_helpers.h"
#include "kavo.h"

namespace {

using kavo_test::decode;
using kavo_test::encode;
using kavo_test::refused;

// Strict order also rules out duplicates, so a word can stand for only one unit. The longest
// length is checked because the next test copies words into a buffer of 32.
TEST(Words, ListIsStrictlyAscendingLowerCase) {
  EXPECT_STREQ(kavo_niceware_words[0], "a");
  EXPECT_STREQ(kavo_niceware_words[1], "aah");
  EXPECT_STREQ(kavo_niceware_words[KAVO_NICEWARE_COUNT - 1], "zyzzyva");
  size_t longest = 0;
  for (int i = 0; i < KAVO_NICEWARE_COUNT; i++) {
    const size_t len = strlen(kavo_niceware_words[i]);
    longest = len > longest ? len : longest;
    if (i > 0) ASSERT_LT(strcmp(kavo_niceware_words[i - 1], kavo_niceware_words[i]), 0) << i;
  }
  EXPECT_EQ(longest, 28u);
}

TEST(Words, EveryWordFindsItsUnit) {
  char text[32];
  uint8_t out[40];
  for (int i = 0; i < KAVO_NICEWARE_COUNT; i++) {
    const size_t len = strlen(kavo_niceware_words[i]);
    // The terminator is not copied, so the decoder has to go by the length it is given.
    memcpy(text, kavo_niceware_words[i], len);
    ASSERT_EQ(kavo_dec_words(text, len, out), 2);
    // A word's index is its 16-bit unit, high byte first: "aah" is 1 and gives 00 01.
    ASSERT_EQ(out[0] << 8 | out[1], i);
  }
}

TEST(Words, SeparatorsAndCase) {
  // Whatever is not a letter separates words, bytes above 0x7F included. The last literal is split
  // because the "a" would otherwise be read as another digit of the hex escape.
  for (const char *text : {"a", "A", " a ", "--a--",
                           "\xc3\xa9"
                           "a"}) {
    EXPECT_EQ(decode(KAVO_ENC_WORDS, text), std::string(2, '\0')) << text;
  }
  EXPECT_EQ(decode(KAVO_ENC_WORDS, "aah1aah"), std::string("\0\x01\0\x01", 4));
  EXPECT_EQ(decode(KAVO_ENC_WORDS, "ZyZzYvA"), "\xff\xff");
  EXPECT_EQ(decode(KAVO_ENC_WORDS, "123 -"), "");
  EXPECT_EQ(decode(KAVO_ENC_WORDS, std::string(32, 'a')), refused);
  EXPECT_EQ(decode(KAVO_ENC_WORDS, std::string(31, 'a')), refused);  // no such word
  EXPECT_EQ(decode(KAVO_ENC_WORDS, "a qqqq"), refused);
}

// The example the niceware library publishes with its tests.
TEST(Words, PublishedExample) {
  // The explicit length keeps the zero bytes in the string. Sixteen bytes make eight words, from
  // 00 00 for "a" to ff ff for "zyzzyva".
  const std::string bytes("\0\0\x11\xd4\x0c\x8c\x5a\xf7\x2e\x53\xfe\x3c\x36\xa9\xff\xff", 16);
  const std::string text = "a billet baiting glum crawl writhing deplane zyzzyva";
  EXPECT_EQ(encode(KAVO_ENC_WORDS, bytes, nullptr, " "), text);
  EXPECT_EQ(decode(KAVO_ENC_WORDS, text), bytes);
}

TEST(Words, EmptySeparatorRunsWordsTogether) {
  const std::string bytes("\0\0\0\x01", 4);
  // Without a separator "a" and "aah" join into a single run of letters, so the decoder can no
  // longer see where one ends and the text does not lead back to its bytes.
  EXPECT_EQ(encode(KAVO_ENC_WORDS, bytes, nullptr, ""), "aaah");
  EXPECT_NE(decode(KAVO_ENC_WORDS, "aaah"), bytes);
  EXPECT_EQ(encode(KAVO_ENC_WORDS, bytes, nullptr, " "), "a aah");
}

}  // namespace
