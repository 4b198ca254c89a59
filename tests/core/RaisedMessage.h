#pragma once
// The message of the EkwException an action raises, for tests that compare it.

#include "core/Exceptions.h"

#include <functional>
#include <string>

namespace vardell {

// The message of the EkwException that AAction raises; "(nothing raised)" when it raises none.
// Any other exception passes on.
inline std::string Message(const std::function<void()>& AAction) {
    try {
        AAction();
    } catch (const EkwException& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

} // namespace vardell
