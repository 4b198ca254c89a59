#include "models/TimeZoneList.h"

namespace vardell {

std::shared_ptr<TTimeZoneList> GetTimeZoneList() {
    static const auto list = std::make_shared<TTimeZoneList>();
    return list;
}

} // namespace vardell
