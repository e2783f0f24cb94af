# Generator state, its reset, and the entropy failure switch.

test_that("a fresh or reset state names its source and holds nothing else", {
  generator_reset()
  state <- generator_state()
  expect_named(state, c("entropy", "uuid7_last_ms", "uuid7_counter", "uuid1_last_ticks",
                        "uuid1_clock_seq", "ulid_last_ms"))
  expect_identical(state$entropy, "getrandom")
  expect_identical(unname(vapply(state[-1], typeof, "")),
                   c("double", "integer", "double", "integer", "double"))
  expect_true(all(vapply(state[-1], is.na, NA)))
  expect_null(generator_reset())
})

test_that("the failure switch takes TRUE as on and FALSE or NA as off", {
  on.exit(kavo:::entropy_fail(FALSE))
  fail <- function(on) .Call(kavo:::kavo_c_entropy_fail, on)
  expect_null(fail(TRUE))
  generator_reset()  # leaves the switch alone
  expect_null(.Call(kavo:::kavo_c_ulid, 0, NULL, NULL, 10, FALSE))
  fail(NA)
  expect_identical(.Call(kavo:::kavo_c_ulid, 0, NULL, NULL, 10, FALSE), character())
})
