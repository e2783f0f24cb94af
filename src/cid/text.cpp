// CID texts. A version-0 CID is written as its 34 bytes in base58btc, 46
// characters that always start "Qm"; a version-1 CID as a multibase text, one
// prefix character naming the encoding of the binary CID that follows.
#include <stdint.h>
#include <string.h>

#include "../kavo.h"
#include "../shared/padding.h"
#include "../shared/symbols.h"
#include "cid_internal.h"

namespace {

using kavo_cid::Multibase;

const uint64_t kV0TextLen = 46;
const uint64_t kV0Size = 34;
const char kV0Lead = 'Q';
const char kV0Second = 'm';
const char kCanonicalPrefix = 'b';
const int32_t kCanonicalBits = 5;
const int32_t kKeepZeros = 1;
const int32_t kLeftAligned = 0;
const int32_t kAnySize = -1;
const int32_t kPaddingRequired = 1;

// Decodes the text after a multibase prefix; the byte count or a negative
// engine result.
int32_t decode(const Multibase *row, const char *text, uint64_t len, uint8_t *bytes) {
  kavo_alphabet alphabet;
  if (kavo_cid::alphabet_of(row, &alphabet) != 0) return KAVO_ENC_REFUSED;
  if (row->bits == kavo_cid::kRadix)
    return kavo_dec_radix(text, len, &alphabet, kKeepZeros, kAnySize, bytes);
  if (row->padded) {
    int64_t n = kavo_unpadded_len(text, len, row->bits, kPaddingRequired);
    if (n < 0) return KAVO_ENC_REFUSED;
    len = static_cast<uint64_t>(n);
  }
  return kavo_dec_bits(text, len, row->bits, kLeftAligned, alphabet.value_of, kAnySize, bytes);
}

int32_t read_v0_text(const char *text, uint64_t len, uint8_t *bytes, kavo_cid_info *info) {
  if (text[1] != kV0Second) return KAVO_CID_INVALID;
  kavo_alphabet base58;
  if (kavo_alphabet_init(&base58, kavo_symbols::kBase58, strlen(kavo_symbols::kBase58)) != 0)
    return KAVO_CID_INVALID;
  int32_t size = kavo_dec_radix(text, len, &base58, kKeepZeros, kAnySize, bytes);
  if (size < 0 || static_cast<uint64_t>(size) != kV0Size) return KAVO_CID_INVALID;
  return kavo_cid_read(bytes, kV0Size, info);
}

}  // namespace

extern "C" int32_t kavo_cid_parse(const char *text, uint64_t len, uint8_t *bytes,
                                  kavo_cid_info *info) {
  if (len < 2) return KAVO_CID_INVALID;
  if (len == kV0TextLen && text[0] == kV0Lead) return read_v0_text(text, len, bytes, info);

  const Multibase *row = kavo_cid::multibase_find(text[0]);
  if (row == nullptr) return KAVO_CID_INVALID;
  int32_t size = decode(row, text + 1, len - 1, bytes);
  if (size <= 0) return KAVO_CID_INVALID;

  kavo_cid_info scratch;
  int32_t level = kavo_cid_read(bytes, static_cast<uint64_t>(size), &scratch);
  // A multibase text must hold version 1: version 0 has only its "Qm" form,
  // so each CID keeps a single canonical text.
  if (level > KAVO_CID_INVALID && scratch.version != 1) return KAVO_CID_INVALID;
  *info = scratch;
  return level;
}

extern "C" int32_t kavo_cid_text(const uint8_t *bytes, uint64_t len, char *out) {
  kavo_cid_info info;
  if (kavo_cid_read(bytes, len, &info) == KAVO_CID_INVALID) return -1;

  if (info.version == 1) {
    const Multibase *row = kavo_cid::multibase_find(kCanonicalPrefix);
    out[0] = kCanonicalPrefix;
    int32_t n = kavo_enc_bits(bytes, len, kCanonicalBits, kLeftAligned, row->symbols, out + 1);
    // Also refuses a text too long to count in 32 bits.
    if (n < 0 || n == INT32_MAX) return -1;
    return n + 1;
  }
  kavo_alphabet base58;
  if (kavo_alphabet_init(&base58, kavo_symbols::kBase58, strlen(kavo_symbols::kBase58)) != 0)
    return -1;
  int32_t n = kavo_enc_radix(bytes, len, &base58, kKeepZeros, out);
  return n < 0 ? -1 : n;
}
