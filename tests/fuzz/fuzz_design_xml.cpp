// Reads arbitrary bytes as a stored design. A damaged design must be refused with error 109
// and nothing else, in bounded time, and the refused shower must be safe to free. The bytes
// are read into a design without panels and into a live design: when they are refused, each
// design's text is what it was. A design that reads must write again and read back; after one
// such round trip (which settles what the reader infers, such as a stamp or a template Id left
// empty) its text is stable. Then it is recalculated, as closing an edit does: that may raise
// the program's own errors, never a developer exception (a NaN or a broken link shows as one),
// and what it leaves must still write and read back.
#include "business/PartMasterList.h"
#include "business/StandaloneShower.h"
#include "core/Container.h"
#include "core/Errors.h"
#include "core/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vardell;

namespace {

// The part catalogue lists the recalculation looks parts, stock panels and finishes up in:
// empty, as for an account without a catalogue.
void InstallPartMasterLists() {
    static TContainer* container = [] {
        auto* made = new TContainer();
        RegisterPartMasterLists(*made);
        made->Build();
        ResetPartMasterLists(made);
        return made;
    }();
    (void)container;
}

// The live design a refused text must leave as it was: a door between a side panel and a
// return, with its wall and base measures.
std::unique_ptr<TShower> LiveDesign() {
    static const std::string text = [] {
        auto shower = NewStandaloneShower();
        shower->DisableNotifyUpdates();
        {
            TShowerUpdate update(shower.get());
            shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
            shower->AddPanel(TPanelType::DoorHingedLeft, TShowerConfiguration::scInline);
            shower->AddPanel(TPanelType::ReturnPanel, TShowerConfiguration::scSquare);
        }
        shower->SetTemplateId(5);
        shower->GlassTreatments() = {"Frosted"};
        return shower->ToString();
    }();
    auto shower = NewStandaloneShower();
    shower->FromString(text);
    return shower;
}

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

// The text of a design that has read; writing it must never fail.
std::string Written(const TShower& AShower) {
    try {
        return AShower.ToString();
    } catch (...) {
        std::abort();
    }
}

// Recalculates as closing the outermost edit bracket does. The program's own errors may stop
// it; a developer exception is a fault.
void Recalculate(TShower& AShower) {
    try {
        TShowerUpdate update(&AShower);
    } catch (const EkwDeveloperException&) {
        std::abort();
    } catch (const EkwException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    InstallPartMasterLists();
    const std::string text(reinterpret_cast<const char*>(AData), ASize);
    // A design without panels takes another way back after a refusal than one with them.
    auto bare = NewStandaloneShower();
    bare->SetTemplateId(std::nullopt);
    const std::string bareBefore = Written(*bare);
    if (!Read(*bare, text) && (Written(*bare) != bareBefore || bare->UpdateCount() != 0)) {
        std::abort();
    }
    auto shower = LiveDesign();
    const std::string before = Written(*shower);
    if (!Read(*shower, text)) {
        if (Written(*shower) != before || shower->UpdateCount() != 0) {
            std::abort();
        }
        return 0;
    }
    auto settled = NewStandaloneShower();
    if (!Read(*settled, Written(*shower))) {
        std::abort();
    }
    const std::string written = Written(*settled);
    auto again = NewStandaloneShower();
    if (!Read(*again, written) || Written(*again) != written) {
        std::abort();
    }

    Recalculate(*again);
    if (again->UpdateCount() != 0) {
        std::abort();
    }
    auto recalculated = NewStandaloneShower();
    if (!Read(*recalculated, Written(*again))) {
        std::abort();
    }
    return 0;
}
