// ULID and TypeID: base32 text rules, the TypeID prefix, times and fields.
#include <gtest/gtest.h>

#include <string>

#include "codec_helpers.h"
#include "kavo.h"

namespace {

using namespace kavo_test;

// The ULID of the format's published example and its bytes.
const std::string kUlid = "01ARYZ6S41TSV4RRFFQ69G5FAV";
// The first 6 bytes, 01563df36481, are the time 1469918176385 in milliseconds; the other 10 are
// random.
const std::string kUlidHex = "01563df36481d6764c61efb99302bd5b";
const double kUlidMs = 1469918176385.0;

// Lower and mixed case parse to the same bytes, and writing them back gives upper case. The 26
// symbols of 5 bits could hold 130 bits, so the first symbol may not exceed 7.
TEST(UlidCodec, ReadsEitherCaseAndWritesUpperCase) {
  struct Case {
    std::string text, expect;
  } cases[] = {
      {kUlid, kUlid},
      {"01arYZ6s41tsv4rrffq69g5fav", kUlid},
      {"00000000000000000000000000", "00000000000000000000000000"},
      {"7ZZZZZZZZZZZZZZZZZZZZZZZZZ", "7ZZZZZZZZZZZZZZZZZZZZZZZZZ"},
      {"8ZZZZZZZZZZZZZZZZZZZZZZZZZ", "<invalid>"},  // would need 130 bits
      {"ZZZZZZZZZZZZZZZZZZZZZZZZZZ", "<invalid>"},
      {"01ARYZ6S41TSV4RRFFQ69G5FA", "<invalid>"},
      {"01ARYZ6S41TSV4RRFFQ69G5FAVV", "<invalid>"},
      {"", "<invalid>"},
      {"01ARYZ6S41TSV4RRFFQ69G5FAI", "<invalid>"},  // no look-alike mapping
      {"01ARYZ6S41TSV4RRFFQ69G5FAL", "<invalid>"},
      {"01ARYZ6S41TSV4RRFFQ69G5FAo", "<invalid>"},
      {"01ARYZ6S41TSV4RRFFQ69G5FAu", "<invalid>"},
      {"01ARYZ6S41-SV4RRFFQ69G5FAV", "<invalid>"},
      {"01ARYZ6S41TSV4RRFFQ69G5FA\xc3", "<invalid>"},
  };
  for (const Case &c : cases) EXPECT_EQ(canonical(kavo_fmt_ulid, c.text), c.expect) << c.text;
  Parsed p = parse(kavo_fmt_ulid, "01arYZ6s41tsv4rrffq69g5fav");
  EXPECT_EQ(p.status, KAVO_PARSE_TIMED);
  EXPECT_EQ(p.hex(), kUlidHex);
  EXPECT_EQ(p.context.prefix_len, 0u);
}

// Status 3 means the text and its time pass, 2 that only the time fails. The limit is inclusive
// and the last argument extends it: a limit 10 ms too early passes with an allowance of 10.
TEST(UlidCodec, TimeCheckComparesMillisecondsAndFailsWithoutALimit) {
  EXPECT_EQ(status(kavo_fmt_ulid, kUlid, kUlidMs), 3);
  EXPECT_EQ(status(kavo_fmt_ulid, kUlid, kUlidMs - 1), 2);
  EXPECT_EQ(status(kavo_fmt_ulid, kUlid, kUlidMs - 10, 10), 3);
  EXPECT_EQ(status(kavo_fmt_ulid, kUlid, kNoLimit), 2);
  EXPECT_EQ(status(kavo_fmt_ulid, "00000000000000000000000000", 0), 3);
}

// The time is split into whole seconds and nanoseconds, so the trailing 385 ms become 385000000. A
// version of -1 says the format has none.
TEST(UlidCodec, FieldsGiveTimeAndRandomBits) {
  kavo_fields f = fields(kavo_fmt_ulid, kUlid);
  EXPECT_EQ(f.has_time, 1);
  EXPECT_EQ(f.time_s, 1469918176);
  EXPECT_EQ(f.time_ns, 385000000);
  EXPECT_STREQ(f.time_unit, "ms");
  EXPECT_STREQ(f.random, "d6764c61efb99302bd5b");
  EXPECT_EQ(f.version, -1);
  EXPECT_EQ(f.has_prefix, 0);
}

// Even the empty name and "default" are unknown, so a caller can't select the plain text form by
// name.
TEST(UlidCodec, HasNoNamedForms) {
  for (const kavo_format *f : {&kavo_fmt_ulid, &kavo_fmt_typeid})
    for (const char *name : {"", "hex", "base32", "default"})
      EXPECT_EQ(f->find_form(name), KAVO_FORM_UNKNOWN);
}

// The published TypeID example: a version 7 UUID under the prefix "prefix".
const std::string kSuffix = "01h455vb4pex5vsknk084sn02q";
// The thirteenth hex digit is the version, 7, and the first 12 are the time in milliseconds.
const std::string kUuidHex = "01890a5dac96774bbcceb302099a8057";

// A prefix has at most 63 characters, lower-case letters and inner underscores only. The last
// underscore separates it from the suffix, so "my_type_" before the suffix gives "my_type". Unlike
// a ULID, the suffix must be lower case, but its first symbol is likewise limited to 7.
TEST(TypeidCodec, PrefixRules) {
  struct Case {
    std::string text, prefix;
    bool valid;
  } cases[] = {
      {kSuffix, "", true},
      {"prefix_" + kSuffix, "prefix", true},
      {"user_" + kSuffix, "user", true},
      {"a_" + kSuffix, "a", true},
      {"my_type_" + kSuffix, "my_type", true},
      {"a__b_" + kSuffix, "a__b", true},
      {std::string(63, 'x') + "_" + kSuffix, std::string(63, 'x'), true},
      {std::string(64, 'x') + "_" + kSuffix, "", false},
      {"_" + kSuffix, "", false},
      {"user__" + kSuffix, "", false},  // prefix ends in "_"
      {"_user_" + kSuffix, "", false},  // prefix begins with "_"
      {"User_" + kSuffix, "", false},
      {"us3r_" + kSuffix, "", false},
      {"us-r_" + kSuffix, "", false},
      {"user_", "", false},
      {"user_" + kSuffix + "_", "", false},
      {"user_01H455VB4PEX5VSKNK084SN02Q", "", false},
      {"01H455VB4PEX5VSKNK084SN02Q", "", false},
      {"user_01h455vb4pex5vsknk084sn02Q", "", false},
      {"user_81h455vb4pex5vsknk084sn02q", "", false},
      {"user_01h455vb4pex5vsknk084sn02", "", false},
      {"user_01h455vb4pex5vsknk084sn02qq", "", false},
      {"user_01h455vb4pex5vsknk084sn0iq", "", false},
  };
  for (const Case &c : cases) {
    Parsed p = parse(kavo_fmt_typeid, c.text);
    EXPECT_EQ(p.status, c.valid ? KAVO_PARSE_TIMED : KAVO_PARSE_INVALID) << c.text;
    // Runs for refused texts too: a failed parse must leave no prefix behind.
    EXPECT_EQ(p.prefix(), c.prefix) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(p.hex(), kUuidHex) << c.text;
    EXPECT_EQ(p.context.prefix[p.context.prefix_len], '\0');
    // The prefix lives in the context, not in the 16 bytes, so only formatting with the context
    // restores the whole text; a null context gives the bare suffix.
    EXPECT_EQ(format(kavo_fmt_typeid, p.bytes, &p.context), c.text);
    EXPECT_EQ(format(kavo_fmt_typeid, p.bytes, nullptr), kSuffix);
  }
}

TEST(TypeidCodec, FieldsAreTheUuidsWithAPrefix) {
  kavo_fields f = fields(kavo_fmt_typeid, "user_" + kSuffix);
  EXPECT_EQ(f.version, 7);
  EXPECT_STREQ(f.variant, "rfc");
  EXPECT_EQ(f.has_time, 1);
  EXPECT_STREQ(f.time_unit, "ms");
  EXPECT_EQ(f.has_prefix, 1);
  EXPECT_STREQ(f.prefix, "user");

  // TypeID always reports that it has a prefix, even an empty one, so callers tell "no prefix
  // given" from a format without prefixes.
  kavo_fields bare = fields(kavo_fmt_typeid, kSuffix);
  EXPECT_EQ(bare.has_prefix, 1);
  EXPECT_STREQ(bare.prefix, "");

  std::vector<uint8_t> bytes = from_hex(kUuidHex);
  // Left uninitialised, so both values read below have to be written by the call, which must also
  // accept a null context.
  kavo_fields none;
  kavo_fmt_typeid.fields(bytes.data(), nullptr, &none);
  EXPECT_EQ(none.has_prefix, 1);
  EXPECT_STREQ(none.prefix, "");
}

TEST(TypeidCodec, TimeCheckIsTheUuids) {
  // The first 48 bits of the UUID, its time in milliseconds.
  const double ms = static_cast<double>(0x01890a5dac96);
  EXPECT_EQ(status(kavo_fmt_typeid, "user_" + kSuffix, ms), 3);
  EXPECT_EQ(status(kavo_fmt_typeid, "user_" + kSuffix, ms - 1), 2);
  EXPECT_EQ(status(kavo_fmt_typeid, "user_" + kSuffix, kNoLimit), 3);  // unlike ULID

  // A version 4 UUID passes whatever the limit; version 0 has no time and
  // fails, which the untimed operation tells from a late time.
  std::vector<uint8_t> v4 = from_hex("f47ac10b58cc4372a5670e02b2c3d479");
  // Differs from v4 only in the version digit, 0 for 4, so the version alone decides the outcome.
  std::vector<uint8_t> v0 = from_hex("f47ac10b58cc0372a5670e02b2c3d479");
  kavo_context ctx{};
  EXPECT_EQ(status(kavo_fmt_typeid, format(kavo_fmt_typeid, v4, &ctx), 0), 3);
  EXPECT_EQ(status(kavo_fmt_typeid, format(kavo_fmt_typeid, v0, &ctx), 1e15), 2);
  EXPECT_NE(kavo_fmt_typeid.untimed(v0.data()), 0);
  // Zero here doesn't mean that version 4 has a time, only that its result isn't a failure for
  // lack of one.
  EXPECT_EQ(kavo_fmt_typeid.untimed(v4.data()), 0);
  // Nil and max always pass.
  EXPECT_EQ(status(kavo_fmt_typeid, "00000000000000000000000000", -1e15), 3);
  // The limit lies far before 1970, so an ordinary time would fail. This text is 3 bits from the 7
  // and 125 from the z symbols, all ones: the max UUID.
  EXPECT_EQ(status(kavo_fmt_typeid, "7zzzzzzzzzzzzzzzzzzzzzzzzz", -1e15), 3);
}

}  // namespace
