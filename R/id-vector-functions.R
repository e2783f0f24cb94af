# The package's functions on identifier vectors: each reads the bytes and
# the format from the vector, with no text read.

id_vector_status <- function(x, format, now, allowance) {
  id_vector_format(x, format)
  limit <- time_limit(now, allowance)
  kavo_call(kavo_c_id_status, id_planes(x), limit[[1L]], limit[[2L]])
}

id_vector_check <- function(x, format, now, allowance) {
  status <- id_vector_status(x, format, now, allowance)
  texts <- as.character(x)
  reason <- rep(NA_character_, length(x))
  failed <- which(status %in% c(0L, 2L))
  if (length(failed)) {
    limit <- time_limit(now, allowance)
    reason[failed] <- kavo_call(kavo_c_check, texts[failed], id_format(x), NULL,
                                limit[[1L]], limit[[2L]])$reason
  }
  as_data_frame(list(valid = status >= 1L,
                     status = factor(status, levels = 0:3,
                                     labels = c("invalid", "untimed", "future", "valid")),
                     reason = reason, canonical = texts))
}

id_vector_fields <- function(x, format) {
  id_vector_format(x, format)
  cols <- kavo_call(kavo_c_id_fields, id_planes(x))
  time <- .POSIXct(cols$time_s + cols$time_ns / 1e9, tz = "UTC")
  as_data_frame(c(list(time = time), cols[-(1:2)]))
}

id_vector_recode <- function(x, from, to) {
  id_vector_format(x, from)
  check_string(to, "to")
  bytes <- kavo_call(kavo_c_id_to_raw, id_planes(x), FALSE)
  width_to <- nrow(kavo_call(kavo_c_bytes, character(), to, .names = c(format = "to")))
  if (width_to != nrow(bytes)) {
    kavo_abort(sprintf("kavo: `from` and `to` must be formats of equal width, not \"%s\" (%d bytes) and \"%s\" (%d bytes)",
                       id_format(x), nrow(bytes), to, width_to))
  }
  out <- kavo_call(kavo_c_id_from_raw, bytes, to, attr(bytes, "na"), TRUE, .names = c(format = "to"))
  out
}
