# Long calls give way to a user interrupt (Ctrl-C, SIGINT) while they run,
# not only once they have finished or the next time R happens to look.

cpu_time <- function() sum(proc.time()[c("user.self", "sys.self")])

# Processor time a process has used, read from outside it.
process_cpu_time <- function(pid) {
  fields <- scan(sprintf("/proc/%d/stat", pid), what = "", quiet = TRUE)
  ticks <- as.numeric(system("getconf CLK_TCK", intern = TRUE))
  # After "pid (comm) state", utime and stime are fields 14 and 15.
  sum(as.numeric(fields[14:15])) / ticks
}

# Runs work(3e7) in a forked R process and interrupts it shortly after it
# began. Returns how the call ended, the processor time the call took after
# the signal, and the time of work(1e5) for comparison.
interrupt_child <- function(work) {
  mark <- tempfile()
  job <- parallel::mcparallel({
    start <- cpu_time()
    work(1e5)
    per_100k <- cpu_time() - start
    outcome <- tryCatch({
      file.create(mark)
      work(3e7)
      "finished"
    }, interrupt = function(e) "interrupted")
    list(outcome = outcome, stopped_at = cpu_time(), per_100k = per_100k)
  }, silent = TRUE)
  for (i in 1:3000) if (file.exists(mark)) break else Sys.sleep(0.01)
  Sys.sleep(0.2)
  signalled_at <- process_cpu_time(job$pid)
  tools::pskill(job$pid, tools::SIGINT)
  result <- parallel::mccollect(job)[[1]]
  unlink(mark)
  result$after_signal <- result$stopped_at - signalled_at
  result
}

test_that("generating 3e7 identifiers stops at an interrupt", {
  skip_on_os(c("windows", "mac", "solaris"))  # fork, and /proc for the processor time
  skip_if_not(file.exists(sprintf("/proc/%d/stat", Sys.getpid())))
  for (work in list(uuid = function(n) uuid_generate(n), nanoid = function(n) nanoid_generate(n))) {
    result <- interrupt_child(work)
    expect_identical(result$outcome, "interrupted")
    # A whole run is at least 300 times the work of 1e5 identifiers; the call
    # stops well before, within a tenth of that after the signal. (Under the
    # address sanitizer, releasing what was made already can take a second.)
    expect_lt(result$after_signal, 300 * result$per_100k / 10)
  }
})
