#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "generate/generate_internal.h"
#include "kavo.h"
#include "shared/time_units.h"

namespace {

const int64_t kTicksPerMs = kavo_time::kTicksPerMillisecond;
using kavo_time::kTicksPerSecond;

// What a generator writes at `ms` with all of its random bytes zero.
struct Generated {
  const kavo_time_facts *facts;
  void (*make)(int64_t ms, uint8_t *out);
};

void ulid_at(int64_t ms, uint8_t *out) {
  const uint8_t zeros[10] = {0};
  kavo_ulid_state state = {0, 0, {0}};
  ASSERT_EQ(kavo_gen_ulid(1, &ms, zeros, 0, &state, out), 0u);
}

void uuid7_at(int64_t ms, uint8_t *out) {
  const uint8_t zeros[10] = {0};
  kavo_uuid7_state state = {0, 0, 0, 0};
  ASSERT_EQ(kavo_gen_uuid7(1, &ms, zeros, 0, &state, out), 0u);
}

void uuid6_at(int64_t ms, uint8_t *out) {
  const uint8_t node[6] = {0};
  int32_t clock_seq = 0;
  kavo_uuid1_state state = {0, 0, 0};
  const int64_t ticks = ms * kTicksPerMs - kavo_time_uuid6.epoch;
  ASSERT_EQ(kavo_gen_uuid_time(1, 6, &ticks, &clock_seq, node, 0, &state, out), 0u);
}

void scru128_at(int64_t ms, uint8_t *out) {
  const uint8_t zeros[KAVO_SCRU128_RANDOM] = {0};
  kavo_scru128_state state = {0, 0, 0, 0, 0, 0};
  ASSERT_EQ(kavo_gen_scru128(1, &ms, zeros, 0, 1, &state, out), 0);
}

void ksuid_at(int64_t ms, uint8_t *out) {
  const uint8_t zeros[KAVO_KSUID_RANDOM] = {0};
  ASSERT_EQ(kavo_gen_ksuid(1, &ms, zeros, out), 0u);
}

void xid_at(int64_t ms, uint8_t *out) {
  const uint8_t middle[KAVO_XID_MIDDLE] = {0};
  kavo_counter_state counter = {0, 0};
  const int64_t seconds = ms / 1000;
  ASSERT_EQ(kavo_gen_xid(1, &seconds, middle, &counter, out), 0u);
}

}  // namespace

// The smallest identifier of a time is what the generator writes at the
// first instant of its unit with zero random bytes: two writers of one
// layout that must agree.
TEST(TimeFacts, LowerBoundIsTheGeneratorsSmallestIdentifier) {
  const Generated cases[] = {{&kavo_time_ulid, ulid_at},   {&kavo_time_uuid7, uuid7_at},
                             {&kavo_time_uuid6, uuid6_at}, {&kavo_time_scru128, scru128_at},
                             {&kavo_time_ksuid, ksuid_at}, {&kavo_time_xid, xid_at},
                             {&kavo_time_objectid, xid_at}};
  // Whole seconds: the first instant of a unit of every one of them.
  const int64_t times_ms[] = {1400000000000, 1714521600000, 4294967295000};
  for (const Generated &c : cases) {
    for (int64_t ms : times_ms) {
      uint8_t bound[KAVO_BYTES_BUFFER], made[KAVO_BYTES_BUFFER];
      ASSERT_EQ(kavo_lower_bound(c.facts, ms, kTicksPerMs, bound), 0) << c.facts->name;
      c.make(ms, made);
      EXPECT_EQ(memcmp(bound, made, c.facts->format->width), 0) << c.facts->name << " " << ms;
    }
  }
}

TEST(TimeFacts, LowerBoundEnds) {
  uint8_t out[KAVO_BYTES_BUFFER];
  for (const kavo_time_facts *facts : kavo_time_table) {
    // Before the epoch: count 0, the smallest identifier of all.
    ASSERT_EQ(kavo_lower_bound(facts, INT64_MIN, kTicksPerSecond, out), 0) << facts->name;
    uint8_t zero[KAVO_BYTES_BUFFER];
    ASSERT_EQ(kavo_lower_bound(facts, facts->epoch, 1, zero), 0);
    EXPECT_EQ(memcmp(out, zero, facts->format->width), 0) << facts->name;
    // The field's last count is written, the one after it is not.
    const int64_t last = (INT64_C(1) << facts->bits) - 1;
    EXPECT_EQ(kavo_lower_bound(facts, facts->epoch + last * facts->unit, 1, out), 0) << facts->name;
    EXPECT_EQ(kavo_lower_bound(facts, facts->epoch + (last + 1) * facts->unit, 1, out), 1)
        << facts->name;
    EXPECT_EQ(kavo_lower_bound(facts, INT64_MAX, kTicksPerSecond, out), 1) << facts->name;
    // The generators' range lies within the field.
    EXPECT_LE(facts->last, last) << facts->name;
    EXPECT_EQ(kavo_time_first(facts, 1), facts->epoch) << facts->name;
  }
  EXPECT_EQ(kavo_lower_bound_layout(-5, 63, 41, out), 0);
  EXPECT_EQ(kavo_lower_bound_layout((INT64_C(1) << 41) - 1, 63, 41, out), 0);
  EXPECT_EQ(out[0], 0x7F);
  EXPECT_EQ(out[4], 0xFF);
  EXPECT_EQ(out[5], 0xC0);
  EXPECT_EQ(kavo_lower_bound_layout(INT64_C(1) << 41, 63, 41, out), 1);
}

// The range texts come from the facts: digits after the second as the unit
// and the reading need them, dates before 1970 and past 9999, and an own
// epoch in whole seconds.
TEST(TimeFacts, RangeTextsFromTheFacts) {
  const struct {
    const kavo_time_facts *facts;
    const char *text;
  } cases[] = {
      {&kavo_time_uuid6,
       "UUID versions 1 and 6: 1582-10-15 00:00:00 to 5236-03-31 21:21:00.684697 UTC"},
      {&kavo_time_scru64, "SCRU64: 1970-01-01 00:00:00.000 to 4261-02-27 06:08:58.879 UTC"},
      {&kavo_time_upid, "UPID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC"},
      {&kavo_time_ksuid, "KSUID: 2014-05-13 16:53:20 to 2150-06-19 23:21:35 UTC"}};
  for (const auto &c : cases) {
    char text[KAVO_RANGE_TEXT];
    kavo_time_range_text(c.facts, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

// The generators of the format list's KAVO_TIMED_GEN, each held to its format:
// the record and time facts of its name, random bytes filling the layout
// after the time field, and a writer that writes the times the range check
// lets through and stops at the first one outside it. A new generator is
// checked here without an edit.
namespace {

// Room for the state of any row, zeroed for each call as a call of its own
// starts it.
struct State {
  alignas(16) unsigned char bytes[256];
};

// The bits after the time field, and the random bytes that hold them:
// rounded up to whole bytes, since a field may end within a byte (a
// 42-bit field of 8 bytes leaves 22 bits in 3).
uint32_t bits_after(const kavo_time_facts *facts) {
  return 8 * facts->format->width - static_cast<uint32_t>(facts->bits);
}
uint32_t random_bytes(const kavo_time_facts *facts) { return (bits_after(facts) + 7) / 8; }

// Bit `at` (0 the most significant) of big-endian bytes.
int bit_of(const uint8_t *bytes, uint32_t at) { return (bytes[at / 8] >> (7 - at % 8)) & 1; }

// Whether `count` bits of `a` from bit `from_a` equal those of `b` from `from_b`.
bool same_bits(const uint8_t *a, uint32_t from_a, const uint8_t *b, uint32_t from_b,
               uint32_t count) {
  for (uint32_t k = 0; k < count; k++)
    if (bit_of(a, from_a + k) != bit_of(b, from_b + k)) return false;
  return true;
}

// One identifier written at `ms` from `random`: the writer's result.
uint64_t write_one(const kavo_timed_gen *gen, int64_t ms, const uint8_t *random, uint8_t *out) {
  State state = {};
  void *at = gen->state_size > 0 ? state.bytes : nullptr;
  return gen->write(1, &ms, random, 0, at, out);
}

}  // namespace

TEST(TimedGens, EachRowIsItsFormatsGenerator) {
  ASSERT_NE(kavo_timed_gens[0], nullptr);
  for (const kavo_timed_gen *const *row = kavo_timed_gens; *row != nullptr; row++) {
    const kavo_timed_gen *gen = *row;
    SCOPED_TRACE(gen->facts->name);
    EXPECT_EQ(kavo_timed_gen_find(gen->facts->name), gen);
    // The facts and record of its name; the engine reads milliseconds.
    EXPECT_EQ(gen->facts, kavo_time_find(gen->facts->name));
    EXPECT_EQ(gen->facts->format, kavo_format_find(gen->facts->name));
    EXPECT_EQ(gen->facts->reads, kTicksPerMs);
    // Random bytes for every bit after the time field.
    EXPECT_EQ(gen->random, random_bytes(gen->facts));
    EXPECT_EQ(gen->state_size > 0, gen->process_state != nullptr);
    EXPECT_LE(gen->state_size, sizeof(State));
    EXPECT_TRUE(gen->stop_sign == 1 || gen->stop_sign == -1);
  }
}

TEST(TimedGens, WritersWriteTheirRangeAndStopOutsideIt) {
  for (const kavo_timed_gen *const *row = kavo_timed_gens; *row != nullptr; row++) {
    const kavo_timed_gen *gen = *row;
    SCOPED_TRACE(gen->facts->name);
    const uint32_t width = gen->facts->format->width;
    const uint32_t field = static_cast<uint32_t>(gen->facts->bits), rest = bits_after(gen->facts);
    std::vector<uint8_t> random(gen->random), out(width), bound(KAVO_BYTES_BUFFER);
    for (size_t b = 0; b < random.size(); b++) random[b] = static_cast<uint8_t>(0xA5 ^ b);

    const int64_t first = kavo_time_first(gen->facts, kTicksPerMs);
    const int64_t last = kavo_time_last(gen->facts, kTicksPerMs);
    for (int64_t ms : {first, last}) {
      ASSERT_EQ(write_one(gen, ms, random.data(), out.data()), 0u) << ms;
      // The time field as the smallest identifier of that time holds it,
      // then the last bits of the random bytes as given.
      ASSERT_EQ(kavo_lower_bound(gen->facts, ms, kTicksPerMs, bound.data()), 0);
      EXPECT_TRUE(same_bits(out.data(), 0, bound.data(), 0, field)) << ms;
      EXPECT_TRUE(same_bits(out.data(), field, random.data(), 8 * gen->random - rest, rest)) << ms;
    }
    for (int64_t ms : {first - 1, last + 1})
      EXPECT_EQ(write_one(gen, ms, random.data(), out.data()), 1u) << ms;
  }
}
