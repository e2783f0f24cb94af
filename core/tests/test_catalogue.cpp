// The encoding catalogue: names, numbers and group widths.
#include <gtest/gtest.h>

#include "kavo.h"

namespace {

TEST(EncodingCatalogue, NamesAndNumbersAgree) {
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    EXPECT_EQ(kavo_enc_find(kavo_enc_name(number)), number);
  }
  EXPECT_EQ(kavo_enc_find("hex"), KAVO_ENC_HEX);
  EXPECT_EQ(kavo_enc_find("words"), KAVO_ENC_WORDS);
  EXPECT_STREQ(kavo_enc_name(8), "base62sort");
  EXPECT_STREQ(kavo_enc_name(9), "base64");
}

TEST(EncodingCatalogue, UnknownNamesAndNumbers) {
  for (const char *name : {"HEX", "base64pad", "", "hex ", "base62Sort", "base32padded"}) {
    EXPECT_EQ(kavo_enc_find(name), -1) << name;
  }
  for (int32_t number : {15, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(kavo_enc_name(number), nullptr) << number;
  }
}

TEST(EncodingCatalogue, GroupWidthsMarkTheBitGroupEncodings) {
  const int32_t expected[KAVO_ENC_COUNT] = {4, 5, 5, 5, 5, 0, 0, 0, 0, 6, 6, 6, 0, 0, 0};
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    EXPECT_EQ(kavo_enc_bits_per_symbol[number], expected[number]) << kavo_enc_name(number);
  }
}

} // namespace
