// Whether a text is the one Sqids text of its numbers, and the default
// configuration under which the identifier functions read Sqids.
#include <string.h>

#include "../kavo.h"
#include "../shared/reasons.h"
#include "../shared/scratch.h"

namespace {

const char kDefaultAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const size_t kStackNumbers = 32;
const size_t kStackText = 256;

kavo_sqids default_context;
const char *default_words[KAVO_SQIDS_BLOCKLIST_COUNT];
bool default_built = false;

}  // namespace

extern "C" {

const kavo_sqids *kavo_sqids_default(void) {
  // Built once on the interpreter's single thread; constant afterwards.
  if (!default_built) {
    kavo_sqids_init(&default_context, kDefaultAlphabet, sizeof kDefaultAlphabet - 1, 0, nullptr, 0,
                    default_words);
    default_built = true;
  }
  return &default_context;
}

// Decoding accepts texts the encoder never writes (foreign padding, a
// trailing separator, a text the blocklist would have steered elsewhere),
// so only a text that encodes back to itself counts.
int32_t kavo_sqids_is_canonical(const kavo_sqids *context, const char *text, uint64_t length) {
  if (length == 0) return 1;
  kavo_scratch<uint64_t, kStackNumbers> numbers(length / 2 + 1);
  if (!numbers.ok()) return -1;
  int32_t count = kavo_sqids_decode(context, text, length, numbers.data());
  if (count <= 0) return 0;
  kavo_scratch<char, kStackText> again(kavo_sqids_max_len(context, static_cast<uint64_t>(count)));
  if (!again.ok()) return -1;
  int32_t again_length =
      kavo_sqids_encode(context, numbers.data(), static_cast<uint64_t>(count), again.data());
  return again_length >= 0 && static_cast<uint64_t>(again_length) == length &&
         memcmp(again.data(), text, length) == 0;
}

void kavo_sqids_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  const kavo_sqids *context = kavo_sqids_default();
  uint8_t value_of[256];
  for (int c = 0; c < 256; c++) value_of[c] = context->member[c] ? 0 : KAVO_NOT_A_SYMBOL;
  if (kavo_reason_alphabet(text, length, value_of, 0, reason)) return;
  kavo_scratch<uint64_t, kStackNumbers> numbers(length / 2 + 1);
  if (!numbers.ok()) return;
  int32_t count = kavo_sqids_decode(context, text, length, numbers.data());
  kavo_reason_set(count == KAVO_SQIDS_OUT_OF_RANGE
                      ? "the value is past the largest the format holds"
                      : "the text is not the one Sqids text of its numbers",
                  reason);
}

}  // extern "C"
