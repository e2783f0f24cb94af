# Writes tests/testthat/fixtures/base64.csv (columns form, hex, text): byte
# strings in standard padded base64 (RFC 4648 section 4) as written by two
# independent R encoders, base64enc and openssl, which must agree on every
# row after each is checked against the test vectors of RFC 4648 section 10.
#
# Needs the R packages base64enc and openssl: Rscript tools/vectors/base64.R
rfc <- c("", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy")
oracles <- list(
  # base64enc gives character(0) for no bytes, where the text is empty.
  base64enc = function(b) if (length(b) == 0) "" else base64enc::base64encode(b),
  openssl = function(b) openssl::base64_encode(b, linebreaks = FALSE)
)
for (name in names(oracles)) {
  for (n in 0:6) {
    got <- oracles[[name]](charToRaw(substr("foobar", 1, n)))
    if (!identical(got, rfc[[n + 1]])) stop(name, " fails the RFC 4648 vector of ", n, " bytes")
  }
}

# A fixed generator, so that the fixture only changes with the oracles.
RNGkind("Mersenne-Twister", "Inversion", "Rejection")
set.seed(4648)
random_bytes <- function(n, high) as.raw(sample(c(0:255, rep(255, high)), n, replace = TRUE))
lengths <- c(1:40, 48, 57, 64, 100, 255, 300, 1000)
bytes <- c(lapply(lengths, random_bytes, high = 0),
           lapply(1:6, random_bytes, high = 2000), # "+" and "/" and the filler bits
           lapply(1:6, function(n) raw(n)))

hex <- vapply(bytes, function(b) paste(format(b), collapse = ""), character(1))
text <- vapply(bytes, oracles$base64enc, character(1))
second <- vapply(bytes, oracles$openssl, character(1))
if (!identical(text, second)) stop("base64enc and openssl disagree")

here <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))))
out <- file.path(here, "..", "..", "tests", "testthat", "fixtures", "base64.csv")
utils::write.csv(data.frame(form = "base64", hex = hex, text = text), out, row.names = FALSE,
                 quote = FALSE)
cat("wrote", length(text), "vectors to", normalizePath(out), "\n")
