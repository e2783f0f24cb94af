// Arbitrary text into kavo_decode_all under every encoding number, with
// arbitrary caller alphabets. Whatever decodes must encode and decode back
// to the same bytes, and arbitrary bytes must survive a round trip. The
// padded forms must read a text of whole quanta exactly as their unpadded
// siblings read it. The catalogue's kavo_decode must agree on its thirteen
// numbers and refuse the others. A refused text gets a reason, and the text
// without its white space decodes as it would have been written without.
//
// Input: number selector, alphabet length (0 = none), the alphabet's bytes,
// a size selector, then the text.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "encoding/encoding_internal.h"
#include "kavo.h"

namespace {

void round_trip(int32_t number, const uint8_t *bytes, uint64_t len, const kavo_alphabet *alphabet) {
  if (number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS) len &= ~static_cast<uint64_t>(1);
  std::vector<char> text(kavo_enc_max_len(number, len, alphabet, 1) + 1);
  const int32_t written = kavo_encode_all(number, bytes, len, alphabet, "-", 1, text.data());
  if (written < 0 || static_cast<uint64_t>(written) > text.size()) abort();
  std::vector<uint8_t> back(kavo_dec_max_len(static_cast<uint64_t>(written)));
  const int32_t read = kavo_decode_all(number, text.data(), static_cast<uint64_t>(written),
                                       alphabet, -1, back.data());
  if (read != static_cast<int32_t>(len) || (len > 0 && memcmp(back.data(), bytes, len) != 0))
    abort();
}

// "base64" is "base64url" with "+/" for "-_"; "base32pad" is "base32rfc".
// Both siblings accept padding; only a text of whole quanta can be read by
// both or refused by both.
void same_as_sibling(int32_t number, const std::vector<char> &text, int32_t read,
                     const std::vector<uint8_t> &out) {
  int32_t sibling;
  uint64_t quantum;
  if (number == KAVO_ENC_BASE64) {
    sibling = KAVO_ENC_BASE64URL;
    quantum = 4;
  } else if (number == KAVO_ENC_BASE32PAD) {
    sibling = KAVO_ENC_BASE32RFC;
    quantum = 8;
  } else {
    return;
  }
  std::vector<char> swapped(text);
  if (number == KAVO_ENC_BASE64) {
    for (char &c : swapped) {
      c = c == '+' ? '-' : c == '-' ? '+' : c == '/' ? '_' : c == '_' ? '/' : c;
    }
  }
  std::vector<uint8_t> other(kavo_dec_max_len(swapped.size()));
  const int32_t also =
      kavo_decode_all(sibling, swapped.data(), swapped.size(), nullptr, -1, other.data());
  if (read >= 0 &&
      (also != read || memcmp(other.data(), out.data(), static_cast<size_t>(read)) != 0))
    abort();
  if (read < 0 && also >= 0 && text.size() % quantum == 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  const int32_t number = data[0] % (KAVO_ENC_COUNT + 1);  // one number past the catalogue
  const size_t alphabet_len = data[1];
  data += 2;
  size -= 2;
  kavo_alphabet record;
  const kavo_alphabet *alphabet = nullptr;
  if (alphabet_len > 0) {
    if (alphabet_len > size) return 0;
    if (kavo_alphabet_init(&record, reinterpret_cast<const char *>(data), alphabet_len) == 0)
      alphabet = &record;
    data += alphabet_len;
    size -= alphabet_len;
  }
  if (size < 1) return 0;
  const int32_t expected = static_cast<int32_t>(data[0]) - 128;  // negative: any size
  data += 1;
  size -= 1;

  // An exact-size copy, so that any read past the text is caught.
  std::vector<char> text(data, data + size);
  std::vector<uint8_t> out(kavo_dec_max_len(size));
  const int32_t read = kavo_decode_all(number, text.data(), size, alphabet, expected, out.data());
  std::vector<uint8_t> again(kavo_dec_max_len(size));
  const int32_t catalogue =
      kavo_decode(number, text.data(), size, alphabet, expected, again.data());
  if (number >= KAVO_ENC_CATALOGUE_COUNT ? catalogue != -1 : catalogue != read) abort();
  if (number == KAVO_ENC_COUNT) {
    if (read != -1) abort();
    return 0;
  }
  if (read == -1) {
    char reason[KAVO_REASON_BUFFER];
    kavo_enc_explain(number, text.data(), size, alphabet, expected, reason);
    if (reason[0] == '\0' || strlen(reason) >= sizeof reason) abort();
  }
  std::vector<char> bare(size > 0 ? size : 1);
  const uint64_t kept = kavo_strip_space(text.data(), size, bare.data());
  if (kept > size) abort();
  for (uint64_t i = 0; i < kept; i++)
    if (bare[i] == ' ' || bare[i] == '\n' || bare[i] == '\t' || bare[i] == '\r') abort();
  if (kept == size && size > 0 && memcmp(bare.data(), text.data(), size) != 0) abort();
  // A text refused once its white space is gone has a reason, whose
  // positions count in the text as given.
  if (kavo_decode_all(number, bare.data(), kept, alphabet, expected, out.data()) < 0) {
    char reason[KAVO_REASON_BUFFER];
    kavo_enc_explain_spaced(number, text.data(), size, alphabet, expected, reason);
    if (reason[0] == '\0' || strlen(reason) >= sizeof reason) abort();
  }
  if (read < -2 || (read >= 0 && static_cast<uint64_t>(read) > out.size())) abort();
  if (expected >= 0 && read >= 0 && read != expected) abort();
  if (expected < 0) same_as_sibling(number, text, read, out);
  if (read >= 0) round_trip(number, out.data(), static_cast<uint64_t>(read), alphabet);
  round_trip(number, data, size, alphabet);
  return 0;
}
