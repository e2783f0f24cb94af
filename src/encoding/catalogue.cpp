// The catalogue of binary-to-text encodings: a catalogue number is the index
// of an encoding's name below, and every engine entry point takes it.
#include <string.h>

#include "kavo.h"

static const char *const encoding_names[KAVO_ENC_COUNT] = {
    "hex",        "base32", "base32rfc", "base32pad",  "base32hex", "base36",   "base58",
    "base62",     "base62sort", "base64", "base64url", "base64sort", "alphabet", "proquint",
    "words"};

// A nonzero entry marks a bit-group encoding and gives its group width; the
// engine reads it for text lengths and for the padding quantum.
extern "C" const int32_t kavo_enc_bits_per_symbol[KAVO_ENC_COUNT] = {4, 5, 5, 5, 5, 0, 0, 0,
                                                                     0, 6, 6, 6, 0, 0, 0};

// RFC 4648 padding: "base32pad" and "base64" write it and need it; the
// unpadded RFC forms also read padded texts; the others know no "=".
extern "C" const int32_t kavo_enc_padding[KAVO_ENC_COUNT] = {
    KAVO_PAD_NONE,     KAVO_PAD_NONE,     KAVO_PAD_ACCEPTED, KAVO_PAD_REQUIRED, KAVO_PAD_ACCEPTED,
    KAVO_PAD_NONE,     KAVO_PAD_NONE,     KAVO_PAD_NONE,     KAVO_PAD_NONE,     KAVO_PAD_REQUIRED,
    KAVO_PAD_ACCEPTED, KAVO_PAD_NONE,     KAVO_PAD_NONE,     KAVO_PAD_NONE,     KAVO_PAD_NONE};

extern "C" int32_t kavo_enc_find(const char *name) {
  for (int32_t number = 0; number < KAVO_ENC_COUNT; number++) {
    if (strcmp(name, encoding_names[number]) == 0) return number;
  }
  return -1;
}

extern "C" const char *kavo_enc_name(int32_t number) {
  // Compared as unsigned, so negative numbers fall outside as well.
  if ((uint32_t)number >= (uint32_t)KAVO_ENC_COUNT) return nullptr;
  return encoding_names[number];
}
