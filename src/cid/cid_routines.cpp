// kavo_c_cid_parse and kavo_c_cid_text: CID texts taken apart into six
// columns, and canonical texts written from binary CIDs.
#include <stdio.h>
#include <string.h>

#include "../kavo_host.h"

namespace {

// The order ties three things together: the entries index kColumnNames and kColumnTypes and pick
// the vectors out of the result. A new column goes before N_COLUMNS and needs its name and type at
// the same position.
enum Column { LEVEL, VERSION, CODEC, HASH, DIGEST, BYTES, N_COLUMNS };

const char *const kColumnNames[N_COLUMNS] = {"level", "version", "codec",
                                             "hash",  "digest",  "bytes"};
const SEXPTYPE kColumnTypes[N_COLUMNS] = {INTSXP, INTSXP, STRSXP, STRSXP, STRSXP, VECSXP};

// Room for the binary a text decodes to, and for a CID's text.
const uint64_t kDecodeSlack = 8;
const uint64_t kTextSlack = 8;
// "0x" and up to sixteen hexadecimal digits, terminated.
const size_t kLabelBuffer = 24;
const int32_t kHexBits = 4;
const int32_t kBase32Bits = 5;

// The multicodec name of a code, or its hexadecimal number.
SEXP codec_label(uint64_t code) {
  const char *name = kavo_multicodec_name(code);
  if (name != nullptr) return kavo_mkchar(name, strlen(name));
  char label[kLabelBuffer];
  int n = snprintf(label, sizeof label, "0x%llx", static_cast<unsigned long long>(code));
  return kavo_mkchar(label, static_cast<uint64_t>(n));
}

// The hex buffer comes from R_alloc and is released by the caller's vmaxset, so this has to run
// between a vmaxget and a vmaxset. The length is doubled as a double, which cannot wrap around as
// an integer could.
SEXP digest_hex(const uint8_t *digest, uint64_t len) {
  kavo_check_string_len(2.0 * static_cast<double>(len));  // before the buffer is taken
  char *hex = R_alloc(2 * len + 1, 1);
  const char *digits = kavo_builtin_alphabet(KAVO_ENC_HEX)->symbols;
  int32_t n = kavo_enc_bits(digest, len, kHexBits, 0, digits, hex);
  return n < 0 ? NA_STRING : kavo_mkchar(hex, static_cast<uint64_t>(n));
}

}  // namespace

extern "C" SEXP kavo_c_cid_parse(SEXP x) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  R_xlen_t n = XLENGTH(x);

  // Protecting the list also protects the column vectors it holds, so one UNPROTECT at the end is
  // enough.
  SEXP columns = PROTECT(kavo_columns(N_COLUMNS, kColumnNames, kColumnTypes, n));
  int *level = INTEGER(VECTOR_ELT(columns, LEVEL));
  int *version = INTEGER(VECTOR_ELT(columns, VERSION));
  SEXP codec = VECTOR_ELT(columns, CODEC), hash = VECTOR_ELT(columns, HASH),
       digest = VECTOR_ELT(columns, DIGEST), bytes = VECTOR_ELT(columns, BYTES);

  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(STRING_ELT(x, i))));
    // Marks the R_alloc stack, so that the buffers of each element are released at the end of its
    // round instead of piling up until the call returns.
    const void *mark = vmaxget();
    SEXP element = STRING_ELT(x, i);
    uint8_t *binary = nullptr;
    kavo_cid_info info;
    int grade = NA_INTEGER;
    if (element != NA_STRING) {
      uint64_t len = static_cast<uint64_t>(LENGTH(element));
      binary = reinterpret_cast<uint8_t *>(R_alloc(len + kDecodeSlack, 1));
      grade = kavo_cid_parse(CHAR(element), len, binary, &info);
    }
    // The level keeps two cases apart that look alike in the text columns: a missing input gives
    // NA, a refused text gives KAVO_CID_INVALID. `info` is never filled for a missing input, so it
    // is read only in the other branch.
    level[i] = grade;
    if (grade == NA_INTEGER || grade == KAVO_CID_INVALID) {
      version[i] = NA_INTEGER;
      SET_STRING_ELT(codec, i, NA_STRING);
      SET_STRING_ELT(hash, i, NA_STRING);
      SET_STRING_ELT(digest, i, NA_STRING);
    } else {
      // Every other grade fills the columns, a bad digest length included, so a caller has to look
      // at the level to notice one.
      version[i] = info.version;
      SET_STRING_ELT(codec, i, codec_label(info.codec));
      SET_STRING_ELT(hash, i, codec_label(info.hash));
      SET_STRING_ELT(digest, i, digest_hex(binary + info.digest_off, info.digest_len));
      SEXP raw = Rf_allocVector(RAWSXP, static_cast<R_xlen_t>(info.size));
      // The new raw vector is stored in the protected list at once, before anything else can
      // allocate and trigger a collection. `binary` is R_alloc memory and stays valid meanwhile.
      SET_VECTOR_ELT(bytes, i, raw);
      if (info.size > 0) memcpy(RAW(raw), binary, info.size);
    }
    vmaxset(mark);
  }
  UNPROTECT(1);
  return columns;
}

extern "C" SEXP kavo_c_cid_text(SEXP x) {
  R_xlen_t n = XLENGTH(x);
  SEXP texts = PROTECT(Rf_allocVector(STRSXP, n));
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(Rf_xlength(VECTOR_ELT(x, i))));
    SEXP element = VECTOR_ELT(x, i);
    // Elements that are not raw vectors, such as NULL, become NA and do not raise an error.
    if (TYPEOF(element) != RAWSXP) {
      SET_STRING_ELT(texts, i, NA_STRING);
      continue;
    }
    uint64_t len = static_cast<uint64_t>(XLENGTH(element));
    kavo_cid_info info;
    // Reading comes first because the version it finds decides whether the text length has to be
    // checked below. Bytes that are no CID become NA.
    if (kavo_cid_read(RAW(element), len, &info) == KAVO_CID_INVALID) {
      SET_STRING_ELT(texts, i, NA_STRING);
      continue;
    }
    // Version 1 is written as "b" and the base32 of the whole binary.
    if (info.version == 1)
      kavo_check_string_len(static_cast<double>(1 + (8 * len + kBase32Bits - 1) / kBase32Bits));
    const void *mark = vmaxget();
    // Two characters per byte plus the slack cover base32 with its prefix: 36 bytes are 288 bits,
    // so 58 symbols and the "b" make 59, and the buffer holds 80.
    char *out = R_alloc(2 * len + kTextSlack, 1);
    int32_t written = kavo_cid_text(RAW(element), len, out);
    SET_STRING_ELT(texts, i,
                   written < 0 ? NA_STRING : kavo_mkchar(out, static_cast<uint64_t>(written)));
    vmaxset(mark);
  }
  UNPROTECT(1);
  return texts;
}
