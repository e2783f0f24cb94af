// The pieces of the RFC 9562 layout that every UUID generator writes: the
// width, the version nibble in byte 6 and the variant bits 10 in byte 8.
#ifndef KAVO_GENERATE_UUID_BITS_H
#define KAVO_GENERATE_UUID_BITS_H

#include <stdint.h>

#define KAVO_UUID_BYTES 16

static const uint8_t kUuidLowNibble = 0x0F;
static const uint8_t kUuidVariantRfc = 0x80;  // top two bits 10
static const uint8_t kUuidVariantFree = 0x3F; // the six bits below them

#endif
