# Checking, rewriting and taking apart 100,000 identifiers of each codec
# format. No peer package reads these formats, so the floor beside kavo is
# base R's own work for the plainest check: a regular expression on the
# characters (which proves less: no value limit, no bytes).
#
#   R_LIBS=/tmp/rlib-<you> Rscript bench/codecs.R
library(kavo)

n <- 1e5
texts <- list(
  ulid = "01ARYZ6S41TSV4RRFFQ69G5FAV",
  typeid = "user_01h455vb4pex5vsknk084sn02q",
  upid = "user_2accvpp5guht4dts56je5a",
  scru128 = "036z951mhjikzik2gsl81gr7l",
  scru64 = "0u375nxqh6tq",
  ksuid = "0ujtsYcgvSTl8PAuAdqWYSMnLOv",
  xid = "9m4e2mr0ui3e8a215n4g",
  objectid = "507f1f77bcf86cd799439011",
  snowflake = "1541815603606036480"
)
# Distinct texts: the format's own text of random bytes.
random_texts <- function(format, width) {
  bytes <- as.raw(sample.int(256L, width * n, replace = TRUE) - 1L)
  id_from_raw(matrix(bytes, nrow = width), format)
}
widths <- c(ulid = 16, typeid = 16, upid = 16, scru128 = 16, scru64 = 8, ksuid = 20,
            xid = 12, objectid = 12, snowflake = 8)
set.seed(1)
inputs <- lapply(names(widths), function(f) {
  x <- random_texts(f, widths[[f]])
  if (f == "upid") x <- x[id_valid(x, f)]  # random bytes may hold a 4-bit overflow
  x
})
names(inputs) <- names(widths)

rows <- lapply(names(inputs), function(f) {
  x <- inputs[[f]]
  b <- bench::mark(
    status = id_status(x, f),
    canonical = id_canonical(x, f),
    fields = id_fields(x, f),
    to_raw = id_to_raw(x, f),
    sort_key = id_sort_key(x, f),
    check = FALSE, min_iterations = 5
  )
  data.frame(format = f, step = as.character(b$expression),
             ns_per_id = round(as.numeric(b$median) / length(x) * 1e9))
})
print(do.call(rbind, rows), row.names = FALSE)

cat("\nbase R regular expression floor, ns per id:\n")
floors <- list(
  ulid = function(x) grepl("^[0-7][0-9A-HJKMNP-TV-Z]{25}$", x, ignore.case = TRUE),
  xid = function(x) grepl("^[0-9a-v]{19}[0g]$", x),
  objectid = function(x) grepl("^[0-9a-fA-F]{24}$", x)
)
for (f in names(floors)) {
  x <- inputs[[f]]
  b <- bench::mark(kavo = id_valid(x, f), regex = floors[[f]](x), min_iterations = 5)
  cat(sprintf("  %-9s kavo id_valid %4.0f   grepl %4.0f\n", f,
              as.numeric(b$median[1]) / length(x) * 1e9, as.numeric(b$median[2]) / length(x) * 1e9))
}
