// Process-wide generator state of the UUID and ULID generators, the reset
// that returns every generator family to its state at load time, and the
// check that gives a forked process state of its own.
//
// Each generator family keeps its process-wide records in its own file
// together with a small reset function, declared in kavo.h, and lists that
// function in process_state_reset below (or, for records the caller owns,
// in kavo_generator_reset). kavo_c_reset_state calls only
// kavo_generator_reset, so a new family needs one line here and nothing in
// the routine.
//
// After fork() a child holds a copy of every record: the same v1/v6 node and
// clock sequence, the same ObjectID process value and counter, the same
// last timestamp and counter of the time-ordered generators. Counting on
// from them in two processes makes equal identifiers, so every generating
// call compares the process id with the one the records were made in.
#include <string.h>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include "../kavo.h"
#include "../shared/process_states.h"
#include "generate_internal.h"

namespace {

// A signed 128-bit integer, which GCC and Clang offer on 64-bit targets;
// __extension__ marks it as the compiler's own, so -Wpedantic accepts it.
__extension__ typedef __int128 wide_int;

// The process whose generator state the records hold; 0 until the first
// generating call.
int64_t state_process = 0;

// Every record drawn or counted by this process alone. Snowflake slots stay:
// their layouts and nodes are the caller's, who keeps processes apart.
void process_state_reset(void) {
  kavo_uuid_state_reset();
  kavo_ulid_state_reset();
  kavo_scru_state_reset();
  kavo_xid_state_reset();
  kavo_cuid2_state_reset();
}

int64_t current_process(void) {
#if defined(_WIN32)
  return static_cast<int64_t>(_getpid());
#else
  return static_cast<int64_t>(getpid());
#endif
}

}  // namespace

extern "C" {

kavo_uuid7_state kavo_uuid7_process = {0, 0, 0, 0};
kavo_uuid1_state kavo_uuid1_process = {0, 0, 0};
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
  process_state_reset();
  kavo_layout_reset_state();
}

void kavo_generator_process_check_as(int64_t pid) {
  if (pid == state_process) return;
  // The first call of a process finds the records as loaded; a forked child
  // finds its parent's, and must not count on from them.
  if (state_process != 0) process_state_reset();
  state_process = pid;
}

void kavo_generator_process_check(void) { kavo_generator_process_check_as(current_process()); }

// In 128-bit arithmetic clock - allowance cannot overflow, whatever the
// signs; a negative allowance thus asks the clock to have moved forward.
int32_t kavo_clock_fell_back(int64_t clock, int64_t allowance, int64_t t) {
  return static_cast<wide_int>(clock) - allowance > t;
}

}  // extern "C"
