# Snowflake layouts, generation and unpacking.

classic <- function(...) snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 5, ...)

test_that("layouts are checked with their messages", {
  unpack <- function(bits, kinds) .Call(kavo:::kavo_c_layout_unpack, raw(0), bits, kinds)
  parts <- "kavo: a layout is 1 to 8 parts"
  cases <- list(
    list(c(41, 10, 12), 0:2, parts),
    list(c(41L, 10L), 0:2, parts),
    list(rep(8L, 9), rep(1L, 9), parts),
    list(integer(), integer(), parts),
    list(c(64L), 0L, "kavo: bad layout part"),
    list(c(32L, 32L), c(0L, 3L), "kavo: bad layout part"),
    list(c(NA, 32L), c(0L, 1L), "kavo: bad layout part"),
    list(c(41L, 10L, 11L), 0:2, "kavo: a layout is 63 or 64 bits")
  )
  for (case in cases) expect_error(unpack(case[[1]], case[[2]]), case[[3]], fixed = TRUE)
  expect_identical(unpack(c(41L, 10L, 12L), 0:2), list(double(), double(), double()))
  expect_error(snowflake_layout(c(41, 10, 12), c("time", "node", "seq")), "`kinds` must be 3 of \"time\", \"node\", \"sequence\"",
               fixed = TRUE, class = "kavo_error_argument")
  expect_error(snowflake_layout(c(41, 10, 12), 0:2, node = 1:2), "one per node part or one per part, not c(1, 2)", fixed = TRUE)
})

test_that("the classic layout packs time, node and sequence", {
  x <- snowflake_generate(3, classic(), time = 1e9)
  expect_identical(x, c("4194304000020480", "4194304000020481", "4194304000020482"))
  expect_true(all(id_status(x, "snowflake") == 3L))
  parts <- snowflake_unpack(c(x, NA, "01"), classic())
  expect_identical(names(parts), c("time", "node", "sequence"))
  expect_identical(as.numeric(parts$time), c(rep(1e9, 3), NA, NA))
  expect_identical(parts$node, c(5, 5, 5, NA, NA))
  expect_identical(parts$sequence, c(0, 1, 2, NA, NA))
})

test_that("node values go to the node parts, and must fit them", {
  layout <- snowflake_layout(c(40, 4, 4, 16), c("time", "node", "node", "sequence"), node = c(3, 15))
  expect_identical(layout$node, c(0, 3, 15, 0))
  parts <- snowflake_unpack(snowflake_generate(1, layout, time = 7, reset = TRUE), layout)
  expect_identical(names(parts), c("time", "node", "node_1", "sequence"))
  expect_identical(c(parts$node, parts$node_1), c(3, 15))
  # A value too wide for its part would be cut into another node's value.
  expect_error(snowflake_layout(c(40, 4, 4, 16), c("time", "node", "node", "sequence"),
                                node = c(3, 17)),
               "from 0 to 15 to fit the 4-bit node part, not 17", class = "kavo_error_argument")
  # The routine itself keeps the low bits.
  generator_reset()
  number <- .Call(kavo:::kavo_c_snowflake, 7, c(40L, 4L, 4L, 16L), c(0L, 1L, 1L, 2L),
                  c(0, 3, 17, 0), 0, 1, 0, TRUE)
  expect_identical(number, format(7 * 2^24 + 3 * 2^20 + 1 * 2^16, scientific = FALSE))
})

test_that("a full sequence moves the time on; no sequence part does so at once", {
  layout <- snowflake_layout(c(61, 2, 1), c("time", "sequence", "node"))
  parts <- snowflake_unpack(snowflake_generate(6, layout, time = c(rep(100, 5), 101)), layout)
  expect_identical(as.numeric(parts$time), c(100, 100, 100, 100, 101, 101))
  expect_identical(parts$sequence, c(0, 1, 2, 3, 0, 1))

  plain <- snowflake_layout(63, "time", epoch = 1)
  expect_identical(snowflake_generate(2, plain, time = 8), c("7", "8"))
})

test_that("rollbacks are measured from the largest time seen", {
  layout <- snowflake_layout(c(51, 12), c("time", "sequence"), unit = 2)
  generator_reset()
  snowflake_generate(1, layout, time = 2000)
  x <- snowflake_generate(1, layout, time = 1994, allowance = 5)
  expect_identical(snowflake_unpack(x, layout)$sequence, 1)
  expect_error(snowflake_generate(2, layout, time = 1994, allowance = 2),
               "at element 1", class = "kavo_error_clock")
  x <- snowflake_generate(1, layout, time = 1994, allowance = 2, reset = TRUE)
  expect_identical(as.numeric(snowflake_unpack(x, layout)$time), 1994)
  # Layouts that differ only in epoch or unit keep their own state.
  expect_silent(snowflake_generate(1, snowflake_layout(c(51, 12), c("time", "sequence"), unit = 1),
                                   time = 0))
})

test_that("times beyond the time part are refused", {
  expect_error(snowflake_generate(1, classic(), time = 2^41), "at element 1",
               class = "kavo_error_argument")
  expect_error(snowflake_generate(2, classic(epoch = 10), time = c(11, 9), reset = TRUE),
               "at element 2", class = "kavo_error_argument")
  # Counting past the last time is exhaustion.
  generator_reset()
  no_sequence <- snowflake_layout(c(41, 22), c("time", "node"))
  expect_error(snowflake_generate(2, no_sequence, time = 2^41 - 1), "at element 2",
               class = "kavo_error_exhausted")
  generator_reset()
  expect_silent(snowflake_generate(1, classic(), time = 2^41 - 1))
})

test_that("the seventeenth layout takes the first one's slot", {
  generator_reset()
  layouts <- lapply(0:16, function(i) classic(epoch = i))
  snowflake_generate(1, layouts[[1]], time = 1000)
  for (layout in layouts[-1]) snowflake_generate(1, layout, time = 1000)
  expect_error(snowflake_generate(1, layouts[[17]], time = 100), class = "kavo_error_clock")
  expect_silent(snowflake_generate(1, layouts[[1]], time = 100))
})

test_that("unpacking reads 8 bytes per value and ignores the top bit of 63-bit layouts", {
  unpack <- function(bytes) .Call(kavo:::kavo_c_layout_unpack, bytes, c(41L, 10L, 12L), 0:2)
  expect_error(unpack(raw(12)), "kavo: `bytes` must be raw, 8 per value", fixed = TRUE)
  expect_error(unpack(1:8), "kavo: `bytes` must be raw, 8 per value", fixed = TRUE)
  expect_identical(unpack(as.raw(c(128, rep(0, 6), 3))), list(0, 0, 3))
  expect_identical(unpack(as.raw(rep(255, 8)))[[2]], 1023)
})

test_that("routine arguments are checked in order", {
  call <- function(time = 1, bits = c(41L, 10L, 12L), node = c(0, 0, 0)) {
    .Call(kavo:::kavo_c_snowflake, time, bits, 0:2, node, 0, 1, 0, FALSE)
  }
  expect_error(call(time = "a", bits = 1L), "a layout is 1 to 8 parts")
  expect_error(call(time = "a", node = 0), "kavo: `node` must have one value per part", fixed = TRUE)
  expect_error(call(time = 1L), "kavo: expected one time value per element", fixed = TRUE)
  generator_reset()
  expect_identical(call(time = 5, node = c(-1, 2^70, NA)), "25161728")  # 5 * 2^22 + 1023 * 2^12
})
