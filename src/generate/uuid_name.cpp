// Name-based UUIDs, versions 3 and 5 (RFC 9562 sections 5.3 and 5.5): the
// hash of the namespace's 16 bytes followed by the name's bytes, MD5 for
// version 3 and SHA-1 for version 5. The first 16 bytes of the digest become
// the UUID, with the version and the variant written over their bits:
//
//   byte:  0 .. 5   6                  7   8                 9 .. 15
//         +-------+------------------+---+-----------------+--------+
//         | h0-h5 | version | h6 low | h7| 10 | h8 low 6   | h9-h15 |
//         +-------+------------------+---+-----------------+--------+
#include <string.h>

#include "../kavo.h"
#include "../shared/hash.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

namespace {

const int32_t kVersionMd5 = 3;
const int32_t kVersionSha1 = 5;

// The namespaces of RFC 9562 section 6.6, in the binary form that is hashed.
struct NamedNamespace {
  const char *name;
  uint8_t bytes[kavo_uuid::kWidth];
};

const NamedNamespace kNamespaces[] = {
    {"dns",
     {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1, 0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30,
      0xc8}},
    {"url",
     {0x6b, 0xa7, 0xb8, 0x11, 0x9d, 0xad, 0x11, 0xd1, 0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30,
      0xc8}},
    {"oid",
     {0x6b, 0xa7, 0xb8, 0x12, 0x9d, 0xad, 0x11, 0xd1, 0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30,
      0xc8}},
    {"x500",
     {0x6b, 0xa7, 0xb8, 0x14, 0x9d, 0xad, 0x11, 0xd1, 0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30,
      0xc8}},
};

}  // namespace

extern "C" {

const uint8_t *kavo_uuid_namespace(const char *name, uint64_t length) {
  for (const NamedNamespace &entry : kNamespaces)
    if (strlen(entry.name) == length && memcmp(entry.name, name, length) == 0) return entry.bytes;
  return nullptr;
}

int32_t kavo_gen_uuid_name(uint64_t n, int32_t version, const uint8_t *namespaces,
                           int32_t one_namespace, const uint8_t *const *names,
                           const uint64_t *lengths, uint8_t *out) {
  if (version != kVersionMd5 && version != kVersionSha1) return -1;
  if (n == 0) return 0;
  kavo_digest digest;
  if (kavo_digest_open(&digest, version == kVersionMd5 ? KAVO_HASH_MD5 : KAVO_HASH_SHA1) != 0)
    return -1;
  int32_t status = 0;
  uint8_t hash[KAVO_HASH_MAX_SIZE];
  for (uint64_t i = 0; i < n && status == 0; i++, out += kavo_uuid::kWidth) {
    if (names[i] == nullptr) continue;
    const uint8_t *space = namespaces + (one_namespace ? 0 : i * kavo_uuid::kWidth);
    if (kavo_digest_start(&digest) != 0 ||
        kavo_digest_add(&digest, space, kavo_uuid::kWidth) != 0 ||
        kavo_digest_add(&digest, names[i], lengths[i]) != 0 ||
        kavo_digest_finish(&digest, hash) != 0) {
      status = -1;
      break;
    }
    memcpy(out, hash, kavo_uuid::kWidth);
    out[kavo_uuid::kVersionByte] = kavo_uuid::version_byte(version, hash[kavo_uuid::kVersionByte]);
    out[kavo_uuid::kVariantByte] = kavo_uuid::variant_byte(hash[kavo_uuid::kVariantByte]);
  }
  kavo_digest_close(&digest);
  return status;
}

}  // extern "C"
