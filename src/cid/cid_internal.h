// Pieces shared by the files of src/cid and by nothing else.
#ifndef KAVO_CID_INTERNAL_H
#define KAVO_CID_INTERNAL_H

#include "../kavo.h"

namespace kavo_cid {

// The digest length a hash function code requires, or -1 when the code is no
// hash function in the table, or accepts any length.
int32_t required_digest_len(uint64_t code);

}  // namespace kavo_cid

#endif
