// XID, ObjectID and Snowflake: letter case, the XID filler bits, the hex
// separator trap, decimal limits, the shared seconds check and the fields.
#include <gtest/gtest.h>

#include <string>

#include "codec_helpers.h"
#include "kavo.h"

namespace {

using namespace kavo_test;

const std::string kXid = "9m4e2mr0ui3e8a215n4g";  // published example
const std::string kXidHex = "4d88e15b60f486e428412dc9";

// Twenty base32hex symbols hold 100 bits for 96 bits of data, so the last symbol has one data bit
// followed by four filler bits. With the filler at zero it can only be 0 (00000) or g (10000);
// accepting others would give one XID several texts.
TEST(XidCodec, LowerCaseOnlyAndZeroFillerBits) {
  struct Case {
    std::string text, expect;
  } cases[] = {
      {kXid, kXid},
      {"00000000000000000000", "00000000000000000000"},
      {"vvvvvvvvvvvvvvvvvvvg", "vvvvvvvvvvvvvvvvvvvg"},
      {"9M4E2MR0UI3E8A215N4G", "<invalid>"},  // the engine would read it
      {"9m4e2mr0ui3e8a215n4G", "<invalid>"},
      {"9m4e2mr0ui3e8a215n41", "<invalid>"},  // last symbol neither 0 nor g
      {"9m4e2mr0ui3e8a215n4h", "<invalid>"},
      {"9m4e2mr0ui3e8a215n4w", "<invalid>"},  // w is beyond base32hex
      {"9m4e2mr0ui3e8a215n4", "<invalid>"},
      {"9m4e2mr0ui3e8a215n4g0", "<invalid>"},
      {"9m4e2mr0ui3e8a21====", "<invalid>"},
      {"9m4e2mr0ui3e8a215n4\xe7", "<invalid>"},
  };
  for (const Case &c : cases) EXPECT_EQ(canonical(kavo_fmt_xid, c.text), c.expect) << c.text;
  EXPECT_EQ(parse(kavo_fmt_xid, kXid).hex(), kXidHex);
}

TEST(XidCodec, Fields) {
  // The 12 bytes split into 4 of seconds (4d88e15b), 3 of node (60f486), 2 of process (e428) and 3
  // of counter (412dc9, or 4271561).
  kavo_fields f = fields(kavo_fmt_xid, kXid);
  EXPECT_EQ(f.has_time, 1);
  EXPECT_EQ(f.time_s, 1300816219);
  EXPECT_EQ(f.time_ns, 0);
  EXPECT_STREQ(f.time_unit, "s");
  EXPECT_STREQ(f.node, "60f486");
  EXPECT_EQ(f.process, 0xe428);
  EXPECT_EQ(f.sequence, 4271561);
  EXPECT_STREQ(f.random, "");
  EXPECT_EQ(f.has_prefix, 0);
}

// Length and digits have to be checked before the hex decoder runs, as it would skip a separator.
// The row with "-" in the middle has the full 24 characters and still must be refused.
TEST(ObjectidCodec, EitherCaseInLowerCaseOut) {
  struct Case {
    std::string text, expect;
  } cases[] = {
      {"507f1f77bcf86cd799439011", "507f1f77bcf86cd799439011"},
      {"507F1F77BCF86CD799439011", "507f1f77bcf86cd799439011"},
      {"507f1f77-bcf86cd79943901", "<invalid>"},  // the hex decoder would skip "-"
      {"507f1f77bcf86cd79943901-", "<invalid>"},
      {"507f1f77bcf86cd79943901g", "<invalid>"},
      {"507f1f77bcf86cd79943901", "<invalid>"},
      {"507f1f77bcf86cd7994390110", "<invalid>"},
  };
  for (const Case &c : cases) EXPECT_EQ(canonical(kavo_fmt_objectid, c.text), c.expect) << c.text;
}

TEST(ObjectidCodec, Fields) {
  // The bytes split into 4 of seconds (507f1f77), 5 random ones (bcf86cd799) and a 3-byte counter
  // (439011). There is no node or process, shown as an empty string and -1.
  kavo_fields f = fields(kavo_fmt_objectid, "507f1f77bcf86cd799439011");
  EXPECT_EQ(f.time_s, 1350508407);  // 2012-10-17T21:13:27Z
  EXPECT_EQ(f.time_ns, 0);
  EXPECT_STREQ(f.time_unit, "s");
  EXPECT_STREQ(f.random, "bcf86cd799");
  EXPECT_EQ(f.sequence, 0x439011);
  EXPECT_STREQ(f.node, "");
  EXPECT_EQ(f.process, -1);
}

TEST(SecondsTimeCheck, SharedByXidAndObjectid) {
  // Both records point to the same function, so the limit cases run on an ObjectID below hold for
  // an XID as well.
  EXPECT_EQ(kavo_fmt_xid.time_in_range, kavo_fmt_objectid.time_in_range);
  const double ms = 1350508407000.0;
  // A time equal to the limit still gives 3, one millisecond less gives 2, and an allowance of
  // 1000 makes up for a limit set 1000 too early.
  EXPECT_EQ(status(kavo_fmt_objectid, "507f1f77bcf86cd799439011", ms), 3);
  EXPECT_EQ(status(kavo_fmt_objectid, "507f1f77bcf86cd799439011", ms - 1), 2);
  EXPECT_EQ(status(kavo_fmt_objectid, "507f1f77bcf86cd799439011", ms - 1000, 1000), 3);
  EXPECT_EQ(status(kavo_fmt_objectid, "507f1f77bcf86cd799439011", kNoLimit), 2);
  EXPECT_EQ(status(kavo_fmt_xid, kXid, 1300816219000.0), 3);
  EXPECT_EQ(status(kavo_fmt_xid, kXid, kNoLimit), 2);
}

// Each value has exactly one text, so signs, spaces and leading zeros are refused while "0" itself
// is read. Counting digits is not enough for the upper bound: 2^64 - 1 and 2^64 both have 20.
TEST(SnowflakeCodec, DecimalWithinSixtyFourBits) {
  struct Case {
    std::string text, hex;
  } cases[] = {
      {"0", "0000000000000000"},
      {"1", "0000000000000001"},
      {"1541815603606036480", "1565a11f6217a000"},
      {"18446744073709551615", "ffffffffffffffff"},  // 2^64 - 1
      {"18446744073709551616", ""},                  // 2^64
      {"99999999999999999999", ""},
      {"100000000000000000000", ""},  // 21 digits
      {"00", ""},
      {"01", ""},
      {"", ""},
      {"-1", ""},
      {"+1", ""},
      {"12a", ""},
      {" 1", ""},
  };
  for (const Case &c : cases) {
    Parsed p = parse(kavo_fmt_snowflake, c.text);
    // An empty hex column marks a text that must be refused; nothing after this applies to it.
    if (c.hex.empty()) {
      EXPECT_EQ(p.status, KAVO_PARSE_INVALID) << c.text;
      continue;
    }
    EXPECT_EQ(p.status, KAVO_PARSE_TIMED) << c.text;
    EXPECT_EQ(p.hex(), c.hex) << c.text;
    EXPECT_EQ(format(kavo_fmt_snowflake, p.bytes), c.text);
    // No limit at all and an impossibly early one give the same 3, because a snowflake has no time
    // to compare here.
    EXPECT_EQ(status(kavo_fmt_snowflake, c.text, kNoLimit), 3);
    EXPECT_EQ(status(kavo_fmt_snowflake, c.text, -1e300), 3);
    kavo_fields f;
    // Wrong values are put in first, so the checks below prove that the fields call resets them
    // and does not merely leave them alone.
    f.version = 3;
    f.has_time = 1;
    kavo_fmt_snowflake.fields(p.bytes.data(), &p.context, &f);
    EXPECT_EQ(f.has_time, 0);
    EXPECT_EQ(f.version, -1);
  }
}

TEST(XidObjectidSnowflakeCodec, OneFindFormWithoutNamedForms) {
  for (const kavo_format *f : {&kavo_fmt_xid, &kavo_fmt_objectid, &kavo_fmt_snowflake}) {
    // The three records share one lookup function, and it knows no form names.
    EXPECT_EQ(f->find_form, kavo_fmt_xid.find_form);
    EXPECT_EQ(f->find_form("hex"), KAVO_FORM_UNKNOWN);
  }
}

}  // namespace
