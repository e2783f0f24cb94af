/* Free-form identifiers: NanoID, CUID2 and texts over a set of characters.
 * Their statuses and reasons are in src/shared/format_operations.h. */
#ifndef KAVO_FREEFORM_H
#define KAVO_FREEFORM_H

#include <stdint.h>

#include "../shared/format_operations.h"
#include "../shared/process_states.h"

#ifdef __cplusplus
extern "C" {
#endif

/* NanoID sampling (src/freeform/nanoid.cpp): a byte b is accepted when it
 * is below the limit (the largest multiple of the alphabet size up to 256)
 * and then gives the symbol b mod size. */
uint32_t kavo_nanoid_limit(uint32_t alphabet_size);
/* Bytes fetched per block for an identifier of `size` symbols. */
uint64_t kavo_nanoid_step(uint64_t size, uint32_t alphabet_size);
/* Walks a block from its last byte to its first, appending the symbols of
 * accepted bytes to `out` (which holds `made` of `size`); returns the new
 * number of symbols made. */
uint64_t kavo_nanoid_take(const uint8_t *block, uint64_t step, const uint8_t *alphabet,
                          uint32_t alphabet_size, char *out, uint64_t made, uint64_t size);

/* CUID2 generation (src/freeform/cuid2.cpp). Identifier i is letters[i]
 * followed by symbols 2 to `length` of the base-36 digits (no leading
 * zeros) of the SHA3-512 hash of: times_ms[i] in base 36 (JavaScript's
 * Number.toString(36)), the `length` bytes at salts + i * length, counter + i
 * in base 36, and the fingerprint. Writes `length` bytes per element at
 * out + i * length and each identifier's length to lengths[i] (`length`,
 * short of a digest below 36^33). 0, or -1 for a length outside 2 to 32
 * or when libcrypto fails. */
#define KAVO_CUID2_DEFAULT 24
#define KAVO_CUID2_FINGERPRINT 32           /* symbols of a drawn fingerprint */
#define KAVO_CUID2_COUNTER_LIMIT 476782367u /* a drawn counter starts below it */
int32_t kavo_gen_cuid2(uint64_t n, int32_t length, const char *letters, const int64_t *times_ms,
                       const char *salts, uint64_t counter, const char *fingerprint,
                       uint64_t fingerprint_length, char *out, int32_t *lengths);
/* `count` symbols drawn uniformly from the system's secure random source:
 * letters a-z when `letters` is nonzero, else base-36 symbols 0-9a-z. 0, or
 * -1 when the source fails. */
int32_t kavo_cuid2_symbols(int32_t letters, uint64_t count, char *out);

/* The process's counter and fingerprint, drawn on first use. */
typedef struct kavo_cuid2_state {
  int32_t set;
  uint64_t counter; /* of the next identifier */
  char fingerprint[KAVO_CUID2_FINGERPRINT];
} kavo_cuid2_state;
extern kavo_cuid2_state kavo_cuid2_process;
/* Draws the counter's start and the fingerprint unless `set`: 0, or -1 when
 * the random source fails (the state then stays unset). */
int32_t kavo_cuid2_process_draw(kavo_cuid2_state *state);
/* A 256-entry membership table of the bytes of an alphabet. */
void kavo_charset_build(const char *alphabet, uint64_t length, uint8_t *members);
int32_t kavo_charset_status(const char *text, uint64_t length, const uint8_t *members);
/* The 64 symbols of NanoID's default alphabet, in its published order. */
extern const char kavo_nanoid_alphabet[];

#ifdef __cplusplus
}
#endif

#endif /* KAVO_FREEFORM_H */
