// kavo_c_nanoid: NanoIDs from the system's random source or from bytes the
// caller supplies, consumed block by block and never reused. The system's
// bytes come into one pool per call, filled again only when rejected bytes
// have used it up, so a call asks the system once rather than once per
// identifier.
#include <math.h>

#include "../kavo_host.h"
#include "freeform.h"

namespace {

const uint64_t kMaxAlphabet = 256;
const uint64_t kMaxRString = 2147483647u;
// Largest pool of system bytes; it holds one block per identifier, up to
// this size, and always at least one block.
const uint64_t kPoolBytes = static_cast<uint64_t>(1) << 20;

}  // namespace

extern "C" {

SEXP kavo_c_nanoid(SEXP n, SEXP size, SEXP alphabet, SEXP random) {
  const uint64_t count = kavo_n_arg(n);
  const double size_value = Rf_asReal(size);
  if (!(size_value >= 0)) Rf_error("kavo: `size` must be non-negative");
  const uint64_t id_size =
      size_value >= kMaxRString + 1.0 ? kMaxRString + 1 : static_cast<uint64_t>(size_value);
  if (TYPEOF(alphabet) != STRSXP || XLENGTH(alphabet) < 1 || STRING_ELT(alphabet, 0) == NA_STRING ||
      LENGTH(STRING_ELT(alphabet, 0)) < 1 ||
      static_cast<uint64_t>(LENGTH(STRING_ELT(alphabet, 0))) > kMaxAlphabet)
    Rf_error("kavo: `alphabet` must be 1 to 256 symbols");
  // Symbols are bytes: a multibyte character of the alphabet would be drawn
  // as single bytes, and the identifiers would not be valid text. An
  // alphabet must therefore be ASCII.
  kavo_ascii_alphabet_arg(STRING_ELT(alphabet, 0), "kavo");
  if (random != R_NilValue && TYPEOF(random) != RAWSXP)
    Rf_error("kavo: `random` must be NULL or raw bytes");
  if (count == 0) return Rf_allocVector(STRSXP, 0);  // no buffers for nothing to make
  kavo_check_string_len(floor(size_value));

  const uint8_t *symbols = reinterpret_cast<const uint8_t *>(CHAR(STRING_ELT(alphabet, 0)));
  const uint32_t symbol_count = static_cast<uint32_t>(LENGTH(STRING_ELT(alphabet, 0)));
  const uint64_t step = kavo_nanoid_step(id_size, symbol_count);
  char *text = static_cast<char *>(kavo_buffer(id_size, 1));
  // Blocks come from `source`; the pool, when there is one, refills it.
  uint8_t *pool = nullptr;
  uint64_t source_length;
  const uint8_t *source;
  if (random == R_NilValue) {
    uint64_t blocks = step > 0 && kPoolBytes / step > 1 ? kPoolBytes / step : 1;
    if (blocks > count) blocks = count;
    source_length = blocks * step;
    pool = static_cast<uint8_t *>(kavo_buffer(source_length, 1));
    source = pool;
  } else {
    source = RAW(random);
    source_length = static_cast<uint64_t>(XLENGTH(random));
  }
  uint64_t position = pool != nullptr ? source_length : 0;  // an empty pool fills at first use

  SEXP ids = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(count)));
  // A long call checks for a user interrupt as it spends its work budget,
  // so that R can stop it; the result is the same either way.
  kavo_work work = KAVO_WORK_START;
  for (uint64_t i = 0; i < count; i++) {
    uint64_t made = 0;
    kavo_work_spend(&work, KAVO_WORK_ELEMENT);
    while (made < id_size) {
      kavo_work_spend(&work, step);
      if (source_length - position < step) {
        if (pool == nullptr) {
          UNPROTECT(1);
          return kavo_stop_result(static_cast<int64_t>(i + 1));
        }
        if (kavo_entropy(pool, source_length) != 0) {
          UNPROTECT(1);
          return R_NilValue;
        }
        position = 0;
      }
      made = kavo_nanoid_take(source + position, step, symbols, symbol_count, text, made, id_size);
      position += step;
    }
    SET_STRING_ELT(ids, static_cast<R_xlen_t>(i), kavo_mkchar(text, id_size));
  }
  UNPROTECT(1);
  return ids;
}

}  // extern "C"
