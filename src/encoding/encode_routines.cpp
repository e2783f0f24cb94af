// kavo_c_encode and kavo_c_decode: the encoding engine for R, bytes as a
// list of raw vectors one way, texts as a character vector the other. Text
// that does not decode is no error; it leaves NULL in its place.
//
// kavo_c_encode_with and kavo_c_decode_with are the same two walks with the
// package's additions: the two padded RFC 4648 encodings, the linear
// encodings at any size an R string holds, a raw matrix read column by
// column, a separator that must read back, white space skipped on request,
// and the reason why the first refused text did not decode. Each pair
// shares one walk; the catalogue's routines are thin entries into it.
//
// Working storage comes from R_alloc, released element by element with
// vmaxget/vmaxset; nothing with a destructor lives in these frames, since
// Rf_error and the R allocators may jump out of them.
#include <string.h>

#include "encoding_internal.h"
#include "kavo_host.h"

namespace {

// Texts up to this size are written in the routine's frame.
const size_t small_text = 512;
// The largest element of `bytes` the catalogue's routine takes, in every
// encoding: the bound of the radix ones.
const int32_t catalogue_max_bytes = KAVO_RADIX_MAX_BYTES;

bool is_word_form(int32_t number) {
  return number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS;
}

// The word decoders read letters as words and skip everything else, so a
// separator with a letter in it would be read as (part of) a word, and words
// written with no separator run together: either text could decode to other
// bytes than were encoded. Proquints have a fixed length and need none.
bool separator_reads_back(int32_t number, const char *sep, uint64_t len) {
  if (!is_word_form(number)) return true;
  if (number == KAVO_ENC_WORDS && len == 0) return false;
  for (uint64_t i = 0; i < len; i++)
    if ((sep[i] >= 'a' && sep[i] <= 'z') || (sep[i] >= 'A' && sep[i] <= 'Z')) return false;
  return true;
}

// The form step of kavo_c_encode_with and kavo_c_decode_with: every
// encoding, and a refusal that lists the names.
int32_t any_form_arg(SEXP form) {
  if (!kavo_is_string(form)) Rf_error("kavo: `form` must be a single string");
  const char *name = CHAR(STRING_ELT(form, 0));
  const int32_t number = kavo_enc_find_all(name);
  if (number < 0) {
    char names[512];
    size_t used = 0;
    names[0] = '\0';
    for (int32_t i = 0; kavo_enc_name_all(i) != nullptr; i++) {
      const int wrote = snprintf(names + used, sizeof names - used, "%s%s", i > 0 ? "," : "",
                                 kavo_enc_name_all(i));
      if (wrote < 0 || static_cast<size_t>(wrote) >= sizeof names - used) break;
      used += static_cast<size_t>(wrote);
    }
    kavo_unknown_name("form", name, names);
  }
  return number;
}

// The input of the encoders: a list of raw vectors and NULLs, or (only
// kavo_c_encode_with) a raw matrix whose columns are the elements, with a logical
// vector marking the columns that stand for NA.
struct byte_elements {
  SEXP list;             // the list, or R_NilValue for a matrix
  const uint8_t *cells;  // the matrix's bytes
  uint64_t rows;
  const int *absent;  // NULL, or one flag per column
  R_xlen_t n;
};

// Element i: false for NA, else its bytes. A list element that is not a
// raw vector gives data NULL for the caller to refuse.
bool element_at(const byte_elements &in, R_xlen_t i, const uint8_t **data, uint64_t *len,
                SEXP *element) {
  if (in.list == R_NilValue) {
    if (in.absent != nullptr && in.absent[i] != 0) return false;
    *data = in.cells + static_cast<uint64_t>(i) * in.rows;
    *len = in.rows;
    return true;
  }
  *element = VECTOR_ELT(in.list, i);
  if (*element == R_NilValue) return false;
  *data = TYPEOF(*element) == RAWSXP ? RAW(*element) : nullptr;
  *len = static_cast<uint64_t>(Rf_xlength(*element));
  return true;
}

SEXP encode_walk(const byte_elements &in, int32_t number, const kavo_alphabet *caller,
                 const char *sep_text, uint64_t sep_len, bool extended) {
  char small[small_text];
  SEXP result = PROTECT(Rf_allocVector(STRSXP, in.n));
  // A long call checks for a user interrupt as it spends its work budget,
  // so that R can stop it; the result is the same either way.
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < in.n; i++) {
    const uint8_t *data = nullptr;
    uint64_t len = 0;
    SEXP element = R_NilValue;
    const bool present = element_at(in, i, &data, &len, &element);
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + len);
    if (!present) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    if (!extended && (data == nullptr || len > static_cast<uint64_t>(catalogue_max_bytes)))
      Rf_error("kavo: each element of `bytes` must be raw, at most %d bytes", catalogue_max_bytes);
    if (data == nullptr)
      Rf_error("kavo: each element of `bytes` must be a raw vector or NULL; element %.0f is %s",
               static_cast<double>(i) + 1, Rf_type2char(static_cast<SEXPTYPE>(TYPEOF(element))));
    if (extended && kavo_enc_is_radix(number) && len > KAVO_RADIX_MAX_BYTES)
      Rf_error(
          "kavo: form '%s' takes at most %d bytes an element, since its cost grows with the "
          "square of the input; element %.0f has %.0f",
          kavo_enc_name_all(number), KAVO_RADIX_MAX_BYTES, static_cast<double>(i) + 1,
          static_cast<double>(len));
    if (extended && (number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS) && len % 2 != 0)
      Rf_error("kavo: form '%s' needs an even number of bytes", kavo_enc_name_all(number));
    // The text's exact length is checked against R's limit before any
    // storage is taken, so that a text too long for R is refused as such
    // by both routines. kavo_c_encode_with also sizes the text exactly, so
    // that every text R can hold is written and no other is attempted.
    const uint64_t exact = kavo_enc_len(number, data, len, caller, sep_len);
    kavo_check_string_len(static_cast<double>(exact));
    const uint64_t length = extended ? exact : kavo_enc_max_len(number, len, caller, sep_len);
    const void *mark = vmaxget();
    char *text = length < sizeof small ? small : R_alloc(length + 1, 1);
    const int32_t written = kavo_encode_all(number, data, len, caller, sep_text, sep_len, text);
    if (written == KAVO_ENC_NO_MEMORY) Rf_error("kavo: out of memory");
    // Only the word encodings refuse bytes, and only an odd count.
    if (written < 0)
      Rf_error("kavo: form '%s' needs an even number of bytes", kavo_enc_name_all(number));
    SET_STRING_ELT(result, i, kavo_mkchar(text, static_cast<uint64_t>(written)));
    vmaxset(mark);
  }
  UNPROTECT(1);
  return result;
}

SEXP encode_impl(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep, SEXP absent, bool extended) {
  kavo_alphabet record;
  const int32_t number = extended ? any_form_arg(form) : kavo_enc_form_arg(form);
  const kavo_alphabet *caller = kavo_alphabet_arg(alphabet, &record);
  byte_elements in = {bytes, nullptr, 0, nullptr, 0};
  if (extended && TYPEOF(bytes) == RAWSXP && Rf_isMatrix(bytes)) {
    in.list = R_NilValue;
    in.cells = RAW(bytes);
    in.rows = static_cast<uint64_t>(Rf_nrows(bytes));
    in.n = Rf_ncols(bytes);
    if (absent != R_NilValue) {
      if (TYPEOF(absent) != LGLSXP || XLENGTH(absent) != in.n)
        Rf_error("kavo: `absent` must be NULL or one flag per column of `bytes`");
      in.absent = LOGICAL(absent);
    }
  } else if (TYPEOF(bytes) != VECSXP) {
    Rf_error(extended ? "kavo: `bytes` must be a list or a raw matrix"
                      : "kavo: `bytes` must be a list");
  } else {
    in.n = XLENGTH(bytes);
  }
  if (!kavo_is_string(sep)) Rf_error("kavo: `sep` must be a single string");
  const char *sep_text = CHAR(STRING_ELT(sep, 0));
  const uint64_t sep_len = static_cast<uint64_t>(LENGTH(STRING_ELT(sep, 0)));
  if (extended && !separator_reads_back(number, sep_text, sep_len))
    Rf_error("kavo: `sep` must hold no letters, and for \"words\" at least one character");
  return encode_walk(in, number, caller, sep_text, sep_len, extended);
}

// The bytes of a text without its spaces, tabs and line breaks, in
// transient storage.
const char *without_space(const char *text, uint64_t *len) {
  char *bare = R_alloc(*len > 0 ? *len : 1, 1);
  *len = kavo_strip_space(text, *len, bare);
  return bare;
}

SEXP decode_impl(SEXP text, SEXP form, SEXP alphabet, SEXP size, SEXP space, bool extended) {
  kavo_alphabet record;
  const int32_t number = extended ? any_form_arg(form) : kavo_enc_form_arg(form);
  const kavo_alphabet *caller = kavo_alphabet_arg(alphabet, &record);
  if (TYPEOF(text) != STRSXP) Rf_error("kavo: `text` must be character");
  // NA (anything that is no integer) and negative values accept any count.
  const int32_t expected = size == R_NilValue ? -1 : Rf_asInteger(size);
  const bool skip_space = extended && Rf_asLogical(space) == TRUE;

  const R_xlen_t n = XLENGTH(text);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, n));
  SEXP reason = R_NilValue;
  SEXP reason_name = Rf_install("reason");
  // A long call checks for a user interrupt as it spends its work budget,
  // so that R can stop it; the result is the same either way.
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(text, i);
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(element)));
    if (element == NA_STRING) continue;
    const void *mark = vmaxget();
    const char *bytes = CHAR(element);
    uint64_t len = static_cast<uint64_t>(LENGTH(element));
    const char *given = bytes;
    const uint64_t given_len = len;
    // The word decoders skip every non-letter between words already; white
    // space removed there would join the words it separates.
    const bool stripped = skip_space && !is_word_form(number);
    if (stripped) bytes = without_space(bytes, &len);
    if (extended && kavo_enc_is_radix(number) && len > kavo_dec_radix_max_text(number, caller))
      Rf_error(
          "kavo: form '%s' reads at most %.0f characters a text (the text of %d bytes), "
          "since its cost grows with the square of the input; element %.0f has %.0f",
          kavo_enc_name_all(number), static_cast<double>(kavo_dec_radix_max_text(number, caller)),
          KAVO_RADIX_MAX_BYTES, static_cast<double>(i) + 1, static_cast<double>(len));
    uint8_t *out = reinterpret_cast<uint8_t *>(R_alloc(kavo_dec_max_len(len), 1));
    const int32_t count = kavo_decode_all(number, bytes, len, caller, expected, out);
    if (count == KAVO_ENC_NO_MEMORY) Rf_error("kavo: out of memory");
    if (count >= 0) {
      SEXP decoded = Rf_allocVector(RAWSXP, count);
      SET_VECTOR_ELT(result, i, decoded);
      if (count > 0) memcpy(RAW(decoded), out, static_cast<size_t>(count));
    } else if (extended && reason == R_NilValue) {
      // Only the first refusal is explained: the reason is worked out
      // for texts that failed, so valid input never pays for it.
      char phrase[KAVO_REASON_BUFFER];
      // Positions in the reason count in the text as given.
      if (stripped) {
        kavo_enc_explain_spaced(number, given, given_len, caller, expected, phrase);
      } else {
        kavo_enc_explain(number, bytes, len, caller, expected, phrase);
      }
      reason = Rf_ScalarString(kavo_mkchar(phrase, strlen(phrase)));
      Rf_setAttrib(result, reason_name, reason);
    }
    vmaxset(mark);
  }
  UNPROTECT(1);
  return result;
}

}  // namespace

extern "C" int32_t kavo_enc_form_arg(SEXP form) {
  if (!kavo_is_string(form)) Rf_error("kavo: `form` must be a single string");
  const char *name = CHAR(STRING_ELT(form, 0));
  const int32_t number = kavo_enc_find(name);
  if (number < 0) Rf_error("kavo: unknown form '%s'", name);
  return number;
}

// Checked for every form, so a bad alphabet is an error even where unused.
extern "C" const kavo_alphabet *kavo_alphabet_arg(SEXP alphabet, kavo_alphabet *record) {
  if (alphabet == R_NilValue) return nullptr;
  if (!kavo_is_string(alphabet)) Rf_error("kavo: `alphabet` must be NULL or a single string");
  SEXP symbols = STRING_ELT(alphabet, 0);
  if (kavo_alphabet_init(record, CHAR(symbols), static_cast<uint64_t>(LENGTH(symbols))) != 0)
    Rf_error("kavo: `alphabet` must be 2 to 94 distinct printable ASCII characters");
  return record;
}

extern "C" SEXP kavo_c_encode(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep) {
  return encode_impl(bytes, form, alphabet, sep, R_NilValue, false);
}

extern "C" SEXP kavo_c_encode_with(SEXP bytes, SEXP form, SEXP alphabet, SEXP sep, SEXP absent) {
  return encode_impl(bytes, form, alphabet, sep, absent, true);
}

extern "C" SEXP kavo_c_decode(SEXP text, SEXP form, SEXP alphabet, SEXP size) {
  return decode_impl(text, form, alphabet, size, R_NilValue, false);
}

extern "C" SEXP kavo_c_decode_with(SEXP text, SEXP form, SEXP alphabet, SEXP size, SEXP space) {
  return decode_impl(text, form, alphabet, size, space, true);
}
