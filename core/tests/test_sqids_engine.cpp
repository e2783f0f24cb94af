// The Sqids engine: configuration, encoding, decoding and the blocklist.
// The complete published test suite runs from R against a table; these
// cases pin the engine's own limits and return codes.
#include <gtest/gtest.h>

#include <random>

#include "sqids/sqids_internal.h"
#include "sqids_helpers.h"

namespace {

using Numbers = std::vector<uint64_t>;

// An alphabet needs at least three different ASCII symbols other than NUL, and the minimum length
// goes up to 255. The cast of -1 becomes 4294967295, which must be refused and not cut down to a
// small number.
TEST(SqidsInit, RefusesBadAlphabetsAndMinLengths) {
  SqidsFixture s;
  EXPECT_EQ(s.init("ab"), -1);
  EXPECT_EQ(s.init("aabc"), -1);
  EXPECT_EQ(s.init("abc\xc3\xab"), -1);
  EXPECT_EQ(s.init(std::string("ab\0c", 4)), -1);
  EXPECT_EQ(s.init(std::string(256, 'a')), -1);
  EXPECT_EQ(s.init(kSqidsDefaultAlphabet, 256), -1);
  EXPECT_EQ(s.init(kSqidsDefaultAlphabet, static_cast<uint32_t>(-1)), -1);
  EXPECT_EQ(s.init("abc"), 0);
  EXPECT_EQ(s.init(kSqidsDefaultAlphabet, 255), 0);
  // All 127 non-zero ASCII codes together form the largest alphabet these rules allow.
  std::string ascii;
  for (int b = 1; b < 128; b++) ascii += static_cast<char>(b);
  EXPECT_EQ(s.init(ascii), 0);
  EXPECT_EQ(s.context.alphabet_len, 127);
}

TEST(SqidsInit, KeepsFittingWordsGroupedByFirstSymbolInListOrder) {
  SqidsFixture s;
  // "ab" is too short, while "aBg" and the word with non-ASCII bytes use symbols the alphabet
  // lacks. Letter case is ignored in that test, so "xyz" stays although the alphabet only has
  // "XYZ", and kept words retain their own case.
  ASSERT_EQ(s.init("abcdefXYZ", 0, false,
                   {"abcd", "ab", "xyz", "aBg", "FED", "fa\xc3\xa9", "cab", "Xyzzy", "acab"}),
            0);
  const char *expected[] = {"abcd", "acab", "cab", "FED", "xyz", "Xyzzy"};
  ASSERT_EQ(s.context.blocklist_len, 6u);
  for (int k = 0; k < 6; k++) EXPECT_STREQ(s.context.blocklist[k], expected[k]) << k;
  // Each group, found by its lower-case first symbol; none for the others.
  struct Group {
    char symbol;
    uint64_t start, end;
  };
  // The words of symbol s lie from word_start[s] up to, but not including, word_start[s + 1]. A
  // symbol without words has equal ends: 'b' gives 2, 2 because the two words under 'a' come
  // before it. Upper-case 'X' finds nothing, since groups go by the lower-case symbol.
  for (Group g : {Group{'a', 0, 2}, Group{'c', 2, 3}, Group{'f', 3, 4}, Group{'x', 4, 6},
                  Group{'b', 2, 2}, Group{'X', 0, 0}, Group{'z', 6, 6}}) {
    EXPECT_EQ(s.context.word_start[static_cast<uint8_t>(g.symbol)], g.start) << g.symbol;
    EXPECT_EQ(s.context.word_start[static_cast<uint8_t>(g.symbol) + 1], g.end) << g.symbol;
  }

  ASSERT_EQ(s.init(kSqidsDefaultAlphabet), 0);
  EXPECT_EQ(s.context.blocklist_len, static_cast<uint64_t>(KAVO_SQIDS_BLOCKLIST_COUNT));
  ASSERT_EQ(s.init("0123456789"), 0);
  // No word can be spelled with digits only, so the whole default list falls away.
  EXPECT_EQ(s.context.blocklist_len, 0u);
}

TEST(SqidsEncode, PublishedExamples) {
  SqidsFixture s;
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet), 0);
  EXPECT_EQ(s.encode({1, 2, 3}), "86Rf07");
  EXPECT_EQ(s.encode({}), "");
  EXPECT_EQ(s.encode({4572721}), "JExTR");
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet, 10), 0);
  // Padding is added after the unpadded text, which stays as its beginning.
  EXPECT_EQ(s.encode({1, 2, 3}), "86Rf07xd4z");
  // A list without numbers gives an empty text whatever the minimum length is.
  EXPECT_EQ(s.encode({}), "");
  ASSERT_EQ(s.init("0123456789abcdef"), 0);
  EXPECT_EQ(s.encode({1, 2, 3}), "489158");
}

TEST(SqidsEncode, NumbersUpTo2Pow53Minus1) {
  SqidsFixture s;
  ASSERT_EQ(s.init("abc"), 0);
  std::string text = s.encode({KAVO_SQIDS_MAX_NUMBER, KAVO_SQIDS_MAX_NUMBER});
  // One of the three symbols serves as separator, which leaves base 2 for the digits. 2^53 - 1
  // takes 53 of them, so the text has a prefix, 53 digits, a separator and 53 digits.
  ASSERT_EQ(text.size(), 1u + 53 + 1 + 53);
  EXPECT_LE(text.size() + 0, kavo_sqids_max_len(&s.context, 2));
  EXPECT_EQ(s.decode(text), (Numbers{KAVO_SQIDS_MAX_NUMBER, KAVO_SQIDS_MAX_NUMBER}));
  int32_t result = 0;
  // One number past the limit fails the whole call, even though the first is in range.
  s.encode({1, KAVO_SQIDS_MAX_NUMBER + 1}, &result);
  EXPECT_EQ(result, KAVO_SQIDS_OUT_OF_RANGE);
}

TEST(SqidsEncode, GivesUpAfterOneAttemptPerSymbolAndOneMore) {
  SqidsFixture s;
  int32_t result = 0;
  // With three symbols and a minimum length of 3, these are the texts the encoder can reach for 0.
  // Blocking all of them uses up its attempts; leaving out "bca" below is enough for it to
  // succeed.
  ASSERT_EQ(s.init("abc", 3, false, {"cab", "abc", "bca"}), 0);
  s.encode({0}, &result);
  EXPECT_EQ(result, KAVO_SQIDS_BLOCKED);
  // Case does not matter to matching.
  ASSERT_EQ(s.init("abc", 3, false, {"CAB", "aBc", "bcA"}), 0);
  s.encode({0}, &result);
  EXPECT_EQ(result, KAVO_SQIDS_BLOCKED);
  ASSERT_EQ(s.init("abc", 3, false, {"CAB", "aBc"}), 0);
  EXPECT_EQ(s.encode({0}), "bca");
}

TEST(SqidsEncode, NoWordsMeansNoBlocking) {
  SqidsFixture s;
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet, 0, false, {}), 0);
  // With the default list the same number encodes as "JExTR".
  EXPECT_EQ(s.encode({4572721}), "aho1e");
}

TEST(SqidsBlocklist, EachRuleAtEachPlace) {
  SqidsFixture s;
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet, 0, false, {"abc", "a1b2", "Word", "wax", "ab9c"}), 0);
  struct Case {
    const char *id;
    bool blocked;
  };
  // Three rules show here. Texts or words of up to three symbols must match whole, so "abc" does
  // not block "abcd". Words with a digit count only at the start or the end, so "xa1b2y" passes.
  // Other words count anywhere. Letter case is ignored throughout.
  const Case cases[] = {
      {"abc", true},    {"ABC", true},    {"abcd", false},    {"xabc", false},
      {"ab", false},    {"a1b2xy", true}, {"xya1b2", true},   {"xa1b2y", false},
      {"A1B2", true},   {"wordxx", true}, {"xxWORDxx", true}, {"xxword", true},
      {"wor", false},   {"wrod", false},  {"wax", true},      {"waxy", false},
      {"xxab9c", true}, {"ab9cxx", true}, {"xab9cx", false},  {"aaaaaaa", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(kavo_sqids_engine::is_blocked(&s.context, reinterpret_cast<const uint8_t *>(c.id),
                                            strlen(c.id)),
              c.blocked)
        << c.id;
  }
}

// The rules read plainly, word by word, for comparison with the engine's
// grouped search.
bool blocked_plainly(const kavo_sqids &context, const std::string &id) {
  auto lower = [](std::string text) {
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char &c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::string folded = lower(id);
  for (uint64_t k = 0; k < context.blocklist_len; k++) {
    std::string word = lower(context.blocklist[k]);
    // A short word that differs says nothing about the later words, so the loop goes on instead of
    // returning false.
    if (folded.size() <= 3 || word.size() <= 3) {
      if (folded == word) return true;
    } else if (word.find_first_of("0123456789") != std::string::npos) {
      // The size check protects only the comparison at the end, where subtracting a longer word
      // would wrap around. At the start a shorter text simply compares as different.
      if (folded.compare(0, word.size(), word) == 0 ||
          (folded.size() >= word.size() &&
           folded.compare(folded.size() - word.size(), word.size(), word) == 0))
        return true;
    } else if (folded.find(word) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(SqidsBlocklist, GroupedSearchAgreesWithThePlainRules) {
  SqidsFixture s;
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet), 0);
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 random(20261216);
  std::string symbols = kSqidsDefaultAlphabet;
  int blocked = 0;
  for (int trial = 0; trial < 20000; trial++) {
    std::string id;
    size_t length = 1 + random() % 12;
    while (id.size() < length) id += symbols[random() % symbols.size()];
    // Plant a word (in random case) at a random place in most texts.
    if (trial % 4 != 0) {
      std::string word = s.context.blocklist[random() % s.context.blocklist_len];
      for (char &c : word)
        c = random() % 2 ? static_cast<char>(toupper(static_cast<unsigned char>(c))) : c;
      // The extra 1 lets a word land after the last symbol as well as before the first.
      size_t at = random() % (id.size() + 1);
      id = id.substr(0, at) + word + id.substr(at);
      // Cutting the text after the word puts it at the very end, the place that matters for words
      // with digits.
      if (random() % 3 == 0) id = id.substr(0, at + word.size());
    }
    bool expected = blocked_plainly(s.context, id);
    blocked += expected;
    ASSERT_EQ(kavo_sqids_engine::is_blocked(
                  &s.context, reinterpret_cast<const uint8_t *>(id.data()), id.size()),
              expected)
        << id;
  }
  // Words are planted in 15000 of the 20000 trials. The bounds make sure that both answers occur
  // often enough for the agreement to mean something.
  EXPECT_GT(blocked, 5000);
  EXPECT_LT(blocked, 20000);
}

TEST(SqidsEncode, LongIdentifiersAreCheckedToo) {
  // 100 numbers of 9 symbols make a text well past the stack scratch area;
  // a word at its very end must still steer the encoder elsewhere.
  SqidsFixture s;
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet, 0, false, {}), 0);
  // 61 digits remain beside the separator, and 10^15 lies between 61^8 and 61^9, so each number
  // takes 9 symbols. With 99 separators and the prefix the text has 1000.
  Numbers numbers(100, 1000000000000000ull);
  std::string free_text = s.encode(numbers);
  ASSERT_GE(free_text.size(), 512u);
  std::string tail = free_text.substr(free_text.size() - 6);
  // Upper case makes the word differ from the text in its letters, so this also covers case
  // folding on long texts.
  for (char &c : tail) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet, 0, false, {tail.c_str()}), 0);
  std::string text = s.encode(numbers);
  EXPECT_NE(text, free_text);
  // Steering around a word changes the spelling only; the numbers must come back the same.
  EXPECT_EQ(s.decode(text), numbers);
}

TEST(SqidsDecode, TextsThatYieldNothing) {
  SqidsFixture s;
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet), 0);
  // The starting value 99 shows that decoding writes the result even when there is nothing to
  // return. Such texts give 0 numbers, not an error code.
  int32_t result = 99;
  EXPECT_TRUE(s.decode("", &result).empty());
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(s.decode("8", &result).empty());
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(s.decode("*", &result).empty());
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(s.decode("86Rf0\xc3\xa9", &result).empty());
  EXPECT_EQ(result, 0);
  // The padding of "86Rf07xd4z" starts with a separator: "86Rf07x" is
  // 1, 2, 3 and an empty chunk.
  EXPECT_EQ(s.decode("86Rf07xd4z"), (Numbers{1, 2, 3}));
  // A separator straight after the prefix leaves no first number.
  std::string text = s.encode({7});
  std::string padded;
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet, 10), 0);
  padded = s.encode({7});
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet), 0);
  // The symbol just past the unpadded length is the separator that opens the padding. Joined to
  // the prefix, it makes a text whose first chunk is empty.
  std::string lone = padded.substr(0, 1) + padded.substr(text.size(), 1);
  EXPECT_TRUE(s.decode(lone, &result).empty());
  EXPECT_EQ(result, 0);
}

TEST(SqidsDecode, NumbersBeyond2Pow53Minus1) {
  SqidsFixture s;
  ASSERT_EQ(s.init("abc", 0, false, {}), 0);
  // 2^53 - 1 is 53 one bits, so each digit after the prefix is the same symbol, and text[1] below
  // can stand for the digit 1.
  std::string text = s.encode({KAVO_SQIDS_MAX_NUMBER});
  // One more digit in base 2 doubles the value.
  std::string longer = text + text.substr(1, 1);
  int32_t result = 0;
  s.decode(longer, &result);
  EXPECT_EQ(result, KAVO_SQIDS_OUT_OF_RANGE);
  // A run of 20 000 digits must stop at the limit, not wrap around.
  s.decode(text.substr(0, 2) + std::string(20000, text[1]), &result);
  EXPECT_EQ(result, KAVO_SQIDS_OUT_OF_RANGE);
}

TEST(SqidsEngine, RoundTripUnderRandomConfigurations) {
  std::mt19937_64 random(20261216);
  std::string printable;
  for (int b = 0x21; b < 0x7f; b++) printable += static_cast<char>(b);
  SqidsFixture s;
  for (int trial = 0; trial < 2000; trial++) {
    std::string symbols = printable;
    std::shuffle(symbols.begin(), symbols.end(), random);
    // The range 0x21 to 0x7e has 94 symbols, and 3 + (0 to 91) keeps between 3 and all 94 of them.
    symbols.resize(3 + random() % 92);
    ASSERT_EQ(s.init(symbols, random() % 256, trial % 2 == 0), 0) << symbols;
    Numbers numbers(random() % 11);
    // Shifting by 11 to 63 leaves 53 bits down to 1, so values of every size occur and none
    // exceeds 2^53 - 1.
    for (auto &x : numbers) x = random() >> (11 + random() % 53);
    int32_t result = 0;
    std::string text = s.encode(numbers, &result);
    ASSERT_GE(result, 0);
    EXPECT_EQ(s.decode(text), numbers) << symbols << " " << text;
    // The estimate must cover padding and any respelling, since it is checked here against minimum
    // lengths up to 255.
    EXPECT_LE(text.size(), kavo_sqids_max_len(&s.context, numbers.size()));
  }
}

}  // namespace

namespace {

TEST(SqidsShuffle, RemainderWithoutDivisionIsExact) {
  // Divisors run from 3, the smallest alphabet, to 255. Trying all 65536 values of n for each
  // proves the shortcut over this range only; a larger n would need its own check.
  for (uint32_t d = 3; d < 256; d++) {
    kavo_sqids_engine::SmallModulus modulus(d);
    for (uint32_t n = 0; n < 65536; n++) ASSERT_EQ(modulus.of(n), n % d) << n << " % " << d;
  }
}

}  // namespace

namespace {

// Decoding itself ignores the blocklist: texts that the encoder would now
// avoid still read as their numbers (the R routine then calls them
// non-canonical).
TEST(SqidsDecode, BlockedTextsStillDecode) {
  SqidsFixture s;
  // Each of these spells 1, 2, 3. With all five blocked, the encoder has to move on to yet another
  // spelling, checked at the end.
  std::vector<const char *> words = {"86Rf07", "se8ojk", "ARsz1p", "Q8AI49", "5sQRZO"};
  ASSERT_EQ(s.init(kSqidsDefaultAlphabet, 0, false, words), 0);
  for (const char *text : words)
    EXPECT_EQ(s.decode(text), (std::vector<uint64_t>{1, 2, 3})) << text;
  EXPECT_EQ(s.encode({1, 2, 3}), "KA5FQN");  // as the reference encodes it
}

}  // namespace
