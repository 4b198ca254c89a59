// Reads arbitrary bytes as a catalogue part's properties text: the first byte chooses the part
// type (and the measuring system), the rest is the text read into that type's properties
// object. A damaged text must be refused with the program's own error (mostly a conversion
// error naming the attribute and its element), never with a developer exception; a text that
// reads must write again and read back, and from its second write on its text is stable.
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Exceptions.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vardell;

namespace {

constexpr int cPartTypeCount = static_cast<int>(TPartType::ptStockPanel) + 1;

std::unique_ptr<TPart> NewCataloguePart(TPartType AType) {
    auto part = std::make_unique<TPart>();
    part->SetPartType(AType);
    return part;
}

// Reads the text into a new catalogue part of the type; nullptr when it was refused.
std::unique_ptr<TPart> Read(TPartType AType, const std::string& AText) {
    auto part = NewCataloguePart(AType);
    if (part->Properties() == nullptr) {
        return nullptr;
    }
    try {
        part->Properties()->FromString(AText);
    } catch (const EkwDeveloperException&) {
        // A developer exception is never how a damaged text is refused.
        std::abort();
    } catch (const EkwException&) {
        // A conversion or XML error, or a cutout's unknown kind.
        return nullptr;
    }
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    if (ASize == 0) {
        return 0;
    }
    const auto type = static_cast<TPartType>(AData[0] % cPartTypeCount);
    DefaultMeasuringSystem().SetMetric((AData[0] / cPartTypeCount) % 2 == 1);
    const std::string text(reinterpret_cast<const char*>(AData + 1), ASize - 1);

    const auto part = Read(type, text);
    if (!part) {
        return 0;
    }
    const auto settled = Read(type, part->Properties()->ToString());
    if (!settled) {
        std::abort();
    }
    const std::string written = settled->Properties()->ToString();
    const auto again = Read(type, written);
    if (!again || again->Properties()->ToString() != written) {
        std::abort();
    }
    return 0;
}
