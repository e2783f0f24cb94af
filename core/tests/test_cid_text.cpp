// Reading CID texts in every accepted multibase, and writing canonical texts.
#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>

#include <string>
#include <vector>

#include "kavo.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The raw sha2-256 CID of the bytes "kavo" and its texts, from the
// multiformats reference library.
const char *const kRawHex =
    "01551220c6216a1681170b6dc7a4609046ef7dea8eb40cc6fbb16420a4c0ddf916e5575a";
// The prefix 'b' and unpadded lower-case base32: 36 bytes are 288 bits, which take 58 symbols, so
// the text has 59 characters.
const char *const kRawText = "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli";

// Reads two digits at a time and drops an odd last one.
Bytes from_hex(const std::string &hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// `bytes` is filled only when `level` is positive. After a refusal `info` may still hold the fill
// pattern that parse() puts there.
struct Parsed {
  int32_t level;
  kavo_cid_info info;
  Bytes bytes;
};

Parsed parse(const std::string &text) {
  Parsed p;
  std::vector<uint8_t> buffer(text.size() + 8);
  // A known pattern shows later whether the engine wrote to `info` at all.
  memset(&p.info, 0x5A, sizeof p.info);
  p.level = kavo_cid_parse(text.data(), text.size(), buffer.data(), &p.info);
  // The level has to be tested first: after a refusal info.size may still be the pattern, a huge
  // number that would run far past the buffer.
  if (p.level > 0) p.bytes.assign(buffer.begin(), buffer.begin() + static_cast<long>(p.info.size));
  return p;
}

std::string text_of(const Bytes &bytes) {
  // Two characters per byte plus 8 leaves ample room for base32, which needs 8 symbols for 5
  // bytes: the 36-byte CID gets 80 characters for its 59.
  std::vector<char> out(2 * bytes.size() + 8);
  int32_t n = kavo_cid_text(bytes.data(), bytes.size(), out.data());
  return n < 0 ? std::string("<none>") : std::string(out.data(), static_cast<size_t>(n));
}

Bytes raw_cid() { return from_hex(kRawHex); }

TEST(CidText, EveryMultibaseReadsBackToOneCanonicalText) {
  const Bytes cid = raw_cid();
  const std::string canonical = text_of(cid);
  ASSERT_EQ(canonical, kRawText);
  // The same CID in the other multibases (made by the reference library).
  const char *const texts[] = {
      "BAFKREIGGEFVBNAIXBNW4PJDASBDO67PKR22AZRX3WFSCBJGA3X4RNZKXLI",
      "cafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli======",
      "f01551220c6216a1681170b6dc7a4609046ef7dea8eb40cc6fbb16420a4c0ddf916e5575a",
      "F01551220C6216A1681170B6DC7A4609046EF7DEA8EB40CC6FBB16420A4C0DDF916E5575A",
      "mAVUSIMYhahaBFwttx6RgkEbvfeqOtAzG+7FkIKTA3fkW5Vda",
      "MAVUSIMYhahaBFwttx6RgkEbvfeqOtAzG+7FkIKTA3fkW5Vda",
      "uAVUSIMYhahaBFwttx6RgkEbvfeqOtAzG-7FkIKTA3fkW5Vda",
      "zb2rhjyhUAuMEbrEmjXTSHduFd8xXr7HNdLA7oT2xnNEmQtE5",
  };
  // Different texts can name one CID, so compare the bytes or the canonical text. The 'c' text
  // pads 58 symbols to 64 with six '='; the 'M' text needs none, as 36 bytes divide evenly by 3.
  for (const char *text : texts) {
    Parsed p = parse(text);
    EXPECT_EQ(p.level, KAVO_CID_VALID) << text;
    EXPECT_EQ(p.bytes, cid) << text;
    EXPECT_EQ(p.info.codec, 0x55u);
    EXPECT_EQ(p.info.hash, 0x12u);
    EXPECT_EQ(text_of(p.bytes), canonical);
  }
}

TEST(CidText, CaseAndPaddingAreExact) {
  const std::string b = text_of(raw_cid());
  std::string upper_symbols = b, c_unpadded = b, c_padded = b + "======";
  // Starts at 1 to keep the prefix 'b' in lower case, so that prefix and symbols disagree.
  for (size_t i = 1; i < upper_symbols.size(); i++)
    upper_symbols[i] = static_cast<char>(toupper(upper_symbols[i]));
  c_unpadded[0] = c_padded[0] = 'c';
  std::string big_b_lower = b;
  big_b_lower[0] = 'B';
  std::string padded_b = b + "======";
  // The prefix fixes the case of the symbols: neither 'b' with capitals nor 'B' with small letters
  // is read.
  EXPECT_EQ(parse(upper_symbols).level, KAVO_CID_INVALID);
  EXPECT_EQ(parse(big_b_lower).level, KAVO_CID_INVALID);
  EXPECT_EQ(parse(c_unpadded).level, KAVO_CID_INVALID);
  EXPECT_EQ(parse(padded_b).level, KAVO_CID_INVALID);
  EXPECT_EQ(parse(c_padded).level, KAVO_CID_VALID);
  // Eight more '=' keep the symbol count a multiple of 8 (72), so a check of the length alone
  // would let this text through.
  EXPECT_EQ(parse(c_padded + "========").level, KAVO_CID_INVALID);
  EXPECT_EQ(parse(c_padded.substr(0, c_padded.size() - 1)).level, KAVO_CID_INVALID);
  // Padding with no symbols before it is refused, in base32 and in base64.
  EXPECT_EQ(parse("c========").level, KAVO_CID_INVALID);
  EXPECT_EQ(parse("M====").level, KAVO_CID_INVALID);
}

TEST(CidText, VersionZeroHasOnlyItsQmText) {
  const std::string qm = "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU";
  Parsed p = parse(qm);
  ASSERT_EQ(p.level, KAVO_CID_VALID);
  EXPECT_EQ(p.info.version, 0);
  EXPECT_EQ(p.info.codec, 0x70u);
  EXPECT_EQ(p.info.digest_off, 2u);
  EXPECT_EQ(p.bytes.size(), 34u);
  EXPECT_EQ(text_of(p.bytes), qm);
  // Its upgrade to version 1 is a different CID with a "b" text.
  Bytes v1 = {0x01, 0x70};
  // The 34 bytes follow unchanged as the multihash, behind version 1 and the codec 0x70 that
  // version 0 only implies.
  v1.insert(v1.end(), p.bytes.begin(), p.bytes.end());
  EXPECT_EQ(text_of(v1), "bafybeierhgbz4zp2x2u67urqrgfnrnlukciupzenpqpipiz5nwtq7uxpx4");

  // The same 34 bytes in multibase form are refused and leave `info` alone.
  const std::string as_multibase[] = {"z" + qm,
                                      "bciqjcomdtzs7vpvj57jdbcmk3c2xiueri7si27a6q6rt23nhb7jo7py"};
  for (const std::string &text : as_multibase) {
    Parsed m = parse(text);
    EXPECT_EQ(m.level, KAVO_CID_INVALID) << text;
    // All four bytes still hold the fill from parse(), so nothing was stored. The binary reader
    // differs: kavo_cid_read does set fields of a CID it refuses.
    EXPECT_EQ(m.info.version, 0x5A5A5A5A);
  }
}

TEST(CidText, RefusesOtherPrefixesAndShapes) {
  std::string not_m = "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU";
  // 'n' is a base58 symbol too and the length stays 46, so only the broken "Qm" start can cause
  // the refusal.
  not_m[1] = 'n';
  const std::string refused[] = {
      "",
      "b",
      not_m,
      "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuP",
      "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPUx",
      "0" + std::string(20, '1'),
      "9123",
      "hyes",
      "pabc",
      "Z7Pznk19XTTzBtx",
      "f",
      "f0",
      "f01",
      "f0155",  // no CID inside
      "k",
      "z1",
  };
  // The list mixes "Qm" texts one character short and long, prefixes that are not read, and known
  // prefixes with too little behind them: "f0" is half a byte, "f01" a version alone, and the '1'
  // in "z1" is the zero digit of base58.
  for (const std::string &text : refused) EXPECT_EQ(parse(text).level, KAVO_CID_INVALID) << text;
}

TEST(CidText, GradesDigestLengthsThroughTheText) {
  // raw, sha2-256 with a 20-byte digest: well formed, wrong length.
  Bytes short_digest = {0x01, 0x55, 0x12, 0x14};
  short_digest.insert(short_digest.end(), 20, 0x33);
  std::string text = text_of(short_digest);
  // The writer accepts a CID whose digest length is wrong, so the grade is still there to be found
  // when the text is read back.
  EXPECT_EQ(text[0], 'b');
  EXPECT_EQ(parse(text).level, KAVO_CID_BAD_DIGEST);
}

TEST(CidText, LongCidsReadInRadixBases) {
  // An identity "hash" of 300 bytes takes the engine's heap paths.
  Bytes cid = {0x01, 0x55, 0x00, 0xAC, 0x02};
  // The varint AC 02 is 300, the number of bytes added here. The cast wraps at 256 (i = 37 gives
  // 259, stored as 3), which keeps the content varied.
  for (int i = 0; i < 300; i++) cid.push_back(static_cast<uint8_t>(i * 7));
  const struct {
    char prefix;
    const char *symbols;
  } radix[] = {{'z', "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"},
               {'k', "0123456789abcdefghijklmnopqrstuvwxyz"}};
  for (const auto &r : radix) {
    kavo_alphabet alphabet;
    ASSERT_EQ(kavo_alphabet_init(&alphabet, r.symbols, strlen(r.symbols)), 0);
    // Base36 needs the most room of the two, about 1.55 symbols per byte: some 472 for these 305
    // bytes, well within 618.
    std::vector<char> out(2 * cid.size() + 8);
    int32_t n = kavo_enc_radix(cid.data(), cid.size(), &alphabet, 1, out.data());
    ASSERT_GT(n, 0);
    // kavo_enc_radix writes only the digits, so the multibase prefix is put in front here.
    Parsed p = parse(std::string(1, r.prefix) + std::string(out.data(), static_cast<size_t>(n)));
    EXPECT_EQ(p.level, KAVO_CID_VALID) << r.prefix;
    EXPECT_EQ(p.bytes, cid);
    // One byte each for version, codec and hash, then two for the length.
    EXPECT_EQ(p.info.digest_off, 5u);
  }
}

TEST(CidText, WritesNothingForNonCids) {
  // Empty, a version alone, a version 0 head without its digest, and a digest of 1 byte where 32
  // are announced.
  const Bytes none[] = {{}, {0x01}, {0x12, 0x20}, {0x01, 0x55, 0x12, 0x20, 0x00}};
  for (const Bytes &b : none) EXPECT_EQ(text_of(b), "<none>");
}

}  // namespace
