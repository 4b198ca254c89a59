// The driver of the automatic hardware and the steps every placement shares: a part cloned from
// the part master, put on its edge, its cutouts positioned, the edge finish chosen and the
// part's clearance added to the edge.

#include "business/AutoHardware.h"

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "core/Exceptions.h"

#include <utility>

namespace vardell {

inline constexpr const char* rsAutoHardwareWrongShower =
    "TAutoHardware.Create: Incorrect usage of TAutoHardware.Create - object of type TShower expected.";

TAutoHardware::TAutoHardware(TShower* AShower, std::shared_ptr<IShowerDefaults> AShowerDefaults) noexcept
    : FShower(AShower)
    , FShowerDefaults(std::move(AShowerDefaults)) {}

void TAutoHardware::CheckShower(const TShower& AShower) const {
    if (&AShower != FShower) {
        throw EkwDeveloperException(rsAutoHardwareWrongShower);
    }
}

std::shared_ptr<IHardwareDefaults> TAutoHardware::Hardware() const {
    return FShowerDefaults != nullptr ? FShowerDefaults->GetHardware() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Entry points

void TAutoHardware::ApplySeries(TShower& AShower) {
    CheckShower(AShower);
    FShower->SetAutoHardware(true);
    ApplyAll();
}

void TAutoHardware::ApplyAll() {
    if (FShower->IsSlider()) {
        ApplySliderHardware();
        ApplyClamps();
        ApplyChannels();
    } else {
        ApplyTransomHardware();
        ApplyDoorHinges();
        ApplyClamps();
        ApplyChannels();
        ApplyHeadChannelOrBar();
    }
    ApplyDoorFittings();
}

void TAutoHardware::AutoPosition() {
    const TPartList hinges =
        FShower->GetPartsByPartType(TPartTypes{TPartType::ptGlassHinge, TPartType::ptWallHinge}, true);
    for (const TPart* hinge : hinges) {
        const TPartList clamps =
            FShower->GetPartsAlignedTo(hinge, TPartTypes{TPartType::ptGlassClamp, TPartType::ptWallClamp});
        for (const TPart* clamp : clamps) {
            TCutout* cutout = clamp->Cutout();
            if (cutout == nullptr) {
                continue;
            }
            cutout->SetAlignToCutout(hinge->Cutout());
            cutout->SetPosition(TCutoutPosition::AlignToCutout);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Common steps

TPart* TAutoHardware::AddPart(int AId) {
    std::unique_ptr<TPart> part = GetPartMasterList()->ClonePart(AId);
    if (part == nullptr) {
        return nullptr;
    }
    part->SetAutoAdded(true);
    part->SetPartCatalogueFinishId(FShower->PartFinish().Id());
    return FShower->Parts().Add(std::move(part));
}

TPart* TAutoHardware::AddKitPart(int AId, int AKitId) {
    TPart* part = AddPart(AId);
    if (part != nullptr) {
        part->SetKitId(AKitId);
    }
    return part;
}

TPart* TAutoHardware::AddOptionalPart(std::optional<int> AId) {
    return AId.has_value() ? AddPart(*AId) : nullptr;
}

bool TAutoHardware::KitZeroDeductions() const {
    const std::unique_ptr<TPart> kit = GetPartMasterList()->ClonePart(FShower->PartSeries().SliderKitId());
    const auto* properties = kit != nullptr ? dynamic_cast<const TPPSliderKit*>(kit->Properties()) : nullptr;
    return properties != nullptr && properties->ZeroDeductionsForFixings();
}

TPart* TAutoHardware::PlaceSeriesPart(TSeriesPart& APosition, TEdge* AEdge, TEdge* AEdgeAdj,
                                      TOffsetPosition ASide, double AAmount, bool ACentre) {
    if (!APosition.Selected()) {
        return nullptr;
    }
    TPart* part = AddPart(APosition.Id());
    if (part == nullptr) {
        return nullptr;
    }
    part->SetEdge(AEdge);
    SetAutoEdgeFinish(*AEdge, *part);
    if (part->HasCutout()) {
        TCutout* cutout = part->Cutout();
        const TGlassPanel* panel = AEdge->Parent();
        if (ACentre || (panel != nullptr && panel->IsTransom())) {
            cutout->SetPosition(TCutoutPosition::AlignToCentre);
        } else {
            cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
            cutout->SetOffsetPosition(ASide);
            TPartProperties* properties = part->Properties();
            switch (part->PartType()) {
            case TPartType::ptGlassPivot:
                cutout->SetOffsetAmount(dynamic_cast<TPPGlassPivot&>(*properties).Offset());
                break;
            case TPartType::ptWallPivot:
            case TPartType::ptTopBottomPivot:
                cutout->SetOffsetAmount(dynamic_cast<TPPWallPivot&>(*properties).Offset());
                break;
            default:
                cutout->SetOffsetAmount(TZRValue(AAmount));
                break;
            }
        }
    }
    if (AEdgeAdj != nullptr) {
        part->SetEdgeAdj(AEdgeAdj);
        if (part->HasCutoutAdj()) {
            TCutout* second = part->CutoutAdj();
            second->SetEdge(AEdgeAdj);
            auto* pivot = part->PartType() == TPartType::ptGlassPivot
                              ? dynamic_cast<TPPGlassPivot*>(part->Properties())
                              : nullptr;
            if (pivot == nullptr || pivot->ForTransom()) {
                second->SetPosition(TCutoutPosition::AlignToAdjacent);
            } else {
                second->SetOffsetAmount(pivot->Offset2());
            }
        }
        SetAutoEdgeFinish(*AEdgeAdj, *part);
    }
    return part;
}

void TAutoHardware::SetAutoEdgeFinish(TEdge& AEdge, const TPart& APart) const {
    if (AEdge.FinishOverridden()) {
        return;
    }
    const auto glassDefaults = FShowerDefaults != nullptr ? FShowerDefaults->GetGlass() : nullptr;
    const int finishId = glassDefaults == nullptr ? -1
                         : AEdge.IsMitred()       ? glassDefaults->GetEdgeFinishIdMitres()
                         : APart.IsProfile()      ? glassDefaults->GetEdgeFinishIdChannel()
                                                  : glassDefaults->GetDefaultEdgeFinishId();
    const IDesignCatalogue* catalogue = DesignCatalogue();
    AEdge.SetFinishType(catalogue != nullptr ? catalogue->GetEdgeFinishType(finishId) : nullptr);
}

void TAutoHardware::AddClearance(TPart& APart, TEdge& AEdge) {
    if (TPartClearance* clearance = APart.Clearance()) {
        AEdge.TightGap().Clearances().Add(clearance);
    }
}

} // namespace vardell
