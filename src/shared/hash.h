/* Hash functions: OpenSSL's libcrypto through its EVP interface
 * (src/hash/digest.cpp), for the name-based UUIDs of src/generate and the
 * CUID2 of src/freeform. */
#ifndef KAVO_SHARED_HASH_H
#define KAVO_SHARED_HASH_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KAVO_HASH_MD5 0
#define KAVO_HASH_SHA1 1
#define KAVO_HASH_SHA3_512 2
#define KAVO_HASH_COUNT 3
#define KAVO_HASH_MAX_SIZE 64 /* bytes of the longest digest (SHA3-512) */

/* A hash in progress: an open record serves any number of messages, each
 * begun by kavo_digest_start, fed by kavo_digest_add and ended by
 * kavo_digest_finish, which writes `size` bytes. Opening allocates, so an
 * open record must be closed, and must not be held across an R call that
 * may raise an error. Each call returns 0, or -1 when libcrypto fails (or,
 * on opening, when it does not offer the algorithm). */
typedef struct kavo_digest {
  void *context;      /* EVP_MD_CTX */
  const void *method; /* EVP_MD */
  int32_t size;       /* digest bytes */
} kavo_digest;

int32_t kavo_digest_open(kavo_digest *digest, int32_t algorithm);
void kavo_digest_close(kavo_digest *digest);
int32_t kavo_digest_start(kavo_digest *digest);
int32_t kavo_digest_add(kavo_digest *digest, const void *data, uint64_t length);
int32_t kavo_digest_finish(kavo_digest *digest, uint8_t *out);
/* The digest of one message: 0, or -1 as above. */
int32_t kavo_hash(int32_t algorithm, const void *data, uint64_t length, uint8_t *out);
/* libcrypto's name of an algorithm ("MD5", "SHA1", "SHA3-512"), or null. */
const char *kavo_hash_name(int32_t algorithm);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_SHARED_HASH_H */
