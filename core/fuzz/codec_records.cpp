// Arbitrary text into the parse of every fixed-width record of the
// catalogue, through the body of the per-record targets (codec_fuzz.h):
// the first byte picks the record, modulo the number of fixed-width records
// in catalogue order, the rest is the text. A format appended to the
// catalogue is fuzzed here without a target of its own.
#include "codec_fuzz.h"
#include "fixed_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  return fuzz_codec(fuzz_fixed_record(data[0]), data + 1, size - 1);
}
