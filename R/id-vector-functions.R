# What the package's functions do with the identifiers ids_arg() read
# (R/input-ids.R): statuses and checks of a vector without its texts.

# Status codes of what ids_arg() read: a vector's bytes as their canonical
# texts would have them, texts in `form`.
statuses_of <- function(input, form, now, allowance) {
  if (!input$vector) return(parse_ids(input$ids, input$format, form, now, allowance, normalise = FALSE)[[2L]])
  limit <- time_limit(now, allowance)
  kavo_call(kavo_c_id_status, input$ids, limit[[1L]], limit[[2L]])
}

# id_check() of a vector: reasons are looked for only where the status fails.
check_rows_of <- function(input, now, allowance) {
  # The words of the status codes, as kavo_c_check() gives them for texts.
  labels <- rules()$status_labels
  status <- statuses_of(input, NULL, now, allowance)
  texts <- kavo_call(kavo_c_id_text, input$ids, NULL)
  reason <- rep(NA_character_, length(status))
  failed <- which(status %in% c(0L, 2L))
  if (length(failed)) {
    limit <- time_limit(now, allowance)
    reason[failed] <- kavo_call(kavo_c_check, texts[failed], input$format, NULL,
                                limit[[1L]], limit[[2L]])$reason
  }
  data_frame_of(list(valid = status >= 1L,
                     status = factor(status, levels = seq_along(labels) - 1L, labels = labels),
                     reason = reason, canonical = texts))
}
