// Reads the text forms of a measurement value and of the measuring system from arbitrary
// bytes. The program's own errors are the expected way to refuse bad text; anything else
// (a crash, a sanitizer report, a foreign exception) is a finding.
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/ZRValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vardell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    const std::string text(reinterpret_cast<const char*>(AData), ASize);
    try {
        TZRValue value(TUnitType::utLinear);
        value.FromString(text);
        // What is written is exactly what reads back: each stored number is its fixed text.
        TZRValue again(TUnitType::utLinear);
        again.FromString(value.ToString());
        const auto stored = [](double AValue) { return FixedStrToFloat(FloatToFixedStr(AValue)); };
        if (again.ValueImperial() != stored(value.ValueImperial()) ||
            again.ValueMetric() != stored(value.ValueMetric())) {
            std::abort();
        }
        (void)value.AsString(true, false);
    } catch (const EkwException&) {
    }
    try {
        TDefaultMeasuringSystem system;
        system.FromString(text);
        (void)system.ToString();
        (void)system.GetMeasuringSystemString();
        (void)system.GetUnitDisplayString(TUnitType::utArea);
    } catch (const EkwException&) {
    }
    return 0;
}
