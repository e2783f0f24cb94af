// Taking a UUID apart: variant, version, the time of versions 1, 6 and 7,
// clock sequence, node and random bits; and the time check that the parse
// routine applies to "rfc" UUIDs. The layout is drawn in uuid_layout.h.
#include "../kavo.h"
#include "../shared/format_operations.h"
#include "../shared/time_units.h"
#include "../shared/uuid_layout.h"

using namespace kavo_uuid;

namespace {

using kavo_time::kNanosPerTick;
using kavo_time::kTicksPerSecond;

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kNanosPerMilli = 1000000;

constexpr int kMaxVersion = 15;
constexpr uint16_t kClockSequenceMask = 0x3FFF;
constexpr uint16_t kTwelveBits = 0x0FFF;

// Bit ranges (first bit, count) of the random and node fields.
constexpr int kNodeByte = 10, kNodeBits = 48;
struct BitRange {
  int32_t start, count;
};
constexpr BitRange kVersion7Random[] = {{52, 12}, {66, 62}};           // rand_a, rand_b: 74 bits
constexpr BitRange kVersion4Random[] = {{0, 48}, {52, 12}, {66, 62}};  // 122 bits

uint64_t big_endian(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; i++) value = value << 8 | bytes[i];
  return value;
}

// The 60-bit count of 100-ns intervals since 1582-10-15 of a version 1 or 6
// UUID: the two versions store the same three pieces in opposite order.
uint64_t gregorian_ticks(const uint8_t *bytes, int version) {
  uint64_t first = big_endian(bytes, 4), middle = big_endian(bytes + 4, 2);
  uint64_t last = big_endian(bytes + 6, 2) & kTwelveBits;
  if (version == 1) return first | middle << 32 | last << 48;
  return first << 28 | middle << 12 | last;
}

// The time of an "rfc" UUID of version 1, 6 or 7 as floored seconds and
// nanoseconds since 1970; false for everything else.
bool unix_time(const uint8_t *bytes, int64_t *seconds, int32_t *nanos) {
  if (!is_rfc(bytes) || is_nil_or_max(bytes)) return false;
  int version = version_of(bytes);
  if (version == 1 || version == 6) {
    int64_t ticks = static_cast<int64_t>(gregorian_ticks(bytes, version)) - kGregorianToUnix100ns;
    int64_t s = ticks / kTicksPerSecond;
    if (ticks % kTicksPerSecond < 0) s--;  // toward minus infinity, for times before 1970
    *seconds = s;
    *nanos = static_cast<int32_t>((ticks - s * kTicksPerSecond) * kNanosPerTick);
    return true;
  }
  if (version == 7) {
    uint64_t millis = big_endian(bytes, 6);
    *seconds = static_cast<int64_t>(millis / kMillisPerSecond);
    *nanos = static_cast<int32_t>(millis % kMillisPerSecond * kNanosPerMilli);
    return true;
  }
  return false;
}

const char *variant_name(uint8_t byte8) {
  if (byte8 < 0x80) return "ncs";
  if (byte8 < 0xC0) return "rfc";
  if (byte8 < 0xE0) return "microsoft";
  return "future";
}

template <size_t N>
void random_hex(const uint8_t *bytes, const BitRange (&ranges)[N], char *text) {
  kavo_bitbuf buffer;
  buffer.count = 0;
  for (const BitRange &r : ranges) kavo_bitbuf_add(&buffer, bytes, r.start, r.count);
  kavo_bitbuf_hex(&buffer, text);
}

}  // namespace

extern "C" {

void kavo_uuid_time(const uint8_t *bytes, kavo_fields *record) {
  record->has_time = unix_time(bytes, &record->time_s, &record->time_ns);
  if (record->has_time) record->time_unit = version_of(bytes) == 7 ? "ms" : "100ns";
}

void kavo_uuid_fields(const uint8_t *bytes, const kavo_context *, kavo_fields *record) {
  kavo_fields_clear(record);
  if (is_nil_or_max(bytes)) {
    record->version = is_nil(bytes) ? 0 : kMaxVersion;
    return;
  }
  record->variant = variant_name(bytes[kVariantByte]);
  if (!is_rfc(bytes)) return;
  int version = version_of(bytes);
  record->version = version;

  kavo_uuid_time(bytes, record);
  if (version == 1 || version == 6) {
    record->sequence =
        static_cast<int32_t>(big_endian(bytes + kVariantByte, 2) & kClockSequenceMask);
    kavo_bits_hex(bytes, kNodeByte * 8, kNodeBits, record->node);
  } else if (version == 7) {
    random_hex(bytes, kVersion7Random, record->random);
  } else if (version == 4) {
    random_hex(bytes, kVersion4Random, record->random);
  }
}

int kavo_uuid_untimed(const uint8_t *bytes) {
  return !is_nil_or_max(bytes) && is_unassigned_version(bytes);
}

// Nil and max pass; versions 0 and 9-15 have no defined time and fail;
// versions 1, 6 and 7 pass when not later than the limit (so a limit that
// is not a number lets them pass); the other versions carry no time.
int kavo_uuid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  if (is_nil_or_max(bytes)) return 1;
  switch (version_of(bytes)) {
    case 1:
    case 6:
    case 7: {
      int64_t seconds = 0;
      int32_t nanos = 0;
      double millis = 0;
      if (unix_time(bytes, &seconds, &nanos))
        millis = static_cast<double>(seconds) * kMillisPerSecond +
                 static_cast<double>(nanos) / kNanosPerMilli;
      return !(millis > base_ms + allowance_ms);
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 8: return 1;
    default: return 0;
  }
}

}  // extern "C"
