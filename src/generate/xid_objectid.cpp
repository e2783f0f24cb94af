// XID and ObjectID generation, and the values they keep for the process.
// Both lay a 32-bit time in seconds, five middle bytes and a 24-bit counter
// side by side, as src/shared/xid_layout.h shows.
//
// The counter runs on from call to call, wrapping without a stop; it is not
// tied to the time.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/time_units.h"
#include "../shared/xid_layout.h"
#include "generate_internal.h"

namespace {

using kavo_xid::kCounterBytes;
static_assert(kavo_xid::kMiddleBytes == KAVO_XID_MIDDLE, "the middle bytes a caller hands in");
const uint32_t kCounterMask = 0xFFFFFF;

}  // namespace

// 32 bits of Unix seconds, read as seconds.
KAVO_TIME_FACTS(xid, from_1970, "XID", &kavo_fmt_xid, kavo_time::kTicksPerSecond,
                kavo_xid::kSecondsBits, kavo_time::kTicksPerSecond);
KAVO_TIME_FACTS(objectid, from_1970, "ObjectID", &kavo_fmt_objectid, kavo_time::kTicksPerSecond,
                kavo_xid::kSecondsBits, kavo_time::kTicksPerSecond);

extern "C" {

kavo_process_value kavo_xid_machine = {0, {0}};
kavo_counter_state kavo_xid_counter = {0, 0};
kavo_process_value kavo_objectid_value = {0, {0}};
kavo_counter_state kavo_objectid_counter = {0, 0};

uint64_t kavo_gen_xid(uint64_t n, const int64_t *times, const uint8_t *middle,
                      kavo_counter_state *counter, uint8_t *out) {
  for (uint64_t i = 0; i < n; i++) {
    if (times[i] < 0 || times[i] > kavo_time_xid.last) return i + 1;
    uint8_t *id = out + i * kavo_fmt_xid.width;
    kavo_put_be(id, kavo_xid::kSecondsBytes, static_cast<uint64_t>(times[i]));
    memcpy(id + kavo_xid::kMiddleByte, middle, kavo_xid::kMiddleBytes);
    kavo_put_be(id + kavo_xid::kCounterByte, kCounterBytes, counter->counter);
    counter->counter = (counter->counter + 1) & kCounterMask;
  }
  return 0;
}

kavo_counter_state kavo_counter_from_bytes(const uint8_t *bytes) {
  kavo_counter_state state = {1, static_cast<uint32_t>(kavo_get_be(bytes, kCounterBytes))};
  return state;
}

int32_t kavo_process_values_draw(kavo_process_value *value, uint32_t value_length,
                                 kavo_counter_state *counter) {
  if (!value->set) {
    if (kavo_entropy(value->bytes, value_length) != 0) return -1;
    value->set = 1;
  }
  if (!counter->set) {
    uint8_t bytes[kCounterBytes];
    if (kavo_entropy(bytes, sizeof bytes) != 0) return -1;
    *counter = kavo_counter_from_bytes(bytes);
  }
  return 0;
}

void kavo_xid_state_reset(void) {
  memset(&kavo_xid_machine, 0, sizeof kavo_xid_machine);
  memset(&kavo_xid_counter, 0, sizeof kavo_xid_counter);
  memset(&kavo_objectid_value, 0, sizeof kavo_objectid_value);
  memset(&kavo_objectid_counter, 0, sizeof kavo_objectid_counter);
}

}  // extern "C"
