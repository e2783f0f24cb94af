// Arbitrary text into kavo_cid_parse. Whatever it accepts must come back
// from its canonical text as the same binary at the same level.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "kavo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  std::vector<uint8_t> bytes(size + 8);
  kavo_cid_info info;
  int32_t level = kavo_cid_parse(text, size, bytes.data(), &info);
  if (level < KAVO_CID_INVALID || level > KAVO_CID_VALID) abort();
  if (level == KAVO_CID_INVALID) return 0;
  if (info.size > size + 8 || info.digest_off + info.digest_len != info.size) abort();

  std::vector<char> canonical(2 * info.size + 8);
  int32_t n = kavo_cid_text(bytes.data(), info.size, canonical.data());
  if (n <= 0) abort();
  std::vector<uint8_t> again(static_cast<size_t>(n) + 8);
  kavo_cid_info info2;
  if (kavo_cid_parse(canonical.data(), static_cast<uint64_t>(n), again.data(), &info2) != level)
    abort();
  if (info2.size != info.size || memcmp(again.data(), bytes.data(), info.size) != 0) abort();
  return 0;
}
