// The symbols of the standard alphabets (RFC 4648's base16, base32,
// base32hex, base64 and base64url; Crockford's base32, which ULID and
// TypeID write; base36, base58 and base62), in both
// letter cases where a format writes both: one definition for the
// encodings, the CID multibases and the identifier codecs.
#ifndef KAVO_SHARED_SYMBOLS_H
#define KAVO_SHARED_SYMBOLS_H

namespace kavo_symbols {

inline constexpr char kBase16[] = "0123456789abcdef";
inline constexpr char kBase16Upper[] = "0123456789ABCDEF";
inline constexpr char kBase32[] = "abcdefghijklmnopqrstuvwxyz234567";
inline constexpr char kBase32Upper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
inline constexpr char kBase32Hex[] = "0123456789abcdefghijklmnopqrstuv";
inline constexpr char kBase32HexUpper[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
inline constexpr char kBase36[] = "0123456789abcdefghijklmnopqrstuvwxyz";
inline constexpr char kBase36Upper[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Bitcoin's base58: no 0, O, I or l.
inline constexpr char kBase58[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
inline constexpr char kBase62[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr char kBase64[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char kBase64Url[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Crockford's base32: no I, L, O or U.
inline constexpr char kCrockford[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr char kCrockfordLower[] = "0123456789abcdefghjkmnpqrstvwxyz";

}  // namespace kavo_symbols

#endif  // KAVO_SHARED_SYMBOLS_H
