/* kavo: unique identifiers and binary-to-text encodings.
 *
 * What the library exports, one section per subsystem, each naming its
 * folder; a subsystem's own steps are in a header in its folder:
 *   registry  the format records and the fields record    src/registry
 *   encoding  binary-to-text encodings                    src/encoding
 *   codecs    the fixed-width formats' codecs              src/codecs
 *   hash      MD5, SHA-1, SHA3-512                        src/hash
 *   generate  generators and their states                 src/generate
 *   sqids     the Sqids engine                            src/sqids
 *   cid       content identifiers                         src/cid
 *   freeform  NanoID, CUID2, character sets               src/freeform/freeform.h
 *   tables    constant word lists                         src/tables
 *   idvec     identifiers held in byte planes             src/idvec/planes.h
 * The `.Call` routines and the steps they share with R are declared in
 * kavo_host.h, the only header that needs R. What several folders share
 * (byte layouts, big-endian steps, symbol tables, scratch buffers, reasons,
 * the operations the format records point to, hashes) is in src/shared; a
 * folder includes its own headers, this one, kavo_host.h and src/shared
 * only (tools/check-walls.sh).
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
  const char *variant; /* "ncs", "rfc", "microsoft", "future" */
  char node[44];       /* lower-case hexadecimal */
  int32_t process;
  int32_t sequence;
  char random[44]; /* lower-case hexadecimal */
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

/* Declare the operations of a record by the format's name: parse, format
 * and fields (kavo_<name>_parse, ...), and for a format whose time is its
 * own, time_in_range and time. */
#define KAVO_RECORD_OPERATIONS(name)                                                         \
  int kavo_##name##_parse(const char *text, uint64_t length, int form, uint8_t *bytes,       \
                          kavo_context *context);                                            \
  uint64_t kavo_##name##_format(const uint8_t *bytes, int form, const kavo_context *context, \
                                char *text);                                                 \
  void kavo_##name##_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record)
#define KAVO_TIME_OPERATIONS(name)                                                            \
  int kavo_##name##_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms); \
  void kavo_##name##_time(const uint8_t *bytes, kavo_fields *record)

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

/* Kinds of characters, one bit each, for the character classes below. */
#define KAVO_CHARS_DIGIT 1u
#define KAVO_CHARS_LOWER 2u
#define KAVO_CHARS_UPPER 4u
#define KAVO_CHARS_DASH 8u
#define KAVO_CHARS_UNDERSCORE 16u
#define KAVO_CHARS_OTHER 32u
#define KAVO_CHARS_ALNUM (KAVO_CHARS_DIGIT | KAVO_CHARS_LOWER | KAVO_CHARS_UPPER)
#define KAVO_CHARS_ANY 63u

/* The formats in catalogue order, one row each:
 * X(name, chars, min, max, times, timed_gen).
 * - `chars` are the kinds of characters the texts of form "any" may hold
 *   (0 for NanoID and Sqids, which nearly every short text is, so
 *   detection leaves them out); `min` and `max` their lengths when they
 *   differ from the record's (0, 0: the record's).
 * - `times` holds a KAVO_TIME(facts) for each time field the format's
 *   generators write (UUID has two: versions 1 and 6 share one count,
 *   version 7 has another, which TypeID follows), defined beside its
 *   generator in src/generate; `timed_gen` a KAVO_TIMED_GEN(facts) for a
 *   generator that takes times in milliseconds and random bytes, also
 *   defined beside it. Either may be empty.
 * The record declarations, kavo_formats and its count, detection's rows,
 * the time facts with their table and the timed generators' table are
 * made from this list. */
/* clang-format off */
#define KAVO_FORMAT_LIST(X)                                                                     \
  X(uuid,      KAVO_CHARS_ANY,                                           32, 45,                  \
    KAVO_TIME(uuid6) KAVO_TIME(uuid7), )                                                        \
  X(ulid,      KAVO_CHARS_ALNUM,                                          0, 0,                   \
    KAVO_TIME(ulid), KAVO_TIMED_GEN(ulid))                                                      \
  X(typeid,    KAVO_CHARS_DIGIT | KAVO_CHARS_LOWER | KAVO_CHARS_UNDERSCORE, 0, 0, , )             \
  X(upid,      KAVO_CHARS_DIGIT | KAVO_CHARS_LOWER | KAVO_CHARS_UNDERSCORE, 0, 0,                 \
    KAVO_TIME(upid), )                                                                          \
  X(scru128,   KAVO_CHARS_ALNUM,                                          0, 0,                   \
    KAVO_TIME(scru128), )                                                                       \
  X(scru64,    KAVO_CHARS_ALNUM,                                          0, 0,                   \
    KAVO_TIME(scru64), )                                                                        \
  X(ksuid,     KAVO_CHARS_ALNUM,                                          0, 0,                   \
    KAVO_TIME(ksuid), KAVO_TIMED_GEN(ksuid))                                                    \
  X(xid,       KAVO_CHARS_DIGIT | KAVO_CHARS_LOWER,                       0, 0,                   \
    KAVO_TIME(xid), )                                                                           \
  X(objectid,  KAVO_CHARS_ALNUM,                                          0, 0,                   \
    KAVO_TIME(objectid), )                                                                      \
  X(snowflake, KAVO_CHARS_DIGIT,                                          0, 0, , )               \
  X(nanoid,    0,                                                         0, 0, , )               \
  X(cuid2,     KAVO_CHARS_DIGIT | KAVO_CHARS_LOWER,                       0, 0, , )               \
  X(sqids,     0,                                                         0, 0, , )               \
  X(cid,       KAVO_CHARS_ANY,                                            0, 0, , )
/* clang-format on */
#define KAVO_FORMAT_DECLARE(name, ...) extern const kavo_format kavo_fmt_##name;
#define KAVO_FORMAT_ONE(name, ...) +1
KAVO_FORMAT_LIST(KAVO_FORMAT_DECLARE)
#define KAVO_FORMAT_COUNT (0 KAVO_FORMAT_LIST(KAVO_FORMAT_ONE))
extern const kavo_format *const kavo_formats[KAVO_FORMAT_COUNT];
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
/* The words of the status codes 0 to 3 (src/registry/time_status.cpp). */
#define KAVO_STATUS_COUNT 4
extern const char *const kavo_status_labels[KAVO_STATUS_COUNT];
int32_t kavo_timed_status(const kavo_format *record, const uint8_t *bytes, double base_ms,
                          double allowance_ms, int untimed);

/* The inert operations, the checks of formats without a fixed width and
 * detection: src/registry/registry_internal.h; the steps of the explain
 * operations: src/shared/reasons.h. */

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

int32_t kavo_enc_find(const char *name);       /* the thirteen; -1 when unknown */
const char *kavo_enc_name(int32_t number);     /* null outside 0..12 */
int32_t kavo_enc_find_all(const char *name);   /* all fifteen; -1 when unknown */
const char *kavo_enc_name_all(int32_t number); /* null outside 0..14 */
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
int32_t kavo_decode(int32_t number, const char *text, uint64_t len, const kavo_alphabet *alphabet,
                    int32_t size, uint8_t *out);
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
/* Radix bounds, RFC 4648 padding, reasons and white space:
 * src/encoding/encoding_internal.h. */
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

/* Format codecs: each fixed-width record is defined beside its operations
 * in src/codecs/; what one folder lends the records of another is declared
 * in src/shared/format_operations.h. Hash functions: src/shared/hash.h. */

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

/* The process-wide states, their resets, Snowflake layouts from widths and
 * name-based UUIDs: src/generate/generate_internal.h. */

/* Generator state records. Every process-wide record starts zeroed (set
 * flag 0); a deterministic call runs on a zeroed record of its own. */
typedef struct kavo_uuid7_state {
  int32_t set;
  int64_t last_ms;  /* timestamp of the last UUID; may run ahead of the clock */
  int32_t counter;  /* 0 .. 4095 */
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

/* UUID generators, 16 bytes per element written to `out`. Versions 4 and 8
 * take 16 random bytes per element, version 7 ten; versions 1 and 6 take
 * tick counts since 1582-10-15 and advance `clock_seq` in place. Those with
 * a result return 0, or k when they stopped at element k (from 1): the
 * counter or tick space was spent, or the time of element k lies outside
 * what the format holds (a time is never wrapped). */
/* The versions the generators write and what each is made of, in order:
 * X(version, source) with source KAVO_UUID_FROM_TICKS (100-ns ticks since
 * 1582-10-15, a clock sequence and a node), KAVO_UUID_FROM_NAME (a hashed
 * name in a namespace), KAVO_UUID_FROM_RANDOM (random bits only) or
 * KAVO_UUID_FROM_MS (Unix milliseconds and random bits). */
#define KAVO_UUID_FROM_TICKS 0
#define KAVO_UUID_FROM_NAME 1
#define KAVO_UUID_FROM_RANDOM 2
#define KAVO_UUID_FROM_MS 3
/* clang-format off */
#define KAVO_UUID_VERSION_LIST(X) \
  X(1, KAVO_UUID_FROM_TICKS)      \
  X(3, KAVO_UUID_FROM_NAME)       \
  X(4, KAVO_UUID_FROM_RANDOM)     \
  X(5, KAVO_UUID_FROM_NAME)       \
  X(6, KAVO_UUID_FROM_TICKS)      \
  X(7, KAVO_UUID_FROM_MS)         \
  X(8, KAVO_UUID_FROM_RANDOM)
/* clang-format on */
/* What a version is made of, or -1 for a version no generator writes. */
static inline int32_t kavo_uuid_made_of(int32_t version) {
#define KAVO_UUID_SOURCE_OF(v, source) \
  if (version == (v)) return (source);
  KAVO_UUID_VERSION_LIST(KAVO_UUID_SOURCE_OF)
#undef KAVO_UUID_SOURCE_OF
  return -1;
}
void kavo_gen_uuid_random(uint64_t n, int32_t version, const uint8_t *random, uint8_t *out);
uint64_t kavo_gen_uuid7(uint64_t n, const int64_t *ms, const uint8_t *random, int64_t allowance_ms,
                        kavo_uuid7_state *state, uint8_t *out);
uint64_t kavo_gen_uuid_time(uint64_t n, int32_t version, const int64_t *ticks, int32_t *clock_seq,
                            const uint8_t *node, int64_t allowance_ticks, kavo_uuid1_state *state,
                            uint8_t *out);

/* ULID (10 random bytes per element) and UPID (8 random bytes per element
 * and the 3 tail bytes), 16 bytes per element. Both return 0, or the element
 * k whose time lies outside the 48 bits or (ULID) at which the random part
 * was spent. */
uint64_t kavo_gen_ulid(uint64_t n, const int64_t *ms, const uint8_t *random, int64_t allowance_ms,
                       kavo_ulid_state *state, uint8_t *out);
uint64_t kavo_gen_upid(uint64_t n, const int64_t *ms, const uint8_t *random, const uint8_t *tail,
                       uint8_t *out);
/* The 3 tail bytes of UPIDs of a prefix of up to 4 letters of the UPID
 * symbols (2-7, a-z; a shorter one is padded with "z") and the version
 * generators write: 0, or -1 for another prefix. */
int32_t kavo_upid_tail(const char *prefix, uint64_t length, uint8_t *tail);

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

int64_t kavo_gen_scru128(uint64_t n, const int64_t *ms, const uint8_t *random, int64_t allowance_ms,
                         int32_t reset, kavo_scru128_state *state, uint8_t *out);
/* SCRU64's 24 bits after the time hold the node (node_bits wide, 1 to 23)
 * and a counter of at least one bit. */
#define KAVO_SCRU64_NODE_BITS_MIN 1
#define KAVO_SCRU64_NODE_BITS_MAX 23
int64_t kavo_gen_scru64(uint64_t n, const int64_t *ms, const uint8_t *random, int32_t node,
                        int32_t node_bits, int64_t allowance_ms, int32_t reset,
                        kavo_scru64_state *state, uint8_t *out);

/* KSUID, XID and ObjectID generation (src/generate/ksuid.cpp,
 * xid_objectid.cpp). The generators return 0, or the element k whose time
 * lies outside the 32-bit seconds of the format. */
typedef struct kavo_counter_state {
  int32_t set;
  uint32_t counter; /* 24 bits */
} kavo_counter_state;

uint64_t kavo_gen_ksuid(uint64_t n, const int64_t *ms, const uint8_t *random, uint8_t *out);
uint64_t kavo_gen_xid(uint64_t n, const int64_t *times, const uint8_t *middle,
                      kavo_counter_state *counter, uint8_t *out);

/* Snowflake layouts and generation (src/generate/layout.cpp, snowflake.cpp). */
#define KAVO_LAYOUT_MAX_PARTS 8
#define KAVO_LAYOUT_MAX_WIDTH 63 /* bits of one part */
#define KAVO_LAYOUT_SHORT 63     /* bits of a layout that keeps the top bit 0 */
#define KAVO_LAYOUT_FULL 64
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

typedef struct kavo_snowflake_state {
  int32_t set;
  kavo_layout layout;
  int64_t last;    /* time of the last identifier; -1 when claimed */
  int64_t largest; /* largest time seen; -1 when claimed */
  uint64_t sequence;
} kavo_snowflake_state;

/* Arguments and results as for kavo_gen_scru128; `node` holds one value per part. */
int64_t kavo_gen_snowflake(uint64_t n, const int64_t *times, const kavo_layout *layout,
                           const uint64_t *node, int64_t allowance, int32_t reset,
                           kavo_snowflake_state *state, uint8_t *out);
/* Splits 8 big-endian bytes into part values; returns the bits left above. */
uint64_t kavo_layout_unpack(const uint8_t *bytes, const kavo_layout *layout, uint64_t *parts);
/* Clears the Snowflake slots. */
void kavo_layout_reset_state(void);

/* ------------------------------------------------------------------------
 * Sqids (src/sqids; the engine's own steps in sqids_internal.h)
 * ------------------------------------------------------------------------ */

/* A Sqids configuration: the shuffled alphabet, the minimum length and the
 * blocklist words that can occur in an identifier, by first symbol. Filled
 * once by kavo_sqids_init and only read afterwards. It owns nothing: the
 * word array is storage the caller hands to kavo_sqids_init, and the words
 * are the caller's strings; both must outlive the context. */
typedef struct kavo_sqids {
  uint8_t alphabet[256];
  int32_t alphabet_len;   /* KAVO_SQIDS_MIN_ALPHABET .. KAVO_SQIDS_MAX_ALPHABET */
  uint8_t member[256];    /* 1 for each byte of the alphabet, exact case */
  int32_t min_length;     /* 0 .. 255 */
  const char **blocklist; /* grouped by first symbol in lower case */
  uint64_t blocklist_len; /* 0 = no blocklist */
  /* The words that begin with the lower-case symbol c are
   * blocklist[word_start[c]] up to blocklist[word_start[c + 1]]. */
  uint64_t word_start[129];
} kavo_sqids;

/* Numbers travel through R as doubles: 2^53 - 1 is the largest exact one. */
#define KAVO_SQIDS_MAX_NUMBER 9007199254740991ull
#define KAVO_SQIDS_MAX_MIN_LENGTH 255u
/* An alphabet has at least 3 symbols, each a distinct ASCII byte other
 * than NUL, so at most 127. */
#define KAVO_SQIDS_MIN_ALPHABET 3u
#define KAVO_SQIDS_MAX_ALPHABET 127u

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

/* ------------------------------------------------------------------------
 * Content identifiers (src/cid; the reading steps in cid_internal.h)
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

/* Free-form identifiers (NanoID, CUID2, character sets): src/freeform/freeform.h. */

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

#ifdef __cplusplus
}
#endif

#endif /* KAVO_H */
