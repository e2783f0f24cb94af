/*
 * Tests the hashes in two ways: in one call through kavo_hash, and in steps through a kavo_digest
 * record. A record is opened for one algorithm, takes start, add and finish for each message, and
 * is closed once at the end. Digests are compared as lowercase hex so that a mismatch prints as
 * readable text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kavo.h"
#include "shared/hash.h"

namespace {

std::string hex(const uint8_t *bytes, int32_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (int32_t i = 0; i < count; i++) {
    // The high half goes first, so the byte 0x1f gives "1f".
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

struct Vector {
  int32_t algorithm;
  const char *message;
  const char *digest;
};

// RFC 1321 section A.5, FIPS 180 and FIPS 202 examples ("abc" and "").
const Vector kVectors[] = {
    {KAVO_HASH_MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {KAVO_HASH_MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {KAVO_HASH_MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {KAVO_HASH_SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {KAVO_HASH_SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {KAVO_HASH_SHA3_512, "",
     "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a6"
     "15b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
    {KAVO_HASH_SHA3_512, "abc",
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e"
     "10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
};

TEST(Digest, KnownAnswers) {
  for (const Vector &v : kVectors) {
    uint8_t out[KAVO_HASH_MAX_SIZE];
    ASSERT_EQ(kavo_hash(v.algorithm, v.message, std::strlen(v.message), out), 0);
    kavo_digest digest;
    // The record is opened only for its size, which tells how many bytes of out the algorithm
    // filled; no message is fed to it.
    ASSERT_EQ(kavo_digest_open(&digest, v.algorithm), 0);
    EXPECT_EQ(hex(out, digest.size), v.digest)
        << kavo_hash_name(v.algorithm) << " of '" << v.message << "'";
    kavo_digest_close(&digest);
  }
}

// One open record serves many messages, fed in pieces or at once.
TEST(Digest, RestartsAndPiecesAgree) {
  kavo_digest digest;
  ASSERT_EQ(kavo_digest_open(&digest, KAVO_HASH_SHA1), 0);
  EXPECT_EQ(digest.size, 20);
  uint8_t whole[KAVO_HASH_MAX_SIZE], pieces[KAVO_HASH_MAX_SIZE];
  for (int round = 0; round < 3; round++) {
    ASSERT_EQ(kavo_digest_start(&digest), 0);
    ASSERT_EQ(kavo_digest_add(&digest, "ab", 2), 0);
    // A null pointer with a zero count must be accepted and leave the digest as it was.
    ASSERT_EQ(kavo_digest_add(&digest, nullptr, 0), 0);
    ASSERT_EQ(kavo_digest_add(&digest, "c", 1), 0);
    ASSERT_EQ(kavo_digest_finish(&digest, pieces), 0);
    // The same record is finished and started again in each round, so state left over from the
    // last message would show up here as a difference from the one-call digest.
    ASSERT_EQ(kavo_hash(KAVO_HASH_SHA1, "abc", 3, whole), 0);
    EXPECT_EQ(hex(pieces, 20), hex(whole, 20));
  }
  kavo_digest_close(&digest);
}

TEST(Digest, UnknownAlgorithmsAreRefused) {
  kavo_digest digest;
  uint8_t out[KAVO_HASH_MAX_SIZE];
  // One below the first number and one past the last.
  for (int32_t algorithm : {-1, KAVO_HASH_COUNT}) {
    EXPECT_EQ(kavo_digest_open(&digest, algorithm), -1);
    // A refused open must leave a null context, and the test closes nothing after it.
    EXPECT_EQ(digest.context, nullptr);
    EXPECT_EQ(kavo_hash(algorithm, "abc", 3, out), -1);
    EXPECT_EQ(kavo_hash_name(algorithm), nullptr);
  }
  EXPECT_STREQ(kavo_hash_name(KAVO_HASH_SHA3_512), "SHA3-512");
}

}  // namespace
