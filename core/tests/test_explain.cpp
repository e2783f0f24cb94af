// Reasons why a text is no identifier: one table of invalid texts per
// format with the phrase each must get, and the shared steps on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kavo.h"
#include "registry/registry_internal.h"
#include "shared/reasons.h"

namespace {

// Runs kavo_explain on one text and returns what it wrote. The buffer starts without a value, so
// kavo_explain must write a terminated string for valid texts too; ValidTextsGetNoReason relies on
// getting "" that way. The length is passed on its own, so control and non-ASCII bytes reach the
// library unchanged.
std::string explain(const kavo_format &record, const std::string &text,
                    int form = KAVO_FORM_DEFAULT) {
  char reason[KAVO_REASON_BUFFER];
  kavo_explain(&record, text.data(), text.size(), form, reason);
  return reason;
}

// One row of a table: a text, the record and form it is read under, and the exact phrase expected.
// The record is only pointed at, since the format records live in the library for the whole run.
struct Case {
  const kavo_format *record;
  int form;
  std::string text;
  std::string reason;
};

// A valid hyphenated UUID of 36 characters from which other rows are built: substr(1) leaves 35,
// braces make 38, and "urn:uuid:" in front makes 45.
const std::string kUuid = "017f22e2-79b0-7cc3-98c4-dc0c0c07398f";
// Forms are looked up by name, so the rows do not depend on the numbers the library gives them.
// These must stay above the tables that use them.
const int kUrn = kavo_fmt_uuid.find_form("urn"), kBraced = kavo_fmt_uuid.find_form("braced"),
          kCompact = kavo_fmt_uuid.find_form("compact"),
          kBase58 = kavo_fmt_uuid.find_form("base58"),
          kBase64 = kavo_form_find(&kavo_fmt_uuid, "base64", 0),
          kWords = kavo_fmt_uuid.find_form("words");

// The phrases also pin down which fault is named when a text has several: white space at an end
// comes before the length, and a wrong length before a wrong character. Positions in the phrases
// count from 1 over the whole text, so the 'g' that ends a 36-character UUID is at position 36.
// Changing the wording or the order of checks in the library means changing rows here.
TEST(Explain, EachFormatNamesWhatIsWrong) {
  // Several rows sit just outside a limit. 18446744073709551616 is 2^64, one more than 64 bits
  // hold. A ULID's 26 characters of 5 bits carry 130 bits for a 128-bit value, so a first
  // character of 8 is too large. 22 base64 characters carry 132 bits for 16 bytes, so the last one
  // has 4 unused bits, which '/' sets. For a TypeID the length counts only the part after the
  // prefix, yet the 'H' is at position 8 of the whole text. The literal with \x01 is split because
  // the escape would otherwise take in the f after it.
  const Case cases[] = {
      // uuid
      {&kavo_fmt_uuid, KAVO_FORM_DEFAULT, "", "the text is empty"},
      {&kavo_fmt_uuid, KAVO_FORM_DEFAULT, kUuid.substr(1),
       "its length is 35 where 36 characters are expected"},
      {&kavo_fmt_uuid, KAVO_FORM_ANY, kUuid.substr(1),
       "its length is 35 where 32, 36, 38 or 45 characters are expected"},
      {&kavo_fmt_uuid, KAVO_FORM_DEFAULT, "017f22e2-79b0-7cc3-98c4-dc0c0c07398g",
       "character 'g' at position 36 is not part of the alphabet"},
      {&kavo_fmt_uuid, KAVO_FORM_ANY, "017f22e2_79b0-7cc3-98c4-dc0c0c07398f",
       "character '_' at position 9 should be '-'"},
      {&kavo_fmt_uuid, KAVO_FORM_ANY, "017f22e279b07cc398c4dc0c0c07398_",
       "character '_' at position 32 is not part of the alphabet"},
      {&kavo_fmt_uuid, kCompact,
       "017f22e279b07cc398c4dc0c0c0739\x01"
       "f",
       "character 0x01 at position 31 is not part of the alphabet"},
      // White space at an end is named before the length it changes.
      {&kavo_fmt_uuid, KAVO_FORM_ANY, " " + kUuid,
       "it begins with white space; trimws() removes it"},
      {&kavo_fmt_uuid, KAVO_FORM_ANY, "017f22e279b07cc398c4dc0c0c07398\n",
       "it ends with white space; trimws() removes it"},
      {&kavo_fmt_uuid, kCompact, "\t017f22e279b07cc398c4dc0c0c07398f\r\n",
       "it begins and ends with white space; trimws() removes it"},
      {&kavo_fmt_uuid, KAVO_FORM_ANY, "017f22e2-79b0-7cc3-98c4 dc0c0c07398f",
       "character ' ' at position 24 should be '-'"},
      {&kavo_fmt_uuid, kUrn, "urn:uuix:" + kUuid, "the text does not begin with \"urn:uuid:\""},
      {&kavo_fmt_uuid, KAVO_FORM_ANY, "urn:uuid:017f22e2-79b0-7cc3-98c4-dc0c0c07398z",
       "character 'z' at position 45 is not part of the alphabet"},
      {&kavo_fmt_uuid, kBraced, "(" + kUuid + "}", "character '(' at position 1 should be '{'"},
      {&kavo_fmt_uuid, KAVO_FORM_ANY, "{" + kUuid + ")",
       "character ')' at position 38 should be '}'"},
      {&kavo_fmt_uuid, kBase58, "0000000000000000000000",
       "character '0' at position 1 is not part of the alphabet"},
      {&kavo_fmt_uuid, kBase58, "zzzzzzzzzzzzzzzzzzzzzz",
       "the value is past the largest the format holds"},
      {&kavo_fmt_uuid, kBase58, "zzz", "its length is 3 where 16 to 22 characters are expected"},
      {&kavo_fmt_uuid, kWords, "apple banana", "the words do not spell 16 bytes"},
      {&kavo_fmt_uuid, kBase64,
       "AX8i4nmwfMOYxNwMDAc5j/==", "the unused bits of the last character are not zero"},
      {&kavo_fmt_uuid, kBase64,
       "AX8i4nmwfMOYxNwMDAc5j*==", "character '*' at position 22 is not part of the alphabet"},
      {&kavo_fmt_uuid, KAVO_FORM_DEFAULT, "017f22e2-79b0-7cc3-98c4-dc0c0c0739\xc3\xa9",
       "character at position 35 is not ASCII"},
      // ulid
      {&kavo_fmt_ulid, KAVO_FORM_DEFAULT, "01ARZ3NDEKTSV4RRFFQ69G5FA",
       "its length is 25 where 26 characters are expected"},
      {&kavo_fmt_ulid, KAVO_FORM_DEFAULT, "01ARZ3NDEKTSV4RRFFQ69G5FAU",
       "character 'U' at position 26 is not part of the alphabet"},
      {&kavo_fmt_ulid, KAVO_FORM_DEFAULT, "81ARZ3NDEKTSV4RRFFQ69G5FAV",
       "the value is past the largest the format holds"},
      // typeid
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, "User_01h455vb4pex5vsknk084sn02q",
       "the prefix breaks the rule of a-z and _ only, at position 1"},
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, "user__01h455vb4pex5vsknk084sn02q",
       "the prefix breaks the rule of a letter first and last"},
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, "_01h455vb4pex5vsknk084sn02q",
       "the prefix breaks the rule of 1 to 63 characters"},
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, std::string(64, 'a') + "_01h455vb4pex5vsknk084sn02q",
       "the prefix breaks the rule of 1 to 63 characters"},
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, "user_01H455vb4pex5vsknk084sn02q",
       "character 'H' at position 8 is not part of the alphabet"},
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, "user_01h455vb4pex5vsknk084sn02",
       "its length is 25 where 26 characters are expected"},
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, "81h455vb4pex5vsknk084sn02q",
       "the value is past the largest the format holds"},
      // upid
      {&kavo_fmt_upid, KAVO_FORM_DEFAULT, "user_2accvpp5guht4dts56je5",
       "its length is 26 where 27 characters are expected"},
      {&kavo_fmt_upid, KAVO_FORM_DEFAULT, "user-2accvpp5guht4dts56je5a",
       "character '-' at position 5 should be '_'"},
      {&kavo_fmt_upid, KAVO_FORM_DEFAULT, "user_2accvpp1guht4dts56je5a",
       "character '1' at position 13 is not part of the alphabet"},
      {&kavo_fmt_upid, KAVO_FORM_DEFAULT, "user_2accvpp5guht4dts56je5k",
       "the version is not one the format allows"},
      {&kavo_fmt_upid, KAVO_FORM_DEFAULT, "user_2accvpp5guht4dts56jeza",
       "the value is past the largest the format holds"},
      // scru128, scru64, ksuid
      {&kavo_fmt_scru128, KAVO_FORM_DEFAULT, "036z951mhjikzik2gsl81gr7",
       "its length is 24 where 25 characters are expected"},
      {&kavo_fmt_scru128, KAVO_FORM_DEFAULT, "036z951mhjikzik2gsl81gr7_",
       "character '_' at position 25 is not part of the alphabet"},
      {&kavo_fmt_scru128, KAVO_FORM_DEFAULT, "zzzzzzzzzzzzzzzzzzzzzzzzz",
       "the value is past the largest the format holds"},
      {&kavo_fmt_scru64, KAVO_FORM_DEFAULT, "0u375nxqh5c",
       "its length is 11 where 12 characters are expected"},
      {&kavo_fmt_scru64, KAVO_FORM_DEFAULT, "0u375nxqh5c!",
       "character '!' at position 12 is not part of the alphabet"},
      {&kavo_fmt_ksuid, KAVO_FORM_DEFAULT, "0ujtsYcgvSTl8PAuAdqWYSMnLO",
       "its length is 26 where 27 characters are expected"},
      {&kavo_fmt_ksuid, KAVO_FORM_DEFAULT, "0ujtsYcgvSTl8PAuAdqWYSMnLO-",
       "character '-' at position 27 is not part of the alphabet"},
      {&kavo_fmt_ksuid, KAVO_FORM_DEFAULT, "zzzzzzzzzzzzzzzzzzzzzzzzzzz",
       "the value is past the largest the format holds"},
      // xid, objectid, snowflake
      {&kavo_fmt_xid, KAVO_FORM_DEFAULT, "9m4e2mr0ui3e8a215n4G",
       "character 'G' at position 20 is not part of the alphabet"},
      {&kavo_fmt_xid, KAVO_FORM_DEFAULT, "9m4e2mr0ui3e8a215n41",
       "the unused bits of the last character are not zero"},
      {&kavo_fmt_xid, KAVO_FORM_DEFAULT, "9m4e2mr0ui3e8a215n4",
       "its length is 19 where 20 characters are expected"},
      {&kavo_fmt_objectid, KAVO_FORM_DEFAULT, "507f1f77-bcf86cd79943901",
       "character '-' at position 9 is not part of the alphabet"},
      {&kavo_fmt_objectid, KAVO_FORM_DEFAULT, "507f1f77bcf86cd7994390",
       "its length is 22 where 24 characters are expected"},
      {&kavo_fmt_snowflake, KAVO_FORM_DEFAULT, "012",
       "a number of more than one digit must not begin with 0"},
      {&kavo_fmt_snowflake, KAVO_FORM_DEFAULT, "18446744073709551616",
       "the value is past the largest the format holds"},
      {&kavo_fmt_snowflake, KAVO_FORM_DEFAULT, "184467440737095516160",
       "its length is 21 where 1 to 20 characters are expected"},
      {&kavo_fmt_snowflake, KAVO_FORM_DEFAULT, "12a",
       "character 'a' at position 3 is not part of the alphabet"},
      // the formats without a fixed width
      {&kavo_fmt_nanoid, KAVO_FORM_ANY, "V1StGXR8 Z5jdHi6B-myT",
       "character ' ' at position 9 is not part of the alphabet"},
      {&kavo_fmt_nanoid, KAVO_FORM_ANY, "", "the text is empty"},
      {&kavo_fmt_cuid2, KAVO_FORM_DEFAULT, "a",
       "its length is 1 where 2 to 32 characters are expected"},
      {&kavo_fmt_cuid2, KAVO_FORM_DEFAULT, "tz4a98xxaT96iws9zmbrgj3a",
       "character 'T' at position 10 is not part of the alphabet"},
      {&kavo_fmt_cuid2, KAVO_FORM_DEFAULT, "1z4a98xxat96iws9zmbrgj3a",
       "the first character is not a letter, as every CUID2's is"},
      {&kavo_fmt_sqids, KAVO_FORM_DEFAULT, "86RF07",
       "the text is not the one Sqids text of its numbers"},
      {&kavo_fmt_sqids, KAVO_FORM_DEFAULT, "86Rf0-",
       "character '-' at position 6 is not part of the alphabet"},
      {&kavo_fmt_cid, KAVO_FORM_DEFAULT, "b",
       "its length is 1 where at least 2 characters are expected"},
      {&kavo_fmt_cid, KAVO_FORM_DEFAULT, "!abc",
       "'!' is not a multibase prefix that CIDs are read in"},
      {&kavo_fmt_cid, KAVO_FORM_DEFAULT,
       "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxl1",
       "character '1' at position 59 is not part of the alphabet"},
      {&kavo_fmt_cid, KAVO_FORM_DEFAULT, "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQu0U",
       "character '0' at position 45 is not part of the alphabet"},
      {&kavo_fmt_cid, KAVO_FORM_DEFAULT, "zzz", "the bytes are not a CID of version 0 or 1"},
  };
  // EXPECT lets the remaining rows run after a mismatch. The record's name and the text are added
  // to the message because the two compared strings hold only phrases, which several rows share.
  for (const Case &c : cases)
    EXPECT_EQ(explain(*c.record, c.text, c.form), c.reason) << c.record->name << ": " << c.text;
}

// A valid text must give an empty reason, not a phrase saying that it is valid. The empty text is
// here for Sqids, where it is a valid text, while the table above expects "the text is empty" for
// UUID and Nano ID.
TEST(Explain, ValidTextsGetNoReason) {
  const Case cases[] = {
      {&kavo_fmt_uuid, KAVO_FORM_ANY, "{" + kUuid + "}", ""},
      {&kavo_fmt_typeid, KAVO_FORM_DEFAULT, "user_01h455vb4pex5vsknk084sn02q", ""},
      {&kavo_fmt_sqids, KAVO_FORM_DEFAULT, "86Rf07", ""},
      {&kavo_fmt_sqids, KAVO_FORM_DEFAULT, "", ""},
      {&kavo_fmt_cid, KAVO_FORM_DEFAULT, "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(explain(*c.record, c.text, c.form), "") << c.text;
}

// Calls the building blocks of kavo_explain directly. Each returns 1 after writing a reason and 0
// when it finds nothing wrong, so the return value alone says whether the buffer holds a new
// reason.
TEST(Explain, SharedStepsWriteOnlyOnFailure) {
  // The marker text would be lost if one of the two passing calls below wrote to the buffer, even
  // if it only cleared it.
  char reason[KAVO_REASON_BUFFER] = "untouched";
  // Both bounds are inclusive: a length of 5 passes for 1 to 5.
  EXPECT_EQ(kavo_reason_length(5, 1, 5, reason), 0);
  // The index into the text counts from 0, unlike the positions in the phrases: index 1 of "a-b"
  // is the '-' that is asked for.
  EXPECT_EQ(kavo_reason_literal("a-b", 1, '-', 0, reason), 0);
  EXPECT_STREQ(reason, "untouched");
  // An upper bound of 0 means that there is none, so 7 passes. With the same bounds a length of 0
  // fails below, and the phrase then says "at least 1" in place of a range.
  EXPECT_EQ(kavo_reason_length(7, 1, 0, reason), 0);
  EXPECT_EQ(kavo_reason_length(0, 1, 0, reason), 1);
  EXPECT_STREQ(reason, "its length is 0 where at least 1 characters are expected");
  // Positions are counted from the offset of a piece within the whole text.
  EXPECT_EQ(
      kavo_reason_alphabet("ab!", 3, kavo_builtin_alphabet(KAVO_ENC_BASE62)->value_of, 10, reason),
      1);
  // The '!' has index 2 in the piece and the piece starts at offset 10, so its position counted
  // from 1 is 10 + 2 + 1 = 13.
  EXPECT_STREQ(reason, "character '!' at position 13 is not part of the alphabet");
}

// kavo_reason_late takes the distance past the limit in milliseconds and picks the unit by its
// size. It still has to write a reason when there is no distance to report, as the last two rows
// show.
TEST(Explain, LateTimesSayHowFarPastTheLimit) {
  // past_ms is a double so that it can hold NAN, which stands for a limit that is missing, as well
  // as fractions of a day.
  struct LateCase {
    double past_ms;
    const char *reason;
  };
  // 90000 ms divided by 60000 is 1.5 mins, and 7200000 divided by 3600000 is 2 hours. 418.4 days
  // lose their fraction, while 12345 days keep all five digits and must not turn into a rounded or
  // exponent form.
  const LateCase cases[] = {
      {1, "the time is past the limit by 0.001 secs"},
      {90000, "the time is past the limit by 1.5 mins"},
      {7200000, "the time is past the limit by 2 hours"},
      {86400000.0 * 418.4, "the time is past the limit by 418 days"},
      {86400000.0 * 12345, "the time is past the limit by 12345 days"},
      {NAN, "the time cannot be checked against a missing limit"},
      {0, "the time check refuses it"},
  };
  // The buffer is shared by all rows, so each call has to write a complete, terminated text;
  // otherwise the end of a longer earlier reason would show through.
  char reason[KAVO_REASON_BUFFER];
  for (const LateCase &c : cases) {
    kavo_reason_late(c.past_ms, reason);
    EXPECT_STREQ(reason, c.reason) << c.past_ms;
  }
}

// kavo_detect returns a set of formats as bits, with bit f standing for kavo_formats[f]. Most
// checks compare the whole set, so they fail when an additional format claims the text as well as
// when the right one is missed.
TEST(Detect, FormatsAreFoundInCatalogueOrder) {
  auto bits = [](const std::string &text) { return kavo_detect(text.data(), text.size()); };
  // Finds a record's bit by its address in the table, so the expectations follow the table's order
  // without fixed numbers. A record that is not in the table gives 0, the same value as "no format
  // found". The shift of a 32-bit value works for table positions 0 to 31.
  auto bit = [](const kavo_format &record) {
    for (int32_t f = 0; f < kavo_n_formats; f++)
      if (kavo_formats[f] == &record) return 1u << f;
    return 0u;
  };
  EXPECT_EQ(bits(kUuid), bit(kavo_fmt_uuid));
  // Upper-case hexadecimal digits are accepted for the same format.
  EXPECT_EQ(bits("017F22E2-79B0-7CC3-98C4-DC0C0C07398F"), bit(kavo_fmt_uuid));
  // Every form that form "any" reads.
  EXPECT_EQ(bits("{" + kUuid + "}"), bit(kavo_fmt_uuid));
  EXPECT_EQ(bits("017f22e279b07cc398c4dc0c0c07398f"), bit(kavo_fmt_uuid));
  EXPECT_EQ(bits("URN:UUID:" + kUuid), bit(kavo_fmt_uuid));
  // Round brackets are no UUID form, although the length of 38 matches the braced one.
  EXPECT_EQ(bits("(" + kUuid + ")"), 0u);
  // Equality keeps looser formats out: Nano ID must not appear in the set, although its status
  // check below accepts a text as short as "a".
  EXPECT_EQ(bits("12345"), bit(kavo_fmt_snowflake));
  EXPECT_EQ(bits("abc"), bit(kavo_fmt_cuid2));
  EXPECT_EQ(bits("user_01h455vb4pex5vsknk084sn02q"), bit(kavo_fmt_typeid));
  EXPECT_EQ(bits("bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli"), bit(kavo_fmt_cid));
  EXPECT_EQ(bits("QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU"), bit(kavo_fmt_cid));
  // Only the ULID bit is tested here, so this text may also be reported as another format.
  EXPECT_NE(bits("01ARZ3NDEKTSV4RRFFQ69G5FAV") & bit(kavo_fmt_ulid), 0u);
  // Nothing is detected in the empty text, even though Sqids accepts it as valid.
  EXPECT_EQ(bits(""), 0u);
  EXPECT_EQ(bits("!!"), 0u);
}

// For the formats without a fixed width, kavo_text_status gives 3 for a text it accepts and 0 for
// one it refuses. A 0 for a fixed-width format does not mean that the text is invalid, as the
// valid UUID below shows.
TEST(TextFormats, StatusAndCanonicalText) {
  auto status = [](const kavo_format &record, const std::string &text) {
    return kavo_text_status(&record, text.data(), text.size());
  };
  EXPECT_EQ(status(kavo_fmt_nanoid, "V1StGXR8_Z5jdHi6B-myT"), 3);
  EXPECT_EQ(status(kavo_fmt_nanoid, "a"), 3);
  EXPECT_EQ(status(kavo_fmt_nanoid, "a+"), 0);
  EXPECT_EQ(status(kavo_fmt_cuid2, "tz4a98xxat96iws9zmbrgj3a"), 3);
  EXPECT_EQ(status(kavo_fmt_cuid2, "1z4a98xxat96iws9zmbrgj3a"), 0);
  EXPECT_EQ(status(kavo_fmt_sqids, "86Rf07"), 3);
  // Differs from the accepted text only in the case of one letter. Its characters are all in the
  // alphabet, but it is not the text that its numbers encode to, so it is refused.
  EXPECT_EQ(status(kavo_fmt_sqids, "86RF07"), 0);
  EXPECT_EQ(status(kavo_fmt_cid, "bag2ciqqfjb24bxcb"), 3);
  EXPECT_EQ(status(kavo_fmt_uuid, kUuid), 0);  // fixed-width formats are not checked here

  // A CID in another multibase comes back as base32; other formats' texts
  // are their own canonical text.
  const std::string upper = "BAFKREIGGEFVBNAIXBNW4PJDASBDO67PKR22AZRX3WFSCBJGA3X4RNZKXLI";
  char out[256];
  // The room is asked for before converting, because the result may differ in length from the
  // input. For these 59 characters at least 118 must be offered.
  ASSERT_GE(kavo_text_canonical_room(&kavo_fmt_cid, upper.size()), 2 * upper.size());
  // The return value is the length of the text written, and the string below is built from it
  // without relying on a terminator.
  int64_t n = kavo_text_canonical(&kavo_fmt_cid, upper.data(), upper.size(), out);
  EXPECT_EQ(std::string(out, static_cast<size_t>(n)),
            "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli");
  // A room of 0 and a result of -1 both say that there is no conversion for this format, so a
  // caller keeps the text it already has.
  EXPECT_EQ(kavo_text_canonical_room(&kavo_fmt_sqids, 6), 0u);
  EXPECT_EQ(kavo_text_canonical(&kavo_fmt_sqids, "86Rf07", 6, out), -1);
}

}  // namespace
