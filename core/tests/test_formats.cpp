// The table of format records.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "kavo.h"

namespace {

// The one place that lists the formats by hand: the names and order of the
// first fourteen records are fixed for the package's callers. A new format
// is appended after them, so the table holds at least these fourteen and
// this test needs no edit for it. Every other check takes the formats from
// kavo_formats.
TEST(FormatTable, HoldsTheFourteenRecordsInOrder) {
  const char *names[] = {"uuid", "ulid",     "typeid",    "upid",   "scru128", "scru64", "ksuid",
                         "xid",  "objectid", "snowflake", "nanoid", "cuid2",   "sqids",  "cid"};
  const int fixed = static_cast<int>(sizeof names / sizeof names[0]);
  ASSERT_GE(kavo_n_formats, fixed);
  for (int i = 0; i < fixed; i++) {
    EXPECT_STREQ(kavo_formats[i]->name, names[i]);
    EXPECT_EQ(kavo_format_find(names[i]), kavo_formats[i]);
  }
  // Names after them are new and distinct, each found as itself.
  for (int i = fixed; i < kavo_n_formats; i++) {
    EXPECT_EQ(kavo_format_find(kavo_formats[i]->name), kavo_formats[i]) << kavo_formats[i]->name;
  }
}

// A record's width is the number of bytes its codec writes and reads back:
// all-zero bytes format to a text that parses to exactly `width` bytes,
// leaving the byte after them alone. A format without a fixed width has
// the inert operations.
TEST(FormatTable, WidthIsWhatTheCodecReadsAndWrites) {
  for (int i = 0; i < kavo_n_formats; i++) {
    const kavo_format *f = kavo_formats[i];
    if (f->width == 0) {
      EXPECT_EQ(f->parse, kavo_fmt_nanoid.parse) << f->name;
      continue;
    }
    EXPECT_NE(f->parse, kavo_fmt_nanoid.parse) << f->name;
    ASSERT_LT(f->width, static_cast<uint32_t>(KAVO_BYTES_BUFFER)) << f->name;
    const uint8_t bytes[KAVO_BYTES_BUFFER] = {0};
    char text[KAVO_TEXT_BUFFER];
    const uint64_t length = f->format(bytes, KAVO_FORM_DEFAULT, nullptr, text);
    ASSERT_GT(length, 0u) << f->name;
    uint8_t again[KAVO_BYTES_BUFFER];
    memset(again, 0xab, sizeof again);
    kavo_context context;
    ASSERT_NE(f->parse(text, length, KAVO_FORM_DEFAULT, again, &context), KAVO_PARSE_INVALID)
        << f->name;
    EXPECT_EQ(memcmp(again, bytes, f->width), 0) << f->name;
    EXPECT_EQ(again[f->width], 0xab) << f->name;
  }
}

TEST(FormatTable, LookupIsExact) {
  for (const char *name : {"UUID", "uuid ", "", "nanoID", "uuid\n"})
    EXPECT_EQ(kavo_format_find(name), nullptr) << name;
  EXPECT_EQ(kavo_format_find("cid"), &kavo_fmt_cid);
}

TEST(FormatTable, InertOperationsRefuseEverything) {
  for (const kavo_format *f : {&kavo_fmt_nanoid, &kavo_fmt_cuid2, &kavo_fmt_sqids, &kavo_fmt_cid}) {
    kavo_context context;
    context.prefix_len = 7;
    uint8_t bytes[32];
    char text[256];
    EXPECT_EQ(f->find_form("hex"), KAVO_FORM_UNKNOWN);
    EXPECT_EQ(f->parse("abc", 3, -1, bytes, &context), 0);
    EXPECT_EQ(context.prefix_len, 0u);
    EXPECT_EQ(f->time_in_range(bytes, 0, 0), 0);
    EXPECT_EQ(f->format(bytes, -1, nullptr, text), 0u);
    kavo_fields record;
    record.version = 4;
    f->fields(bytes, nullptr, &record);
    EXPECT_EQ(record.version, -1);
  }
}

}  // namespace
