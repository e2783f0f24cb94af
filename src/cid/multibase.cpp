// The multibase prefixes a CID text may start with: the character that names
// the encoding of the rest, and how to read it. Symbols are case-exact (no
// folding): "b" needs lower-case text, "B" upper-case text.
#include <string.h>

#include "../shared/symbols.h"
#include "cid_internal.h"

namespace kavo_cid {

namespace {

using namespace kavo_symbols;

const Multibase kMultibases[] = {
    {'b', 5, false, kBase32},      {'B', 5, false, kBase32Upper},
    {'c', 5, true, kBase32},       {'C', 5, true, kBase32Upper},
    {'v', 5, false, kBase32Hex},   {'V', 5, false, kBase32HexUpper},
    {'t', 5, true, kBase32Hex},    {'T', 5, true, kBase32HexUpper},
    {'f', 4, false, kBase16},      {'F', 4, false, kBase16Upper},
    {'m', 6, false, kBase64},      {'M', 6, true, kBase64},
    {'u', 6, false, kBase64Url},   {'U', 6, true, kBase64Url},
    {'k', kRadix, false, kBase36}, {'K', kRadix, false, kBase36Upper},
    {'z', kRadix, false, kBase58},
};

}  // namespace

const Multibase *multibase_find(char prefix) {
  for (const Multibase &row : kMultibases)
    if (row.prefix == prefix) return &row;
  return nullptr;
}

int32_t alphabet_of(const Multibase *row, kavo_alphabet *alphabet) {
  return kavo_alphabet_init(alphabet, row->symbols, strlen(row->symbols));
}

}  // namespace kavo_cid
