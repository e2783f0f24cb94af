// Why a text is not a CID: too short, an unknown multibase prefix, a symbol
// outside the multibase's alphabet, or bytes that are no CID of version 0
// or 1 (a digest length the hash function does not allow among them).
#include <stdio.h>
#include <string.h>

#include "../kavo.h"
#include "../shared/reasons.h"
#include "../shared/scratch.h"
#include "../shared/symbols.h"
#include "cid_internal.h"

namespace {

const uint64_t kMinLength = 2;
const uint64_t kV0TextLen = 46;
const char kV0Lead = 'Q';
const char kV0Second = 'm';
const char kPad = '=';
const uint64_t kDecodeSlack = 8;
const size_t kStackBytes = 256;

bool explain_symbols(const char *text, uint64_t length, char *reason) {
  kavo_alphabet alphabet;
  if (length == kV0TextLen && text[0] == kV0Lead) {
    if (kavo_reason_literal(text, 1, kV0Second, 0, reason)) return true;
    kavo_alphabet_init(&alphabet, kavo_symbols::kBase58, strlen(kavo_symbols::kBase58));
    return kavo_reason_alphabet(text, length, alphabet.value_of, 0, reason);
  }
  const kavo_cid::Multibase *row = kavo_cid::multibase_find(text[0]);
  if (row == nullptr) {
    char phrase[64];
    char shown = text[0] >= 0x21 && text[0] <= 0x7E ? text[0] : '?';
    snprintf(phrase, sizeof phrase, "'%c' is not a multibase prefix that CIDs are read in", shown);
    return kavo_reason_set(phrase, reason);
  }
  if (kavo_cid::alphabet_of(row, &alphabet) != 0) return false;
  uint64_t symbols = length - 1;
  if (row->padded)
    while (symbols > 0 && text[symbols] == kPad) symbols--;
  return kavo_reason_alphabet(text + 1, symbols, alphabet.value_of, 1, reason);
}

}  // namespace

extern "C" void kavo_cid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  if (kavo_reason_length(length, kMinLength, 0, reason) || explain_symbols(text, length, reason))
    return;
  kavo_scratch<uint8_t, kStackBytes> bytes(length + kDecodeSlack);
  if (!bytes.ok()) return;
  kavo_cid_info info;
  kavo_reason_set(kavo_cid_parse(text, length, bytes.data(), &info) == KAVO_CID_BAD_DIGEST
                      ? "the digest length is not the one its hash function makes"
                      : "the bytes are not a CID of version 0 or 1",
                  reason);
}
