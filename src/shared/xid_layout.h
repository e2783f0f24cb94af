// The XID and ObjectID layout, shared by their codecs
// (src/codecs/xid_objectid_snowflake.cpp), their generators
// (src/generate/xid_objectid.cpp), their time facts and their records. Both
// lay a 32-bit time in seconds, five middle bytes and a 24-bit counter side
// by side:
//
//   byte  0            4             7         9            12
//         +------------+-------------+---------+------------+
//   XID   | seconds 32 | machine 24  | pid 16  | counter 24 |
//   OID   | seconds 32 | process random 40     | counter 24 |
//         +------------+-----------------------+------------+
#ifndef KAVO_SHARED_XID_LAYOUT_H
#define KAVO_SHARED_XID_LAYOUT_H

namespace kavo_xid {

constexpr int kWidth = 12;               // ObjectID has the same width
constexpr int kXidTextLength = 20;       // base32hex digits
constexpr int kObjectidTextLength = 24;  // hexadecimal digits
constexpr int kSecondsBytes = 4;
constexpr int kSecondsBits = 8 * kSecondsBytes;
constexpr int kMiddleByte = kSecondsBytes;
constexpr int kMachineBytes = 3;  // XID
constexpr int kProcessByte = kMiddleByte + kMachineBytes;
constexpr int kProcessBytes = 2;
constexpr int kCounterByte = kProcessByte + kProcessBytes;
constexpr int kMiddleBytes = kCounterByte - kMiddleByte;  // ObjectID's random value
constexpr int kCounterBytes = kWidth - kCounterByte;

}  // namespace kavo_xid

#endif  // KAVO_SHARED_XID_LAYOUT_H
