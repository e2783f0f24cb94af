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
 * TypeID keeps its type prefix here. A null context has no prefix.
 * `canonical` is a hint from `parse` to a caller that wants the canonical
 * text: a parser that can tell at no cost that the text it read is the
 * default form's text, byte for byte, sets it to 1, which spares writing
 * the text again to compare. Parsers never clear it; the caller does. */
typedef struct kavo_context {
  char prefix[64];
  uint64_t prefix_len; /* 0 .. 63; 0 = no prefix */
  int canonical;
} kavo_context;

/* Form indices: -1 the default (canonical) form, 0.. the named forms of
 * the record's `forms`, then those of its `more_forms`. On input only,
 * "any" reads every form that no other form's text can be mistaken for
 * (for most formats: the default form). `find_form` knows only `forms`;
 * kavo_form_find knows them all and "any". */
#define KAVO_FORM_DEFAULT (-1)
#define KAVO_FORM_UNKNOWN (-2)
#define KAVO_FORM_ANY (-3)

/* Status of a `parse` operation. */
#define KAVO_PARSE_INVALID 0
#define KAVO_PARSE_UNTIMED 1 /* valid; nothing to check against a clock */
#define KAVO_PARSE_TIMED 2   /* valid; `time_in_range` decides */

typedef int (*kavo_find_form_fn)(const char *form_name);
typedef int (*kavo_parse_fn)(const char *text, uint64_t length, int form, uint8_t *bytes,
                             kavo_context *context);
typedef int (*kavo_time_in_range_fn)(const uint8_t *bytes, double base_ms, double allowance_ms);
/* Writes the text of `width` bytes and returns its length; 0 when the bytes
 * have no text in the format (SCRU64 bytes of 36^12 or more), which
 * routines report as NA. */
typedef uint64_t (*kavo_format_fn)(const uint8_t *bytes, int form, const kavo_context *context,
                                   char *text);
typedef void (*kavo_fields_fn)(const uint8_t *bytes, const kavo_context *context,
                               kavo_fields *record);
/* Only the time of the fields: sets `has_time` and, when there is a time,
 * `time_s`, `time_ns` and `time_unit`; leaves the rest of the record. */
typedef void (*kavo_time_fn)(const uint8_t *bytes, kavo_fields *record);
/* Why `parse` refuses a non-empty ASCII text in `form`: a short English
 * phrase, terminated, of less than KAVO_REASON_BUFFER bytes. Nothing is
 * written when the operation finds no fault. */
#define KAVO_REASON_BUFFER 160
typedef void (*kavo_explain_fn)(const char *text, uint64_t length, int form, char *reason);
/* Nonzero when a valid identifier that `parse` sends to the time check
 * carries no time the format defines (a UUID of an unassigned version, a
 * UPID of a version other than 6): `time_in_range` refuses it, and the
 * checking routines that tell the two apart report it as untimed rather
 * than late. Null when every such identifier has a time. */
typedef int (*kavo_untimed_fn)(const uint8_t *bytes);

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
  kavo_time_fn time;
  kavo_explain_fn explain;
  kavo_untimed_fn untimed;
  const char *more_forms; /* comma-separated forms after `forms`; "" for none */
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
/* A form index of any form the record reads: "any" (KAVO_FORM_ANY, only
 * where `any_allowed`), a name of `forms` or of `more_forms`; else
 * KAVO_FORM_UNKNOWN. */
int kavo_form_find(const kavo_format *record, const char *form_name, int any_allowed);
/* The status of bytes that `parse` found valid with a time to check
 * (KAVO_PARSE_TIMED): KAVO_STATUS_IN_TIME when their time is no later than
 * base_ms + allowance_ms, else KAVO_STATUS_LATE; with `untimed`, an
 * identifier the format defines no time for is KAVO_PARSE_UNTIMED instead. */
#define KAVO_STATUS_LATE 2
#define KAVO_STATUS_IN_TIME 3
int32_t kavo_timed_status(const kavo_format *record, const uint8_t *bytes, double base_ms,
                          double allowance_ms, int untimed);

/* The inert operations of formats that have their own routines. */
int kavo_inert_find_form(const char *form_name);
int kavo_inert_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                     kavo_context *context);
int kavo_inert_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_inert_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_inert_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_inert_time(const uint8_t *bytes, kavo_fields *record);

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

/* Reasons (explain.cpp). kavo_explain writes why `text` is no identifier of
 * `record` in `form`, or the empty text when it is one. The kavo_reason_*
 * steps serve the records' explain operations: each writes a phrase and
 * returns 1 when the text fails its test, else returns 0 and writes
 * nothing. Positions in phrases count characters from 1; `offset` is the
 * position of `text` within the whole text. */
void kavo_explain(const kavo_format *record, const char *text, uint64_t length, int form,
                  char *reason);
int32_t kavo_reason_length(uint64_t length, uint64_t min, uint64_t max, char *reason);
/* Every byte must have a value below KAVO_NOT_A_SYMBOL in `value_of`. */
int32_t kavo_reason_alphabet(const char *text, uint64_t length, const uint8_t *value_of,
                             uint64_t offset, char *reason);
/* The byte at `at` must be `expected`. */
int32_t kavo_reason_literal(const char *text, uint64_t at, char expected, uint64_t offset,
                            char *reason);
/* A text of encoding `number` (0 to 12) must decode to exactly `width`
 * bytes: its length against those of the smallest and largest values, its
 * symbols (`value_of`, or the encoding's own when null), then the value. */
int32_t kavo_reason_encoded(int32_t number, const char *text, uint64_t length, uint64_t width,
                            const uint8_t *value_of, uint64_t offset, char *reason);
/* How far a time lies past the limit, in milliseconds; NaN for a limit
 * that is not a number, and a value not above 0 when the time check failed
 * for another reason. */
void kavo_reason_late(double past_ms, char *reason);
/* Copies a fixed phrase; always returns 1. */
int32_t kavo_reason_set(const char *phrase, char *reason);

/* Which formats a text is valid in, as bits (1 << catalogue index): every
 * fixed-width format in the forms of form "any", CUID2 and CID. NanoID and Sqids
 * are left out, since nearly every short text is one. Formats are ruled out
 * by length and by the kinds of characters present before any is parsed. */
uint32_t kavo_detect(const char *text, uint64_t length);

/* ------------------------------------------------------------------------
 * Encodings (src/encoding)
 * ------------------------------------------------------------------------ */

/* Catalogue numbers of the thirteen binary-to-text encodings, in the order
 * of their names ("hex", "base32", ..., "words"), then the two padded RFC
 * 4648 encodings added after them. kavo_enc_find, kavo_enc_name and the
 * dispatchers kavo_encode and kavo_decode know the thirteen; the *_all
 * functions know all fifteen. */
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
#define KAVO_ENC_CATALOGUE_COUNT 13
#define KAVO_ENC_BASE32PAD 13 /* RFC 4648 section 6, padded */
#define KAVO_ENC_BASE64 14    /* RFC 4648 section 4, "+" and "/", padded */
#define KAVO_ENC_COUNT 15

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
/* RFC 4648 padding of each catalogue number: none, accepted by the decoder
 * but not written, or written and required. */
#define KAVO_PAD_NONE 0
#define KAVO_PAD_ACCEPTED 1
#define KAVO_PAD_REQUIRED 2
extern const int32_t kavo_enc_padding[KAVO_ENC_COUNT];
/* The 57 symbols of the default "alphabet" encoding (base58 without "1"). */
extern const char kavo_shortuuid_alphabet[];

int32_t kavo_enc_find(const char *name);        /* the thirteen; -1 when unknown */
const char *kavo_enc_name(int32_t number);      /* null outside 0..12 */
int32_t kavo_enc_find_all(const char *name);    /* all fifteen; -1 when unknown */
const char *kavo_enc_name_all(int32_t number);  /* null outside 0..14 */
/* 0, or -1 when not 2 to 94 distinct bytes of 0x21..0x7E. */
int32_t kavo_alphabet_init(kavo_alphabet *record, const char *symbols, uint64_t length);
/* The built-in record of a symbol-table encoding: any number but the two
 * word encodings (built on first use). */
const kavo_alphabet *kavo_builtin_alphabet(int32_t number);

/* Dispatchers by catalogue number. `alphabet` (or null) is read by
 * KAVO_ENC_ALPHABET only, `sep` by the two word encodings only; `size` < 0 accepts any byte count. No
 * terminator is written. Results: length, -1 refused, -2 out of memory.
 * kavo_encode and kavo_decode refuse numbers outside the thirteen of the
 * catalogue; the *_all forms take the two padded encodings as well. */
int32_t kavo_encode(int32_t number, const uint8_t *data, uint64_t len,
                    const kavo_alphabet *alphabet, const char *sep, uint64_t sep_len, char *out);
int32_t kavo_decode(int32_t number, const char *text, uint64_t len,
                    const kavo_alphabet *alphabet, int32_t size, uint8_t *out);
int32_t kavo_encode_all(int32_t number, const uint8_t *data, uint64_t len,
                        const kavo_alphabet *alphabet, const char *sep, uint64_t sep_len,
                        char *out);
int32_t kavo_decode_all(int32_t number, const char *text, uint64_t len,
                        const kavo_alphabet *alphabet, int32_t size, uint8_t *out);
/* Buffer bounds: text for `len` bytes, bytes for a text of `len` bytes. */
uint64_t kavo_enc_max_len(int32_t number, uint64_t len, const kavo_alphabet *alphabet,
                          uint64_t sep_len);
uint64_t kavo_dec_max_len(uint64_t len);
/* The length of the text kavo_encode writes for these bytes: exact for the
 * linear encodings (bit groups and words; 0 for an odd byte count of the
 * word encodings), the buffer bound for the radix ones. Saturates at
 * UINT64_MAX. */
uint64_t kavo_enc_len(int32_t number, const uint8_t *data, uint64_t len,
                      const kavo_alphabet *alphabet, uint64_t sep_len);

/* The radix encodings move every digit through the whole number, so their
 * cost grows with the square of the input: the dispatchers take at most
 * this many bytes, and texts no longer than the text of that many bytes.
 * The linear encodings are bounded only by a 32-bit text length. */
#define KAVO_RADIX_MAX_BYTES 65536
/* Nonzero for the radix encodings (base36 to base62sort, "alphabet"). */
int32_t kavo_enc_is_radix(int32_t number);
/* The longest text kavo_decode reads under a radix encoding. */
uint64_t kavo_dec_radix_max_text(int32_t number, const kavo_alphabet *alphabet);
/* Digits for `len` bytes in fixed-width radix mode. */
uint64_t kavo_radix_width(uint64_t len, int32_t radix);

/* Bit-group codecs (4, 5 or 6 bits per symbol). */
int32_t kavo_enc_bits(const uint8_t *data, uint64_t len, int32_t bits, int32_t right_align,
                      const char *symbols, char *out);
int32_t kavo_dec_bits(const char *text, uint64_t len, int32_t bits, int32_t right_align,
                      const uint8_t *value_of, int32_t size, uint8_t *out);
/* RFC 4648 padding, "=" up to a whole quantum (8 symbols of 5 bits, 4 of 6,
 * 2 of 4). The text length of `len` bytes, with padding when `padded`. */
uint64_t kavo_bits_text_len(uint64_t len, int32_t bits, int32_t padded);
/* Pads the `symbols` symbols at `out`; the padded length. */
uint64_t kavo_pad(char *out, uint64_t symbols, int32_t bits);
/* The symbols before the padding, or -1 unless the padding is exactly what
 * the encoder writes; with `required` 0 a text with no "=" passes as is. */
int64_t kavo_unpadded_len(const char *text, uint64_t len, int32_t bits, int32_t required);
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
/* Why a text refused by kavo_decode_all does not decode under `number`
 * (with `alphabet` and the expected `size`), as a phrase of less than
 * KAVO_REASON_BUFFER bytes; the empty text when it decodes. */
void kavo_enc_explain(int32_t number, const char *text, uint64_t len,
                      const kavo_alphabet *alphabet, int32_t size, char *reason);
/* The same for a text read with its white space skipped; positions count in
 * the text as given. */
void kavo_enc_explain_spaced(int32_t number, const char *text, uint64_t len,
                             const kavo_alphabet *alphabet, int32_t size, char *reason);
/* Copies the text without spaces, tabs and line breaks; the length kept. */
uint64_t kavo_strip_space(const char *text, uint64_t len, char *out);
/* Letters of the words of `len` (even) bytes, separators not counted. */
uint64_t kavo_words_letters(const uint8_t *data, uint64_t len);

/* ------------------------------------------------------------------------
 * Format codecs (src/codecs)
 * ------------------------------------------------------------------------ */

/* uuid: the operations of kavo_fmt_uuid. */
int kavo_uuid_find_form(const char *form_name);
int kavo_uuid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context);
int kavo_uuid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_uuid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_uuid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_uuid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_uuid_time(const uint8_t *bytes, kavo_fields *record);
/* Also TypeID's: the bytes are neither nil nor max and their version
 * nibble is one RFC 9562 leaves unassigned (0, 9 to 15). */
int kavo_uuid_untimed(const uint8_t *bytes);

/* ulid, typeid (ulid_typeid.cpp): both records use kavo_ulid_find_form;
 * TypeID's time check and fields are the uuid record's. */
int kavo_ulid_find_form(const char *form_name);
int kavo_ulid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context);
int kavo_ulid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_ulid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text);
void kavo_ulid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
int kavo_typeid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                      kavo_context *context);
int kavo_typeid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_typeid_format(const uint8_t *bytes, int form, const kavo_context *context,
                            char *text);
void kavo_typeid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_ulid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_ulid_time(const uint8_t *bytes, kavo_fields *record);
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
int kavo_scru128_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                       kavo_context *context);
int kavo_scru128_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_scru128_format(const uint8_t *bytes, int form, const kavo_context *context,
                             char *text);
void kavo_scru128_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
int kavo_scru64_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                      kavo_context *context);
int kavo_scru64_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_scru64_format(const uint8_t *bytes, int form, const kavo_context *context,
                            char *text);
void kavo_scru64_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
int kavo_ksuid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                     kavo_context *context);
int kavo_ksuid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_ksuid_format(const uint8_t *bytes, int form, const kavo_context *context,
                           char *text);
void kavo_ksuid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record);
void kavo_scru128_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_scru128_time(const uint8_t *bytes, kavo_fields *record);
void kavo_scru64_explain(const char *text, uint64_t length, int form, char *reason);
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
void kavo_objectid_fields(const uint8_t *bytes, const kavo_context *context,
                          kavo_fields *record);
int kavo_snowflake_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                         kavo_context *context);
int kavo_snowflake_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms);
uint64_t kavo_snowflake_format(const uint8_t *bytes, int form, const kavo_context *context,
                               char *text);
void kavo_snowflake_fields(const uint8_t *bytes, const kavo_context *context,
                           kavo_fields *record);
void kavo_xid_explain(const char *text, uint64_t length, int form, char *reason);
/* XID and ObjectID: the leading 32-bit count of Unix seconds. */
void kavo_seconds_time(const uint8_t *bytes, kavo_fields *record);
void kavo_objectid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_snowflake_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_snowflake_time(const uint8_t *bytes, kavo_fields *record);

/* ------------------------------------------------------------------------
 * Hash functions (src/hash): OpenSSL's libcrypto through its EVP interface
 * ------------------------------------------------------------------------ */

#define KAVO_HASH_MD5 0
#define KAVO_HASH_SHA1 1
#define KAVO_HASH_SHA3_512 2
#define KAVO_HASH_COUNT 3
#define KAVO_HASH_MAX_SIZE 64 /* bytes of the longest digest (SHA3-512) */

/* A hash in progress: an open record serves any number of messages, each
 * begun by kavo_digest_start, fed by kavo_digest_add and ended by
 * kavo_digest_finish, which writes `size` bytes. Opening allocates, so an
 * open record must be closed, and must not be held across an R call that
 * may raise an error. Each call returns 0, or -1 when libcrypto fails (or,
 * on opening, when it does not offer the algorithm). */
typedef struct kavo_digest {
  void *context;      /* EVP_MD_CTX */
  const void *method; /* EVP_MD */
  int32_t size;       /* digest bytes */
} kavo_digest;

int32_t kavo_digest_open(kavo_digest *digest, int32_t algorithm);
void kavo_digest_close(kavo_digest *digest);
int32_t kavo_digest_start(kavo_digest *digest);
int32_t kavo_digest_add(kavo_digest *digest, const void *data, uint64_t length);
int32_t kavo_digest_finish(kavo_digest *digest, uint8_t *out);
/* The digest of one message: 0, or -1 as above. */
int32_t kavo_hash(int32_t algorithm, const void *data, uint64_t length, uint8_t *out);
/* libcrypto's name of an algorithm ("MD5", "SHA1", "SHA3-512"), or null. */
const char *kavo_hash_name(int32_t algorithm);

/* ------------------------------------------------------------------------
 * Generation (src/generate)
 * ------------------------------------------------------------------------ */

/* Random bytes from the operating system's secure generator: 0, or -1 when
 * the generator fails or the failure switch is on (then even for 0 bytes). */
int32_t kavo_entropy(uint8_t *buffer, uint64_t length);
/* Nonzero makes every kavo_entropy request fail, for testing failure paths. */
void kavo_entropy_set_failure(int32_t value);
/* Name of the system facility behind kavo_entropy. */
const char *kavo_entropy_source(void);
/* Wall-clock time in 100-ns units since 1970-01-01T00:00:00Z. */
int64_t kavo_clock_now_100ns(void);
/* Floor division by a positive divisor, for changes of time unit. */
int64_t kavo_floor_div(int64_t value, int64_t divisor);

/* Whether the clock fell back further than the allowance: t lies more than
 * `allowance` behind `clock`, the largest reading the generator has taken
 * (clock - allowance > t, computed without overflow). A generator compares
 * with its clock readings, never with a timestamp it counted ahead to. */
int32_t kavo_clock_fell_back(int64_t clock, int64_t allowance, int64_t t);

/* Generator state records. Every process-wide record starts zeroed (set
 * flag 0); a deterministic call runs on a zeroed record of its own. */
typedef struct kavo_uuid7_state {
  int32_t set;
  int64_t last_ms; /* timestamp of the last UUID; may run ahead of the clock */
  int32_t counter; /* 0 .. 4095 */
  int64_t clock_ms; /* largest clock reading since the state was (re)started */
} kavo_uuid7_state;

typedef struct kavo_uuid1_state {
  int32_t set;
  int64_t last_ticks;  /* 100-ns units since 1582-10-15; may run ahead of the clock */
  int64_t clock_ticks; /* largest clock reading since the state was (re)started */
} kavo_uuid1_state;

typedef struct kavo_ulid_state {
  int32_t set;
  int64_t last_ms;
  uint8_t random[10]; /* the random part of the last ULID, big-endian */
} kavo_ulid_state;

extern kavo_uuid7_state kavo_uuid7_process;
extern kavo_uuid1_state kavo_uuid1_process;
extern int32_t kavo_uuid1_clock_seq; /* 0 .. 16383, or -1 while unset */
extern uint8_t kavo_uuid1_node[6];
extern kavo_ulid_state kavo_ulid_process;

/* Back to the state of a freshly loaded library, family by family; the
 * entropy failure switch is left alone. */
void kavo_uuid_state_reset(void);
void kavo_ulid_state_reset(void);
void kavo_generator_reset(void);
/* Called once at the start of every generating call, before any state is
 * read: in a process other than the one the state was made in (a forked
 * child) it first starts that process's state afresh, as a freshly loaded
 * library would, so that no two processes count on from one record. What
 * callers give and own stays: Snowflake slots, with their layouts, survive. */
void kavo_generator_process_check(void);
/* The check with the process id given, for tests. */
void kavo_generator_process_check_as(int64_t pid);

/* UUID generators, 16 bytes per element written to `out`. Versions 4 and 8
 * take 16 random bytes per element, version 7 ten; versions 1 and 6 take
 * tick counts since 1582-10-15 and advance `clock_seq` in place. Those with
 * a result return 0, or k when they stopped at element k (from 1): the
 * counter or tick space was spent, or the time of element k lies outside
 * what the format holds (a time is never wrapped). */
void kavo_gen_uuid_random(uint64_t n, int32_t version, const uint8_t *random, uint8_t *out);
uint64_t kavo_gen_uuid7(uint64_t n, const int64_t *ms, const uint8_t *random,
                        int64_t allowance_ms, kavo_uuid7_state *state, uint8_t *out);
uint64_t kavo_gen_uuid_time(uint64_t n, int32_t version, const int64_t *ticks,
                            int32_t *clock_seq, const uint8_t *node, int64_t allowance_ticks,
                            kavo_uuid1_state *state, uint8_t *out);

/* Name-based UUIDs, versions 3 (MD5) and 5 (SHA-1) of RFC 9562, 16 bytes
 * per element (src/generate/uuid_name.cpp). Element i hashes the 16 bytes
 * at namespaces + 16 i (at `namespaces` for every element when
 * `one_namespace` is nonzero), then lengths[i] bytes of names[i]; a null
 * names[i] leaves its 16 bytes of `out` alone. 0, or -1 for a version other
 * than 3 and 5 or when libcrypto fails. */
int32_t kavo_gen_uuid_name(uint64_t n, int32_t version, const uint8_t *namespaces,
                           int32_t one_namespace, const uint8_t *const *names,
                           const uint64_t *lengths, uint8_t *out);
/* The 16 bytes of a namespace of RFC 9562 section 6.6 by its lower-case
 * name ("dns", "url", "oid", "x500"), or null. */
const uint8_t *kavo_uuid_namespace(const char *name, uint64_t length);

/* ULID (10 random bytes per element) and UPID (8 random bytes per element
 * and the 3 tail bytes), 16 bytes per element. Both return 0, or the element
 * k whose time lies outside the 48 bits or (ULID) at which the random part
 * was spent. */
uint64_t kavo_gen_ulid(uint64_t n, const int64_t *ms, const uint8_t *random,
                       int64_t allowance_ms, kavo_ulid_state *state, uint8_t *out);
uint64_t kavo_gen_upid(uint64_t n, const int64_t *ms, const uint8_t *random,
                       const uint8_t *tail, uint8_t *out);

/* SCRU128 and SCRU64 generation (src/generate/scru128.cpp, scru64.cpp).
 * Generators return 0; k (counted from 1) when the clock fell back beyond
 * the allowance at element k and `reset` is off; -k when the timestamp ran
 * past its limit at element k. */
typedef struct kavo_scru128_state {
  int32_t set;
  uint64_t timestamp;     /* ms since 1970-01-01; may run ahead of the clock */
  uint32_t counter_hi;    /* 24 bits */
  uint32_t counter_lo;    /* 24 bits */
  uint64_t ts_counter_hi; /* timestamp of the last counter_hi renewal */
  uint64_t clock;         /* largest clock reading since the state was (re)started */
} kavo_scru128_state;

typedef struct kavo_scru64_state {
  int32_t set;
  int32_t node_bits;
  int32_t node;
  uint64_t timestamp;        /* 256-ms units since 1970-01-01; may run ahead of the clock */
  uint32_t node_and_counter; /* 24 bits: node, then the counter */
  uint64_t clock;            /* largest clock reading (256-ms units) since (re)started */
} kavo_scru64_state;

#define KAVO_SCRU128_RANDOM 10 /* random bytes per identifier */
#define KAVO_SCRU64_RANDOM 3
#define KAVO_SCRU64_SLOTS 16

extern kavo_scru128_state kavo_scru128_process;
extern kavo_scru64_state kavo_scru64_slots[KAVO_SCRU64_SLOTS];
extern int32_t kavo_scru64_next_slot;

int64_t kavo_gen_scru128(uint64_t n, const int64_t *ms, const uint8_t *random, int64_t allowance_ms,
                         int32_t reset, kavo_scru128_state *state, uint8_t *out);
int64_t kavo_gen_scru64(uint64_t n, const int64_t *ms, const uint8_t *random, int32_t node,
                        int32_t node_bits, int64_t allowance_ms, int32_t reset,
                        kavo_scru64_state *state, uint8_t *out);
/* The process-wide slot of a node, claiming the next slot for a new one. */
kavo_scru64_state *kavo_scru64_slot(int32_t node, int32_t node_bits);
void kavo_scru_state_reset(void);

/* KSUID, XID and ObjectID generation (src/generate/ksuid.cpp,
 * xid_objectid.cpp). The generators return 0, or the element k whose time
 * lies outside the 32-bit seconds of the format. */
#define KAVO_KSUID_RANDOM 16
#define KAVO_XID_MACHINE 3  /* bytes of the XID machine id */
#define KAVO_XID_RANDOM 6   /* caller bytes: machine id, starting counter */
#define KAVO_OBJECTID_VALUE 5  /* bytes of the ObjectID process value */
#define KAVO_OBJECTID_RANDOM 8 /* caller bytes: process value, starting counter */
#define KAVO_XID_MIDDLE 5   /* bytes between the time and the counter */

typedef struct kavo_counter_state {
  int32_t set;
  uint32_t counter; /* 24 bits */
} kavo_counter_state;

/* A value drawn once per process (XID machine id, ObjectID random value). */
typedef struct kavo_process_value {
  int32_t set;
  uint8_t bytes[KAVO_XID_MIDDLE];
} kavo_process_value;

extern kavo_process_value kavo_xid_machine;
extern kavo_counter_state kavo_xid_counter;
extern kavo_process_value kavo_objectid_value;
extern kavo_counter_state kavo_objectid_counter;

uint64_t kavo_gen_ksuid(uint64_t n, const int64_t *ms, const uint8_t *random, uint8_t *out);
uint64_t kavo_gen_xid(uint64_t n, const int64_t *times, const uint8_t *middle,
                      kavo_counter_state *counter, uint8_t *out);
/* Draws what is not set yet of a process value and its counter: 0, or -1
 * when the entropy source fails (a value drawn before the failure stays). */
int32_t kavo_process_values_draw(kavo_process_value *value, uint32_t value_length,
                                 kavo_counter_state *counter);
/* A counter state starting at the big-endian value of three bytes. */
kavo_counter_state kavo_counter_from_bytes(const uint8_t *bytes);
/* Clears the XID and ObjectID process values and counters. */
void kavo_xid_state_reset(void);

/* Snowflake layouts and generation (src/generate/layout.cpp, snowflake.cpp). */
#define KAVO_LAYOUT_MAX_PARTS 8
#define KAVO_PART_TIME 0
#define KAVO_PART_NODE 1
#define KAVO_PART_SEQUENCE 2

/* Parts are listed most significant first; entries past `count` are 0.
 * `epoch` and `unit` only tell layouts apart. */
typedef struct kavo_layout {
  int32_t count;
  int32_t widths[KAVO_LAYOUT_MAX_PARTS];
  int32_t kinds[KAVO_LAYOUT_MAX_PARTS];
  double epoch;
  double unit;
} kavo_layout;

/* Results of kavo_layout_build. */
#define KAVO_LAYOUT_OK 0
#define KAVO_LAYOUT_BAD_COUNT (-1) /* not 1 to 8 parts */
#define KAVO_LAYOUT_BAD_PART (-2)  /* a width outside 1..63 or a kind outside 0..2 */
#define KAVO_LAYOUT_BAD_TOTAL (-3) /* widths not adding up to 63 or 64 */

typedef struct kavo_snowflake_state {
  int32_t set;
  kavo_layout layout;
  int64_t last;      /* time of the last identifier; -1 when claimed */
  int64_t largest;   /* largest time seen; -1 when claimed */
  uint64_t sequence;
} kavo_snowflake_state;

#define KAVO_SNOWFLAKE_SLOTS 16
extern kavo_snowflake_state kavo_snowflake_slots[KAVO_SNOWFLAKE_SLOTS];
extern int32_t kavo_snowflake_next_slot;

/* Fills a zeroed layout (epoch and unit 0) from widths and kinds. */
int32_t kavo_layout_build(int32_t count, const int32_t *widths, const int32_t *kinds,
                          kavo_layout *layout);
/* Nonzero when two layouts are equal field for field, doubles bit for bit. */
int32_t kavo_layout_equal(const kavo_layout *a, const kavo_layout *b);
/* Same contract as kavo_gen_scru128; `node` holds one value per part. */
int64_t kavo_gen_snowflake(uint64_t n, const int64_t *times, const kavo_layout *layout,
                           const uint64_t *node, int64_t allowance, int32_t reset,
                           kavo_snowflake_state *state, uint8_t *out);
/* Splits 8 big-endian bytes into part values; returns the bits left above. */
uint64_t kavo_layout_unpack(const uint8_t *bytes, const kavo_layout *layout, uint64_t *parts);
/* The process-wide slot of a layout, claiming the next slot for a new one. */
kavo_snowflake_state *kavo_snowflake_slot(const kavo_layout *layout);
/* Clears the Snowflake slots. */
void kavo_layout_reset_state(void);

/* ------------------------------------------------------------------------
 * Sqids (src/sqids)
 * ------------------------------------------------------------------------ */

/* A Sqids configuration: the shuffled alphabet, the minimum length and the
 * blocklist words that can occur in an identifier, by first symbol. Filled
 * once by kavo_sqids_init and only read afterwards. It owns nothing: the
 * word array is storage the caller hands to kavo_sqids_init, and the words
 * are the caller's strings; both must outlive the context. */
typedef struct kavo_sqids {
  uint8_t alphabet[256];
  int32_t alphabet_len; /* 3 .. 127 distinct bytes of 1 .. 127 */
  uint8_t member[256];  /* 1 for each byte of the alphabet, exact case */
  int32_t min_length;   /* 0 .. 255 */
  const char **blocklist; /* grouped by first symbol in lower case */
  uint64_t blocklist_len; /* 0 = no blocklist */
  /* The words that begin with the lower-case symbol c are
   * blocklist[word_start[c]] up to blocklist[word_start[c + 1]]. */
  uint64_t word_start[129];
} kavo_sqids;

/* Numbers travel through R as doubles: 2^53 - 1 is the largest exact one. */
#define KAVO_SQIDS_MAX_NUMBER 9007199254740991ull
#define KAVO_SQIDS_MAX_MIN_LENGTH 255u

/* Results of encoding and decoding besides a length or a count. */
#define KAVO_SQIDS_BLOCKED (-1)      /* every re-encoding attempt was blocked */
#define KAVO_SQIDS_OUT_OF_RANGE (-2) /* a number above KAVO_SQIDS_MAX_NUMBER */
#define KAVO_SQIDS_TOO_LONG (-3)     /* text longer than 2^31 - 1 bytes */

/* Fills `context` from `alphabet_len` alphabet bytes and a word list: null
 * `words` selects kavo_sqids_blocklist, a count of 0 no blocklist at all.
 * `storage` has room for as many pointers as words offered. 0, or -1 when
 * the alphabet or min_length is refused. */
int32_t kavo_sqids_init(kavo_sqids *context, const char *alphabet, uint64_t alphabet_len,
                        uint32_t min_length, const char *const *words, uint64_t word_count,
                        const char **storage);
/* An output buffer size that always suffices for `count` numbers. */
uint64_t kavo_sqids_max_len(const kavo_sqids *context, uint64_t count);
/* Writes the identifier (not terminated) and returns its length, 0 for no
 * numbers; or KAVO_SQIDS_BLOCKED, _OUT_OF_RANGE or _TOO_LONG. */
int32_t kavo_sqids_encode(const kavo_sqids *context, const uint64_t *numbers, uint64_t count,
                          char *out);
/* Reads an identifier into `numbers` (room for length / 2 numbers) and
 * returns their count: 0 for empty text, a foreign byte or no first number;
 * KAVO_SQIDS_OUT_OF_RANGE or KAVO_SQIDS_TOO_LONG. The text is not checked
 * to be what the encoder would write for those numbers. */
int32_t kavo_sqids_decode(const kavo_sqids *context, const char *text, uint64_t length,
                          uint64_t *numbers);
/* 1 when `text` is exactly what the encoder writes for the numbers it
 * decodes to, 0 when not, -1 when memory for the check ran out. */
int32_t kavo_sqids_is_canonical(const kavo_sqids *context, const char *text, uint64_t length);
/* The context of the default alphabet, no minimum length and the default
 * blocklist, built on first use. */
const kavo_sqids *kavo_sqids_default(void);
void kavo_sqids_explain(const char *text, uint64_t length, int form, char *reason);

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
void kavo_cid_explain(const char *text, uint64_t length, int form, char *reason);

/* ------------------------------------------------------------------------
 * Free-form identifiers (src/freeform)
 * ------------------------------------------------------------------------ */

/* NanoID sampling (src/freeform/nanoid.cpp): a byte b is accepted when it
 * is below the limit (the largest multiple of the alphabet size up to 256)
 * and then gives the symbol b mod size. */
uint32_t kavo_nanoid_limit(uint32_t alphabet_size);
/* Bytes fetched per block for an identifier of `size` symbols. */
uint64_t kavo_nanoid_step(uint64_t size, uint32_t alphabet_size);
/* Walks a block from its last byte to its first, appending the symbols of
 * accepted bytes to `out` (which holds `made` of `size`); returns the new
 * number of symbols made. */
uint64_t kavo_nanoid_take(const uint8_t *block, uint64_t step, const uint8_t *alphabet,
                          uint32_t alphabet_size, char *out, uint64_t made, uint64_t size);

/* Text checks (src/freeform/text_checks.cpp), on the status scale 0 to 3. */
#define KAVO_CUID2_MIN 2
#define KAVO_CUID2_MAX 32

/* CUID2 generation (src/freeform/cuid2.cpp). Identifier i is letters[i]
 * followed by symbols 2 to `length` of the base-36 digits (no leading
 * zeros) of the SHA3-512 hash of: times_ms[i] in base 36 (JavaScript's
 * Number.toString(36)), the `length` bytes at salts + i * length, counter + i
 * in base 36, and the fingerprint. Writes `length` bytes per element at
 * out + i * length and each identifier's length to lengths[i] (`length`,
 * short of a digest below 36^33). 0, or -1 for a length outside 2 to 32
 * or when libcrypto fails. */
#define KAVO_CUID2_DEFAULT 24
#define KAVO_CUID2_FINGERPRINT 32            /* symbols of a drawn fingerprint */
#define KAVO_CUID2_COUNTER_LIMIT 476782367u  /* a drawn counter starts below it */
int32_t kavo_gen_cuid2(uint64_t n, int32_t length, const char *letters, const int64_t *times_ms,
                       const char *salts, uint64_t counter, const char *fingerprint,
                       uint64_t fingerprint_length, char *out, int32_t *lengths);
/* `count` symbols drawn uniformly from the system's secure random source:
 * letters a-z when `letters` is nonzero, else base-36 symbols 0-9a-z. 0, or
 * -1 when the source fails. */
int32_t kavo_cuid2_symbols(int32_t letters, uint64_t count, char *out);

/* The process's counter and fingerprint, drawn on first use. */
typedef struct kavo_cuid2_state {
  int32_t set;
  uint64_t counter; /* of the next identifier */
  char fingerprint[KAVO_CUID2_FINGERPRINT];
} kavo_cuid2_state;
extern kavo_cuid2_state kavo_cuid2_process;
/* Draws the counter's start and the fingerprint unless `set`: 0, or -1 when
 * the random source fails (the state then stays unset). */
int32_t kavo_cuid2_process_draw(kavo_cuid2_state *state);
void kavo_cuid2_state_reset(void);
int32_t kavo_cuid2_status(const char *text, uint64_t length);
/* A 256-entry membership table of the bytes of an alphabet. */
void kavo_charset_build(const char *alphabet, uint64_t length, uint8_t *members);
int32_t kavo_charset_status(const char *text, uint64_t length, const uint8_t *members);
/* The 64 symbols of NanoID's default alphabet, in its published order. */
extern const char kavo_nanoid_alphabet[];
/* A NanoID in the default alphabet: status 3, or 0. */
int32_t kavo_nanoid_status(const char *text, uint64_t length);
void kavo_nanoid_explain(const char *text, uint64_t length, int form, char *reason);
void kavo_cuid2_explain(const char *text, uint64_t length, int form, char *reason);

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
 * Identifier vectors (src/idvec)
 * ------------------------------------------------------------------------ */

/* The parse status of `width` bytes of `record` as their canonical text
 * has it (with the prefix of `context`, or none when it is null): 0 when
 * the bytes have no text or their text reads back as other bytes. */
int32_t kavo_id_bytes_status(const kavo_format *record, const uint8_t *bytes,
                             const kavo_context *context);

/* Identifiers in byte planes: `planes[k]` holds byte k of every element.
 * Element i's bytes are planes[0][i], planes[1][i], ... */
void kavo_planes_gather(const uint8_t *const *planes, uint32_t width, uint64_t i, uint8_t *bytes);
void kavo_planes_scatter(uint8_t *const *planes, uint32_t width, uint64_t i, const uint8_t *bytes);
/* -1, 0 or 1 as element i of `a` sorts before, with or after element j of
 * `b`, by their bytes. */
int32_t kavo_planes_compare(const uint8_t *const *a, uint64_t i, const uint8_t *const *b,
                            uint64_t j, uint32_t width);
/* Identifiers sorted as rows of 64-bit words: each row holds an element's
 * bytes (first byte most significant) and then its index, 4 bytes, so that
 * rows compare as the bytes do and equal bytes as the elements stand. */
typedef struct kavo_sorted {
  const uint64_t *rows;
  uint32_t words; /* per row: kavo_sorted_words(width) */
  uint32_t width; /* bytes of each element */
  uint64_t n;     /* rows */
} kavo_sorted;
uint32_t kavo_sorted_words(uint32_t width);
/* Sorts, stably by their bytes, those of n elements (n < 2^31) whose
 * presence flag is 1 (all of them when `present` is null) into `rows`,
 * which holds n * kavo_sorted_words(width) words. 0, or -1 when memory for
 * the sort ran out. */
int32_t kavo_planes_sort(const uint8_t *const *planes, uint32_t width, const uint8_t *present,
                         uint64_t n, uint64_t *rows, kavo_sorted *sorted);
/* The index of the element in row r. */
uint32_t kavo_sorted_index(const kavo_sorted *sorted, uint64_t r);
/* -1, 0 or 1 as row r of `a` sorts before, with or after row q of `b`, by
 * the elements' bytes alone. */
int32_t kavo_sorted_compare(const kavo_sorted *a, uint64_t r, const kavo_sorted *b, uint64_t q);
/* 1 when the n elements are in order by their bytes (equal ones allowed), -1
 * when in reverse order and not all equal, 0 otherwise; it stops reading at
 * the first block that shows both. */
int32_t kavo_planes_direction(const uint8_t *const *planes, uint32_t width, uint64_t n);
/* The stable order of n elements (n < 2^31) by their bytes: indices from 0
 * into `order`; `rows` holds n * kavo_sorted_words(width) words. 1 when the
 * elements were in order already (`order` is 0, 1, ...), 0 when sorted, -1
 * when memory for the sort ran out. */
int32_t kavo_planes_order(const uint8_t *const *planes, uint32_t width, uint64_t n, int32_t *order,
                          uint64_t *rows);
/* Whether `text`, which `parse` read into `bytes` and `context`, is the
 * canonical text of those bytes byte for byte: what an identifier vector
 * writes, and so the only text it trusts when it holds texts. */
int kavo_id_text_canonical(const kavo_format *record, const char *text, uint64_t length,
                           const uint8_t *bytes, const kavo_context *context);
/* For elements first .. first + n - 1: step[i - first] is 1, 0 or -1 as
 * element i sorts after, with or before element i - 1 (element 0: 1). */
#define KAVO_PLANES_STEP_BLOCK 2048
void kavo_planes_steps(const uint8_t *const *planes, uint32_t width, uint64_t first, uint32_t n,
                       int8_t *step);
/* The elements as rows of `stride` bytes, one after another. */
void kavo_rows_from_planes(const uint8_t *const *planes, uint32_t stride, uint64_t n,
                           uint8_t *rows);
void kavo_planes_from_rows(const uint8_t *rows, uint32_t stride, uint64_t n,
                           uint8_t *const *planes);

/* ------------------------------------------------------------------------
 * R host: argument steps and `.Call` routines. Visible only to the files
 * that include <Rinternals.h> first (the *routines.cpp files).
 * ------------------------------------------------------------------------ */
#ifdef R_INTERNALS_H_

/* Checks for a user interrupt at a bounded interval of work, in every
 * routine whose loop can run long (src/registry/interrupt_routines.cpp).
 * A loop spends work as it goes: a byte of text or input counts one, an
 * element KAVO_WORK_ELEMENT more; once KAVO_WORK_BUDGET is spent (about a
 * millisecond) R_CheckUserInterrupt runs, and may leave the routine by a
 * longjmp. Callers hold no object with a destructor and no malloc'd buffer
 * where they spend: all they hold is R's, which R releases. */
#define KAVO_WORK_BUDGET 262144
#define KAVO_WORK_ELEMENT 64
typedef struct kavo_work {
  int64_t left;
} kavo_work;
#define KAVO_WORK_START {KAVO_WORK_BUDGET}
/* Checks for an interrupt and starts a new budget. */
void kavo_work_check(kavo_work *work);
/* Spends `amount`, checking once the budget is spent. */
static inline void kavo_work_spend(kavo_work *work, uint64_t amount) {
  work->left -= (int64_t)(amount < (uint64_t)KAVO_WORK_BUDGET ? amount : KAVO_WORK_BUDGET);
  if (work->left < 0) kavo_work_check(work);
}
/* For a loop run in pieces (a core generator, a fill of bytes): the end of
 * the piece that starts at `at` of `n` elements costing `cost` each, about
 * one budget's worth; checks for an interrupt before every piece but the
 * first. The loop reads
 *   for (uint64_t at = 0, end; at < n; at = end) {
 *     end = kavo_work_piece(&work, at, n, cost);
 *     ... elements at .. end - 1 ...
 *   } */
uint64_t kavo_work_piece(kavo_work *work, uint64_t at, uint64_t n, uint64_t cost);
/* Work per identifier of a core generator, and per element of a loop that
 * only converts numbers. */
#define KAVO_WORK_GENERATE 16
#define KAVO_WORK_CONVERT 4
/* Spends the work of element i of the character vector `x`, then parses it
 * in `form`: nonzero for an identifier, whose bytes are then in `bytes`;
 * 0 for NA or an invalid text, after which `bytes` holds no identifier.
 * An identifier vector (see kavo_id_arg) in place of the texts gives its
 * bytes as they are, and its prefix in the context, with no text read:
 * kavo_id_element. */
int kavo_id_element(SEXP x, R_xlen_t i, uint32_t width, uint8_t *bytes, kavo_context *context);
/* Elements of texts or of an identifier vector (its planes' length). */
static inline R_xlen_t kavo_element_count(SEXP x) {
  return TYPEOF(x) == VECSXP ? XLENGTH(VECTOR_ELT(x, 0)) : XLENGTH(x);
}
static inline int kavo_parse_element(const kavo_format *record, SEXP x, R_xlen_t i, int form,
                                     kavo_work *work, uint8_t *bytes, kavo_context *context) {
  if (TYPEOF(x) == VECSXP) {
    kavo_work_spend(work, KAVO_WORK_ELEMENT);
    return kavo_id_element(x, i, record->width, bytes, context);
  }
  SEXP element = STRING_ELT(x, i);
  kavo_work_spend(work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(element));
  return element != NA_STRING &&
         record->parse(CHAR(element), (uint64_t)LENGTH(element), form, bytes, context) !=
             KAVO_PARSE_INVALID;
}

/* Nonzero for a character vector of one element that is not NA. */
int kavo_is_string(SEXP x);
/* Raises "kavo: `arg` must be one of ..., not ..." for a name that is none
 * of `names` (comma-separated). */
void kavo_unknown_name(const char *arg, const char *given, const char *names);
/* The format and form steps of the thirty routines: a fixed-width format
 * ("kavo: unknown format '%s'", "kavo: format '%s' has no fixed width"), and
 * a form index from the record's find_form, NULL being the default
 * ("kavo: format '%s' has no form '%s'"). */
const kavo_format *kavo_format_arg(SEXP format);
int kavo_form_arg(const kavo_format *record, SEXP form);
/* The same steps for the added routines, whose messages show the value and
 * list the valid names: any catalogued format, or only those of fixed
 * width; a form index of kavo_form_find ("any" only where `any_allowed`),
 * errors naming the argument `arg`. */
const kavo_format *kavo_format_listed_arg(SEXP format, int fixed_width);
int kavo_form_listed_arg(const kavo_format *record, SEXP form, const char *arg, int any_allowed);
void kavo_require_character(SEXP x);
/* Refuses an alphabet (a CHARSXP) with a byte outside 7-bit ASCII: symbols
 * are single bytes, and a multibyte character would be split into bytes
 * that are not text on their own. The message begins with `lead`. */
void kavo_ascii_alphabet_arg(SEXP symbols, const char *lead);
SEXP kavo_mkchar(const char *bytes, uint64_t length);
/* "string of N bytes is too long for R" when `length` passes R's limit on
 * a string (2^31 - 1 bytes); a double, so that any size asked for names
 * itself. */
void kavo_check_string_len(double length);
/* A terminated text as an R string; NA for null or empty. */
SEXP kavo_text_or_na(const char *text);
/* A list of `count` named columns of the given types, each of length n; a
 * column of type NILSXP is left NULL for the caller to fill. */
SEXP kavo_columns(int count, const char *const *names, const SEXPTYPE *types, R_xlen_t n);
/* A character result that starts out as its input: it stays the input
 * vector itself until an element differs from the input's, and only then
 * is a new vector made, with the elements before copied over. Texts given
 * to id_canonical() and id_check() are mostly canonical already, and a
 * million-element vector not made is a million writes and a garbage
 * collection spared. An input with attributes gets a new vector at once, so
 * that the result never carries them. start() protects one object. */
typedef struct {
  SEXP input;
  SEXP out;
  PROTECT_INDEX index;
} kavo_strings_like;
void kavo_strings_like_start(kavo_strings_like *s, SEXP input);
void kavo_strings_like_set(kavo_strings_like *s, R_xlen_t i, SEXP element);
SEXP kavo_strings_like_result(const kavo_strings_like *s);

/* registry */
SEXP kavo_c_table(SEXP name);
SEXP kavo_c_parse(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms, SEXP normalise);
SEXP kavo_c_format(SEXP x, SEXP format, SEXP form);
SEXP kavo_c_bytes(SEXP x, SEXP format);
SEXP kavo_c_from_bytes(SEXP bytes, SEXP format, SEXP na);
SEXP kavo_c_fields(SEXP x, SEXP format);
SEXP kavo_c_formats(void);
SEXP kavo_c_key(SEXP x, SEXP format);
SEXP kavo_c_check(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms);
SEXP kavo_c_time(SEXP x, SEXP format, SEXP form);
SEXP kavo_c_detect(SEXP x, SEXP first);
SEXP kavo_c_status(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms,
                   SEXP normalise);
SEXP kavo_c_convert(SEXP x, SEXP format, SEXP to, SEXP from);
SEXP kavo_c_fields_in(SEXP x, SEXP format, SEXP form);
SEXP kavo_c_to_raw(SEXP x, SEXP format, SEXP form, SEXP as_list);
SEXP kavo_c_from_raw(SEXP x, SEXP format, SEXP na);
SEXP kavo_c_sort_key(SEXP x, SEXP format, SEXP form);
SEXP kavo_c_forms(void);

/* encodings */
int32_t kavo_enc_form_arg(SEXP form);
const kavo_alphabet *kavo_alphabet_arg(SEXP alphabet, kavo_alphabet *record);
SEXP kavo_c_encode(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep);
SEXP kavo_c_decode(SEXP text, SEXP form, SEXP alphabet, SEXP size);
SEXP kavo_c_encode_with(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep, SEXP absent);
SEXP kavo_c_decode_with(SEXP text, SEXP form, SEXP alphabet, SEXP size, SEXP space);

/* identifier vectors (src/idvec) */
/* An identifier vector as the R layer makes it: a list of `width` raw
 * planes and a presence plane (1 present, 0 NA), all of one length, with the
 * attributes "format" and, for TypeID, "prefix". Its record, or an error. */
const kavo_format *kavo_id_arg(SEXP x, const char *arg);
/* The planes of an identifier vector (width + 1 pointers, the presence
 * plane last) and its element count. */
R_xlen_t kavo_id_planes(SEXP x, uint32_t width, const uint8_t **planes);
/* A vector of n identifiers from their bytes, `width` each one after
 * another (generated, so taken as they are). */
SEXP kavo_id_from_bytes(const kavo_format *record, const uint8_t *bytes, uint64_t n);
/* The columns of kavo_c_fields, the seconds of kavo_c_time and the keys of
 * kavo_c_key for texts or an identifier vector. */
SEXP kavo_fields_columns(SEXP x, const kavo_format *record, int form);
SEXP kavo_time_values(SEXP x, const kavo_format *record, int form);
SEXP kavo_key_texts(SEXP x, const kavo_format *record, int form);
/* One text per element of `x` (texts, or an identifier vector) read in
 * `form`: what `write` makes of its bytes (the text's length is returned),
 * NA where an element reads as no identifier. `to` is passed on to `write`. */
typedef uint64_t (*kavo_element_writer)(const kavo_format *record, const uint8_t *bytes,
                                        const kavo_context *context, int to, char *out);
SEXP kavo_element_texts(SEXP x, const kavo_format *record, int form, kavo_element_writer write,
                        int to);
/* Identifier vectors as R sees them (idvec_altrep_routines.cpp): character
 * vectors of canonical texts that keep their planes until R asks for the
 * texts. kavo_id_wrap makes one of planes; kavo_id_kept gives the planes a
 * vector keeps, or R_NilValue when it holds texts only. */
void kavo_id_class_init(struct _DllInfo *dll);
SEXP kavo_id_wrap(SEXP planes);
SEXP kavo_id_kept(SEXP x);
/* Every text of planes in `form`, with interrupt checks or none; one
 * element's canonical text. */
SEXP kavo_id_texts(SEXP x, int form, int interruptible);
SEXP kavo_id_text(SEXP x, R_xlen_t i);
SEXP kavo_c_id_read(SEXP x);
SEXP kavo_c_id_wrap(SEXP planes);
SEXP kavo_c_id_assign(SEXP x, SEXP value, SEXP where);
SEXP kavo_c_id_compact(SEXP x);
SEXP kavo_c_id_parse(SEXP x, SEXP format, SEXP form, SEXP prefix);
SEXP kavo_c_id_text(SEXP x, SEXP form);
SEXP kavo_c_id_from_raw(SEXP bytes, SEXP format, SEXP na, SEXP check);
SEXP kavo_c_id_to_raw(SEXP x, SEXP as_list);
SEXP kavo_c_id_subset(SEXP x, SEXP positions);
SEXP kavo_c_id_order(SEXP x, SEXP ranks);
SEXP kavo_c_id_compare(SEXP x, SEXP y, SEXP op);
SEXP kavo_c_id_match(SEXP x, SEXP table);
SEXP kavo_c_id_status(SEXP x, SEXP base_ms, SEXP allowance_ms);
SEXP kavo_c_id_fields(SEXP x);
SEXP kavo_c_id_time(SEXP x);
SEXP kavo_c_id_key(SEXP x);

/* generation: shared steps (src/generate/steps_routines.cpp) */
/* `n` as a count; "`n` must be non-negative" for a negative or missing value. */
uint64_t kavo_n_arg(SEXP n);
/* Working buffer of max(n, 1) elements from R's transient memory. */
void *kavo_buffer(uint64_t n, size_t element_size);
/* Whether a call is deterministic: both `time` and `random` given. */
int kavo_deterministic(SEXP time, SEXP random);
/* Milliseconds per element: one clock reading for NULL, else `time` in
 * microseconds (a double vector of n values), floored to milliseconds. */
int64_t *kavo_time_arg_ms(SEXP time, uint64_t n);
/* Refuses a caller's times (`time` not NULL) whose values, in the unit the
 * generator writes, lie outside first..last: "`time` at element k is
 * outside the range of <range>", with `range` naming the format and its
 * first and last times. Used where a format would otherwise write such a
 * time as another one (cut to its width, or wrapped before its epoch):
 * UUIDv7, ULID, UPID, KSUID, XID and ObjectID. Clock readings (`time`
 * NULL) pass; a generator whose clock runs past its range stops as
 * exhausted instead. Formats that stop on such a time (UUID versions 1 and
 * 6, SCRU128, SCRU64, Snowflake) leave the refusal to their callers. */
void kavo_time_range_arg(SEXP time, const int64_t *values, uint64_t n, int64_t first,
                         int64_t last, const char *range);
/* `time` (n doubles) truncated to integers in its own unit. */
int64_t *kavo_time_arg_int(SEXP time, uint64_t n);
/* A double truncated toward zero to 64 bits, saturating; NaN gives 0. */
int64_t kavo_truncate_i64(double value);
/* Fills `length` bytes from `random`, or from kavo_entropy when it is NULL. */
int kavo_random_arg(SEXP random, uint64_t length, uint8_t *buffer);
/* Copies exactly `length` raw bytes of `arg`. */
void kavo_raw_arg(SEXP arg, uint64_t length, uint8_t *buffer);
/* The identifiers' texts in the format's default form. */
SEXP kavo_texts_from_bytes(const kavo_format *record, const uint8_t *bytes, uint64_t n);
/* The shape of a generating routine's result: the texts of the format's
 * default form, or the bytes as a raw matrix with one column per
 * identifier. The thirty routines give texts; each has a twin, registered
 * after them, that takes the shape as its last argument `as`. */
#define KAVO_AS_TEXT 0
#define KAVO_AS_RAW 1
#define KAVO_AS_ID 2 /* an identifier vector (src/idvec), which R asks for with "id" */
/* `as`: "text", "raw" or "id", else an error. */
int kavo_as_arg(SEXP as);
/* Generated identifiers in the shape `as` (KAVO_AS_TEXT, KAVO_AS_RAW or
 * KAVO_AS_ID). */
SEXP kavo_generated_result(const kavo_format *record, const uint8_t *bytes, uint64_t n, int as);
/* A stop code as R's result (an integer; a double past the integer range). */
SEXP kavo_stop_result(int64_t code);
/* n version 7 UUIDs from milliseconds `ms` into *bytes (16 each, transient
 * memory), on the process's state unless the call is deterministic. Null
 * when made; otherwise the routine's result: R_NilValue when the random
 * source failed, or the stop code. */
SEXP kavo_uuid7_bytes(uint64_t n, const int64_t *ms, SEXP time, SEXP random,
                      int64_t allowance_ms, uint8_t **bytes);

/* generation: routines */
SEXP kavo_c_entropy_fail(SEXP on);
SEXP kavo_c_state(void);
SEXP kavo_c_reset_state(void);
SEXP kavo_c_uuid(SEXP n, SEXP version, SEXP time, SEXP random, SEXP node, SEXP allowance);
SEXP kavo_c_ulid(SEXP n, SEXP time, SEXP random, SEXP allowance);
SEXP kavo_c_upid(SEXP n, SEXP time, SEXP random, SEXP tail);
SEXP kavo_c_scru128(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP reset);
SEXP kavo_c_scru64(SEXP n, SEXP time, SEXP random, SEXP node, SEXP node_bits, SEXP allowance,
                   SEXP reset);
SEXP kavo_c_ksuid(SEXP n, SEXP time, SEXP random);
SEXP kavo_c_layout_unpack(SEXP bytes, SEXP bits, SEXP kinds);
SEXP kavo_c_snowflake(SEXP time, SEXP bits, SEXP kinds, SEXP node, SEXP epoch, SEXP unit,
                      SEXP allowance, SEXP reset);
SEXP kavo_c_xid(SEXP time, SEXP machine, SEXP pid, SEXP random);
SEXP kavo_c_objectid(SEXP time, SEXP random);
/* The same routines with the shape of the result as a last argument `as`
 * ("text" or "raw"), checked before the others. */
SEXP kavo_c_uuid_as(SEXP n, SEXP version, SEXP time, SEXP random, SEXP node, SEXP allowance,
                    SEXP as);
SEXP kavo_c_ulid_as(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP as);
SEXP kavo_c_upid_as(SEXP n, SEXP time, SEXP random, SEXP tail, SEXP as);
SEXP kavo_c_scru128_as(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP reset, SEXP as);
SEXP kavo_c_scru64_as(SEXP n, SEXP time, SEXP random, SEXP node, SEXP node_bits, SEXP allowance,
                      SEXP reset, SEXP as);
SEXP kavo_c_ksuid_as(SEXP n, SEXP time, SEXP random, SEXP as);
SEXP kavo_c_snowflake_as(SEXP time, SEXP bits, SEXP kinds, SEXP node, SEXP epoch, SEXP unit,
                         SEXP allowance, SEXP reset, SEXP as);
SEXP kavo_c_xid_as(SEXP time, SEXP machine, SEXP pid, SEXP random, SEXP as);
SEXP kavo_c_objectid_as(SEXP time, SEXP random, SEXP as);
SEXP kavo_c_uuid_name(SEXP name, SEXP space, SEXP version);
SEXP kavo_c_typeid(SEXP n, SEXP prefix, SEXP time, SEXP random, SEXP allowance);
/* A layout from the integer vectors `bits` and `kinds`, or the layout errors. */
void kavo_layout_from_args(SEXP bits, SEXP kinds, kavo_layout *layout);

/* sqids */
/* Builds a context from the routines' shared `alphabet`, `min_length` and
 * `blocklist` arguments, with word storage from R_alloc; raises an error
 * when the engine refuses them. */
void kavo_sqids_from_args(kavo_sqids *context, SEXP alphabet, SEXP min_length, SEXP blocklist);
SEXP kavo_c_sqids_encode(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist);
SEXP kavo_c_sqids_parse(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist);
SEXP kavo_c_sqids_encode_with(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist);
SEXP kavo_c_sqids_parse_with(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist, SEXP shape);

/* cid */
SEXP kavo_c_cid_parse(SEXP x);
SEXP kavo_c_cid_text(SEXP x);

/* free-form */
SEXP kavo_c_charset(SEXP x, SEXP alphabet);
SEXP kavo_c_cuid2(SEXP x);
SEXP kavo_c_cuid2_generate(SEXP n, SEXP length, SEXP fingerprint, SEXP time, SEXP letters,
                           SEXP salts, SEXP counter);
SEXP kavo_c_nanoid(SEXP n, SEXP size, SEXP alphabet, SEXP random);

#endif /* R_INTERNALS_H_ */

#ifdef __cplusplus
}
#endif

#endif /* KAVO_H */
