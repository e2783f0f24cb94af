// Arbitrary bytes as identifiers of a fixed-width format, as identifier
// vectors take them from raw matrices, BLOBs and numbers: the first byte
// picks the format, the rest are whole identifiers. Bytes with a status
// must format to a text that reads back as themselves, and the order of the
// elements must sort them stably by their bytes, with or without the
// elements marked NA, as matching relies on.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "fixed_records.h"
#include "idvec/planes.h"
#include "kavo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const kavo_format *record = &fuzz_fixed_record(data[0]);
  const uint32_t width = record->width;
  const uint64_t n = (size - 1) / width;
  const uint8_t *rows = data + 1;

  for (uint64_t i = 0; i < n; i++) {
    std::vector<uint8_t> bytes(rows + i * width, rows + (i + 1) * width);
    if (kavo_id_bytes_status(record, bytes.data(), nullptr) == KAVO_PARSE_INVALID) continue;
    char text[KAVO_TEXT_BUFFER];
    uint64_t length = record->format(bytes.data(), KAVO_FORM_DEFAULT, nullptr, text);
    std::vector<char> copy(text, text + length);
    std::vector<uint8_t> again(width);
    kavo_context context;
    if (record->parse(copy.data(), length, KAVO_FORM_DEFAULT, again.data(), &context) ==
            KAVO_PARSE_INVALID ||
        memcmp(again.data(), bytes.data(), width) != 0)
      abort();
  }

  std::vector<std::vector<uint8_t>> planes(width, std::vector<uint8_t>(n));
  std::vector<uint8_t *> out;
  std::vector<const uint8_t *> in;
  for (auto &p : planes) {
    out.push_back(p.data());
    in.push_back(p.data());
  }
  kavo_planes_from_rows(rows, width, n, out.data());
  std::vector<int32_t> order(n);
  std::vector<uint64_t> sort_rows(n * kavo_sorted_words(width) + 1);
  if (kavo_planes_order(in.data(), width, n, order.data(), sort_rows.data()) < 0) abort();
  std::vector<bool> seen(n, false);
  for (uint64_t i = 0; i < n; i++) {
    if (order[i] < 0 || static_cast<uint64_t>(order[i]) >= n || seen[order[i]]) abort();
    seen[order[i]] = true;
    if (i > 0) {
      int c = memcmp(rows + order[i - 1] * width, rows + order[i] * width, width);
      if (c > 0 || (c == 0 && order[i - 1] > order[i])) abort();
    }
  }

  // Leaving elements out (NA) keeps the others in the same order; rows
  // compare as their bytes do.
  std::vector<uint8_t> present(n);
  for (uint64_t i = 0; i < n; i++) present[i] = rows[i * width + width - 1] & 1;
  kavo_sorted sorted;
  if (kavo_planes_sort(in.data(), width, present.data(), n, sort_rows.data(), &sorted) != 0)
    abort();
  uint64_t r = 0;
  for (uint64_t i = 0; i < n; i++) {
    if (!present[order[i]]) continue;
    if (r >= sorted.n || kavo_sorted_index(&sorted, r) != static_cast<uint32_t>(order[i])) abort();
    if (r > 0) {
      int c =
          memcmp(rows + order[i] * width, rows + kavo_sorted_index(&sorted, r - 1) * width, width);
      if (kavo_sorted_compare(&sorted, r, &sorted, r - 1) != (c > 0) - (c < 0)) abort();
    }
    r++;
  }
  if (r != sorted.n) abort();

  return 0;
}
