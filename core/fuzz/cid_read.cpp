// Arbitrary bytes into kavo_cid_read and kavo_cid_text. A binary CID's text
// must read back to the same bytes, level and description.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "kavo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kavo_cid_info info;
  int32_t level = kavo_cid_read(data, size, &info);
  // The size must equal the input's length at every level, so even a refused input has to leave
  // info.size filled in.
  if (level < KAVO_CID_INVALID || level > KAVO_CID_VALID || info.size != size) abort();
  // In an accepted CID the digest comes last and ends exactly where the input does, so trailing
  // bytes cannot go unnoticed.
  if (level > KAVO_CID_INVALID && info.digest_off + info.digest_len != size) abort();
  (void)kavo_multicodec_name(info.codec);
  (void)kavo_multicodec_name(info.hash);

  std::vector<char> text(2 * size + 8);
  int32_t n = kavo_cid_text(data, size, text.data());
  // Reading and writing must agree: text is refused for exactly those inputs that kavo_cid_read
  // calls invalid.
  if ((n < 0) != (level == KAVO_CID_INVALID)) abort();
  if (n < 0) return 0;

  std::vector<uint8_t> bytes(static_cast<size_t>(n) + 8);
  kavo_cid_info back;
  if (kavo_cid_parse(text.data(), static_cast<uint64_t>(n), bytes.data(), &back) != level) abort();
  if (back.size != size || memcmp(bytes.data(), data, size) != 0) abort();
  // Equal bytes alone would not show a parser that describes them differently, so the fields are
  // compared as well.
  if (back.version != info.version || back.codec != info.codec || back.hash != info.hash ||
      back.digest_off != info.digest_off)
    abort();
  return 0;
}
