// The time field of each time-ordered format: where its count starts, the
// unit it counts in, how wide it is and the last count the generators
// write, in 100-ns ticks since 1970-01-01 (the finest unit any of them
// counts in, so every figure is whole). The generators' range checks, the
// R layer and the smallest identifier of a time all read them here.
#include <string.h>

#include "../shared/big_endian.h"
#include "../shared/ksuid_layout.h"
#include "../shared/scru128_layout.h"
#include "../shared/scru64_layout.h"
#include "../shared/time_units.h"
#include "../shared/ulid_layout.h"
#include "../shared/upid_layout.h"
#include "../shared/uuid_layout.h"
#include "../shared/xid_layout.h"
#include "generate_internal.h"

namespace {

using kavo_time::kTicksPerCoarseUnit;
using kavo_time::kTicksPerMicrosecond;
using kavo_time::kTicksPerMillisecond;
using kavo_time::kTicksPerSecond;
const int kBitsPerByte = 8;
// UUIDv6 keeps the low 12 bits of its 60-bit count below the version.
const int kUuid6LowBits = 12;
const int kUuid6Bits = 60;
const int kUuid7Bits = 48;
const int kUuid6HighBytes = 6;
const int kVersion6 = 6;
const int kVersion7 = 7;

constexpr int64_t last_of(int bits) { return (INT64_C(1) << bits) - 1; }

// A row of facts, laid out as a call so that a row reads as one.
constexpr kavo_time_facts facts(const char *name, const char *label, const kavo_format *format,
                                int64_t epoch, int64_t unit, int32_t bits, int64_t last,
                                int64_t reads, const char *range_of) {
  return {name, label, format, epoch, unit, bits, last, reads, range_of};
}

// A count from 1970 that the generators write up to the field's last
// value; `range_of` names the identifiers of its range where the label
// alone does not.
constexpr kavo_time_facts from_1970(const char *name, const char *label, const kavo_format *format,
                                    int64_t unit, int32_t bits, int64_t reads,
                                    const char *range_of = nullptr) {
  return facts(name, label, format, 0, unit, bits, last_of(bits), reads, range_of);
}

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

// UUID versions 1 and 6: 60 bits of 100 ns since 1582-10-15 (uuid_layout.h).
const kavo_time_facts kavo_time_uuid6 =
    facts("uuid6", "UUIDv6", &kavo_fmt_uuid, -kavo_uuid::kGregorianToUnix100ns, 1, kUuid6Bits,
          last_of(kUuid6Bits), kTicksPerMicrosecond, "UUID versions 1 and 6");
// UUIDv7 and TypeID: 48 bits of Unix milliseconds.
const kavo_time_facts kavo_time_uuid7 =
    from_1970("uuid7", "UUIDv7", &kavo_fmt_uuid, kTicksPerMillisecond, kUuid7Bits,
              kTicksPerMillisecond, "UUIDv7 and TypeID");
const kavo_time_facts kavo_time_ulid =
    from_1970("ulid", "ULID", &kavo_fmt_ulid, kTicksPerMillisecond, kavo_ulid::kTimeBits,
              kTicksPerMillisecond);
// UPID: 40 bits of 256-ms units, read from milliseconds.
const kavo_time_facts kavo_time_upid =
    from_1970("upid", "UPID", &kavo_fmt_upid, kTicksPerCoarseUnit, kavo_upid::kTimeBits,
              kTicksPerMillisecond);
// SCRU128: its largest timestamp, 2^48 - 1, reads back as a special value
// and is never written.
const kavo_time_facts kavo_time_scru128 =
    facts("scru128", "SCRU128", &kavo_fmt_scru128, 0, kTicksPerMillisecond, kavo_scru128::kTimeBits,
          static_cast<int64_t>(kavo_scru128::kTimeMax) - 1, kTicksPerMillisecond, nullptr);
// SCRU64: 40 bits of 256-ms units. The generators write up to 3^24 - 2:
// since 36^12 = 2^24 * 3^24, every value up to there fits twelve base-36
// digits, and 3^24 - 1 reads back as the special largest value.
const kavo_time_facts kavo_time_scru64 =
    facts("scru64", "SCRU64", &kavo_fmt_scru64, 0, kTicksPerCoarseUnit, kavo_scru64::kTimeBits,
          INT64_C(282429536479), kTicksPerMillisecond, nullptr);
// KSUID: 32 bits of seconds since its own epoch (ksuid_layout.h).
const kavo_time_facts kavo_time_ksuid = facts(
    "ksuid", "KSUID", &kavo_fmt_ksuid, kavo_ksuid::kEpochS *kTicksPerSecond, kTicksPerSecond,
    kavo_ksuid::kTimeBytes *kBitsPerByte, kavo_ksuid::kLastSecond, kTicksPerMillisecond, nullptr);
// XID and ObjectID: 32 bits of Unix seconds, read as seconds.
const kavo_time_facts kavo_time_xid = from_1970("xid", "XID", &kavo_fmt_xid, kTicksPerSecond,
                                                kavo_xid::kSecondsBits, kTicksPerSecond);
const kavo_time_facts kavo_time_objectid =
    from_1970("objectid", "ObjectID", &kavo_fmt_objectid, kTicksPerSecond, kavo_xid::kSecondsBits,
              kTicksPerSecond);

const kavo_time_facts *const kavo_time_table[KAVO_TIME_FORMATS] = {
    &kavo_time_uuid6,  &kavo_time_uuid7, &kavo_time_ulid, &kavo_time_upid,    &kavo_time_scru128,
    &kavo_time_scru64, &kavo_time_ksuid, &kavo_time_xid,  &kavo_time_objectid};

const kavo_time_facts *kavo_time_find(const char *name) {
  for (int i = 0; i < KAVO_TIME_FORMATS; i++)
    if (strcmp(kavo_time_table[i]->name, name) == 0) return kavo_time_table[i];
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
