// Arbitrary text into the scru128 record's parse; see codec_fuzz.h.
#include "codec_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzz_codec(kavo_fmt_scru128, data, size);
}
