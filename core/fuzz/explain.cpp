// Arbitrary text into the reasons and detection: every format in a form
// chosen by the first byte ("any" included). A text refused by a format must
// get a non-empty, terminated reason; an accepted one none; and detection
// must agree with each format's own verdict.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "kavo.h"
#include "registry/registry_internal.h"
#include "shared/reasons.h"

namespace {

constexpr int kFirstForm = KAVO_FORM_ANY;

bool valid(const kavo_format *record, const char *text, uint64_t length, int form) {
  if (record->width == 0) return kavo_text_status(record, text, length) != KAVO_PARSE_INVALID;
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  return record->parse(text, length, form, bytes, &context) != KAVO_PARSE_INVALID;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  // "base64" is the uuid record's last named form, after its own forms.
  static const int last_form = kavo_form_find(&kavo_fmt_uuid, "base64", 0);
  int form = kFirstForm + data[0] % (last_form - kFirstForm + 1);
  size_t length = size - 1;
  // An exact-size heap copy, so a read past the end is caught.
  char *text = static_cast<char *>(malloc(length ? length : 1));
  memcpy(text, data + 1, length);

  bool ascii = true;
  for (size_t i = 0; i < length; i++) ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
  uint32_t found = kavo_detect(text, length);
  for (int32_t f = 0; f < kavo_n_formats; f++) {
    const kavo_format *record = kavo_formats[f];
    // Only the uuid record has named forms.
    int use = record == &kavo_fmt_uuid ? form : (form == KAVO_FORM_ANY ? form : KAVO_FORM_DEFAULT);
    char reason[KAVO_REASON_BUFFER];
    memset(reason, 'x', sizeof reason);
    kavo_explain(record, text, length, use, reason);
    if (memchr(reason, '\0', sizeof reason) == nullptr) abort();
    bool ok = valid(record, text, length, use);
    if (ok != (reason[0] == '\0')) abort();
    bool detected = (found >> f) & 1u;
    if (detected != (ascii && record != &kavo_fmt_nanoid && record != &kavo_fmt_sqids &&
                     valid(record, text, length, KAVO_FORM_ANY)))
      abort();
  }
  free(text);
  return 0;
}
