// Arbitrary layouts, times, allowances and node values into the Snowflake
// generator, times at and past the time part's range among them. Whatever
// it makes must unpack to the node values cut to their parts and hold a time
// within the time part, not earlier than the time it was made for (a time
// before the epoch is made only as the last time again); and
// without restarts a time-first layout with at most one sequence part must
// give strictly increasing numbers.
#include <stdlib.h>

#include <vector>

#include "gen_input.h"
#include "generate/generate_internal.h"
#include "kavo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  int32_t count = in.byte() % 10;
  int32_t widths[KAVO_LAYOUT_MAX_PARTS + 2], kinds[KAVO_LAYOUT_MAX_PARTS + 2];
  for (int32_t p = 0; p < count; p++) {
    widths[p] = in.byte() % 66;
    kinds[p] = in.byte() % 4;
  }
  kavo_layout layout;
  if (kavo_layout_build(count, widths, kinds, &layout) != KAVO_LAYOUT_OK) return 0;

  uint64_t node[KAVO_LAYOUT_MAX_PARTS];
  for (int32_t p = 0; p < KAVO_LAYOUT_MAX_PARTS; p++) node[p] = in.u64();
  const int64_t allowance = static_cast<int64_t>(in.u64());
  const int32_t reset = in.byte() & 1;
  // The last time part sets the range: 0 .. 2^width - 1 (0 without one).
  int32_t last_time = -1;
  for (int32_t p = 0; p < count; p++)
    if (layout.kinds[p] == KAVO_PART_TIME) last_time = p;
  const int64_t time_max =
      last_time < 0 ? 0 : static_cast<int64_t>((UINT64_C(1) << layout.widths[last_time]) - 1);
  // Unsigned addition: past INT64_MAX it wraps, as it may.
  const int64_t edges[] = {
      time_max,  time_max - 1, static_cast<int64_t>(static_cast<uint64_t>(time_max) + 1), 0, -1,
      INT64_MIN, INT64_MAX};

  // Times: a small walk around a start, with an occasional wild or edge value.
  int64_t t = static_cast<int64_t>(in.u64()) >> (in.byte() % 64);
  std::vector<int64_t> times;
  while (in.left() > 0 && times.size() < 4096) {
    uint8_t step = in.byte();
    if (step == 0xFF)
      t = static_cast<int64_t>(in.u64());
    else if (step == 0xFE)
      t = edges[in.byte() % 7];
    else
      t = static_cast<int64_t>(
          static_cast<uint64_t>(t) +
          static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(step) / 16)));
    times.push_back(t);
  }

  kavo_snowflake_state state = {};
  std::vector<uint8_t> out(times.size() * 8 + 1);
  int64_t code = kavo_gen_snowflake(times.size(), times.data(), &layout, node, allowance, reset,
                                    &state, out.data());
  if (code < -static_cast<int64_t>(times.size()) || code > static_cast<int64_t>(times.size()))
    abort();
  size_t made = code == 0 ? times.size() : static_cast<size_t>(code > 0 ? code : -code) - 1;

  int time_parts = 0, sequence_parts = 0;
  for (int32_t p = 0; p < count; p++) {
    time_parts += layout.kinds[p] == KAVO_PART_TIME;
    sequence_parts += layout.kinds[p] == KAVO_PART_SEQUENCE;
  }
  const bool ordered =
      !reset && layout.kinds[0] == KAVO_PART_TIME && time_parts == 1 && sequence_parts <= 1;
  uint64_t previous = 0;
  for (size_t i = 0; i < made; i++) {
    uint64_t parts[KAVO_LAYOUT_MAX_PARTS];
    kavo_layout_unpack(&out[i * 8], &layout, parts);
    for (int32_t p = 0; p < count; p++) {
      uint64_t mask = (UINT64_C(1) << layout.widths[p]) - 1;
      if (layout.kinds[p] == KAVO_PART_NODE && parts[p] != (node[p] & mask)) abort();
    }
    // A time before the epoch is made only within the allowance behind the
    // largest one, and then takes the last time.
    if (times[i] > time_max) abort();
    if (last_time >= 0 && times[i] >= 0 && parts[last_time] < static_cast<uint64_t>(times[i]))
      abort();
    uint64_t number = 0;
    for (int b = 0; b < 8; b++) number = (number << 8) | out[i * 8 + b];
    if (ordered && i > 0 && number <= previous) abort();
    previous = number;
  }
  return 0;
}
