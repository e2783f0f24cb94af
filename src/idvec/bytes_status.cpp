// Bytes that come from outside (a raw matrix, a BLOB, a number) are an
// identifier of a format only when they have a canonical text that reads
// back as the same bytes: SCRU64 bytes of 36^12 or more have no text, for
// instance. Their status is the one their text would have.
#include <string.h>

#include "planes.h"

extern "C" int32_t kavo_id_bytes_status(const kavo_format *record, const uint8_t *bytes,
                                        const kavo_context *context) {
  char text[KAVO_TEXT_BUFFER];
  uint8_t again[KAVO_BYTES_BUFFER];
  kavo_context reread;
  uint64_t length = record->format(bytes, KAVO_FORM_DEFAULT, context, text);
  if (length == 0 || length > KAVO_TEXT_BUFFER) return KAVO_PARSE_INVALID;
  int status = record->parse(text, length, KAVO_FORM_DEFAULT, again, &reread);
  if (status == KAVO_PARSE_INVALID || memcmp(again, bytes, record->width) != 0)
    return KAVO_PARSE_INVALID;
  return status;
}
