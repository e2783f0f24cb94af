# Forked R processes (parallel::mcparallel, mclapply, multicore futures,
# forked web workers) start with a copy of the parent's generator state;
# each must still make identifiers of its own.

test_that("forked children make no identifier twice", {
  skip_on_os("windows")  # no fork
  generator_reset()
  n <- 2000
  generators <- list(
    v1 = function() uuid_generate(n, 1),
    v6 = function() uuid_generate(n, 6),
    v7 = function() uuid_generate(n, 7, allowance = 0),
    ulid = function() ulid_generate(n),
    typeid = function() typeid_generate(n, "user"),
    scru128 = function() scru128_generate(n),
    ksuid = function() ksuid_generate(n),
    xid = function() xid_generate(n),
    objectid = function() objectid_generate(n)
  )
  for (name in names(generators)) {
    make <- generators[[name]]
    parent <- make()  # the state the children are forked with
    jobs <- lapply(1:3, function(i) parallel::mcparallel(make(), silent = TRUE))
    children <- parallel::mccollect(jobs)
    for (child in children) expect_type(child, "character")
    all <- c(parent, unlist(children, use.names = FALSE))
    expect_length(all, 4 * n)
    expect_identical(anyDuplicated(all), 0L, label = name)
  }
})

test_that("a child starts with the state of a freshly loaded package", {
  skip_on_os("windows")
  generator_reset()
  node <- as.raw(c(0x11, 0x22, 0x33, 0x44, 0x55, 0x66))
  invisible(uuid_generate(5, 1))
  invisible(uuid_generate(5, 7))
  parent <- generator_state()
  child <- parallel::mccollect(parallel::mcparallel(list(
    state = generator_state(),
    given = uuid_generate(1, 1, node = node)
  )))[[1]]
  expect_identical(child$state[names(child$state) != "entropy"],
                   list(uuid7_last_time = .POSIXct(NA_real_, tz = "UTC"), uuid7_counter = NA_integer_,
                        uuid1_last_time = .POSIXct(NA_real_, tz = "UTC"), uuid1_clock_seq = NA_integer_,
                        ulid_last_time = .POSIXct(NA_real_, tz = "UTC")))
  expect_identical(substr(child$given, 25, 36), "112233445566")  # the caller's node stays
  # The parent's own state is untouched by its children.
  expect_identical(generator_state(), parent)
})
