// The time check that turns a valid, timed identifier into a status: the one
// rule behind the checks of texts and of identifier vectors alike.
#include "../kavo.h"
#include "registry_internal.h"

extern "C" const char *const kavo_status_labels[KAVO_STATUS_COUNT] = {"invalid", "untimed",
                                                                      "future", "valid"};

extern "C" int32_t kavo_timed_status(const kavo_format *record, const uint8_t *bytes,
                                     double base_ms, double allowance_ms, int untimed) {
  if (untimed && record->untimed != nullptr && record->untimed(bytes)) return KAVO_PARSE_UNTIMED;
  return record->time_in_range(bytes, base_ms, allowance_ms) ? KAVO_STATUS_IN_TIME
                                                             : KAVO_STATUS_LATE;
}
