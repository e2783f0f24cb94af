// Hash functions from OpenSSL's libcrypto, through its EVP interface. Each
// method is looked up once per process; a digest record keeps one EVP
// context that is restarted for every message, so that hashing many short
// messages costs no allocation per message.
#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include "../kavo.h"
#include "../shared/hash.h"

namespace {

const char *const kMethodNames[KAVO_HASH_COUNT] = {"MD5", "SHA1", "SHA3-512"};

#if OPENSSL_VERSION_NUMBER >= 0x30000000L
// OpenSSL 3 finds an implementation on every use of an implicitly fetched
// method (EVP_md5() and the like); one explicit fetch, kept for the life of
// the process, spares that search.
const EVP_MD *method_of(int32_t algorithm) {
  static EVP_MD *const methods[KAVO_HASH_COUNT] = {
      EVP_MD_fetch(nullptr, kMethodNames[KAVO_HASH_MD5], nullptr),
      EVP_MD_fetch(nullptr, kMethodNames[KAVO_HASH_SHA1], nullptr),
      EVP_MD_fetch(nullptr, kMethodNames[KAVO_HASH_SHA3_512], nullptr)};
  return methods[algorithm];
}
#else
const EVP_MD *method_of(int32_t algorithm) {
  switch (algorithm) {
    case KAVO_HASH_MD5: return EVP_md5();
    case KAVO_HASH_SHA1: return EVP_sha1();
    default: return EVP_sha3_512();
  }
}
#endif

}  // namespace

extern "C" {

const char *kavo_hash_name(int32_t algorithm) {
  return algorithm >= 0 && algorithm < KAVO_HASH_COUNT ? kMethodNames[algorithm] : nullptr;
}

int32_t kavo_digest_open(kavo_digest *digest, int32_t algorithm) {
  digest->context = nullptr;
  digest->method = nullptr;
  digest->size = 0;
  if (algorithm < 0 || algorithm >= KAVO_HASH_COUNT) return -1;
  const EVP_MD *method = method_of(algorithm);
  if (method == nullptr) return -1;  // e.g. MD5 under a FIPS-only configuration
  EVP_MD_CTX *context = EVP_MD_CTX_new();
  if (context == nullptr) return -1;
  digest->context = context;
  digest->method = method;
  digest->size = static_cast<int32_t>(EVP_MD_size(method));
  return 0;
}

void kavo_digest_close(kavo_digest *digest) {
  EVP_MD_CTX_free(static_cast<EVP_MD_CTX *>(digest->context));
  digest->context = nullptr;
  digest->method = nullptr;
}

int32_t kavo_digest_start(kavo_digest *digest) {
  return EVP_DigestInit_ex(static_cast<EVP_MD_CTX *>(digest->context),
                           static_cast<const EVP_MD *>(digest->method), nullptr)
             ? 0
             : -1;
}

int32_t kavo_digest_add(kavo_digest *digest, const void *data, uint64_t length) {
  // EVP_DigestUpdate takes a size_t; no 64-bit length needs splitting
  // where size_t is 64 bits, and elsewhere no buffer is that long.
  if (length == 0) return 0;
  return EVP_DigestUpdate(static_cast<EVP_MD_CTX *>(digest->context), data,
                          static_cast<size_t>(length))
             ? 0
             : -1;
}

int32_t kavo_digest_finish(kavo_digest *digest, uint8_t *out) {
  unsigned int written = 0;
  return EVP_DigestFinal_ex(static_cast<EVP_MD_CTX *>(digest->context), out, &written) ? 0 : -1;
}

int32_t kavo_hash(int32_t algorithm, const void *data, uint64_t length, uint8_t *out) {
  kavo_digest digest;
  if (kavo_digest_open(&digest, algorithm) != 0) return -1;
  int32_t status = kavo_digest_start(&digest) == 0 && kavo_digest_add(&digest, data, length) == 0 &&
                           kavo_digest_finish(&digest, out) == 0
                       ? 0
                       : -1;
  kavo_digest_close(&digest);
  return status;
}

}  // extern "C"
