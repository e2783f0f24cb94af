# raw_encode() and raw_decode(): the encode and decode routines.

# The routines raw_encode() and raw_decode() call; the catalogue's two have
# a table of their own below.
encode <- function(x, form, alphabet = NULL, sep = "-", absent = NULL) {
  .Call(kavo:::kavo_c_encode_with, x, form, alphabet, sep, absent)
}
decode <- function(x, form, alphabet = NULL, size = NULL, space = FALSE) {
  .Call(kavo:::kavo_c_decode_with, x, form, alphabet, size, space)
}
plain <- function(x) {
  attr(x, "reason") <- NULL
  x
}
hex_bytes <- function(h) {
  if (!nzchar(h)) return(raw(0))
  as.raw(strtoi(substring(h, seq(1, nchar(h), 2), seq(2, nchar(h), 2)), 16L))
}
forms <- c("hex", "base32", "base32rfc", "base32pad", "base32hex", "base36", "base58", "base62",
           "base62sort", "base64", "base64url", "base64sort", "alphabet", "proquint", "words")

test_that("\"abc\" in every encoding that takes three bytes", {
  abc <- charToRaw("abc")
  expected <- c(hex = "616263", base32 = "62RK3", base32rfc = "MFRGG", base32hex = "C5H66",
                base36 = "3ssir", base58 = "ZiCa", base62 = "0QmIN", base62sort = "0QmIN",
                base64url = "YWJj", base64sort = "NL8Y", base64 = "YWJj", base32pad = "MFRGG===")
  for (form in names(expected)) {
    expect_identical(raw_encode(abc, form), expected[[form]], info = form)
    expect_identical(raw_decode(expected[[form]], form), list(abc), info = form)
  }
})

test_that("arguments are checked in order, with their messages", {
  cases <- list(
    list(quote(encode(1, "HEX")), "kavo: `form` must be one of \"hex\", \"base32\""),
    list(quote(encode(list(), NA_character_)), "kavo: `form` must be a single string"),
    list(quote(encode(list(), c("hex", "hex"))), "kavo: `form` must be a single string"),
    list(quote(encode(1, "hex", "a")), "kavo: `alphabet` must be 2 to 94 distinct printable ASCII characters"),
    list(quote(encode(list(), "base58", "a b")), "kavo: `alphabet` must be 2 to 94 distinct printable ASCII characters"),
    list(quote(encode(list(), "hex", "aba")), "kavo: `alphabet` must be 2 to 94 distinct printable ASCII characters"),
    list(quote(encode(list(), "hex", NA_character_)), "kavo: `alphabet` must be NULL or a single string"),
    list(quote(encode(list(), "hex", 12)), "kavo: `alphabet` must be NULL or a single string"),
    list(quote(encode(raw(2), "hex")), "kavo: `bytes` must be a list"),
    list(quote(encode(list(), "words", NULL, NA_character_)), "kavo: `sep` must be a single string"),
    list(quote(encode(list(), "words", NULL, NULL)), "kavo: `sep` must be a single string"),
    list(quote(encode(list(), "words", NULL, "")), "kavo: `sep` must hold no letters"),
    list(quote(encode(list(), "words", NULL, " x ")), "kavo: `sep` must hold no letters"),
    list(quote(encode(list(), "proquint", NULL, "babad")), "kavo: `sep` must hold no letters"),
    list(quote(decode(1, "nope")), ", not \"nope\""),
    list(quote(decode(1, "hex", "\u00e9\u00e8")), "kavo: `alphabet` must be 2 to 94 distinct printable ASCII characters"),
    list(quote(decode(list("0a"), "hex")), "kavo: `text` must be character")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], fixed = TRUE)
  expect_identical(encode(list(charToRaw("abc")), "base58", "ab"), "ZiCa")
})

test_that("bad elements of `bytes` stop the call", {
  message <- "kavo: each element of `bytes` must be a raw vector or NULL; element 1 is "
  expect_error(encode(list("ab"), "hex"), message, fixed = TRUE)
  expect_error(encode(list(1L), "hex"), message, fixed = TRUE)
  for (form in c("proquint", "words")) {
    expect_error(encode(list(raw(2), raw(3)), form),
                 sprintf("kavo: form '%s' needs an even number of bytes", form), fixed = TRUE)
  }
})

test_that("linear encodings take any size an R string holds; radix ones stop at 65,536 bytes", {
  set.seed(7)
  big <- as.raw(sample(0:255, 3e5 + 1, replace = TRUE))
  linear <- c("hex", "base32", "base32rfc", "base32pad", "base32hex", "base64", "base64url",
              "base64sort", "proquint", "words")
  for (form in linear) {
    input <- if (form %in% c("proquint", "words")) big[-1] else big
    expect_identical(raw_decode(raw_encode(input, form), form), list(input), info = form)
  }
  expect_identical(raw_encode(big, "base64"), base64enc::base64encode(big))
  radix <- c("base36", "base58", "base62", "base62sort", "alphabet")
  for (form in radix) {
    expect_error(encode(list(raw(1), raw(65537)), form),
                 sprintf(paste("kavo: form '%s' takes at most 65536 bytes an element, since its",
                               "cost grows with the square of the input; element 2 has 65537"), form),
                 fixed = TRUE)
  }
  expect_identical(nchar(encode(list(raw(65536)), "base62")), 88054L)
})

test_that("radix decoders refuse, before any work, texts longer than the encoders write", {
  # The longest text of each radix form: the fixed width of 65,536 bytes.
  longest <- c(base36 = 101412, base58 = 89500, base62 = 88054, base62sort = 88054,
               alphabet = 89885)
  for (form in names(longest)) {
    zero <- if (form == "alphabet") "2" else if (form == "base58") "1" else "0"
    expect_length(decode(strrep(zero, longest[[form]]), form)[[1]],
                  if (form == "base58") longest[[form]] else 65536L)
    expect_error(decode(c("", strrep("z", longest[[form]] + 1)), form),
                 sprintf(paste("kavo: form '%s' reads at most %d characters a text (the text of",
                               "65536 bytes), since its cost grows with the square of the input;",
                               "element 2 has %d"), form, longest[[form]], longest[[form]] + 1),
                 fixed = TRUE)
  }
  expect_error(decode(strrep("1", 524289), "alphabet", "01"),
               "reads at most 524288 characters", fixed = TRUE)
  expect_error(raw_decode(strrep("z", 1e7), "base62"), "cost grows with the square",
               class = "kavo_error_argument")
})

test_that("a text longer than R can hold names its real size, found before allocating", {
  # Long separators make texts past 2^31 - 1 bytes from a few bytes of input.
  sep <- strrep("-", 1e6)
  # Zero bytes are the word "a", 0xffff is "zyzzyva".
  cases <- data.frame(form = c("proquint", "words", "words"), units = c(2200, 2200, 2149),
                      byte = c(0, 0, 255), size = c(2199011000, 2199002200, 2148015043))
  for (i in seq_len(nrow(cases))) {
    bytes <- as.raw(rep(cases$byte[i], 2 * cases$units[i]))
    expect_error(encode(list(bytes), cases$form[i], NULL, sep),
                 sprintf("kavo: string of %.0f bytes is too long for R", cases$size[i]),
                 fixed = TRUE, info = cases$form[i])
  }
})

test_that("the catalogue's encode routine also names a text too long for R", {
  # 32,768 proquints and 32,767 separators of 65,536 bytes: 2,147,581,952.
  expect_error(.Call(kavo:::kavo_c_encode, list(raw(65536)), "proquint", NULL, strrep("-", 65536)),
               "kavo: string of 2147581952 bytes is too long for R", fixed = TRUE)
  # 0xffff is the word "zyzzyva": 32,768 of them and 32,767 separators.
  expect_error(.Call(kavo:::kavo_c_encode, list(as.raw(rep(255, 65536))), "words", NULL,
                     strrep(" ", 65536)),
               "kavo: string of 2147647488 bytes is too long for R", fixed = TRUE)
  # An odd count still needs its own message.
  expect_error(.Call(kavo:::kavo_c_encode, list(raw(3)), "proquint", NULL, "-"),
               "needs an even number of bytes", fixed = TRUE)
})

test_that("texts just under R's limit are written (opt-in: needs about 5 GB)", {
  skip_if(Sys.getenv("KAVO_BIG_TESTS") == "", "set KAVO_BIG_TESTS=1 to allocate gigabytes")
  # 2148 proquints joined by 1,000,220 hyphens: 2,147,483,080 bytes.
  text <- encode(list(raw(2 * 2148)), "proquint", NULL, strrep("-", 1000220))
  expect_identical(nchar(text, "bytes"), 2147483080L)
  rm(text)
  expect_error(encode(list(raw(2 * 2148)), "proquint", NULL, strrep("-", 1000221)),
               "kavo: string of 2147485227 bytes is too long for R", fixed = TRUE)
})

test_that("NULL gives NA, nothing gives the empty text, and back", {
  expect_identical(encode(list(NULL, raw(0)), "base62"), c(NA, ""))
  expect_identical(encode(list(), "hex"), character())
  for (form in forms) {
    expect_identical(decode("", form), list(raw(0)), info = form)
    expect_identical(encode(list(raw(0)), form), "", info = form)
  }
  expect_identical(raw_encode(list(as.raw(1), NA, NULL), "hex"), c("01", NA, NA))
  expect_identical(decode(character(), "hex"), list())
})

test_that("invalid texts give NULL, and `size` must match", {
  expect_identical(plain(decode(c("0a0b", "zz", NA), "hex")), list(as.raw(c(10, 11)), NULL, NULL))
  expect_identical(plain(decode("0a0b", "hex", size = 3)), list(NULL))
  expect_identical(decode("0a0b", "hex", size = 2), list(as.raw(c(10, 11))))
  for (any in list(NULL, -1, NA, "x")) {
    expect_identical(suppressWarnings(decode("0a0b", "hex", size = any)), list(as.raw(c(10, 11))))
  }
  expect_identical(suppressWarnings(raw_decode("lusab-babad", "proquint", size = 2)), list(NULL))
  expect_identical(suppressWarnings(raw_decode(c("MFRGG===", "MFRGG==", "YQ=", "YQ"), "base32rfc"))[1:2],
                   list(charToRaw("abc"), NULL))
})

test_that("the test vectors of RFC 4648 section 10", {
  plain <- substring("foobar", 1, 0:6)
  vectors <- list(
    base64 = c("", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"),
    base32pad = c("", "MY======", "MZXQ====", "MZXW6===", "MZXW6YQ=", "MZXW6YTB", "MZXW6YTBOI======"),
    base32rfc = c("", "MY", "MZXQ", "MZXW6", "MZXW6YQ", "MZXW6YTB", "MZXW6YTBOI"),
    base32hex = c("", "CO", "CPNG", "CPNMU", "CPNMUOG", "CPNMUOJ1", "CPNMUOJ1E8"),
    hex = c("", "66", "666f", "666f6f", "666f6f62", "666f6f6261", "666f6f626172")
  )
  bytes <- lapply(plain, charToRaw)
  for (form in names(vectors)) {
    expect_identical(raw_encode(bytes, form), vectors[[form]], info = form)
    expect_identical(raw_decode(vectors[[form]], form), bytes, info = form)
  }
})

test_that("padded forms need exactly the padding they write, and zero filler bits", {
  cases <- data.frame(stringsAsFactors = FALSE, form = "base64", text = c(
    "YQ==", "YQ", "YQ=", "YQ===", "YR==", "YWI=", "YWJ=", "YWJj", "YWJj====", "====", "Y===",
    "+/8=", "-_8=", "YQ==YQ==", " YQ==", "YQ==\n"
  ), hex = c("61", NA, NA, NA, NA, "6162", NA, "616263", NA, NA, NA, "fbff", NA, NA, NA, NA))
  cases <- rbind(cases, data.frame(stringsAsFactors = FALSE, form = "base32pad", text = c(
    "MFRGG===", "mfrgg===", "MFRGG", "MFRGG==", "MFRGG====", "MFRGH===", "MFRGGZDF",
    "MFRGGZDF========", "MFR=====", "========"
  ), hex = c("616263", "616263", NA, NA, NA, NA, "6162636465", NA, NA, NA)))
  for (i in seq_len(nrow(cases))) {
    expected <- if (is.na(cases$hex[i])) list(NULL) else list(hex_bytes(cases$hex[i]))
    expect_identical(suppressWarnings(raw_decode(cases$text[i], cases$form[i])), expected,
                     info = paste(cases$form[i], cases$text[i]))
  }
})

test_that("the default and caller alphabets", {
  expect_identical(decode("01100001", "alphabet", "01"), list(as.raw(0x61)))
  expect_identical(encode(list(as.raw(0x61)), "alphabet", "01"), "01100001")
  text <- encode(list(charToRaw("abc")), "alphabet")
  expect_identical(nchar(text), 5L)
  expect_false(grepl("[1lIO0]", text))
  expect_identical(decode(text, "alphabet"), list(charToRaw("abc")))
})

test_that("word encodings: separators, case and the list's ends", {
  x <- as.raw(c(0x7f, 0, 0, 1))
  expect_identical(raw_encode(x, "proquint"), "lusab-babad")
  expect_identical(raw_encode(x, "proquint", sep = ""), "lusabbabad")
  expect_warning(
    expect_identical(raw_decode(c("LUSAB BABAD", "-lusab--babad-", "lusa-bbabad"), "proquint"),
                     list(x, x, NULL)),
    "element 3: it is not a run of whole proquints", class = "kavo_warning_undecoded"
  )
  words <- as.raw(c(0, 0, 0, 1, 0xff, 0xff))
  expect_identical(raw_encode(words, "words", sep = " "), "a aah zyzzyva")
  expect_identical(raw_decode("A, Aah; ZYZZYVA", "words"), list(words))
  expect_identical(raw_decode("aah1aah", "words"), list(as.raw(c(0, 1, 0, 1))))
})

test_that("texts come out marked UTF-8", {
  text <- encode(list(as.raw(0:3)), "words", NULL, "\u00b7")
  expect_identical(Encoding(text), "UTF-8")
  expect_identical(decode(text, "words"), list(as.raw(0:3)))
})

test_that("random bytes come back under every encoding", {
  set.seed(42)
  x <- lapply(sample(0:300, 60, replace = TRUE), function(n) {
    b <- as.raw(sample(0:255, n, replace = TRUE))
    b[seq_len(min(n, sample(0:3, 1)))] <- as.raw(0) # leading zeros
    b
  })
  even <- lapply(x, function(b) b[seq_len(length(b) %/% 2 * 2)])
  for (form in forms) {
    input <- if (form %in% c("proquint", "words")) even else x
    expect_identical(raw_decode(raw_encode(input, form), form), input, info = form)
  }
  symbols <- sample(strsplit(rawToChar(as.raw(0x21:0x7e)), "")[[1]])
  for (count in c(2, 3, 10, 17, 64, 85, 94)) {
    alphabet <- paste(symbols[seq_len(count)], collapse = "")
    text <- raw_encode(x, "alphabet", alphabet = alphabet)
    expect_identical(raw_decode(text, "alphabet", alphabet = alphabet), x, info = alphabet)
  }
})

test_that("conformance with reference implementations", {
  read <- function(name) utils::read.csv(test_path("fixtures", name), colClasses = "character",
                                         na.strings = character())
  vectors <- rbind(read("encodings.csv"), read("base64.csv"))
  expect_gt(nrow(vectors), 300)
  bytes <- lapply(vectors$hex, hex_bytes)
  for (form in unique(vectors$form)) {
    rows <- vectors$form == form
    sep <- if (form %in% c("proquint", "words")) " "
    expect_identical(raw_encode(bytes[rows], form, sep = sep), vectors$text[rows], info = form)
    expect_identical(raw_decode(vectors$text[rows], form), bytes[rows], info = form)
  }
})

test_that("argument errors reach users as classed conditions, naming `x`", {
  expect_error(raw_encode(raw(1), "base64pad"), "not \"base64pad\"", class = "kavo_error_argument")
  expect_error(raw_encode("ab", "hex"), "`x` must be a raw vector or a list of raw vectors",
               class = "kavo_error_argument")
  expect_error(raw_decode(list("0a"), "hex"), "`x` must be a character vector",
               class = "kavo_error_argument")
  expect_error(raw_encode(list(raw(3)), "words"), "needs an even number of bytes", class = "kavo_error")
  expect_error(raw_encode(raw(65537), "base58"), "grows with the square", class = "kavo_error_argument")
})

test_that("the catalogue's routines: thirteen forms, 65,536 bytes, their own messages", {
  encode13 <- function(x, form, alphabet = NULL, sep = "-") .Call(kavo:::kavo_c_encode, x, form, alphabet, sep)
  decode13 <- function(x, form, alphabet = NULL, size = NULL) .Call(kavo:::kavo_c_decode, x, form, alphabet, size)
  element <- "kavo: each element of `bytes` must be raw, at most 65536 bytes"
  errors <- list(
    list(quote(encode13(list(), "HEX")), "kavo: unknown form 'HEX'"),
    list(quote(encode13(list(), "base64")), "kavo: unknown form 'base64'"),
    list(quote(decode13("", "base32pad")), "kavo: unknown form 'base32pad'"),
    list(quote(encode13(list(), NA_character_)), "kavo: `form` must be a single string"),
    list(quote(decode13("", c("hex", "hex"))), "kavo: `form` must be a single string"),
    list(quote(encode13(list(), "base58", "a")), "kavo: `alphabet` must be 2 to 94 distinct printable ASCII characters"),
    list(quote(encode13(list(), "hex", NA_character_)), "kavo: `alphabet` must be NULL or a single string"),
    list(quote(encode13(raw(2), "hex")), "kavo: `bytes` must be a list"),
    list(quote(encode13(list(), "words", NULL, NA_character_)), "kavo: `sep` must be a single string"),
    list(quote(encode13(list(raw(2), raw(65537)), "hex")), element),
    list(quote(encode13(list("ab"), "hex")), element),
    list(quote(encode13(list(1L), "base58")), element),
    list(quote(encode13(list(raw(3)), "proquint")), "kavo: form 'proquint' needs an even number of bytes"),
    list(quote(encode13(list(raw(3)), "words")), "kavo: form 'words' needs an even number of bytes"),
    list(quote(decode13(list("0a"), "hex")), "kavo: `text` must be character")
  )
  for (case in errors) expect_error(eval(case[[1]]), case[[2]], fixed = TRUE)
  # No rule on `sep` beyond being one string; "ab" is no alphabet for base58.
  expect_identical(encode13(list(as.raw(0:3)), "words", NULL, ""),
                   paste0(word_table("niceware_words")[c(2, 516)], collapse = ""))
  expect_identical(encode13(list(charToRaw("abc")), "base58", "ab"), "ZiCa")
  expect_identical(nchar(encode13(list(raw(65536)), "hex")), 131072L)
  expect_identical(encode13(list(NULL, raw(0)), "base62"), c(NA, ""))
  expect_identical(decode13(c("0a0b", "zz", NA), "hex"), list(as.raw(c(10, 11)), NULL, NULL))
  expect_identical(decode13("0a0b", "hex", size = 2), list(as.raw(c(10, 11))))
  expect_identical(decode13("0a0b", "hex", size = 3), list(NULL))
  expect_identical(decode13("01100001", "alphabet", "01"), list(as.raw(0x61)))
  expect_identical(decode13(c("YQ==", "YQ=", "Y Q=="), "base64url"), list(as.raw(0x61), NULL, NULL))
  # A radix text longer than the text of 65,536 bytes is refused, not read.
  expect_identical(decode13(c(strrep("1", 89501), ""), "base58"), list(NULL, raw(0)))
  for (form in forms[!forms %in% c("base32pad", "base64")]) {
    expect_identical(decode13("", form), list(raw(0)), info = form)
  }
})

test_that("raw matrices are read column by column, marked columns giving NA", {
  m <- matrix(as.raw(0:47), nrow = 16)
  attr(m, "na") <- c(FALSE, TRUE, FALSE)
  expected <- c(raw_encode(m[, 1], "base58"), NA, raw_encode(m[, 3], "base58"))
  expect_identical(raw_encode(m, "base58"), expected)
  expect_identical(encode(m, "base58", absent = c(FALSE, TRUE, FALSE)), expected)
  expect_identical(encode(m, "base58"), raw_encode(lapply(1:3, function(j) m[, j]), "base58"))
  expect_identical(encode(matrix(raw(0), 0, 2), "hex"), c("", ""))
  expect_identical(encode(matrix(raw(0), 4, 0), "hex"), character())
  expect_error(encode(m, "hex", absent = TRUE), "one flag per column", fixed = TRUE)
  uuids <- uuid_generate(5)
  expect_identical(raw_encode(id_to_raw(uuids, "uuid"), "base58"), id_convert(uuids, "uuid", "base58"))
})

test_that("texts that fail warn, counting them and saying what is wrong with the first", {
  cases <- data.frame(stringsAsFactors = FALSE, form = c(
    "base64", "base64", "base64", "base64", "base32pad", "hex", "hex", "base62", "base58", "words",
    "base64url", "base32"
  ), text = c(
    "Zm9!", "Zm9v\nYmFy", "Zg=", "Zh==", "MZXW6", "0g", "abc", "zzzzz", "0OIl", "qqqq zzzz",
    "Zg=A", strrep("Z", 26)
  ), reason = c(
    "character '!' at position 4 is not part of the alphabet",
    "white space at position 5 (a line break or a space) is not part of the alphabet; `whitespace = TRUE` skips it",
    "its padding of 1 '=' is not what RFC 4648 writes after 2 symbols",
    "the unused bits of its last character are not zero",
    "it has no RFC 4648 padding: its length 5 is no multiple of 8",
    "character 'g' at position 2 is not part of the alphabet",
    "its length 3 is the length of no byte count in hex",
    "its value is past the largest its length holds",
    "character '0' at position 1 is not part of the alphabet",
    "a word is not in the list of 65,536 words",
    "character '=' at position 3 is not part of the alphabet",
    "its value is past the largest its length holds"
  ))
  cases$text <- gsub("\\n", "\n", cases$text, fixed = TRUE)
  for (i in seq_len(nrow(cases))) {
    expect_warning(
      result <- raw_decode(c("", cases$text[i]), cases$form[i]),
      sprintf("kavo: 1 text did not decode as %s and gave NULL (element 2); element 2: %s",
              cases$form[i], cases$reason[i]),
      fixed = TRUE, class = "kavo_warning_undecoded"
    )
    expect_identical(result, list(raw(0), NULL), info = cases$text[i])
  }
  expect_warning(raw_decode(c("0a", "0b"), "hex", size = 2),
                 "kavo: 2 texts did not decode as hex and gave NULL (elements 1, 2); element 1: it decodes to 1 bytes where `size` is 2",
                 fixed = TRUE)
  expect_warning(raw_decode(c(NA, rep("!", 7)), "base58"),
                 "(elements 2, 3, 4, 5, 6, ... (7 in all))", fixed = TRUE)
  expect_no_warning(raw_decode(c(NA, "", "Zm9v"), "base64"))
  expect_null(attr(raw_decode("Zm9v", "base64"), "reason"))
})

test_that("white space is skipped on request: line-wrapped base64 decodes", {
  set.seed(3)
  bytes <- as.raw(sample(0:255, 200, replace = TRUE))
  text <- raw_encode(bytes, "base64")
  lines <- substring(text, seq(1, nchar(text), 76), pmin(seq(76, nchar(text) + 75, 76), nchar(text)))
  wrapped <- c(paste(lines, collapse = "\n"), paste0(paste(lines, collapse = "\r\n"), "\r\n"),
               paste(" ", paste(lines, collapse = "\t\n"), " "))
  expect_identical(raw_decode(wrapped, "base64", whitespace = TRUE), rep(list(bytes), 3))
  expect_warning(raw_decode(wrapped[1], "base64"), "`whitespace = TRUE` skips it", fixed = TRUE)
  expect_identical(raw_decode("0a 0b", "hex", whitespace = TRUE), list(as.raw(c(10, 11))))
  expect_identical(raw_decode(" \n", "base58", whitespace = TRUE), list(raw(0)))
  expect_error(raw_decode("Zg==", "base64", whitespace = NA), "`whitespace` is missing (NA)",
               fixed = TRUE, class = "kavo_error_argument")
})

test_that("skipping white space keeps the words it separates, and counts positions as given", {
  words <- as.raw(0:3)
  cases <- list(
    list("aah afflux", "words", list(words)),
    list("aah\n afflux\t", "words", list(words)),
    list("lusab babad", "proquint", list(as.raw(c(0x7f, 0, 0, 1)))),
    list("lusab\r\nbabad", "proquint", list(as.raw(c(0x7f, 0, 0, 1))))
  )
  for (case in cases) {
    expect_identical(raw_decode(case[[1]], case[[2]], whitespace = TRUE), case[[3]], info = case[[1]])
    expect_identical(raw_decode(case[[1]], case[[2]]), case[[3]], info = case[[1]])
  }
  reasons <- list(
    list("Zm9v\n\n\nYm!y", "base64", "character '!' at position 10 is not part of the alphabet"),
    list(" \t0a-0g", "hex", "character 'g' at position 7 is not part of the alphabet"),
    list("Zm9v\nYg", "base64", "it has no RFC 4648 padding: its length 6 is no multiple of 4"),
    list("aah\nqqqq", "words", "a word is not in the list of 65,536 words")
  )
  for (case in reasons) {
    expect_warning(expect_identical(raw_decode(case[[1]], case[[2]], whitespace = TRUE), list(NULL)),
                   paste("element 1:", case[[3]]), fixed = TRUE, class = "kavo_warning_undecoded")
  }
})

test_that("a size that cannot be a byte count is refused", {
  for (size in list(2^31, 1e10, -1, 1.5, Inf, NA_real_, "3", c(1, 2))) {
    expect_error(raw_decode("Zm9v", "base64", size = size), "kavo: `size`",
                 class = "kavo_error_argument", info = deparse(size))
  }
  expect_error(raw_decode("Zm9v", "base64", size = 2^31),
               "kavo: `size` must be NULL or a byte count: a single whole number from 0 to 2147483647, not 2147483648",
               fixed = TRUE, class = "kavo_error_argument")
  expect_identical(suppressWarnings(raw_decode("Zm9v", "base64", size = .Machine$integer.max)),
                   list(NULL))
  expect_identical(raw_decode("Zm9v", "base64", size = 3), list(charToRaw("foo")))
})

test_that("argument messages name `x` and the value", {
  expect_error(raw_encode(list(as.raw(1), "a"), "hex"),
               "kavo: each element of `x` must be a raw vector or NULL; element 2 is character",
               fixed = TRUE, class = "kavo_error_argument")
  expect_error(raw_decode("0a", "hex", size = 1.5),
               "kavo: `size` must be NULL or a byte count: a single whole number from 0 to 2147483647, not 1.5",
               fixed = TRUE, class = "kavo_error_argument")
})
