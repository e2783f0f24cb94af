// The one way long loops check for a user interrupt: a budget of work,
// spent element by element or piece by piece, after which
// R_CheckUserInterrupt runs. An interrupt leaves the routine by a longjmp,
// so every caller holds only R's memory (R_alloc, protected vectors) and
// objects without destructors at the points where it spends.
#include <R_ext/Utils.h>

#include "../kavo_host.h"
#include "registry_internal.h"

extern "C" {

void kavo_work_check(kavo_work *work) {
  work->left = KAVO_WORK_BUDGET;
  R_CheckUserInterrupt();
}

uint64_t kavo_work_piece(kavo_work *work, uint64_t at, uint64_t n, uint64_t cost) {
  if (at > 0) kavo_work_check(work);
  if (cost == 0) cost = 1;
  const uint64_t per_piece =
      cost >= static_cast<uint64_t>(KAVO_WORK_BUDGET) ? 1 : KAVO_WORK_BUDGET / cost;
  return n - at < per_piece ? n : at + per_piece;
}

}  // extern "C"
