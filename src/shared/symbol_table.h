// A symbol table for the reason and status steps of codecs with a fixed
// alphabet, built at compile time: the value of each symbol,
// KAVO_NOT_A_SYMBOL for every other byte. Unlike the engine's built-in
// alphabets it holds exactly the case given. Internal; nothing here is
// exported.
#ifndef KAVO_SHARED_SYMBOL_TABLE_H
#define KAVO_SHARED_SYMBOL_TABLE_H

#include <stdint.h>

#include "../kavo.h"

struct kavo_symbol_table {
  uint8_t value_of[256];
};

constexpr kavo_symbol_table kavo_symbol_table_of(const char *symbols) {
  kavo_symbol_table table{};
  for (int c = 0; c < 256; c++) table.value_of[c] = KAVO_NOT_A_SYMBOL;
  for (int i = 0; symbols[i] != '\0'; i++)
    table.value_of[static_cast<unsigned char>(symbols[i])] = static_cast<uint8_t>(i);
  return table;
}

// The same for an alphabet read in either letter case: `upper` holds the
// symbols of `symbols` in upper case, each with the same value.
constexpr kavo_symbol_table kavo_symbol_table_of(const char *symbols, const char *upper) {
  kavo_symbol_table table = kavo_symbol_table_of(symbols);
  for (int i = 0; upper[i] != '\0'; i++)
    table.value_of[static_cast<unsigned char>(upper[i])] = static_cast<uint8_t>(i);
  return table;
}

#endif  // KAVO_SHARED_SYMBOL_TABLE_H
