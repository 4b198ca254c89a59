#pragma once
// A design fixture for placing hardware: the part masters of a design, a polished default edge
// finish, hinges set down 200 mm, and helpers that add hinges and pivots, select series
// positions and read where the placed parts sit.

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {

using P = TPartType;

inline constexpr int cWallHingeId = 10;
inline constexpr int cGlassHingeId = 20;
inline constexpr int cMissingId = 99;
inline constexpr int cDefaultFinishId = 3;
inline constexpr double cHingeClearance = 4;

class TAutoHardwareFixture : public TWithPartMasterLists<TShowerTest> {
protected:
    void SetUp() override {
        TWithPartMasterLists<TShowerTest>::SetUp();
        Catalogue->EdgeFinishes[cDefaultFinishId] = "POL";
        SetDefaults();
    }

    // A polished default edge finish and hinges set down 200 from the door's ends.
    void SetDefaults() {
        Defaults->GetGlass()->SetDefaultEdgeFinishId(cDefaultFinishId);
        Defaults->GetHardware()->GetHingeSetDown1()->GetValue().Assign(200 / 25.4, 200);
    }

    // Closes one bracket around nothing: the design recalculates.
    void Recalculate() { TShowerUpdate update(Shower.get()); }

    // A hinge of the part master with a 90 mm high cutout, a clearance and its door limits.
    void AddHinge(P AType, int AId, double AMaxWidth, double AMaxWeight) {
        auto hinge = std::make_unique<TPart>();
        hinge->SetId(AId);
        hinge->SetItemCode(AType == P::ptWallHinge ? "WH" : "GH");
        hinge->SetPartType(AType);
        auto& properties = dynamic_cast<TPPCutoutPartProps&>(*hinge->Properties());
        properties.Cutout().SetCutoutType(TCutoutType::ctRectangle);
        properties.Clearance().OwnAmount().Assign(cHingeClearance / 25.4, cHingeClearance);
        if (auto* glass = dynamic_cast<TPPDoubleCutoutPartProps*>(hinge->Properties())) {
            glass->Cutout2().SetCutoutType(TCutoutType::ctRectangle);
        }
        const THingeLimits* limits = nullptr;
        if (auto* wall = dynamic_cast<TPPWallPropsLoaded*>(hinge->Properties())) {
            wall->MaxWidth2Hinges().Assign(AMaxWidth / 25.4, AMaxWidth);
            wall->MaxWeight2Hinges().Assign(AMaxWeight / 2.2, AMaxWeight);
            limits = &wall->Limits();
        } else if (auto* glassHinge = dynamic_cast<TPPGlassHinge*>(hinge->Properties())) {
            glassHinge->MaxWidth2Hinges().Assign(AMaxWidth / 25.4, AMaxWidth);
            glassHinge->MaxWeight2Hinges().Assign(AMaxWeight / 2.2, AMaxWeight);
            limits = &glassHinge->Limits();
        }
        ASSERT_NE(limits, nullptr);
        GetPartMasterList()->Add(std::move(hinge));
    }

    // A pivot of the part master with a cutout, a clearance and an offset of 60 (and 35 for
    // a glass pivot's second cutout).
    TPart* AddPivot(P AType, int AId, bool AForTransom = false) {
        auto pivot = std::make_unique<TPart>();
        pivot->SetId(AId);
        pivot->SetItemCode("PV" + std::to_string(AId));
        pivot->SetPartType(AType);
        auto& properties = dynamic_cast<TPPCutoutPartProps&>(*pivot->Properties());
        properties.Cutout().SetCutoutType(TCutoutType::ctRectangle);
        properties.Clearance().OwnAmount().Assign(cHingeClearance / 25.4, cHingeClearance);
        if (auto* glass = dynamic_cast<TPPGlassPivot*>(pivot->Properties())) {
            glass->Cutout2().SetCutoutType(TCutoutType::ctRectangle);
            glass->Offset().Assign(60 / 25.4, 60);
            glass->Offset2().Assign(35 / 25.4, 35);
            glass->SetForTransom(AForTransom);
        } else {
            dynamic_cast<TPPWallPivot&>(*pivot->Properties()).Offset().Assign(60 / 25.4, 60);
        }
        return GetPartMasterList()->Add(std::move(pivot));
    }

    static void Select(TSeriesPart& APosition, int AId) {
        APosition.SetId(AId);
        APosition.SetSelected(true);
    }

    void EnterMeasures(double AWall, double ABase) { EnterLevelMeasures(*Shower, AWall, ABase); }

    // A door hinged on the left wall beside a fixed panel, 2000 high and 900 wide each.
    std::vector<TGlassPanel*> DoorOnTheWall() {
        auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}});
        EnterMeasures(2000, 900);
        return panels;
    }

    // A fixed panel with a door hinged left onto it.
    std::vector<TGlassPanel*> DoorOnTheGlass() {
        auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        EnterMeasures(2000, 900);
        return panels;
    }

    std::vector<const TPart*> PartsOn(const TEdge* AEdge) const {
        std::vector<const TPart*> parts;
        for (const auto& part : Shower->Parts()) {
            if (part->Edge() == AEdge) {
                parts.push_back(part.get());
            }
        }
        return parts;
    }

    struct TPlacement {
        TCutoutPosition Position;
        TOffsetPosition From;
        double Offset;
        auto operator<=>(const TPlacement&) const = default;
    };

    // Where each part's main cutout sits, in part-list order; the side and offset only for a
    // manual position.
    static std::vector<TPlacement> Placements(const std::vector<const TPart*>& AParts) {
        std::vector<TPlacement> placements;
        for (const TPart* part : AParts) {
            const TCutout* cutout = part->Cutout();
            if (cutout->Position() == TCutoutPosition::ManuallyPositioned) {
                placements.push_back(
                    {cutout->Position(), cutout->OffsetPosition(), cutout->StoredOffsetAmount().Value()});
            } else {
                placements.push_back({cutout->Position(), TOffsetPosition::opNone, 0});
            }
        }
        return placements;
    }

    static TPlacement FromTop(double AOffset) {
        return {TCutoutPosition::ManuallyPositioned, TOffsetPosition::opFromTop, AOffset};
    }
    static TPlacement FromBottom(double AOffset) {
        return {TCutoutPosition::ManuallyPositioned, TOffsetPosition::opFromBottom, AOffset};
    }
    static TPlacement Centred() { return {TCutoutPosition::AlignToCentre, TOffsetPosition::opNone, 0}; }

    // The parts whose clearances the edge's tight gap holds, in its order (the gap's other
    // clearances left out).
    static std::vector<const TPart*> ClearanceParts(TEdge* AEdge) {
        std::vector<const TPart*> parts;
        for (const auto& clearance : AEdge->TightGap().Clearances()) {
            if (clearance->PartClearance() != nullptr) {
                parts.push_back(clearance->PartClearance()->Part());
            }
        }
        return parts;
    }
};

} // namespace vardell
