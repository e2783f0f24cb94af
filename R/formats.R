#' The catalogue of identifier formats
#'
#' One row per format that kavo knows, in catalogue order: its name, class,
#' width in bits (`NA` for formats without a fixed width), shortest and
#' longest text, alphabet, letter case, time unit, epoch and the names of
#' the text forms beyond the default one.
#'
#' @return A data frame with columns `format`, `class`, `width`, `text_min`,
#'   `text_max`, `alphabet`, `case`, `time_unit`, `epoch` and `forms`, a
#'   list column of character vectors (empty for a format with no named
#'   forms). Every format also takes `form = "any"` on input (see
#'   [id_status()]).
#' @seealso [formats] for how each format is written and taken apart;
#'   [id_detect()] to find which formats a text belongs to.
#' @export
#' @examples
#' id_formats()[, c("format", "width", "text_max")]
#' id_formats()$forms[[1]]
id_formats <- function() {
  columns <- kavo_call(kavo_c_formats)
  columns$forms <- lapply(kavo_call(kavo_c_forms), function(forms) {
    if (is.na(forms)) character() else strsplit(forms, ",", fixed = TRUE)[[1L]]
  })
  data_frame_of(columns)
}

data_frame_of <- function(columns) {
  structure(columns, class = "data.frame", row.names = .set_row_names(length(columns[[1L]])))
}

# The rules the R functions check before a call, with the numbers the
# routines check them by (kavo_c_rules()), read once per session.
rules <- local({
  read <- NULL
  function() {
    if (is.null(read)) read <<- kavo_call(kavo_c_rules)
    read
  }
})

# A range of whole numbers as a message shows it.
range_text <- function(range) sprintf("%d to %d", range[[1L]], range[[2L]])
