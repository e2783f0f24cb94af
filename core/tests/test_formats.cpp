// The table of format records.
#include <gtest/gtest.h>

#include <string>

#include "kavo.h"

namespace {

TEST(FormatTable, HoldsTheFourteenRecordsInOrder) {
  const char *names[] = {"uuid", "ulid",     "typeid",    "upid",   "scru128", "scru64", "ksuid",
                         "xid",  "objectid", "snowflake", "nanoid", "cuid2",   "sqids",  "cid"};
  const uint32_t widths[] = {16, 16, 16, 16, 16, 8, 20, 12, 12, 8, 0, 0, 0, 0};
  ASSERT_EQ(kavo_n_formats, 14);
  for (int i = 0; i < kavo_n_formats; i++) {
    EXPECT_STREQ(kavo_formats[i]->name, names[i]);
    EXPECT_EQ(kavo_formats[i]->width, widths[i]) << names[i];
    EXPECT_EQ(kavo_format_find(names[i]), kavo_formats[i]);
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
