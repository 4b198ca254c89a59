#pragma once
// Date-times of the program: a civil (calendar and wall-clock) value in the computer's zone,
// to the millisecond. Stored and sent texts drop the milliseconds.

#include <chrono>
#include <optional>

namespace vardell {

using TDateTime = std::chrono::local_time<std::chrono::milliseconds>;
using TNullableDateTime = std::optional<TDateTime>;

// The date-time of a calendar day and a clock time.
TDateTime EncodeDateTime(int AYear, unsigned AMonth, unsigned ADay, unsigned AHour = 0, unsigned AMinute = 0,
                         unsigned ASecond = 0, unsigned AMillisecond = 0);
// The computer's local date and time now.
TDateTime Now();
// Today at midnight.
TDateTime Today();

} // namespace vardell
