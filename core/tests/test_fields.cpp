// The bit buffer and the fields record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kavo.h"

namespace {

// Writes the first count bits of a run of ones as hexadecimal. The 32 bytes limit count to 256,
// which gives 64 digits and a terminator, within the 80 characters of text.
std::string hex_of_ones(int count) {
  uint8_t bytes[32];
  for (auto &b : bytes) b = 0xff;
  char text[80];
  kavo_bits_hex(bytes, 0, count, text);
  return text;
}

TEST(BitBuffer, DigitCountIsRightAligned) {
  struct Case {
    int bits;
    const char *first_digit;
    size_t digits;
  };
  // The digits number a quarter of the bits, rounded up, and a partial digit comes first. 74 bits
  // are 18 full digits and 2 bits over, so 19 digits starting with binary 11, a 3.
  const Case cases[] = {{24, "f", 6},  {40, "f", 10}, {48, "f", 12},  {64, "f", 16},
                        {74, "3", 19}, {80, "f", 20}, {122, "3", 31}, {128, "f", 32}};
  for (const Case &c : cases) {
    std::string text = hex_of_ones(c.bits);
    EXPECT_EQ(text.size(), c.digits) << c.bits;
    EXPECT_EQ(text.substr(0, 1), c.first_digit) << c.bits;
  }
}

TEST(BitBuffer, ReadsFromAnyBitAndAppends) {
  // Bit 0 is the highest bit of the first byte, so bits 4 to 15 are the digits 2, 3 and 4.
  const uint8_t bytes[] = {0x12, 0x34, 0x56};
  char text[16];
  kavo_bits_hex(bytes, 4, 12, text);  // 0x234
  EXPECT_STREQ(text, "234");
  kavo_bits_hex(bytes, 3, 2, text);  // bits 3..4 of 0x12 = 0b10
  EXPECT_STREQ(text, "2");

  kavo_bitbuf buffer;
  // Setting count to 0 is all the preparation the buffer gets before its first use.
  buffer.count = 0;
  kavo_bitbuf_hex(&buffer, text);
  EXPECT_STREQ(text, "");
  kavo_bitbuf_add(&buffer, bytes, 0, 4);   // 1
  kavo_bitbuf_add(&buffer, bytes, 20, 4);  // 6
  kavo_bitbuf_add(&buffer, bytes, 0, 0);   // nothing
  kavo_bitbuf_add(&buffer, bytes, 0, -3);  // nothing
  kavo_bitbuf_hex(&buffer, text);
  EXPECT_STREQ(text, "16");
}

TEST(FieldsRecord, ClearSetsEveryAbsentValue) {
  kavo_fields f;
  // Fills the record with a pattern first, so that a field kavo_fields_clear forgets does not pass
  // by happening to be zero.
  memset(&f, 0x5a, sizeof f);
  kavo_fields_clear(&f);
  EXPECT_EQ(f.has_time, 0);
  EXPECT_EQ(f.time_s, 0);
  EXPECT_EQ(f.time_ns, 0);
  EXPECT_EQ(f.time_unit, nullptr);
  EXPECT_EQ(f.version, -1);
  EXPECT_EQ(f.variant, nullptr);
  EXPECT_STREQ(f.node, "");
  EXPECT_EQ(f.process, -1);
  EXPECT_EQ(f.sequence, -1);
  EXPECT_STREQ(f.random, "");
  EXPECT_EQ(f.has_prefix, 0);
  EXPECT_STREQ(f.prefix, "");
}

}  // namespace
