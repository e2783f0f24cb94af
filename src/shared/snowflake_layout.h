// The Snowflake width, shared by its codec (src/codecs/xid_objectid_snowflake.cpp),
// its generator (src/generate/snowflake.cpp) and its record. A Snowflake is
// an unsigned 64-bit number whose parts (time, node, sequence) the caller's
// layout places; its bytes are the number, big-endian, and its text the
// number in decimal:
//
//   byte  0                                              8
//         +----------------------------------------------+
//         | the caller's layout of 64 bits, high to low  |
//         +----------------------------------------------+
#ifndef KAVO_SHARED_SNOWFLAKE_LAYOUT_H
#define KAVO_SHARED_SNOWFLAKE_LAYOUT_H

namespace kavo_snowflake {

constexpr int kWidth = 8;
constexpr int kTextMin = 1;   // "0"
constexpr int kTextMax = 20;  // 18446744073709551615, the largest 64-bit number

}  // namespace kavo_snowflake

#endif  // KAVO_SHARED_SNOWFLAKE_LAYOUT_H
