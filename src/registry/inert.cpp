// Operations of the formats that are checked and made by routines of their
// own (NanoID, CUID2, Sqids, CID): they have no byte form, so every text is
// refused and nothing is written.
#include "../kavo.h"
#include "registry_internal.h"

extern "C" {

int kavo_inert_find_form(const char *) { return KAVO_FORM_UNKNOWN; }

int kavo_inert_parse(const char *, uint64_t, int, uint8_t *, kavo_context *context) {
  if (context) context->prefix_len = 0;
  return KAVO_PARSE_INVALID;
}

int kavo_inert_time_in_range(const uint8_t *, double, double) { return 0; }

uint64_t kavo_inert_format(const uint8_t *, int, const kavo_context *, char *) { return 0; }

void kavo_inert_fields(const uint8_t *, const kavo_context *, kavo_fields *record) {
  kavo_fields_clear(record);
}

void kavo_inert_time(const uint8_t *, kavo_fields *record) { record->has_time = 0; }

}  // extern "C"
