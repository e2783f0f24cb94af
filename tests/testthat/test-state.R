# Generator state, its reset, and the entropy failure switch.

test_that("a fresh or reset state names its source and holds nothing else", {
  generator_reset()
  state <- generator_state()
  expect_named(state, c("entropy", "uuid7_last_time", "uuid7_counter", "uuid1_last_time",
                        "uuid1_clock_seq", "ulid_last_time"))
  expect_identical(state$entropy, "getrandom")
  expect_identical(unname(vapply(state[-1], typeof, "")),
                   c("double", "integer", "double", "integer", "double"))
  expect_true(all(vapply(state[-1], is.na, NA)))
  expect_null(generator_reset())
})

test_that("the state shows the generators' last times as POSIXct", {
  generator_reset()
  on.exit(generator_reset())
  t0 <- as.POSIXct("2031-02-03 04:05:06.789", tz = "UTC")
  invisible(uuid_generate(2, 7, time = t0))
  invisible(uuid_generate(1, 1, time = t0))
  invisible(ulid_generate(1, time = t0))
  state <- generator_state()
  for (name in c("uuid7_last_time", "uuid1_last_time", "ulid_last_time")) {
    expect_s3_class(state[[name]], "POSIXct")
    expect_identical(attr(state[[name]], "tzone"), "UTC")
    expect_lt(abs(as.double(state[[name]]) - as.double(t0)), 0.002)
  }
})

test_that("the failure switch takes TRUE as on and FALSE or NA as off", {
  on.exit(kavo:::entropy_fail(FALSE))
  fail <- function(on) .Call(kavo:::kavo_c_entropy_fail, on)
  expect_null(fail(TRUE))
  generator_reset()  # leaves the switch alone
  expect_null(.Call(kavo:::kavo_c_ulid, 0, NULL, NULL, 10))
  fail(NA)
  expect_identical(.Call(kavo:::kavo_c_ulid, 0, NULL, NULL, 10), character())
})
