// SCRU128, SCRU64 and KSUID: fixed-width radix texts, their upper limits,
// the placeholder timestamps and the fields.
#include <gtest/gtest.h>

#include <string>

#include "codec_helpers.h"
#include "kavo.h"

namespace {

using namespace kavo_test;

const std::string kScru128Max = "f5lxx1zz5pnorynqglhzmsp33";  // 2^128 - 1

// 25 base-36 digits can hold more than 2^128 - 1, so a text of the right length and alphabet may
// still be too large. Letters of either case are read, and the canonical text is lower case.
TEST(Scru128Codec, TextRulesAndLimit) {
  struct Case {
    std::string text, expect;
    // Untimed texts are valid: a timestamp of zero or of all ones is a placeholder, not a moment.
    int parsed;
  } cases[] = {
      {std::string(25, '0'), std::string(25, '0'), KAVO_PARSE_UNTIMED},  // timestamp 0
      {kScru128Max, kScru128Max, KAVO_PARSE_UNTIMED},                    // timestamp all ones
      {"F5LXX1ZZ5PNORYNQGLHZMSP33", kScru128Max, KAVO_PARSE_UNTIMED},
      {"036z951mhjikzik2gsl81gr7l", "036z951mhjikzik2gsl81gr7l", KAVO_PARSE_TIMED},
      {"036Z951MHJIKZIK2GSL81GR7L", "036z951mhjikzik2gsl81gr7l", KAVO_PARSE_TIMED},
      {"f5lxx1zz5pnorynqglhzmsp34", "<invalid>", KAVO_PARSE_INVALID},  // 2^128
      {"zzzzzzzzzzzzzzzzzzzzzzzzz", "<invalid>", KAVO_PARSE_INVALID},
      {"036z951mhjikzik2gsl81gr7", "<invalid>", KAVO_PARSE_INVALID},
      {"036z951mhjikzik2gsl81gr7l0", "<invalid>", KAVO_PARSE_INVALID},
      {"036z951mhjikzik2gsl81gr7-", "<invalid>", KAVO_PARSE_INVALID},
      {"036z951mhjikzik2gsl81gr7\xff", "<invalid>", KAVO_PARSE_INVALID},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(parse(kavo_fmt_scru128, c.text).status, c.parsed) << c.text;
    EXPECT_EQ(canonical(kavo_fmt_scru128, c.text), c.expect) << c.text;
  }
}

TEST(Scru128Codec, TimeCheckAndFields) {
  // timestamp 1647687810742 of the format's published example
  const std::string text = "036z951mhjikzik2gsl81gr7l";
  // The comparison is inclusive: a limit equal to the timestamp gives 3, and one millisecond less
  // gives 2. Passing kNoLimit gives 2 as well.
  EXPECT_EQ(status(kavo_fmt_scru128, text, 1647687810742.0), 3);
  EXPECT_EQ(status(kavo_fmt_scru128, text, 1647687810741.0), 2);
  EXPECT_EQ(status(kavo_fmt_scru128, text, kNoLimit), 2);
  // The 16 bytes split into 48 bits of milliseconds, 24 of node, 24 of sequence and 32 of random.
  // Here 017fa1de51a8 is 1647688176040 ms, hence the 40000000 ns below.
  std::vector<uint8_t> bytes = from_hex("017fa1de51a80fd992f9e8cc2d5eb88e");
  kavo_fields f;
  kavo_fmt_scru128.fields(bytes.data(), nullptr, &f);
  EXPECT_EQ(f.time_s, 1647688176);
  EXPECT_EQ(f.time_ns, 40000000);
  EXPECT_STREQ(f.time_unit, "ms");
  EXPECT_STREQ(f.node, "0fd992");
  EXPECT_EQ(f.sequence, 0xf9e8cc);
  EXPECT_STREQ(f.random, "2d5eb88e");
  // -1 says that the format has no version, which keeps 0 free as a real value.
  EXPECT_EQ(f.version, -1);
}

TEST(Scru64Codec, TextRulesAndPlaceholderTimes) {
  // The timestamp is the number without its low 24 bits. It is a placeholder at zero and at its
  // largest value, so both ends of the range parse as untimed.
  struct Case {
    std::string text, expect;
    int parsed;
  } cases[] = {
      {"000000000000", "000000000000", KAVO_PARSE_UNTIMED},
      {"zzzzzzzzzzzz", "zzzzzzzzzzzz", KAVO_PARSE_UNTIMED},  // 36^12 - 1
      {"ZZZZZZZZZZZZ", "zzzzzzzzzzzz", KAVO_PARSE_UNTIMED},
      {"00000009zldr", "00000009zldr", KAVO_PARSE_UNTIMED},  // 2^24 - 1: timestamp 0
      {"00000009zlds", "00000009zlds", KAVO_PARSE_TIMED},    // 2^24: timestamp 1
      {"0u375nxqh6Tq", "0u375nxqh6tq", KAVO_PARSE_TIMED},
      {"0u375nxqh6t", "<invalid>", KAVO_PARSE_INVALID},
      {"0u375nxqh6tq0", "<invalid>", KAVO_PARSE_INVALID},
      {"0u375nxqh6t_", "<invalid>", KAVO_PARSE_INVALID},
      {"0u375nxqh6t\xc0", "<invalid>", KAVO_PARSE_INVALID},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(parse(kavo_fmt_scru64, c.text).status, c.parsed) << c.text;
    EXPECT_EQ(canonical(kavo_fmt_scru64, c.text), c.expect) << c.text;
  }
  EXPECT_EQ(parse(kavo_fmt_scru64, "00000009zlds").hex(), "0000000001000000");
  // 36^12 is 3^24 x 2^24, so the largest number ends in 24 one bits and the top timestamp has a
  // full range of low bits below it.
  EXPECT_EQ(parse(kavo_fmt_scru64, "zzzzzzzzzzzz").hex(), "41c21cb8e0ffffff");
}

TEST(Scru64Codec, BytesPastTwelveDigitsHaveNoText) {
  // Eight bytes hold more values than twelve base-36 digits. Formatting must give length 0 from
  // 36^12 upwards instead of a shortened or wrapped text.
  struct Case {
    uint8_t bytes[8];
    const char *text;  // empty: no text
  } cases[] = {
      {{0x41, 0xc2, 0x1c, 0xb8, 0xe0, 0xff, 0xff, 0xff}, "zzzzzzzzzzzz"},  // 36^12 - 1
      {{0x41, 0xc2, 0x1c, 0xb8, 0xe1, 0x00, 0x00, 0x00}, ""},              // 36^12
      {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, ""},
      {{0, 0, 0, 0, 0, 0, 0, 0}, "000000000000"},
  };
  for (const Case &c : cases) {
    char text[KAVO_TEXT_BUFFER];
    uint64_t n = kavo_fmt_scru64.format(c.bytes, KAVO_FORM_DEFAULT, nullptr, text);
    // The string is built from the returned length, so nothing is read from the buffer when that
    // length is 0.
    EXPECT_EQ(std::string(text, n), c.text);
  }
}

TEST(Scru64Codec, TimeIn256MillisecondUnits) {
  // Timestamp 1 stands for 256 ms, and the limit is compared in milliseconds, not in units of the
  // format.
  EXPECT_EQ(status(kavo_fmt_scru64, "00000009zlds", 256), 3);
  EXPECT_EQ(status(kavo_fmt_scru64, "00000009zlds", 255), 2);
  EXPECT_EQ(status(kavo_fmt_scru64, "00000009zlds", kNoLimit), 2);
  kavo_fields f = fields(kavo_fmt_scru64, "00000009zlds");
  EXPECT_EQ(f.has_time, 1);
  EXPECT_EQ(f.time_s, 0);
  EXPECT_EQ(f.time_ns, 256000000);
  EXPECT_STREQ(f.time_unit, "256ms");
  // The format has no node, random or sequence field of its own to show: the texts are empty and
  // the sequence is -1.
  EXPECT_STREQ(f.node, "");
  EXPECT_STREQ(f.random, "");
  EXPECT_EQ(f.sequence, -1);
  // The largest timestamp: 282429536480 x 256 ms.
  kavo_fields top = fields(kavo_fmt_scru64, "zzzzzzzzzzzz");
  // This makes 72301961338880 ms. The fields still give the time of this placeholder, although
  // parsing the same text reports it as untimed.
  EXPECT_EQ(top.time_s, 72301961338);
  EXPECT_EQ(top.time_ns, 880000000);
}

const std::string kKsuid = "0ujtsYcgvSTl8PAuAdqWYSMnLOv";  // published example

TEST(KsuidCodec, CaseSensitiveWithALimit) {
  // 27 base-62 digits reach past 2^160 - 1, so the value is checked as well as the length. Digits
  // rank above nothing but themselves: 'W' follows 'V', which puts the fourth row exactly one over
  // the limit.
  struct Case {
    std::string text, expect;
  } cases[] = {
      {std::string(27, '0'), std::string(27, '0')},
      {kKsuid, kKsuid},
      {"aWgEPTl1tmebfsQzFP4bxwgy80V", "aWgEPTl1tmebfsQzFP4bxwgy80V"},  // 2^160 - 1
      {"aWgEPTl1tmebfsQzFP4bxwgy80W", "<invalid>"},                    // 2^160
      {"zzzzzzzzzzzzzzzzzzzzzzzzzzz", "<invalid>"},
      {"0ujtsYcgvSTl8PAuAdqWYSMnLO", "<invalid>"},
      {"0ujtsYcgvSTl8PAuAdqWYSMnLOv0", "<invalid>"},
      {"0ujtsYcgvSTl8PAuAdqWYSMnLO_", "<invalid>"},
  };
  for (const Case &c : cases) EXPECT_EQ(canonical(kavo_fmt_ksuid, c.text), c.expect) << c.text;
  // Another letter case is another number.
  Parsed upper = parse(kavo_fmt_ksuid, "0UJTSYCGVSTL8PAUADQWYSMNLOV");
  // Upper and lower case are separate digits here, so the changed text stays valid but names other
  // bytes; folding case would corrupt identifiers.
  EXPECT_EQ(upper.status, KAVO_PARSE_TIMED);
  EXPECT_NE(upper.hex(), parse(kavo_fmt_ksuid, kKsuid).hex());
}

TEST(KsuidCodec, TimeAndFields) {
  EXPECT_EQ(parse(kavo_fmt_ksuid, kKsuid).hex(), "0669f7efb5a1cd34b5f99d1154fb6853345c9735");
  // The first four bytes, 0669f7ef, are 107608047 seconds after the epoch. The limit is in
  // milliseconds, so the sum is scaled by 1000.
  const double ms = (107608047.0 + 1400000000.0) * 1000.0;
  EXPECT_EQ(status(kavo_fmt_ksuid, kKsuid, ms), 3);
  EXPECT_EQ(status(kavo_fmt_ksuid, kKsuid, ms - 1), 2);
  EXPECT_EQ(status(kavo_fmt_ksuid, kKsuid, kNoLimit), 2);
  kavo_fields f = fields(kavo_fmt_ksuid, kKsuid);
  EXPECT_EQ(f.time_s, 1507608047);
  EXPECT_EQ(f.time_ns, 0);
  EXPECT_STREQ(f.time_unit, "s");
  EXPECT_STREQ(f.random, "b5a1cd34b5f99d1154fb6853345c9735");
  kavo_fields zero = fields(kavo_fmt_ksuid, std::string(27, '0'));
  // A zero timestamp field is the epoch itself, not Unix time 0.
  EXPECT_EQ(zero.time_s, 1400000000);
}

TEST(ScruKsuidCodec, NoNamedForms) {
  for (const kavo_format *f : {&kavo_fmt_scru128, &kavo_fmt_scru64, &kavo_fmt_ksuid}) {
    // All three formats share one lookup function, and it knows no names, so even "base36" is
    // unknown.
    EXPECT_EQ(f->find_form, kavo_fmt_scru128.find_form);
    EXPECT_EQ(f->find_form("base36"), KAVO_FORM_UNKNOWN);
  }
}

}  // namespace
