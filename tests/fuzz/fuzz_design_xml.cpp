// Reads arbitrary bytes as a stored design. A damaged design must be refused with error 109
// and nothing else, in bounded time, and the refused shower must be safe to free. A design
// that reads must write again and read back; after one such round trip (which settles what
// the reader infers, such as a stamp or a template Id left empty) its text is stable.
#include "business/StandaloneShower.h"
#include "core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vardell;

namespace {

// Reads the text; false when the design was refused (with error 109 only).
bool Read(TShower& AShower, const std::string& AText) {
    try {
        AShower.FromString(AText);
        return true;
    } catch (const EkwError& error) {
        if (error.ErrorCode() != errDesignRead) {
            std::abort();
        }
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    const std::string text(reinterpret_cast<const char*>(AData), ASize);
    auto shower = NewStandaloneShower();
    if (!Read(*shower, text)) {
        return 0;
    }
    auto settled = NewStandaloneShower();
    if (!Read(*settled, shower->ToString())) {
        std::abort();
    }
    const std::string written = settled->ToString();
    auto again = NewStandaloneShower();
    if (!Read(*again, written) || again->ToString() != written) {
        std::abort();
    }
    return 0;
}
