// Varints, the binary CID reader and the multicodec names.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "kavo.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends `filler` copies of `value` to its own copy of `head`. The filler stands for a digest,
// whose content does not matter to these tests: {0x12, 0x20} with 32 gives 34 bytes.
Bytes concat(Bytes head, size_t filler, uint8_t value = 0xAB) {
  head.insert(head.end(), filler, value);
  return head;
}

TEST(Varint, ReadsShortestForms) {
  struct Case {
    Bytes in;
    uint64_t used;
    uint64_t value;
  };
  // Each byte holds seven bits, lowest group first, and a set high bit means that another byte
  // follows: AC 02 is 0x2C + 2 * 128 = 300.
  const Case cases[] = {
      {{0x00}, 1, 0},
      {{0x01}, 1, 1},
      {{0x7F}, 1, 127},
      {{0x80, 0x01}, 2, 128},
      {{0xAC, 0x02}, 2, 300},
      {{0xAC, 0x02, 0xFF}, 2, 300},  // stops at the last group
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 9, (UINT64_C(1) << 63) - 1},
  };
  for (const Case &c : cases) {
    uint64_t value = 99;
    EXPECT_EQ(kavo_varint_read(c.in.data(), c.in.size(), &value), c.used);
    EXPECT_EQ(value, c.value);
  }
}

TEST(Varint, RefusesTruncatedLongAndPaddedForms) {
  // Nine bytes of seven bits give 63 bits, so a ninth byte that still has its high bit set is
  // refused even when a proper last byte follows, as in the final case. The return value 0 is free
  // to mean refusal, since a successful read uses at least one byte.
  const Bytes refused[] = {
      {},
      {0x80},
      {0x81, 0x00},        // 1 spelled with an empty final group
      {0x80, 0x80, 0x00},  // 0 likewise
      Bytes(9, 0xFF),      // would need a tenth byte
      concat(Bytes(9, 0xFF), 1, 0x01),
  };
  for (const Bytes &in : refused) {
    uint64_t value = 99;
    EXPECT_EQ(kavo_varint_read(in.data(), in.size(), &value), 0u);
    EXPECT_EQ(value, 99u);  // nothing stored
  }
}

TEST(Multicodec, NamesKnownCodesOnly) {
  EXPECT_STREQ(kavo_multicodec_name(0x70), "dag-pb");
  EXPECT_STREQ(kavo_multicodec_name(0x00), "identity");
  EXPECT_STREQ(kavo_multicodec_name(0x1012), "sha2-256-trunc254-padded");
  EXPECT_STREQ(kavo_multicodec_name(0xB260), "blake2s-256");
  EXPECT_EQ(kavo_multicodec_name(0x42), nullptr);
  // The low 32 bits are 0x70, so a lookup that cut the code short would answer "dag-pb".
  EXPECT_EQ(kavo_multicodec_name(0x1000000000000070), nullptr);
}

TEST(CidRead, VersionZeroIsABareSha256Multihash) {
  // Version 0 has no version or codec bytes: 0x12 is the hash, 0x20 the digest length of 32, and
  // the digest starts at offset 2. The codec 0x70 is implied.
  Bytes v0 = concat({0x12, 0x20}, 32);
  kavo_cid_info info;
  EXPECT_EQ(kavo_cid_read(v0.data(), v0.size(), &info), KAVO_CID_VALID);
  EXPECT_EQ(info.version, 0);
  EXPECT_EQ(info.codec, 0x70u);
  EXPECT_EQ(info.hash, 0x12u);
  EXPECT_EQ(info.digest_len, 32u);
  EXPECT_EQ(info.digest_off, 2u);
  EXPECT_EQ(info.size, 34u);
  // One byte short or long, the same start is read as version 1 and fails.
  for (size_t filler : {31, 33}) {
    Bytes near = concat({0x12, 0x20}, filler);
    EXPECT_EQ(kavo_cid_read(near.data(), near.size(), &info), KAVO_CID_INVALID);
    // The size is the input's length, even for a refused CID.
    EXPECT_EQ(info.size, near.size());
  }
}

TEST(CidRead, GradesVersionOne) {
  struct Case {
    Bytes in;
    int32_t level;
  };
  // The bytes run version, codec, hash, digest length, digest. INVALID means that this layout is
  // broken; BAD_DIGEST means that it holds, but the length does not suit a known hash, as with
  // 0x14 = 20 bytes for sha2-256. The hash D5 01 is one varint: 0x55 + 128 = 0xD5.
  const Case cases[] = {
      {concat({0x01, 0x55, 0x12, 0x20}, 32), KAVO_CID_VALID},
      {concat({0x01, 0x55, 0x12, 0x20}, 31), KAVO_CID_INVALID},  // short digest
      {concat({0x01, 0x55, 0x12, 0x20}, 33), KAVO_CID_INVALID},  // trailing byte
      {concat({0x01, 0x55, 0x12, 0x14}, 20), KAVO_CID_BAD_DIGEST},
      {{0x01, 0x55, 0x00, 0x00}, KAVO_CID_VALID},       // identity, empty digest
      {{0x01, 0x55, 0x1E, 0x00}, KAVO_CID_BAD_DIGEST},  // blake3, empty digest
      {concat({0x01, 0x71, 0x1E, 0x05}, 5), KAVO_CID_VALID},
      {concat({0x01, 0x55, 0x42, 0x03}, 3), KAVO_CID_VALID},  // unknown hash
      {concat({0x01, 0x55, 0xD5, 0x01, 0x10}, 16), KAVO_CID_VALID},
      {concat({0x01, 0x55, 0xD5, 0x01, 0x11}, 17), KAVO_CID_BAD_DIGEST},
      {concat({0x02, 0x55, 0x12, 0x20}, 32), KAVO_CID_INVALID},
      {concat({0x81, 0x00, 0x55, 0x12, 0x20}, 32), KAVO_CID_INVALID},
      {concat({0x01, 0x55, 0x12, 0xA0}, 32), KAVO_CID_INVALID},  // length varint runs on
      {{0x01}, KAVO_CID_INVALID},
      {{0x01, 0x55}, KAVO_CID_INVALID},
      {{0x01, 0x55, 0x12}, KAVO_CID_INVALID},
      {{}, KAVO_CID_INVALID},
  };
  for (const Case &c : cases) {
    kavo_cid_info info;
    EXPECT_EQ(kavo_cid_read(c.in.data(), c.in.size(), &info), c.level) << c.in.size();
  }
}

TEST(CidRead, ReportsWhereTheDigestStarts) {
  // codec 0x129 and hash 0xB220 take two and three varint bytes.
  Bytes in = concat({0x01, 0xA9, 0x02, 0xA0, 0xE4, 0x02, 0x20}, 32);
  // A9 02 is 0x29 + 2 * 128 = 0x129, and A0 E4 02 is 0x20 + 0x64 * 128 + 2 * 16384 = 0xB220. The
  // digest starts after 1 + 2 + 3 + 1 = 7 bytes.
  kavo_cid_info info;
  ASSERT_EQ(kavo_cid_read(in.data(), in.size(), &info), KAVO_CID_VALID);
  EXPECT_EQ(info.version, 1);
  EXPECT_EQ(info.codec, 0x129u);
  EXPECT_EQ(info.hash, 0xB220u);
  EXPECT_EQ(info.digest_off, 7u);
  EXPECT_EQ(info.digest_len, 32u);
}

TEST(CidRead, KeepsCodecAndHashOfABrokenTail) {
  // The length byte promises 32 digest bytes but only 3 follow, so the reader fails after it has
  // read codec and hash.
  Bytes in = concat({0x01, 0x55, 0x12, 0x20}, 3);
  kavo_cid_info info;
  EXPECT_EQ(kavo_cid_read(in.data(), in.size(), &info), KAVO_CID_INVALID);
  EXPECT_EQ(info.codec, 0x55u);
  EXPECT_EQ(info.hash, 0x12u);
  // The version stays 0 although the input starts with 1. As 0 is also the version of a valid "Qm"
  // CID, check the level before relying on this field.
  EXPECT_EQ(info.version, 0);
}

}  // namespace
