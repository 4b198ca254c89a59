#include "forms/designer/BaseTemplates.h"

#include "core/Raise.h"

#include <initializer_list>
#include <utility>

namespace vardell {

namespace {

using P = TTemplatePanelType;

struct TRow {
    std::initializer_list<TTemplatePanelType> Panels;
    std::initializer_list<TDoorType> SliderDoors;
};

// In-line layouts (rows 1 to 17).
const TRow cInlineRows[] = {
    {{P::tptSideDoor}, {3}}, // 1
    {{P::tptSide}, {}}, // 2
    {{P::tptSideDoor, P::tptSide}, {2, 3}}, // 3
    {{P::tptSide, P::tptSideDoor}, {1, 3}}, // 4
    {{P::tptSideDoor, P::tptSideNotchRight}, {2, 3}}, // 5
    {{P::tptSideNotchLeft, P::tptSideDoor}, {1, 3}}, // 6
    {{P::tptSideDoor, P::tptSideNib}, {3}}, // 7
    {{P::tptSideNib, P::tptSideDoor}, {3}}, // 8
    {{P::tptSide, P::tptSideDoor, P::tptSideNotchRight}, {1, 2, 3}}, // 9
    {{P::tptSideNotchLeft, P::tptSideDoor, P::tptSide}, {1, 2, 3}}, // 10
    {{P::tptSide, P::tptSideDoor, P::tptSideNib}, {1, 3}}, // 11
    {{P::tptSideNib, P::tptSideDoor, P::tptSide}, {2, 3}}, // 12
    {{P::tptSide, P::tptSideDoor, P::tptSide}, {1, 2, 3}}, // 13
    {{P::tptSideNotchLeft, P::tptSideDoor, P::tptSideNotchRight}, {1, 2, 3}}, // 14
    {{P::tptSideNib, P::tptSideDoor, P::tptSideNib}, {3}}, // 15
    {{P::tptSideNotchLeft, P::tptSideDoor, P::tptSideNib}, {1, 3}}, // 16
    {{P::tptSideNib, P::tptSideDoor, P::tptSideNotchRight}, {2, 3}}, // 17
};

// Corner layouts, each built square (rows 18 to 64) and then as a quadrant (rows 65 to 111).
const TRow cCornerRows[] = {
    {{P::tptSideDoor, P::tptReturn}, {3}}, // 18, 65
    {{P::tptSide, P::tptReturnDoor}, {3}}, // 19, 66
    {{P::tptSideDoor, P::tptReturnNib}, {3}}, // 20, 67
    {{P::tptSideNib, P::tptReturnDoor}, {3}}, // 21, 68
    {{P::tptSideDoor, P::tptSide, P::tptReturn}, {2, 3}}, // 22, 69
    {{P::tptSide, P::tptReturn, P::tptSideDoor}, {1, 3}}, // 23, 70
    {{P::tptSideDoor, P::tptSide, P::tptReturnNotchRight}, {2, 3}}, // 24, 71
    {{P::tptSideNotchLeft, P::tptReturn, P::tptSideDoor}, {1, 3}}, // 25, 72
    {{P::tptSideDoor, P::tptSide, P::tptReturnNib}, {2, 3}}, // 26, 73
    {{P::tptSideNib, P::tptReturn, P::tptSideDoor}, {1, 3}}, // 27, 74
    {{P::tptSideDoor, P::tptSideNotchRight, P::tptReturnNib}, {2, 3}}, // 28, 75
    {{P::tptSideNib, P::tptReturnNotchLeft, P::tptSideDoor}, {1, 3}}, // 29, 76
    {{P::tptSideDoor, P::tptSideNib, P::tptReturnNib}, {3}}, // 30, 77
    {{P::tptSideNib, P::tptReturnNib, P::tptSideDoor}, {3}}, // 31, 78
    {{P::tptSide, P::tptReturnDoor, P::tptSide}, {2, 3}}, // 32, 79
    {{P::tptSide, P::tptSideDoor, P::tptReturn}, {1, 3}}, // 33, 80
    {{P::tptSideNib, P::tptReturnDoor, P::tptSide}, {2, 3}}, // 34, 81
    {{P::tptSide, P::tptSideDoor, P::tptReturnNib}, {1, 3}}, // 35, 82
    {{P::tptSide, P::tptReturnDoor, P::tptSideNib}, {3}}, // 36, 83
    {{P::tptSideNib, P::tptSideDoor, P::tptReturn}, {3}}, // 37, 84
    {{P::tptSideNib, P::tptSideDoor, P::tptReturnNotchRight}, {3}}, // 38, 85
    {{P::tptSideNotchLeft, P::tptReturnDoor, P::tptSideNib}, {3}}, // 39, 86
    {{P::tptSideNib, P::tptSideDoor, P::tptReturnNib}, {3}}, // 40, 87
    {{P::tptSideNib, P::tptReturnDoor, P::tptSideNib}, {3}}, // 41, 88
    {{P::tptSideDoor, P::tptReturn, P::tptReturn}, {3}}, // 42, 89
    {{P::tptSide, P::tptReturn, P::tptReturnDoor}, {3}}, // 43, 90
    {{P::tptSide, P::tptReturnDoor, P::tptReturn}, {3}}, // 44, 91
    {{P::tptSide, P::tptReturnDoor, P::tptSide, P::tptReturn}, {2, 3}}, // 45, 92
    {{P::tptSide, P::tptReturn, P::tptSideDoor, P::tptReturn}, {1, 3}}, // 46, 93
    {{P::tptSide, P::tptSideDoor, P::tptSide, P::tptReturn}, {1, 2, 3}}, // 47, 94
    {{P::tptSide, P::tptReturn, P::tptSideDoor, P::tptSide}, {1, 2, 3}}, // 48, 95
    {{P::tptSide, P::tptSideDoor, P::tptSide, P::tptReturnNotchRight}, {1, 2, 3}}, // 49, 96
    {{P::tptSideNotchLeft, P::tptReturn, P::tptSideDoor, P::tptSide}, {1, 2, 3}}, // 50, 97
    {{P::tptSide, P::tptSideDoor, P::tptSideNotchRight, P::tptReturnNib}, {1, 2, 3}}, // 51, 98
    {{P::tptSideNib, P::tptReturnNotchLeft, P::tptSideDoor, P::tptSide}, {1, 2, 3}}, // 52, 99
    {{P::tptSideNib, P::tptSideDoor, P::tptSide, P::tptReturn}, {2, 3}}, // 53, 100
    {{P::tptSide, P::tptReturn, P::tptSideDoor, P::tptSideNib}, {1, 3}}, // 54, 101
    {{P::tptSideNotchLeft, P::tptSideDoor, P::tptSideNotchRight, P::tptReturnNib}, {1, 2, 3}}, // 55, 102
    {{P::tptSideNib, P::tptReturnNotchLeft, P::tptSideDoor, P::tptSideNotchRight}, {1, 2, 3}}, // 56, 103
    {{P::tptSideNib, P::tptSideDoor, P::tptSide, P::tptReturnNotchRight}, {2, 3}}, // 57, 104
    {{P::tptSideNotchLeft, P::tptReturn, P::tptSideDoor, P::tptSideNib}, {1, 3}}, // 58, 105
    {{P::tptSideNib, P::tptSideDoor, P::tptSide, P::tptReturnNib}, {2, 3}}, // 59, 106
    {{P::tptSideNib, P::tptReturn, P::tptSideDoor, P::tptSideNib}, {1, 3}}, // 60, 107
    {{P::tptSideNib, P::tptSideDoor, P::tptSideNotchRight, P::tptReturnNib}, {2, 3}}, // 61, 108
    {{P::tptSideNib, P::tptReturnNotchLeft, P::tptSideDoor, P::tptSideNib}, {1, 3}}, // 62, 109
    {{P::tptSideNib, P::tptSideDoor, P::tptSideNib, P::tptReturnNib}, {3}}, // 63, 110
    {{P::tptSideNib, P::tptReturnNib, P::tptSideDoor, P::tptSideNib}, {3}}, // 64, 111
};

} // namespace

TBaseTemplate::TBaseTemplate(TShowerConfiguration AConfiguration, std::vector<TTemplatePanelType> APanels,
                             std::vector<TDoorType> ASliderDoors)
    : FConfiguration(AConfiguration)
    , FPanels(std::move(APanels))
    , FSliderCompatibleDoors(std::move(ASliderDoors)) {}

TBaseTemplateList::TBaseTemplateList() {
    FItems.reserve(std::size(cInlineRows) + 2 * std::size(cCornerRows));
    const auto add = [this](TShowerConfiguration AConfiguration, const TRow& ARow) {
        FItems.push_back(std::make_unique<TBaseTemplate>(AConfiguration, std::vector<TTemplatePanelType>(ARow.Panels),
                                                         std::vector<TDoorType>(ARow.SliderDoors)));
    };
    for (const TRow& row : cInlineRows)
        add(TShowerConfiguration::scInline, row);
    for (const TShowerConfiguration configuration : {TShowerConfiguration::scSquare, TShowerConfiguration::scQuadrant})
        for (const TRow& row : cCornerRows)
            add(configuration, row);
}

const TBaseTemplate& TBaseTemplateList::Item(std::size_t AIndex) const {
    if (AIndex >= FItems.size())
        RaiseDeveloperError("There is no base template " + std::to_string(AIndex));
    return *FItems[AIndex];
}

} // namespace vardell
