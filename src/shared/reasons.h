/* Why a text is no identifier: the steps that every format's explain
 * operation is made of (src/registry/explain.cpp). */
#ifndef KAVO_SHARED_REASONS_H
#define KAVO_SHARED_REASONS_H

#include <stdint.h>

#include "../kavo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reasons (explain.cpp). kavo_explain writes why `text` is no identifier of
 * `record` in `form`, or the empty text when it is one. The kavo_reason_*
 * steps serve the records' explain operations: each writes a phrase and
 * returns 1 when the text fails its test, else returns 0 and writes
 * nothing. Positions in phrases count characters from 1; `offset` is the
 * position of `text` within the whole text. */
void kavo_explain(const kavo_format *record, const char *text, uint64_t length, int form,
                  char *reason);
int32_t kavo_reason_length(uint64_t length, uint64_t min, uint64_t max, char *reason);
/* Every byte must have a value below KAVO_NOT_A_SYMBOL in `value_of`. */
int32_t kavo_reason_alphabet(const char *text, uint64_t length, const uint8_t *value_of,
                             uint64_t offset, char *reason);
/* The byte at `at` must be `expected`. */
int32_t kavo_reason_literal(const char *text, uint64_t at, char expected, uint64_t offset,
                            char *reason);
/* A text of encoding `number` (0 to 12) must decode to exactly `width`
 * bytes: its length against those of the smallest and largest values, its
 * symbols (`value_of`, or the encoding's own when null), then the value. */
int32_t kavo_reason_encoded(int32_t number, const char *text, uint64_t length, uint64_t width,
                            const uint8_t *value_of, uint64_t offset, char *reason);
/* How far a time lies past the limit, in milliseconds; NaN for a limit
 * that is not a number, and a value not above 0 when the time check failed
 * for another reason. */
void kavo_reason_late(double past_ms, char *reason);
/* Copies a fixed phrase; always returns 1. */
int32_t kavo_reason_set(const char *phrase, char *reason);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_SHARED_REASONS_H */
