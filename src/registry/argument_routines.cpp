// The argument steps that many routines share. Each either returns a value
// or raises an R error (and does not return), so callers hold no object with
// a destructor when they call one.
#include <stdio.h>
#include <string.h>

#include "../kavo_host.h"
#include "registry_internal.h"

extern "C" {

int kavo_is_string(SEXP x) {
  return TYPEOF(x) == STRSXP && XLENGTH(x) == 1 && STRING_ELT(x, 0) != NA_STRING;
}

void kavo_unknown_name(const char *arg, const char *given, const char *names) {
  // Both texts are cut to fit the message; the given one at a character
  // boundary, so that the message stays valid UTF-8.
  char list[1024];
  size_t used = 0;
  list[0] = '\0';
  for (const char *p = names; *p != '\0';) {
    const char *comma = strchr(p, ',');
    const size_t length = comma == nullptr ? strlen(p) : static_cast<size_t>(comma - p);
    const int wrote = snprintf(list + used, sizeof list - used, "%s\"%.*s\"", used > 0 ? ", " : "",
                               static_cast<int>(length), p);
    if (wrote < 0 || static_cast<size_t>(wrote) >= sizeof list - used) break;
    used += static_cast<size_t>(wrote);
    p += length + (comma != nullptr);
  }
  size_t shown = strlen(given);
  const size_t kShownMax = 40;
  const char *ellipsis = "";
  if (shown > kShownMax) {
    shown = kShownMax;
    while (shown > 0 && (static_cast<unsigned char>(given[shown]) & 0xC0) == 0x80) shown--;
    ellipsis = "...";
  }
  Rf_error("kavo: `%s` must be one of %s, not \"%.*s%s\"", arg, list, static_cast<int>(shown),
           given, ellipsis);
}

// The steps of the thirty routines registered first: short messages that
// name the fault only, kept as they are for the package's callers.
const kavo_format *kavo_format_arg(SEXP format) {
  if (!kavo_is_string(format)) Rf_error("kavo: `format` must be a single string");
  const char *name = CHAR(STRING_ELT(format, 0));
  const kavo_format *record = kavo_format_find(name);
  if (record == nullptr) Rf_error("kavo: unknown format '%s'", name);
  if (record->width == 0) Rf_error("kavo: format '%s' has no fixed width", record->name);
  return record;
}

int kavo_form_arg(const kavo_format *record, SEXP form) {
  if (form == R_NilValue) return KAVO_FORM_DEFAULT;
  if (!kavo_is_string(form)) Rf_error("kavo: `form` must be NULL or a single string");
  const char *name = CHAR(STRING_ELT(form, 0));
  int index = record->find_form(name);
  if (index < KAVO_FORM_DEFAULT) Rf_error("kavo: format '%s' has no form '%s'", record->name, name);
  return index;
}

// The steps of the routines registered after them for the R functions:
// messages that show the value given and list the valid names.
const kavo_format *kavo_format_listed_arg(SEXP format, int fixed_width) {
  if (!kavo_is_string(format)) Rf_error("kavo: `format` must be a single string");
  const char *name = CHAR(STRING_ELT(format, 0));
  const kavo_format *record = kavo_format_find(name);
  if (record == nullptr) {
    char names[512];
    size_t used = 0;
    names[0] = '\0';
    for (int32_t i = 0; i < kavo_n_formats; i++) {
      const int wrote = snprintf(names + used, sizeof names - used, "%s%s", i > 0 ? "," : "",
                                 kavo_formats[i]->name);
      if (wrote < 0 || static_cast<size_t>(wrote) >= sizeof names - used) break;
      used += static_cast<size_t>(wrote);
    }
    kavo_unknown_name("format", name, names);
  }
  if (fixed_width && record->width == 0)
    Rf_error("kavo: format '%s' has no fixed width", record->name);
  return record;
}

int kavo_form_listed_arg(const kavo_format *record, SEXP form, const char *arg, int any_allowed) {
  if (form == R_NilValue) return KAVO_FORM_DEFAULT;
  if (!kavo_is_string(form)) Rf_error("kavo: `%s` must be NULL or a single string", arg);
  const char *name = CHAR(STRING_ELT(form, 0));
  int index = kavo_form_find(record, name, any_allowed);
  if (index == KAVO_FORM_UNKNOWN) {
    const char *also = any_allowed ? " or \"any\"" : "";
    if (record->forms[0] == '\0' && record->more_forms[0] == '\0')
      Rf_error("kavo: `%s` must be NULL%s, since format '%s' has no other forms, not \"%.40s\"",
               arg, also, record->name, name);
    char names[512];
    snprintf(names, sizeof names, "%s%s%s%s", any_allowed ? "any," : "", record->forms,
             record->more_forms[0] != '\0' ? "," : "", record->more_forms);
    kavo_unknown_name(arg, name, names);
  }
  return index;
}

void kavo_require_character(SEXP x) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be a character vector");
}

void kavo_ascii_alphabet_arg(SEXP symbols, const char *lead) {
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(CHAR(symbols));
  for (int i = 0; i < LENGTH(symbols); i++)
    if (bytes[i] > 0x7F) Rf_error("%s: `alphabet` must be ASCII, one byte per symbol", lead);
}

}  // extern "C"
