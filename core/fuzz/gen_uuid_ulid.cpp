// Arbitrary times, random bytes, allowances and starting states into the
// UUID (versions 1, 4, 6, 7, 8), ULID and UPID generators. Whatever they
// make must carry its version and variant bits; a batch must equal the same
// elements made one call at a time; and times that never decrease, from a
// fresh state and with any allowance that is not negative, must give
// strictly increasing identifiers. Times at and past each format's range
// must stop generation at their element: no identifier holds a wrapped
// time, and none holds a time earlier than the one it was made for.
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "gen_input.h"
#include "kavo.h"
#include "shared/upid_layout.h"

namespace {

const size_t kMaxElements = 64;
const int64_t kLastMillisecond = (int64_t(1) << 48) - 1;
const int64_t kLastTick = (int64_t(1) << 60) - 1;

size_t made_of(uint64_t stopped, size_t n) {
  if (stopped > n) abort();
  return stopped == 0 ? n : static_cast<size_t>(stopped) - 1;
}

void check_increasing(const std::vector<uint8_t> &out, size_t made) {
  for (size_t i = 1; i < made; i++)
    if (memcmp(&out[16 * (i - 1)], &out[16 * i], 16) >= 0) abort();
}

uint64_t be(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; i++) value = (value << 8) | bytes[i];
  return value;
}

// Now and then a time at or past the edge of the range 0..last; returns
// whether any was put in (the times are then no longer sorted).
bool edges(GenInput &in, std::vector<int64_t> &t, int64_t last) {
  const int64_t values[] = {last, last + 1, last - 1, 0, -1, INT64_MIN, INT64_MAX};
  bool any = false;
  for (int64_t &v : t) {
    const uint8_t b = in.byte();
    if (b < 14) {
      v = values[b % 7];
      any = true;
    }
  }
  return any;
}

// Every element made had a time within 0..last, and holds a time not
// earlier than that (`written` reads it back). With `before_start`, a time
// before the range may be made too: within the allowance behind the last
// one, it takes a time after that.
template <typename Read>
void check_range(const std::vector<int64_t> &t, size_t made, int64_t last, Read written,
                 bool before_start = false) {
  for (size_t i = 0; i < made; i++) {
    if (t[i] < 0 && before_start) continue;
    if (t[i] < 0 || t[i] > last || written(i) < static_cast<uint64_t>(t[i])) abort();
  }
}

void check_rfc(const std::vector<uint8_t> &out, size_t made, int version) {
  for (size_t i = 0; i < made; i++)
    if (out[16 * i + 6] >> 4 != version || (out[16 * i + 8] & 0xC0) != 0x80) abort();
}

// Times in a window that the format writes whole, in non-decreasing order
// when `sorted` (a fresh state then must give increasing identifiers).
std::vector<int64_t> times(GenInput &in, size_t n, int64_t limit, bool sorted) {
  std::vector<int64_t> t(n);
  int64_t base = static_cast<int64_t>(in.u64() % static_cast<uint64_t>(limit));
  for (size_t i = 0; i < n; i++) {
    int64_t step = static_cast<int64_t>(in.byte()) - (sorted ? 0 : 128);
    base = (step > 0 && base > limit - step) || base + step < 0 ? limit / 2 : base + step;
    t[i] = sorted && i > 0 && base < t[i - 1] ? t[i - 1] : base;
  }
  return t;
}

void fuzz_uuid7(GenInput &in, size_t n, int64_t allowance, bool sorted) {
  std::vector<int64_t> ms = times(in, n, kLastMillisecond - 1, sorted);
  if (edges(in, ms, kLastMillisecond)) sorted = false;
  std::vector<uint8_t> random(10 * n);
  for (uint8_t &b : random) b = in.byte();
  kavo_uuid7_state start = {};
  if (!sorted) {
    const int64_t first = ms.empty() ? 0 : ms[0];
    start = {1, first, static_cast<int32_t>(in.u64(2) % 4096), first};
  }
  kavo_uuid7_state batch = start, single = start;
  std::vector<uint8_t> out(16 * n), one(16 * n);
  size_t made =
      made_of(kavo_gen_uuid7(n, ms.data(), random.data(), allowance, &batch, out.data()), n);
  for (size_t i = 0; i < made; i++)
    if (kavo_gen_uuid7(1, &ms[i], &random[10 * i], allowance, &single, &one[16 * i]) != 0) abort();
  if (!std::equal(out.begin(), out.begin() + 16 * made, one.begin())) abort();
  if (batch.counter < 0 || batch.counter > 4095) abort();
  check_rfc(out, made, 7);
  check_range(ms, made, kLastMillisecond, [&](size_t i) { return be(&out[16 * i], 6); });
  if (sorted && allowance >= 0) check_increasing(out, made);
}

void fuzz_uuid_time(GenInput &in, size_t n, int64_t allowance, bool sorted, int version) {
  std::vector<int64_t> ticks = times(in, n, kLastTick + 2, sorted);
  if (edges(in, ticks, kLastTick)) sorted = false;
  int32_t seq = static_cast<int32_t>(in.u64(2) % 16384), seq_single = seq;
  uint8_t node[6];
  for (uint8_t &b : node) b = in.byte();
  kavo_uuid1_state batch = {}, single = {};
  std::vector<uint8_t> out(16 * n), one(16 * n);
  size_t made = made_of(
      kavo_gen_uuid_time(n, version, ticks.data(), &seq, node, allowance, &batch, out.data()), n);
  for (size_t i = 0; i < made; i++)
    if (kavo_gen_uuid_time(1, version, &ticks[i], &seq_single, node, allowance, &single,
                           &one[16 * i]) != 0)
      abort();
  if (!std::equal(out.begin(), out.begin() + 16 * made, one.begin())) abort();
  if (seq < 0 || seq >= 16384) abort();
  check_rfc(out, made, version);
  for (size_t i = 0; i < made; i++)
    if (memcmp(&out[16 * i + 10], node, 6) != 0) abort();
  if (version == 6)
    check_range(
        ticks, made, kLastTick,
        [&](size_t i) {
          return (be(&out[16 * i], 6) << 12) |
                 (static_cast<uint64_t>(out[16 * i + 6] & 0x0F) << 8) | out[16 * i + 7];
        },
        true);
  // Equal times run the ticks ahead of the clock; that lead is no rollback,
  // so any allowance keeps the order.
  if (sorted && version == 6 && allowance >= 0) check_increasing(out, made);
}

void fuzz_ulid(GenInput &in, size_t n, int64_t allowance, bool sorted) {
  std::vector<int64_t> ms = times(in, n, kLastMillisecond, sorted);
  if (edges(in, ms, kLastMillisecond)) sorted = false;
  std::vector<uint8_t> random(10 * n);
  for (uint8_t &b : random) b = in.byte() | (in.byte() & 1 ? 0xF0 : 0);  // often near all ones
  kavo_ulid_state batch = {0, 0, {0}}, single = {0, 0, {0}};
  std::vector<uint8_t> out(16 * n), one(16 * n);
  size_t made =
      made_of(kavo_gen_ulid(n, ms.data(), random.data(), allowance, &batch, out.data()), n);
  for (size_t i = 0; i < made; i++)
    if (kavo_gen_ulid(1, &ms[i], &random[10 * i], allowance, &single, &one[16 * i]) != 0) abort();
  if (!std::equal(out.begin(), out.begin() + 16 * made, one.begin())) abort();
  check_range(ms, made, kLastMillisecond, [&](size_t i) { return be(&out[16 * i], 6); });
  if (sorted && allowance >= 0) check_increasing(out, made);
}

void fuzz_random_and_upid(GenInput &in, size_t n) {
  std::vector<uint8_t> random(16 * n), out(16 * n);
  for (uint8_t &b : random) b = in.byte();
  int version = in.byte() & 1 ? 8 : 4;
  kavo_gen_uuid_random(n, version, random.data(), out.data());
  check_rfc(out, n, version);
  std::vector<int64_t> ms(n);
  for (int64_t &t : ms)
    t = static_cast<int64_t>(in.u64() >> (in.byte() % 64));  // negative ones too
  edges(in, ms, kLastMillisecond);
  const uint8_t tail[3] = {in.byte(), in.byte(), in.byte()};
  const size_t made = made_of(kavo_gen_upid(n, ms.data(), random.data(), tail, out.data()), n);
  // The stop is at the first time outside the 48 bits, and only there.
  for (size_t i = 0; i < n; i++) {
    const bool outside = ms[i] < 0 || ms[i] > kLastMillisecond;
    if (i < made ? outside : i == made && !outside) abort();
  }
  for (size_t i = 0; i < made; i++) {
    if (memcmp(&out[16 * i + 13], tail, 3) != 0) abort();
    if (be(&out[16 * i], kavo_upid::kTimeBytes) !=
        static_cast<uint64_t>(ms[i]) >> kavo_upid::kUnitShift)
      abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  const int which = in.byte() % 5;
  const bool sorted = in.byte() & 1;
  const int64_t allowance = static_cast<int64_t>(in.u64()) >> (in.byte() % 64);
  const size_t n = in.byte() % (kMaxElements + 1);
  switch (which) {
    case 0: fuzz_uuid7(in, n, allowance, sorted); break;
    case 1: fuzz_uuid_time(in, n, allowance, sorted, 1); break;
    case 2: fuzz_uuid_time(in, n, allowance, sorted, 6); break;
    case 3: fuzz_ulid(in, n, allowance, sorted); break;
    default: fuzz_random_and_upid(in, n); break;
  }
  return 0;
}
