// The time field of each time-ordered format: where its count starts, the
// unit it counts in, how wide it is and the last count the generators
// write, in 100-ns ticks since 1970-01-01 (the finest unit any of them
// counts in, so every figure is whole), each defined beside its generator.
// The generators' range checks, the R layer and the smallest identifier of
// a time all read them through the table here.
#include <string.h>

#include "../shared/big_endian.h"
#include "../shared/time_units.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

namespace {

using kavo_time_shape::last_of;
const int kBitsPerByte = 8;
// UUIDv6 keeps the low 12 bits of its 60-bit count below the version.
const int kUuid6LowBits = 12;
const int kUuid6HighBytes = 6;
const int kVersion6 = 6;
const int kVersion7 = 7;

int64_t saturating_mul(int64_t value, int64_t factor) {
  if (value > INT64_MAX / factor) return INT64_MAX;
  if (value < INT64_MIN / factor) return INT64_MIN;
  return value * factor;
}

int64_t saturating_sub(int64_t a, int64_t b) {
  if (b < 0 && a > INT64_MAX + b) return INT64_MAX;
  if (b > 0 && a < INT64_MIN + b) return INT64_MIN;
  return a - b;
}

// The count of `value` units of `per` ticks since 1970, floored; counts
// beyond 64 bits saturate, which keeps them past any field's last count.
int64_t count_of(const kavo_time_facts *facts, int64_t value, int64_t per) {
  return kavo_floor_div(saturating_sub(saturating_mul(value, per), facts->epoch), facts->unit);
}

// A count of `bits` bits written from the first bit of `out` on.
void put_first(int64_t count, int bits, uint8_t *out) {
  const int bytes = (bits + kBitsPerByte - 1) / kBitsPerByte;
  kavo_put_be(out, bytes, static_cast<uint64_t>(count) << (bytes * kBitsPerByte - bits));
}

}  // namespace

extern "C" {

// The facts of the format list, in its order.
#define KAVO_TIME(facts) &kavo_time_##facts,
const kavo_time_facts *const kavo_time_table[KAVO_TIME_FORMATS] = {KAVO_FORMAT_LIST(KAVO_TIMES_OF)};
#undef KAVO_TIME

const kavo_time_facts *kavo_time_find(const char *name) {
  for (int i = 0; i < KAVO_TIME_FORMATS; i++)
    if (strcmp(kavo_time_table[i]->name, name) == 0) return kavo_time_table[i];
  return nullptr;
}

// The generators of the format list, in its order, and a null.
#define KAVO_TIMED_GEN(facts) &kavo_timed_gen_##facts,
const kavo_timed_gen *const kavo_timed_gens[] = {KAVO_FORMAT_LIST(KAVO_TIMED_GEN_OF) nullptr};
#undef KAVO_TIMED_GEN

const kavo_timed_gen *kavo_timed_gen_find(const char *name) {
  for (const kavo_timed_gen *const *gen = kavo_timed_gens; *gen != nullptr; gen++)
    if (strcmp((*gen)->facts->name, name) == 0) return *gen;
  return nullptr;
}

// The first count is 0 and the last `last`; in units of `per` ticks the
// range is cut inward to whole units.
int64_t kavo_time_first(const kavo_time_facts *facts, int64_t per) {
  return -kavo_floor_div(-facts->epoch, per);
}

int64_t kavo_time_last(const kavo_time_facts *facts, int64_t per) {
  return kavo_floor_div(facts->epoch + (facts->last + 1) * facts->unit - 1, per);
}

int32_t kavo_lower_bound(const kavo_time_facts *facts, int64_t value, int64_t per, uint8_t *out) {
  memset(out, 0, facts->format->width);
  int64_t count = count_of(facts, value, per);
  if (count > last_of(facts->bits)) return 1;
  if (count < 0) count = 0;
  if (facts == &kavo_time_uuid6) {
    // time_high and time_mid, the version, then time_low (uuid_layout.h).
    kavo_put_be(out, kUuid6HighBytes, static_cast<uint64_t>(count) >> kUuid6LowBits);
    kavo_put_be(out + kavo_uuid::kVersionByte, 2,
                static_cast<uint64_t>(count) & static_cast<uint64_t>(last_of(kUuid6LowBits)));
    out[kavo_uuid::kVersionByte] = kavo_uuid::version_byte(kVersion6, out[kavo_uuid::kVersionByte]);
  } else {
    put_first(count, facts->bits, out);
  }
  if (facts->format == &kavo_fmt_uuid) {
    if (facts == &kavo_time_uuid7)
      out[kavo_uuid::kVersionByte] = kavo_uuid::version_byte(kVersion7, 0);
    out[kavo_uuid::kVariantByte] = kavo_uuid::variant_byte(0);
  }
  return 0;
}

int32_t kavo_lower_bound_layout(int64_t count, int32_t bits, int32_t time_bits, uint8_t *out) {
  if (count > last_of(time_bits)) return 1;
  if (count < 0) count = 0;
  kavo_put_be(out, kBitsPerByte, static_cast<uint64_t>(count) << (bits - time_bits));
  return 0;
}

}  // extern "C"
