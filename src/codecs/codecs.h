/* The operations of the fixed-width format records (src/registry/formats.cpp),
 * one set per format, grouped by the file that defines them. */
#ifndef KAVO_CODECS_H
#define KAVO_CODECS_H

#include <stdint.h>

#include "../kavo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* uuid: the operations of kavo_fmt_uuid. */
int kavo_uuid_find_form(const char *form_name);
int kavo_uuid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context);
/* TypeID's time check calls this through the kavo_fmt_uuid record, so a change here alters which
   TypeIDs pass as well. */
int kavo_uuid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_uuid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
/* TypeID calls this with a null context and then adds its own prefix to the record, so a null
   context must stay acceptable. */
void kavo_uuid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_uuid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_uuid_time(const uint8_t *bytes, kavo_fields *record);
/* Also TypeID's: the bytes are neither nil nor max and their version
 * nibble is one RFC 9562 leaves unassigned (0, 9 to 15). */
int kavo_uuid_untimed(const uint8_t *bytes);

/* ulid, typeid (ulid_typeid.cpp): both records use kavo_ulid_find_form;
 * TypeID's time check and fields are the uuid record's. */
int kavo_ulid_find_form(const char *form_name);
/* Only exactly 26 symbols can pass. A failed decode leaves bytes untouched, but prefix_len is
   already zeroed by then if a context was given. */
int kavo_ulid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context);
/* The limit is inclusive: with base 900 and allowance 100, a time of 1000 passes and 1001 fails. */
int kavo_ulid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_ulid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_ulid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
/* Splits at the last "_", so "a_b_" plus 26 symbols has the prefix "a_b", while a text that starts
   with its only "_" has an empty prefix and is refused. The prefix is copied into the context only
   after the suffix decodes, so a failure leaves prefix_len at 0. */
int kavo_typeid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                      kavo_context *context);
int kavo_typeid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
/* The text needs room for up to 63 + 1 + 26 = 90 characters. The prefix is copied from the context
   without being checked again, and a null context or a zero prefix_len gives the bare suffix with
   no "_". */
uint64_t kavo_typeid_format(const uint8_t *bytes, int form, const kavo_context *context,
                            char *text);
/* Sets has_prefix to 1 even when the prefix is empty, so readers must look at the prefix text to
   tell whether there was one. */
void kavo_typeid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_ulid_explain(const char *text, uint64_t length, int form, char *reason);
/* Splits the milliseconds into seconds and nanoseconds: 1500 becomes 1 s and 500000000 ns. */
void kavo_ulid_time(const uint8_t *bytes, kavo_fields *record);
/* Reports a prefix fault before looking at the suffix. The suffix's offset goes along with it, 5
   for a text starting "user_". */
void kavo_typeid_explain(const char *text, uint64_t length, int form, char *reason);

/* upid (upid.cpp). */
int kavo_upid_find_form(const char *form_name);
int kavo_upid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context);
int kavo_upid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_upid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_upid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_upid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_upid_time(const uint8_t *bytes, kavo_fields *record);
int kavo_upid_untimed(const uint8_t *bytes);

/* scru128, scru64, ksuid (scru_ksuid.cpp): one find_form for the three. */
int kavo_scru_find_form(const char *form_name);
/* An untimed result is still a successful parse: bytes has been filled by then. */
int kavo_scru128_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                       kavo_context *context);
int kavo_scru128_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_scru128_format(const uint8_t *bytes, int form, const kavo_context *context,
                             char *text);
/* The record is cleared before the time is written, as the reverse order would wipe the time. The
   counter is split: its high part goes to node as hex, its low part to sequence as a number. */
void kavo_scru128_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
/* Builds the value digit by digit, so "000000000010" gives 36, and writes bytes only once all
   twelve digits have passed. That example is untimed, because its timestamp bits are zero. */
int kavo_scru64_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                      kavo_context *context);
int kavo_scru64_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
/* Returns 0 for bytes above the largest twelve-digit value, so callers must handle an empty
   result. Digits are filled from the last to the first, which leaves leading zeros in place. */
uint64_t kavo_scru64_format(const uint8_t *bytes, int form, const kavo_context *context,
                            char *text);
void kavo_scru64_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
/* Unlike the SCRU parsers, this never reports an untimed result: a zero timestamp counts as the
   epoch itself. */
int kavo_ksuid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                     kavo_context *context);
/* The stored seconds count from the KSUID epoch, so that is added before scaling to milliseconds:
   a stored 0 is compared as 1400000000000. */
int kavo_ksuid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_ksuid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_ksuid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_scru128_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_scru128_time(const uint8_t *bytes, kavo_fields *record);
void kavo_scru64_explain(const char *text, uint64_t length, int form, char *reason);
/* Ticks are turned into milliseconds first: tick 5 is 1280 ms, stored as 1 s and 280000000 ns. */
void kavo_scru64_time(const uint8_t *bytes, kavo_fields *record);
void kavo_ksuid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_ksuid_time(const uint8_t *bytes, kavo_fields *record);

/* xid, objectid, snowflake (xid_objectid_snowflake.cpp): one find_form for
 * the three; xid and objectid share the check of their leading seconds. */
int kavo_xid_find_form(const char *form_name);
int kavo_seconds_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
int kavo_xid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                   kavo_context *context);
uint64_t kavo_xid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_xid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
int kavo_objectid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                        kavo_context *context);
uint64_t kavo_objectid_format(const uint8_t *bytes, int form, const kavo_context *context,
                              char *text);
void kavo_objectid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
int kavo_snowflake_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                         kavo_context *context);
int kavo_snowflake_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_snowflake_format(const uint8_t *bytes, int form, const kavo_context *context,
                               char *text);
void kavo_snowflake_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_xid_explain(const char *text, uint64_t length, int form, char *reason);
/* XID and ObjectID: the leading 32-bit count of Unix seconds. */
void kavo_seconds_time(const uint8_t *bytes, kavo_fields *record);
void kavo_objectid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_snowflake_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_snowflake_time(const uint8_t *bytes, kavo_fields *record);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_CODECS_H */
