// Identifier vectors as R sees them: character vectors whose elements are
// the identifiers' canonical texts, kept as bytes until R asks for a text.
//
// An instance is an ALTREP string vector with the attributes "format",
// "prefix" (TypeID) and the class "kavo_id":
// - data1 holds the planes (idvec_routines.cpp), which kavo's own functions
//   read directly, so that sorting, matching and conversion make no texts;
//   or, for a group of split() not read yet, a slice: another vector's
//   planes and positions in them, taken into planes of its own at its first
//   read (kavo_id_slice).
// - data2 holds nothing until R asks for the vector's data as a whole, then
//   a character vector of every text.
// - Elt makes one element's text from its bytes and keeps nothing: printing
//   or taking a few elements of a long vector adds only those texts.
// - Dataptr for reading fills data2 and keeps data1, still the truth. For
//   writing it also drops data1: R may write through the pointer, and from
//   then on the texts are the truth. Set_elt writes the bytes of a
//   canonical text (or NA) into data1, and drops it for any other text. kavo's next read
//   derives the bytes again from the texts and keeps them (kavo_id_keep).
// - Duplicate shares data1 and data2; a deep one of a vector that has made
//   its texts is a copy of the texts. Assignment writes into data1 only when neither
//   the vector, R's wrappers around it, nor its planes are shared
//   (kavo_id_owned); otherwise it writes into a copy.
// - R's wrapper (made when attributes of a shared vector change) forwards
//   to the vector it wraps: kavo looks through wrappers to the bytes.
// - There is no serialized state: saveRDS() writes the texts with the
//   attributes, which any R session reads back, with or without kavo.
#include <limits.h>
#include <stdint.h>
#include <string.h>

#include "../kavo_host.h"
#include "planes.h"

// After R's headers, which declare what it uses.
#include <R_ext/Altrep.h>

namespace {

R_altrep_class_t id_class;

// A slice is a list of two, the planes it comes from and its positions
// there; planes are a list of at least nine, a plane per byte and one of
// presence flags.
constexpr R_xlen_t kSliceParts = 2;
bool slice(SEXP data1) { return data1 != R_NilValue && XLENGTH(data1) == kSliceParts; }

// The planes of a vector that keeps them (a slice takes its own first), or
// R_NilValue.
SEXP planes_of(SEXP x) {
  SEXP data1 = R_altrep_data1(x);
  if (!slice(data1)) return data1;
  SEXP planes = PROTECT(kavo_id_take(VECTOR_ELT(data1, 0), VECTOR_ELT(data1, 1)));
  R_set_altrep_data1(x, planes);
  UNPROTECT(1);
  return planes;
}
SEXP texts_of(SEXP x) { return R_altrep_data2(x); }

bool ours(SEXP x) { return ALTREP(x) && R_altrep_inherits(x, id_class); }

// R's wrapper of a string vector: an ALTREP class record names its class
// and package first; the wrapped vector is data1, sortedness and no-NA
// hints (an integer pair) are data2.
bool wrapper(SEXP x) {
  if (!ALTREP(x) || TYPEOF(x) != STRSXP) return false;
  SEXP info = ATTRIB(TAG(x));
  return TYPEOF(info) == LISTSXP && CAR(info) == Rf_install("wrap_string") &&
         TYPEOF(CDR(info)) == LISTSXP && CADR(info) == Rf_install("base");
}

// The vector of ours inside any wrappers, or R_NilValue.
SEXP unwrapped(SEXP x) {
  while (wrapper(x)) x = R_altrep_data1(x);
  return ours(x) ? x : R_NilValue;
}

// Read without taking a slice: R asks for the length where nothing may be
// allocated.
R_xlen_t id_length(SEXP x) {
  SEXP data1 = R_altrep_data1(x);
  if (slice(data1)) return XLENGTH(VECTOR_ELT(data1, 1));
  return data1 != R_NilValue ? XLENGTH(VECTOR_ELT(data1, 0)) : XLENGTH(texts_of(x));
}

// Every text, made once, into data2. No interrupt is taken here: R asks for
// the data from places that cannot be left by a longjmp safely.
// The texts are also kept on the planes (attribute "kavo_texts"), so that
// a copy of the vector (data.table() copies its columns before it reads
// them) finds them made.
SEXP expand(SEXP x) {
  SEXP texts = texts_of(x);
  if (texts != R_NilValue) return texts;
  SEXP planes = planes_of(x);
  texts = Rf_getAttrib(planes, kavo_id_texts_symbol());
  if (texts == R_NilValue) {
    texts = PROTECT(kavo_id_texts(planes, KAVO_FORM_DEFAULT, 0));
    Rf_setAttrib(planes, kavo_id_texts_symbol(), texts);
    UNPROTECT(1);
  }
  R_set_altrep_data2(x, texts);
  return texts;
}

// From now on the texts are the truth. Texts that another holds (a copy of
// the vector, or as.character()'s caller) are copied first: R may write
// through the pointer.
SEXP expand_for_writing(SEXP x) {
  SEXP texts = expand(x);
  if (MAYBE_SHARED(texts)) {
    texts = PROTECT(Rf_shallow_duplicate(texts));
    R_set_altrep_data2(x, texts);
    UNPROTECT(1);
  }
  R_set_altrep_data1(x, R_NilValue);
  return texts;
}

R_xlen_t id_Length(SEXP x) { return id_length(x); }

// A reader that walks the whole vector element by element (data.table's
// copy of a column, jsonlite, enc2utf8(), nchar()) would make every text
// again on each call: once it has read this many elements in a row from
// the first, the texts are made once and kept, as a request for the data
// would. Printing and taking a few elements keep the vector compact.
constexpr R_xlen_t walk_length = 10000;
SEXP walked;  // the vector last read by Elt, compared only, never used
R_xlen_t walk_next;

SEXP id_Elt(SEXP x, R_xlen_t i) {
  SEXP texts = texts_of(x);
  if (texts != R_NilValue) return STRING_ELT(texts, i);
  if (i == 0 || (x == walked && i == walk_next)) {
    walked = x;
    walk_next = i + 1;
    if (walk_next == walk_length && id_length(x) > walk_length) {
      walked = nullptr;
      return STRING_ELT(expand(x), i);
    }
  }
  return kavo_id_text(planes_of(x), i);
}

void *id_Dataptr(SEXP x, Rboolean writeable) {
  SEXP texts = writeable ? expand_for_writing(x) : expand(x);
  return writeable ? DATAPTR(texts) : const_cast<void *>(DATAPTR_RO(texts));
}

const void *id_Dataptr_or_null(SEXP x) {
  SEXP texts = texts_of(x);
  return texts == R_NilValue ? nullptr : static_cast<const void *>(STRING_PTR_RO(texts));
}

// The planes of `x` to write into: its own, or a copy when another vector
// shares them; either way nothing made of the old elements is kept.
SEXP owned_planes(SEXP x) {
  SEXP planes = planes_of(x);
  bool shared = MAYBE_SHARED(planes);
  for (R_xlen_t k = 0; k < XLENGTH(planes); k++)
    shared = shared || MAYBE_SHARED(VECTOR_ELT(planes, k));
  if (!shared) {
    kavo_id_forget(planes);
    return planes;
  }
  planes = PROTECT(kavo_id_planes_copy(planes));
  R_set_altrep_data1(x, planes);
  UNPROTECT(1);
  return planes;
}

// A text written into an element (SET_STRING_ELT from C code, or R's own
// assignment into an unclassed vector) goes into the bytes too when it is NA
// or the canonical text of an identifier of the vector's format, so that
// kavo goes on reading them, and into the texts the vector holds, if any.
// Any other text makes the texts the truth from then on.
void id_Set_elt(SEXP x, R_xlen_t i, SEXP value) {
  if (planes_of(x) != R_NilValue && kavo_id_set_text(owned_planes(x), i, value)) {
    SEXP texts = texts_of(x);
    if (texts == R_NilValue) return;
    if (MAYBE_SHARED(texts)) {
      texts = PROTECT(Rf_shallow_duplicate(texts));
      R_set_altrep_data2(x, texts);
      UNPROTECT(1);
    }
    SET_STRING_ELT(texts, i, value);
    return;
  }
  SET_STRING_ELT(expand_for_writing(x), i, value);
}

// R copies the attributes onto what this returns. A shallow copy (R's own,
// before it changes attributes) shares the planes and any texts made;
// writing copies them first. A deep copy of a vector that has made its
// texts is those texts, copied as R copies texts: who asks for one
// (data.table's copy() of each column) reads or writes every element next,
// and would otherwise copy them once more through the data.
SEXP id_Duplicate(SEXP x, Rboolean deep) {
  // A slice is never written: the copy shares it.
  if (slice(R_altrep_data1(x))) return R_new_altrep(id_class, R_altrep_data1(x), R_NilValue);
  SEXP planes = planes_of(x);
  if (planes == R_NilValue) return Rf_duplicate(texts_of(x));
  SEXP texts = texts_of(x);
  if (texts == R_NilValue) texts = Rf_getAttrib(planes, kavo_id_texts_symbol());
  if (deep && texts != R_NilValue) return Rf_duplicate(texts);
  return R_new_altrep(id_class, planes, texts_of(x));
}

Rboolean id_Inspect(SEXP x, int /*pre*/, int /*deep*/, int /*pvec*/,
                    void (* /*inspect_subtree*/)(SEXP, int, int, int)) {
  // Texts kept on the planes count as made: the vector takes them when
  // asked.
  SEXP planes = R_altrep_data1(x);
  Rprintf(" kavo_id, %s, %.0f elements\n",
          slice(planes)          ? "a slice of bytes, not taken yet"
          : planes == R_NilValue ? "texts only"
          : texts_of(x) == R_NilValue && Rf_getAttrib(planes, kavo_id_texts_symbol()) == R_NilValue
              ? "bytes only"
              : "bytes and texts",
          static_cast<double>(id_length(x)));
  return TRUE;
}

// saveRDS() and serialize() write an ordinary character vector, element by
// element: its texts, made once here and kept, so that writing it again
// costs what writing texts costs.
SEXP id_Serialized_state(SEXP x) {
  if (planes_of(x) != R_NilValue) expand(x);
  return nullptr;
}

int id_No_NA(SEXP x) {
  // A slice is not taken here: unknown.
  SEXP planes = R_altrep_data1(x);
  if (texts_of(x) != R_NilValue || planes == R_NilValue || slice(planes)) return 0;
  SEXP present = VECTOR_ELT(planes, XLENGTH(planes) - 1);
  const uint8_t *flags = RAW(present);
  for (R_xlen_t i = 0; i < XLENGTH(present); i++)
    if (flags[i] != KAVO_PLANE_PRESENT) return 0;
  return 1;
}

// A vector of ours holding `data1`, with the format and prefix of `planes`.
SEXP new_vector(SEXP data1, SEXP planes) {
  static SEXP format_symbol = Rf_install("format"), prefix_symbol = Rf_install("prefix");
  SEXP x = PROTECT(R_new_altrep(id_class, data1, R_NilValue));
  Rf_setAttrib(x, format_symbol, Rf_getAttrib(planes, format_symbol));
  SEXP prefix = Rf_getAttrib(planes, prefix_symbol);
  if (prefix != R_NilValue) Rf_setAttrib(x, prefix_symbol, prefix);
  Rf_setAttrib(x, R_ClassSymbol, kavo_id_string("kavo_id"));
  UNPROTECT(1);
  return x;
}

}  // namespace

extern "C" {

void kavo_id_class_init(DllInfo *dll) {
  id_class = R_make_altstring_class("kavo_id", "kavo", dll);
  R_set_altrep_Length_method(id_class, id_Length);
  R_set_altrep_Inspect_method(id_class, id_Inspect);
  R_set_altrep_Duplicate_method(id_class, id_Duplicate);
  R_set_altvec_Dataptr_method(id_class, id_Dataptr);
  R_set_altvec_Dataptr_or_null_method(id_class, id_Dataptr_or_null);
  R_set_altstring_Elt_method(id_class, id_Elt);
  R_set_altstring_Set_elt_method(id_class, id_Set_elt);
  R_set_altstring_No_NA_method(id_class, id_No_NA);
  R_set_altrep_Serialized_state_method(id_class, id_Serialized_state);
}

SEXP kavo_id_wrap(SEXP planes) { return new_vector(planes, planes); }

SEXP kavo_id_slice(SEXP planes, SEXP positions) {
  // The positions are the slice's alone from now on (split() made them).
  MARK_NOT_MUTABLE(positions);
  SEXP data1 = PROTECT(Rf_allocVector(VECSXP, kSliceParts));
  SET_VECTOR_ELT(data1, 0, planes);
  SET_VECTOR_ELT(data1, 1, positions);
  SEXP x = new_vector(data1, planes);
  UNPROTECT(1);
  return x;
}

// One string vector per text, made once and shared as an attribute value
// by every vector (R copies such a value before changing it).
SEXP kavo_id_string(const char *text) {
  static const char *texts[32];
  static SEXP made[32];
  static int count;
  for (int k = 0; k < count; k++)
    if (texts[k] == text || strcmp(texts[k], text) == 0) return made[k];
  SEXP value = Rf_mkString(text);
  if (count == 32) return value;
  MARK_NOT_MUTABLE(value);
  R_PreserveObject(value);
  texts[count] = text;
  made[count++] = value;
  return value;
}

// The planes a vector keeps, when it keeps them and its attributes still
// name their format and prefix; R_NilValue otherwise.
SEXP kavo_id_kept(SEXP x) {
  SEXP inner = unwrapped(x);
  if (inner == R_NilValue) return R_NilValue;
  SEXP planes = planes_of(inner);
  if (planes == R_NilValue) return R_NilValue;
  SEXP symbols[2] = {Rf_install("format"), Rf_install("prefix")};
  for (SEXP symbol : symbols) {
    SEXP kept = Rf_getAttrib(planes, symbol), given = Rf_getAttrib(x, symbol);
    if (kept == R_NilValue && given == R_NilValue) continue;
    if (!kavo_is_string(kept) || !kavo_is_string(given) ||
        STRING_ELT(kept, 0) != STRING_ELT(given, 0))
      return R_NilValue;
  }
  return planes;
}

// Planes read from the texts of a vector of ours that holds texts only
// (written through its data, or into), kept as its bytes again: they are
// true until the next write.
void kavo_id_keep(SEXP x, SEXP planes) {
  SEXP inner = unwrapped(x);
  if (inner == R_NilValue || planes_of(inner) != R_NilValue) return;
  R_set_altrep_data1(inner, planes);
}

// Whether the planes of `x` belong to it alone: R counts two references to
// a vector being assigned into (the caller's binding and the argument of
// the method), one to each wrapper inside it, and one to the planes and
// each plane from the vector that keeps them. A wrapper's hints are
// cleared, since the elements change.
int kavo_id_owned(SEXP x) {
  if (REFCNT(x) > 2) return 0;
  SEXP v = x;
  while (wrapper(v)) {
    SEXP hints = R_altrep_data2(v);
    if (TYPEOF(hints) != INTSXP || XLENGTH(hints) != 2 || MAYBE_SHARED(hints)) return 0;
    v = R_altrep_data1(v);
    if (REFCNT(v) != 1) return 0;
  }
  if (!ours(v)) return 0;
  SEXP planes = planes_of(v);
  if (planes == R_NilValue || REFCNT(planes) != 1) return 0;
  for (R_xlen_t k = 0; k < XLENGTH(planes); k++)
    if (REFCNT(VECTOR_ELT(planes, k)) != 1) return 0;
  for (v = x; wrapper(v); v = R_altrep_data1(v)) {
    INTEGER(R_altrep_data2(v))[0] = INT_MIN;  // sortedness unknown
    INTEGER(R_altrep_data2(v))[1] = 0;        // NA not ruled out
  }
  // Texts made before describe the old elements.
  R_set_altrep_data2(v, R_NilValue);
  kavo_id_forget(planes);
  return 1;
}

// The texts of a vector that keeps its bytes, made once and kept; R_NilValue
// for any other vector.
SEXP kavo_id_held_texts(SEXP x) {
  if (kavo_id_kept(x) == R_NilValue) return R_NilValue;
  return expand(unwrapped(x));
}

// The attribute of planes that holds their texts, once made.
SEXP kavo_id_texts_symbol(void) {
  static SEXP symbol = Rf_install("kavo_texts");
  return symbol;
}

// Planes about to be written forget what was made of them: their texts
// and vctrs' keys (kavo_c_id_packed).
void kavo_id_forget(SEXP planes) {
  Rf_setAttrib(planes, kavo_id_texts_symbol(), R_NilValue);
  Rf_setAttrib(planes, Rf_install("kavo_packed"), R_NilValue);
}

// Whether an identifier vector keeps its bytes (for tests and benchmarks).
SEXP kavo_c_id_compact(SEXP x) { return Rf_ScalarLogical(kavo_id_kept(x) != R_NilValue); }

}  // extern "C"
