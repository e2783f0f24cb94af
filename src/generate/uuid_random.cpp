// Random UUIDs, versions 4 and 8 (RFC 9562): 122 random bits with the
// version nibble and the variant bits set.
//
//   byte:  0 .. 5   6                  7   8                 9 .. 15
//         +-------+------------------+---+-----------------+--------+
//         | r0-r5 | version | r6 low | r7| 10 | r8 low 6   | r9-r15 |
//         +-------+------------------+---+-----------------+--------+
#include <string.h>

#include "../kavo.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

extern "C" void kavo_gen_uuid_random(uint64_t n, int32_t version, const uint8_t *random,
                                     uint8_t *out) {
  for (uint64_t i = 0; i < n; i++, random += kavo_uuid::kWidth, out += kavo_uuid::kWidth) {
    memmove(out, random, kavo_uuid::kWidth);  // callers may generate in place
    out[kavo_uuid::kVersionByte] =
        kavo_uuid::version_byte(version, random[kavo_uuid::kVersionByte]);
    out[kavo_uuid::kVariantByte] = kavo_uuid::variant_byte(random[kavo_uuid::kVariantByte]);
  }
}
