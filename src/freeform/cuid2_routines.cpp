// kavo_c_cuid2: CUID2 texts checked element by element.
// kavo_c_cuid2_generate: CUID2s made from the clock, the system's random
// source and the process's counter and fingerprint, or from any of those
// parts given by the caller, so that equal parts give equal identifiers.
#include <math.h>
#include <string.h>

#include "../kavo_host.h"
#include "freeform.h"
#include "text_status_routines.h"

namespace {

// Beyond this a double no longer holds every whole number exactly.
const double kExactDoubleLimit = 9007199254740992.0;  // 2^53
// Work units per identifier (see KAVO_WORK_BUDGET).
const uint64_t kHashWork = 1024;

// One lower-case letter per element, or the letters are drawn.
const char *letters_arg(SEXP letters, uint64_t n, char *buffer) {
  if (letters == R_NilValue) return nullptr;
  if (TYPEOF(letters) != STRSXP || static_cast<uint64_t>(XLENGTH(letters)) != n)
    Rf_error("kavo: `letters` must be one letter a-z per element");
  for (uint64_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(letters, static_cast<R_xlen_t>(i));
    const char c = element == NA_STRING || LENGTH(element) != 1 ? 0 : CHAR(element)[0];
    if (c < 'a' || c > 'z') Rf_error("kavo: `letters` must be one letter a-z per element");
    buffer[i] = c;
  }
  return buffer;
}

// One salt of `length` bytes per element, or the salts are drawn.
const char *salts_arg(SEXP salts, uint64_t n, int32_t length, char *buffer) {
  if (salts == R_NilValue) return nullptr;
  if (TYPEOF(salts) != STRSXP || static_cast<uint64_t>(XLENGTH(salts)) != n)
    Rf_error("kavo: `salts` must be one text of `length` bytes per element");
  for (uint64_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(salts, static_cast<R_xlen_t>(i));
    if (element == NA_STRING || LENGTH(element) != length)
      Rf_error("kavo: `salts` must be one text of `length` bytes per element");
    memcpy(buffer + i * static_cast<uint64_t>(length), CHAR(element), static_cast<size_t>(length));
  }
  return buffer;
}

}  // namespace

extern "C" SEXP kavo_c_cuid2(SEXP x) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  return kavo_text_statuses(x, kavo_cuid2_status);
}

extern "C" SEXP kavo_c_cuid2_generate(SEXP n_arg, SEXP length_arg, SEXP fingerprint, SEXP time,
                                      SEXP letters, SEXP salts, SEXP counter_arg) {
  kavo_generator_process_check();
  const uint64_t n = kavo_n_arg(n_arg);
  const double length_value = Rf_asReal(length_arg);
  if (!(length_value >= KAVO_CUID2_MIN && length_value <= KAVO_CUID2_MAX) ||
      length_value != floor(length_value))
    Rf_error("kavo: `length` must be a whole number from %d to %d", KAVO_CUID2_MIN, KAVO_CUID2_MAX);
  const int32_t length = static_cast<int32_t>(length_value);
  if (fingerprint != R_NilValue && !kavo_is_string(fingerprint))
    Rf_error("kavo: `fingerprint` must be NULL or a single string");
  const int64_t *ms = kavo_time_arg_ms(time, n);
  char *letter_buffer = static_cast<char *>(kavo_buffer(n, 1));
  char *salt_buffer = static_cast<char *>(kavo_buffer(n, static_cast<size_t>(length)));
  const char *given_letters = letters_arg(letters, n, letter_buffer);
  const char *given_salts = salts_arg(salts, n, length, salt_buffer);
  double counter_value = 0;
  if (counter_arg != R_NilValue) {
    counter_value = Rf_asReal(counter_arg);
    if (XLENGTH(counter_arg) != 1 || !(counter_value >= 0 && counter_value < kExactDoubleLimit) ||
        counter_value != floor(counter_value))
      Rf_error("kavo: `counter` must be a whole number from 0 to 2^53 - 1");
  }
  const char *print = nullptr;
  uint64_t print_length = 0;
  if (fingerprint != R_NilValue) {
    SEXP element = STRING_ELT(fingerprint, 0);
    print = Rf_translateCharUTF8(element);
    print_length = print == CHAR(element) ? static_cast<uint64_t>(LENGTH(element))
                                          : static_cast<uint64_t>(strlen(print));
  }
  if (n == 0) return Rf_allocVector(STRSXP, 0);

  if (given_letters == nullptr && kavo_cuid2_symbols(1, n, letter_buffer) != 0) return R_NilValue;
  if (given_salts == nullptr &&
      kavo_cuid2_symbols(0, n * static_cast<uint64_t>(length), salt_buffer) != 0)
    return R_NilValue;
  uint64_t counter = static_cast<uint64_t>(counter_value);
  if (counter_arg == R_NilValue || fingerprint == R_NilValue) {
    if (kavo_cuid2_process_draw(&kavo_cuid2_process) != 0) return R_NilValue;
    if (counter_arg == R_NilValue) {
      counter = kavo_cuid2_process.counter;
      kavo_cuid2_process.counter += n;
    }
    if (fingerprint == R_NilValue) {
      print = kavo_cuid2_process.fingerprint;
      print_length = KAVO_CUID2_FINGERPRINT;
    }
  }

  char *texts = static_cast<char *>(kavo_buffer(n, static_cast<size_t>(length)));
  int32_t *lengths = static_cast<int32_t *>(kavo_buffer(n, sizeof(int32_t)));
  // One SHA3-512 per identifier costs about as much as a kilobyte of text;
  // generation runs in pieces of a work budget, interruptible between them.
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, kHashWork);
    const uint64_t step = static_cast<uint64_t>(length);
    if (kavo_gen_cuid2(end - at, length, letter_buffer + at, ms + at, salt_buffer + at * step,
                       counter + at, print, print_length, texts + at * step, lengths + at) != 0)
      return Rf_ScalarLogical(FALSE);
  }
  SEXP ids = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(n)));
  for (uint64_t i = 0; i < n; i++)
    SET_STRING_ELT(
        ids, static_cast<R_xlen_t>(i),
        kavo_mkchar(texts + i * static_cast<uint64_t>(length), static_cast<uint64_t>(lengths[i])));
  UNPROTECT(1);
  return ids;
}
