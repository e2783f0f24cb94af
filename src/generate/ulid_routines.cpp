// kavo_c_ulid and kavo_c_upid: ULIDs and UPIDs as text; kavo_c_ulid_as and
// kavo_c_upid_as, the same with the shape of the result as a last argument.
// Both are made by the engine of the timed generators (timed_routines.cpp).

#include "../kavo_host.h"
#include "../shared/upid_layout.h"
#include "generate_internal.h"

namespace {

// UPIDs run on the engine with the tail of their prefix as the state of
// each call (upid.cpp).
SEXP upids(SEXP n, SEXP time, SEXP random, SEXP tail, int as) {
  const uint64_t count = kavo_timed_count(n);
  if (TYPEOF(tail) != RAWSXP || XLENGTH(tail) != kavo_upid::kTailBytes)
    Rf_error("kavo: `tail` must be 3 raw bytes");
  return kavo_timed_make(&kavo_timed_gen_upid, count, time, random, 0, RAW(tail), as);
}

}  // namespace

extern "C" {

SEXP kavo_c_ulid(SEXP n, SEXP time, SEXP random, SEXP allowance) {
  return kavo_timed_ids(&kavo_timed_gen_ulid, n, time, random, allowance, KAVO_AS_TEXT);
}

SEXP kavo_c_ulid_as(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP as) {
  const int shape = kavo_as_arg(as);
  return kavo_timed_ids(&kavo_timed_gen_ulid, n, time, random, allowance, shape);
}

SEXP kavo_c_upid(SEXP n, SEXP time, SEXP random, SEXP tail) {
  return upids(n, time, random, tail, KAVO_AS_TEXT);
}

SEXP kavo_c_upid_as(SEXP n, SEXP time, SEXP random, SEXP tail, SEXP as) {
  return upids(n, time, random, tail, kavo_as_arg(as));
}

// The tail bytes of a prefix (a string), or NULL for a prefix UPIDs cannot
// carry, which the caller refuses naming its argument.
SEXP kavo_c_upid_tail(SEXP prefix) {
  if (TYPEOF(prefix) != STRSXP || XLENGTH(prefix) != 1 || STRING_ELT(prefix, 0) == NA_STRING)
    Rf_error("kavo: `prefix` must be a string");
  uint8_t tail[kavo_upid::kTailBytes];
  SEXP text = STRING_ELT(prefix, 0);
  if (kavo_upid_tail(CHAR(text), static_cast<uint64_t>(LENGTH(text)), tail) != 0) return R_NilValue;
  SEXP out = PROTECT(Rf_allocVector(RAWSXP, kavo_upid::kTailBytes));
  memcpy(RAW(out), tail, sizeof tail);
  UNPROTECT(1);
  return out;
}

}  // extern "C"
