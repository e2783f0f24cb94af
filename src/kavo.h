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

/* Catalogue numbers of the thirteen binary-to-text encodings, in the order
 * of their names ("hex", "base32", ..., "words"). */
#define KAVO_ENC_HEX 0
#define KAVO_ENC_BASE32 1
#define KAVO_ENC_BASE32RFC 2
#define KAVO_ENC_BASE32HEX 3
#define KAVO_ENC_BASE36 4
#define KAVO_ENC_BASE58 5
#define KAVO_ENC_BASE62 6
#define KAVO_ENC_BASE62SORT 7
#define KAVO_ENC_BASE64URL 8
#define KAVO_ENC_BASE64SORT 9
#define KAVO_ENC_ALPHABET 10
#define KAVO_ENC_PROQUINT 11
#define KAVO_ENC_WORDS 12
#define KAVO_ENC_COUNT 13

/* Engine results beside a length (0 or more). */
#define KAVO_ENC_REFUSED (-1)
#define KAVO_ENC_NO_MEMORY (-2)

/* A symbol table: symbol i is the digit of value i; `value_of` maps a byte to
 * its digit value, 255 for a byte that is no symbol. Built-in records may
 * also map the other case of each letter. A plain value; owns nothing. */
#define KAVO_ALPHABET_MIN 2
#define KAVO_ALPHABET_MAX 94
#define KAVO_NOT_A_SYMBOL 255u
typedef struct kavo_alphabet {
  char symbols[256]; /* `count` symbols, then a zero byte */
  int32_t count;     /* the radix */
  uint8_t value_of[256];
} kavo_alphabet;

/* Bits per symbol of each catalogue number; 0 for the non-bit-group ones. */
extern const int32_t kavo_enc_bits_per_symbol[KAVO_ENC_COUNT];
/* The 57 symbols of the default "alphabet" encoding (base58 without "1"). */
extern const char kavo_shortuuid_alphabet[];

int32_t kavo_enc_find(const char *name);        /* -1 when unknown */
const char *kavo_enc_name(int32_t number);      /* null outside 0..12 */
/* 0, or -1 when not 2 to 94 distinct bytes of 0x21..0x7E. */
int32_t kavo_alphabet_init(kavo_alphabet *record, const char *symbols, uint64_t length);
/* The built-in record of catalogue number 0 to 10 (built on first use). */
const kavo_alphabet *kavo_builtin_alphabet(int32_t number);

/* Dispatchers by catalogue number. `alphabet` (or null) is read by number
 * 10 only, `sep` by 11 and 12 only; `size` < 0 accepts any byte count. No
 * terminator is written. Results: length, -1 refused, -2 out of memory. */
int32_t kavo_encode(int32_t number, const uint8_t *data, uint64_t len,
                    const kavo_alphabet *alphabet, const char *sep, uint64_t sep_len, char *out);
int32_t kavo_decode(int32_t number, const char *text, uint64_t len,
                    const kavo_alphabet *alphabet, int32_t size, uint8_t *out);
/* Buffer bounds: text for `len` bytes, bytes for a text of `len` bytes. */
uint64_t kavo_enc_max_len(int32_t number, uint64_t len, const kavo_alphabet *alphabet,
                          uint64_t sep_len);
uint64_t kavo_dec_max_len(uint64_t len);
/* Digits for `len` bytes in fixed-width radix mode. */
uint64_t kavo_radix_width(uint64_t len, int32_t radix);

/* Bit-group codecs (4, 5 or 6 bits per symbol). */
int32_t kavo_enc_bits(const uint8_t *data, uint64_t len, int32_t bits, int32_t right_align,
                      const char *symbols, char *out);
int32_t kavo_dec_bits(const char *text, uint64_t len, int32_t bits, int32_t right_align,
                      const uint8_t *value_of, int32_t size, uint8_t *out);
/* Radix codecs: fixed width (keep_zeros 0) or leading zeros kept (1). */
int32_t kavo_enc_radix(const uint8_t *data, uint64_t len, const kavo_alphabet *alphabet,
                       int32_t keep_zeros, char *out);
int32_t kavo_dec_radix(const char *text, uint64_t len, const kavo_alphabet *alphabet,
                       int32_t keep_zeros, int32_t size, uint8_t *out);

/* Word codecs: one proquint or niceware word per two bytes. */
int32_t kavo_enc_proquint(const uint8_t *data, uint64_t len, const char *sep, uint64_t sep_len,
                          char *out);
int32_t kavo_dec_proquint(const char *text, uint64_t len, uint8_t *out);
int32_t kavo_enc_words(const uint8_t *data, uint64_t len, const char *sep, uint64_t sep_len,
                       char *out);
int32_t kavo_dec_words(const char *text, uint64_t len, uint8_t *out);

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

/* What kavo_cid_read learns from a binary CID. */
typedef struct kavo_cid_info {
  int32_t version;     /* 0 or 1 */
  uint64_t codec;      /* content codec (multicodec code) */
  uint64_t hash;       /* hash function (multicodec code) */
  uint64_t digest_len; /* digest bytes */
  uint64_t digest_off; /* position of the digest's first byte */
  uint64_t size;       /* bytes of the whole binary CID */
} kavo_cid_info;

/* Levels of a CID. */
#define KAVO_CID_INVALID 0
#define KAVO_CID_BAD_DIGEST 1 /* well formed, but the digest length contradicts the hash */
#define KAVO_CID_VALID 2

/* An unsigned varint of 1 to 9 bytes in its shortest form: bytes consumed,
 * or 0 (nothing stored) when none starts at `bytes`. */
uint64_t kavo_varint_read(const uint8_t *bytes, uint64_t len, uint64_t *value);
/* Level of a binary CID; `info` is always written. */
int32_t kavo_cid_read(const uint8_t *bytes, uint64_t len, kavo_cid_info *info);
/* Name of a code in the built-in multicodec table, or null. */
const char *kavo_multicodec_name(uint64_t code);
/* Level of a CID text; `bytes` receives the binary and must hold len + 8. */
int32_t kavo_cid_parse(const char *text, uint64_t len, uint8_t *bytes, kavo_cid_info *info);
/* Canonical text of a binary CID ("b" base32 for version 1, "Qm..." base58
 * for version 0): its length, or -1 for no CID. `out` holds 2 * len + 8. */
int32_t kavo_cid_text(const uint8_t *bytes, uint64_t len, char *out);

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
int32_t kavo_enc_form_arg(SEXP form);
const kavo_alphabet *kavo_alphabet_arg(SEXP alphabet, kavo_alphabet *record);
SEXP kavo_c_encode(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep);
SEXP kavo_c_decode(SEXP text, SEXP form, SEXP alphabet, SEXP size);

/* generation */

/* sqids */

/* cid */
SEXP kavo_c_cid_parse(SEXP x);
SEXP kavo_c_cid_text(SEXP x);

/* free-form */

#endif /* R_INTERNALS_H_ */

#ifdef __cplusplus
}
#endif

#endif /* KAVO_H */
