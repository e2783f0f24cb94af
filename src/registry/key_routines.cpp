// kavo_c_key: sort keys whose byte order is the order of the identifiers'
// binary values, from texts in the default form; kavo_c_sort_key, from
// texts in any form the format reads.
//
//   key = [prefix "_"] hex(bytes)      hex in lower case, high nibble first
//
// The hexadecimal digits "0-9a-f" ascend in byte order, so keys of one
// format compare like the bytes they spell, prefix first.
#include <R.h>
#include <Rinternals.h>
#include <string.h>

#include "../kavo.h"

namespace {

const char kDigits[] = "0123456789abcdef";
constexpr char kPrefixSeparator = '_';

size_t write_key(const kavo_context *context, const uint8_t *bytes, size_t width, char *key) {
  size_t at = 0;
  if (context->prefix_len > 0) {
    memcpy(key, context->prefix, context->prefix_len);
    at = context->prefix_len;
    key[at++] = kPrefixSeparator;
  }
  for (size_t i = 0; i < width; i++) {
    key[at++] = kDigits[bytes[i] >> 4];
    key[at++] = kDigits[bytes[i] & 0x0F];
  }
  return at;
}

}  // namespace

// Texts, or an identifier vector (kavo_parse_element reads either).
extern "C" SEXP kavo_key_texts(SEXP x, const kavo_format *record, int form) {
  R_xlen_t n = kavo_element_count(x);

  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  char key[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    if (!kavo_parse_element(record, x, i, form, &work, bytes, &context)) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    SET_STRING_ELT(result, i, kavo_mkchar(key, write_key(&context, bytes, record->width, key)));
  }
  UNPROTECT(1);
  return result;
}


// The loop also checks for a user interrupt, so that a long vector can be
// stopped.
extern "C" SEXP kavo_c_key(SEXP x, SEXP format) {
  kavo_require_character(x);
  return kavo_key_texts(x, kavo_format_arg(format), KAVO_FORM_DEFAULT);
}

extern "C" SEXP kavo_c_sort_key(SEXP x, SEXP format, SEXP form) {
  kavo_require_character(x);
  const kavo_format *record = kavo_format_listed_arg(format, 1);
  return kavo_key_texts(x, record, kavo_form_listed_arg(record, form, "form", 1));
}
