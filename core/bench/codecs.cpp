// Parse and format of one canonical text per codec record, through the
// record as the routines call it.
#include <benchmark/benchmark.h>

#include <string.h>

#include "kavo.h"

namespace {

void BM_CodecParse(benchmark::State &state, const kavo_format *record, const char *text) {
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  const uint64_t length = strlen(text);
  for (auto _ : state) {
    // The call goes through the record's function pointer, so its cost is part of the figure,
    // while strlen is taken once before the loop and is not.
    benchmark::DoNotOptimize(record->parse(text, length, KAVO_FORM_DEFAULT, bytes, &context));
    benchmark::DoNotOptimize(bytes);
  }
}

void BM_CodecFormat(benchmark::State &state, const kavo_format *record, const char *text) {
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  char out[KAVO_TEXT_BUFFER];
  // This parse fills both bytes and context, and format reads both, so it has to succeed before
  // the loop; a refused text ends the benchmark with an error instead of timing garbage.
  if (record->parse(text, strlen(text), KAVO_FORM_DEFAULT, bytes, &context) == 0) {
    state.SkipWithError("fixture text did not parse");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(record->format(bytes, KAVO_FORM_DEFAULT, &context, out));
    benchmark::DoNotOptimize(out);
  }
}

// The name is pasted onto kavo_fmt_ and also labels the results, so it must be the exact suffix of
// a record: ulid gives &kavo_fmt_ulid for both benchmarks.
#define CODEC_BENCH(name, text)                                   \
  BENCHMARK_CAPTURE(BM_CodecParse, name, &kavo_fmt_##name, text); \
  BENCHMARK_CAPTURE(BM_CodecFormat, name, &kavo_fmt_##name, text)

CODEC_BENCH(ulid, "01ARYZ6S41TSV4RRFFQ69G5FAV");
// Although typeid is a C++ keyword, it works as a name here because the macros only paste it and
// turn it into a string.
CODEC_BENCH(typeid, "user_01h455vb4pex5vsknk084sn02q");
CODEC_BENCH(upid, "user_2accvpp5guht4dts56je5a");
CODEC_BENCH(scru128, "036z951mhjikzik2gsl81gr7l");
CODEC_BENCH(scru64, "0u375nxqh6tq");
CODEC_BENCH(ksuid, "0ujtsYcgvSTl8PAuAdqWYSMnLOv");
CODEC_BENCH(xid, "9m4e2mr0ui3e8a215n4g");
CODEC_BENCH(objectid, "507f1f77bcf86cd799439011");
CODEC_BENCH(snowflake, "1541815603606036480");

}  // namespace
