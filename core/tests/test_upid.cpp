// UPID: the position table, its limits, the version-gated time check and
// the fields.
#include <gtest/gtest.h>

#include <string>

#include "codec_helpers.h"
#include "kavo.h"

namespace {

using namespace kavo_test;

// A text from its pieces: 4 prefix letters, 8 time symbols, 12 random
// symbols, the last 4 random bits and the version.
std::string upid(const std::string &prefix, const std::string &time, const std::string &random,
                 char last, char version) {
  return prefix + "_" + time + random + last + version;
}
const std::string kTime0 = "22222222", kRandom0 = "222222222222";

// Bytes with one field set at a time, and where its bits land in the text.
TEST(UpidCodec, PositionTablePlacesEachField) {
  struct Case {
    std::string hex, text;
  } cases[] = {
      {"00000000000000000000000000000006", upid("2222", kTime0, kRandom0, '2', 'a')},
      {"00000000010000000000000000000006", upid("2222", "22222223", kRandom0, '2', 'a')},
      {"80000000000000000000000000000006", upid("2222", "k2222222", kRandom0, '2', 'a')},
      {"00000000008000000000000000000006", upid("2222", kTime0, "k22222222222", '2', 'a')},
      {"00000000000000000000000001000006", upid("2222", kTime0, kRandom0, '3', 'a')},
      {"00000000000000000000000000f80006", upid("z222", kTime0, kRandom0, '2', 'a')},
      {"000000000000000000000000000001f6", upid("222z", kTime0, kRandom0, '2', 'a')},
      {"0000000000000000000000000000000f", upid("2222", kTime0, kRandom0, '2', 'j')},
      {"ffffffffffffffffffffffffffffffff", upid("zzzz", "zzzzzzzz", "zzzzzzzzzzzz", 'j', 'j')},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(c.text.size(), 27u);
    EXPECT_EQ(format(kavo_fmt_upid, from_hex(c.hex)), c.text) << c.hex;
    Parsed p = parse(kavo_fmt_upid, c.text);
    // Every UPID goes to the time check; only version 6 (last character
    // a) defines the time it checks.
    EXPECT_EQ(p.status, KAVO_PARSE_TIMED) << c.text;
    EXPECT_EQ(kavo_fmt_upid.untimed(from_hex(c.hex).data()) == 0, c.text.back() == 'a') << c.text;
    EXPECT_EQ(p.hex(), c.hex) << c.text;
    EXPECT_EQ(p.context.prefix_len, 0u);
  }
}

TEST(UpidCodec, RefusesWhatThePositionsCannotHold) {
  const std::string good = "user_2accvpp5guht4dts56je5a";
  EXPECT_EQ(canonical(kavo_fmt_upid, good), good);
  for (std::string bad : {
           std::string("user-2accvpp5guht4dts56je5a"),  // separator
           std::string("userx2accvpp5guht4dts56je5a"),
           std::string("User_2accvpp5guht4dts56je5a"),  // upper case
           std::string("user_2accvpp5guht4dts56je5A"),
           std::string("user_2accvpp5guht4dts56je5k"),  // version beyond 4 bits
           std::string("user_2accvpp5guht4dts56je5z"),
           std::string("user_2accvpp5guht4dts56jeka"),  // position 25 beyond 4 bits
           std::string("user_2accvpp5guht4dts56jeza"),
           std::string("user_0accvpp5guht4dts56je5a"),  // 0, 1, 8, 9 are no symbols
           std::string("user_1accvpp5guht4dts56je5a"),
           std::string("user_8accvpp5guht4dts56je5a"),
           std::string("user_2accvpp5guht4dts56je5"),  // length
           std::string("user_2accvpp5guht4dts56je5aa"),
           std::string(""),
           std::string("user_2accvpp5guht4dts56je5\xe1"),
       })
    EXPECT_EQ(parse(kavo_fmt_upid, bad).status, KAVO_PARSE_INVALID) << bad;
  EXPECT_EQ(kavo_fmt_upid.find_form("hex"), KAVO_FORM_UNKNOWN);
}

TEST(UpidCodec, OnlyVersionSixHasItsTimeChecked) {
  // time 1 = 256 ms
  const std::string v6 = upid("2222", "22222223", kRandom0, '2', 'a');
  const std::string v0 = upid("2222", "22222223", kRandom0, '2', '2');
  EXPECT_EQ(status(kavo_fmt_upid, v6, 256), 3);
  EXPECT_EQ(status(kavo_fmt_upid, v6, 255), 2);
  EXPECT_EQ(status(kavo_fmt_upid, v6, kNoLimit), 2);
  EXPECT_EQ(status(kavo_fmt_upid, v0, 1e15), 2);
  EXPECT_EQ(status(kavo_fmt_upid, v0, 0), 2);
}

TEST(UpidCodec, Fields) {
  kavo_fields f = fields(kavo_fmt_upid, upid("2222", "22222227", kRandom0, '3', 'j'));
  EXPECT_EQ(f.has_time, 1);
  EXPECT_EQ(f.time_s, 1);  // 5 x 256 ms
  EXPECT_EQ(f.time_ns, 280000000);
  EXPECT_STREQ(f.time_unit, "256ms");
  EXPECT_EQ(f.version, 15);
  EXPECT_STREQ(f.random, "0000000000000001");
  EXPECT_EQ(f.has_prefix, 1);
  EXPECT_STREQ(f.prefix, "2222");  // four letters even when all are zero
  EXPECT_STREQ(fields(kavo_fmt_upid, "user_2accvpp5guht4dts56je5a").prefix, "user");
  EXPECT_EQ(f.sequence, -1);
  EXPECT_STREQ(f.node, "");
}

}  // namespace
