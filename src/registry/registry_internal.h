/* The registry's own steps, shared with the routines: the inert operations
 * of the formats that have routines of their own, the checks of formats
 * without a fixed width, and detection. */
#ifndef KAVO_REGISTRY_INTERNAL_H
#define KAVO_REGISTRY_INTERNAL_H

#include <stdint.h>

#include "../kavo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The inert operations of formats that have their own routines. */
int kavo_inert_find_form(const char *form_name);
KAVO_RECORD_OPERATIONS(inert);
KAVO_TIME_OPERATIONS(inert);

/* Formats without a fixed width are checked as texts (text_formats.cpp):
 * NanoID in its default alphabet, any length; CUID2; Sqids in the default
 * alphabet and blocklist, canonical texts only; CID. None carries a time,
 * so the status is 0 or 3. */
int32_t kavo_text_status(const kavo_format *record, const char *text, uint64_t length);
/* Bytes of `out` that kavo_text_canonical needs for a text of `length`;
 * 0 when a valid text is always its own canonical text. */
uint64_t kavo_text_canonical_room(const kavo_format *record, uint64_t length);
/* The canonical text of a valid text in `out` and its length, or -1 when
 * the canonical text is the text itself. */
int64_t kavo_text_canonical(const kavo_format *record, const char *text, uint64_t length,
                            char *out);

/* Which formats a text is valid in, as bits (1 << catalogue index): every
 * fixed-width format in the forms of form "any", CUID2 and CID. NanoID and Sqids
 * are left out, since nearly every short text is one. Formats are ruled out
 * by length and by the kinds of characters present before any is parsed. */
uint32_t kavo_detect(const char *text, uint64_t length);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_REGISTRY_INTERNAL_H */
