// XID and ObjectID generation: the layout of the twelve bytes, the running
// counter and the process values.
#include <gtest/gtest.h>

#include <cstring>

#include "gen_helpers.h"
#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

TEST(XidObjectid, TimeMiddleAndCounterAreLaidInOrder) {
  const uint8_t random[6] = {0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFE};
  kavo_counter_state counter = kavo_counter_from_bytes(random + 3);
  const uint8_t middle[5] = {0x01, 0x02, 0x03, 0x11, 0x70};  // pid 70000 keeps 0x1170
  const int64_t times[] = {0x65000000, 0xFFFFFFFF, 0};
  uint8_t out[36];
  ASSERT_EQ(kavo_gen_xid(3, times, middle, &counter, out), 0u);
  const uint32_t counters[] = {0xFFFFFE, 0xFFFFFF, 0};
  const uint32_t seconds[] = {0x65000000, 0xFFFFFFFF, 0};
  for (int i = 0; i < 3; i++) {
    const uint8_t *id = out + i * 12;
    EXPECT_EQ(be(id, 4), seconds[i]);
    EXPECT_EQ(memcmp(id + 4, middle, 5), 0);
    EXPECT_EQ(be(id + 9, 3), counters[i]);
  }
  EXPECT_EQ(counter.counter, 1u);
}

TEST(XidObjectid, StopsAtATimeOutsideThe32Bits) {
  const uint8_t middle[5] = {1, 2, 3, 4, 5};
  struct Case {
    int64_t second;
    uint64_t stopped;
  };
  const Case cases[] = {{0xFFFFFFFF, 0}, {0x100000000, 2}, {-1, 2}, {INT64_MIN, 2}};
  for (const Case &c : cases) {
    kavo_counter_state counter = {1, 7};
    const int64_t times[] = {0x65000000, c.second};
    uint8_t out[24];
    EXPECT_EQ(kavo_gen_xid(2, times, middle, &counter, out), c.stopped) << c.second;
    // The counter moved on for the identifiers made, not for the refused one.
    EXPECT_EQ(counter.counter, c.stopped ? 8u : 9u);
  }
}

TEST(XidObjectid, ProcessValuesAreDrawnOnceAndKeptOnFailure) {
  kavo_xid_state_reset();
  ASSERT_EQ(kavo_process_values_draw(&kavo_xid_machine, KAVO_XID_MACHINE, &kavo_xid_counter), 0);
  kavo_process_value machine = kavo_xid_machine;
  kavo_counter_state counter = kavo_xid_counter;
  EXPECT_EQ(machine.set, 1);
  EXPECT_EQ(counter.set, 1);
  EXPECT_LE(counter.counter, 0xFFFFFFu);

  // Already set: no draw, so even a failing source leaves them alone.
  kavo_entropy_set_failure(1);
  EXPECT_EQ(kavo_process_values_draw(&kavo_xid_machine, KAVO_XID_MACHINE, &kavo_xid_counter), 0);
  EXPECT_EQ(memcmp(kavo_xid_machine.bytes, machine.bytes, KAVO_XID_MACHINE), 0);
  EXPECT_EQ(kavo_xid_counter.counter, counter.counter);

  // An unset value cannot be drawn from a failing source...
  EXPECT_EQ(
      kavo_process_values_draw(&kavo_objectid_value, KAVO_OBJECTID_VALUE, &kavo_objectid_counter),
      -1);
  EXPECT_EQ(kavo_objectid_value.set, 0);
  // ...and a value already drawn stays when the counter draw fails.
  kavo_objectid_value.set = 1;
  EXPECT_EQ(
      kavo_process_values_draw(&kavo_objectid_value, KAVO_OBJECTID_VALUE, &kavo_objectid_counter),
      -1);
  EXPECT_EQ(kavo_objectid_value.set, 1);
  EXPECT_EQ(kavo_objectid_counter.set, 0);
  kavo_entropy_set_failure(0);

  kavo_xid_state_reset();
  EXPECT_EQ(kavo_xid_machine.set, 0);
  EXPECT_EQ(kavo_xid_counter.set, 0);
  EXPECT_EQ(kavo_objectid_value.set, 0);
}

}  // namespace
