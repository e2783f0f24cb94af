/* kavo: unique identifiers and binary-to-text encodings.
 *
 * The one header of the library. The core (everything but the `.Call`
 * routines) is host-independent and needs only this file; the routines and
 * the argument steps, which take and return R objects, are declared at the
 * end and become visible when <Rinternals.h> is included first.
 *
 * Every exported symbol has C linkage. Library functions report failure by
 * return codes and never raise errors; only the routines call Rf_error.
 */
#ifndef KAVO_H
#define KAVO_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Registry: the fields record, the parse context and the format records
 * ------------------------------------------------------------------------ */

/* What a format's `fields` operation reports. Each field has an absent
 * value (see kavo_fields_clear) that the fields routine turns into NA. */
typedef struct kavo_fields {
  int32_t has_time;
  int64_t time_s;        /* seconds since 1970-01-01T00:00:00Z, floored */
  int32_t time_ns;       /* 0 .. 999,999,999 within that second */
  const char *time_unit; /* "100ns", "ms", "256ms", "s" */
  int32_t version;
  const char *variant;   /* "ncs", "rfc", "microsoft", "future" */
  char node[44];         /* lower-case hexadecimal */
  int32_t process;
  int32_t sequence;
  char random[44];       /* lower-case hexadecimal */
  int32_t has_prefix;
  char prefix[64];
} kavo_fields;

/* Up to 256 single-bit cells, printed as right-aligned hexadecimal. */
typedef struct kavo_bitbuf {
  uint8_t cells[256];
  int32_t count;
} kavo_bitbuf;

void kavo_fields_clear(kavo_fields *record);
void kavo_bitbuf_add(kavo_bitbuf *buffer, const uint8_t *bytes, int32_t start, int32_t count);
void kavo_bitbuf_hex(const kavo_bitbuf *buffer, char *text);
void kavo_bits_hex(const uint8_t *bytes, int32_t start, int32_t count, char *text);

/* Per-identifier state carried from `parse` to `format` and `fields`: only
 * TypeID keeps its type prefix here. A null context has no prefix. */
typedef struct kavo_context {
  char prefix[64];
  uint64_t prefix_len; /* 0 .. 63; 0 = no prefix */
} kavo_context;

/* Form indices: -1 the default (canonical) form, 0.. the named forms. */
#define KAVO_FORM_DEFAULT (-1)
#define KAVO_FORM_UNKNOWN (-2)

/* Status of a `parse` operation. */
#define KAVO_PARSE_INVALID 0
#define KAVO_PARSE_UNTIMED 1 /* valid; nothing to check against a clock */
#define KAVO_PARSE_TIMED 2   /* valid; `time_in_range` decides */

typedef int (*kavo_find_form_fn)(const char *form_name);
typedef int (*kavo_parse_fn)(const char *text, uint64_t length, int form, uint8_t *bytes,
                             kavo_context *context);
typedef int (*kavo_time_in_range_fn)(const uint8_t *bytes, double base_ms, double allowance_ms);
typedef uint64_t (*kavo_format_fn)(const uint8_t *bytes, int form, const kavo_context *context,
                                   char *text);
typedef void (*kavo_fields_fn)(const uint8_t *bytes, const kavo_context *context,
                               kavo_fields *record);

/* Format classes, shown by the catalogue as words. */
#define KAVO_CLASS_STRUCTURED 0u
#define KAVO_CLASS_ENCODING 1u
#define KAVO_CLASS_SYNTACTIC 2u

/* One identifier format. `kind` and `letter_case` hold the format's class
 * and case description ("class" and "case" are C++ keywords). */
typedef struct kavo_format {
  const char *name;
  uint32_t kind;
  uint32_t width;    /* bytes; 0 = no fixed width */
  uint32_t text_min; /* characters */
  uint32_t text_max; /* characters; 0 = no stated maximum */
  const char *alphabet;
  const char *letter_case;
  const char *time_unit; /* null when the format carries no time */
  const char *epoch;     /* null when the format carries no time */
  const char *forms;     /* comma-separated named forms, in index order */
  kavo_find_form_fn find_form;
  kavo_parse_fn parse;
  kavo_time_in_range_fn time_in_range;
  kavo_format_fn format;
  kavo_fields_fn fields;
} kavo_format;

/* Longest text any format operation writes, and the buffers callers use. */
#define KAVO_TEXT_BUFFER 256
#define KAVO_BYTES_BUFFER 32

extern const kavo_format kavo_fmt_uuid, kavo_fmt_ulid, kavo_fmt_typeid, kavo_fmt_upid,
    kavo_fmt_scru128, kavo_fmt_scru64, kavo_fmt_ksuid, kavo_fmt_xid, kavo_fmt_objectid,
    kavo_fmt_snowflake, kavo_fmt_nanoid, kavo_fmt_cuid2, kavo_fmt_sqids, kavo_fmt_cid;
extern const kavo_format *const kavo_formats[14];
extern const int32_t kavo_n_formats;

const kavo_format *kavo_format_find(const char *name);

/* The inert operations of formats that have their own routines. */
int kavo_inert_find_form(const char *form_name);
int kavo_inert_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                     kavo_context *context);
int kavo_inert_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_inert_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_inert_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);

/* ------------------------------------------------------------------------
 * Encodings (src/encoding)
 * ------------------------------------------------------------------------ */

/* ------------------------------------------------------------------------
 * Format codecs (src/codecs)
 * ------------------------------------------------------------------------ */

/* ------------------------------------------------------------------------
 * Generation (src/generate)
 * ------------------------------------------------------------------------ */

/* ------------------------------------------------------------------------
 * Sqids (src/sqids)
 * ------------------------------------------------------------------------ */

/* ------------------------------------------------------------------------
 * Content identifiers (src/cid)
 * ------------------------------------------------------------------------ */

/* ------------------------------------------------------------------------
 * Free-form identifiers (src/freeform)
 * ------------------------------------------------------------------------ */

/* ------------------------------------------------------------------------
 * Constant word lists (src/tables, generated)
 * ------------------------------------------------------------------------ */

/* The niceware word list: entry i is the word for the 16-bit unit i; 1 to 28
 * lower-case letters each, strictly ascending. */
#define KAVO_NICEWARE_COUNT 65536
extern const char *const kavo_niceware_words[KAVO_NICEWARE_COUNT];

/* The default Sqids blocklist, in ascending byte order. */
#define KAVO_SQIDS_BLOCKLIST_COUNT 560
extern const char *const kavo_sqids_blocklist[KAVO_SQIDS_BLOCKLIST_COUNT];

/* ------------------------------------------------------------------------
 * R host: argument steps and `.Call` routines. Visible only to the files
 * that include <Rinternals.h> first (the *routines.cpp files).
 * ------------------------------------------------------------------------ */
#ifdef R_INTERNALS_H_

const kavo_format *kavo_format_arg(SEXP format);
int kavo_form_arg(const kavo_format *record, SEXP form);
void kavo_require_character(SEXP x);
SEXP kavo_mkchar(const char *bytes, uint64_t length);
/* A terminated text as an R string; NA for null or empty. */
SEXP kavo_text_or_na(const char *text);
/* A list of `count` named columns of the given types, each of length n. */
SEXP kavo_columns(int count, const char *const *names, const SEXPTYPE *types, R_xlen_t n);

/* registry */
SEXP kavo_c_table(SEXP name);
SEXP kavo_c_parse(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms, SEXP normalise);
SEXP kavo_c_format(SEXP x, SEXP format, SEXP form);
SEXP kavo_c_bytes(SEXP x, SEXP format);
SEXP kavo_c_from_bytes(SEXP bytes, SEXP format, SEXP na);
SEXP kavo_c_fields(SEXP x, SEXP format);
SEXP kavo_c_formats(void);
SEXP kavo_c_key(SEXP x, SEXP format);

/* encodings */

/* generation */

/* sqids */

/* cid */

/* free-form */

#endif /* R_INTERNALS_H_ */

#ifdef __cplusplus
}
#endif

#endif /* KAVO_H */
