// The catalogue of binary-to-text encodings: a catalogue number is the index
// of an encoding's name below, and every engine entry point takes it. The
// thirteen of the catalogue come first; the two padded RFC 4648 encodings
// follow under numbers of their own, so that the thirteen keep theirs.
#include <string.h>

#include "encoding_internal.h"
#include "kavo.h"

static const char *const encoding_names[KAVO_ENC_COUNT] = {
    "hex",      "base32",   "base32rfc",  "base32hex", "base36",
    "base58",   "base62",   "base62sort", "base64url", "base64sort",
    "alphabet", "proquint", "words",      "base32pad", "base64"};

// A nonzero entry marks a bit-group encoding and gives its group width; the
// engine reads it for text lengths and for the padding quantum.
extern "C" const int32_t kavo_enc_bits_per_symbol[KAVO_ENC_COUNT] = {4, 5, 5, 5, 0, 0, 0, 0,
                                                                     6, 6, 0, 0, 0, 5, 6};

// RFC 4648 padding: "base32pad" and "base64" write it and need it; the
// unpadded RFC forms also read padded texts; the others know no "=".
extern "C" const int32_t kavo_enc_padding[KAVO_ENC_COUNT] = {
    KAVO_PAD_NONE, KAVO_PAD_NONE, KAVO_PAD_ACCEPTED, KAVO_PAD_ACCEPTED, KAVO_PAD_NONE,
    KAVO_PAD_NONE, KAVO_PAD_NONE, KAVO_PAD_NONE,     KAVO_PAD_ACCEPTED, KAVO_PAD_NONE,
    KAVO_PAD_NONE, KAVO_PAD_NONE, KAVO_PAD_NONE,     KAVO_PAD_REQUIRED, KAVO_PAD_REQUIRED};

static int32_t find_among(const char *name, int32_t count) {
  for (int32_t number = 0; number < count; number++) {
    if (strcmp(name, encoding_names[number]) == 0) return number;
  }
  return -1;
}

// Compared as unsigned, so negative numbers fall outside as well.
static const char *name_among(int32_t number, int32_t count) {
  if (static_cast<uint32_t>(number) >= static_cast<uint32_t>(count)) return nullptr;
  return encoding_names[number];
}

extern "C" int32_t kavo_enc_find(const char *name) {
  return find_among(name, KAVO_ENC_CATALOGUE_COUNT);
}

extern "C" const char *kavo_enc_name(int32_t number) {
  return name_among(number, KAVO_ENC_CATALOGUE_COUNT);
}

extern "C" int32_t kavo_enc_find_all(const char *name) { return find_among(name, KAVO_ENC_COUNT); }

extern "C" const char *kavo_enc_name_all(int32_t number) {
  return name_among(number, KAVO_ENC_COUNT);
}
