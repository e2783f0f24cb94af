// Which formats a text is valid in, each read in every form that form
// "any" reads (for UUIDs: hyphenated in either case, 32 digits, braced and
// URN). A text is first reduced to its length and the kinds of characters
// it holds; a format whose lengths or alphabet rule the text out is never
// parsed, so most texts are parsed by one or two formats only.
#include "../kavo.h"
#include "registry_internal.h"

namespace {

// Kinds of characters, one bit each.
enum Kind : uint8_t {
  kDigit = 1,
  kLower = 2,
  kUpper = 4,
  kDash = 8,
  kUnderscore = 16,
  kOther = 32,
  kAnyKind = 63
};

struct KindTable {
  uint8_t kind[256];
};
constexpr KindTable make_kind_table() {
  KindTable t{};
  for (int c = 0; c < 256; c++) t.kind[c] = kOther;
  for (int c = '0'; c <= '9'; c++) t.kind[c] = kDigit;
  for (int c = 'a'; c <= 'z'; c++) t.kind[c] = kLower;
  for (int c = 'A'; c <= 'Z'; c++) t.kind[c] = kUpper;
  t.kind[(unsigned char)'-'] = kDash;
  t.kind[(unsigned char)'_'] = kUnderscore;
  return t;
}
constexpr KindTable kKinds = make_kind_table();

constexpr uint8_t kAlphanumeric = kDigit | kLower | kUpper;

// The kinds each format's forms may hold, in catalogue order, and for
// UUIDs the lengths of their forms (32 to 45 characters; the other formats
// take their record's). NanoID and Sqids (no kinds) are never detected.
struct Candidate {
  const kavo_format *record;
  uint8_t kinds;
  uint32_t text_min = 0, text_max = 0;
};
constexpr uint32_t kUuidShortest = 32, kUuidLongest = 45;
const Candidate kCandidates[] = {{&kavo_fmt_uuid, kAnyKind, kUuidShortest, kUuidLongest},
                                 {&kavo_fmt_ulid, kAlphanumeric},
                                 {&kavo_fmt_typeid, kDigit | kLower | kUnderscore},
                                 {&kavo_fmt_upid, kDigit | kLower | kUnderscore},
                                 {&kavo_fmt_scru128, kAlphanumeric},
                                 {&kavo_fmt_scru64, kAlphanumeric},
                                 {&kavo_fmt_ksuid, kAlphanumeric},
                                 {&kavo_fmt_xid, kDigit | kLower},
                                 {&kavo_fmt_objectid, kAlphanumeric},
                                 {&kavo_fmt_snowflake, kDigit},
                                 {&kavo_fmt_nanoid, 0},
                                 {&kavo_fmt_cuid2, kDigit | kLower},
                                 {&kavo_fmt_sqids, 0},
                                 {&kavo_fmt_cid, kAnyKind}};
static_assert(sizeof kCandidates / sizeof kCandidates[0] == 14, "one candidate per format");

constexpr int32_t kValid = 3;

bool fits_length(const Candidate &c, uint64_t length) {
  uint32_t min = c.text_max != 0 ? c.text_min : c.record->text_min;
  uint32_t max = c.text_max != 0 ? c.text_max : c.record->text_max;
  return length >= min && (max == 0 || length <= max);
}

bool valid(const kavo_format *record, const char *text, uint64_t length) {
  if (record->width == 0) return kavo_text_status(record, text, length) == kValid;
  uint8_t bytes[KAVO_BYTES_BUFFER];
  return record->parse(text, length, KAVO_FORM_ANY, bytes, nullptr) != KAVO_PARSE_INVALID;
}

}  // namespace

extern "C" uint32_t kavo_detect(const char *text, uint64_t length) {
  uint8_t kinds = 0;
  for (uint64_t i = 0; i < length; i++) kinds |= kKinds.kind[(unsigned char)text[i]];
  uint32_t found = 0;
  for (uint32_t f = 0; f < sizeof kCandidates / sizeof kCandidates[0]; f++) {
    const Candidate &c = kCandidates[f];
    if (c.kinds == 0 || (kinds & ~c.kinds) != 0 || !fits_length(c, length)) continue;
    if (valid(c.record, text, length)) found |= 1u << f;
  }
  return found;
}
