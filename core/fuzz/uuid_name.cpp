// Arbitrary namespaces and names of any length and content into the
// name-based UUID generator. Every element must carry its version and
// variant bits over the first 16 bytes of the hash of namespace and name;
// a batch with one namespace per name must equal the same elements made
// one at a time; and skipped (null) names must leave their bytes alone.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "gen_input.h"
#include "generate/generate_internal.h"
#include "kavo.h"
#include "shared/hash.h"

namespace {

const size_t kMaxElements = 16;
const uint8_t kUntouched = 0xA5;

void check_element(const uint8_t *uuid, int32_t version, const uint8_t *space, const uint8_t *name,
                   size_t length) {
  std::vector<uint8_t> message(space, space + 16);
  message.insert(message.end(), name, name + length);
  uint8_t hash[KAVO_HASH_MAX_SIZE];
  if (kavo_hash(version == 3 ? KAVO_HASH_MD5 : KAVO_HASH_SHA1, message.data(), message.size(),
                hash) != 0)
    abort();
  if (uuid[6] >> 4 != version || (uuid[8] & 0xC0) != 0x80) abort();
  if ((uuid[6] & 0x0F) != (hash[6] & 0x0F) || (uuid[8] & 0x3F) != (hash[8] & 0x3F)) abort();
  for (int i = 0; i < 16; i++)
    if (i != 6 && i != 8 && uuid[i] != hash[i]) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  const uint8_t mode = in.byte();
  const int32_t version = mode & 1 ? 5 : 3;
  const bool one_namespace = mode & 2;
  const size_t n = in.byte() % (kMaxElements + 1);

  std::vector<uint8_t> spaces(16 * (one_namespace ? 1 : (n > 0 ? n : 1)));
  for (uint8_t &b : spaces) b = in.byte();
  // Names are runs of the rest of the input, each preceded by its length
  // byte; a length byte of 255 stands for a skipped (null) name.
  std::vector<std::vector<uint8_t>> storage(n);
  std::vector<const uint8_t *> names(n);
  std::vector<uint64_t> lengths(n);
  for (size_t i = 0; i < n; i++) {
    uint8_t length = in.byte();
    if (length == 255) continue;
    storage[i].resize(length + 1);  // one spare byte, so that data() is never null
    for (size_t k = 0; k < length; k++) storage[i][k] = in.byte();
    names[i] = storage[i].data();
    lengths[i] = length;
  }

  std::vector<uint8_t> out(16 * n + 1, kUntouched);
  if (kavo_gen_uuid_name(n, version, spaces.data(), one_namespace, names.data(), lengths.data(),
                         out.data()) != 0)
    abort();
  if (out[16 * n] != kUntouched) abort();
  for (size_t i = 0; i < n; i++) {
    const uint8_t *uuid = &out[16 * i];
    const uint8_t *space = &spaces[one_namespace ? 0 : 16 * i];
    if (names[i] == nullptr) {
      for (int k = 0; k < 16; k++)
        if (uuid[k] != kUntouched) abort();
      continue;
    }
    check_element(uuid, version, space, names[i], lengths[i]);
    uint8_t single[16];
    if (kavo_gen_uuid_name(1, version, space, 1, &names[i], &lengths[i], single) != 0) abort();
    if (memcmp(single, uuid, 16) != 0) abort();
  }
  return 0;
}
