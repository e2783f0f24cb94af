/* RFC 4648 padding, shared by the encoding engine (src/encoding/bitgroup.cpp)
 * and the CID multibases that require it (src/cid/text.cpp). */
#ifndef KAVO_SHARED_PADDING_H
#define KAVO_SHARED_PADDING_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* RFC 4648 padding, "=" up to a whole quantum (8 symbols of 5 bits, 4 of 6,
 * 2 of 4). The text length of `len` bytes, with padding when `padded`. */
uint64_t kavo_bits_text_len(uint64_t len, int32_t bits, int32_t padded);
/* Pads the `symbols` symbols at `out`; the padded length. */
uint64_t kavo_pad(char *out, uint64_t symbols, int32_t bits);
/* The symbols before the padding, or -1 unless the padding is exactly what
 * the encoder writes; with `required` 0 a text with no "=" passes as is. */
int64_t kavo_unpadded_len(const char *text, uint64_t len, int32_t bits, int32_t required);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_SHARED_PADDING_H */
