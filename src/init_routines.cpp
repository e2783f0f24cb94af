// R host entry point: the `.Call` table and the library's registration. It
// sits at the top of src/, where R's package check looks for sources.
#include <R_ext/Rdynload.h>

#include "kavo_host.h"

// R's registration table stores every routine as a DL_FUNC, a function
// taking no arguments, and calls it back with its true arguments: the cast
// is R's idiom, made here once. The count of arguments R passes stands in
// the table, where a reader of the registration finds it, and the build
// refuses a count that differs from the routine's declaration.
// clang-format off
#define ROUTINE(name, n) { #name, routine_pointer<n>(&name), n }
// clang-format on

namespace {
// The cast goes through void (*)(void), which compilers take as the type
// that matches every function, so it needs no warning switched off (a
// pragma that does is refused by R's package check).
template <int N, typename... Args>
DL_FUNC routine_pointer(SEXP (*routine)(Args...)) {
  static_assert(sizeof...(Args) == N, "the count differs from the routine's arguments");
  using any_function = void (*)(void);
  return reinterpret_cast<DL_FUNC>(reinterpret_cast<any_function>(routine));
}
}  // namespace

// The table lists first the thirty routines whose arguments, messages and
// results stay fixed for the package's callers, in their order, then the
// routines registered after them. Each is reached from R only through its
// registered symbol.
static const R_CallMethodDef kavo_call_table[] = {
    ROUTINE(kavo_c_table, 1),
    ROUTINE(kavo_c_parse, 6),
    ROUTINE(kavo_c_format, 3),
    ROUTINE(kavo_c_bytes, 2),
    ROUTINE(kavo_c_from_bytes, 3),
    ROUTINE(kavo_c_fields, 2),
    ROUTINE(kavo_c_formats, 0),
    ROUTINE(kavo_c_key, 2),
    ROUTINE(kavo_c_uuid, 6),
    ROUTINE(kavo_c_state, 0),
    ROUTINE(kavo_c_reset_state, 0),
    ROUTINE(kavo_c_entropy_fail, 1),
    ROUTINE(kavo_c_ulid, 4),
    ROUTINE(kavo_c_upid, 4),
    ROUTINE(kavo_c_scru128, 5),
    ROUTINE(kavo_c_scru64, 7),
    ROUTINE(kavo_c_ksuid, 3),
    ROUTINE(kavo_c_layout_unpack, 3),
    ROUTINE(kavo_c_snowflake, 8),
    ROUTINE(kavo_c_xid, 4),
    ROUTINE(kavo_c_objectid, 2),
    ROUTINE(kavo_c_charset, 2),
    ROUTINE(kavo_c_cuid2, 1),
    ROUTINE(kavo_c_nanoid, 4),
    ROUTINE(kavo_c_sqids_encode, 4),
    ROUTINE(kavo_c_sqids_parse, 4),
    ROUTINE(kavo_c_cid_parse, 1),
    ROUTINE(kavo_c_cid_text, 1),
    ROUTINE(kavo_c_encode, 4),
    ROUTINE(kavo_c_decode, 4),

    // The routines registered after the thirty, grouped by subsystem; each
    // line says what it adds.

    // Format registry. Beside parse, format, fields, bytes, from-bytes and
    // key, these read every form a format has, "any" included, and give
    // messages that list the valid names.
    ROUTINE(kavo_c_check, 5),      // status, reason and canonical text in one pass
    ROUTINE(kavo_c_time, 3),       // the time field alone, as seconds
    ROUTINE(kavo_c_detect, 2),     // which formats read each text
    ROUTINE(kavo_c_status, 6),     // parse: every catalogued format, untimed versions as status 1
    ROUTINE(kavo_c_convert, 4),    // format: input read in a form of its own
    ROUTINE(kavo_c_fields_in, 3),  // fields: every catalogued format, in any form
    ROUTINE(kavo_c_to_raw, 4),     // bytes: NA and invalid marked, or a list with NULL
    ROUTINE(kavo_c_from_raw, 3),   // from-bytes: lists of raw vectors, messages on the counts
    ROUTINE(kavo_c_sort_key, 3),   // key: input in any form
    ROUTINE(kavo_c_forms, 0),      // every form of each format, the added ones included

    // Encodings.
    ROUTINE(kavo_c_encode_with, 5),  // padded forms, any length, raw matrices, `sep` rule
    ROUTINE(kavo_c_decode_with, 5),  // padded forms, white space skipped, first reason

    // Generation. Each _as routine is the routine of its name without _as,
    // with the shape of the result, "text" or "raw" (a raw matrix, one
    // column per identifier), as a last argument.
    ROUTINE(kavo_c_uuid_as, 7),       // UUIDs as text or bytes
    ROUTINE(kavo_c_ulid_as, 5),       // ULIDs as text or bytes
    ROUTINE(kavo_c_upid_as, 5),       // UPIDs as text or bytes
    ROUTINE(kavo_c_scru128_as, 6),    // SCRU128 identifiers as text or bytes
    ROUTINE(kavo_c_scru64_as, 8),     // SCRU64 identifiers as text or bytes
    ROUTINE(kavo_c_ksuid_as, 4),      // KSUIDs as text or bytes
    ROUTINE(kavo_c_snowflake_as, 9),  // Snowflake identifiers as text or bytes
    ROUTINE(kavo_c_xid_as, 5),        // XIDs as text or bytes
    ROUTINE(kavo_c_objectid_as, 3),   // ObjectIDs as text or bytes
    ROUTINE(kavo_c_uuid_name, 3),     // name-based UUIDs, versions 3 and 5
    ROUTINE(kavo_c_typeid, 5),        // TypeIDs written straight from UUIDv7 bytes

    // Sqids, CID and free-form identifiers.
    ROUTINE(kavo_c_cuid2_generate, 7),     // CUID2 generation
    ROUTINE(kavo_c_sqids_encode_with, 4),  // a text per number, NA kept, fractions refused
    ROUTINE(kavo_c_sqids_parse_with, 5),   // one result shape: status, list or number

    // Identifier vectors.
    ROUTINE(kavo_c_id_parse, 4),          // texts read into a vector of byte planes
    ROUTINE(kavo_c_id_text, 2),           // a vector's texts in any form
    ROUTINE(kavo_c_id_from_raw, 4),       // raw matrices and lists into a vector
    ROUTINE(kavo_c_id_to_raw, 2),         // a vector as a raw matrix or list
    ROUTINE(kavo_c_id_subset, 2),         // the elements at positions, all planes at once
    ROUTINE(kavo_c_id_order, 2),          // order and ranks by bytes
    ROUTINE(kavo_c_id_compare, 3),        // the six comparisons by bytes
    ROUTINE(kavo_c_id_match, 2),          // match() and duplicated() by hashing bytes
    ROUTINE(kavo_c_id_status, 3),         // status of a vector, as of its texts
    ROUTINE(kavo_c_id_read, 1),           // the planes behind a vector, its texts read if need be
    ROUTINE(kavo_c_id_wrap, 1),           // planes as a vector
    ROUTINE(kavo_c_id_assign, 3),         // elements of two vectors and NA, for `[<-`
    ROUTINE(kavo_c_id_compact, 1),        // whether a vector keeps its bytes
    ROUTINE(kavo_c_id_kept, 1),           // the planes a vector keeps, or NULL
    ROUTINE(kavo_c_id_set, 3),            // `[<-` at positions, in place when unshared
    ROUTINE(kavo_c_id_split, 2),          // one vector per group of positions
    ROUTINE(kavo_c_id_held, 1),           // the texts a vector holds or makes once
    ROUTINE(kavo_c_id_compare_texts, 3),  // == and != with texts, by bytes
    ROUTINE(kavo_c_id_unread, 2),         // how many given texts were not read
    ROUTINE(kavo_c_id_packed, 1),         // vctrs' keys of planes, made once

    // Time fields of the time-ordered formats, read by the R layer.
    ROUTINE(kavo_c_format_facts, 0),  // epoch, unit, width and range of each time field
    ROUTINE(kavo_c_lower_bound, 4),   // the smallest identifier of each time
    ROUTINE(kavo_c_time_range, 2),    // the range check of the generators that stop instead

    // Rules the R functions check before a call, read from where the
    // routines check them.
    ROUTINE(kavo_c_rules, 0),  // limits, 64-bit formats, widths in bytes, status words

    // The formats whose smallest identifier of a time has that time.
    ROUTINE(kavo_c_bound_formats, 0),

    // Identifier vectors reordered whole, plane by plane.
    ROUTINE(kavo_c_id_sort, 3),  // sort(), the planes written from the sorted rows
    ROUTINE(kavo_c_id_rev, 1),   // rev(), each plane written backwards

    // The tail bytes of UPIDs of a prefix, from the UPID layout.
    ROUTINE(kavo_c_upid_tail, 1),

    // For tests: the size from which results are written through buckets.
    ROUTINE(kavo_c_id_scatter_configure, 2),

    // Every generator of times in milliseconds and random bytes, by its
    // format's name (each KAVO_TIMED_GEN of the format list), in any shape.
    ROUTINE(kavo_c_timed_as, 6),

    {nullptr, nullptr, 0}};

extern "C" void R_init_kavo(DllInfo *dll) {
  R_registerRoutines(dll, nullptr, kavo_call_table, nullptr, nullptr);
  R_useDynamicSymbols(dll, FALSE);
  R_forceSymbols(dll, TRUE);
  kavo_id_class_init(dll);
}
