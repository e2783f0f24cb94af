#' Read content identifiers
#'
#' Takes content identifiers (CIDs) apart: the version-0 text of 46
#' characters starting `"Qm"`, and version-1 texts in any of seventeen
#' multibases (prefixes `b B c C v V t T f F m M u U k K z`: base32 and
#' base32hex, each in either case, padded or not; base16 in either case;
#' base64 and base64url, padded or not; base36 in either case; base58btc).
#' Symbols must be in the case of their prefix, and padded multibases need
#' exactly the RFC 4648 padding.
#'
#' `level` grades each text: 2 a valid CID; 1 a well-formed CID whose digest
#' length contradicts its hash function (a sha2-256 digest that is not 32
#' bytes long, say); 0 no CID. Texts of level 0 have `NA` in every other
#' column and `NULL` bytes.
#'
#' @param x A character vector of CID texts.
#' @return A data frame with one row per element of `x` and columns `level`
#'   (integer), `version` (integer, 0 or 1), `codec` and `hash` (multicodec
#'   names, or the code in hexadecimal such as `"0x42"` for codes kavo does
#'   not name), `digest` (lower-case hexadecimal) and `bytes` (a list of raw
#'   vectors, the binary CIDs).
#' @seealso [cid_format()] to write binary CIDs back as canonical text.
#' @export
#' @examples
#' cid <- cid_parse(c(
#'   "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU",
#'   "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli",
#'   "not a cid", NA
#' ))
#' cid[, c("level", "version", "codec", "hash")]
cid_parse <- function(x) {
  x <- texts_arg(x)
  named_like(data_frame_of(kavo_call(kavo_c_cid_parse, x)), x)
}

#' Write content identifiers as text
#'
#' Writes binary CIDs in their canonical text: version 1 in lower-case
#' base32 with the multibase prefix `"b"`, version 0 as its 46-character
#' base58btc text starting `"Qm"`. Reading any accepted text with
#' [cid_parse()] and writing its `bytes` back gives the canonical text.
#'
#' @param x A raw vector holding one binary CID, or a list of them (such as
#'   the `bytes` column of [cid_parse()]).
#' @return A character vector with one text per CID; `NA` where an element
#'   is `NULL`, not a raw vector, or no CID.
#' @seealso [cid_parse()] to read CIDs and get their bytes.
#' @export
#' @examples
#' cid <- cid_parse("zb2rhjyhUAuMEbrEmjXTSHduFd8xXr7HNdLA7oT2xnNEmQtE5")
#' cid_format(cid$bytes)
#' cid_format(list(NULL, as.raw(1)))
cid_format <- function(x) {
  if (is.raw(x)) x <- list(x)
  if (!is.list(x)) abort_argument("x", "a raw vector or a list of raw vectors", x)
  named_like(kavo_call(kavo_c_cid_text, x), x)
}
