#include "core/DateTime.h"

#include "core/SystemUtils.h"

namespace vardell {

TDateTime EncodeDateTime(int AYear, unsigned AMonth, unsigned ADay, unsigned AHour, unsigned AMinute,
                         unsigned ASecond, unsigned AMillisecond) {
    using namespace std::chrono;
    const local_days day{year{AYear} / month{AMonth} / std::chrono::day{ADay}};
    return TDateTime{day} + hours{AHour} + minutes{AMinute} + seconds{ASecond} + milliseconds{AMillisecond};
}

TDateTime Now() {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const auto local = UtcToLocal(floor<seconds>(now));
    return TDateTime{local.time_since_epoch()} + (now - floor<seconds>(now));
}

TDateTime Today() {
    return std::chrono::floor<std::chrono::days>(Now());
}

} // namespace vardell
