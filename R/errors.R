# Conditions, and how every function of the package raises them.
#
# - Every error is a condition of class `kavo_error` plus a subclass:
#   `kavo_error_argument` (the default), `kavo_error_clock`,
#   `kavo_error_exhausted`, `kavo_error_entropy` or `kavo_error_crypto`.
#   Raise it with kavo_abort(); its `call` is found for you: the exported
#   function the user called, so that conditionCall() names it (never pass
#   `call` yourself).
# - Check each argument of an exported function in R, before the .Call, with
#   the check_*() helpers of R/arguments.R. They name the argument and show
#   the value given, shortened:
#     n <- check_count(n)
#     check_choice(version, "version", c(1, 4, 6, 7, 8))
#   A check the helpers lack calls abort_argument("size", "a whole number
#   from 1 to 8", size), which writes
#     kavo: `size` must be a whole number from 1 to 8, not 2.5
#   and says "is missing (NA)" for a single NA. Unknown names go through
#   check_choice(), which lists the valid ones; an argument that the call
#   cannot use is an error, raised by check_unused() or abort_unused().
# - Read input through the readers of the R/input-*.R files: identifiers
#   with ids_arg(x, format) (R/input-ids.R), which takes texts or an
#   identifier vector; texts with texts_arg(x) (R/input-texts.R), which
#   takes factors, classed objects and all-NA vectors as users hold them,
#   refuses times, and reads numbers for the 64-bit formats
#   (R/input-numbers.R); times with time_seconds() and time_us()
#   (R/input-times.R); bytes with byte_list_arg() and bytea_bytes()
#   (R/input-raw.R). A function that reads identifiers of one format calls
#   check_format_given(format), which names the formats when `format` is
#   left out. Give every per-element result the names of `x` with
#   named_like(result, x).
# - Call routines through kavo_call(): the routines' own argument errors
#   (messages "kavo: ...") and R's allocation failures become
#   `kavo_error_argument` with the user's call. Generation results go
#   through kavo_generated(), which turns stop codes into the other
#   subclasses; results of routines that hash through kavo_hashed().
# - A limit or list that a routine also checks (SCRU64's node bits, the
#   64-bit formats, widths in bytes, the status words) is read from C with
#   rules() (R/formats.R), or from the routine that holds it, and never
#   written again here: one rule, checked by the numbers C checks it by.
# - Messages begin "kavo: " and name arguments in backticks. Internal
#   helpers carry no prefix of an exported family (id_, uuid_, sqids_, ...).

kavo_abort <- function(message, subclass = "kavo_error_argument", call = kavo_caller()) {
  stop(structure(
    class = c(subclass, "kavo_error", "error", "condition"),
    list(message = message, call = call)
  ))
}

# The call of the outermost function of this package on the stack: the one
# the user called, also when it reached the error through other functions of
# the package.
kavo_caller <- function() {
  home <- environment(kavo_caller)
  for (frame in seq_len(sys.nframe())) {
    if (identical(environment(sys.function(frame)), home)) {
      return(method_call(sys.call(frame), sys.frame(frame)))
    }
  }
  NULL
}

# A method of the identifier vector class is shown as the user wrote the
# call: `x + y`, `sum(x)`, `x[i] <- value`, rather than as R dispatched it,
# with the vector's value (which R puts in place of its name when it
# dispatches from inside a function) shown as `x`.
method_call <- function(call, env) {
  name <- if (is.call(call) && is.name(call[[1L]])) as.character(call[[1L]]) else ""
  if (!endsWith(name, ".kavo_id")) return(call)
  generic <- get0(".Generic", envir = env, inherits = FALSE, ifnotfound = sub("\\.kavo_id$", "", name))
  args <- lapply(as.list(call)[-1L], function(arg) {
    if (typeof(arg) == "promise") return(quote(value))
    if (is.language(arg) || (is.atomic(arg) && length(arg) <= 1L && !is.object(arg))) arg else quote(x)
  })
  args <- lapply(args, function(arg) if (identical(arg, as.name("*tmp*"))) quote(x) else arg)
  if (generic %in% c("[<-", "[[<-") && length(args) >= 2L) {
    value <- args[[length(args)]]
    target <- as.call(c(as.name(sub("<-$", "", generic)), unname(args[-length(args)])))
    return(call("<-", target, value))
  }
  as.call(c(as.name(generic), args))
}

# "kavo: `name` must be <must>, not <value>"; a single NA reads as missing.
abort_argument <- function(name, must, value) {
  if (is.atomic(value) && length(value) == 1L && is.na(value) && !is.raw(value)) {
    kavo_abort(sprintf("kavo: `%s` is missing (NA); it must be %s", name, must))
  }
  kavo_abort(sprintf("kavo: `%s` must be %s, not %s", name, must, show_value(value)))
}

# An argument without default that the call did not give (R's own error
# would not be a kavo condition).
abort_missing <- function(name, what) {
  kavo_abort(sprintf("kavo: `%s` is missing; give %s", name, what))
}

# An argument that has no meaning in this call, with the reason.
abort_unused <- function(name, reason) {
  kavo_abort(sprintf("kavo: `%s` cannot be used %s", name, reason))
}

# A short description of a value for messages: the value itself when it is
# short, else its first elements and its length, or its kind.
show_value <- function(x, width = 50L) {
  if (is.null(x)) return("NULL")
  if (is.factor(x)) return(sprintf("a factor (%s)", show_value(as.character(x), width)))
  if (inherits(x, "POSIXt")) return(show_times("time", format(x, "%Y-%m-%d %H:%M:%OS3 UTC", tz = "UTC")))
  if (inherits(x, "Date")) return(show_times("date", format(x, "%Y-%m-%d")))
  if (inherits(x, "difftime")) return(show_times("length of time", format(x)))
  if (is.raw(x)) return(sprintf("%d raw byte%s", length(x), if (length(x) == 1L) "" else "s"))
  if (is.list(x)) return(sprintf("a list of length %d", length(x)))
  if (!is.atomic(x)) return(sprintf("an object of class \"%s\"", class(x)[1L]))
  if (length(x) == 0L) return(sprintf("%s(0)", typeof(x)))
  shown <- show_elements(x[seq_len(min(length(x), 4L))])
  text <- if (length(x) == 1L) shown else {
    sprintf("c(%s%s)", paste(shown, collapse = ", "), if (length(x) > 4L) ", ..." else "")
  }
  if (nchar(text) > width) text <- paste0(substr(text, 1L, width - 3L), "...")
  if (length(x) > 4L) text <- sprintf("%s (length %.0f)", text, length(x))
  text
}

# Times, dates and lengths of time as `kind` and the first of `texts`.
show_times <- function(kind, texts) {
  if (length(texts) == 1L) return(sprintf("the %s %s", kind, texts))
  if (length(texts) == 0L) return(sprintf("no %s (length 0)", kind))
  sprintf("times from the %s %s (length %.0f)", kind, texts[[1L]], length(texts))
}

# Texts as a list in words: "a", "a and b", "a, b and c" (or "or").
word_list <- function(texts, last = "and") {
  n <- length(texts)
  if (n < 2L) return(texts)
  paste(paste(texts[-n], collapse = ", "), last, texts[[n]])
}

show_elements <- function(x) {
  if (is.character(x)) {
    x <- as.vector(x)
    long <- !is.na(x) & nchar(x, "chars", allowNA = TRUE, keepNA = FALSE) > 24L
    x[long] <- paste0(substr(x[long], 1L, 21L), "...")
    return(ifelse(is.na(x), "NA", encodeString(x, quote = "\"")))
  }
  if (is.logical(x)) return(ifelse(is.na(x), "NA", as.character(x)))
  ifelse(is.na(x), "NA", as.character(x))
}

# Runs a native call, re-signalling its errors as `kavo_error_argument`
# with the user's call. R's own allocation failures say what was too large.
# `.names` maps the routine's argument names to the user's where they
# differ, e.g. c(form = "to").
kavo_call <- function(routine, ..., .names = NULL) {
  withCallingHandlers(
    # do.call keeps R CMD check from reading `routine` as a symbol name.
    do.call(.Call, list(routine, ...)),
    error = function(e) {
      if (inherits(e, "kavo_error")) return()
      message <- conditionMessage(e)
      if (startsWith(message, "cannot allocate")) {
        message <- sprintf("kavo: the result is too large for memory (%s)", message)
      }
      for (name in names(.names)) {
        message <- gsub(sprintf("`%s`", name), sprintf("`%s`", .names[[name]]), message,
                        fixed = TRUE)
      }
      kavo_abort(with_value_shown(message))
    }
  )
}

# A routine's message "kavo: `name` must be ..." names an argument but cannot
# show its value; when `name` is an argument of the function the user
# called, its value as given there is added.
with_value_shown <- function(message) {
  name <- regmatches(message, regexec("^kavo: `([A-Za-z_.]+)` must ", message))[[1L]][2L]
  if (is.na(name) || grepl(", not ", message, fixed = TRUE)) return(message)
  home <- environment(kavo_caller)
  for (frame in seq_len(sys.nframe())) {
    if (!identical(environment(sys.function(frame)), home)) next
    if (!(name %in% names(formals(sys.function(frame))))) return(message)
    value <- tryCatch(list(get(name, envir = sys.frame(frame), inherits = FALSE)),
                      error = function(e) NULL)
    if (is.null(value)) return(message)
    return(sprintf("%s, not %s", message, show_value(value[[1L]])))
  }
  message
}

# Generation results: a character vector (or raw matrix), NULL when the
# system random source failed, or a stop code k (-k) naming the element at
# which generation stopped: positive for a clock rollback beyond the
# allowance, negative when the counter or timestamp space is spent.
# `time_given`: the times came from the caller's `time`, not the clock, so
# that it is `time` that fell back.
kavo_generated <- function(result, time_given = FALSE) {
  if (is.null(result)) {
    kavo_abort("kavo: the system random source failed", "kavo_error_entropy")
  }
  if (is.integer(result)) {
    k <- result[[1L]]
    if (k > 0L && time_given) {
      kavo_abort(sprintf(paste("kavo: `time` fell back more than `allowance` at element %d, behind a",
                               "time this generator already used; `reset = TRUE` restarts it from",
                               "the earlier time, or a larger `allowance` lets it count on"), k),
                 "kavo_error_clock")
    }
    if (k > 0L) {
      kavo_abort(sprintf("kavo: clock moved back more than `allowance` at element %d", k),
                 "kavo_error_clock")
    }
    kavo_abort(sprintf("kavo: no identifiers left in this timestamp at element %d", -k),
               "kavo_error_exhausted")
  }
  result
}

# Results of routines that hash: FALSE when libcrypto failed.
kavo_hashed <- function(result, algorithm) {
  if (isFALSE(result)) {
    kavo_abort(sprintf("kavo: libcrypto could not compute %s", algorithm), "kavo_error_crypto")
  }
  result
}

# Warnings of the vectors: "invalid" for input that is no identifier and
# became NA (the class of the package's other such warnings), "range" for
# identifiers that another type cannot hold.
kavo_warn <- function(message, kind = "invalid") {
  warning(structure(class = c(paste0("kavo_warning_", kind), "warning", "condition"),
                    list(message = message, call = kavo_caller())))
}

# A warning for input that was no valid identifier and became `became`
# (what one became, what several became), naming the first few elements,
# as R warns "NAs introduced by coercion". `what` is the kind of input.
warn_invalid <- function(elements, format, became = c("NA", "NA"), what = "text") {
  count <- length(elements)
  if (count == 0L) return(invisible())
  shown <- paste(elements[seq_len(min(count, 5L))], collapse = ", ")
  if (count > 5L) shown <- paste0(shown, ", ...")
  kavo_warn(sprintf("kavo: %d %s%s of `x` %s no valid %s identifier%s and became %s (element%s %s)",
                    count, what, if (count == 1L) "" else "s", if (count == 1L) "is" else "are",
                    format, if (count == 1L) "" else "s", became[[if (count == 1L) 1L else 2L]],
                    if (count == 1L) "" else "s", shown))
}

# Elements that were given but came out NA.
warn_refused <- function(given, out, format) {
  warn_invalid(which(given & is.na(out)), format, what = "element")
  out
}

# Identifiers of another type than those of `x`, as `what`: refused, with
# the way to convert them or to work with texts. `verb` says what was asked
# of the two; a comparison names its sides in the order written.
abort_other_type <- function(what, value, x, verb = "combine") {
  types <- c(type_label(value), type_label(x))
  if (verb == "compare") types <- rev(types)
  fix <- if (identical(format_of(value), format_of(x))) {
    "one vector holds one TypeID prefix"
  } else {
    sprintf("id_recode(%s, to = \"%s\") converts identifiers of the same width", what, format_of(x))
  }
  kavo_abort(sprintf(paste("kavo: cannot %s identifiers of type %s with %s in `%s`;",
                           "%s, or as.character() on both works with texts"),
                     verb, types[[1L]], types[[2L]], what, fix))
}
