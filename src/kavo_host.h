/* The R host: the argument steps and result shapes that the `.Call`
 * routines share, and the routines themselves. Only the files whose names
 * contain "routines" include this header; it brings R's own headers. */
#ifndef KAVO_HOST_H
#define KAVO_HOST_H

#include <R.h>
#include <R_ext/Rdynload.h>
#include <Rinternals.h>
#include <stdint.h>

#include "kavo.h"

#ifdef __cplusplus
extern "C" {
#endif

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
#define KAVO_WORK_START \
  { KAVO_WORK_BUDGET }
/* Checks for an interrupt and starts a new budget. */
void kavo_work_check(kavo_work *work);
/* Spends `amount`, checking once the budget is spent. */
static inline void kavo_work_spend(kavo_work *work, uint64_t amount) {
  work->left -= static_cast<int64_t>(
      amount < static_cast<uint64_t>(KAVO_WORK_BUDGET) ? amount : KAVO_WORK_BUDGET);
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
  kavo_work_spend(work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(element)));
  return element != NA_STRING &&
         record->parse(CHAR(element), static_cast<uint64_t>(LENGTH(element)), form, bytes,
                       context) != KAVO_PARSE_INVALID;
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
/* The same steps for the routines registered after the thirty, whose
 * messages show the value and list the valid names: any catalogued format,
 * or only those of fixed width; a form index of kavo_form_find ("any" only
 * where `any_allowed`), errors naming the argument `arg`. */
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
SEXP kavo_c_status(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms, SEXP normalise);
SEXP kavo_c_convert(SEXP x, SEXP format, SEXP to, SEXP from);
SEXP kavo_c_fields_in(SEXP x, SEXP format, SEXP form);
SEXP kavo_c_to_raw(SEXP x, SEXP format, SEXP form, SEXP as_list);
SEXP kavo_c_from_raw(SEXP x, SEXP format, SEXP na);
SEXP kavo_c_sort_key(SEXP x, SEXP format, SEXP form);
SEXP kavo_c_forms(void);
SEXP kavo_c_rules(void);

/* encodings */
int32_t kavo_enc_form_arg(SEXP form);
const kavo_alphabet *kavo_alphabet_arg(SEXP alphabet, kavo_alphabet *record);
SEXP kavo_c_encode(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep);
SEXP kavo_c_decode(SEXP text, SEXP form, SEXP alphabet, SEXP size);
SEXP kavo_c_encode_with(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep, SEXP absent);
SEXP kavo_c_decode_with(SEXP text, SEXP form, SEXP alphabet, SEXP size, SEXP space);

/* Raw shapes of identifiers (src/registry/bytes_routines.cpp): refuses a
 * list whose elements are not NULL, NA or raw vectors of `width` bytes,
 * naming the first; a raw matrix of n zero columns of `width` bytes, and
 * with `marks` its logical attribute "na" (all FALSE), whose data `marks`
 * then points to. */
void kavo_raw_list_arg(SEXP list, size_t width);
SEXP kavo_raw_matrix(R_xlen_t n, uint32_t width, int **marks);

/* identifier vectors (src/idvec) */
/* What R sees (idvec_altrep_routines.cpp): character vectors of canonical
 * texts that keep their planes until R asks for the texts. kavo_id_wrap
 * makes one of planes; kavo_id_kept gives the planes a vector keeps, or
 * R_NilValue when it holds texts only. */
void kavo_id_class_init(DllInfo *dll);
SEXP kavo_id_wrap(SEXP planes);
SEXP kavo_id_kept(SEXP x);
/* A vector of the elements of planes at `positions` (valid ones, 1-based)
 * that takes them at its first read of bytes or texts: split() makes one
 * per group. kavo_id_take takes them, with no interrupt (it runs inside
 * R's methods of the vector). */
SEXP kavo_id_slice(SEXP planes, SEXP positions);
SEXP kavo_id_take(SEXP planes, SEXP positions);
/* Planes read from the texts of a vector that holds texts only, kept as its
 * bytes; whether `x` alone owns its planes (and may be written in place);
 * the texts of a vector that keeps its bytes, made once and kept, or
 * R_NilValue. */
void kavo_id_keep(SEXP x, SEXP planes);
int kavo_id_owned(SEXP x);
SEXP kavo_id_held_texts(SEXP x);
/* The attribute of planes that holds their texts once made; planes about
 * to be written forget their texts and vctrs' keys. */
SEXP kavo_id_texts_symbol(void);
void kavo_id_forget(SEXP planes);
/* Element i of planes written from a text that is NA or the canonical text
 * of an identifier of their format: 1, or 0 (unchanged) for another text. */
int kavo_id_set_text(SEXP planes, R_xlen_t i, SEXP text);
/* A copy of planes to write into, which keeps nothing made of them. */
SEXP kavo_id_planes_copy(SEXP planes);
/* A one-string vector of `text` (a static text: a format or class name),
 * made once and shared as an attribute value. */
SEXP kavo_id_string(const char *text);
/* Every text of planes in `form`, with interrupt checks or none; one
 * element's canonical text. */
SEXP kavo_id_texts(SEXP x, int form, int interruptible);
SEXP kavo_id_text(SEXP x, R_xlen_t i);
/* The planes behind an identifier vector as the routines take them: a list
 * of `width` raw planes and a presence plane (1 present, 0 NA), all of one
 * length, with the attributes "format" and, for TypeID, "prefix", and the
 * class "kavo_planes". Its record, or an error. */
const kavo_format *kavo_id_arg(SEXP x, const char *arg);
/* The identifiers a routine registered after the thirty reads: texts, or
 * the planes of an identifier vector of `record`'s format, which stand in
 * for its texts. */
void kavo_ids_arg(SEXP x, const kavo_format *record);
/* The planes of an identifier vector (width + 1 pointers, the presence
 * plane last) and its element count. */
R_xlen_t kavo_id_planes(SEXP x, uint32_t width, const uint8_t **planes);
/* Planes for n elements of the format and prefix of the planes `like`,
 * unwritten: the caller writes every byte and presence flag. */
SEXP kavo_id_planes_like(SEXP like, R_xlen_t n, uint8_t **planes);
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
SEXP kavo_c_id_parse(SEXP x, SEXP format, SEXP form, SEXP prefix);
SEXP kavo_c_id_text(SEXP x, SEXP form);
SEXP kavo_c_id_from_raw(SEXP bytes, SEXP format, SEXP na, SEXP check);
SEXP kavo_c_id_to_raw(SEXP x, SEXP as_list);
SEXP kavo_c_id_subset(SEXP x, SEXP positions);
SEXP kavo_c_id_order(SEXP x, SEXP ranks);
SEXP kavo_c_id_compare(SEXP x, SEXP y, SEXP op);
SEXP kavo_c_id_match(SEXP x, SEXP table);
SEXP kavo_c_id_status(SEXP x, SEXP base_ms, SEXP allowance_ms);
SEXP kavo_c_id_read(SEXP x);
SEXP kavo_c_id_wrap(SEXP planes);
SEXP kavo_c_id_assign(SEXP x, SEXP value, SEXP where);
SEXP kavo_c_id_compact(SEXP x);
SEXP kavo_c_id_kept(SEXP x);
SEXP kavo_c_id_packed(SEXP planes);
SEXP kavo_c_id_set(SEXP x, SEXP value, SEXP positions);
SEXP kavo_c_id_split(SEXP x, SEXP groups);
SEXP kavo_c_id_held(SEXP x);
SEXP kavo_c_id_sort(SEXP x, SEXP decreasing, SEXP na_last);
SEXP kavo_c_id_rev(SEXP x);
SEXP kavo_c_id_scatter_configure(SEXP from, SEXP bits);
SEXP kavo_c_id_compare_texts(SEXP x, SEXP texts, SEXP op);
SEXP kavo_c_id_unread(SEXP x, SEXP texts);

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
/* Refuses a caller's times (`time` not NULL) whose values, in units of
 * `per` 100-ns ticks, lie outside the times the format's generators write
 * (src/generate/time_facts.cpp): "`time` at element k is outside the range
 * of <range>", with the range naming the format and its first and last
 * times. Used where a format would otherwise write such a time as another
 * one (cut to its width, or wrapped before its epoch): UUIDv7, ULID, UPID,
 * KSUID, XID and ObjectID. Clock readings (`time` NULL) pass; a generator
 * whose clock runs past its range stops as exhausted instead. Formats that
 * stop on such a time (UUID versions 1 and 6, SCRU128, SCRU64, Snowflake)
 * leave the refusal to their callers (kavo_c_time_range). */
struct kavo_time_facts;
void kavo_time_range_arg(SEXP time, const int64_t *values, uint64_t n,
                         const struct kavo_time_facts *facts, int64_t per);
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
SEXP kavo_uuid7_bytes(uint64_t n, const int64_t *ms, SEXP time, SEXP random, int64_t allowance_ms,
                      uint8_t **bytes);

/* n identifiers of a generator of times in milliseconds and random bytes
 * (a KAVO_TIMED_GEN of the format list, defined beside its writer in
 * src/generate) in the shape `as`: the steps of `n`, `allowance` (read
 * only where the row takes one), `time` in microseconds and its range,
 * then `random`, refused with their messages; R_NilValue when the random source fails, or the stop code
 * signed as the row says (timed_routines.cpp). */
struct kavo_timed_gen;
SEXP kavo_timed_ids(const struct kavo_timed_gen *gen, SEXP n, SEXP time, SEXP random,
                    SEXP allowance, int as);
/* The same in two steps, for a routine with a check of its own between the
 * count and the times: `n` as a count, after the check for a forked child;
 * then the rest, with the allowance read and, where `call_state` is not
 * null, that state in place of the row's. */
uint64_t kavo_timed_count(SEXP n);
SEXP kavo_timed_make(const struct kavo_timed_gen *gen, uint64_t n, SEXP time, SEXP random,
                     int64_t allowance_ms, void *call_state, int as);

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
SEXP kavo_c_upid_tail(SEXP prefix);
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
/* kavo_timed_ids for the row named by `format` ("ulid", "ksuid", ...);
 * `as` is checked first, then `format`. */
SEXP kavo_c_timed_as(SEXP format, SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP as);
/* The time field of each time-ordered format, one row per format
 * (facts_routines.cpp), and the smallest identifiers of times. */
SEXP kavo_c_format_facts(void);
SEXP kavo_c_lower_bound(SEXP format, SEXP time, SEXP bits, SEXP kinds);
SEXP kavo_c_time_range(SEXP format, SEXP time);
/* The formats whose smallest identifier of a time is one with that time. */
SEXP kavo_c_bound_formats(void);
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

#ifdef __cplusplus
}
#endif

#endif /* KAVO_HOST_H */
