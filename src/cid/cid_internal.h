// Pieces shared by the files of src/cid and by nothing else.
#ifndef KAVO_CID_INTERNAL_H
#define KAVO_CID_INTERNAL_H

#include "../kavo.h"
#include "../shared/format_operations.h"

namespace kavo_cid {

// The digest length a hash function code requires, or -1 when the code is no
// hash function in the table, or accepts any length.
int32_t required_digest_len(uint64_t code);

// Group width of a multibase read as one big number (leading-zero radix
// mode: each leading zero symbol stands for one zero byte).
const int32_t kRadix = 0;

// One multibase: its prefix character, its bits per symbol (4, 5 or 6) or
// kRadix, whether RFC 4648 padding is required, and its symbols.
struct Multibase {
  char prefix;
  int32_t bits;
  bool padded;
  const char *symbols;
};

// The row for a prefix character, or null when CIDs are not read in it.
const Multibase *multibase_find(char prefix);
// Builds the row's alphabet record: 0, or -1 (never for the built-in rows).
int32_t alphabet_of(const Multibase *row, kavo_alphabet *alphabet);

}  // namespace kavo_cid

#endif
