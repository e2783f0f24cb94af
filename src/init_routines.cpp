// R host entry point: the `.Call` table and the library's registration. It
// sits at the top of src/, where R's package check looks for sources.
#include <R_ext/Rdynload.h>

#include "kavo_host.h"

// R's registration table stores every routine as a DL_FUNC, a function
// taking no arguments, and calls it back with its true arguments: the cast
// is R's idiom, made here once. The count of arguments R passes is read
// from the routine's declaration, where it is written once.
#define ROUTINE(name) \
  { #name, routine_pointer(&name), arity(&name) }

namespace {
template <typename... Args>
constexpr int arity(SEXP (*)(Args...)) {
  return static_cast<int>(sizeof...(Args));
}

// The cast goes through void (*)(void), which compilers take as the type
// that matches every function, so it needs no warning switched off (a
// pragma that does is refused by R's package check).
template <typename F>
DL_FUNC routine_pointer(F *routine) {
  using any_function = void (*)(void);
  return reinterpret_cast<DL_FUNC>(reinterpret_cast<any_function>(routine));
}
}  // namespace

// The table lists first the thirty routines whose arguments, messages and
// results stay fixed for the package's callers, in their order, then the
// routines registered after them. Each is reached from R only through its
// registered symbol.
static const R_CallMethodDef kavo_call_table[] = {
    ROUTINE(kavo_c_table),
    ROUTINE(kavo_c_parse),
    ROUTINE(kavo_c_format),
    ROUTINE(kavo_c_bytes),
    ROUTINE(kavo_c_from_bytes),
    ROUTINE(kavo_c_fields),
    ROUTINE(kavo_c_formats),
    ROUTINE(kavo_c_key),
    ROUTINE(kavo_c_uuid),
    ROUTINE(kavo_c_state),
    ROUTINE(kavo_c_reset_state),
    ROUTINE(kavo_c_entropy_fail),
    ROUTINE(kavo_c_ulid),
    ROUTINE(kavo_c_upid),
    ROUTINE(kavo_c_scru128),
    ROUTINE(kavo_c_scru64),
    ROUTINE(kavo_c_ksuid),
    ROUTINE(kavo_c_layout_unpack),
    ROUTINE(kavo_c_snowflake),
    ROUTINE(kavo_c_xid),
    ROUTINE(kavo_c_objectid),
    ROUTINE(kavo_c_charset),
    ROUTINE(kavo_c_cuid2),
    ROUTINE(kavo_c_nanoid),
    ROUTINE(kavo_c_sqids_encode),
    ROUTINE(kavo_c_sqids_parse),
    ROUTINE(kavo_c_cid_parse),
    ROUTINE(kavo_c_cid_text),
    ROUTINE(kavo_c_encode),
    ROUTINE(kavo_c_decode),

    // The routines registered after the thirty, grouped by subsystem; each
    // line says what it adds.

    // Format registry. Beside parse, format, fields, bytes, from-bytes and
    // key, these read every form a format has, "any" included, and give
    // messages that list the valid names.
    ROUTINE(kavo_c_check),      // status, reason and canonical text in one pass
    ROUTINE(kavo_c_time),       // the time field alone, as seconds
    ROUTINE(kavo_c_detect),     // which formats read each text
    ROUTINE(kavo_c_status),     // parse: every catalogued format, untimed versions as status 1
    ROUTINE(kavo_c_convert),    // format: input read in a form of its own
    ROUTINE(kavo_c_fields_in),  // fields: every catalogued format, in any form
    ROUTINE(kavo_c_to_raw),     // bytes: NA and invalid marked, or a list with NULL
    ROUTINE(kavo_c_from_raw),   // from-bytes: lists of raw vectors, messages on the counts
    ROUTINE(kavo_c_sort_key),   // key: input in any form
    ROUTINE(kavo_c_forms),      // every form of each format, the added ones included

    // Encodings.
    ROUTINE(kavo_c_encode_with),  // padded forms, any length, raw matrices, `sep` rule
    ROUTINE(kavo_c_decode_with),  // padded forms, white space skipped, first reason

    // Generation. Each _as routine is the routine of its name without _as,
    // with the shape of the result, "text" or "raw" (a raw matrix, one
    // column per identifier), as a last argument.
    ROUTINE(kavo_c_uuid_as),       // UUIDs as text or bytes
    ROUTINE(kavo_c_ulid_as),       // ULIDs as text or bytes
    ROUTINE(kavo_c_upid_as),       // UPIDs as text or bytes
    ROUTINE(kavo_c_scru128_as),    // SCRU128 identifiers as text or bytes
    ROUTINE(kavo_c_scru64_as),     // SCRU64 identifiers as text or bytes
    ROUTINE(kavo_c_ksuid_as),      // KSUIDs as text or bytes
    ROUTINE(kavo_c_snowflake_as),  // Snowflake identifiers as text or bytes
    ROUTINE(kavo_c_xid_as),        // XIDs as text or bytes
    ROUTINE(kavo_c_objectid_as),   // ObjectIDs as text or bytes
    ROUTINE(kavo_c_uuid_name),     // name-based UUIDs, versions 3 and 5
    ROUTINE(kavo_c_typeid),        // TypeIDs written straight from UUIDv7 bytes

    // Sqids, CID and free-form identifiers.
    ROUTINE(kavo_c_cuid2_generate),     // CUID2 generation
    ROUTINE(kavo_c_sqids_encode_with),  // a text per number, NA kept, fractions refused
    ROUTINE(kavo_c_sqids_parse_with),   // one result shape: status, list or number

    // Identifier vectors.
    ROUTINE(kavo_c_id_parse),          // texts read into a vector of byte planes
    ROUTINE(kavo_c_id_text),           // a vector's texts in any form
    ROUTINE(kavo_c_id_from_raw),       // raw matrices and lists into a vector
    ROUTINE(kavo_c_id_to_raw),         // a vector as a raw matrix or list
    ROUTINE(kavo_c_id_subset),         // the elements at positions, all planes at once
    ROUTINE(kavo_c_id_order),          // order and ranks by bytes
    ROUTINE(kavo_c_id_compare),        // the six comparisons by bytes
    ROUTINE(kavo_c_id_match),          // match() and duplicated() by hashing bytes
    ROUTINE(kavo_c_id_status),         // status of a vector, as of its texts
    ROUTINE(kavo_c_id_read),           // the planes behind a vector, its texts read if need be
    ROUTINE(kavo_c_id_wrap),           // planes as a vector
    ROUTINE(kavo_c_id_assign),         // elements of two vectors and NA, for `[<-`
    ROUTINE(kavo_c_id_compact),        // whether a vector keeps its bytes
    ROUTINE(kavo_c_id_kept),           // the planes a vector keeps, or NULL
    ROUTINE(kavo_c_id_set),            // `[<-` at positions, in place when unshared
    ROUTINE(kavo_c_id_split),          // one vector per group of positions
    ROUTINE(kavo_c_id_held),           // the texts a vector holds or makes once
    ROUTINE(kavo_c_id_compare_texts),  // == and != with texts, by bytes
    ROUTINE(kavo_c_id_unread),         // how many given texts were not read
    ROUTINE(kavo_c_id_packed),         // vctrs' keys of planes, made once

    // Time fields of the time-ordered formats, read by the R layer.
    ROUTINE(kavo_c_format_facts),  // epoch, unit, width and range of each time field
    ROUTINE(kavo_c_lower_bound),   // the smallest identifier of each time
    ROUTINE(kavo_c_time_range),    // the range check of the generators that stop instead

    // Rules the R functions check before a call, read from where the
    // routines check them.
    ROUTINE(kavo_c_rules),  // limits, 64-bit formats, widths in bytes, status words

    // The formats whose smallest identifier of a time has that time.
    ROUTINE(kavo_c_bound_formats),

    // Identifier vectors reordered whole, plane by plane.
    ROUTINE(kavo_c_id_sort),  // sort(), the planes written from the sorted rows
    ROUTINE(kavo_c_id_rev),   // rev(), each plane written backwards

    // The tail bytes of UPIDs of a prefix, from the UPID layout.
    ROUTINE(kavo_c_upid_tail),

    // For tests: the size from which results are written through buckets.
    ROUTINE(kavo_c_id_scatter_configure),

    {nullptr, nullptr, 0}};

extern "C" void R_init_kavo(DllInfo *dll) {
  R_registerRoutines(dll, nullptr, kavo_call_table, nullptr, nullptr);
  R_useDynamicSymbols(dll, FALSE);
  R_forceSymbols(dll, TRUE);
  kavo_id_class_init(dll);
}
