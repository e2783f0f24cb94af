#' Name-based UUIDs
#'
#' Makes the UUID of a name within a namespace (RFC 9562, versions 3 and 5):
#' the same name in the same namespace gives the same UUID every time and
#' in every system that follows the RFC, so that one thing keeps one
#' identifier. Version 5 hashes with SHA-1 and version 3 with MD5, both
#' from OpenSSL's libcrypto; choose version 3 only where a system expects
#' it.
#'
#' The hash covers the namespace's 16 bytes followed by the name's bytes.
#' A string contributes its UTF-8 bytes, translated from its declared
#' encoding where needed and not normalised: a precomposed `"\u00e9"` and an
#' `"e"` followed by a combining accent are different names. Strings marked
#' as `"bytes"` have no UTF-8 form; give their bytes as raw vectors.
#'
#' @param name A character vector, a list of raw vectors or one raw vector.
#'   `NA` and `NULL` elements give `NA`.
#' @param namespace `"dns"`, `"url"`, `"oid"` or `"x500"` (the namespaces
#'   of RFC 9562 for domain names, URLs, ISO object identifiers and X.500
#'   distinguished names) or a UUID in hyphenated form, such as another
#'   name-based UUID: one for every name or one per name. `NA` gives `NA`.
#' @param version 5 (SHA-1) or 3 (MD5).
#' @return A character vector of UUIDs in lower-case hyphenated form, one
#'   per name. Errors of class `kavo_error_crypto` when libcrypto cannot
#'   compute the hash (a system that allows only FIPS-approved algorithms
#'   refuses MD5).
#' @seealso [uuid_generate()] for UUIDs that are new each time; [id_fields()],
#'   which reports the version (3 or 5) of a name-based UUID.
#' @export
#' @examples
#' uuid_from_name("www.example.com", "dns")
#' uuid_from_name("www.example.com", "dns", version = 3)
#' uuid_from_name(c("https://example.org/", NA), "url")
#' people <- uuid_from_name("https://example.org/people/", "url")
#' uuid_from_name(c("alice", "bob"), people)
#' uuid_from_name(list(as.raw(c(1, 3, 6, 1))), "oid")
uuid_from_name <- function(name, namespace, version = 5) {
  if (missing(name)) abort_missing("name", "a character vector or a list of raw vectors")
  if (missing(namespace)) abort_missing("namespace", "\"dns\", \"url\", \"oid\", \"x500\" or a UUID")
  name <- if (is.raw(name) || is.list(name)) byte_list_arg(name, "name") else {
    texts_arg(name, "name", "a character vector or a list of raw vectors", identifiers = FALSE)
  }
  if (!is.character(namespace) || !(length(namespace) %in% c(1L, length(name)))) {
    abort_argument("namespace", "one string or one per name", namespace)
  }
  check_choice(version, "version", versions_of_uuid()$name)
  named_like(kavo_hashed(kavo_call(kavo_c_uuid_name, name, namespace, version),
                         if (version == 3) "MD5" else "SHA-1"), name)
}
