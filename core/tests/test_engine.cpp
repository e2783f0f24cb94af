// The dispatchers: known texts per encoding, lengths, padding, and round
// trips of random bytes under every catalogue number.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "encoding/encoding_internal.h"
#include "encoding_helpers.h"
#include "kavo.h"

namespace {

using kavo_test::decode;
using kavo_test::encode;
using kavo_test::refused;

// The bytes are a std::string and not a C string because several rows hold zero bytes; those rows
// give the length explicitly, as in std::string("\0\x01", 2).
struct known_text {
  int32_t number;
  std::string bytes;
  std::string text;
};

// Texts the encoders must write and the decoders must read back.
const known_text known_texts[] = {
    {KAVO_ENC_HEX, "abc", "616263"},
    {KAVO_ENC_BASE32, "abc", "62RK3"},
    {KAVO_ENC_BASE32RFC, "abc", "MFRGG"},
    {KAVO_ENC_BASE32HEX, "abc", "C5H66"},
    {KAVO_ENC_BASE36, "abc", "3ssir"},
    {KAVO_ENC_BASE58, "abc", "ZiCa"},
    {KAVO_ENC_BASE62, "abc", "0QmIN"},
    {KAVO_ENC_BASE62SORT, "abc", "0QmIN"},
    {KAVO_ENC_BASE64URL, "abc", "YWJj"},
    {KAVO_ENC_BASE64SORT, "abc", "NL8Y"},
    {KAVO_ENC_BASE64, "abc", "YWJj"},
    {KAVO_ENC_BASE32PAD, "abc", "MFRGG==="},
    {KAVO_ENC_BASE64, "\xfb\xff", "+/8="},
    {KAVO_ENC_BASE32PAD, "\xff", "74======"},
    {KAVO_ENC_BASE32, "\xff", "7Z"},
    {KAVO_ENC_BASE32RFC, "\xff", "74"},
    {KAVO_ENC_BASE64URL, "\xfb\xff", "-_8"},
    {KAVO_ENC_BASE58, std::string("\0\0\x01", 3), "112"},
    {KAVO_ENC_BASE58, std::string(2, '\0'), "11"},
    {KAVO_ENC_BASE62, std::string(16, '\0'), std::string(22, '0')},
    {KAVO_ENC_BASE36, std::string(16, '\0'), std::string(25, '0')},
    {KAVO_ENC_BASE36, std::string(16, '\xff'), "f5lxx1zz5pnorynqglhzmsp33"},
    {KAVO_ENC_ALPHABET, std::string(1, '\0'), "22"},
    {KAVO_ENC_PROQUINT, std::string("\x7f\0\0\x01", 4), "lusab-babad"},
    {KAVO_ENC_PROQUINT, std::string(2, '\0'), "babab"},
    {KAVO_ENC_PROQUINT, "\xff\xff", "zuzuz"},
    {KAVO_ENC_WORDS, std::string(2, '\0'), "a"},
    {KAVO_ENC_WORDS, std::string("\0\x01", 2), "aah"},
    {KAVO_ENC_WORDS, "\xff\xff", "zyzzyva"},
};

// Each row is checked in both directions, so an encoder and decoder that share the same mistake
// still fail, which a round trip alone would not show.
TEST(Engine, KnownTexts) {
  for (const known_text &k : known_texts) {
    EXPECT_EQ(encode(k.number, k.bytes), k.text) << kavo_enc_name_all(k.number);
    EXPECT_EQ(decode(k.number, k.text), k.bytes) << kavo_enc_name_all(k.number) << " " << k.text;
  }
}

// Empty input is a valid value and not an error, including for the padded encodings, which write
// no "=" for it.
TEST(Engine, NothingEncodesToNothingAndBack) {
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    EXPECT_EQ(encode(number, ""), "") << kavo_enc_name_all(number);
    EXPECT_EQ(decode(number, ""), "") << kavo_enc_name_all(number);
  }
}

// The data passed with these numbers is otherwise ordinary, so the -1 comes from the number
// itself.
TEST(Engine, UnknownNumbersAreRefused) {
  uint8_t byte = 0;
  char out[16];
  for (int32_t number : {-1, KAVO_ENC_COUNT, INT32_MIN}) {
    EXPECT_EQ(kavo_encode(number, &byte, 1, nullptr, "", 0, out), -1);
    EXPECT_EQ(kavo_decode(number, "00", 2, nullptr, -1, &byte), -1);
  }
}

// One word stands for two bytes, so the 1 and 3 bytes given here would leave half a word.
TEST(Engine, WordEncodingsNeedAnEvenByteCount) {
  EXPECT_EQ(encode(KAVO_ENC_PROQUINT, "a"), refused);
  EXPECT_EQ(encode(KAVO_ENC_WORDS, "abc"), refused);
}

TEST(Engine, TextLengthsFollowTheByteCount) {
  // Sixteen bytes are 128 bits. Base32 needs 26 symbols (128 / 5 = 25.6), padded to 32; base64
  // needs 22, padded to 24; proquint writes eight words of five letters with seven separators, 47.
  // The byte is not zero because the length of base58 text depends on the value. The table is
  // indexed by encoding number, so its order must follow the numbers.
  const std::string sixteen(16, '\x5a');
  // "words" has no fixed length.
  const size_t lengths[KAVO_ENC_COUNT] = {32, 26, 26, 26, 25, 22, 22, 22,
                                          22, 22, 22, 47, 0,  32, 24};
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    if (number == KAVO_ENC_WORDS) continue;
    EXPECT_EQ(encode(number, sixteen).size(), lengths[number]) << kavo_enc_name_all(number);
  }
}

TEST(Engine, Base62WidthsForZeroToElevenBytes) {
  // The width is the smallest digit count that can hold any n bytes, that is 8n / log2(62) rounded
  // up: three bytes give 24 / 5.954 = 4.03, so 5. Some widths, such as 4, therefore belong to no
  // byte count, and the decoder can tell the byte count from the text length alone.
  const size_t widths[] = {0, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15};
  for (size_t n = 0; n < 12; n++) {
    EXPECT_EQ(kavo_radix_width(n, 62), widths[n]);
    // Bytes of 0xff give the largest value for n bytes, which is the one that would overflow a
    // width that is too small.
    EXPECT_EQ(encode(KAVO_ENC_BASE62, std::string(n, '\xff')).size(), widths[n]);
  }
  EXPECT_EQ(kavo_radix_width(16, 36), 25u);
  EXPECT_EQ(kavo_radix_width(16, 57), 22u);
  EXPECT_EQ(kavo_radix_width(20, 62), 27u);
  EXPECT_EQ(kavo_radix_width(3, 32), 5u);  // powers of two in integer arithmetic
  EXPECT_EQ(kavo_radix_width(1, 2), 8u);
}

// RFC 4648 section 10: "", "f", "fo", "foo", "foob", "fooba", "foobar".
TEST(Engine, Rfc4648TestVectors) {
  const std::string plain = "foobar";
  const char *const base64[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
  const char *const base32[] = {
      "", "MY======", "MZXQ====", "MZXW6===", "MZXW6YQ=", "MZXW6YTB", "MZXW6YTBOI======"};
  const char *const base32hex[] = {
      "", "CO======", "CPNG====", "CPNMU===", "CPNMUOG=", "CPNMUOJ1", "CPNMUOJ1E8======"};
  const char *const base16[] = {"",         "66",         "666f",        "666f6f",
                                "666f6f62", "666f6f6261", "666f6f626172"};
  for (size_t n = 0; n <= plain.size(); n++) {
    const std::string bytes = plain.substr(0, n);
    EXPECT_EQ(encode(KAVO_ENC_BASE64, bytes), base64[n]);
    EXPECT_EQ(encode(KAVO_ENC_BASE32PAD, bytes), base32[n]);
    EXPECT_EQ(encode(KAVO_ENC_HEX, bytes), base16[n]);
    // The unpadded text is the padded one without its "=" signs. For "fo" the encoder writes four
    // symbols, so "MZXQ====" is cut to "MZXQ".
    const std::string base32_bare =
        std::string(base32[n]).substr(0, encode(KAVO_ENC_BASE32RFC, bytes).size());
    EXPECT_EQ(encode(KAVO_ENC_BASE32RFC, bytes), base32_bare);
    // Base32rfc and base32hex are given padded texts on purpose: they write no padding but must
    // accept it when it is complete.
    for (const auto &read :
         {std::make_pair(KAVO_ENC_BASE64, base64[n]), std::make_pair(KAVO_ENC_BASE32PAD, base32[n]),
          std::make_pair(KAVO_ENC_BASE32RFC, base32[n]),
          std::make_pair(KAVO_ENC_BASE32HEX, base32hex[n]),
          std::make_pair(KAVO_ENC_HEX, base16[n])}) {
      EXPECT_EQ(decode(read.first, read.second), bytes)
          << kavo_enc_name_all(read.first) << " " << read.second;
    }
  }
}

// There are two sets of rules. Base32rfc, base32hex and base64url take a text with no padding or
// with exactly the right padding, while base64sort refuses "NF==" although it reads "NF". Base64
// and base32pad demand the exact padding. In all of them the unused low bits of the last symbol
// must be zero: "YQ" ends in 010000 and gives "a", but "YR" ends in 010001 and is refused, so that
// two texts cannot stand for the same bytes.
TEST(Engine, PaddingFollowsRfc4648) {
  struct {
    int32_t number;
    const char *text;
    const char *bytes;  // null: refused
  } cases[] = {
      {KAVO_ENC_BASE32RFC, "MFRGG===", "abc"},
      {KAVO_ENC_BASE32RFC, "MFRGG", "abc"},
      {KAVO_ENC_BASE32RFC, "mfrgg", "abc"},
      {KAVO_ENC_BASE32RFC, "MFRGG==", nullptr},
      {KAVO_ENC_BASE32RFC, "MFRGG====", nullptr},
      {KAVO_ENC_BASE32RFC, "MFRGG===========", nullptr},
      {KAVO_ENC_BASE32RFC, "MFRG", nullptr},       // nonzero filler bits
      {KAVO_ENC_BASE32RFC, "MFRGG===M", nullptr},  // "=" inside
      {KAVO_ENC_BASE32RFC, "M=======", nullptr},   // one symbol is no byte
      {KAVO_ENC_BASE32RFC, "========", nullptr},
      {KAVO_ENC_BASE32HEX, "C5H66===", "abc"},
      {KAVO_ENC_BASE64URL, "YWJj", "abc"},
      {KAVO_ENC_BASE64URL, "YQ==", "a"},
      {KAVO_ENC_BASE64URL, "YQ", "a"},
      {KAVO_ENC_BASE64URL, "YQ=", nullptr},
      {KAVO_ENC_BASE64URL, "YR==", nullptr},
      {KAVO_ENC_BASE64URL, "====", nullptr},
      {KAVO_ENC_BASE64URL, "YWJj====", nullptr},
      {KAVO_ENC_BASE64SORT, "NL8Y", "abc"},
      {KAVO_ENC_BASE64SORT, "NF==", nullptr},
      {KAVO_ENC_BASE64SORT, "NF", "a"},
      // Where padding is written it is required, exactly as written.
      {KAVO_ENC_BASE64, "YQ==", "a"},
      {KAVO_ENC_BASE64, "YQ", nullptr},
      {KAVO_ENC_BASE64, "YQ=", nullptr},
      {KAVO_ENC_BASE64, "YQ===", nullptr},
      {KAVO_ENC_BASE64, "YQ==YQ==", nullptr},
      {KAVO_ENC_BASE64, "YR==", nullptr},  // nonzero filler bits
      {KAVO_ENC_BASE64, "YWI=", "ab"},
      {KAVO_ENC_BASE64, "YWJ=", nullptr},
      {KAVO_ENC_BASE64, "YWJj", "abc"},
      {KAVO_ENC_BASE64, "YWJj====", nullptr},
      {KAVO_ENC_BASE64, "Y===", nullptr},
      {KAVO_ENC_BASE64, "====", nullptr},
      {KAVO_ENC_BASE64, "+/8=", "\xfb\xff"},
      {KAVO_ENC_BASE64, "-_8=", nullptr},  // URL-safe symbols
      {KAVO_ENC_BASE64, "ywjj", "\xcb\x08\xe3"},
      {KAVO_ENC_BASE64, "YW Jj", nullptr},
      {KAVO_ENC_BASE64, "YWJj\n", nullptr},
      {KAVO_ENC_BASE32PAD, "MFRGG===", "abc"},
      {KAVO_ENC_BASE32PAD, "mfrgg===", "abc"},
      {KAVO_ENC_BASE32PAD, "MFRGG", nullptr},
      {KAVO_ENC_BASE32PAD, "MFRGG==", nullptr},
      {KAVO_ENC_BASE32PAD, "MFRGG====", nullptr},
      {KAVO_ENC_BASE32PAD, "MFRGH===", nullptr},  // nonzero filler bits
      {KAVO_ENC_BASE32PAD, "MFRGGZDF", "abcde"},
      {KAVO_ENC_BASE32PAD, "MFRGGZDF========", nullptr},
      {KAVO_ENC_BASE32PAD, "MFR=====", nullptr},  // three symbols are no byte count
      {KAVO_ENC_BASE32PAD, "========", nullptr},
  };
  // A null in the bytes column becomes the refused marker, so accepted and refused rows share one
  // comparison. Case is free in base32 but not in base64, where "ywjj" is a different value from
  // "YWJj".
  for (const auto &c : cases) {
    EXPECT_EQ(decode(c.number, c.text), c.bytes ? std::string(c.bytes) : refused)
        << kavo_enc_name_all(c.number) << " " << c.text;
  }
}

TEST(Engine, UnpaddedLengthsTheEncoderNeverWrites) {
  // "A" is the zero symbol in base32rfc and base64url, so the filler bits are always zero and only
  // the length can cause a refusal.
  const std::string symbols = "AAAAAAAAAAAAAAAA";
  for (size_t len = 1; len < 16; len++) {
    // The refused remainders carry a symbol that no byte needs. One symbol has 5 bits, too few for
    // a byte; three have 15, but one byte needs only two symbols; six have 30, but three bytes
    // need only five.
    const bool base32_ok = len % 8 != 1 && len % 8 != 3 && len % 8 != 6;
    EXPECT_EQ(decode(KAVO_ENC_BASE32RFC, symbols.substr(0, len)) != refused, base32_ok) << len;
    EXPECT_EQ(decode(KAVO_ENC_BASE64URL, symbols.substr(0, len)) != refused, len % 4 != 1) << len;
    EXPECT_EQ(decode(KAVO_ENC_HEX, symbols.substr(0, len)) != refused, len % 2 == 0) << len;
  }
}

TEST(Engine, HexReadsThroughDashesAndEitherCase) {
  // Dashes are skipped wherever they stand, even between the two digits of one byte, so only the
  // hex digits count towards the length.
  for (const char *text : {"01-23", "0123", "-0-1-2-3-", "01-----23"}) {
    EXPECT_EQ(decode(KAVO_ENC_HEX, text), "\x01\x23") << text;
  }
  EXPECT_EQ(decode(KAVO_ENC_HEX, "ABcd"), "\xab\xcd");
  EXPECT_EQ(decode(KAVO_ENC_HEX, "0g"), refused);
  // With the dashes gone nothing is left, which reads as empty input and not as an error.
  EXPECT_EQ(decode(KAVO_ENC_HEX, "---"), "");
  // Beyond the stack buffer the text is copied to the heap.
  const std::string long_text = std::string(300, '-') + std::string(400, 'f');
  // The 300 dashes add no bytes, and the 400 digits make 200.
  EXPECT_EQ(decode(KAVO_ENC_HEX, long_text), std::string(200, '\xff'));
}

TEST(Engine, CrockfordBase32IsRightAligned) {
  // Twenty-six symbols hold 130 bits, two more than sixteen bytes. The number is right-aligned, so
  // the spare bits are at the top and must be zero: a first symbol of "7" (00111) fits, while "8"
  // (01000) would need a 129th bit.
  const std::string ulid_max = "7ZZZZZZZZZZZZZZZZZZZZZZZZZ";
  EXPECT_EQ(decode(KAVO_ENC_BASE32, ulid_max), std::string(16, '\xff'));
  EXPECT_EQ(decode(KAVO_ENC_BASE32, "8" + ulid_max.substr(1)), refused);
  EXPECT_EQ(decode(KAVO_ENC_BASE32, "Z" + ulid_max.substr(1)), refused);
  EXPECT_EQ(decode(KAVO_ENC_BASE32, "62rk3"), "abc");
  // Lower case is accepted, but the letters left out of the Crockford alphabet are refused in
  // either case; they are not read as the digits they look like.
  for (const char *text :
       {"62RKi", "62RKI", "62RKl", "62RKL", "62RKo", "62RKO", "62RKu", "62RKU"}) {
    EXPECT_EQ(decode(KAVO_ENC_BASE32, text), refused) << text;
  }
}

TEST(Engine, ExpectedSize) {
  // The last argument is the byte count the caller expects. A text of another size is refused
  // whole, never cut or filled up to fit.
  EXPECT_EQ(decode(KAVO_ENC_HEX, "0a0b", nullptr, 3), refused);
  EXPECT_EQ(decode(KAVO_ENC_HEX, "0a0b", nullptr, 2), "\x0a\x0b");
  EXPECT_EQ(decode(KAVO_ENC_BASE62, "0QmIN", nullptr, 4), refused);
  const std::string fifteen = encode(KAVO_ENC_BASE58, std::string(15, '\x01'));
  EXPECT_EQ(decode(KAVO_ENC_BASE58, fifteen, nullptr, 16), refused);
  EXPECT_EQ(decode(KAVO_ENC_BASE58, fifteen, nullptr, 15), std::string(15, '\x01'));
  EXPECT_EQ(decode(KAVO_ENC_PROQUINT, "babab", nullptr, 4), refused);
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    // Empty text is zero bytes, so it satisfies an expected size of 0 and no other.
    EXPECT_EQ(decode(number, "", nullptr, 1), refused) << kavo_enc_name_all(number);
    EXPECT_EQ(decode(number, "", nullptr, 0), "") << kavo_enc_name_all(number);
  }
  // Two words of two bytes each make the four expected bytes.
  EXPECT_EQ(decode(KAVO_ENC_WORDS, "a a", nullptr, 4), std::string(4, '\0'));
}

TEST(Engine, FixedWidthRadixRefusesTextsOfNoWidth) {
  EXPECT_EQ(decode(KAVO_ENC_BASE62, "0000"), refused);   // no byte count has width 4
  // Five symbols mean three bytes, at most 16777215, but "zzzzz" is 62^5 - 1 = 916132831. A width
  // that matches is thus not enough; the value must fit as well.
  EXPECT_EQ(decode(KAVO_ENC_BASE62, "zzzzz"), refused);  // needs four bytes, width says three
  EXPECT_EQ(decode(KAVO_ENC_BASE62, std::string(22, 'z')), refused);  // above 2^128
  // This text is 2^128 - 1, the largest value of sixteen bytes, in upper case. The next line adds
  // one in the last digit and must be refused for its value.
  EXPECT_EQ(decode(KAVO_ENC_BASE36, "F5LXX1ZZ5PNORYNQGLHZMSP33"), std::string(16, '\xff'));
  EXPECT_EQ(decode(KAVO_ENC_BASE36, "f5lxx1zz5pnorynqglhzmsp34"), refused);
  EXPECT_EQ(decode(KAVO_ENC_BASE62, "0QmI!"), refused);
  // Base58 has no symbol "0".
  EXPECT_EQ(decode(KAVO_ENC_BASE58, "0"), refused);
  EXPECT_EQ(decode(KAVO_ENC_BASE58, "Zicа"), refused);  // a Cyrillic letter
}

TEST(Engine, CallerAlphabets) {
  kavo_alphabet binary;
  ASSERT_EQ(kavo_alphabet_init(&binary, "01", 2), 0);
  // In base 2 each byte takes eight digits and leading zeros are kept: "a" is 0x61, 01100001.
  // Seven digits match no byte count and are refused below.
  EXPECT_EQ(encode(KAVO_ENC_ALPHABET, "a", &binary), "01100001");
  EXPECT_EQ(decode(KAVO_ENC_ALPHABET, "01100001", &binary), "a");
  EXPECT_EQ(decode(KAVO_ENC_ALPHABET, "0110000", &binary), refused);
  // Other encodings ignore the caller's alphabet.
  EXPECT_EQ(encode(KAVO_ENC_BASE58, "abc", &binary), "ZiCa");
  // No alphabet: the 57-symbol default.
  EXPECT_EQ(decode(KAVO_ENC_ALPHABET, encode(KAVO_ENC_ALPHABET, "abc")), "abc");
}

TEST(Engine, LargeInputsTakeTheHeapPaths) {
  std::mt19937 rng(300);
  std::string bytes(300, '\0');
  for (char &b : bytes) b = static_cast<char>(rng());
  // Two leading zero bytes test how they are kept: base58 writes one "1" for each, while the
  // fixed-width encodings keep them through the text length.
  bytes[0] = bytes[1] = '\0';
  for (int32_t number : {KAVO_ENC_BASE58, KAVO_ENC_BASE62, KAVO_ENC_BASE36}) {
    const std::string text = encode(number, bytes);
    EXPECT_EQ(decode(number, text), bytes) << kavo_enc_name_all(number);
  }
  // The third symbol must be the first one of the remaining 298 bytes encoded alone, which shows
  // that the leading zeros add exactly two symbols and leave the rest as it is.
  EXPECT_EQ(encode(KAVO_ENC_BASE58, bytes).substr(0, 3),
            "11" + encode(KAVO_ENC_BASE58, bytes.substr(2)).substr(0, 1));
}

// Random byte strings of 0 to 300 bytes must come back unchanged under every
// number, and under caller alphabets of every size.
TEST(Engine, RoundTrips) {
  std::mt19937 rng(20240601);
  std::string all;
  // The 94 visible ASCII characters, without the space. After the shuffle the first count of them
  // serve as an alphabet with no repeated symbol.
  for (int c = 0x21; c <= 0x7E; c++) all += static_cast<char>(c);
  for (int trial = 0; trial < 400; trial++) {
    size_t len = rng() % 301;
    std::string bytes(len, '\0');
    for (char &b : bytes)
      b = static_cast<char>(rng() % 4 == 0 ? 0 : rng());  // zero runs matter to base58
    for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
      std::string input = bytes;
      // The word encodings refuse odd counts, so the last byte is dropped when needed: 7 becomes
      // 6.
      if (number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS)
        input.resize(len & ~static_cast<size_t>(1));
      const std::string text = encode(number, input);
      ASSERT_EQ(decode(number, text), input) << kavo_enc_name_all(number) << " " << len;
      // The bound must hold for the real text because callers can size their buffer by it; the
      // final 1 is the separator length.
      ASSERT_LE(text.size(), kavo_enc_max_len(number, input.size(), nullptr, 1));
    }
    std::shuffle(all.begin(), all.end(), rng);
    kavo_alphabet caller;
    // Gives 2 to 94, from the binary alphabet up to all the characters above.
    const size_t count = 2 + rng() % 93;
    ASSERT_EQ(kavo_alphabet_init(&caller, all.data(), count), 0);
    const std::string text = encode(KAVO_ENC_ALPHABET, bytes, &caller);
    // Caller alphabets are fixed-width, so the length depends only on the byte and symbol counts,
    // even when the bytes are mostly zero.
    ASSERT_EQ(text.size(), kavo_radix_width(len, static_cast<int32_t>(count)));
    ASSERT_EQ(decode(KAVO_ENC_ALPHABET, text, &caller), bytes) << count << " " << len;
  }
}

// Long inputs are written by pairs of symbols: the text must be the same as
// that of short pieces of whole blocks, written one symbol at a time.
TEST(Engine, LongInputsReadAsTheirPieces) {
  std::mt19937 rng(99);
  // This is 122887 bytes. The first part is a multiple of both 3 and 5, and the 7 extra bytes
  // leave a partial block at the end for base32 and base64, so the tail is tested too.
  std::string bytes(3 * 5 * 4096 * 2 + 7, '\0');  // past the pair table's threshold for every width
  for (char &b : bytes) b = static_cast<char>(rng());
  for (int32_t number : {KAVO_ENC_HEX, KAVO_ENC_BASE32RFC, KAVO_ENC_BASE64}) {
    const int32_t bits = kavo_enc_bits_per_symbol[number];
    // A block is the fewest bytes that end on a symbol boundary: one for hex, five for base32 (40
    // bits, 8 symbols), three for base64 (24 bits, 4 symbols). With smaller pieces, filler bits or
    // padding would appear in the middle of the joined text.
    const size_t piece = bits == 4 ? 1 : bits == 5 ? 5 : 3;  // one block
    std::string pieces;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      pieces += encode(number, bytes.substr(at, piece));
    }
    EXPECT_EQ(encode(number, bytes), pieces) << kavo_enc_name_all(number);
    EXPECT_EQ(decode(number, pieces), bytes) << kavo_enc_name_all(number);
  }
}

// The linear encodings know their exact text length before they write it;
// the radix ones give a bound.
TEST(Engine, TextLengthsAreKnownBeforeWriting) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 100; trial++) {
    // The count is doubled to make it even, 0 to 398, so that the word encodings accept every
    // input.
    std::string bytes(rng() % 200 * 2, '\0');
    for (char &b : bytes) b = static_cast<char>(rng());
    const std::string sep(rng() % 4, ' ');
    const uint8_t *data = reinterpret_cast<const uint8_t *>(bytes.data());
    for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
      const uint64_t length = kavo_enc_len(number, data, bytes.size(), nullptr, sep.size());
      const size_t written = encode(number, bytes, nullptr, sep).size();
      // Radix lengths may be too large but must never be too small, or a buffer of that size would
      // overflow.
      if (kavo_enc_is_radix(number)) {
        EXPECT_GE(length, written) << kavo_enc_name_all(number);
      } else {
        EXPECT_EQ(length, written) << kavo_enc_name_all(number);
      }
    }
  }
  // The words are "a" and "zyzzyva", so the length is 1 + 3 + 7 = 11. For this encoding the bytes
  // have to be read, since words differ in length.
  EXPECT_EQ(kavo_enc_len(KAVO_ENC_WORDS, reinterpret_cast<const uint8_t *>("\0\0\xff\xff"), 4,
                         nullptr, 3),
            1u + 3 + 7);
  EXPECT_EQ(kavo_enc_len(KAVO_ENC_PROQUINT, nullptr, 3, nullptr, 1), 0u);  // odd: no text
  // Sizes past 64 bits saturate; the proquint length never reads the bytes.
  EXPECT_EQ(kavo_enc_len(KAVO_ENC_PROQUINT, nullptr, 1ull << 40, nullptr, 1ull << 40), UINT64_MAX);
  // 2^40 bytes are 2^39 words of five letters, with one separator fewer than there are words.
  EXPECT_EQ(kavo_enc_len(KAVO_ENC_PROQUINT, nullptr, 1ull << 40, nullptr, 1),
            (1ull << 39) * 5 + (1ull << 39) - 1);
  // A started block counts as a full one: 100000000 / 3 rounds up to 33333334 blocks of four
  // symbols.
  EXPECT_EQ(kavo_enc_len(KAVO_ENC_BASE64, nullptr, 100000000, nullptr, 0), 133333336u);
  EXPECT_EQ(kavo_enc_len(KAVO_ENC_BASE32PAD, nullptr, 6, nullptr, 0), 16u);
}

// Radix conversion costs grow with the square of the input: the dispatchers
// take at most KAVO_RADIX_MAX_BYTES bytes and the text of that many.
TEST(Engine, RadixInputsAreBounded) {
  // The limit itself must work and one byte more must fail, so both sides of the boundary are
  // tested.
  const std::string most(KAVO_RADIX_MAX_BYTES, '\0');
  const std::string over(KAVO_RADIX_MAX_BYTES + 1, '\0');
  kavo_alphabet binary;
  ASSERT_EQ(kavo_alphabet_init(&binary, "01", 2), 0);
  // Base 2 gives the longest text of any alphabet, eight symbols for each byte.
  EXPECT_EQ(kavo_dec_radix_max_text(KAVO_ENC_ALPHABET, &binary), 8u * KAVO_RADIX_MAX_BYTES);
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    if (!kavo_enc_is_radix(number)) {
      EXPECT_EQ(encode(number, over).size() > 0, true) << kavo_enc_name_all(number);
      continue;
    }
    EXPECT_EQ(encode(number, over), refused) << kavo_enc_name_all(number);
    const std::string text = encode(number, most);
    EXPECT_EQ(decode(number, text), most) << kavo_enc_name_all(number);
    const uint64_t longest = kavo_dec_radix_max_text(number, nullptr);
    EXPECT_LE(text.size(), longest) << kavo_enc_name_all(number);
    // Zero symbols cost nothing to read; one more is refused unread.
    const char zero = kavo_builtin_alphabet(number)->symbols[0];
    EXPECT_NE(decode(number, std::string(longest, zero)), refused) << kavo_enc_name_all(number);
    EXPECT_EQ(decode(number, std::string(longest + 1, zero)), refused) << kavo_enc_name_all(number);
  }
  // Numbers outside the catalogue must answer false, so that a caller may ask before it has
  // checked the number.
  EXPECT_FALSE(kavo_enc_is_radix(KAVO_ENC_COUNT));
  EXPECT_FALSE(kavo_enc_is_radix(-1));
}

// Fixed-width radix texts and base64sort texts of equal length sort like
// the bytes they encode.
TEST(Engine, SortableEncodingsPreserveOrder) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; trial++) {
    std::string a(16, '\0'), b(16, '\0');
    for (size_t i = 0; i < 16; i++) {
      a[i] = static_cast<char>(rng());
      // The first eight bytes are equal, so the order is decided in the second half and must
      // survive the long common start of the texts.
      b[i] = i < 8 ? a[i] : static_cast<char>(rng());
    }
    const bool byte_less = memcmp(a.data(), b.data(), 16) < 0;
    // These encodings write texts of one length for sixteen bytes and have symbols in ASCII order.
    // Base64url would fail here, because its "A" stands for 0 but sorts after "0", which stands
    // for 52.
    for (int32_t number :
         {KAVO_ENC_BASE62SORT, KAVO_ENC_BASE64SORT, KAVO_ENC_BASE36, KAVO_ENC_HEX}) {
      const std::string ta = encode(number, a), tb = encode(number, b);
      EXPECT_EQ(memcmp(ta.data(), tb.data(), ta.size()) < 0, byte_less)
          << kavo_enc_name_all(number);
    }
  }
}

}  // namespace

// The catalogue's dispatchers know the thirteen numbers only; the two padded
// encodings are reached through the *_all dispatchers.
TEST(Engine, CatalogueDispatchersRefuseTheAddedNumbers) {
  const uint8_t abc[] = {'a', 'b', 'c'};
  char text[16];
  uint8_t bytes[16];
  // "YWJj" is a valid base64 text, so for that encoding the refusal can only come from the number.
  for (int32_t number : {KAVO_ENC_BASE32PAD, KAVO_ENC_BASE64, KAVO_ENC_COUNT, -1}) {
    EXPECT_EQ(kavo_encode(number, abc, 3, nullptr, "-", 1, text), -1) << number;
    EXPECT_EQ(kavo_decode(number, "YWJj", 4, nullptr, -1, bytes), -1) << number;
  }
  // The return value is the count written: four symbols for three bytes, with the "-" separator
  // left unused because base64url has no words to part.
  EXPECT_EQ(kavo_encode(KAVO_ENC_BASE64URL, abc, 3, nullptr, "-", 1, text), 4);
  EXPECT_EQ(kavo_decode(KAVO_ENC_BASE64URL, "YWJj", 4, nullptr, -1, bytes), 3);
  EXPECT_EQ(kavo_encode_all(KAVO_ENC_BASE64, abc, 3, nullptr, "-", 1, text), 4);
  EXPECT_EQ(kavo_decode_all(KAVO_ENC_BASE32PAD, "MFRGG===", 8, nullptr, -1, bytes), 3);
}
