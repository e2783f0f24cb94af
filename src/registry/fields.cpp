// The fields record that every format's `fields` operation fills, and the
// bit buffer that prints arbitrary bit ranges as hexadecimal.
#include <string.h>

#include "../kavo.h"
#include "../shared/hex_digits.h"
#include "registry_internal.h"

extern "C" {

void kavo_fields_clear(kavo_fields *record) {
  record->has_time = 0;
  record->time_s = 0;
  record->time_ns = 0;
  record->time_unit = nullptr;
  record->version = -1;
  record->variant = nullptr;
  record->node[0] = '\0';
  record->process = -1;
  record->sequence = -1;
  record->random[0] = '\0';
  record->has_prefix = 0;
  record->prefix[0] = '\0';
}

// Bit 0 is the most significant bit of byte 0.
void kavo_bitbuf_add(kavo_bitbuf *buffer, const uint8_t *bytes, int32_t start, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    int32_t bit = start + i;
    buffer->cells[buffer->count++] =
        static_cast<uint8_t>((bytes[bit >> 3] >> (7 - (bit & 7))) & 1u);
  }
}

// The value is right-aligned: (-count mod 4) zero bits go in front, so 74
// bits print as 19 digits whose first is 0 to 3.
void kavo_bitbuf_hex(const kavo_bitbuf *buffer, char *text) {
  int32_t pad = (4 - (buffer->count & 3)) & 3;
  int32_t digits = (buffer->count + pad) / 4;
  int32_t cell = -pad;
  for (int32_t d = 0; d < digits; d++) {
    unsigned nibble = 0;
    for (int32_t k = 0; k < 4; k++, cell++)
      nibble = (nibble << 1) | (cell >= 0 ? buffer->cells[cell] : 0u);
    text[d] = kavo_symbols::kBase16[nibble];
  }
  text[digits] = '\0';
}

void kavo_bits_hex(const uint8_t *bytes, int32_t start, int32_t count, char *text) {
  kavo_bitbuf buffer;
  buffer.count = 0;
  kavo_bitbuf_add(&buffer, bytes, start, count);
  kavo_bitbuf_hex(&buffer, text);
}

}  // extern "C"
