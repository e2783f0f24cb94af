// The bit-group codecs against a bit-at-a-time reference: arbitrary bytes
// under each width and alignment must give the reference's symbols and
// decode back; arbitrary text, with or without RFC 4648 padding, must decode
// to exactly what the reference reads from it, or be refused by both.
//
// Input: a selector (width 4, 5 or 6; alignment; padding required or not),
// then the bytes, which also serve as the text.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "encoding/encoding_internal.h"
#include "kavo.h"

namespace {

// Digit values are the bytes' low bits: every byte is a symbol, so the
// decoder's filler and length rules are what the reference checks.
const char symbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int bit_of(const uint8_t *data, uint64_t index) { return (data[index / 8] >> (7 - index % 8)) & 1; }

std::string reference_encode(const uint8_t *data, uint64_t len, int32_t bits, bool right_align) {
  const uint64_t total = (8 * len + static_cast<uint64_t>(bits) - 1) / static_cast<uint64_t>(bits);
  const uint64_t filler = total * static_cast<uint64_t>(bits) - 8 * len;
  std::string text;
  for (uint64_t s = 0; s < total; s++) {
    uint32_t value = 0;
    for (int32_t b = 0; b < bits; b++) {
      // Position of this bit in the byte string, filler outside it.
      const int64_t at =
          static_cast<int64_t>(s * static_cast<uint64_t>(bits) + static_cast<uint64_t>(b)) -
          (right_align ? static_cast<int64_t>(filler) : 0);
      value = value << 1 | (at >= 0 && static_cast<uint64_t>(at) < 8 * len
                                ? static_cast<uint32_t>(bit_of(data, static_cast<uint64_t>(at)))
                                : 0u);
    }
    text += symbols[value];
  }
  return text;
}

// The bytes of a text by the same picture, or false where the encoder would
// not have written it (a length it never writes, or a nonzero filler bit).
bool reference_decode(const std::string &text, int32_t bits, bool right_align, std::string *bytes) {
  const uint64_t len = text.size() * static_cast<uint64_t>(bits) / 8;
  if ((8 * len + static_cast<uint64_t>(bits) - 1) / static_cast<uint64_t>(bits) != text.size())
    return false;
  const uint64_t filler = text.size() * static_cast<uint64_t>(bits) - 8 * len;
  std::vector<int> stream;
  for (char c : text) {
    const char *found = static_cast<const char *>(memchr(symbols, c, sizeof symbols - 1));
    if (found == nullptr) return false;
    const int value = static_cast<int>(found - symbols);
    if (value >= 1 << bits) return false;
    for (int32_t b = bits - 1; b >= 0; b--) stream.push_back((value >> b) & 1);
  }
  const size_t first = right_align ? filler : 0;
  for (size_t i = 0; i < filler; i++) {
    if (stream[right_align ? i : stream.size() - 1 - i] != 0) return false;
  }
  bytes->assign(len, '\0');
  for (uint64_t i = 0; i < 8 * len; i++)
    (*bytes)[i / 8] |= static_cast<char>(stream[first + i] << (7 - i % 8));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const int32_t bits = 4 + (data[0] & 3) % 3;
  const bool right_align = (data[0] >> 2) & 1;
  const bool required = (data[0] >> 3) & 1;
  data += 1;
  size -= 1;
  kavo_alphabet table;
  if (kavo_alphabet_init(&table, symbols, static_cast<uint64_t>(1) << bits) != 0) abort();

  // Bytes to text: the reference's symbols, padded as RFC 4648 says.
  std::vector<char> text(kavo_bits_text_len(size, bits, 1) + 1);
  const int32_t written = kavo_enc_bits(data, size, bits, right_align, symbols, text.data());
  const std::string expected = reference_encode(data, size, bits, right_align);
  if (written < 0 || std::string(text.data(), static_cast<size_t>(written)) != expected) abort();
  const uint64_t padded = kavo_pad(text.data(), static_cast<uint64_t>(written), bits);
  if (padded != kavo_bits_text_len(size, bits, 1) || padded > text.size()) abort();
  if (kavo_unpadded_len(text.data(), padded, bits, 1) != written) abort();
  std::vector<uint8_t> back(size + 1);
  if (kavo_dec_bits(text.data(), static_cast<uint64_t>(written), bits, right_align, table.value_of,
                    -1, back.data()) != static_cast<int32_t>(size) ||
      (size > 0 && memcmp(back.data(), data, size) != 0))
    abort();

  // Text to bytes: an exact-size copy, so that any read past it is caught.
  std::vector<char> input(data, data + size);
  const int64_t bare = kavo_unpadded_len(input.data(), size, bits, required);
  if (bare > static_cast<int64_t>(size)) abort();
  if (bare < 0) return 0;
  const std::string symbols_only(input.data(), static_cast<size_t>(bare));
  if (bare < static_cast<int64_t>(size) || required) {
    // What remains is the padding of a whole quantum, and no more.
    const uint64_t quantum = kavo_bits_text_len(1, bits, 1);
    if (size % quantum != 0 || size - static_cast<uint64_t>(bare) >= quantum) abort();
  }
  std::vector<uint8_t> out(symbols_only.size() + 1);
  const int32_t read = kavo_dec_bits(symbols_only.data(), symbols_only.size(), bits, right_align,
                                     table.value_of, -1, out.data());
  std::string reference;
  const bool ok = reference_decode(symbols_only, bits, right_align, &reference);
  if ((read >= 0) != ok) abort();
  if (ok && std::string(reinterpret_cast<const char *>(out.data()), static_cast<size_t>(read)) !=
                reference)
    abort();
  return 0;
}
