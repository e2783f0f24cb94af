// kavo_c_table: the constant word lists, handed to R whole.
#include <string.h>

#include "../kavo_host.h"
#include "registry_internal.h"

namespace {

struct WordTable {
  const char *name;
  const char *const *words;
  int count;
};

const WordTable kTables[] = {
    {"niceware_words", kavo_niceware_words, KAVO_NICEWARE_COUNT},
    {"sqids_blocklist", kavo_sqids_blocklist, KAVO_SQIDS_BLOCKLIST_COUNT},
};

}  // namespace

extern "C" SEXP kavo_c_table(SEXP name) {
  if (TYPEOF(name) != STRSXP || XLENGTH(name) != 1)
    Rf_error("kavo: `name` must be a single string");
  // A missing name reads as the text "NA", which names no table.
  const char *wanted = CHAR(STRING_ELT(name, 0));
  const WordTable *table = nullptr;
  for (const WordTable &t : kTables)
    if (strcmp(t.name, wanted) == 0) table = &t;
  if (table == nullptr) Rf_error("kavo: unknown table '%s'", wanted);

  SEXP words = PROTECT(Rf_allocVector(STRSXP, table->count));
  for (int i = 0; i < table->count; i++)
    SET_STRING_ELT(words, i, kavo_mkchar(table->words[i], strlen(table->words[i])));
  UNPROTECT(1);
  return words;
}
