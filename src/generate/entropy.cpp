// Random bytes from the operating system's cryptographically secure
// generator, with a process-wide switch that makes every request fail so
// that callers can exercise their failure paths.
#include "../kavo.h"
#include "generate_internal.h"

#if defined(_WIN32)
// bcrypt.h uses the base types that windows.h defines: windows.h first, in a
// group of its own so that sorting includes keeps the order.
#include <windows.h>

#include <bcrypt.h>
#elif defined(__linux__)
#include <errno.h>
#include <sys/random.h>
#else
#include <unistd.h>
#if defined(__APPLE__)
#include <sys/random.h>  // getentropy
#endif
#endif

namespace {

// Largest request handed to the system at once (256 MiB): within the
// 32-bit length that BCryptGenRandom accepts. Tests lower it to see a
// request served in several chunks.
const uint64_t kChunkBytes = static_cast<uint64_t>(1) << 28;
uint64_t chunk_bytes = kChunkBytes;

int32_t failure_switch = 0;

#if defined(_WIN32)
const char kSourceName[] = "BCryptGenRandom";

int fill_chunk(uint8_t *buffer, uint64_t length) {
  NTSTATUS status =
      BCryptGenRandom(nullptr, buffer, static_cast<ULONG>(length), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  return status < 0 ? -1 : 0;
}
#elif defined(__linux__)
const char kSourceName[] = "getrandom";

// getrandom may return fewer bytes than asked (large requests, or a signal
// arriving while it waits), so it is called until the chunk is full.
int fill_chunk(uint8_t *buffer, uint64_t length) {
  while (length > 0) {
    ssize_t got = getrandom(buffer, static_cast<size_t>(length), 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    buffer += got;
    length -= static_cast<uint64_t>(got);
  }
  return 0;
}
#else
const char kSourceName[] = "getentropy";

// getentropy serves at most 256 bytes per call.
const uint64_t kGetentropyMax = 256;

int fill_chunk(uint8_t *buffer, uint64_t length) {
  while (length > 0) {
    uint64_t part = length < kGetentropyMax ? length : kGetentropyMax;
    if (getentropy(buffer, static_cast<size_t>(part)) != 0) return -1;
    buffer += part;
    length -= part;
  }
  return 0;
}
#endif

}  // namespace

extern "C" {

int32_t kavo_entropy(uint8_t *buffer, uint64_t length) {
  if (failure_switch != 0) return -1;
  while (length > 0) {
    uint64_t chunk = length < chunk_bytes ? length : chunk_bytes;
    if (fill_chunk(buffer, chunk) != 0) return -1;
    buffer += chunk;
    length -= chunk;
  }
  return 0;
}

void kavo_entropy_set_failure(int32_t value) { failure_switch = value; }

const char *kavo_entropy_source(void) { return kSourceName; }

uint64_t kavo_entropy_set_chunk(uint64_t bytes) {
  uint64_t previous = chunk_bytes;
  chunk_bytes = (bytes == 0 || bytes > kChunkBytes) ? kChunkBytes : bytes;
  return previous;
}

}  // extern "C"
