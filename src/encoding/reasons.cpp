// Why a text does not decode under an encoding: the first fault found, in
// the order a reader would look (characters, padding, length, size, the
// value itself), as a short phrase. Worked out only for refused texts. Also
// the white-space step that lets line-wrapped texts decode.
#include <stdio.h>
#include <string.h>

#include "../shared/reasons.h"
#include "../shared/scratch.h"
#include "encoding_internal.h"
#include "kavo.h"

namespace {

const char padding = '=';
// Scratch buffers up to this size need no heap; a larger one can fail, so `ok()` is tested before
// the data is used.
const size_t stack_bytes = 256;

// A fixed set of six characters, so the answer does not depend on the locale as `isspace` does,
// and a negative `char` is simply no space.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Falls back to the built-in table when no caller alphabet is given, the same choice
// `radix_alphabet` makes for decoding, so both judge a text by the same symbols.
const uint8_t *value_map(int32_t number, const kavo_alphabet *alphabet) {
  if (number == KAVO_ENC_ALPHABET && alphabet != nullptr) return alphabet->value_of;
  return kavo_builtin_alphabet(number)->value_of;
}

// A text read without its white space: the text as given, from which
// positions in phrases are counted. `text` null for a text read as given.
struct given_text {
  const char *text;
  uint64_t len;
};

// Where the character at `at` of the text without white space stands in the
// text as given (counted from 0).
uint64_t given_position(const given_text &given, uint64_t at) {
  if (given.text == nullptr) return at;
  // Counts the kept characters until number `at` is reached: in "ab cd", `at` 2 is the "c", which
  // stands at index 3.
  uint64_t kept = 0;
  for (uint64_t i = 0; i < given.len; i++) {
    if (is_space(given.text[i])) continue;
    if (kept++ == at) return i;
  }
  return at;
}

// The first byte of the text that is no symbol, "-" being none under hex.
bool explain_symbols(int32_t number, const char *text, uint64_t len, const kavo_alphabet *alphabet,
                     const given_text &given, char *reason) {
  const uint8_t *value_of = value_map(number, alphabet);
  for (uint64_t i = 0; i < len; i++) {
    if (number == KAVO_ENC_HEX && text[i] == '-') continue;
    // The cast matters where `char` is signed: a byte above 127 would otherwise index before the
    // table.
    if (value_of[static_cast<unsigned char>(text[i])] != KAVO_NOT_A_SYMBOL) continue;
    const uint64_t at = given_position(given, i);
    // Reached only for a text read as given, since a stripped one has no white space left.
    if (is_space(text[i])) {
      snprintf(reason, KAVO_REASON_BUFFER,
               "white space at position %llu (a line break or a space) is not part of the alphabet",
               static_cast<unsigned long long>(at) + 1);
      return true;
    }
    return kavo_reason_alphabet(text + i, 1, value_of, at, reason) != 0;
  }
  return false;
}

// Declared ahead because the two entry points below call it before its definition.
void explain(int32_t number, const char *text, uint64_t len, const kavo_alphabet *alphabet,
             int32_t size, const given_text &given, char *reason);

}  // namespace

// `out` needs room for `len` bytes in the worst case, and no terminator is written; callers must
// use the returned length.
extern "C" uint64_t kavo_strip_space(const char *text, uint64_t len, char *out) {
  uint64_t kept = 0;
  for (uint64_t i = 0; i < len; i++)
    if (!is_space(text[i])) out[kept++] = text[i];
  return kept;
}

extern "C" void kavo_enc_explain(int32_t number, const char *text, uint64_t len,
                                 const kavo_alphabet *alphabet, int32_t size, char *reason) {
  explain(number, text, len, alphabet, size, given_text{nullptr, 0}, reason);
}

extern "C" void kavo_enc_explain_spaced(int32_t number, const char *text, uint64_t len,
                                        const kavo_alphabet *alphabet, int32_t size, char *reason) {
  // Set before the allocation, so that a failed one leaves an empty phrase and not an unset
  // buffer.
  reason[0] = '\0';
  kavo_scratch<char, stack_bytes> bare(len > 0 ? len : 1);
  if (!bare.ok()) return;
  const uint64_t kept = kavo_strip_space(text, len, bare.data());
  explain(number, bare.data(), kept, alphabet, size, given_text{text, len}, reason);
}

namespace {

// The checks build on each other: each later phrase is true only because the earlier faults were
// ruled out, so their order must be kept.
void explain(int32_t number, const char *text, uint64_t len, const kavo_alphabet *alphabet,
             int32_t size, const given_text &given, char *reason) {
  reason[0] = '\0';
  const char *name = kavo_enc_name_all(number);
  if (name == nullptr) return;
  if (number == KAVO_ENC_PROQUINT || number == KAVO_ENC_WORDS) {
    kavo_scratch<uint8_t, stack_bytes> out(kavo_dec_max_len(len));
    const int32_t count =
        out.ok() ? kavo_decode_all(number, text, len, nullptr, -1, out.data()) : -1;
    if (count >= 0 && size >= 0 && count != size) {
      snprintf(reason, KAVO_REASON_BUFFER, "it decodes to %d bytes where `size` is %d", count,
               size);
    } else {
      kavo_reason_set(number == KAVO_ENC_PROQUINT
                          ? "it is not a run of whole proquints (five letters each)"
                          : "a word is not in the list of 65,536 words",
                      reason);
    }
    return;
  }
  const int32_t bits = kavo_enc_bits_per_symbol[number];
  // Trailing "=" are left out so that they are not reported as bad symbols. In "Q=UI" the "=" is
  // not trailing, stays counted and is named at position 2.
  uint64_t symbols = len;
  if (kavo_enc_padding[number] != KAVO_PAD_NONE) {
    while (symbols > 0 && text[symbols - 1] == padding) symbols--;
  }
  if (explain_symbols(number, text, symbols, alphabet, given, reason)) return;
  if (kavo_enc_padding[number] != KAVO_PAD_NONE &&
      kavo_unpadded_len(text, len, bits, kavo_enc_padding[number] == KAVO_PAD_REQUIRED) < 0) {
    // With no "=" at all the total length is at fault: a quantum is 8 symbols at 5 bits and 4 at 6
    // bits.
    if (symbols == len) {
      snprintf(reason, KAVO_REASON_BUFFER,
               "it has no RFC 4648 padding: its length %llu is no multiple of %d",
               static_cast<unsigned long long>(len), bits == 5 ? 8 : 4);
    } else {
      snprintf(reason, KAVO_REASON_BUFFER,
               "its padding of %llu '=' is not what RFC 4648 writes after %llu symbols",
               static_cast<unsigned long long>(len - symbols),
               static_cast<unsigned long long>(symbols));
    }
    return;
  }
  kavo_scratch<uint8_t, stack_bytes> out(kavo_dec_max_len(len));
  if (!out.ok()) return;
  // Decoded with size -1, which turns the size check off, so a sound text of the wrong byte count
  // is told apart from a malformed one.
  const int32_t count = kavo_decode_all(number, text, len, alphabet, -1, out.data());
  if (count >= 0) {
    if (size >= 0 && count != size)
      snprintf(reason, KAVO_REASON_BUFFER, "it decodes to %d bytes where `size` is %d", count,
               size);
    return;
  }
  // Must come before the width search below, which steps up one byte at a time; this limit bounds
  // its work.
  if (kavo_enc_is_radix(number) && len > kavo_dec_radix_max_text(number, alphabet)) {
    snprintf(reason, KAVO_REASON_BUFFER,
             "its length %llu is past the longest text in %s, of %d bytes",
             static_cast<unsigned long long>(len), name, KAVO_RADIX_MAX_BYTES);
    return;
  }
  // Hex reads through "-"; the length that counts is that of the digits.
  uint64_t digits = symbols;
  if (number == KAVO_ENC_HEX) {
    digits = 0;
    for (uint64_t i = 0; i < len; i++) digits += text[i] != '-';
  }
  // Proquints and words have returned by now, so zero bits means a radix encoding. Base58 is left
  // out because its length varies with the value.
  const bool fixed_width = bits == 0 && number != KAVO_ENC_BASE58;
  // Rounds down to whole bytes and back: at 6 bits a symbol, 5 symbols give 30 bits, so 3 bytes,
  // which take 4 symbols and not 5.
  if (bits > 0 && digits != kavo_bits_text_len(digits * static_cast<uint64_t>(bits) / 8, bits, 0)) {
    snprintf(reason, KAVO_REASON_BUFFER, "its length %llu is the length of no byte count in %s",
             static_cast<unsigned long long>(digits), name);
    return;
  }
  if (fixed_width) {
    const int32_t radix = number == KAVO_ENC_ALPHABET && alphabet != nullptr
                              ? alphabet->count
                              : kavo_builtin_alphabet(number)->count;
    // Finds the largest byte count whose width fits. In radix 62, 2 bytes take 3 digits and 3
    // bytes take 5, so a length of 4 stops at n = 2 and is refused.
    uint64_t n = 0;
    while (kavo_radix_width(n + 1, radix) <= digits) n++;
    if (kavo_radix_width(n, radix) != digits) {
      snprintf(reason, KAVO_REASON_BUFFER, "its length %llu is the length of no byte count in %s",
               static_cast<unsigned long long>(digits), name);
      return;
    }
  }
  // Symbols, padding and length have passed, so only leftover bits remain: "QR" in base64 carries
  // 12 bits, one byte and then 0001. `KAVO_ENC_BASE32` is right-aligned, its spare bits lead, and
  // an excess there is a value too large.
  if (bits > 0 && number != KAVO_ENC_BASE32) {
    kavo_reason_set("the unused bits of its last character are not zero", reason);
    return;
  }
  // For example, two radix 62 digits stand for one byte but can count to 3843, so anything above
  // 255 ends here.
  kavo_reason_set("its value is past the largest its length holds", reason);
}

}  // namespace
