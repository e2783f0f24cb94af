/*
 * Checks that random UUIDs keep their input bytes except for the version nibble in byte 6 and the
 * top two bits of byte 8.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kavo.h"

TEST(GenUuidRandom, SetsOnlyVersionAndVariant) {
  // Fill 0x00 reveals bits wrongly left clear and 0xFF bits wrongly left set: for version 4, byte
  // 6 becomes 0x40 or 0x4F.
  struct Case {
    uint8_t fill;
    int32_t version;
    uint8_t byte6, byte8;
  } cases[] = {
      {0x00, 4, 0x40, 0x80}, {0xFF, 4, 0x4F, 0xBF}, {0x00, 8, 0x80, 0x80}, {0xFF, 8, 0x8F, 0xBF}};
  for (const Case &c : cases) {
    uint8_t random[32], out[32];
    std::memset(random, c.fill, sizeof random);
    kavo_gen_uuid_random(2, c.version, random, out);
    for (int e = 0; e < 2; e++)
      for (int i = 0; i < 16; i++) {
        uint8_t expected = i == 6 ? c.byte6 : i == 8 ? c.byte8 : c.fill;
        EXPECT_EQ(out[16 * e + i], expected) << i;
      }
    // In place, as the routine calls it.
    kavo_gen_uuid_random(2, c.version, random, random);
    EXPECT_EQ(std::memcmp(random, out, sizeof out), 0);
  }
}
