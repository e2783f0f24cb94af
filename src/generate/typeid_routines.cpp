// kavo_c_typeid: TypeIDs written straight from the bytes of version 7
// UUIDs, the prefix copied once into the format's context.
#include <string.h>

#include "../kavo_host.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

namespace {

const int kUuidBytes = kavo_uuid::kWidth;
const uint64_t kPrefixMax = 63;
// The 26 symbols of the smallest suffix: a prefix is valid when it makes a
// valid TypeID with it.
const char kZeroSuffix[] = "_00000000000000000000000000";

// Tests the prefix by parsing prefix plus zero suffix as a whole TypeID, so the format's parser
// alone decides which letters and underscores are allowed.
bool prefix_ok(const char *prefix, uint64_t length) {
  // An empty prefix has to pass here, since the joined text would otherwise begin with the
  // underscore.
  if (length == 0) return true;
  // Must precede the copies: `text` has room for 63 prefix bytes and the suffix. A 4-byte prefix
  // gives 4 + 27 = 31 characters to parse, with no terminator copied.
  if (length > kPrefixMax) return false;
  char text[kPrefixMax + sizeof kZeroSuffix];
  memcpy(text, prefix, length);
  memcpy(text + length, kZeroSuffix, sizeof kZeroSuffix - 1);
  uint8_t bytes[KAVO_BYTES_BUFFER];
  return kavo_fmt_typeid.parse(text, length + sizeof kZeroSuffix - 1, KAVO_FORM_DEFAULT, bytes,
                               nullptr) != KAVO_PARSE_INVALID;
}

}  // namespace

extern "C" SEXP kavo_c_typeid(SEXP n_arg, SEXP prefix, SEXP time, SEXP random, SEXP allowance_arg) {
  kavo_generator_process_check();
  uint64_t n = kavo_n_arg(n_arg);
  if (!kavo_is_string(prefix)) Rf_error("kavo: `prefix` must be a single string");
  const char *prefix_text = CHAR(STRING_ELT(prefix, 0));
  uint64_t prefix_length = static_cast<uint64_t>(LENGTH(STRING_ELT(prefix, 0)));
  // Also bounds the copy into `context.prefix` below, which has no length test of its own.
  if (!prefix_ok(prefix_text, prefix_length))
    Rf_error(
        "kavo: `prefix` must be empty or 1 to 63 of a-z and _, beginning and ending with a letter");
  int64_t allowance_ms = kavo_truncate_i64(Rf_asReal(allowance_arg));
  int64_t *ms = kavo_time_arg_ms(time, n);
  uint8_t *bytes = nullptr;
  SEXP stop = kavo_uuid7_bytes(n, ms, time, random, allowance_ms, &bytes);
  // A non-null result means the UUIDs were not all made; it goes back to R unchanged, in place of
  // any texts.
  if (stop != nullptr) return stop;

  kavo_context context;
  memcpy(context.prefix, prefix_text, prefix_length);
  context.prefix[prefix_length] = '\0';
  context.prefix_len = prefix_length;
  // Protected because making each string below can trigger R's garbage collector.
  SEXP texts = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(n)));
  char text[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (uint64_t i = 0; i < n; i++) {
    uint64_t length =
        kavo_fmt_typeid.format(bytes + i * kUuidBytes, KAVO_FORM_DEFAULT, &context, text);
    SET_STRING_ELT(texts, static_cast<R_xlen_t>(i), kavo_mkchar(text, length));
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + length);
  }
  UNPROTECT(1);
  return texts;
}
