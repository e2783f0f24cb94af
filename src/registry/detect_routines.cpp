// kavo_c_detect: the formats each text is valid in, as the first one's name
// or as a character vector of names per text.

#include "../kavo_host.h"
#include "registry_internal.h"

namespace {

// Every format of the list, one bit each in the mask kavo_detect returns.
constexpr int kFormats = KAVO_FORMAT_COUNT;
static_assert(kFormats <= 32, "a format's bit must fit the mask of kavo_detect");
// Texts valid in the same formats share one vector of names, kept in a
// small table by the mask of their formats: a column of texts holds few
// masks, and one pushed out of its slot by another is simply made again.
// (A table of every mask would grow as 2 to the number of formats.)
constexpr int kSlotBits = 6;
constexpr int kSlots = 1 << kSlotBits;

int slot_of(uint32_t mask) {
  // Fibonacci hashing: the top bits of the mask times 2^32 / phi.
  return static_cast<int>((mask * UINT32_C(2654435769)) >> (32 - kSlotBits));
}

bool has_high_byte(const char *text, R_xlen_t length) {
  for (R_xlen_t i = 0; i < length; i++)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return true;
  return false;
}

int first_format(uint32_t found) {
  for (int f = 0; f < kFormats; f++)
    if (found & (1u << f)) return f;
  return -1;
}

}  // namespace

extern "C" SEXP kavo_c_detect(SEXP x, SEXP first) {
  kavo_require_character(x);
  int first_only = Rf_asLogical(first);
  if (first_only == NA_LOGICAL) Rf_error("kavo: `first` must be TRUE or FALSE");
  R_xlen_t n = XLENGTH(x);

  SEXP names = PROTECT(Rf_allocVector(STRSXP, kFormats));
  for (int f = 0; f < kFormats; f++) SET_STRING_ELT(names, f, Rf_mkChar(kavo_formats[f]->name));
  SEXP result = PROTECT(Rf_allocVector(first_only ? STRSXP : VECSXP, n));
  // Without `first`, the vectors of names texts share, by slot (above).
  SEXP by_slot = PROTECT(first_only ? R_NilValue : Rf_allocVector(VECSXP, kSlots));
  uint32_t slot_mask[kSlots] = {0};
  SEXP missing = PROTECT(Rf_ScalarString(NA_STRING));

  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(STRING_ELT(x, i))));
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING) {
      if (first_only)
        SET_STRING_ELT(result, i, NA_STRING);
      else
        SET_VECTOR_ELT(result, i, missing);
      continue;
    }
    const char *text = CHAR(element);
    R_xlen_t length = LENGTH(element);
    uint32_t found =
        has_high_byte(text, length) ? 0 : kavo_detect(text, static_cast<uint64_t>(length));
    if (first_only) {
      int f = first_format(found);
      SET_STRING_ELT(result, i, f < 0 ? NA_STRING : STRING_ELT(names, f));
      continue;
    }
    const int slot = slot_of(found);
    SEXP formats = VECTOR_ELT(by_slot, slot);
    if (formats == R_NilValue || slot_mask[slot] != found) {
      int count = 0;
      for (int f = 0; f < kFormats; f++) count += static_cast<int>((found >> f) & 1u);
      formats = Rf_allocVector(STRSXP, count);
      SET_VECTOR_ELT(by_slot, slot, formats);
      slot_mask[slot] = found;
      for (int f = 0, k = 0; f < kFormats; f++)
        if (found & (1u << f)) SET_STRING_ELT(formats, k++, STRING_ELT(names, f));
    }
    SET_VECTOR_ELT(result, i, formats);
  }
  UNPROTECT(4);
  return result;
}
