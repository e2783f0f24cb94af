/* The operations that the codec, sqids, cid and freeform folders lend to the
 * format records (src/registry/formats.cpp) and to the checks of formats
 * without a fixed width (src/registry/text_formats.cpp), grouped by the
 * file that defines them. */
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

/* ulid, typeid (ulid_typeid.cpp): both records use kavo_ulid_find_form;
 * TypeID's time is the uuid record's, checked through its own bytes. */
int kavo_ulid_find_form(const char *form_name);
KAVO_RECORD_OPERATIONS(ulid);
KAVO_TIME_OPERATIONS(ulid);
void kavo_ulid_explain(const char *text, uint64_t length, int form, char *reason);
KAVO_RECORD_OPERATIONS(typeid);
int kavo_typeid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
void kavo_typeid_explain(const char *text, uint64_t length, int form, char *reason);

/* upid (upid.cpp). */
int kavo_upid_find_form(const char *form_name);
KAVO_RECORD_OPERATIONS(upid);
KAVO_TIME_OPERATIONS(upid);
void kavo_upid_explain(const char *text, uint64_t length, int form, char *reason);
int kavo_upid_untimed(const uint8_t *bytes);

/* scru128, scru64, ksuid (scru_ksuid.cpp): one find_form for the three. */
int kavo_scru_find_form(const char *form_name);
KAVO_RECORD_OPERATIONS(scru128);
KAVO_TIME_OPERATIONS(scru128);
void kavo_scru128_explain(const char *text, uint64_t length, int form, char *reason);
KAVO_RECORD_OPERATIONS(scru64);
KAVO_TIME_OPERATIONS(scru64);
void kavo_scru64_explain(const char *text, uint64_t length, int form, char *reason);
KAVO_RECORD_OPERATIONS(ksuid);
KAVO_TIME_OPERATIONS(ksuid);
void kavo_ksuid_explain(const char *text, uint64_t length, int form, char *reason);

/* xid, objectid, snowflake (xid_objectid_snowflake.cpp): one find_form for
 * the three; xid and objectid share the time of their leading 32-bit count
 * of Unix seconds (kavo_seconds_time_in_range, kavo_seconds_time). */
int kavo_xid_find_form(const char *form_name);
KAVO_TIME_OPERATIONS(seconds);
KAVO_RECORD_OPERATIONS(xid);
void kavo_xid_explain(const char *text, uint64_t length, int form, char *reason);
KAVO_RECORD_OPERATIONS(objectid);
void kavo_objectid_explain(const char *text, uint64_t length, int form, char *reason);
KAVO_RECORD_OPERATIONS(snowflake);
KAVO_TIME_OPERATIONS(snowflake);
void kavo_snowflake_explain(const char *text, uint64_t length, int form, char *reason);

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
