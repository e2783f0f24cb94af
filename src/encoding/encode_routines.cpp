// kavo_c_encode and kavo_c_decode: the encoding engine for R, bytes as a
// list of raw vectors one way, texts as a character vector the other. Text
// that does not decode is no error; it leaves NULL in its place.
//
// Working storage comes from R_alloc, released element by element with
// vmaxget/vmaxset; nothing with a destructor lives in these frames, since
// Rf_error and the R allocators may jump out of them.
#include <R.h>
#include <Rinternals.h>
#include <string.h>

#include "kavo.h"

// Texts up to this size are written in the routine's frame.
#define KAVO_ENCODE_SMALL_TEXT 512

// The word decoders read letters as words and skip everything else, so a
// separator with a letter in it would be read as (part of) a word, and words
// written with no separator run together: either text could decode to other
// bytes than were encoded. Proquints have a fixed length and need none.
static bool separator_reads_back(int32_t number, const char *sep, uint64_t len) {
  if (number != KAVO_ENC_PROQUINT && number != KAVO_ENC_WORDS) return true;
  if (number == KAVO_ENC_WORDS && len == 0) return false;
  for (uint64_t i = 0; i < len; i++)
    if ((sep[i] >= 'a' && sep[i] <= 'z') || (sep[i] >= 'A' && sep[i] <= 'Z')) return false;
  return true;
}

extern "C" int32_t kavo_enc_form_arg(SEXP form) {
  if (!kavo_is_string(form)) Rf_error("kavo: `form` must be a single string");
  const char *name = CHAR(STRING_ELT(form, 0));
  const int32_t number = kavo_enc_find(name);
  if (number < 0) {
    char names[512];
    size_t used = 0;
    names[0] = '\0';
    for (int32_t i = 0; kavo_enc_name(i) != NULL; i++) {
      const int wrote = snprintf(names + used, sizeof names - used, "%s%s", i > 0 ? "," : "",
                                 kavo_enc_name(i));
      if (wrote < 0 || (size_t)wrote >= sizeof names - used) break;
      used += (size_t)wrote;
    }
    kavo_unknown_name("form", name, names);
  }
  return number;
}

// Checked for every form, so a bad alphabet is an error even where unused.
extern "C" const kavo_alphabet *kavo_alphabet_arg(SEXP alphabet, kavo_alphabet *record) {
  if (alphabet == R_NilValue) return NULL;
  if (!kavo_is_string(alphabet)) Rf_error("kavo: `alphabet` must be NULL or a single string");
  SEXP symbols = STRING_ELT(alphabet, 0);
  if (kavo_alphabet_init(record, CHAR(symbols), (uint64_t)LENGTH(symbols)) != 0)
    Rf_error("kavo: `alphabet` must be 2 to 94 distinct printable ASCII characters");
  return record;
}

extern "C" SEXP kavo_c_encode(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep) {
  kavo_alphabet record;
  const int32_t number = kavo_enc_form_arg(form);
  const kavo_alphabet *caller = kavo_alphabet_arg(alphabet, &record);
  if (TYPEOF(bytes) != VECSXP) Rf_error("kavo: `bytes` must be a list");
  if (!kavo_is_string(sep)) Rf_error("kavo: `sep` must be a single string");
  const char *sep_text = CHAR(STRING_ELT(sep, 0));
  const uint64_t sep_len = (uint64_t)LENGTH(STRING_ELT(sep, 0));
  if (!separator_reads_back(number, sep_text, sep_len))
    Rf_error("kavo: `sep` must hold no letters, and for \"words\" at least one character");

  const R_xlen_t n = XLENGTH(bytes);
  char small[KAVO_ENCODE_SMALL_TEXT];
  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)Rf_xlength(VECTOR_ELT(bytes, i)));
    SEXP element = VECTOR_ELT(bytes, i);
    if (element == R_NilValue) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    if (TYPEOF(element) != RAWSXP) Rf_error("kavo: each element of `bytes` must be raw");
    const uint64_t len = (uint64_t)XLENGTH(element);
    if (kavo_enc_is_radix(number) && len > KAVO_RADIX_MAX_BYTES)
      Rf_error("kavo: form '%s' takes at most %d bytes an element, since its cost grows with the "
               "square of the input; element %.0f has %.0f",
               kavo_enc_name(number), KAVO_RADIX_MAX_BYTES, (double)i + 1, (double)len);
    if ((number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS) && len % 2 != 0)
      Rf_error("kavo: form '%s' needs an even number of bytes", kavo_enc_name(number));
    // The exact text length where it is known, so that every text R can
    // hold is written and no other is attempted.
    const uint64_t length = kavo_enc_len(number, RAW(element), len, caller, sep_len);
    kavo_check_string_len((double)length);
    const void *mark = vmaxget();
    char *text = length < sizeof small ? small : R_alloc(length + 1, 1);
    const int32_t written = kavo_encode(number, RAW(element), len, caller, sep_text, sep_len, text);
    if (written == KAVO_ENC_NO_MEMORY) Rf_error("kavo: out of memory");
    if (written < 0) Rf_error("kavo: form '%s' refused an element", kavo_enc_name(number));
    SET_STRING_ELT(result, i, kavo_mkchar(text, (uint64_t)written));
    vmaxset(mark);
  }
  UNPROTECT(1);
  return result;
}

extern "C" SEXP kavo_c_decode(SEXP text, SEXP form, SEXP alphabet, SEXP size) {
  kavo_alphabet record;
  const int32_t number = kavo_enc_form_arg(form);
  const kavo_alphabet *caller = kavo_alphabet_arg(alphabet, &record);
  if (TYPEOF(text) != STRSXP) Rf_error("kavo: `text` must be character");
  // NA (anything that is no integer) and negative values accept any count.
  const int32_t expected = size == R_NilValue ? -1 : Rf_asInteger(size);

  const R_xlen_t n = XLENGTH(text);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, n));
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(STRING_ELT(text, i)));
    SEXP element = STRING_ELT(text, i);
    if (element == NA_STRING) continue;
    const uint64_t len = (uint64_t)LENGTH(element);
    if (kavo_enc_is_radix(number) && len > kavo_dec_radix_max_text(number, caller))
      Rf_error("kavo: form '%s' reads at most %.0f characters a text (the text of %d bytes), "
               "since its cost grows with the square of the input; element %.0f has %.0f",
               kavo_enc_name(number), (double)kavo_dec_radix_max_text(number, caller),
               KAVO_RADIX_MAX_BYTES, (double)i + 1, (double)len);
    const void *mark = vmaxget();
    uint8_t *out = (uint8_t *)R_alloc(kavo_dec_max_len(len), 1);
    const int32_t count = kavo_decode(number, CHAR(element), len, caller, expected, out);
    if (count == KAVO_ENC_NO_MEMORY) Rf_error("kavo: out of memory");
    if (count >= 0) {
      SEXP decoded = Rf_allocVector(RAWSXP, count);
      SET_VECTOR_ELT(result, i, decoded);
      if (count > 0) memcpy(RAW(decoded), out, (size_t)count);
    }
    vmaxset(mark);
  }
  UNPROTECT(1);
  return result;
}
