// Which formats a text is valid in, each read in every form that form
// "any" reads (for UUIDs: hyphenated in either case, 32 digits, braced and
// URN). A text is first reduced to its length and the kinds of characters
// it holds; a format whose lengths or alphabet rule the text out is never
// parsed, so most texts are parsed by one or two formats only.
#include "../kavo.h"
#include "../shared/symbols.h"
#include "registry_internal.h"

namespace {

constexpr int kDecimalDigits = 10;

// The kind of each byte (KAVO_CHARS_*).
struct KindTable {
  uint8_t kind[256];
};
constexpr KindTable make_kind_table() {
  KindTable t{};
  for (int c = 0; c < 256; c++) t.kind[c] = KAVO_CHARS_OTHER;
  // Base 36's digits: ten decimal ones, then the letters in either case.
  for (int i = 0; kavo_symbols::kBase36[i] != '\0'; i++) {
    const bool decimal = i < kDecimalDigits;
    t.kind[static_cast<unsigned char>(kavo_symbols::kBase36[i])] =
        decimal ? KAVO_CHARS_DIGIT : KAVO_CHARS_LOWER;
    t.kind[static_cast<unsigned char>(kavo_symbols::kBase36Upper[i])] =
        decimal ? KAVO_CHARS_DIGIT : KAVO_CHARS_UPPER;
  }
  t.kind[static_cast<unsigned char>('-')] = KAVO_CHARS_DASH;
  t.kind[static_cast<unsigned char>('_')] = KAVO_CHARS_UNDERSCORE;
  return t;
}
constexpr KindTable kKinds = make_kind_table();

// The kinds each format's forms may hold and, where they differ from its
// record's, the lengths of those forms (UUIDs: 32 to 45 characters), from
// the list of formats, so row f is catalogue index f. Formats with no kinds
// (NanoID, Sqids) are never detected.
struct Candidate {
  const kavo_format *record;
  uint8_t kinds;
  uint32_t text_min, text_max;
};
#define KAVO_CANDIDATE(name, chars, min, max, ...) {&kavo_fmt_##name, chars, min, max},
const Candidate kCandidates[] = {KAVO_FORMAT_LIST(KAVO_CANDIDATE)};
#undef KAVO_CANDIDATE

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
  for (uint64_t i = 0; i < length; i++) kinds |= kKinds.kind[static_cast<unsigned char>(text[i])];
  uint32_t found = 0;
  for (uint32_t f = 0; f < sizeof kCandidates / sizeof kCandidates[0]; f++) {
    const Candidate &c = kCandidates[f];
    if (c.kinds == 0 || (kinds & ~c.kinds) != 0 || !fits_length(c, length)) continue;
    if (valid(c.record, text, length)) found |= 1u << f;
  }
  return found;
}
