// The fixed-width records of the catalogue, in catalogue order, for the
// targets whose first input byte picks a format: that byte, modulo their
// number, picks one, so a format appended to the catalogue is fuzzed with
// the others.
#ifndef KAVO_FUZZ_FIXED_RECORDS_H
#define KAVO_FUZZ_FIXED_RECORDS_H

#include <stdint.h>

#include "kavo.h"

inline const kavo_format &fuzz_fixed_record(uint8_t pick) {
  static const kavo_format *records[KAVO_FORMAT_COUNT];
  static int count = 0;
  if (count == 0)
    for (int32_t i = 0; i < kavo_n_formats; i++)
      if (kavo_formats[i]->width > 0) records[count++] = kavo_formats[i];
  return *records[pick % count];
}

#endif  // KAVO_FUZZ_FIXED_RECORDS_H
