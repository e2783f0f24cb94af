// The body of the per-record codec fuzzers: arbitrary text into a record's
// `parse`, copied to a buffer of exactly its length so that ASan sees any
// read past the end. Whatever parse accepts is formatted; the canonical text
// must parse again to the same bytes, prefix and status, and format to
// itself; the text is canonical exactly when it is that text. The time check and fields run on every accepted identifier.
#ifndef KAVO_FUZZ_CODEC_FUZZ_H
#define KAVO_FUZZ_CODEC_FUZZ_H

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "idvec/planes.h"
#include "kavo.h"

inline int fuzz_codec(const kavo_format &record, const uint8_t *data, size_t size) {
  std::vector<char> text(data, data + size);
  // Exactly `width` bytes, as the bytes routine hands parse a matrix column.
  std::vector<uint8_t> bytes(record.width);
  kavo_context context;
  context.canonical = 0;
  int status = record.parse(text.data(), size, KAVO_FORM_DEFAULT, bytes.data(), &context);
  if (status < KAVO_PARSE_INVALID || status > KAVO_PARSE_TIMED) abort();
  if (context.prefix_len > 63) abort();
  if (status == KAVO_PARSE_INVALID) return 0;

  char canonical[KAVO_TEXT_BUFFER];
  uint64_t n = record.format(bytes.data(), KAVO_FORM_DEFAULT, &context, canonical);
  if (n == 0 || n > KAVO_TEXT_BUFFER) abort();
  std::vector<char> copy(canonical, canonical + n);
  std::vector<uint8_t> again(record.width);
  kavo_context context2;
  if (record.parse(copy.data(), n, KAVO_FORM_DEFAULT, again.data(), &context2) != status) abort();
  if (memcmp(again.data(), bytes.data(), record.width) != 0) abort();
  if (context2.prefix_len != context.prefix_len ||
      memcmp(context2.prefix, context.prefix, context.prefix_len) != 0)
    abort();
  // Identifier vectors trust a text they hold only when it is canonical.
  bool same = n == size && memcmp(canonical, data, size) == 0;
  if (kavo_id_text_canonical(&record, text.data(), size, bytes.data(), &context) !=
      static_cast<int>(same))
    abort();
  char twice[KAVO_TEXT_BUFFER];
  if (record.format(again.data(), KAVO_FORM_DEFAULT, &context2, twice) != n ||
      memcmp(twice, canonical, n) != 0)
    abort();

  record.time_in_range(bytes.data(), 0.0, 0.0);
  record.time_in_range(bytes.data(), NAN, 0.0);
  kavo_fields fields;
  record.fields(bytes.data(), &context, &fields);
  if (fields.time_ns < 0 || fields.time_ns > 999999999) abort();
  if (strlen(fields.node) >= sizeof fields.node || strlen(fields.random) >= sizeof fields.random)
    abort();
  record.format(bytes.data(), KAVO_FORM_DEFAULT, nullptr, canonical);
  return 0;
}

#endif
