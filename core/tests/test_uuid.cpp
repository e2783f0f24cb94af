// The uuid record's operations: forms, status, fields and the time check.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "kavo.h"

namespace {

// The helpers below go through this reference, so the tests exercise the function pointers of the
// record and not the functions behind them.
const kavo_format &U = kavo_fmt_uuid;

// The context starts with a prefix_len of 99, so the check for 0 passes only if U.parse itself
// writes the field. Refused texts go through here too, so the reset is required even when the
// status is KAVO_PARSE_INVALID.
int parse(const std::string &text, int form, uint8_t *bytes) {
  kavo_context context;
  context.prefix_len = 99;
  int status = U.parse(text.data(), text.size(), form, bytes, &context);
  EXPECT_EQ(context.prefix_len, 0u);
  return status;
}

// For tests that need only the status; the decoded bytes are dropped.
int parse(const std::string &text, int form = KAVO_FORM_DEFAULT) {
  uint8_t bytes[KAVO_BYTES_BUFFER];
  return parse(text, form, bytes);
}

// The string is cut at the returned count, not at a terminator. A count of 0, as for a form number
// that does not exist, therefore shows up as an empty string.
std::string format(const uint8_t *bytes, int form) {
  char text[KAVO_TEXT_BUFFER];
  uint64_t n = U.format(bytes, form, nullptr, text);
  return std::string(text, n);
}

// Reads a text in one form and writes it in the default one. The marker for a refused text holds
// characters no uuid text has, so it cannot equal a real result.
std::string canonical(const std::string &text, int form = KAVO_FORM_DEFAULT) {
  uint8_t bytes[KAVO_BYTES_BUFFER];
  if (parse(text, form, bytes) == KAVO_PARSE_INVALID) return "<invalid>";
  return format(bytes, KAVO_FORM_DEFAULT);
}

// The fields are taken with a null context, so they have to come from the bytes alone.
kavo_fields fields(const std::string &text) {
  uint8_t bytes[KAVO_BYTES_BUFFER];
  EXPECT_NE(parse(text, KAVO_FORM_DEFAULT, bytes), KAVO_PARSE_INVALID) << text;
  kavo_fields record;
  U.fields(bytes, nullptr, &record);
  return record;
}

// The record's own seventeen forms, then the two of its `more_forms`.
const char *const kFormNames[] = {"hex",      "compact",    "urn",       "braced",     "uppercase",
                                  "base32",   "base32rfc",  "base32hex", "base36",     "base58",
                                  "base62",   "base62sort", "base64url", "base64sort", "alphabet",
                                  "proquint", "words",      "base32pad", "base64"};
// A name's index in kFormNames is its form number. Numbers 0 to 16 belong to `forms`, 17 and 18 to
// `more_forms`; a new form has to move these two counts and keep the order, because tests below
// pass bare numbers such as 1 for "compact" and 4 for "uppercase".
constexpr int kOwnFormCount = 17;
constexpr int kFormCount = 19;

TEST(UuidForms, NamesAreLookedUpInRecordOrder) {
  // The record's own lookup covers the first 17 names, while kavo_form_find continues through both
  // lists with one numbering, so "base32pad" is 17 and "base64" is 18.
  for (int i = 0; i < kOwnFormCount; i++) EXPECT_EQ(U.find_form(kFormNames[i]), i) << kFormNames[i];
  for (int i = 0; i < kFormCount; i++)
    EXPECT_EQ(kavo_form_find(&U, kFormNames[i], 1), i) << kFormNames[i];
  // find_form knows the record's own forms only; kavo_form_find also "any".
  for (const char *name : {"base32pad", "base64", "any"})
    EXPECT_EQ(U.find_form(name), KAVO_FORM_UNKNOWN);
  // The last argument decides whether "any" is accepted: with 1 it gives KAVO_FORM_ANY, with 0 it
  // is unknown like a misspelt name.
  EXPECT_EQ(kavo_form_find(&U, "any", 1), KAVO_FORM_ANY);
  EXPECT_EQ(kavo_form_find(&U, "any", 0), KAVO_FORM_UNKNOWN);
  // Near misses that a loose comparison would let through: "base6" is the start of several names,
  // "base644" continues one, "hex " has a trailing space and "HEX" the wrong case. A name must
  // match whole and exactly.
  for (const char *name : {"HEX", "", "base64pad", "hex ", "default", "base6", "base644"}) {
    EXPECT_EQ(U.find_form(name), KAVO_FORM_UNKNOWN) << name;
    EXPECT_EQ(kavo_form_find(&U, name, 1), KAVO_FORM_UNKNOWN) << name;
  }
  // The record's lists of forms are the same lists in the same order.
  std::string own, more;
  // Rebuilds the comma-separated list with no comma before the first name, so a reordered, missing
  // or extra name in the record fails the comparison below.
  for (int i = 0; i < kOwnFormCount; i++) own += std::string(i ? "," : "") + kFormNames[i];
  for (int i = kOwnFormCount; i < kFormCount; i++)
    more += std::string(i > kOwnFormCount ? "," : "") + kFormNames[i];
  EXPECT_EQ(own, U.forms);
  EXPECT_EQ(more, U.more_forms);
}

TEST(UuidForms, OtherRecordsHaveNoFormsButAny) {
  // Counting starts at 1 to leave out entry 0, which the test takes to be the uuid record.
  for (int f = 1; f < kavo_n_formats; f++) {
    EXPECT_EQ(kavo_form_find(kavo_formats[f], "hex", 1), KAVO_FORM_UNKNOWN);
    EXPECT_EQ(kavo_form_find(kavo_formats[f], "any", 1), KAVO_FORM_ANY);
  }
}

TEST(UuidForms, EveryFormRoundTripsRandomUuids) {
  // The fixed seed gives the same uuids on every run, so a failure can be repeated.
  std::mt19937_64 rng(42);
  uint8_t bytes[16], back[KAVO_BYTES_BUFFER];
  for (int round = 0; round < 200; round++) {
    for (auto &b : bytes) b = static_cast<uint8_t>(rng());
    // The first two rounds replace the random bytes with the extremes. All zeros shows whether
    // leading zero bytes survive the encodings that treat the uuid as one number, and all ones is
    // the largest value each form has to hold.
    if (round == 0) memset(bytes, 0, 16);
    if (round == 1) memset(bytes, 0xFF, 16);
    // Starting from KAVO_FORM_DEFAULT tries the default form along with the numbered ones.
    for (int form = KAVO_FORM_DEFAULT; form < kFormCount; form++) {
      std::string text = format(bytes, form);
      ASSERT_FALSE(text.empty()) << form;
      // Random bytes can have any variant, so both the timed and the untimed status are right here
      // and only a refusal is wrong. ASSERT stops the test, since `back` would mean nothing after
      // a refusal.
      ASSERT_NE(parse(text, form, back), KAVO_PARSE_INVALID) << form << " " << text;
      ASSERT_EQ(memcmp(bytes, back, 16), 0) << form << " " << text;
    }
  }
}

TEST(UuidForms, HexLayoutsAreExact) {
  const std::string hex = "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f";
  uint8_t bytes[KAVO_BYTES_BUFFER];
  ASSERT_EQ(parse(hex, KAVO_FORM_DEFAULT, bytes), KAVO_PARSE_TIMED);
  EXPECT_EQ(format(bytes, KAVO_FORM_DEFAULT), hex);
  EXPECT_EQ(format(bytes, 0), hex);
  EXPECT_EQ(format(bytes, 1), "0f6ad6c45e8b4d3a9c7e2a1b3c4d5e6f");
  EXPECT_EQ(format(bytes, 2), "urn:uuid:" + hex);
  EXPECT_EQ(format(bytes, 3), "{" + hex + "}");
  EXPECT_EQ(format(bytes, 4), "0F6AD6C4-5E8B-4D3A-9C7E-2A1B3C4D5E6F");
  // A proquint word takes 16 bits as consonant, vowel, consonant, vowel, consonant of 4, 2, 4, 2
  // and 4 bits. 0x0f6a splits into 0000 11 1101 10 1010, which gives b, u, t, o, p.
  EXPECT_EQ(format(bytes, U.find_form("proquint")).substr(0, 6), "butop-");  // of 0x0f6a
  EXPECT_EQ(format(bytes, kFormCount), "");                                  // no such form
}

// Forms are strict about layout but not about letter case: the default form reads upper case
// digits and form 4 reads lower case ones, while a missing brace, a moved hyphen or the layout of
// another form is refused.
TEST(UuidForms, EachFormReadsOnlyItsOwnLayout) {
  const std::string hex = "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f";
  const std::string upper = "0F6AD6C4-5E8B-4D3A-9C7E-2A1B3C4D5E6F";
  const std::string compact = "0f6ad6c45e8b4d3a9c7e2a1b3c4d5e6f";
  struct Case {
    std::string text;
    int form;
    bool valid;
  };
  // Besides wrong layouts, the table holds form numbers that do not exist (99 and -7) and a text
  // of 300 letters for the words form. All of them have to end in a plain refusal.
  const Case cases[] = {
      {hex, -1, true},
      {upper, -1, true},
      {upper, 0, true},
      {hex, 4, true},
      {compact, -1, false},
      {compact, 1, true},
      {"0F6AD6C45E8B4D3A9C7E2A1B3C4D5E6F", 1, true},
      {hex, 1, false},
      {"urn:uuid:" + hex, -1, false},
      {"urn:uuid:" + hex, 2, true},
      {"URN:UUID:" + upper, 2, true},
      {"urn:uuid:" + compact, 2, false},
      {"urx:uuid:" + hex, 2, false},
      {"{" + hex + "}", -1, false},
      {"{" + hex + "}", 3, true},
      {"(" + hex + ")", 3, false},
      {"{" + hex, 3, false},
      {hex + "0", -1, false},
      {hex.substr(0, 35), -1, false},
      {"0f6ad6c45-e8b-4d3a-9c7e-2a1b3c4d5e6f", -1, false},  // "-" one place late
      {"0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6-", -1, false},  // "-" as a digit
      {"0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6g", -1, false},
      {"0f6ad6c4 5e8b-4d3a-9c7e-2a1b3c4d5e6f", -1, false},
      {"", -1, false},
      {"", 5, false},
      {std::string(300, 'a'), U.find_form("words"), false},
      {hex, 99, false},
      {hex, -7, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(parse(c.text, c.form) != KAVO_PARSE_INVALID, c.valid) << c.text << " form " << c.form;
  // Shows that the prefix and the digits may both be upper case and that nothing of this remains
  // in the canonical text.
  EXPECT_EQ(canonical("URN:UUID:" + upper, 2), hex);
}

// The hint spares callers writing the text again, so it must never be set
// for a text that differs from the canonical one, in any form it was read.
TEST(UuidForms, TheCanonicalHintIsSetExactlyForTheCanonicalText) {
  const std::string hex = "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f";
  const std::string texts[] = {hex,
                               "0F6AD6C4-5E8B-4D3A-9C7E-2A1B3C4D5E6F",
                               "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6F",
                               "0f6ad6c45e8b4d3a9c7e2a1b3c4d5e6f",
                               "urn:uuid:" + hex,
                               "{" + hex + "}",
                               "00000000-0000-0000-0000-000000000000"};
  for (const std::string &text : texts) {
    // Each text is tried in each of these forms, not just in its own, because the hint depends on
    // the text and not on the form that read it. Form 4 accepts the lower case text, for example,
    // and the hint must be set there as well.
    for (int form : {KAVO_FORM_DEFAULT, KAVO_FORM_ANY, 0, 1, 2, 3, 4}) {
      uint8_t bytes[KAVO_BYTES_BUFFER];
      kavo_context context;
      // Cleared first, so a parse that leaves the field alone counts as giving no hint.
      context.canonical = 0;
      if (U.parse(text.data(), text.size(), form, bytes, &context) == KAVO_PARSE_INVALID) continue;
      // The comparison works both ways: a missing hint on a canonical text fails just like a false
      // one. The text whose last digit alone is "F" is read by the default form but written back
      // with "f", so it must get no hint.
      EXPECT_EQ(context.canonical == 1, format(bytes, KAVO_FORM_DEFAULT) == text)
          << text << " form " << form;
    }
  }
}

TEST(UuidForms, ARefusedEncodedTextLeavesTheBytesAlone) {
  uint8_t bytes[KAVO_BYTES_BUFFER];
  // The fill value marks the whole buffer, so the loop at the end notices a write anywhere in it,
  // also past the first 16 bytes.
  memset(bytes, 0xAB, sizeof bytes);
  // Four base58 symbols stand for a number below 58^4 = 11316496, which fits in 3 bytes, far from
  // the 16 a uuid needs.
  EXPECT_EQ(parse("zzzz", U.find_form("base58"), bytes), KAVO_PARSE_INVALID);  // too few bytes
  EXPECT_EQ(parse("babab-babab", U.find_form("proquint"), bytes), KAVO_PARSE_INVALID);  // 4 bytes
  for (uint8_t b : bytes) EXPECT_EQ(b, 0xAB);
}

// The first digit of the fourth group holds the variant bits: 9 and b begin with binary 10 (rfc),
// 7 with 0 (ncs), c with 110 (microsoft) and e with 111 (future). The version digit plays no part
// in the status, so versions 0, 9 and 15 are still KAVO_PARSE_TIMED. Nil and max are timed despite
// their variant bits, but changing the last bit of max loses that exception.
TEST(UuidStatus, VariantDecidesWhetherTimeIsChecked) {
  struct Case {
    const char *text;
    int status;
  };
  const Case cases[] = {
      {"00000000-0000-0000-0000-000000000000", KAVO_PARSE_TIMED},    // nil
      {"FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", KAVO_PARSE_TIMED},    // max, either case
      {"ffffffff-ffff-ffff-ffff-fffffffffffe", KAVO_PARSE_UNTIMED},  // "future" variant
      {"919108f7-52d1-4320-9bac-f847db4148a8", KAVO_PARSE_TIMED},    // rfc, version 4
      {"919108f7-52d1-0320-bbac-f847db4148a8", KAVO_PARSE_TIMED},    // rfc, version 0
      {"919108f7-52d1-9320-bbac-f847db4148a8", KAVO_PARSE_TIMED},    // rfc, version 9
      {"919108f7-52d1-f320-bbac-f847db4148a8", KAVO_PARSE_TIMED},    // rfc, version 15
      {"919108f7-52d1-8320-bbac-f847db4148a8", KAVO_PARSE_TIMED},    // rfc, version 8
      {"919108f7-52d1-4320-7bac-f847db4148a8", KAVO_PARSE_UNTIMED},  // ncs
      {"919108f7-52d1-4320-cbac-f847db4148a8", KAVO_PARSE_UNTIMED},  // microsoft
      {"919108f7-52d1-4320-ebac-f847db4148a8", KAVO_PARSE_UNTIMED},  // future
  };
  for (const Case &c : cases) EXPECT_EQ(parse(c.text), c.status) << c.text;
}

// U.untimed is a different question from the status KAVO_PARSE_UNTIMED. The rfc texts of version
// 0, 9 and 15 parse as timed in the test above, yet are untimed here. Nil and max hold the version
// digits 0 and 15 too and are exempt.
TEST(UuidStatus, UnassignedVersionsAreUntimed) {
  struct Case {
    const char *text;
    bool untimed;
  };
  const Case cases[] = {
      {"00000000-0000-0000-0000-000000000000", false},
      {"ffffffff-ffff-ffff-ffff-ffffffffffff", false},
      {"919108f7-52d1-0320-bbac-f847db4148a8", true},
      {"919108f7-52d1-9320-bbac-f847db4148a8", true},
      {"919108f7-52d1-f320-bbac-f847db4148a8", true},
      {"919108f7-52d1-8320-bbac-f847db4148a8", false},
      {"919108f7-52d1-1320-bbac-f847db4148a8", false},
      {"919108f7-52d1-7320-bbac-f847db4148a8", false},
  };
  for (const Case &c : cases) {
    uint8_t bytes[KAVO_BYTES_BUFFER];
    ASSERT_NE(parse(c.text, KAVO_FORM_DEFAULT, bytes), KAVO_PARSE_INVALID);
    EXPECT_EQ(U.untimed(bytes) != 0, c.untimed) << c.text;
    // What is untimed fails the time check, whatever the limit.
    if (c.untimed) EXPECT_EQ(U.time_in_range(bytes, 1e15, 0), 0) << c.text;
  }
}

// Hands back the caller's buffer so that the call can stand inside an argument list. Each call
// overwrites the bytes of the one before.
uint8_t *bytes_of(const char *text, uint8_t *bytes) {
  EXPECT_NE(parse(text, KAVO_FORM_DEFAULT, bytes), KAVO_PARSE_INVALID) << text;
  return bytes;
}

// A time passes when it is not later than base plus allowance, in milliseconds, with the limit
// itself included: at - 1000 with an allowance of 1000 passes, at - 1 with none does not. The row
// at - 0.5 shows that fractions of a millisecond count.
TEST(UuidTime, LimitAppliesToVersions1To7AndFailsUndefinedVersions) {
  // The RFC 9562 examples are all of 2022-02-22T19:22:22Z.
  const double at = 1645557742000.0;
  // A NaN in either the base or the allowance switches the limit off, as two rows check.
  const double nan = std::nan("");
  struct Case {
    const char *text;
    double base, allowance;
    bool passes;
  };
  // A limit of -1e300 is earlier than any time, so rows that pass under it prove that no time is
  // compared for that version. The rows with 1e300 prove the reverse: versions 0, 9 and 15 fail
  // however late the limit is.
  const Case cases[] = {
      {"c232ab00-9414-11ec-b3c8-9f6bdeced846", at, 0, true},
      {"c232ab00-9414-11ec-b3c8-9f6bdeced846", at - 1, 0, false},
      {"c232ab00-9414-11ec-b3c8-9f6bdeced846", at - 1000, 1000, true},
      {"1ec9414c-232a-6b00-b3c8-9f6bdeced846", at - 0.5, 0, false},
      {"017f22e2-79b0-7cc3-98c4-dc0c0c07398f", at, 0, true},
      {"017f22e2-79b0-7cc3-98c4-dc0c0c07398f", at - 1, 0, false},
      {"017f22e2-79b0-7cc3-98c4-dc0c0c07398f", nan, 0, true},
      {"017f22e2-79b0-7cc3-98c4-dc0c0c07398f", 0, nan, true},
      {"919108f7-52d1-4320-9bac-f847db4148a8", -1e300, 0, true},  // version 4
      {"5df41881-3aed-3515-88a7-2f4a814cf09e", -1e300, 0, true},  // version 3
      {"2489e9ad-2ee2-8e00-8ec9-32d5f69181c0", -1e300, 0, true},  // version 8
      {"919108f7-52d1-0320-9bac-f847db4148a8", 1e300, 0, false},  // version 0
      {"919108f7-52d1-9320-9bac-f847db4148a8", 1e300, 0, false},  // version 9
      {"919108f7-52d1-f320-9bac-f847db4148a8", 1e300, 0, false},  // version 15
      {"00000000-0000-0000-0000-000000000000", -1e300, 0, true},
      {"ffffffff-ffff-ffff-ffff-ffffffffffff", -1e300, 0, true},
      // A version 7 nibble without the "rfc" variant carries no time: 0 ms.
      {"017f22e2-79b0-7cc3-18c4-dc0c0c07398f", 0, 0, true},
      {"017f22e2-79b0-7cc3-18c4-dc0c0c07398f", -1, 0, false},
  };
  uint8_t bytes[KAVO_BYTES_BUFFER];
  for (const Case &c : cases)
    EXPECT_EQ(U.time_in_range(bytes_of(c.text, bytes), c.base, c.allowance) != 0, c.passes)
        << c.text << " " << c.base;
}

TEST(UuidFields, PublishedExamplesGiveTheirTimeClockSequenceAndNode) {
  // The same moment, clock sequence and node in versions 1 and 6, which differ only in the order
  // of the time fields, so one set of expectations serves both.
  for (const char *text :
       {"C232AB00-9414-11EC-B3C8-9F6BDECED846", "1EC9414C-232A-6B00-B3C8-9F6BDECED846"}) {
    kavo_fields f = fields(text);
    EXPECT_EQ(f.has_time, 1);
    EXPECT_EQ(f.time_s, 1645557742);
    EXPECT_EQ(f.time_ns, 0);
    EXPECT_STREQ(f.time_unit, "100ns");
    EXPECT_STREQ(f.variant, "rfc");
    // The two variant bits are masked off: 0xB3C8 & 0x3FFF = 0x33C8.
    EXPECT_EQ(f.sequence, 0x33C8);
    EXPECT_STREQ(f.node, "9f6bdeced846");
    EXPECT_STREQ(f.random, "");
    EXPECT_EQ(f.has_prefix, 0);
  }
  // Version 7 has no clock sequence or node, shown as -1 and an empty string. Its 74 random bits
  // are written as one number of 19 digits: 0xcc3 shifted left by 62 leads with 330c, and the top
  // bits of the second part, 01, turn that into 330d.
  kavo_fields v7 = fields("017F22E2-79B0-7CC3-98C4-DC0C0C07398F");
  EXPECT_EQ(v7.version, 7);
  EXPECT_EQ(v7.time_s, 1645557742);
  EXPECT_EQ(v7.time_ns, 0);
  EXPECT_STREQ(v7.time_unit, "ms");
  EXPECT_EQ(v7.sequence, -1);
  EXPECT_STREQ(v7.node, "");
  // rand_a 0xcc3, then the 62 bits of rand_b 0x18c4dc0c0c07398f.
  EXPECT_STREQ(v7.random, "330d8c4dc0c0c07398f");
}

TEST(UuidFields, VersionsVariantsAndSpecialValues) {
  // The 122 random bits make 31 digits, and the first digit holds only two bits. The leading 9
  // (binary 1001) therefore gives 2, and every later digit is shifted against the uuid text.
  kavo_fields v4 = fields("919108f7-52d1-4320-9bac-f847db4148a8");
  EXPECT_EQ(v4.version, 4);
  EXPECT_EQ(v4.has_time, 0);
  // 48 + 12 + 62 bits with the version and variant bits left out.
  EXPECT_STREQ(v4.random, "2464423dd4b44c81bacf847db4148a8");

  // The version is reported, but its bits are not offered as random ones.
  kavo_fields v8 = fields("2489e9ad-2ee2-8e00-8ec9-32d5f69181c0");
  EXPECT_EQ(v8.version, 8);
  EXPECT_STREQ(v8.random, "");

  // The version digit is 7, but it has a meaning only under the rfc variant, so both version and
  // time are reported as absent.
  kavo_fields ncs = fields("017f22e2-79b0-7cc3-18c4-dc0c0c07398f");
  EXPECT_STREQ(ncs.variant, "ncs");
  EXPECT_EQ(ncs.version, -1);
  EXPECT_EQ(ncs.has_time, 0);

  kavo_fields nil = fields("00000000-0000-0000-0000-000000000000");
  kavo_fields max = fields("ffffffff-ffff-ffff-ffff-ffffffffffff");
  EXPECT_EQ(nil.version, 0);
  EXPECT_EQ(max.version, 15);
  // Nil and max keep the number in their version digit, while the variant is a null pointer and
  // not an empty string; code that prints it has to check.
  for (const kavo_fields *f : {&nil, &max}) {
    EXPECT_EQ(f->variant, nullptr);
    EXPECT_EQ(f->has_time, 0);
    EXPECT_EQ(f->sequence, -1);
  }
}

TEST(UuidFields, TimesBefore1970FloorTheSeconds) {
  // Timestamp 1 (100 ns after 1582-10-15T00:00:00Z), in both field orders.
  for (const char *text :
       {"00000001-0000-1000-8000-000000000000", "00000000-0000-6001-8000-000000000000"}) {
    // Seconds and nanoseconds are split so that the nanoseconds are never negative: the first tick
    // is -12219292800 s plus 100 ns, not a second later with a negative rest.
    kavo_fields f = fields(text);
    EXPECT_EQ(f.time_s, -12219292800) << text;
    EXPECT_EQ(f.time_ns, 100) << text;
  }
  // One tick before 1970.
  kavo_fields f = fields("13813fff-1dd2-11b2-8000-000000000000");
  // The text holds 0x1b21dd213813fff ticks, one short of 1970. That is -100 ns, written as -1 s
  // plus 999999900 ns; division that rounds toward zero would give 0 s.
  EXPECT_EQ(f.time_s, -1);
  EXPECT_EQ(f.time_ns, 999999900);
}

}  // namespace
