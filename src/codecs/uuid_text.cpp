// The text forms of the uuid format: form lookup, text to bytes and bytes to
// text. The five hexadecimal layouts are read and written here directly;
// the encoded forms, one per encoding of the catalogue but hex, go through
// the encoding engine.
//
//   -1, 0 "hex"        0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f   36 characters
//    1 "compact"       0f6ad6c45e8b4d3a9c7e2a1b3c4d5e6f       32
//    2 "urn"           urn:uuid:0f6ad6c4-5e8b-4d3a-...          45
//    3 "braced"        {0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f} 38
//    4 "uppercase"     0F6AD6C4-5E8B-4D3A-9C7E-2A1B3C4D5E6F   36
//    5 .. 16           encodings "base32" .. "words" of the 16 bytes
//   17, 18             encodings "base32pad" and "base64", after the
//                      record's own forms (its `more_forms`)
//
// Hexadecimal digits are read in either case in every form; output is lower
// case except in "uppercase". On input, "any" reads the four hexadecimal
// layouts, told apart by their lengths (36, 32, 45 and 38); the encoded
// forms are left out, since a text of one could be read as another.
#include <stdio.h>
#include <string.h>

#include "../kavo.h"
#include "../shared/format_operations.h"
#include "../shared/hex_digits.h"
#include "../shared/reasons.h"
#include "../shared/uuid_layout.h"

using namespace kavo_uuid;

namespace {

enum Form { kHex = 0, kCompact = 1, kUrn = 2, kBraced = 3, kUppercase = 4, kFirstEncoded = 5 };
constexpr int kHexFormCount = 5;
const char *const kHexFormNames[kHexFormCount] = {"hex", "compact", "urn", "braced", "uppercase"};

// The encoded forms in form-index order, each with its encoding. The first
// twelve are the record's `forms` (which find_form knows); the last two its
// `more_forms`, reached through kavo_form_find.
struct EncodedForm {
  const char *name;
  int32_t encoding;
};
const EncodedForm kEncodedForms[] = {
    {"base32", KAVO_ENC_BASE32},         {"base32rfc", KAVO_ENC_BASE32RFC},
    {"base32hex", KAVO_ENC_BASE32HEX},   {"base36", KAVO_ENC_BASE36},
    {"base58", KAVO_ENC_BASE58},         {"base62", KAVO_ENC_BASE62},
    {"base62sort", KAVO_ENC_BASE62SORT}, {"base64url", KAVO_ENC_BASE64URL},
    {"base64sort", KAVO_ENC_BASE64SORT}, {"alphabet", KAVO_ENC_ALPHABET},
    {"proquint", KAVO_ENC_PROQUINT},     {"words", KAVO_ENC_WORDS},
    {"base32pad", KAVO_ENC_BASE32PAD},   {"base64", KAVO_ENC_BASE64}};
constexpr int kEncodedCount = static_cast<int>(sizeof kEncodedForms / sizeof kEncodedForms[0]);
constexpr int kOwnEncodedCount = 12;
constexpr int kLastEncoded = kFirstEncoded + kEncodedCount - 1;

// The encoding of an encoded form, or -1 for any other form index.
int32_t encoding_of(int form) {
  if (form < kFirstEncoded || form > kLastEncoded) return -1;
  return kEncodedForms[form - kFirstEncoded].encoding;
}

constexpr uint64_t kDashedLength = 36;
constexpr uint64_t kCompactLength = 32;
constexpr char kUrnPrefix[] = "urn:uuid:";
constexpr uint64_t kUrnPrefixLength = sizeof kUrnPrefix - 1;
constexpr uint64_t kBracedLength = kDashedLength + 2;
constexpr uint64_t kMaxEncodedLength = KAVO_TEXT_BUFFER;
constexpr char kSeparator[] = "-";

// Text positions of the 16 digit pairs of the dashed form; the "-" stand
// before the pairs of bytes 4, 6, 8 and 10.
constexpr uint8_t kDashedPairAt[kWidth] = {0,  2,  4,  6,  9,  11, 14, 16,
                                           19, 21, 24, 26, 28, 30, 32, 34};
constexpr uint8_t kDashAt[4] = {8, 13, 18, 23};

// Digit values of both cases; any other byte maps to kNotDigit, whose bit 4
// survives an OR of valid nibbles, so one test at the end finds a bad digit.
constexpr uint8_t kNotDigit = 0x10;
struct DigitTable {
  uint8_t value[256];
};
constexpr DigitTable make_digit_table() {
  DigitTable t{};
  for (int c = 0; c < 256; c++) t.value[c] = kNotDigit;
  for (int d = 0; kavo_symbols::kBase16[d] != '\0'; d++) {
    t.value[static_cast<unsigned char>(kavo_symbols::kBase16[d])] = static_cast<uint8_t>(d);
    t.value[static_cast<unsigned char>(kavo_symbols::kBase16Upper[d])] = static_cast<uint8_t>(d);
  }
  return t;
}
constexpr DigitTable kDigit = make_digit_table();

// Of the hexadecimal digits, only 'A' to 'F' lack this bit.
constexpr unsigned kLowerCaseBit = 0x20;

// Reads 16 bytes of hexadecimal, dashed (36 characters) or compact (32),
// and says whether every digit was a lower-case one. The caller has checked
// the length. A template, so that the digit positions are constants in the
// unrolled loop.
template <bool kDashed>
bool read_hex(const char *text, uint8_t *bytes, bool *lower) {
  const unsigned char *t = reinterpret_cast<const unsigned char *>(text);
  if (kDashed && (t[kDashAt[0]] != '-' || t[kDashAt[1]] != '-' || t[kDashAt[2]] != '-' ||
                  t[kDashAt[3]] != '-'))
    return false;
  unsigned bad = 0, all = kLowerCaseBit;
  for (int i = 0; i < kWidth; i++) {
    int at = kDashed ? kDashedPairAt[i] : 2 * i;
    uint8_t high = kDigit.value[t[at]], low = kDigit.value[t[at + 1]];
    bad |= high | low;
    all &= t[at] & t[at + 1];
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  *lower = all != 0;
  return bad < kNotDigit;
}

void write_hex(const uint8_t *bytes, bool dashed, const char *digits, char *text) {
  if (dashed)
    for (uint8_t at : kDashAt) text[at] = '-';
  for (int i = 0; i < kWidth; i++) {
    kavo_hex_byte(bytes[i], digits, text + (dashed ? kDashedPairAt[i] : 2 * i));
  }
}

// The URN prefix in any letter case.
bool has_urn_prefix(const char *text) {
  for (uint64_t i = 0; i < kUrnPrefixLength; i++) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kUrnPrefix[i]) return false;
  }
  return true;
}

// Decodes into scratch space first, so a refused text leaves `bytes` alone.
bool read_encoded(const char *text, uint64_t length, int form, uint8_t *bytes) {
  if (length > kMaxEncodedLength) return false;
  uint8_t scratch[kMaxEncodedLength + 8];
  int32_t got = kavo_decode_all(encoding_of(form), text, length, nullptr, kWidth, scratch);
  if (got != kWidth) return false;
  memcpy(bytes, scratch, kWidth);
  return true;
}

// The hexadecimal form a text of this length would be written in, for "any".
int hex_form_of_length(uint64_t length) {
  switch (length) {
    case kDashedLength: return kHex;
    case kCompactLength: return kCompact;
    case kUrnPrefixLength + kDashedLength: return kUrn;
    case kBracedLength: return kBraced;
    default: return KAVO_FORM_UNKNOWN;
  }
}

// Reads a text in `form`; `canonical` tells whether it was the default
// form's text exactly (dashed, lower case).
bool read_form(const char *text, uint64_t length, int form, uint8_t *bytes, bool *canonical) {
  if (form == KAVO_FORM_ANY) form = hex_form_of_length(length);
  bool lower = false;
  *canonical = false;
  switch (form) {
    case KAVO_FORM_DEFAULT:
    case kHex:
    case kUppercase:
      if (length != kDashedLength || !read_hex<true>(text, bytes, &lower)) return false;
      *canonical = lower;
      return true;
    case kCompact: return length == kCompactLength && read_hex<false>(text, bytes, &lower);
    case kUrn:
      return length == kUrnPrefixLength + kDashedLength && has_urn_prefix(text) &&
             read_hex<true>(text + kUrnPrefixLength, bytes, &lower);
    case kBraced:
      return length == kBracedLength && text[0] == '{' && text[kBracedLength - 1] == '}' &&
             read_hex<true>(text + 1, bytes, &lower);
    default: return encoding_of(form) >= 0 && read_encoded(text, length, form, bytes);
  }
}

// Reasons for the dashed layout at `offset` within the whole text: a
// misplaced character where a dash belongs, or a digit that is none.
bool explain_dashed(const char *text, uint64_t offset, char *reason) {
  const uint8_t *value_of = kavo_builtin_alphabet(KAVO_ENC_HEX)->value_of;
  int next_dash = 0;
  uint64_t start = 0;
  for (uint64_t at = 0; at < kDashedLength; at++) {
    if (next_dash < 4 && at == kDashAt[next_dash]) {
      if (kavo_reason_alphabet(text + start, at - start, value_of, offset + start, reason) ||
          kavo_reason_literal(text, at, '-', offset, reason))
        return true;
      next_dash++;
      start = at + 1;
    }
  }
  return kavo_reason_alphabet(text + start, kDashedLength - start, value_of, offset + start,
                              reason);
}

void explain_form(const char *text, uint64_t length, int form, char *reason) {
  switch (form) {
    case KAVO_FORM_DEFAULT:
    case kHex:
    case kUppercase:
      if (!kavo_reason_length(length, kDashedLength, kDashedLength, reason))
        explain_dashed(text, 0, reason);
      return;
    case kCompact:
      kavo_reason_encoded(KAVO_ENC_HEX, text, length, kWidth, nullptr, 0, reason);
      return;
    case kUrn:
      if (kavo_reason_length(length, kUrnPrefixLength + kDashedLength,
                             kUrnPrefixLength + kDashedLength, reason))
        return;
      if (!has_urn_prefix(text)) {
        kavo_reason_set("the text does not begin with \"urn:uuid:\"", reason);
        return;
      }
      explain_dashed(text + kUrnPrefixLength, kUrnPrefixLength, reason);
      return;
    case kBraced:
      if (kavo_reason_length(length, kBracedLength, kBracedLength, reason) ||
          kavo_reason_literal(text, 0, '{', 0, reason) ||
          kavo_reason_literal(text, kBracedLength - 1, '}', 0, reason))
        return;
      explain_dashed(text + 1, 1, reason);
      return;
    default:
      if (encoding_of(form) >= 0)
        kavo_reason_encoded(encoding_of(form), text, length, kWidth, nullptr, 0, reason);
  }
}

}  // namespace

extern "C" {

int kavo_uuid_find_form(const char *form_name) {
  for (int i = 0; i < kHexFormCount; i++)
    if (strcmp(form_name, kHexFormNames[i]) == 0) return i;
  for (int k = 0; k < kOwnEncodedCount; k++)
    if (strcmp(form_name, kEncodedForms[k].name) == 0) return kFirstEncoded + k;
  return KAVO_FORM_UNKNOWN;
}

// Valid texts go to the time check when they are "rfc" UUIDs (whose
// version decides) or nil and max (which always pass); other variants carry
// no time this codec can read.
int kavo_uuid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context) {
  if (context != nullptr) context->prefix_len = 0;
  bool canonical;
  if (!read_form(text, length, form, bytes, &canonical)) return KAVO_PARSE_INVALID;
  if (canonical && context != nullptr) context->canonical = 1;
  return is_nil_or_max(bytes) || is_rfc(bytes) ? KAVO_PARSE_TIMED : KAVO_PARSE_UNTIMED;
}

void kavo_uuid_explain(const char *text, uint64_t length, int form, char *reason) {
  if (form == KAVO_FORM_ANY) {
    form = hex_form_of_length(length);
    if (form == KAVO_FORM_UNKNOWN) {
      snprintf(reason, KAVO_REASON_BUFFER,
               "its length is %llu where 32, 36, 38 or 45 characters are expected",
               static_cast<unsigned long long>(length));
      return;
    }
  }
  explain_form(text, length, form, reason);
}

uint64_t kavo_uuid_format(const uint8_t *bytes, int form, const kavo_context *, char *text) {
  switch (form) {
    case KAVO_FORM_DEFAULT:
    case kHex: write_hex(bytes, true, kavo_symbols::kBase16, text); return kDashedLength;
    case kCompact: write_hex(bytes, false, kavo_symbols::kBase16, text); return kCompactLength;
    case kUrn:
      memcpy(text, kUrnPrefix, kUrnPrefixLength);
      write_hex(bytes, true, kavo_symbols::kBase16, text + kUrnPrefixLength);
      return kUrnPrefixLength + kDashedLength;
    case kBraced:
      text[0] = '{';
      write_hex(bytes, true, kavo_symbols::kBase16, text + 1);
      text[kBracedLength - 1] = '}';
      return kBracedLength;
    case kUppercase: write_hex(bytes, true, kavo_symbols::kBase16Upper, text); return kDashedLength;
    default: {
      if (encoding_of(form) < 0) return 0;
      int32_t length = kavo_encode_all(encoding_of(form), bytes, kWidth, nullptr, kSeparator,
                                       sizeof kSeparator - 1, text);
      return length < 0 ? 0 : static_cast<uint64_t>(length);
    }
  }
}

// The format record (kavo_formats takes it from the list in kavo.h), one
// line per kind of field: names and texts, then operations.
// clang-format off
const kavo_format kavo_fmt_uuid = {
    "uuid", KAVO_CLASS_STRUCTURED, kavo_uuid::kWidth, 36, 36, "0-9a-f", "lower; either case on input",
    "100ns (versions 1, 6), ms (version 7)",
    "1582-10-15T00:00:00Z (versions 1, 6), 1970-01-01T00:00:00Z (version 7)",
    "hex,compact,urn,braced,uppercase,base32,base32rfc,base32hex,base36,base58,base62,base62sort,"
    "base64url,base64sort,alphabet,proquint,words",
    kavo_uuid_find_form, kavo_uuid_parse, kavo_uuid_time_in_range, kavo_uuid_format,
    kavo_uuid_fields,
    kavo_uuid_time, kavo_uuid_explain, kavo_uuid_untimed, "base32pad,base64"};
// clang-format on

}  // extern "C"
