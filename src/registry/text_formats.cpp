// The formats without a fixed width, checked as texts by the identifier
// routines: NanoID (default alphabet, any length), CUID2, Sqids (default
// configuration, canonical texts only) and CID. None carries a time, so a
// valid text has status 3.
#include <string.h>

#include "../kavo.h"
#include "../shared/format_operations.h"
#include "../shared/scratch.h"
#include "registry_internal.h"

namespace {

constexpr int32_t kValid = 3;
constexpr uint64_t kCidDecodeSlack = 8;  // kavo_cid_parse writes up to length + 8 bytes
constexpr size_t kStackBytes = 256;

int32_t cid_status(const char *text, uint64_t length) {
  kavo_scratch<uint8_t, kStackBytes> bytes(length + kCidDecodeSlack);
  kavo_cid_info info;
  return bytes.ok() && kavo_cid_parse(text, length, bytes.data(), &info) == KAVO_CID_VALID
             ? kValid
             : KAVO_PARSE_INVALID;
}

}  // namespace

extern "C" {

int32_t kavo_text_status(const kavo_format *record, const char *text, uint64_t length) {
  if (record == &kavo_fmt_nanoid) return kavo_nanoid_status(text, length);
  // A CUID2 that begins with a digit is well formed but no CUID2.
  if (record == &kavo_fmt_cuid2)
    return kavo_cuid2_status(text, length) == kValid ? kValid : KAVO_PARSE_INVALID;
  if (record == &kavo_fmt_sqids)
    return kavo_sqids_is_canonical(kavo_sqids_default(), text, length) == 1 ? kValid
                                                                            : KAVO_PARSE_INVALID;
  if (record == &kavo_fmt_cid) return cid_status(text, length);
  return KAVO_PARSE_INVALID;
}

// Only a CID has other texts than its canonical one. A binary CID is never
// longer than its text; its canonical text (base32 after a one-character
// prefix, or base58) needs less than twice that.
uint64_t kavo_text_canonical_room(const kavo_format *record, uint64_t length) {
  return record == &kavo_fmt_cid ? 2 * length + 2 * kCidDecodeSlack : 0;
}

int64_t kavo_text_canonical(const kavo_format *record, const char *text, uint64_t length,
                            char *out) {
  if (kavo_text_canonical_room(record, length) == 0) return -1;
  kavo_scratch<uint8_t, kStackBytes> bytes(length + kCidDecodeSlack);
  kavo_cid_info info;
  if (!bytes.ok() || kavo_cid_parse(text, length, bytes.data(), &info) != KAVO_CID_VALID) return -1;
  int32_t written = kavo_cid_text(bytes.data(), info.size, out);
  return written < 0 ? -1 : written;
}

}  // extern "C"
