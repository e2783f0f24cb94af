// kavo_c_key: sort keys whose byte order is the order of the identifiers'
// binary values, from texts in the default form; kavo_c_sort_key, from
// texts in any form the format reads.
//
//   key = [prefix "_"] hex(bytes)      hex in lower case, high nibble first
//
// The hexadecimal digits "0-9a-f" ascend in byte order, so keys of one
// format compare like the bytes they spell, prefix first.
#include <string.h>

#include "../kavo_host.h"
#include "../shared/hex_digits.h"
#include "registry_internal.h"

namespace {

constexpr char kPrefixSeparator = '_';

// The key of one identifier (`to` is not used: a key has one form).
uint64_t write_key(const kavo_format *record, const uint8_t *bytes, const kavo_context *context,
                   int to, char *key) {
  (void)to;
  size_t at = 0;
  if (context->prefix_len > 0) {
    memcpy(key, context->prefix, context->prefix_len);
    at = context->prefix_len;
    key[at++] = kPrefixSeparator;
  }
  for (size_t i = 0; i < record->width; i++, at += 2)
    kavo_hex_byte(bytes[i], kavo_symbols::kBase16, key + at);
  return at;
}

}  // namespace

// Texts, or an identifier vector (kavo_parse_element reads either).
extern "C" SEXP kavo_key_texts(SEXP x, const kavo_format *record, int form) {
  return kavo_element_texts(x, record, form, write_key, 0);
}

// The loop also checks for a user interrupt, so that a long vector can be
// stopped.
extern "C" SEXP kavo_c_key(SEXP x, SEXP format) {
  kavo_require_character(x);
  return kavo_key_texts(x, kavo_format_arg(format), KAVO_FORM_DEFAULT);
}

extern "C" SEXP kavo_c_sort_key(SEXP x, SEXP format, SEXP form) {
  const kavo_format *record = kavo_format_listed_arg(format, 1);
  kavo_ids_arg(x, record);
  return kavo_key_texts(x, record, kavo_form_listed_arg(record, form, "form", 1));
}
