# CID reading and writing from R. No peer package reads CIDs, so the
# reference points are base64 decoders on texts of the same length: the part
# of cid_parse() that any multibase reader must do.
#   Rscript bench/cid.R
library(kavo)

n <- 10000
set.seed(1)
digests <- lapply(seq_len(n), function(i) as.raw(sample.int(256, 32, TRUE) - 1))
binaries <- lapply(digests, function(d) c(as.raw(c(0x01, 0x55, 0x12, 0x20)), d))
v0 <- lapply(digests, function(d) c(as.raw(c(0x12, 0x20)), d))

b32 <- cid_format(binaries)
qm <- cid_format(v0)
b64 <- vapply(binaries, function(b) paste0("m", gsub("=", "", base64enc::base64encode(b))), "")
b64_plain <- vapply(binaries, base64enc::base64encode, "")

print(bench::mark(
  cid_parse_base32 = cid_parse(b32),
  cid_parse_base64 = cid_parse(b64),
  cid_parse_qm = cid_parse(qm),
  base64enc_decode = lapply(b64_plain, base64enc::base64decode),
  openssl_decode = lapply(b64_plain, openssl::base64_decode),
  check = FALSE, min_iterations = 10
)[, c("expression", "min", "median", "itr/sec", "mem_alloc")])

print(bench::mark(
  cid_format_v1 = cid_format(binaries),
  cid_format_v0 = cid_format(v0),
  base64enc_encode = vapply(binaries, base64enc::base64encode, ""),
  check = FALSE, min_iterations = 10
)[, c("expression", "min", "median", "itr/sec", "mem_alloc")])
