/* The time-ordered formats, one row each: X(name, shape, label, format,
 * ...), where `shape` is facts(...) or from_1970(...) of time_facts.cpp
 * and the rest are its arguments after the name (see there). From this
 * list come the facts kavo_time_<name>, their table kavo_time_table and
 * its count KAVO_TIME_FORMATS (generate_internal.h), so a new time-ordered
 * format adds its row here and nothing else. Rows are expanded only in
 * time_facts.cpp, where the helpers of `shape` live. */
#ifndef KAVO_GENERATE_TIME_ROWS_H
#define KAVO_GENERATE_TIME_ROWS_H

#include "../shared/ksuid_layout.h"
#include "../shared/scru128_layout.h"
#include "../shared/scru64_layout.h"
#include "../shared/ulid_layout.h"
#include "../shared/upid_layout.h"
#include "../shared/uuid_layout.h"
#include "../shared/xid_layout.h"

/* clang-format off */
#define KAVO_TIME_LIST(X)                                                                       \
  /* UUID versions 1 and 6: 60 bits of 100 ns since 1582-10-15 (uuid_layout.h). */             \
  X(uuid6, facts, "UUIDv6", &kavo_fmt_uuid, -kavo_uuid::kGregorianToUnix100ns, 1, kUuid6Bits,    \
    last_of(kUuid6Bits), kTicksPerMicrosecond, "UUID versions 1 and 6")                         \
  /* UUIDv7 and TypeID: 48 bits of Unix milliseconds. */                                        \
  X(uuid7, from_1970, "UUIDv7", &kavo_fmt_uuid, kTicksPerMillisecond, kUuid7Bits,                \
    kTicksPerMillisecond, "UUIDv7 and TypeID")                                                  \
  X(ulid, from_1970, "ULID", &kavo_fmt_ulid, kTicksPerMillisecond, kavo_ulid::kTimeBits,         \
    kTicksPerMillisecond)                                                                       \
  /* UPID: 40 bits of 256-ms units, read from milliseconds. */                                  \
  X(upid, from_1970, "UPID", &kavo_fmt_upid, kTicksPerCoarseUnit, kavo_upid::kTimeBits,          \
    kTicksPerMillisecond)                                                                       \
  /* SCRU128: its largest timestamp, 2^48 - 1, reads back as a special value                    \
   * and is never written. */                                                                   \
  X(scru128, facts, "SCRU128", &kavo_fmt_scru128, 0, kTicksPerMillisecond,                       \
    kavo_scru128::kTimeBits, static_cast<int64_t>(kavo_scru128::kTimeMax) - 1,                   \
    kTicksPerMillisecond, nullptr)                                                              \
  /* SCRU64: 40 bits of 256-ms units. The generators write up to 3^24 - 2:                      \
   * since 36^12 = 2^24 * 3^24, every value up to there fits twelve base-36                     \
   * digits, and 3^24 - 1 reads back as the special largest value. */                           \
  X(scru64, facts, "SCRU64", &kavo_fmt_scru64, 0, kTicksPerCoarseUnit, kavo_scru64::kTimeBits,   \
    INT64_C(282429536479), kTicksPerMillisecond, nullptr)                                       \
  /* KSUID: 32 bits of seconds since its own epoch (ksuid_layout.h). */                         \
  X(ksuid, facts, "KSUID", &kavo_fmt_ksuid, kavo_ksuid::kEpochS * kTicksPerSecond,               \
    kTicksPerSecond, kavo_ksuid::kTimeBytes * kBitsPerByte, kavo_ksuid::kLastSecond,             \
    kTicksPerMillisecond, nullptr)                                                              \
  /* XID and ObjectID: 32 bits of Unix seconds, read as seconds. */                             \
  X(xid, from_1970, "XID", &kavo_fmt_xid, kTicksPerSecond, kavo_xid::kSecondsBits,               \
    kTicksPerSecond)                                                                            \
  X(objectid, from_1970, "ObjectID", &kavo_fmt_objectid, kTicksPerSecond,                        \
    kavo_xid::kSecondsBits, kTicksPerSecond)

/* The generators that take times in milliseconds and random bytes, one row
 * each, beside their facts above: X(name, random, allowance, state, process,
 * stop). `random` is the random bytes each identifier takes, `allowance`
 * whether the generator takes a clock allowance, `state` the size of the
 * state it carries from one identifier to the next (0 for none) and
 * `process` the process's state (null for none), which a call with both
 * times and random bytes given replaces by a zeroed state of its own.
 * `stop` is the sign of the element number a stopped call returns: +1
 * where the only stop is a spent random part, -1 where it is a time the
 * format cannot hold. The format's writer is kavo_timed_write_<name> (in
 * its generator, declared from the row in generate_internal.h); the table
 * kavo_timed_gens and the index KAVO_TIMED_GEN_<name> of each row come from
 * here, and kavo_c_timed_as reaches each generator from R by its name. */
#define KAVO_TIMED_GEN_LIST(X)                                                                  \
  X(ulid, kavo_ulid::kRandomBytes, 1, sizeof(kavo_ulid_state), &kavo_ulid_process, +1)         \
  X(ksuid, kavo_ksuid::kWidth - kavo_ksuid::kTimeBytes, 0, 0, nullptr, -1)
/* clang-format on */

#endif /* KAVO_GENERATE_TIME_ROWS_H */
