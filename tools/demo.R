# A short tour of what the package does, run by the README's first command.
library(kavo)

cat("Formats known to kavo:\n")
print(id_formats()[, c("format", "class", "width", "text_min", "text_max", "time_unit")])

cat("\nArguments are checked, and errors are classed conditions:\n")
for (bad in list(quote(id_fields(1, "uuid")), quote(id_fields("x", "nanoid")),
                 quote(id_fields("x", "NANOID")))) {
  e <- tryCatch(eval(bad), kavo_error = identity)
  cat(sprintf("  %-28s -> [%s] %s\n", deparse(bad), class(e)[1], conditionMessage(e)))
}
