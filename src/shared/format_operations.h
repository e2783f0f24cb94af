/* The operations that one folder lends to another: the UUID codec's, which
 * TypeID's record and the name-based generator also use, and those the
 * freeform, sqids and cid folders lend to the records of the formats without
 * a fixed width (src/registry/formats.cpp) and to their checks
 * (src/registry/text_formats.cpp), grouped by the file that defines them.
 * A fixed-width format's record lives in its codec file, so its other
 * operations need no declaration here. */
#ifndef KAVO_SHARED_FORMAT_OPERATIONS_H
#define KAVO_SHARED_FORMAT_OPERATIONS_H

#include <stdint.h>

#include "../kavo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* uuid (uuid_text.cpp, uuid_fields.cpp). */
int kavo_uuid_find_form(const char *form_name);
KAVO_RECORD_OPERATIONS(uuid);
KAVO_TIME_OPERATIONS(uuid);
void kavo_uuid_explain(const char *text, uint64_t length, int form, char *reason);
/* Also TypeID's: the bytes are neither nil nor max and their version
 * nibble is one RFC 9562 leaves unassigned (0, 9 to 15). */
int kavo_uuid_untimed(const uint8_t *bytes);

/* Formats without a fixed width. NanoID in its default alphabet and CUID2
 * (src/freeform/text_checks.cpp) give a status on the scale 0 to 3. */
int32_t kavo_nanoid_status(const char *text, uint64_t length);
void kavo_nanoid_explain(const char *text, uint64_t length, int form, char *reason);
#define KAVO_CUID2_MIN 2 /* characters of a CUID2 */
#define KAVO_CUID2_MAX 32
int32_t kavo_cuid2_status(const char *text, uint64_t length);
void kavo_cuid2_explain(const char *text, uint64_t length, int form, char *reason);
/* Sqids (src/sqids/canonical.cpp): the context of the default alphabet, no
 * minimum length and the default blocklist, built on first use; whether
 * `text` is exactly what the encoder writes for the numbers it decodes to
 * (1), not (0), or memory for the check ran out (-1). */
const kavo_sqids *kavo_sqids_default(void);
int32_t kavo_sqids_is_canonical(const kavo_sqids *context, const char *text, uint64_t length);
void kavo_sqids_explain(const char *text, uint64_t length, int form, char *reason);
/* CID (src/cid/explain.cpp). */
void kavo_cid_explain(const char *text, uint64_t length, int form, char *reason);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_SHARED_FORMAT_OPERATIONS_H */
