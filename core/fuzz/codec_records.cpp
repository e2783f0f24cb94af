// Arbitrary text into the parse of every fixed-width record of the
// catalogue, through the body of the per-record targets (codec_fuzz.h):
// the first byte picks the record, modulo the number of fixed-width records
// in catalogue order, the rest is the text. A format appended to the
// catalogue is fuzzed here without a target of its own.
#include "codec_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const kavo_format *records[KAVO_FORMAT_COUNT];
  static int n_records = 0;
  if (n_records == 0)
    for (int32_t i = 0; i < kavo_n_formats; i++)
      if (kavo_formats[i]->width > 0) records[n_records++] = kavo_formats[i];
  if (size < 1) return 0;
  return fuzz_codec(*records[data[0] % n_records], data + 1, size - 1);
}
