// Arbitrary text into the uuid record's parse operation, in every form; what
// it accepts must format in every form and read back to the same bytes.
// The first byte picks the form (0 the default, k + 1 the named form k, as
// the seeds in corpus/uuid are numbered), the rest is the text.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "idvec/planes.h"
#include "kavo.h"

namespace {

constexpr int kFirstForm = KAVO_FORM_DEFAULT;

// The index of the record's last named form: the record lists the names in
// index order, comma-separated, its own forms and then its further ones
// (test_uuid.cpp holds both lists to the lookups), so a form added to the
// codec is fuzzed without a change here.
int last_form(const kavo_format &record) {
  int count = 1;
  for (const char *c = record.forms; *c != '\0'; c++) count += *c == ',';
  if (record.more_forms[0] != '\0') count++;
  for (const char *c = record.more_forms; *c != '\0'; c++) count += *c == ',';
  return count - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const kavo_format &uuid = kavo_fmt_uuid;
  static const int kLastForm = last_form(uuid);
  int form = kFirstForm + data[0] % (kLastForm - kFirstForm + 1);
  // An exact-size heap copy, so a read past the end is caught.
  size_t length = size - 1;
  char *text = static_cast<char *>(malloc(length ? length : 1));
  memcpy(text, data + 1, length);

  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  context.canonical = 0;
  int status = uuid.parse(text, length, form, bytes, &context);
  if (status != KAVO_PARSE_INVALID) {
    // Identifier vectors trust a text they hold only when it is canonical.
    char canonical[KAVO_TEXT_BUFFER];
    uint64_t n = uuid.format(bytes, KAVO_FORM_DEFAULT, &context, canonical);
    bool same = n == length && memcmp(canonical, text, n) == 0;
    if (kavo_id_text_canonical(&uuid, text, length, bytes, &context) != static_cast<int>(same))
      abort();
  }
  free(text);
  if (status == KAVO_PARSE_INVALID) return 0;
  if (context.prefix_len != 0) abort();

  kavo_fields record;
  uuid.fields(bytes, &context, &record);
  uuid.time_in_range(bytes, 0, 0);
  for (int out = kFirstForm; out <= kLastForm; out++) {
    char written[KAVO_TEXT_BUFFER];
    uint64_t n = uuid.format(bytes, out, &context, written);
    if (n == 0 || n > KAVO_TEXT_BUFFER) abort();
    uint8_t back[KAVO_BYTES_BUFFER];
    if (uuid.parse(written, n, out, back, &context) != status) abort();
    if (memcmp(back, bytes, 16) != 0) abort();
  }
  return 0;
}
