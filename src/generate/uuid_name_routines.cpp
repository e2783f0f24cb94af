// kavo_c_uuid_name: name-based UUIDs (versions 3 and 5) as text. The names
// and namespaces are gathered first, so that every R call that may raise an
// error comes before libcrypto's context is opened.
#include <string.h>

#include "../kavo_host.h"
#include "../shared/format_operations.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

namespace {

const int kUuidBytes = kavo_uuid::kWidth;

// Stands for the bytes of an empty name, which must still read as present.
const uint8_t kNoBytes[1] = {0};

// One namespace: a name of RFC 9562 section 6.6 or a UUID in its hyphenated
// form. Returns 0 for NA, 1 when `bytes` holds the namespace.
int namespace_from(SEXP element, uint8_t *bytes) {
  if (element == NA_STRING) return 0;
  const char *text = CHAR(element);
  const uint64_t length = static_cast<uint64_t>(LENGTH(element));
  const uint8_t *named = kavo_uuid_namespace(text, length);
  if (named != nullptr) {
    memcpy(bytes, named, kUuidBytes);
    return 1;
  }
  if (kavo_uuid_parse(text, length, KAVO_FORM_DEFAULT, bytes, nullptr) == KAVO_PARSE_INVALID)
    Rf_error(
        "kavo: `namespace` '%s' is neither a UUID nor one of \"dns\", \"url\", \"oid\", "
        "\"x500\"",
        text);
  return 1;
}

// The bytes of one name: UTF-8 for a string, the vector for raw bytes;
// null for NA and NULL.
const uint8_t *name_bytes(SEXP name, R_xlen_t i, uint64_t *length) {
  *length = 0;
  if (TYPEOF(name) == STRSXP) {
    SEXP element = STRING_ELT(name, i);
    if (element == NA_STRING) return nullptr;
    const char *text = Rf_translateCharUTF8(element);
    *length = text == CHAR(element) ? static_cast<uint64_t>(LENGTH(element))
                                    : static_cast<uint64_t>(strlen(text));
    return *length > 0 ? reinterpret_cast<const uint8_t *>(text) : kNoBytes;
  }
  SEXP element = VECTOR_ELT(name, i);
  if (element == R_NilValue) return nullptr;
  if (TYPEOF(element) != RAWSXP)
    Rf_error("kavo: `name` must be a character vector or a list of raw vectors");
  *length = static_cast<uint64_t>(XLENGTH(element));
  return *length > 0 ? RAW(element) : kNoBytes;
}

}  // namespace

extern "C" SEXP kavo_c_uuid_name(SEXP name, SEXP space, SEXP version_arg) {
  if (TYPEOF(name) != STRSXP && TYPEOF(name) != VECSXP)
    Rf_error("kavo: `name` must be a character vector or a list of raw vectors");
  const R_xlen_t n = XLENGTH(name);
  if (TYPEOF(space) != STRSXP || (XLENGTH(space) != 1 && XLENGTH(space) != n))
    Rf_error("kavo: `namespace` must be one string or one per name");
  const int version = Rf_asInteger(version_arg);
  if (kavo_uuid_made_of(version) != KAVO_UUID_FROM_NAME)
    Rf_error("kavo: version %d is not name-based", version);

  const R_xlen_t space_count = XLENGTH(space);
  const int one_namespace = space_count == 1;
  uint8_t *spaces =
      static_cast<uint8_t *>(kavo_buffer(static_cast<uint64_t>(space_count), kUuidBytes));
  int *space_present =
      static_cast<int *>(kavo_buffer(static_cast<uint64_t>(space_count), sizeof(int)));
  for (R_xlen_t j = 0; j < space_count; j++)
    space_present[j] = namespace_from(STRING_ELT(space, j), spaces + j * kUuidBytes);

  const uint8_t **names =
      static_cast<const uint8_t **>(kavo_buffer(static_cast<uint64_t>(n), sizeof(uint8_t *)));
  uint64_t *lengths =
      static_cast<uint64_t *>(kavo_buffer(static_cast<uint64_t>(n), sizeof(uint64_t)));
  for (R_xlen_t i = 0; i < n; i++) {
    names[i] = name_bytes(name, i, &lengths[i]);
    if (!space_present[one_namespace ? 0 : i]) names[i] = nullptr;
  }

  uint8_t *bytes = static_cast<uint8_t *>(kavo_buffer(static_cast<uint64_t>(n), kUuidBytes));
  // Hashed in pieces of about one work budget each, so that long names or
  // many of them stay interruptible between pieces.
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t at = 0, end; at < n; at = end) {
    uint64_t piece_work = 0;
    for (end = at; end < n && piece_work < KAVO_WORK_BUDGET; end++)
      piece_work += KAVO_WORK_ELEMENT + lengths[end];
    kavo_work_spend(&work, piece_work);
    const uint8_t *piece_spaces = one_namespace ? spaces : spaces + at * kUuidBytes;
    if (kavo_gen_uuid_name(static_cast<uint64_t>(end - at), version, piece_spaces, one_namespace,
                           names + at, lengths + at, bytes + at * kUuidBytes) != 0)
      return Rf_ScalarLogical(FALSE);
  }

  SEXP texts = PROTECT(Rf_allocVector(STRSXP, n));
  char text[KAVO_TEXT_BUFFER];
  for (R_xlen_t i = 0; i < n; i++) {
    if (names[i] == nullptr) {
      SET_STRING_ELT(texts, i, NA_STRING);
      continue;
    }
    uint64_t length = kavo_uuid_format(bytes + i * kUuidBytes, KAVO_FORM_DEFAULT, nullptr, text);
    SET_STRING_ELT(texts, i, kavo_mkchar(text, length));
  }
  UNPROTECT(1);
  return texts;
}
