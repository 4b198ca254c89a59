#pragma once
// The table of built-in shower layouts from which the program's templates are made: 111 rows,
// each a configuration, the panel kinds from left to right and the door types for which the
// layout can also be built as a slider. Nothing is read from a file or the server.

#include "core/DBObjects.h"
#include "core/DoorType.h"
#include "core/Types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TBaseTemplate : public TDBObject {
public:
    TBaseTemplate(TShowerConfiguration AConfiguration, std::vector<TTemplatePanelType> APanels,
                  std::vector<TDoorType> ASliderDoors);
    std::string ClassName() const override { return "TBaseTemplate"; }

    TShowerConfiguration Configuration() const noexcept { return FConfiguration; }
    const std::vector<TTemplatePanelType>& Panels() const noexcept { return FPanels; }
    const std::vector<TDoorType>& SliderCompatibleDoors() const noexcept { return FSliderCompatibleDoors; }

private:
    TShowerConfiguration FConfiguration;
    std::vector<TTemplatePanelType> FPanels;
    std::vector<TDoorType> FSliderCompatibleDoors;
};

// The 111 rows in table order (the order fixes every template's index): 17 in-line layouts,
// then 47 corner layouts square, then the same 47 as quadrants.
class TBaseTemplateList {
public:
    TBaseTemplateList();
    TBaseTemplateList(const TBaseTemplateList&) = delete;
    TBaseTemplateList& operator=(const TBaseTemplateList&) = delete;

    std::size_t Count() const noexcept { return FItems.size(); }
    // EkwDeveloperException outside 0 .. Count - 1.
    const TBaseTemplate& Item(std::size_t AIndex) const;

private:
    std::vector<std::unique_ptr<TBaseTemplate>> FItems;
};

} // namespace vardell
