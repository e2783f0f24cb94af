/*
 * Checks name-based uuids of versions 3 and 5 against published results, singly and in batches.
 * The generating tests take a namespace's 16 bytes from kavo_uuid_namespace, pass them with arrays
 * of name pointers and lengths to kavo_gen_uuid_name, and compare the output as uuid text. Single
 * results go through one(), which the published examples pin down, so the batch test can use it as
 * its reference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generate/generate_internal.h"
#include "kavo.h"
#include "shared/format_operations.h"

namespace {

std::string uuid_text(const uint8_t *bytes) {
  char text[KAVO_TEXT_BUFFER];
  uint64_t length = kavo_uuid_format(bytes, KAVO_FORM_DEFAULT, nullptr, text);
  return std::string(text, length);
}

// Runs a batch of one. The name goes in as pointer and length, so an empty name is a valid pointer
// with length 0, which is not the same as a null pointer.
std::string one(int32_t version, const char *space, const std::string &name) {
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(name.data());
  uint64_t length = name.size();
  uint8_t out[16];
  EXPECT_EQ(kavo_gen_uuid_name(1, version, kavo_uuid_namespace(space, std::strlen(space)), 1,
                               &bytes, &length, out),
            0);
  return uuid_text(out);
}

// RFC 9562 appendix A.2 and A.4, and Python's uuid3/uuid5 of the empty name.
TEST(UuidName, PublishedExamples) {
  EXPECT_EQ(one(3, "dns", "www.example.com"), "5df41881-3aed-3515-88a7-2f4a814cf09e");
  EXPECT_EQ(one(5, "dns", "www.example.com"), "2ed6657d-e927-568b-95e1-2665a8aea6a2");
  EXPECT_EQ(one(3, "dns", ""), "c87ee674-4ddc-3efe-a74e-dfe25da5d7b3");
  EXPECT_EQ(one(5, "dns", ""), "4ebd0208-8328-5d69-8c44-ec50939c0967");
}

TEST(UuidName, NamespacesByName) {
  const char *names[] = {"dns", "url", "oid", "x500"};
  const uint8_t fourth_byte[] = {0x10, 0x11, 0x12, 0x14};
  for (int i = 0; i < 4; i++) {
    const uint8_t *space = kavo_uuid_namespace(names[i], std::strlen(names[i]));
    ASSERT_NE(space, nullptr) << names[i];
    // The four namespaces differ only in byte 3, so the text after the first eight digits is the
    // same for all.
    EXPECT_EQ(uuid_text(space).substr(8), "-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(space[3], fourth_byte[i]);
  }
  // Shortened, lengthened and upper case names must give null, so the match is exact.
  for (const char *other : {"", "dn", "dnsx", "DNS", "x50"})
    EXPECT_EQ(kavo_uuid_namespace(other, std::strlen(other)), nullptr) << other;
  // The length decides, not a terminator.
  EXPECT_NE(kavo_uuid_namespace("dns!", 3), nullptr);
}

// One namespace per element, one for all, and skipped elements.
TEST(UuidName, BatchesFollowTheirNamespaces) {
  const uint8_t *dns = kavo_uuid_namespace("dns", 3);
  const uint8_t *url = kavo_uuid_namespace("url", 3);
  // Three namespaces of 16 bytes in a row, one for each element, including the one that is
  // skipped.
  std::vector<uint8_t> spaces(dns, dns + 16);
  spaces.insert(spaces.end(), url, url + 16);
  spaces.insert(spaces.end(), dns, dns + 16);
  const std::string text = "www.example.com";
  const uint8_t *name = reinterpret_cast<const uint8_t *>(text.data());
  // The null pointer, not the length 0, marks the element to skip.
  const uint8_t *names[3] = {name, name, nullptr};
  uint64_t lengths[3] = {text.size(), text.size(), 0};
  uint8_t out[48];
  // The fill value lets the loop below prove that the skipped element's 16 output bytes are never
  // written.
  std::memset(out, 0xEE, sizeof out);
  ASSERT_EQ(kavo_gen_uuid_name(3, 5, spaces.data(), 0, names, lengths, out), 0);
  EXPECT_EQ(uuid_text(out), one(5, "dns", text));
  EXPECT_EQ(uuid_text(out + 16), one(5, "url", text));
  for (int i = 32; i < 48; i++) EXPECT_EQ(out[i], 0xEE);
  // With the flag at 1 the single url namespace serves both elements, so equal names give equal
  // uuids.
  ASSERT_EQ(kavo_gen_uuid_name(2, 3, url, 1, names, lengths, out), 0);
  EXPECT_EQ(uuid_text(out), uuid_text(out + 16));
  EXPECT_EQ(uuid_text(out), one(3, "url", text));
}

TEST(UuidName, OnlyVersionsThreeAndFive) {
  const uint8_t *name = reinterpret_cast<const uint8_t *>("a");
  uint64_t length = 1;
  uint8_t out[16];
  for (int32_t version : {0, 1, 4, 6, 7, 8, 16})
    EXPECT_EQ(kavo_gen_uuid_name(1, version, kavo_uuid_namespace("dns", 3), 1, &name, &length, out),
              -1);
  // An empty batch succeeds even with null name and length arrays.
  EXPECT_EQ(kavo_gen_uuid_name(0, 5, kavo_uuid_namespace("dns", 3), 1, nullptr, nullptr, out), 0);
}

}  // namespace
