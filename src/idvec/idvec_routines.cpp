// Identifier vectors between R and the format records: texts read into byte
// planes and written back, bytes in and out (raw matrices and lists), and the
// fields, times, sort keys and status of identifiers already read.
//
// The bytes of an identifier vector are a list of raw planes, one per byte of
// the format and a last one of presence flags (1 present, 0 NA: see
// KAVO_PLANE_PRESENT), with the
// attributes "format", "prefix" (TypeID) and the class "kavo_planes". What R
// sees is a character vector that keeps such a list behind it
// (idvec_altrep_routines.cpp); R/id-vector.R says why planes.
#include <string.h>

#include "../kavo_host.h"
#include "planes.h"

namespace {

constexpr int kMaxPlanes = KAVO_BYTES_BUFFER + 1;
const char kClass[] = "kavo_planes";

SEXP prefix_attr(SEXP x) { return Rf_getAttrib(x, Rf_install("prefix")); }

// The names of the planes of each width, made once and shared by every
// vector (R copies them before any change, as they are marked so).
SEXP plane_names(uint32_t width) {
  static SEXP made[kMaxPlanes];
  if (made[width] != nullptr) return made[width];
  SEXP names = PROTECT(Rf_allocVector(STRSXP, width + 1));
  for (uint32_t k = 0; k <= width; k++) {
    char name[16];
    if (k < width)
      snprintf(name, sizeof name, "byte%u", k + 1);
    else
      snprintf(name, sizeof name, "present");
    SET_STRING_ELT(names, k, Rf_mkChar(name));
  }
  MARK_NOT_MUTABLE(names);
  R_PreserveObject(names);
  made[width] = names;
  UNPROTECT(1);
  return names;
}

// A new vector of n elements, every one NA until written; with `fill`
// false, unwritten (the caller writes every byte and flag).
SEXP new_id(const kavo_format *record, R_xlen_t n, uint8_t **planes, bool fill = true) {
  const uint32_t width = record->width;
  SEXP x = PROTECT(Rf_allocVector(VECSXP, width + 1));
  for (uint32_t k = 0; k <= width; k++) {
    SEXP plane = Rf_allocVector(RAWSXP, n);
    SET_VECTOR_ELT(x, k, plane);
    planes[k] = RAW(plane);
    if (fill && n > 0) memset(planes[k], 0, static_cast<size_t>(n));
  }
  Rf_setAttrib(x, R_NamesSymbol, plane_names(width));
  Rf_setAttrib(x, Rf_install("format"), kavo_id_string(record->name));
  UNPROTECT(1);
  return x;
}

// Sets the class last: a prefix first, for TypeID.
SEXP finish(SEXP x, const kavo_format *record, const char *prefix, size_t prefix_len) {
  PROTECT(x);
  if (record == &kavo_fmt_typeid) {
    SEXP text = PROTECT(Rf_allocVector(STRSXP, 1));
    SET_STRING_ELT(text, 0, kavo_mkchar(prefix, prefix_len));
    Rf_setAttrib(x, Rf_install("prefix"), text);
    UNPROTECT(1);
  }
  Rf_setAttrib(x, R_ClassSymbol, kavo_id_string(kClass));
  UNPROTECT(1);
  return x;
}

// The prefix of an identifier vector into a parse context.
void prefix_into(SEXP x, kavo_context *context) {
  SEXP prefix = prefix_attr(x);
  context->prefix_len = 0;
  if (TYPEOF(prefix) != STRSXP || XLENGTH(prefix) != 1 || STRING_ELT(prefix, 0) == NA_STRING)
    return;
  size_t length = static_cast<size_t>(LENGTH(STRING_ELT(prefix, 0)));
  if (length >= sizeof context->prefix) return;
  memcpy(context->prefix, CHAR(STRING_ELT(prefix, 0)), length);
  context->prefix[length] = '\0';
  context->prefix_len = length;
}

// Position j of integer or double positions, NA read as 0.
double position_at(SEXP positions, R_xlen_t j) {
  if (TYPEOF(positions) == INTSXP)
    return INTEGER(positions)[j] == NA_INTEGER ? 0 : INTEGER(positions)[j];
  return ISNAN(REAL(positions)[j]) ? 0 : REAL(positions)[j];
}

// Elements of `x` at the positive positions, of `from` (NULL: none) at the
// negated negative ones, NA at NA, 0 and positions past the end; checking
// for an interrupt unless `quiet`.
SEXP take(SEXP x, SEXP from, SEXP positions, bool quiet = false) {
  const kavo_format *record = kavo_id_arg(x, "x");
  if (TYPEOF(positions) != INTSXP && TYPEOF(positions) != REALSXP)
    Rf_error("kavo: `i` must be positions");
  const uint32_t width = record->width;
  const uint8_t *own[kMaxPlanes], *other[kMaxPlanes];
  R_xlen_t n = kavo_id_planes(x, width, own), n_other = 0;
  if (from != R_NilValue) {
    if (kavo_id_arg(from, "value") != record) Rf_error("kavo: `value` is of another format");
    n_other = kavo_id_planes(from, width, other);
  }
  R_xlen_t m = XLENGTH(positions);
  uint8_t *planes[kMaxPlanes];
  SEXP result = PROTECT(new_id(record, m, planes));
  kavo_work work = KAVO_WORK_START;
  // In blocks: the positions read once into indices (from 0 into `x`, -1
  // for NA, -2 - i for element i of `from`), then each plane gathered
  // through them, so that every plane is written in sequence.
  enum { kBlock = 4096 };
  R_xlen_t index[kBlock];
  for (R_xlen_t start = 0; start < m; start += kBlock) {
    const R_xlen_t end = m - start < kBlock ? m : start + kBlock;
    if (!quiet) kavo_work_spend(&work, static_cast<uint64_t>(end - start) * KAVO_WORK_CONVERT);
    bool other_used = false;
    for (R_xlen_t j = start; j < end; j++) {
      double at = position_at(positions, j);
      R_xlen_t i = -1;
      if (at >= 1 && at <= static_cast<double>(n)) {
        i = static_cast<R_xlen_t>(at) - 1;
      } else if (at <= -1 && -at <= static_cast<double>(n_other)) {
        i = -2 - (static_cast<R_xlen_t>(-at) - 1);
        other_used = true;
      }
      index[j - start] = i;
    }
    for (uint32_t k = 0; k <= width; k++) {
      uint8_t *to = planes[k] + start;
      const uint8_t *mine = own[k], *theirs = other_used ? other[k] : nullptr;
      for (R_xlen_t j = 0; j < end - start; j++) {
        const R_xlen_t i = index[j];
        if (i >= 0)
          to[j] = mine[i];
        else if (i <= -2)
          to[j] = theirs[-2 - i];
      }
    }
  }
  SEXP prefix = prefix_attr(x);
  if (prefix != R_NilValue) Rf_setAttrib(result, Rf_install("prefix"), prefix);
  Rf_setAttrib(result, R_ClassSymbol, kavo_id_string(kClass));
  UNPROTECT(1);
  return result;
}

// Whether `positions` are 1, 2, ..., n: the whole vector in order. Read
// by regions, so that a compact sequence (1:n) stays compact.
bool whole_in_order(SEXP positions, R_xlen_t n) {
  if (XLENGTH(positions) != n || (TYPEOF(positions) != INTSXP && TYPEOF(positions) != REALSXP))
    return false;
  constexpr R_xlen_t kBlock = 4096;
  for (R_xlen_t start = 0; start < n; start += kBlock) {
    const R_xlen_t count = n - start < kBlock ? n - start : kBlock;
    if (TYPEOF(positions) == INTSXP) {
      int block[kBlock];
      INTEGER_GET_REGION(positions, start, count, block);
      for (R_xlen_t j = 0; j < count; j++)
        if (block[j] != start + j + 1) return false;
    } else {
      double block[kBlock];
      REAL_GET_REGION(positions, start, count, block);
      for (R_xlen_t j = 0; j < count; j++)
        if (block[j] != static_cast<double>(start + j + 1)) return false;
    }
  }
  return true;
}

// The texts at `positions`, as take() reads them: NA for NA, 0 and
// positions past the end.
SEXP subset_texts(SEXP texts, SEXP positions) {
  const R_xlen_t n = XLENGTH(texts), m = XLENGTH(positions);
  SEXP result = PROTECT(Rf_allocVector(STRSXP, m));
  const SEXP *from = STRING_PTR_RO(texts);
  for (R_xlen_t j = 0; j < m; j++) {
    double at = position_at(positions, j);
    SET_STRING_ELT(
        result, j,
        at >= 1 && at <= static_cast<double>(n) ? from[static_cast<R_xlen_t>(at) - 1] : NA_STRING);
  }
  UNPROTECT(1);
  return result;
}

int flag_arg(SEXP value, const char *name) {
  if (TYPEOF(value) != LGLSXP || XLENGTH(value) != 1 || LOGICAL(value)[0] == NA_LOGICAL)
    Rf_error("kavo: `%s` must be TRUE or FALSE", name);
  return LOGICAL(value)[0];
}

}  // namespace

extern "C" {

const kavo_format *kavo_id_arg(SEXP x, const char *arg) {
  if (TYPEOF(x) != VECSXP || !Rf_inherits(x, kClass))
    Rf_error("kavo: `%s` must be an identifier vector", arg);
  SEXP format = Rf_getAttrib(x, Rf_install("format"));
  const kavo_format *record =
      kavo_is_string(format) ? kavo_format_find(CHAR(STRING_ELT(format, 0))) : nullptr;
  if (record == nullptr || record->width == 0 ||
      XLENGTH(x) != static_cast<R_xlen_t>(record->width) + 1)
    Rf_error("kavo: `%s` is a damaged identifier vector", arg);
  R_xlen_t n = XLENGTH(VECTOR_ELT(x, 0));
  for (uint32_t k = 0; k <= record->width; k++) {
    SEXP plane = VECTOR_ELT(x, k);
    if (TYPEOF(plane) != RAWSXP || XLENGTH(plane) != n)
      Rf_error("kavo: `%s` is a damaged identifier vector", arg);
  }
  return record;
}

void kavo_ids_arg(SEXP x, const kavo_format *record) {
  if (TYPEOF(x) == STRSXP) return;
  if (TYPEOF(x) != VECSXP || !Rf_inherits(x, kClass)) kavo_require_character(x);
  if (kavo_id_arg(x, "x") != record) Rf_error("kavo: `x` holds identifiers of another format");
}

R_xlen_t kavo_id_planes(SEXP x, uint32_t width, const uint8_t **planes) {
  for (uint32_t k = 0; k <= width; k++) planes[k] = RAW(VECTOR_ELT(x, k));
  return XLENGTH(VECTOR_ELT(x, 0));
}

int kavo_id_element(SEXP x, R_xlen_t i, uint32_t width, uint8_t *bytes, kavo_context *context) {
  if (RAW(VECTOR_ELT(x, width))[i] != KAVO_PLANE_PRESENT) return 0;
  for (uint32_t k = 0; k < width; k++) bytes[k] = RAW(VECTOR_ELT(x, k))[i];
  prefix_into(x, context);
  return 1;
}

}  // extern "C"

namespace {

// Texts to planes. TypeIDs of one vector share one prefix: `prefix`, or
// when it is NULL that of the first valid text; texts with another are
// refused like invalid ones. `strict` takes only the canonical text of
// each identifier (what the vector itself would write), so that texts kept
// under the class are never trusted beyond what they say exactly.
SEXP parse_planes(SEXP x, const kavo_format *record, int form_index, SEXP prefix, bool strict) {
  if (prefix != R_NilValue && !kavo_is_string(prefix))
    Rf_error("kavo: `prefix` must be NULL or a single string");
  char wanted[sizeof(kavo_context::prefix)];
  size_t wanted_len = 0;
  bool have_wanted = record != &kavo_fmt_typeid;
  if (prefix != R_NilValue && !have_wanted) {
    wanted_len = static_cast<size_t>(LENGTH(STRING_ELT(prefix, 0)));
    if (wanted_len >= sizeof wanted) Rf_error("kavo: `prefix` is longer than 63 characters");
    memcpy(wanted, CHAR(STRING_ELT(prefix, 0)), wanted_len);
    have_wanted = true;
  }

  R_xlen_t n = XLENGTH(x);
  uint8_t *planes[kMaxPlanes];
  SEXP result = PROTECT(new_id(record, n, planes));
  const uint32_t width = record->width;
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    context.canonical = 0;
    if (!kavo_parse_element(record, x, i, form_index, &work, bytes, &context)) continue;
    if (strict &&
        !kavo_id_text_canonical(record, CHAR(STRING_ELT(x, i)),
                                static_cast<uint64_t>(LENGTH(STRING_ELT(x, i))), bytes, &context))
      continue;
    if (!have_wanted) {
      wanted_len = context.prefix_len;
      memcpy(wanted, context.prefix, wanted_len);
      have_wanted = true;
    } else if (record == &kavo_fmt_typeid && (context.prefix_len != wanted_len ||
                                              memcmp(context.prefix, wanted, wanted_len) != 0)) {
      continue;
    }
    kavo_planes_scatter(planes, width, static_cast<uint64_t>(i), bytes);
    planes[width][i] = KAVO_PLANE_PRESENT;
  }
  finish(result, record, wanted, wanted_len);
  UNPROTECT(1);
  return result;
}

// How many elements that were given (not NA) were refused, and the first
// (from 1), as the attribute "refused" of the planes: R warns once. The
// third number says what was refused: 0 texts, 1 bytes.
void mark_refused(SEXP planes, R_xlen_t refused, R_xlen_t first, bool bytes) {
  if (refused == 0) return;
  SEXP count = PROTECT(Rf_allocVector(REALSXP, 3));
  REAL(count)[0] = static_cast<double>(refused);
  REAL(count)[1] = static_cast<double>(first);
  REAL(count)[2] = bytes ? 1 : 0;
  Rf_setAttrib(planes, Rf_install("refused"), count);
  UNPROTECT(1);
}

// A TypeID prefix by the format's own rule: the prefix is valid when the
// parser takes it before the suffix of the smallest identifier.
bool typeid_prefix_valid(SEXP prefix) {
  if (prefix == R_NilValue) return true;
  const char *given = CHAR(STRING_ELT(prefix, 0));
  const size_t length = static_cast<size_t>(LENGTH(STRING_ELT(prefix, 0)));
  if (length == 0) return true;
  char text[KAVO_TEXT_BUFFER];
  const char suffix[] = "_00000000000000000000000000";
  if (length + sizeof suffix > sizeof text) return false;
  memcpy(text, given, length);
  memcpy(text + length, suffix, sizeof suffix);
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  return kavo_fmt_typeid.parse(text, length + sizeof suffix - 1, KAVO_FORM_DEFAULT, bytes,
                               &context) != KAVO_PARSE_INVALID &&
         context.prefix_len == length;
}

// Planes as an earlier version kept them: a list with the class on it, read
// as bytes from outside are read. Each present element's bytes must be an
// identifier of the format (with the prefix, for TypeID), and its presence
// flag 0 or 1; what is not becomes NA and is counted as refused. A prefix
// that is no TypeID prefix is an error: it is the whole vector's.
SEXP read_earlier(SEXP x, const kavo_format *record, SEXP prefix) {
  SEXP kept = PROTECT(Rf_shallow_duplicate(x));
  Rf_setAttrib(kept, R_ClassSymbol, Rf_mkString(kClass));
  kavo_id_arg(kept, "x");
  kavo_context context;
  memset(&context, 0, sizeof context);
  if (record == &kavo_fmt_typeid) {
    if (!typeid_prefix_valid(prefix))
      Rf_error(
          "kavo: `x` is an identifier vector whose attribute \"prefix\" is no TypeID prefix "
          "(1 to 63 letters a-z and \"_\", a letter first and last)");
    prefix_into(x, &context);
  }
  const uint32_t width = record->width;
  const uint8_t *from[kMaxPlanes];
  const R_xlen_t n = kavo_id_planes(kept, width, from);
  uint8_t *planes[kMaxPlanes];
  SEXP result = PROTECT(new_id(record, n, planes));
  uint8_t bytes[KAVO_BYTES_BUFFER];
  R_xlen_t refused = 0, first = 0;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_CONVERT + KAVO_WORK_ELEMENT);
    const uint8_t flag = from[width][i];
    if (flag == 0) continue;
    kavo_planes_gather(from, width, static_cast<uint64_t>(i), bytes);
    if (flag != KAVO_PLANE_PRESENT ||
        kavo_id_bytes_status(record, bytes, &context) == KAVO_PARSE_INVALID) {
      if (refused++ == 0) first = i + 1;
      continue;
    }
    kavo_planes_scatter(planes, width, static_cast<uint64_t>(i), bytes);
    planes[width][i] = KAVO_PLANE_PRESENT;
  }
  finish(result, record, context.prefix, context.prefix_len);
  mark_refused(result, refused, first, true);
  UNPROTECT(2);
  return result;
}

}  // namespace

extern "C" {

// Texts to a vector, read in `form`.
SEXP kavo_c_id_parse(SEXP x, SEXP format, SEXP form, SEXP prefix) {
  kavo_require_character(x);
  const kavo_format *record = kavo_format_listed_arg(format, 1);
  int form_index = kavo_form_listed_arg(record, form, "form", 1);
  return kavo_id_wrap(parse_planes(x, record, form_index, prefix, false));
}

// The planes behind an identifier vector: those it keeps, when it keeps
// them and its attributes still say what they hold; otherwise its texts,
// read strictly in the format its attributes name (a vector read back from
// a file, built by another package, or written into). The planes carry
// "refused": how many texts were no canonical identifier, and the first.
SEXP kavo_c_id_read(SEXP x) {
  SEXP kept = kavo_id_kept(x);
  if (kept != R_NilValue) return kept;
  SEXP format = Rf_getAttrib(x, Rf_install("format"));
  const kavo_format *record =
      kavo_is_string(format) ? kavo_format_find(CHAR(STRING_ELT(format, 0))) : nullptr;
  if (record == nullptr || record->width == 0)
    Rf_error(
        "kavo: `x` is an identifier vector without a fixed-width format in its attribute "
        "\"format\"");
  SEXP prefix = prefix_attr(x);
  if (prefix != R_NilValue && !kavo_is_string(prefix))
    Rf_error("kavo: `x` is an identifier vector whose attribute \"prefix\" is not one string");
  if (TYPEOF(x) == VECSXP) return read_earlier(x, record, prefix);
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` is an identifier vector that holds no texts");
  SEXP planes = PROTECT(parse_planes(x, record, KAVO_FORM_DEFAULT, prefix, true));
  const uint8_t *present = RAW(VECTOR_ELT(planes, record->width));
  R_xlen_t refused = 0, first = 0;
  for (R_xlen_t i = 0; i < XLENGTH(x); i++) {
    if (STRING_ELT(x, i) == NA_STRING || present[i] == KAVO_PLANE_PRESENT) continue;
    if (refused++ == 0) first = i + 1;
  }
  if (refused > 0) {
    mark_refused(planes, refused, first, false);
  } else {
    kavo_id_keep(x, planes);
  }
  UNPROTECT(1);
  return planes;
}

// `op` 1 (==) or 2 (!=) between a vector and texts, recycled as R's
// operators do: the texts read strictly in the vector's format and prefix,
// so that only the canonical text of an identifier equals it, as the texts
// would compare; another text is unequal, and NA on either side is NA.
SEXP kavo_c_id_compare_texts(SEXP x, SEXP texts, SEXP op) {
  const kavo_format *record = kavo_id_arg(x, "x");
  kavo_require_character(texts);
  const int which = Rf_asInteger(op);
  if (which != 1 && which != 2) Rf_error("kavo: `op` must be 1 or 2");
  SEXP prefix = prefix_attr(x);
  SEXP read = PROTECT(parse_planes(texts, record, KAVO_FORM_DEFAULT,
                                   kavo_is_string(prefix) ? prefix : R_NilValue, true));
  SEXP result = PROTECT(kavo_c_id_compare(x, read, op));
  const uint8_t *present = RAW(VECTOR_ELT(x, record->width));
  const uint8_t *read_present = RAW(VECTOR_ELT(read, record->width));
  const R_xlen_t nx = XLENGTH(VECTOR_ELT(x, 0)), ny = XLENGTH(texts);
  // Texts that are no identifier (none, mostly) are unequal, not NA.
  bool unread = false;
  for (R_xlen_t j = 0; j < ny && !unread; j++)
    unread = read_present[j] != KAVO_PLANE_PRESENT && STRING_ELT(texts, j) != NA_STRING;
  int *out = LOGICAL(result);
  for (R_xlen_t k = 0, i = 0, j = 0; unread && k < XLENGTH(result); k++) {
    if (present[i] == KAVO_PLANE_PRESENT && read_present[j] != KAVO_PLANE_PRESENT &&
        STRING_ELT(texts, j) != NA_STRING)
      out[k] = which == 2;
    if (++i == nx) i = 0;
    if (++j == ny) j = 0;
  }
  UNPROTECT(2);
  return result;
}

// Planes made or changed by the R layer, as an identifier vector.
SEXP kavo_c_id_wrap(SEXP planes) {
  kavo_id_arg(planes, "planes");
  return kavo_id_wrap(planes);
}

// A vector to texts in `form` (NULL for the canonical texts).
SEXP kavo_c_id_text(SEXP x, SEXP form) {
  const kavo_format *record = kavo_id_arg(x, "x");
  return kavo_id_texts(x, kavo_form_listed_arg(record, form, "form", 0), 1);
}

SEXP kavo_id_texts(SEXP x, int form, int interruptible) {
  const kavo_format *record = kavo_id_arg(x, "x");
  const uint8_t *planes[kMaxPlanes];
  const uint32_t width = record->width;
  R_xlen_t n = kavo_id_planes(x, width, planes);
  kavo_context context;
  prefix_into(x, &context);

  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  uint8_t bytes[KAVO_BYTES_BUFFER];
  char text[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  if (!interruptible) work.left = INT64_MAX;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT);
    if (planes[width][i] != KAVO_PLANE_PRESENT) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    kavo_planes_gather(planes, width, static_cast<uint64_t>(i), bytes);
    uint64_t length = record->format(bytes, form, &context, text);
    SET_STRING_ELT(result, i, length == 0 ? NA_STRING : kavo_mkchar(text, length));
  }
  UNPROTECT(1);
  return result;
}

// One element of planes a vector keeps, which kavo_id_wrap took only once
// checked and which nothing writes into: the record alone is looked up, not
// every plane checked again, since R asks for texts element by element.
// The attribute is checked against the planes' count all the same: it can
// be changed by reference (data.table::setattr()), and a wider format would
// read past the last plane.
SEXP kavo_id_text(SEXP x, R_xlen_t i) {
  SEXP format = Rf_getAttrib(x, Rf_install("format"));
  const kavo_format *record =
      kavo_is_string(format) ? kavo_format_find(CHAR(STRING_ELT(format, 0))) : nullptr;
  if (record == nullptr || record->width == 0 ||
      XLENGTH(x) != static_cast<R_xlen_t>(record->width) + 1)
    Rf_error(
        "kavo: an identifier vector's bytes no longer match their attribute \"format\"; "
        "it was changed in place: make the vector again with as_id()");
  uint8_t bytes[KAVO_BYTES_BUFFER];
  char text[KAVO_TEXT_BUFFER];
  kavo_context context;
  if (!kavo_id_element(x, i, record->width, bytes, &context)) return NA_STRING;
  uint64_t length = record->format(bytes, KAVO_FORM_DEFAULT, &context, text);
  return length == 0 ? NA_STRING : kavo_mkchar(text, length);
}

// A copy of planes to write into: every plane copied, nothing made of the
// old ones (texts, vctrs' keys) kept.
SEXP kavo_id_planes_copy(SEXP planes) {
  SEXP copy = PROTECT(Rf_shallow_duplicate(planes));
  kavo_id_forget(copy);
  for (R_xlen_t k = 0; k < XLENGTH(planes); k++)
    SET_VECTOR_ELT(copy, k, Rf_duplicate(VECTOR_ELT(planes, k)));
  UNPROTECT(1);
  return copy;
}

// Element i of planes written from `text`, when it is NA or the canonical
// text of an identifier of their format (with their prefix, for TypeID):
// 1 then, 0 for any other text, the planes unchanged. Nothing is allocated.
int kavo_id_set_text(SEXP planes, R_xlen_t i, SEXP text) {
  SEXP format = Rf_getAttrib(planes, Rf_install("format"));
  const kavo_format *record =
      kavo_is_string(format) ? kavo_format_find(CHAR(STRING_ELT(format, 0))) : nullptr;
  if (record == nullptr || record->width == 0 ||
      XLENGTH(planes) != static_cast<R_xlen_t>(record->width) + 1)
    return 0;
  const uint32_t width = record->width;
  uint8_t bytes[KAVO_BYTES_BUFFER];
  memset(bytes, 0, sizeof bytes);
  uint8_t flag = 0;
  if (text != NA_STRING) {
    const char *chars = CHAR(text);
    const uint64_t length = static_cast<uint64_t>(LENGTH(text));
    kavo_context context, own;
    context.canonical = 0;
    if (record->parse(chars, length, KAVO_FORM_DEFAULT, bytes, &context) == KAVO_PARSE_INVALID ||
        !kavo_id_text_canonical(record, chars, length, bytes, &context))
      return 0;
    prefix_into(planes, &own);
    if (record == &kavo_fmt_typeid && (context.prefix_len != own.prefix_len ||
                                       memcmp(context.prefix, own.prefix, own.prefix_len) != 0))
      return 0;
    flag = KAVO_PLANE_PRESENT;
  }
  uint8_t *to[kMaxPlanes];
  for (uint32_t k = 0; k <= width; k++) to[k] = RAW(VECTOR_ELT(planes, k));
  kavo_planes_scatter(to, width, static_cast<uint64_t>(i), bytes);
  to[width][i] = flag;
  return 1;
}

// Bytes to a vector: a raw vector of whole identifiers one after another (a
// raw matrix with one column each), or a list of raw vectors and NULLs.
// `na` (NULL or one logical per identifier) marks more as NA; with `check`
// set, bytes that are no identifier of the format become NA.
SEXP kavo_c_id_from_raw(SEXP bytes, SEXP format, SEXP na, SEXP check) {
  const kavo_format *record = kavo_format_listed_arg(format, 1);
  const int checking = flag_arg(check, "check");
  const uint32_t width = record->width;
  R_xlen_t n;
  if (TYPEOF(bytes) == RAWSXP) {
    if (XLENGTH(bytes) % width != 0)
      Rf_error("kavo: expected %d bytes per element", static_cast<int>(width));
    n = XLENGTH(bytes) / width;
  } else if (TYPEOF(bytes) == VECSXP) {
    n = XLENGTH(bytes);
    kavo_raw_list_arg(bytes, width);
  } else {
    Rf_error("kavo: `x` must be raw or a list of raw vectors");
  }
  if (na != R_NilValue && (TYPEOF(na) != LGLSXP || XLENGTH(na) != n))
    Rf_error("kavo: `na` must be NULL or have one entry per identifier");
  const int *marks = na == R_NilValue ? nullptr : LOGICAL(na);

  uint8_t *planes[kMaxPlanes];
  SEXP result = PROTECT(new_id(record, n, planes));
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_CONVERT + (checking ? KAVO_WORK_ELEMENT : 0));
    if (marks != nullptr && marks[i] == TRUE) continue;
    const uint8_t *from;
    if (TYPEOF(bytes) == RAWSXP) {
      from = RAW(bytes) + static_cast<size_t>(i) * width;
    } else {
      SEXP element = VECTOR_ELT(bytes, i);
      if (TYPEOF(element) != RAWSXP) continue;
      from = RAW(element);
    }
    if (checking && kavo_id_bytes_status(record, from, nullptr) == KAVO_PARSE_INVALID) continue;
    kavo_planes_scatter(planes, width, static_cast<uint64_t>(i), from);
    planes[width][i] = KAVO_PLANE_PRESENT;
  }
  finish(result, record, "", 0);
  UNPROTECT(1);
  return kavo_id_wrap(result);
}

// A vector to a raw matrix (one column each, zeros and a mark in the
// attribute "na" for NA) or to a list of raw vectors (NULL for NA).
SEXP kavo_c_id_to_raw(SEXP x, SEXP as_list) {
  const kavo_format *record = kavo_id_arg(x, "x");
  const int listing = flag_arg(as_list, "as_list");
  const uint8_t *planes[kMaxPlanes];
  const uint32_t width = record->width;
  R_xlen_t n = kavo_id_planes(x, width, planes);
  kavo_work work = KAVO_WORK_START;
  if (listing) {
    SEXP list = PROTECT(Rf_allocVector(VECSXP, n));
    for (R_xlen_t i = 0; i < n; i++) {
      kavo_work_spend(&work, KAVO_WORK_CONVERT);
      if (planes[width][i] != KAVO_PLANE_PRESENT) continue;
      SEXP element = Rf_allocVector(RAWSXP, width);
      SET_VECTOR_ELT(list, i, element);
      kavo_planes_gather(planes, width, static_cast<uint64_t>(i), RAW(element));
    }
    UNPROTECT(1);
    return list;
  }
  int *marks;
  SEXP matrix = PROTECT(kavo_raw_matrix(n, width, &marks));
  kavo_rows_from_planes(planes, width, static_cast<uint64_t>(n), RAW(matrix));
  for (R_xlen_t i = 0; i < n; i++) marks[i] = planes[width][i] != KAVO_PLANE_PRESENT;
  UNPROTECT(1);
  return matrix;
}

// The status of each identifier on the scale of kavo_c_parse, as its
// canonical text would have it: the same answer for a vector as for its
// texts, without R strings.
SEXP kavo_c_id_status(SEXP x, SEXP base_ms, SEXP allowance_ms) {
  const kavo_format *record = kavo_id_arg(x, "x");
  double base = Rf_asReal(base_ms), allowance = Rf_asReal(allowance_ms);
  const uint8_t *planes[kMaxPlanes];
  const uint32_t width = record->width;
  R_xlen_t n = kavo_id_planes(x, width, planes);
  kavo_context context;
  prefix_into(x, &context);

  SEXP result = PROTECT(Rf_allocVector(INTSXP, n));
  int *status = INTEGER(result);
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT);
    if (planes[width][i] != KAVO_PLANE_PRESENT) {
      status[i] = NA_INTEGER;
      continue;
    }
    kavo_planes_gather(planes, width, static_cast<uint64_t>(i), bytes);
    int c = kavo_id_bytes_status(record, bytes, &context);
    // As id_status() has it: a time the format defines none for is untimed.
    if (c == KAVO_PARSE_TIMED) c = kavo_timed_status(record, bytes, base, allowance, 1);
    status[i] = c;
  }
  UNPROTECT(1);
  return result;
}

SEXP kavo_id_planes_like(SEXP like, R_xlen_t n, uint8_t **planes) {
  const kavo_format *record = kavo_id_arg(like, "x");
  SEXP result = PROTECT(new_id(record, n, planes, false));
  SEXP prefix = prefix_attr(like);
  if (prefix != R_NilValue) Rf_setAttrib(result, Rf_install("prefix"), prefix);
  Rf_setAttrib(result, R_ClassSymbol, kavo_id_string(kClass));
  UNPROTECT(1);
  return result;
}

SEXP kavo_id_from_bytes(const kavo_format *record, const uint8_t *bytes, uint64_t n) {
  uint8_t *planes[kMaxPlanes];
  SEXP result = PROTECT(new_id(record, static_cast<R_xlen_t>(n), planes, false));
  const uint32_t width = record->width;
  kavo_planes_from_rows(bytes, width, n, planes);
  if (n > 0) memset(planes[width], KAVO_PLANE_PRESENT, static_cast<size_t>(n));
  finish(result, record, "", 0);
  UNPROTECT(1);
  return kavo_id_wrap(result);
}

// The elements at `positions` (from 1, integer or double), NA for NA and
// for positions past the end: what `[` does, for all planes in one pass.
// Texts the vector has made come along, subset as the planes are (R's own
// `[` of texts: one pointer an element), so that a slice read as texts
// (dplyr's joins cast their key columns so) costs no new text; the whole
// vector in order shares the planes, as a copy does.
SEXP kavo_c_id_subset(SEXP x, SEXP positions) {
  kavo_id_arg(x, "x");
  const R_xlen_t n = XLENGTH(VECTOR_ELT(x, 0));
  if (whole_in_order(positions, n)) return kavo_id_wrap(x);
  SEXP result = PROTECT(take(x, R_NilValue, positions));
  SEXP texts = Rf_getAttrib(x, kavo_id_texts_symbol());
  if (TYPEOF(texts) == STRSXP && XLENGTH(texts) == n)
    Rf_setAttrib(result, kavo_id_texts_symbol(), subset_texts(texts, positions));
  result = kavo_id_wrap(result);
  UNPROTECT(1);
  return result;
}

// What `[<-` makes: element j is element where[j] of `x` when positive,
// element -where[j] of `value` when negative, NA when NA (`x` grown).
SEXP kavo_c_id_assign(SEXP x, SEXP value, SEXP where) {
  return kavo_id_wrap(take(x, value, where));
}

}  // extern "C"

extern "C" {

// The planes a vector keeps (inside R's wrappers too), or NULL.
SEXP kavo_c_id_kept(SEXP x) { return kavo_id_kept(x); }

// Equality and order keys of planes for vctrs: three bytes to an integer
// column (never negative, so the columns compare as the bytes do), NA in
// every column of an absent element. Made once and kept on the planes,
// as their texts are: dplyr asks for them on every call.
SEXP kavo_c_id_packed(SEXP planes) {
  static SEXP symbol = Rf_install("kavo_packed");
  kavo_id_arg(planes, "x");
  SEXP kept = Rf_getAttrib(planes, symbol);
  if (kept != R_NilValue) return kept;
  const R_xlen_t width = XLENGTH(planes) - 1, n = XLENGTH(VECTOR_ELT(planes, 0));
  const uint8_t *present = RAW(VECTOR_ELT(planes, width));
  SEXP columns = PROTECT(Rf_allocVector(VECSXP, (width + 2) / 3));
  for (R_xlen_t k = 0; k < width; k += 3) {
    SEXP column = Rf_allocVector(INTSXP, n);
    SET_VECTOR_ELT(columns, k / 3, column);
    int *to = INTEGER(column);
    for (R_xlen_t i = 0; i < n; i++) to[i] = 0;
    for (R_xlen_t j = k; j < width && j < k + 3; j++) {
      const uint8_t *from = RAW(VECTOR_ELT(planes, j));
      for (R_xlen_t i = 0; i < n; i++) to[i] = to[i] * 256 + from[i];
    }
    for (R_xlen_t i = 0; i < n; i++)
      if (present[i] != KAVO_PLANE_PRESENT) to[i] = NA_INTEGER;
    MARK_NOT_MUTABLE(column);
  }
  Rf_setAttrib(planes, symbol, columns);
  UNPROTECT(1);
  return columns;
}

// The texts of a vector that keeps its bytes, made at the first call and
// kept; NULL for a vector that holds texts.
SEXP kavo_c_id_held(SEXP x) { return kavo_id_held_texts(x); }

// `x[positions] <- value` for positions from 1 to length(x) (integer or
// double, fractions truncated) and a value as long or of one element: into
// the planes of `x` when nothing else shares them, so that a loop of
// assignments costs each its elements, otherwise into one copy of them,
// which keeps the attributes of `x`.
SEXP kavo_c_id_set(SEXP x, SEXP value, SEXP positions) {
  SEXP planes = kavo_id_kept(x);
  if (planes == R_NilValue) Rf_error("kavo: `x` is an identifier vector that keeps no bytes");
  const kavo_format *record = kavo_id_arg(planes, "x");
  if (kavo_id_arg(value, "value") != record) Rf_error("kavo: `value` is of another format");
  if (TYPEOF(positions) != INTSXP && TYPEOF(positions) != REALSXP)
    Rf_error("kavo: `i` must be positions");
  const uint32_t width = record->width;
  const R_xlen_t n = XLENGTH(VECTOR_ELT(planes, 0)), m = XLENGTH(positions);
  const R_xlen_t nv = XLENGTH(VECTOR_ELT(value, 0));
  if (m > 0 && nv != m && nv != 1)
    Rf_error("kavo: `value` must have one element or one per position");
  for (R_xlen_t j = 0; j < m; j++) {
    double at = position_at(positions, j);
    if (!(at >= 1 && at < static_cast<double>(n) + 1))
      Rf_error("kavo: `i` must be positions within `x`");
  }
  SEXP result = x;
  SEXP target = planes;
  int protected_ = 0;
  // A value that is the vector itself is read from the planes as they were.
  if (value == planes || !kavo_id_owned(x)) {
    target = PROTECT(kavo_id_planes_copy(planes));
    result = PROTECT(kavo_id_wrap(target));
    SHALLOW_DUPLICATE_ATTRIB(result, x);
    protected_ = 2;
  }
  uint8_t *to[kMaxPlanes];
  const uint8_t *from[kMaxPlanes];
  for (uint32_t k = 0; k <= width; k++) to[k] = RAW(VECTOR_ELT(target, k));
  kavo_id_planes(value, width, from);
  for (R_xlen_t j = 0; j < m; j++) {
    R_xlen_t i = TYPEOF(positions) == INTSXP ? static_cast<R_xlen_t>(INTEGER(positions)[j]) - 1
                                             : static_cast<R_xlen_t>(REAL(positions)[j]) - 1;
    R_xlen_t s = nv == 1 ? 0 : j;
    for (uint32_t k = 0; k <= width; k++) to[k][i] = from[k][s];
  }
  UNPROTECT(protected_);
  return result;
}

// split() of a vector: one vector per element of `groups`, a list of
// integer positions (as split() makes of seq_along(x)). With groups of
// fewer than 64 elements on average, the elements are first laid out as
// rows, one pass over the planes, so that each element of a group is one
// read where the planes would take one per plane, each at random; larger
// groups read each plane in sequence, with no copy of the bytes.
SEXP kavo_c_id_split(SEXP x, SEXP groups) {
  const kavo_format *record = kavo_id_arg(x, "x");
  if (TYPEOF(groups) != VECSXP) Rf_error("kavo: `groups` must be a list of positions");
  for (R_xlen_t g = 0; g < XLENGTH(groups); g++) {
    SEXP positions = VECTOR_ELT(groups, g);
    if (TYPEOF(positions) != INTSXP && TYPEOF(positions) != REALSXP)
      Rf_error("kavo: `i` must be positions");
  }
  const uint8_t *planes[kMaxPlanes];
  const R_xlen_t n = kavo_id_planes(x, record->width, planes);
  const R_xlen_t count = XLENGTH(groups);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, count));
  // Many small groups (tapply() with a function of each group) cost their
  // R allocations, a plane each, more than their bytes: each group is made
  // as a slice, which takes its bytes when first read. A few large groups
  // are taken at once, with an interrupt checked between them.
  const bool slices = count * 64 > n;
  for (R_xlen_t g = 0; g < count; g++) {
    SEXP positions = VECTOR_ELT(groups, g);
    SET_VECTOR_ELT(
        result, g,
        slices ? kavo_id_slice(x, positions) : kavo_id_wrap(take(x, R_NilValue, positions)));
  }
  Rf_setAttrib(result, R_NamesSymbol, Rf_getAttrib(groups, R_NamesSymbol));
  UNPROTECT(1);
  return result;
}

SEXP kavo_id_take(SEXP planes, SEXP positions) { return take(planes, R_NilValue, positions, true); }

// rev() of a vector: each plane written backwards in one pass, with no
// positions made.
SEXP kavo_c_id_rev(SEXP x) {
  const kavo_format *record = kavo_id_arg(x, "x");
  const uint32_t width = record->width;
  const uint8_t *from[kMaxPlanes];
  const R_xlen_t n = kavo_id_planes(x, width, from);
  uint8_t *to[kMaxPlanes];
  SEXP result = PROTECT(kavo_id_planes_like(x, n, to));
  kavo_work work = KAVO_WORK_START;
  enum { kBlock = 65536 };
  for (R_xlen_t start = 0; start < n; start += kBlock) {
    const R_xlen_t end = n - start < kBlock ? n : start + kBlock;
    kavo_work_spend(&work, static_cast<uint64_t>(end - start) * KAVO_WORK_CONVERT);
    for (uint32_t k = 0; k <= width; k++) {
      const uint8_t *in = from[k] + (n - 1);
      uint8_t *out = to[k];
      for (R_xlen_t i = start; i < end; i++) out[i] = in[-i];
    }
  }
  UNPROTECT(1);
  return kavo_id_wrap(result);
}

}  // extern "C"

extern "C" {

// How many of `texts` are given (not NA) but absent from the vector read
// from them: none, the common case, spares the search for them.
SEXP kavo_c_id_unread(SEXP x, SEXP texts) {
  const kavo_format *record = kavo_id_arg(x, "x");
  kavo_require_character(texts);
  const uint8_t *present = RAW(VECTOR_ELT(x, record->width));
  const R_xlen_t n = XLENGTH(texts);
  if (XLENGTH(VECTOR_ELT(x, 0)) != n) Rf_error("kavo: `x` and `texts` differ in length");
  const SEXP *elements = STRING_PTR_RO(texts);
  double count = 0;
  for (R_xlen_t i = 0; i < n; i++)
    if (present[i] != KAVO_PLANE_PRESENT && elements[i] != NA_STRING) count++;
  return Rf_ScalarReal(count);
}

}  // extern "C"
