// Identifiers in byte planes: order and rows (src/idvec/planes.cpp),
// and the status of bytes from outside (src/idvec/bytes_status.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "idvec/planes.h"
#include "kavo.h"

namespace {

// n elements of `width` bytes as rows, and the same as planes.
struct Sample {
  uint32_t width;
  std::vector<uint8_t> rows;
  std::vector<std::vector<uint8_t>> planes;
  std::vector<const uint8_t *> pointers;

  Sample(uint32_t w, const std::vector<uint8_t> &bytes) : width(w), rows(bytes) {
    uint64_t n = bytes.size() / w;
    planes.assign(w, std::vector<uint8_t>(n));
    std::vector<uint8_t *> out;
    for (auto &p : planes) out.push_back(p.data());
    kavo_planes_from_rows(rows.data(), w, n, out.data());
    for (auto &p : planes) pointers.push_back(p.data());
  }
  uint64_t n() const { return rows.size() / width; }
};

std::vector<uint64_t> rows_for(uint64_t n, uint32_t width) {
  return std::vector<uint64_t>(n * kavo_sorted_words(width) + 1);
}

std::vector<int32_t> order_of(const Sample &s) {
  std::vector<int32_t> order(s.n());
  std::vector<uint64_t> rows = rows_for(s.n(), s.width);
  EXPECT_GE(kavo_planes_order(s.pointers.data(), s.width, s.n(), order.data(), rows.data()), 0);
  return order;
}

// The reference: a stable sort of the rows by memcmp.
std::vector<int32_t> reference_order(const Sample &s) {
  std::vector<int32_t> order(s.n());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return memcmp(&s.rows[a * s.width], &s.rows[b * s.width], s.width) < 0;
  });
  return order;
}

std::vector<uint8_t> random_rows(uint64_t n, uint32_t width, uint32_t fixed, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rows(n * width);
  for (uint64_t i = 0; i < n; i++)
    for (uint32_t k = 0; k < width; k++)
      rows[i * width + k] =
          k < fixed ? 0x01 : static_cast<uint8_t>(random() % (k % 3 == 0 ? 4 : 256));
  return rows;
}

TEST(PlanesOrder, SortsByBytesStablyAtEverySize) {
  // Few elements go by insertion, many by buckets; shared leading bytes and
  // bytes of few values make ties and skipped planes.
  for (uint64_t n : {0u, 1u, 2u, 23u, 24u, 25u, 1000u, 20000u}) {
    Sample s(16, random_rows(n, 16, 6, static_cast<unsigned>(n)));
    EXPECT_EQ(order_of(s), reference_order(s)) << n;
  }
}

TEST(PlanesSort, SortsThePresentElementsOfEveryWidth) {
  // Every identifier width (and one shorter than a word), with elements
  // left out by their presence flag; bytes of few values make long runs of
  // equal keys, which must keep their order and compare equal whatever
  // their indices.
  for (uint32_t width : {3u, 8u, 12u, 16u, 20u}) {
    for (uint64_t n : {0u, 1u, 31u, 33u, 1025u, 30000u}) {
      const uint64_t distinct = n / 16 + 1;
      std::vector<uint8_t> keys =
          random_rows(distinct, width, width / 4, static_cast<unsigned>(n + width));
      std::vector<uint8_t> bytes;
      for (uint64_t i = 0; i < n; i++) {
        auto key = keys.begin() + (i * 7919 % distinct) * width;
        bytes.insert(bytes.end(), key, key + width);
      }
      // The same rows in order too, which the sort finds and keeps.
      std::vector<uint8_t> in_order;
      for (int32_t e : reference_order(Sample(width, bytes)))
        in_order.insert(in_order.end(), bytes.begin() + e * width, bytes.begin() + (e + 1) * width);
      for (const auto *input : {&bytes, &in_order}) {
        Sample s(width, *input);
        std::vector<uint8_t> present(n);
        for (uint64_t i = 0; i < n; i++) present[i] = i % 7 != 3;
        std::vector<uint64_t> rows = rows_for(n, width);
        kavo_sorted sorted;
        ASSERT_EQ(
            kavo_planes_sort(s.pointers.data(), width, present.data(), n, rows.data(), &sorted), 0);
        std::vector<int32_t> expected;
        for (int32_t e : reference_order(s))
          if (present[e]) expected.push_back(e);
        ASSERT_EQ(sorted.n, expected.size()) << width << " " << n;
        for (uint64_t r = 0; r < sorted.n; r++) {
          ASSERT_EQ(kavo_sorted_index(&sorted, r), static_cast<uint32_t>(expected[r]))
              << width << " " << n;
          if (r == 0) continue;
          int c = memcmp(&s.rows[expected[r] * width], &s.rows[expected[r - 1] * width], width);
          ASSERT_EQ(kavo_sorted_compare(&sorted, r, &sorted, r - 1), c > 0 ? 1 : c < 0 ? -1 : 0);
          ASSERT_EQ(kavo_sorted_compare(&sorted, r - 1, &sorted, r), c > 0 ? -1 : c < 0 ? 1 : 0);
        }
      }
    }
  }
}

TEST(PlanesOrder, KeepsSortedInputAndTiesInPlace) {
  std::vector<uint8_t> rows;
  for (int i = 0; i < 100; i++)
    for (int k = 0; k < 8; k++) rows.push_back(k == 7 ? static_cast<uint8_t>(i / 3) : 0);
  Sample s(8, rows);
  std::vector<int32_t> identity(100);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(order_of(s), identity);
  // Equal elements (all zero) keep their order.
  Sample zeros(12, std::vector<uint8_t>(12 * 50, 0));
  std::vector<int32_t> fifty(50);
  std::iota(fifty.begin(), fifty.end(), 0);
  EXPECT_EQ(order_of(zeros), fifty);
}

TEST(PlanesOrder, FindsInputInOrderOrInReverseAcrossBlocks) {
  // Runs of equal rows (1 to 3 long) rising, then the same rows reversed,
  // and a sorted vector with one row out of place at the end; widths below,
  // at and above eight bytes.
  for (uint32_t width : {3u, 8u, 17u}) {
    for (uint64_t n : {2u, 2048u, 2049u, 5000u}) {
      std::vector<uint8_t> rising;
      for (uint64_t i = 0; i < n; i++)
        for (uint32_t k = 0; k < width; k++)
          rising.push_back(k + 2 == width   ? static_cast<uint8_t>((i / 3) >> 8)
                           : k + 1 == width ? static_cast<uint8_t>(i / 3)
                                            : 0x5A);
      std::vector<uint8_t> falling;
      for (uint64_t i = n; i-- > 0;)
        falling.insert(falling.end(), rising.begin() + i * width, rising.begin() + (i + 1) * width);
      std::vector<uint8_t> late(rising.begin() + width, rising.end());
      late.insert(late.end(), rising.begin(), rising.begin() + width);
      for (const auto *rows : {&rising, &falling, &late}) {
        Sample s(width, *rows);
        std::vector<int32_t> order(n);
        std::vector<uint64_t> sort_rows = rows_for(n, width);
        int32_t in_order =
            kavo_planes_order(s.pointers.data(), width, n, order.data(), sort_rows.data());
        EXPECT_EQ(order, reference_order(s)) << width << " " << n;
        std::vector<int32_t> identity(n);
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(in_order, order == identity ? 1 : 0) << width << " " << n;
        std::vector<int8_t> step(n);
        kavo_planes_steps(s.pointers.data(), width, 0, static_cast<uint32_t>(n), step.data());
        for (uint64_t i = 1; i < n; i++)
          ASSERT_EQ(step[i],
                    -kavo_planes_compare(s.pointers.data(), i - 1, s.pointers.data(), i, width))
              << width << " " << n << " " << i;
        EXPECT_EQ(step[0], 1);
      }
    }
  }
}

TEST(PlanesCompare, IsByteOrderFirstByteFirst) {
  Sample s(2, {0x00, 0xFF, 0x01, 0x00, 0x01, 0x00});
  EXPECT_EQ(kavo_planes_compare(s.pointers.data(), 0, s.pointers.data(), 1, 2), -1);
  EXPECT_EQ(kavo_planes_compare(s.pointers.data(), 1, s.pointers.data(), 0, 2), 1);
  EXPECT_EQ(kavo_planes_compare(s.pointers.data(), 1, s.pointers.data(), 2, 2), 0);
}

TEST(RowsAndPlanes, RoundTripAcrossBlocks) {
  std::vector<uint8_t> rows = random_rows(5000, 17, 0, 7);
  Sample s(17, rows);
  std::vector<uint8_t> back(rows.size());
  kavo_rows_from_planes(s.pointers.data(), 17, s.n(), back.data());
  EXPECT_EQ(back, rows);
}

// Writes value i + 1 to each index of `order` in turn, as ranks, flags or
// positions are written in the order of sorted rows; indices left out of
// `order` (NA, which the sort leaves out) keep -1.
std::vector<int32_t> scattered(const std::vector<uint32_t> &order, uint64_t n, bool buckets) {
  std::vector<int32_t> out(n, -1);
  std::vector<uint64_t> pairs(n);
  kavo_scatter scatter;
  kavo_scatter_start(&scatter, out.data(), n, buckets ? pairs.data() : nullptr);
  for (size_t i = 0; i < order.size(); i++)
    kavo_scatter_put(&scatter, order[i], static_cast<int32_t>(i + 1));
  kavo_scatter_finish(&scatter);
  return out;
}

TEST(Scatter, BucketsWriteWhatDirectWritesDo) {
  std::mt19937 random(11);
  for (uint64_t n : {1, 2, 3, 4, 5, 17, 1000, 4096, 70000}) {
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<uint32_t> some(order.begin(), order.begin() + static_cast<long>(n / 3));
    std::vector<uint32_t> reversed(order.size());
    std::iota(reversed.rbegin(), reversed.rend(), 0u);
    // Slices of 4 elements, of 2^10 and the default; 70000 elements in
    // slices of 4 take more than the most buckets, so wider slices.
    for (uint32_t bits : {2u, 10u, 0u}) {
      kavo_scatter_configure(1, bits);
      for (const auto *which : {&order, &some, &reversed}) {
        SCOPED_TRACE(testing::Message() << "n " << n << ", bits " << bits);
        EXPECT_EQ(scattered(*which, n, true), scattered(*which, n, false));
      }
    }
  }
  kavo_scatter_configure(0, 0);
  EXPECT_EQ(kavo_scatter_pairs(1000), 0u);
  EXPECT_EQ(kavo_scatter_pairs(kavo_scatter_from()), kavo_scatter_from());
}

TEST(BytesStatus, RefusesBytesWithoutTextAndKeepsTheTextsStatus) {
  std::vector<uint8_t> ones(8, 0xFF), zeros(16, 0);
  EXPECT_EQ(kavo_id_bytes_status(&kavo_fmt_scru64, ones.data(), nullptr), KAVO_PARSE_INVALID);
  EXPECT_NE(kavo_id_bytes_status(&kavo_fmt_snowflake, ones.data(), nullptr), KAVO_PARSE_INVALID);
  // The nil UUID is valid; its status is the one its text parses to.
  char text[KAVO_TEXT_BUFFER];
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  uint64_t length = kavo_fmt_uuid.format(zeros.data(), KAVO_FORM_DEFAULT, nullptr, text);
  EXPECT_EQ(kavo_id_bytes_status(&kavo_fmt_uuid, zeros.data(), nullptr),
            kavo_fmt_uuid.parse(text, length, KAVO_FORM_DEFAULT, bytes, &context));
}

}  // namespace
