/* The generators' own pieces: changes of time unit, the process-wide
 * states with their resets, and the sizes of the bytes a caller hands a
 * generator. */
#ifndef KAVO_GENERATE_INTERNAL_H
#define KAVO_GENERATE_INTERNAL_H

#include <stddef.h>
#include <stdint.h>

#include "../kavo.h"
#include "../shared/ksuid_layout.h"
#include "../shared/process_states.h"
#include "../shared/scru128_layout.h"
#include "../shared/scru64_layout.h"
#include "../shared/xid_layout.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The time field of a time-ordered format (time_facts.cpp): counts of
 * `unit` 100-ns ticks from `epoch` ticks after 1970-01-01, in a field of
 * `bits` bits whose first count is 0; the generators write counts up to
 * `last` and their routines read times in units of `reads` ticks. `label`
 * names the identifiers in messages; `range_of`, where not null, names
 * those whose range kavo_time_range_text writes in place of `label`. */
typedef struct kavo_time_facts {
  const char *name;
  const char *label;
  const kavo_format *format;
  int64_t epoch;
  int64_t unit;
  int32_t bits;
  int64_t last;
  int64_t reads;
  const char *range_of;
} kavo_time_facts;

/* The facts kavo_time_uuid6, kavo_time_uuid7, kavo_time_ulid, ..., one
 * per KAVO_TIME of the format list (kavo.h), defined beside their
 * generators with KAVO_TIME_FACTS (below); the index of each in the table,
 * KAVO_TIME_INDEX_uuid6, ..., the table in the list's order and its count. */
#define KAVO_TIMES_OF(name, chars, min, max, times, timed_gen) times
#define KAVO_TIMED_GEN_OF(name, chars, min, max, times, timed_gen) timed_gen
#define KAVO_TIME(facts) extern const kavo_time_facts kavo_time_##facts;
KAVO_FORMAT_LIST(KAVO_TIMES_OF)
#undef KAVO_TIME
#define KAVO_TIME(facts) KAVO_TIME_INDEX_##facts,
enum { KAVO_FORMAT_LIST(KAVO_TIMES_OF) KAVO_TIME_FORMATS };
#undef KAVO_TIME
extern const kavo_time_facts *const kavo_time_table[KAVO_TIME_FORMATS];
/* The facts of a format by name ("uuid6", "ulid", ...), or null. */
const kavo_time_facts *kavo_time_find(const char *name);
/* A generator that takes times in milliseconds and random bytes: its
 * writer makes n identifiers into `out` from the milliseconds `ms` and
 * `random` bytes for each, with the clock allowance (0 where it takes
 * none) and the state it carries from one identifier to the next (null
 * where it keeps none). Returns 0, or 1 + the index of the element it
 * stopped at. */
typedef uint64_t kavo_timed_writer(uint64_t n, const int64_t *ms, const uint8_t *random,
                                   int64_t allowance_ms, void *state, uint8_t *out);
typedef struct kavo_timed_gen {
  const kavo_time_facts *facts; /* its name is the generator's */
  kavo_timed_writer *write;
  uint32_t random;     /* random bytes per identifier */
  int32_t allowance;   /* nonzero when it takes a clock allowance */
  uint32_t state_size; /* bytes of its state; 0 for none */
  void *process_state; /* the process's state, or null */
  int32_t stop_sign;   /* +1 or -1: the sign of the element number of a stop */
} kavo_timed_gen;

/* The generators kavo_timed_gen_ulid, ..., one per KAVO_TIMED_GEN of the
 * format list, each defined beside its writer kavo_timed_write_<facts>
 * with KAVO_TIMED_GEN_ROW (below), and their table in the list's order,
 * ended by a null. kavo_c_timed_as reaches each from R by its name. */
#define KAVO_TIMED_GEN(facts)                 \
  kavo_timed_writer kavo_timed_write_##facts; \
  extern const kavo_timed_gen kavo_timed_gen_##facts;
KAVO_FORMAT_LIST(KAVO_TIMED_GEN_OF)
#undef KAVO_TIMED_GEN
extern const kavo_timed_gen *const kavo_timed_gens[];
/* UPIDs' generator, whose state is the 3 tail bytes of their prefix: one
 * outside the list, made by kavo_c_upid (upid.cpp), since kavo_c_timed_as
 * has no tail to give. */
kavo_timed_writer kavo_timed_write_upid;
extern const kavo_timed_gen kavo_timed_gen_upid;
/* The row of a format by name ("ulid", "ksuid", ...), or null. */
const kavo_timed_gen *kavo_timed_gen_find(const char *name);

/* The first and last times the generators write, in whole units of `per`
 * ticks since 1970, cut inward to whole units. */
int64_t kavo_time_first(const kavo_time_facts *facts, int64_t per);
int64_t kavo_time_last(const kavo_time_facts *facts, int64_t per);
/* The smallest identifier whose time field holds the time `value` units of
 * `per` ticks since 1970: the count written as the generators write it,
 * the version and variant bits of a UUID, every other bit zero; a time
 * before the epoch gives count 0. Writes facts->format->width bytes and
 * returns 0, or returns 1 when the count is past the field's last one. */
int32_t kavo_lower_bound(const kavo_time_facts *facts, int64_t value, int64_t per, uint8_t *out);
/* The same for a Snowflake layout of `bits` bits (63 or 64) whose first
 * part, `time_bits` wide, is the time: `count` units of the layout, 8 bytes. */
int32_t kavo_lower_bound_layout(int64_t count, int32_t bits, int32_t time_bits, uint8_t *out);

/* The text of the range of times the generators write, made from the
 * facts: "ULID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC"
 * (time_text.cpp). Up to KAVO_RANGE_TEXT bytes with the closing zero. */
#define KAVO_TIME_TEXT 40
#define KAVO_RANGE_TEXT 128
void kavo_time_range_text(const kavo_time_facts *facts, char *out, size_t size);

/* Floor division by a positive divisor, for changes of time unit. */
int64_t kavo_floor_div(int64_t value, int64_t divisor);

/* Whether the clock fell back further than the allowance: t lies more than
 * `allowance` behind `clock`, the largest reading the generator has taken
 * (clock - allowance > t, computed without overflow). A generator compares
 * with its clock readings, never with a timestamp it counted ahead to. */
int32_t kavo_clock_fell_back(int64_t clock, int64_t allowance, int64_t t);

/* The process-wide generator states. */
extern kavo_uuid7_state kavo_uuid7_process;
extern kavo_uuid1_state kavo_uuid1_process;
extern int32_t kavo_uuid1_clock_seq; /* 0 .. 16383, or -1 while unset */
extern uint8_t kavo_uuid1_node[6];
extern kavo_ulid_state kavo_ulid_process;

/* Back to the state of a freshly loaded library, family by family; the
 * entropy failure switch is left alone. */
void kavo_uuid_state_reset(void);
void kavo_ulid_state_reset(void);
void kavo_generator_reset(void);
/* The check with the process id given, for tests. */
void kavo_generator_process_check_as(int64_t pid);

/* The 16 bytes of a namespace of RFC 9562 section 6.6 by its lower-case
 * name ("dns", "url", "oid", "x500"), or null. */
const uint8_t *kavo_uuid_namespace(const char *name, uint64_t length);

/* Random bytes per identifier: what the layouts leave after the time. */
#define KAVO_SCRU128_RANDOM (kavo_scru128::kWidth - kavo_scru128::kTimeBytes)
#define KAVO_SCRU64_RANDOM (kavo_scru64::kNodeAndCounterBits / 8)
#define KAVO_SCRU64_SLOTS 16

extern kavo_scru128_state kavo_scru128_process;
extern kavo_scru64_state kavo_scru64_slots[KAVO_SCRU64_SLOTS];
extern int32_t kavo_scru64_next_slot;
/* The process-wide slot of a node, claiming the next slot for a new one. */
kavo_scru64_state *kavo_scru64_slot(int32_t node, int32_t node_bits);
void kavo_scru_state_reset(void);

#define KAVO_KSUID_RANDOM (kavo_ksuid::kWidth - kavo_ksuid::kTimeBytes)
#define KAVO_XID_MACHINE (kavo_xid::kMachineBytes)
/* Caller bytes: the machine id and the starting counter. */
#define KAVO_XID_RANDOM (kavo_xid::kMachineBytes + kavo_xid::kCounterBytes)
#define KAVO_OBJECTID_VALUE (kavo_xid::kMiddleBytes) /* the process value */
/* Caller bytes: the process value and the starting counter. */
#define KAVO_OBJECTID_RANDOM (kavo_xid::kMiddleBytes + kavo_xid::kCounterBytes)
#define KAVO_XID_MIDDLE (kavo_xid::kMiddleBytes) /* between the time and the counter */

/* A value drawn once per process (XID machine id, ObjectID random value). */
typedef struct kavo_process_value {
  int32_t set;
  uint8_t bytes[KAVO_XID_MIDDLE];
} kavo_process_value;

extern kavo_process_value kavo_xid_machine;
extern kavo_counter_state kavo_xid_counter;
extern kavo_process_value kavo_objectid_value;
extern kavo_counter_state kavo_objectid_counter;

/* Draws what is not set yet of a process value and its counter: 0, or -1
 * when the entropy source fails (a value drawn before the failure stays). */
int32_t kavo_process_values_draw(kavo_process_value *value, uint32_t value_length,
                                 kavo_counter_state *counter);
/* A counter state starting at the big-endian value of three bytes. */
kavo_counter_state kavo_counter_from_bytes(const uint8_t *bytes);
/* Clears the XID and ObjectID process values and counters. */
void kavo_xid_state_reset(void);

#define KAVO_SNOWFLAKE_SLOTS 16
extern kavo_snowflake_state kavo_snowflake_slots[KAVO_SNOWFLAKE_SLOTS];
extern int32_t kavo_snowflake_next_slot;

/* The process-wide slot of a layout, claiming the next slot for a new one. */
kavo_snowflake_state *kavo_snowflake_slot(const kavo_layout *layout);

/* Name-based UUIDs, versions 3 (MD5) and 5 (SHA-1) of RFC 9562, 16 bytes
 * per element (src/generate/uuid_name.cpp). Element i hashes the 16 bytes
 * at namespaces + 16 i (at `namespaces` for every element when
 * `one_namespace` is nonzero), then lengths[i] bytes of names[i]; a null
 * names[i] leaves its 16 bytes of `out` alone. 0, or -1 for a version other
 * than 3 and 5 or when libcrypto fails. */
int32_t kavo_gen_uuid_name(uint64_t n, int32_t version, const uint8_t *namespaces,
                           int32_t one_namespace, const uint8_t *const *names,
                           const uint64_t *lengths, uint8_t *out);

/* Results of kavo_layout_build. */
#define KAVO_LAYOUT_OK 0
#define KAVO_LAYOUT_BAD_COUNT (-1) /* not 1 to 8 parts */
#define KAVO_LAYOUT_BAD_PART (-2)  /* a width outside 1..63 or a kind outside 0..2 */
#define KAVO_LAYOUT_BAD_TOTAL (-3) /* widths not adding up to 63 or 64 */

/* Fills a zeroed layout (epoch and unit 0) from widths and kinds. */
int32_t kavo_layout_build(int32_t count, const int32_t *widths, const int32_t *kinds,
                          kavo_layout *layout);
/* Nonzero when two layouts are equal field for field, doubles bit for bit. */
int32_t kavo_layout_equal(const kavo_layout *a, const kavo_layout *b);

/* The largest request kavo_entropy hands the system at once, lowered by tests
 * to see a request served in several chunks; 0 (or more than the default)
 * restores the default. Returns the size in force before. */
uint64_t kavo_entropy_set_chunk(uint64_t bytes);

#ifdef __cplusplus
}

/* How a generator writes its time facts and its row, beside its code. */
namespace kavo_time_shape {

constexpr int64_t last_of(int bits) { return (INT64_C(1) << bits) - 1; }

/* A row of facts, laid out as a call so that a row reads as one. */
constexpr kavo_time_facts facts(const char *name, const char *label, const kavo_format *format,
                                int64_t epoch, int64_t unit, int32_t bits, int64_t last,
                                int64_t reads, const char *range_of) {
  return {name, label, format, epoch, unit, bits, last, reads, range_of};
}

/* A count from 1970 that the generators write up to the field's last
 * value; `range_of` names the identifiers of its range where the label
 * alone does not. */
constexpr kavo_time_facts from_1970(const char *name, const char *label, const kavo_format *format,
                                    int64_t unit, int32_t bits, int64_t reads,
                                    const char *range_of = nullptr) {
  return facts(name, label, format, 0, unit, bits, last_of(bits), reads, range_of);
}

}  // namespace kavo_time_shape

/* Defines the facts kavo_time_<name>, named "<name>", as `shape` (facts or
 * from_1970 above) makes them from the rest of the row: the facts of a
 * KAVO_TIME(name) of the format list. */
#define KAVO_TIME_FACTS(name, shape, ...) \
  extern "C" const kavo_time_facts kavo_time_##name = kavo_time_shape::shape(#name, __VA_ARGS__)

/* Defines kavo_timed_gen_<name> for a KAVO_TIMED_GEN(name) of the format
 * list, with the facts and writer of its name: `random` is the random bytes
 * each identifier takes, `allowance` whether the generator takes a clock
 * allowance, `state` the size of the state it carries from one identifier
 * to the next (0 for none) and `process` the process's state (null for
 * none), which a call with both times and random bytes given replaces by a
 * zeroed state of its own. `stop` is the sign of the element number a
 * stopped call returns: +1 where the only stop is a spent random part, -1
 * where it is a time the format cannot hold. */
#define KAVO_TIMED_GEN_ROW(name, random, allowance, state, process, stop) \
  extern "C" const kavo_timed_gen kavo_timed_gen_##name = {               \
      &kavo_time_##name, kavo_timed_write_##name, random, allowance, state, process, stop}
#endif

#endif /* KAVO_GENERATE_INTERNAL_H */
