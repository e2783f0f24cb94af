// The encoding catalogue: names, numbers and group widths. The thirteen of
// the catalogue keep their numbers and lookups; the padded RFC 4648
// encodings follow them and are found only by the *_all functions.
#include <gtest/gtest.h>

#include "kavo.h"

namespace {

TEST(EncodingCatalogue, NamesAndNumbersAgree) {
  // The position in this array is the encoding's number, so an entry moved or inserted here claims
  // different numbers.
  const char *names[] = {"hex",      "base32",   "base32rfc",  "base32hex", "base36",
                         "base58",   "base62",   "base62sort", "base64url", "base64sort",
                         "alphabet", "proquint", "words"};
  for (int32_t number = 0; number < KAVO_ENC_CATALOGUE_COUNT; number++) {
    EXPECT_STREQ(kavo_enc_name(number), names[number]);
    EXPECT_EQ(kavo_enc_find(names[number]), number);
  }
  // This round trip shows only that the two lookups agree; two encodings with swapped numbers
  // would still pass.
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    EXPECT_EQ(kavo_enc_find_all(kavo_enc_name_all(number)), number);
  }
  EXPECT_EQ(kavo_enc_find("hex"), 0);
  EXPECT_EQ(kavo_enc_find("words"), 12);
  EXPECT_STREQ(kavo_enc_name(7), "base62sort");
  // Pins the two numbers that the round trip above leaves open.
  EXPECT_EQ(kavo_enc_find_all("base32pad"), 13);
  EXPECT_EQ(kavo_enc_find_all("base64"), 14);
}

TEST(EncodingCatalogue, UnknownNamesAndNumbers) {
  // "base64" and "base32pad" exist but must stay hidden from this lookup. The others show that a
  // match is exact in case and length.
  for (const char *name : {"HEX", "base64", "base32pad", "base64pad", "", "hex ", "base62Sort"}) {
    EXPECT_EQ(kavo_enc_find(name), -1) << name;
  }
  for (const char *name : {"HEX", "base64pad", "", "base32padded"}) {
    EXPECT_EQ(kavo_enc_find_all(name), -1) << name;
  }
  // 13 and 14 are valid numbers for kavo_enc_name_all, yet must give null here; 15 is one past the
  // last encoding.
  for (int32_t number : {13, 14, 15, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(kavo_enc_name(number), nullptr) << number;
  }
  for (int32_t number : {15, -1, INT32_MIN}) {
    EXPECT_EQ(kavo_enc_name_all(number), nullptr) << number;
  }
}

TEST(EncodingCatalogue, GroupWidthsMarkTheBitGroupEncodings) {
  // A width of w goes with 2^w symbols: 4 for 16, 5 for 32, 6 for 64. An encoding added without an
  // entry here is expected to have 0.
  const int32_t expected[KAVO_ENC_COUNT] = {4, 5, 5, 5, 0, 0, 0, 0, 6, 6, 0, 0, 0, 5, 6};
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    EXPECT_EQ(kavo_enc_bits_per_symbol[number], expected[number]) << kavo_enc_name_all(number);
  }
}

}  // namespace
