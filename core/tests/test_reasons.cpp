// Reasons for texts the encoding engine refuses, and the white-space step.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "encoding/encoding_internal.h"
#include "kavo.h"

namespace {

// A text, the encoding and byte count it is read with, and the reason.
struct Case {
  int32_t number;
  const char *text;
  // The byte count the caller expects, or -1 to accept what the length of the text implies.
  int32_t size;
  const char *reason;
};

// Returns the reason as a string so that cases can compare it directly; an empty result means
// there was nothing to explain. The text goes in with its length, so it needs no terminator, while
// the reason must come back terminated.
std::string reason(int32_t number, const std::string &text, int32_t size = -1,
                   const kavo_alphabet *alphabet = nullptr) {
  char out[KAVO_REASON_BUFFER];
  kavo_enc_explain(number, text.data(), text.size(), alphabet, size, out);
  return out;
}

TEST(EncodingReasons, FirstFaultOfARefusedText) {
  // Positions count from 1. Some lengths cannot occur: in base62 two bytes take 3 digits and three
  // bytes take 5, because 62^4 is below 2^24, so 4 digits fit no byte count. In "Zh==" the 'h' is
  // 33, binary 100001, and its low four bits belong to no byte. Hyphens in hex are left out of the
  // length, so "0-a-b" counts 3.
  const Case cases[] = {
      {KAVO_ENC_BASE64, "Zm9!", -1, "character '!' at position 4 is not part of the alphabet"},
      {KAVO_ENC_BASE64, "Zm9v\nYmFy", -1,
       "white space at position 5 (a line break or a space) is not part of the alphabet"},
      {KAVO_ENC_BASE64, "Zg=", -1,
       "its padding of 1 '=' is not what RFC 4648 writes after 2 symbols"},
      {KAVO_ENC_BASE64, "Zg", -1, "it has no RFC 4648 padding: its length 2 is no multiple of 4"},
      {KAVO_ENC_BASE64, "Zh==", -1, "the unused bits of its last character are not zero"},
      {KAVO_ENC_BASE64URL, "Y=Q=", -1, "character '=' at position 2 is not part of the alphabet"},
      {KAVO_ENC_BASE64SORT, "NF==", -1, "character '=' at position 3 is not part of the alphabet"},
      {KAVO_ENC_BASE32RFC, "MFR", -1, "its length 3 is the length of no byte count in base32rfc"},
      {KAVO_ENC_HEX, "0-a-b", -1, "its length 3 is the length of no byte count in hex"},
      {KAVO_ENC_HEX, "0a0b", 3, "it decodes to 2 bytes where `size` is 3"},
      {KAVO_ENC_BASE32, "8ZZZZZZZZZZZZZZZZZZZZZZZZZ", -1,
       "its value is past the largest its length holds"},
      {KAVO_ENC_BASE62, "0000", -1, "its length 4 is the length of no byte count in base62"},
      {KAVO_ENC_BASE62, "zzzzz", -1, "its value is past the largest its length holds"},
      {KAVO_ENC_BASE58, "0", -1, "character '0' at position 1 is not part of the alphabet"},
      {KAVO_ENC_BASE58, "ZiCa", 4, "it decodes to 3 bytes where `size` is 4"},
      {KAVO_ENC_PROQUINT, "lusab-baba", -1,
       "it is not a run of whole proquints (five letters each)"},
      {KAVO_ENC_PROQUINT, "lusab", 4, "it decodes to 2 bytes where `size` is 4"},
      {KAVO_ENC_WORDS, "a qqqq", -1, "a word is not in the list of 65,536 words"},
      {KAVO_ENC_BASE32PAD, "MFRGG", -1,
       "it has no RFC 4648 padding: its length 5 is no multiple of 8"},
  };
  for (const Case &c : cases) EXPECT_EQ(reason(c.number, c.text, c.size), c.reason) << c.text;
  // No reason for a text that decodes; none for an unknown number.
  EXPECT_EQ(reason(KAVO_ENC_BASE64, "Zm9v"), "");
  // KAVO_ENC_COUNT is used as a number that names no encoding; the output must still be a valid
  // empty string.
  EXPECT_EQ(reason(KAVO_ENC_COUNT, "Zm9v"), "");
  kavo_alphabet binary;
  ASSERT_EQ(kavo_alphabet_init(&binary, "01", 2), 0);
  EXPECT_EQ(reason(KAVO_ENC_ALPHABET, "0120", -1, &binary),
            "character '2' at position 3 is not part of the alphabet");
  // Base 2 spends 8 digits on a byte, so 65536 bytes take 524288 digits and one more is too long.
  EXPECT_EQ(reason(KAVO_ENC_ALPHABET, std::string(8 * KAVO_RADIX_MAX_BYTES + 1, '0'), -1, &binary),
            "its length 524289 is past the longest text in alphabet, of 65536 bytes");
}

TEST(EncodingReasons, WhiteSpaceIsStrippedAnywhere) {
  const std::string text = " Zm9v\r\nYm\tFy\n\v\f";
  // Stripping can only shorten the text, so a buffer of the input's size is enough; the returned
  // count tells where the result ends.
  std::string out(text.size(), '\0');
  const uint64_t kept = kavo_strip_space(text.data(), text.size(), &out[0]);
  EXPECT_EQ(out.substr(0, kept), "Zm9vYmFy");
  EXPECT_EQ(kavo_strip_space("", 0, &out[0]), 0u);
}

TEST(EncodingReasons, PositionsInTextsReadWithoutWhiteSpaceCountInTheTextGiven) {
  // In the first row the '!' is the seventh character once the line breaks are gone but the tenth
  // as given, and 10 is what gets reported. The hyphen in the hex row counts towards the position
  // as well.
  const Case cases[] = {
      {KAVO_ENC_BASE64, "Zm9v\n\n\nYm!y", -1,
       "character '!' at position 10 is not part of the alphabet"},
      {KAVO_ENC_BASE64, "  !", -1, "character '!' at position 3 is not part of the alphabet"},
      {KAVO_ENC_HEX, "0a\n-0g", -1, "character 'g' at position 6 is not part of the alphabet"},
      // Faults without a position are those of the text without white space.
      {KAVO_ENC_BASE64, "Zm9v\nYg", -1,
       "it has no RFC 4648 padding: its length 6 is no multiple of 4"},
      {KAVO_ENC_BASE64, "Zm9v\n", 2, "it decodes to 3 bytes where `size` is 2"},
  };
  for (const Case &c : cases) {
    char out[KAVO_REASON_BUFFER];
    // Unlike the plain call, which names a line break as the fault, this one skips white space and
    // looks for the first fault in what is left.
    kavo_enc_explain_spaced(c.number, c.text, strlen(c.text), nullptr, c.size, out);
    EXPECT_STREQ(out, c.reason) << c.text;
  }
}

}  // namespace
