// The texts of the generators' time ranges, made from each format's time
// facts (time_facts.cpp), for instance
//   "ULID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC".
// A time shows as many digits after the second as the coarser of the
// field's unit and the unit its routines read needs (a 256-ms unit three,
// 100 ns read as microseconds six); a format's own epoch, a whole second,
// is written as one.
#include <stdio.h>

#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

using kavo_time::kTicksPerSecond;

const int64_t kSecondsPerDay = 86400;
const int64_t kSecondsPerHour = 3600;
const int64_t kSecondsPerMinute = 60;
const int kDecimal = 10;

// The digits after the second that show every time of a field exactly.
int fraction_digits(const kavo_time_facts *facts) {
  const int64_t step = facts->unit > facts->reads ? facts->unit : facts->reads;
  int digits = 0;
  for (int64_t per = kTicksPerSecond; step % per != 0; per /= kDecimal) digits++;
  return digits;
}

// 100-ns ticks per unit of the last of `digits` digits after the second.
int64_t ticks_per_digit(int digits) {
  int64_t per = kTicksPerSecond;
  for (int i = 0; i < digits; i++) per /= kDecimal;
  return per;
}

// The proleptic Gregorian date of a count of days since 1970-01-01, by
// whole 400-year eras of 146097 days counted from 0000-03-01.
void civil_date(int64_t days, int64_t *year, int64_t *month, int64_t *day) {
  const int64_t kDaysTo1970 = 719468, kDaysPerEra = 146097;
  days += kDaysTo1970;
  const int64_t era = kavo_floor_div(days, kDaysPerEra);
  const int64_t of_era = days - era * kDaysPerEra;
  const int64_t year_of_era =
      (of_era - of_era / 1460 + of_era / 36524 - of_era / (kDaysPerEra - 1)) / 365;
  const int64_t of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t from_march = (5 * of_year + 2) / 153;
  *day = of_year - (153 * from_march + 2) / 5 + 1;
  *month = from_march < 10 ? from_march + 3 : from_march - 9;
  *year = year_of_era + era * 400 + (*month <= 2 ? 1 : 0);
}

// `ticks` since 1970 as "YYYY-MM-DD hh:mm:ss" and `digits` digits of the
// second, cut to them.
void write_time(int64_t ticks, int digits, char *out, size_t size) {
  const int64_t seconds = kavo_floor_div(ticks, kTicksPerSecond);
  const int64_t days = kavo_floor_div(seconds, kSecondsPerDay);
  const int64_t of_day = seconds - days * kSecondsPerDay;
  int64_t year, month, day;
  civil_date(days, &year, &month, &day);
  const int written =
      snprintf(out, size, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(year),
               static_cast<long long>(month), static_cast<long long>(day),
               static_cast<long long>(of_day / kSecondsPerHour),
               static_cast<long long>(of_day % kSecondsPerHour / kSecondsPerMinute),
               static_cast<long long>(of_day % kSecondsPerMinute));
  if (digits == 0 || written < 0 || static_cast<size_t>(written) >= size) return;
  const int64_t fraction = (ticks - seconds * kTicksPerSecond) / ticks_per_digit(digits);
  snprintf(out + written, size - static_cast<size_t>(written), ".%0*lld", digits,
           static_cast<long long>(fraction));
}

}  // namespace

extern "C" void kavo_time_range_text(const kavo_time_facts *facts, char *out, size_t size) {
  const int digits = fraction_digits(facts);
  const int64_t per = ticks_per_digit(digits);
  const bool own_epoch = facts->epoch != 0 && facts->epoch % kTicksPerSecond == 0;
  char first[KAVO_TIME_TEXT], last[KAVO_TIME_TEXT];
  write_time(kavo_time_first(facts, per) * per, own_epoch ? 0 : digits, first, sizeof first);
  write_time(kavo_time_last(facts, per) * per, digits, last, sizeof last);
  snprintf(out, size, "%s: %s to %s UTC", facts->range_of ? facts->range_of : facts->label, first,
           last);
}
