#pragma once
// Local date-time as the game counts it: whole days since 30 December 1899 plus the
// fraction of the day, so differences are in days.

namespace wt {

struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0;
  double second = 0;
};

double datetime_from_parts(const DateParts& p);
DateParts datetime_parts(double dt);
bool valid_date(int year, int month, int day);

}  // namespace wt
