# Compiles a benchmark's own small C routine with R CMD SHLIB into a
# temporary folder and loads it: compile_c(source) gives the loaded library,
# whose symbols getNativeSymbolInfo() finds. Sourced by the benchmarks that
# compare kavo with such a floor.
compile_c <- function(source) {
  dir <- tempfile("floor")
  dir.create(dir)
  code <- file.path(dir, "floor.c")
  writeLines(source, code)
  so <- file.path(dir, paste0("floor", .Platform$dynlib.ext))
  stopifnot(system2(file.path(R.home("bin"), "R"), c("CMD", "SHLIB", "-o", shQuote(so), shQuote(code)),
                    stdout = FALSE) == 0)
  dyn.load(so)
}
