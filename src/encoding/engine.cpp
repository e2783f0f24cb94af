// The encoding engine: the two dispatchers by catalogue number and the
// buffer bounds their callers size their output with.
#include <stdint.h>
#include <string.h>

#include "../shared/scratch.h"
#include "encoding_internal.h"
#include "kavo.h"

namespace {

const int32_t right_aligned_number = KAVO_ENC_BASE32;  // Crockford's base32 only
// Longest entry of the niceware word list.
const uint64_t longest_word = 28;
const uint64_t proquint_letters = 5;
// Hex texts up to this length lose their "-" on the stack.
const size_t hex_stack_bytes = 256;
// A radix text is at most one zero symbol per input byte followed by the
// digits; the bound adds this much headroom.
const uint64_t radix_slack = 2;
// No decoder writes more bytes than its text has symbols, plus one for the
// leading-zero radix decoder's rounding; the bound is generous.
const uint64_t decode_slack = 8;

bool is_bit_group(int32_t number) { return kavo_enc_bits_per_symbol[number] != 0; }

bool is_radix(int32_t number) {
  return number == KAVO_ENC_BASE36 || number == KAVO_ENC_BASE58 || number == KAVO_ENC_BASE62 ||
         number == KAVO_ENC_BASE62SORT || number == KAVO_ENC_ALPHABET;
}

bool is_word(int32_t number) { return number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS; }

// a * b + c, or UINT64_MAX where that does not fit.
uint64_t multiply_add_saturated(uint64_t a, uint64_t b, uint64_t c) {
  if (b != 0 && a > (UINT64_MAX - c) / b) return UINT64_MAX;
  return a * b + c;
}

const kavo_alphabet *radix_alphabet(int32_t number, const kavo_alphabet *alphabet) {
  if (number == KAVO_ENC_ALPHABET && alphabet != nullptr) return alphabet;
  return kavo_builtin_alphabet(number);
}

int32_t radix_of(int32_t number, const kavo_alphabet *alphabet) {
  return radix_alphabet(number, alphabet)->count;
}

int32_t decode_groups(int32_t number, const char *text, uint64_t len, int32_t size, uint8_t *out) {
  return kavo_dec_bits(text, len, kavo_enc_bits_per_symbol[number], number == right_aligned_number,
                       kavo_builtin_alphabet(number)->value_of, size, out);
}

int32_t encode_groups(int32_t number, const uint8_t *data, uint64_t len, char *out) {
  const int32_t bits = kavo_enc_bits_per_symbol[number];
  const int32_t symbols = kavo_enc_bits(data, len, bits, number == right_aligned_number,
                                        kavo_builtin_alphabet(number)->symbols, out);
  if (symbols < 0 || kavo_enc_padding[number] != KAVO_PAD_REQUIRED) return symbols;
  const uint64_t padded = kavo_pad(out, static_cast<uint64_t>(symbols), bits);
  return padded > INT32_MAX ? -1 : static_cast<int32_t>(padded);
}

// RFC 4648 padding: where it is required, a text is padded out to a whole
// quantum; where it is accepted, a text may also have none. The bit-group
// length rule then rejects the padding counts the RFC never writes; "="
// anywhere else is an invalid symbol.
int32_t decode_padded(int32_t number, const char *text, uint64_t len, int32_t size, uint8_t *out) {
  const int64_t bare = kavo_unpadded_len(text, len, kavo_enc_bits_per_symbol[number],
                                         kavo_enc_padding[number] == KAVO_PAD_REQUIRED);
  if (bare < 0) return -1;
  return decode_groups(number, text, static_cast<uint64_t>(bare), size, out);
}

// Hex reads through "-" wherever it stands, so UUID-style and plain texts
// both decode.
int32_t decode_hex(const char *text, uint64_t len, int32_t size, uint8_t *out) {
  if (len == 0 || memchr(text, '-', len) == nullptr) {
    return decode_groups(KAVO_ENC_HEX, text, len, size, out);
  }
  kavo_scratch<char, hex_stack_bytes> bare(len);
  if (!bare.ok()) return -2;
  uint64_t kept = 0;
  for (uint64_t i = 0; i < len; i++) {
    if (text[i] != '-') bare.data()[kept++] = text[i];
  }
  return decode_groups(KAVO_ENC_HEX, bare.data(), kept, size, out);
}

int32_t check_size(int32_t result, int32_t size) {
  if (size < 0 || result < 0) return result;
  return result == size ? result : -1;
}

}  // namespace

extern "C" uint64_t kavo_enc_max_len(int32_t number, uint64_t len, const kavo_alphabet *alphabet,
                                     uint64_t sep_len) {
  if (kavo_enc_name_all(number) == nullptr) return 0;
  if (is_bit_group(number)) {
    return kavo_bits_text_len(len, kavo_enc_bits_per_symbol[number],
                              kavo_enc_padding[number] == KAVO_PAD_REQUIRED);
  }
  if (number == KAVO_ENC_PROQUINT) return len / 2 * (sep_len + proquint_letters);
  if (number == KAVO_ENC_WORDS) return len / 2 * (sep_len + longest_word);
  return len + kavo_radix_width(len, radix_of(number, alphabet)) + radix_slack;
}

extern "C" uint64_t kavo_dec_max_len(uint64_t len) { return len + decode_slack; }

extern "C" uint64_t kavo_enc_len(int32_t number, const uint8_t *data, uint64_t len,
                                 const kavo_alphabet *alphabet, uint64_t sep_len) {
  if (kavo_enc_name_all(number) == nullptr) return 0;
  if (!is_word(number)) return kavo_enc_max_len(number, len, alphabet, sep_len);
  const uint64_t units = len / 2;
  if (len % 2 != 0 || units == 0) return 0;
  const uint64_t letters = number == KAVO_ENC_PROQUINT
                               ? multiply_add_saturated(units, proquint_letters, 0)
                               : kavo_words_letters(data, len);
  if (letters == UINT64_MAX) return UINT64_MAX;
  return multiply_add_saturated(units - 1, sep_len, letters);
}

extern "C" int32_t kavo_enc_is_radix(int32_t number) {
  return kavo_enc_name_all(number) != nullptr && is_radix(number);
}

extern "C" uint64_t kavo_dec_radix_max_text(int32_t number, const kavo_alphabet *alphabet) {
  // Leading zero bytes of base58 take one symbol each, every other byte more
  // than one, so no text of the limit is longer than its fixed width.
  return kavo_radix_width(KAVO_RADIX_MAX_BYTES, radix_of(number, alphabet));
}

extern "C" int32_t kavo_encode_all(int32_t number, const uint8_t *data, uint64_t len,
                                   const kavo_alphabet *alphabet, const char *sep, uint64_t sep_len,
                                   char *out) {
  if (kavo_enc_name_all(number) == nullptr) return -1;
  if (is_word(number) && len % 2 != 0) return -1;
  if (is_radix(number) && len > KAVO_RADIX_MAX_BYTES) return -1;
  // Lengths are reported as 32-bit counts; refuse what could not be.
  if (kavo_enc_len(number, data, len, alphabet, sep_len) > INT32_MAX) return -1;
  if (is_bit_group(number)) return encode_groups(number, data, len, out);
  if (is_radix(number)) {
    return kavo_enc_radix(data, len, radix_alphabet(number, alphabet), number == KAVO_ENC_BASE58,
                          out);
  }
  if (number == KAVO_ENC_PROQUINT) return kavo_enc_proquint(data, len, sep, sep_len, out);
  return kavo_enc_words(data, len, sep, sep_len, out);
}

extern "C" int32_t kavo_decode_all(int32_t number, const char *text, uint64_t len,
                                   const kavo_alphabet *alphabet, int32_t size, uint8_t *out) {
  if (kavo_enc_name_all(number) == nullptr) return -1;
  if (number == KAVO_ENC_HEX) return decode_hex(text, len, size, out);
  if (kavo_enc_padding[number] != KAVO_PAD_NONE) return decode_padded(number, text, len, size, out);
  if (is_bit_group(number)) return decode_groups(number, text, len, size, out);
  if (is_radix(number)) {
    // A text longer than the text of the largest input the radix encoders
    // take cannot be their output, and reading it would cost time growing
    // with the square of its length: it is refused before any work.
    if (len > kavo_dec_radix_max_text(number, alphabet)) return -1;
    return kavo_dec_radix(text, len, radix_alphabet(number, alphabet), number == KAVO_ENC_BASE58,
                          size, out);
  }
  if (number == KAVO_ENC_PROQUINT) return check_size(kavo_dec_proquint(text, len, out), size);
  return check_size(kavo_dec_words(text, len, out), size);
}

// The catalogue's dispatchers: the thirteen numbers, every other refused.
extern "C" int32_t kavo_encode(int32_t number, const uint8_t *data, uint64_t len,
                               const kavo_alphabet *alphabet, const char *sep, uint64_t sep_len,
                               char *out) {
  if (kavo_enc_name(number) == nullptr) return -1;
  return kavo_encode_all(number, data, len, alphabet, sep, sep_len, out);
}

extern "C" int32_t kavo_decode(int32_t number, const char *text, uint64_t len,
                               const kavo_alphabet *alphabet, int32_t size, uint8_t *out) {
  if (kavo_enc_name(number) == nullptr) return -1;
  return kavo_decode_all(number, text, len, alphabet, size, out);
}
