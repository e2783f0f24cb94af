// Snowflake layouts: up to eight bit fields (parts) side by side in one
// 64-bit number, most significant part first, e.g. the classic 63-bit
//
//   bit  1                     42          52            64
//      +-+---------------------+-----------+-------------+
//      |0| time 41             | node 10   | sequence 12 |
//      +-+---------------------+-----------+-------------+
//
// A 63-bit layout leaves the top bit 0.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "generate_internal.h"

namespace {

const int32_t kMaxWidth = KAVO_LAYOUT_MAX_WIDTH;
const int32_t kShortTotal = KAVO_LAYOUT_SHORT;
const int32_t kFullTotal = KAVO_LAYOUT_FULL;

uint64_t low_bits(uint64_t value, int32_t width) { return value & ((UINT64_C(1) << width) - 1); }

}  // namespace

extern "C" {

int32_t kavo_layout_build(int32_t count, const int32_t *widths, const int32_t *kinds,
                          kavo_layout *layout) {
  memset(layout, 0, sizeof *layout);
  if (count < 1 || count > KAVO_LAYOUT_MAX_PARTS) return KAVO_LAYOUT_BAD_COUNT;
  int32_t total = 0;
  for (int32_t p = 0; p < count; p++) {
    if (widths[p] < 1 || widths[p] > kMaxWidth) return KAVO_LAYOUT_BAD_PART;
    if (kinds[p] < KAVO_PART_TIME || kinds[p] > KAVO_PART_SEQUENCE) return KAVO_LAYOUT_BAD_PART;
    layout->widths[p] = widths[p];
    layout->kinds[p] = kinds[p];
    total += widths[p];
  }
  if (total != kShortTotal && total != kFullTotal) return KAVO_LAYOUT_BAD_TOTAL;
  layout->count = count;
  return KAVO_LAYOUT_OK;
}

// Doubles are compared as bit patterns: NaN equals itself and 0 differs
// from -0, so that a layout always finds its own state again.
int32_t kavo_layout_equal(const kavo_layout *a, const kavo_layout *b) {
  if (a->count != b->count) return 0;
  if (memcmp(a->widths, b->widths, sizeof a->widths) != 0) return 0;
  if (memcmp(a->kinds, b->kinds, sizeof a->kinds) != 0) return 0;
  return memcmp(&a->epoch, &b->epoch, sizeof a->epoch) == 0 &&
         memcmp(&a->unit, &b->unit, sizeof a->unit) == 0;
}

uint64_t kavo_layout_unpack(const uint8_t *bytes, const kavo_layout *layout, uint64_t *parts) {
  uint64_t value = kavo_get_be(bytes, 8);
  for (int32_t p = layout->count - 1; p >= 0; p--) {
    parts[p] = low_bits(value, layout->widths[p]);
    value >>= layout->widths[p];
  }
  return value;
}

}  // extern "C"
