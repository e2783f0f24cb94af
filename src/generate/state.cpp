// Process-wide generator state of the UUID and ULID generators, and the
// reset that returns every generator family to its state at load time.
//
// Each generator family keeps its process-wide records in its own file
// together with a small reset function, declared in kavo.h, and lists that
// function in kavo_generator_reset below. kavo_c_reset_state calls only
// kavo_generator_reset, so a new family needs one line here and nothing in
// the routine.
#include <string.h>

#include "../kavo.h"

extern "C" {

kavo_uuid7_state kavo_uuid7_process = {0, 0, 0};
kavo_uuid1_state kavo_uuid1_process = {0, 0};
int32_t kavo_uuid1_clock_seq = -1;
uint8_t kavo_uuid1_node[6] = {0, 0, 0, 0, 0, 0};
kavo_ulid_state kavo_ulid_process = {0, 0, {0}};

void kavo_uuid_state_reset(void) {
  memset(&kavo_uuid7_process, 0, sizeof kavo_uuid7_process);
  memset(&kavo_uuid1_process, 0, sizeof kavo_uuid1_process);
  kavo_uuid1_clock_seq = -1;
  memset(kavo_uuid1_node, 0, sizeof kavo_uuid1_node);
}

void kavo_ulid_state_reset(void) { memset(&kavo_ulid_process, 0, sizeof kavo_ulid_process); }

void kavo_generator_reset(void) {
  kavo_uuid_state_reset();
  kavo_ulid_state_reset();
  kavo_scru_state_reset();
  kavo_layout_reset_state();  // Snowflake, and the XID and ObjectID process values
}

// Both sides are compared as written, last - allowance <= t <= last; the
// difference last - t is taken in unsigned arithmetic, where it is exact
// once t <= last, so that no subtraction can overflow.
int32_t kavo_within_allowance(int64_t last, int64_t t, int64_t allowance) {
  if (t > last || allowance < 0) return 0;
  return (uint64_t)last - (uint64_t)t <= (uint64_t)allowance;
}

}  // extern "C"
