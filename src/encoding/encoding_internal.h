/* The encoding engine's own steps: radix bounds, RFC 4648 padding, reasons
 * and white space. Shared by src/encoding and the codecs that reuse them. */
#ifndef KAVO_ENCODING_INTERNAL_H
#define KAVO_ENCODING_INTERNAL_H

#include <stdint.h>

#include "../kavo.h"
#include "../shared/padding.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero for the radix encodings (base36 to base62sort, "alphabet"). */
int32_t kavo_enc_is_radix(int32_t number);
/* The longest text kavo_decode reads under a radix encoding. */
uint64_t kavo_dec_radix_max_text(int32_t number, const kavo_alphabet *alphabet);
/* Why a text refused by kavo_decode_all does not decode under `number`
 * (with `alphabet` and the expected `size`), as a phrase of less than
 * KAVO_REASON_BUFFER bytes; the empty text when it decodes. */
void kavo_enc_explain(int32_t number, const char *text, uint64_t len, const kavo_alphabet *alphabet,
                      int32_t size, char *reason);
/* The same for a text read with its white space skipped; positions count in
 * the text as given. */
void kavo_enc_explain_spaced(int32_t number, const char *text, uint64_t len,
                             const kavo_alphabet *alphabet, int32_t size, char *reason);
/* Copies the text without spaces, tabs and line breaks; the length kept. */
uint64_t kavo_strip_space(const char *text, uint64_t len, char *out);
/* Letters of the words of `len` (even) bytes, separators not counted. */
uint64_t kavo_words_letters(const uint8_t *data, uint64_t len);

#ifdef __cplusplus
}

#include <string.h>

/* Writes each 16-bit unit (big-endian) of `len` bytes by `write_unit(unit,
 * p)`, which returns the position past what it wrote, with `sep` between
 * units: the length written, or -1 for an odd length. Proquints and words
 * write their units so. */
template <typename WriteUnit>
int32_t kavo_write_units(const uint8_t *data, uint64_t len, const char *sep, uint64_t sep_len,
                         char *out, WriteUnit write_unit) {
  if (len % 2 != 0) return -1;
  char *p = out;
  for (uint64_t i = 0; i < len; i += 2) {
    if (i > 0) {
      memcpy(p, sep, sep_len);
      p += sep_len;
    }
    p = write_unit(static_cast<uint32_t>(data[i]) << 8 | data[i + 1], p);
  }
  return static_cast<int32_t>(p - out);
}
#endif

#endif /* KAVO_ENCODING_INTERNAL_H */
