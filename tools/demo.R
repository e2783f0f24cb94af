# A short tour of kavo, run by the README's first command:
#   R --quiet --no-save -f tools/demo.R
library(kavo)

# Generate: time-ordered identifiers sort in the order they were made.
u <- uuid_generate(3)                 # version 7 by default
uuid_generate(2, version = 4)
ulid_generate(2)
typeid_generate(2, prefix = "user")
scru128_generate(2); ksuid_generate(2); xid_generate(2); objectid_generate(2)
nanoid_generate(2, size = 12)

# Reproducible: given `time` and `random`, equal arguments give equal identifiers.
uuid_generate(1, time = as.POSIXct("2024-01-01", tz = "UTC"), random = as.raw(1:10))

# Check: a status per element (0 invalid, 1 valid without time, 2 time in the
# future, 3 valid), or a plain logical.
id_status(c(u[1], "not a uuid", NA), "uuid")
id_valid("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid")
id_canonical("{01890A5D-AC96-774B-BCCE-B302099A8057}", "uuid", form = "braced")
id_detect(c(u[1], "01ARZ3NDEKTSV4RRFFQ69G5FAV", "12345"), first = TRUE)

# Why: one row per element, any UUID form in one call, a reason for each refusal.
id_check(c("{01890A5D-AC96-774B-BCCE-B302099A8057}", "01890a5dac96774bbcceb302099a8057",
           "01890a5d-ac96-774b-bcce-b302099a80zz", NA), "uuid")

# Take apart: time, version, variant, node, sequence, random bits, prefix.
id_fields(u, "uuid")
id_time("2CfZBp0ZOZcNz5qIsVXb0oH1LvG", "ksuid")

# Convert: other text forms, other formats of the same width, bytes and sort keys.
id_convert(u[1], "uuid", to = "base58")
id_recode(u[1], "uuid", "typeid")
m <- id_to_raw(u, "uuid")             # a 16 x 3 raw matrix
id_from_raw(m, "uuid")
id_sort_key(u, "uuid")

# Store: one BLOB per identifier in a database, read back in order.
con <- DBI::dbConnect(RSQLite::SQLite(), ":memory:")
DBI::dbWriteTable(con, "t", data.frame(id = I(id_to_raw(u, "uuid", as = "list"))))
id_from_raw(DBI::dbGetQuery(con, "SELECT id FROM t ORDER BY id")$id, "uuid")
DBI::dbDisconnect(con)

# Encode bytes in fifteen encodings.
raw_encode(charToRaw("abc"), "base58")
raw_decode("ZiCa", "base58")
raw_encode(charToRaw("foobar"), "base64")
raw_decode("Zm9vYmE=", "base64")
raw_encode(as.raw(c(0x7f, 0x00, 0x00, 0x01)), "proquint")
raw_encode(as.raw(1:4), "words", sep = " ")

# Sqids and content identifiers.
s <- sqids_encode(list(c(1, 2, 3)))
sqids_decode(s)
cid_parse("QmdfTbBqBPQ7VNxZEYEj14VmRuZBkqFbiwReogJgS1zR1n")

# The catalogue of formats, and argument errors as classed conditions.
id_formats()[, c("format", "class", "width", "text_min", "text_max", "time_unit")]
tryCatch(id_fields("x", "NANOID"), kavo_error = function(e) class(e))
