// Alphabet records from callers' symbols, and the built-in table.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <utility>

#include "kavo.h"

namespace {

// Passes the length explicitly, so a symbol text with a NUL inside reaches the engine whole, and
// reduces the return code to a bool in which only 0 counts as success.
bool init(kavo_alphabet *record, const std::string &symbols) {
  return kavo_alphabet_init(record, symbols.data(), symbols.size()) == 0;
}

// Both bounds are included, which gives 0x7E - 0x21 + 1 = 94 characters and leaves out the space
// and DEL. Appending any printable character other than a space must therefore repeat one.
std::string printable_ascii() {
  std::string all;
  for (int c = 0x21; c <= 0x7E; c++) all += static_cast<char>(c);
  return all;
}

TEST(Alphabet, BuildsTheSymbolTableAndItsInverse) {
  kavo_alphabet a;
  ASSERT_TRUE(init(&a, "01"));
  EXPECT_EQ(a.count, 2);
  EXPECT_STREQ(a.symbols, "01");
  EXPECT_EQ(a.value_of['1'], 1);
  EXPECT_EQ(a.value_of['2'], KAVO_NOT_A_SYMBOL);

  std::string all = printable_ascii();
  // Reversed, '~' has value 0 and '!' has value 93. A table filled by byte order instead of by
  // position would fail for each symbol.
  std::string reversed(all.rbegin(), all.rend());
  ASSERT_TRUE(init(&a, reversed));
  EXPECT_EQ(a.count, 94);
  for (int i = 0; i < 94; i++) EXPECT_EQ(a.value_of[static_cast<unsigned char>(reversed[i])], i);
  EXPECT_EQ(a.value_of[' '], KAVO_NOT_A_SYMBOL);
}

TEST(Alphabet, RefusesBadSymbolTexts) {
  kavo_alphabet a;
  // One symbol and none are too short; the 95-symbol text is one longer than the full set and also
  // repeats '!'. The rest hold a space, a byte above ASCII, a control character, a repeat and a
  // NUL. The last needs its explicit length, or the string would end at "a" and only test the
  // short case again.
  const std::string refused[] = {"a",    "",    printable_ascii() + "!", "ab c", "ab\x80",
                                 "ab\n", "aba", std::string("a\0b", 3)};
  for (const std::string &text : refused) EXPECT_FALSE(init(&a, text)) << text;
}

TEST(Alphabet, RefusalOfALengthLeavesTheRecordUntouched) {
  kavo_alphabet a;
  // The record must hold a good table first, so that a refused second call has something to
  // damage. Only a refusal for length is covered; nothing here says what a record holds after a
  // bad or repeated symbol.
  ASSERT_TRUE(init(&a, "xyz"));
  EXPECT_FALSE(init(&a, "q"));
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.value_of['z'], 2);
}

TEST(BuiltinAlphabets, FoldCaseWhereTheDecoderIgnoresIt) {
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_HEX)->value_of['A'], 10);
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_HEX)->value_of['a'], 10);
  // Digits take 0 to 9 and letters follow, so 'Z' is 10 + 25 = 35. Base62 keeps the cases apart:
  // capitals take 10 to 35 and 'a' starts at 36.
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_BASE36)->value_of['Z'], 35);
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_BASE58)->value_of['l'], KAVO_NOT_A_SYMBOL);
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_BASE62)->value_of['a'], 36);
  // Crockford's excluded letters stay invalid in both cases.
  const kavo_alphabet *crockford = kavo_builtin_alphabet(KAVO_ENC_BASE32);
  for (char c : std::string("iIlLoOuU"))
    EXPECT_EQ(crockford->value_of[static_cast<unsigned char>(c)], KAVO_NOT_A_SYMBOL) << c;
  // 'v' is letter 21 counting from 0, and four letters before it (i, l, o, u) are left out: 10 +
  // 21 - 4 = 27.
  EXPECT_EQ(crockford->value_of['v'], 27);
  // Padding carries no value, so a decoder has to deal with '=' before it looks symbols up here.
  for (int32_t number : {KAVO_ENC_BASE64, KAVO_ENC_BASE64URL, KAVO_ENC_BASE32PAD}) {
    EXPECT_EQ(kavo_builtin_alphabet(number)->value_of['='], KAVO_NOT_A_SYMBOL) << number;
  }
  // The standard and URL-safe base64 alphabets differ in their last two symbols.
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_BASE64)->value_of['+'], 62);
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_BASE64)->value_of['/'], 63);
  EXPECT_EQ(kavo_builtin_alphabet(KAVO_ENC_BASE64)->value_of['-'], KAVO_NOT_A_SYMBOL);
}

TEST(BuiltinAlphabets, TableContents) {
  const kavo_alphabet *shortuuid = kavo_builtin_alphabet(KAVO_ENC_ALPHABET);
  EXPECT_EQ(shortuuid->count, 57);
  EXPECT_EQ(shortuuid->symbols[0], '2');
  EXPECT_STREQ(shortuuid->symbols, kavo_shortuuid_alphabet);
  // Shared symbol sets, one record each.
  for (const auto &pair : {std::make_pair(KAVO_ENC_BASE62, KAVO_ENC_BASE62SORT),
                           std::make_pair(KAVO_ENC_BASE32RFC, KAVO_ENC_BASE32PAD)}) {
    // Compares whole records, any padding bytes included, so equal symbols alone would not be
    // enough.
    EXPECT_EQ(memcmp(kavo_builtin_alphabet(pair.first), kavo_builtin_alphabet(pair.second),
                     sizeof(kavo_alphabet)),
              0);
  }
  // Indexed by encoding number. The zeros at 11 and 12 only hold the places of proquint and words,
  // which the loop skips.
  const int32_t counts[] = {16, 32, 32, 32, 36, 58, 62, 62, 64, 64, 57, 0, 0, 32, 64};
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    if (number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS) continue;
    EXPECT_EQ(kavo_builtin_alphabet(number)->count, counts[number]) << number;
  }
  // The sortable base64 alphabet is in ascending byte order.
  const char *sorted = kavo_builtin_alphabet(KAVO_ENC_BASE64SORT)->symbols;
  // The strict comparison also rules out a repeated symbol.
  for (int i = 1; i < 64; i++) EXPECT_LT(sorted[i - 1], sorted[i]);
}

}  // namespace
