#include "geometry/unit3DPart.h"

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"
#include "geometry/unitVMVector.h"

#include <memory>
#include <string>

namespace vardell {

namespace {

bool IsDoubleHole(const TCutout* ACutout) {
    return ACutout != nullptr && (ACutout->CutoutType() == TCutoutType::ctHoleDouble ||
                                  ACutout->CutoutType() == TCutoutType::ctHoleDoubleCountersunk);
}

// The roll that lays a body built for a bottom edge onto its design edge.
double RollForEdge(const TEdge& AEdge, TVMEdge* AVMEdge) {
    switch (AEdge.EdgeType()) {
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return 90;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
        return 180;
    case TEdgeType::etTop:
        return 270;
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRakeRight:
        return AVMEdge != nullptr ? AVMEdge->angle() : 0.0;
    default:
        return 0;
    }
}

} // namespace

std::string PartMaterialName(const TPart& APart) {
    // Only a part of a design can be its selected part.
    if (APart.Shower() != nullptr && APart.Selected()) {
        return cMatHardwareFaceHighlight;
    }
    return APart.IsWaterBar() ? cMatWaterBar : cMatHardwareFace;
}

// --- T3DPart ------------------------------------------------------------------------------

T3DPart::T3DPart(T3DViewState aeViewState, const T3DMaterialLibrary& arMatLib, TVMPart& arVMPart)
    : mrVMPart(arVMPart)
    , mrPart(arVMPart.Part())
    , mrEdge(arVMPart.Edge())
    , mrMatLib(arMatLib)
    , meViewState(aeViewState) {
    if (mrPart == nullptr) {
        RaiseDeveloperError("T3DPart.Create: the vector-model part has no design part.");
    }
    const TVMVector& Start = mrVMPart.StartPoint();
    SetPosition(Start.X(), -Start.Y(), 0);
    BuildFaces();
    SetViewState(aeViewState);
}

void T3DPart::BuildFaces() {
    const std::string MatName = PartMaterialName(*mrPart);
    TVMFaceList& Faces = mrVMPart.VMFaces();
    for (std::size_t I = 0; I < Faces.Count(); ++I) {
        const TVMFace& Face = *Faces.Item(I);
        auto Polygon = std::make_unique<T3DPolygon>();
        Polygon->SetSides(T3DPolygon::TSides::Both);
        Polygon->SetMaterial(mrMatLib, MatName);
        for (std::size_t K = 0; K < Face.Count(); ++K) {
            const TVMVector& V = *Face.mGetItem(K);
            Polygon->AddNode(T3DVector{V.X(), -V.Y(), V.Z()});
        }
        AddChild(std::move(Polygon));
    }

    // A glass pivot placed by its own main cutout stands off the edge by its clearance.
    if (mrPart->PartType() == TPartType::ptGlassPivot && mrVMPart.VMCutout() != nullptr &&
        mrVMPart.VMCutout()->cutout() == mrPart->Cutout() && mrPart->Clearance() != nullptr) {
        SetY(Y() + mrPart->Clearance()->Amount().Value());
    }

    // A fitting of two glasses placed by the second cutout moves along the edge by half the
    // double hole of its main cutout.
    TCutout* Main = mrPart->Cutout();
    TCutout* Adj = mrPart->CutoutAdj();
    const bool PlacedByAdj = mrVMPart.VMCutout() != nullptr && Adj != nullptr && mrVMPart.VMCutout()->cutout() == Adj;
    if (PlacedByAdj && Main != nullptr) {
        const double Half = Main->Height().Value() / 2;
        const bool OnLeft = Main->Edge() != nullptr && Main->Edge()->EdgeType() == TEdgeType::etLeft;
        const double Move = OnLeft ? Half : -Half;
        if (IsDoubleHole(Main)) {
            SetY(Y() + Move);
        }
        if (IsDoubleHole(Adj)) {
            SetY(Y() + Move);
        }
    }

    if (mrEdge != nullptr) {
        SetRollAngle(RollForEdge(*mrEdge, mrVMPart.VMEdge()));
    }
}

T3DSceneObject* T3DPart::flatFrame() const {
    return Count() > 0 ? Child(0) : nullptr;
}

void T3DPart::SetViewState(T3DViewState AValue) {
    meViewState = AValue;
    const bool WireFrame = AValue == vsWireFrame;
    for (std::size_t I = 0; I < Count(); ++I) {
        Child(I)->SetVisible(I == 0 || !WireFrame);
    }
}

// --- T3DPartList --------------------------------------------------------------------------

std::size_t T3DPartList::Add(T3DPart* AItem) {
    if (AItem == nullptr) {
        RaiseDeveloperError("T3DPartList.Add: no part given.");
    }
    FItems.push_back(AItem);
    return FItems.size() - 1;
}

T3DPart* T3DPartList::mrGetItem(std::size_t AIndex) const {
    if (AIndex >= FItems.size()) {
        RaiseDeveloperError("T3DPartList: index " + std::to_string(AIndex) + " is outside the list of " +
                            std::to_string(FItems.size()) + ".");
    }
    return FItems[AIndex];
}

void T3DPartList::mSetItem(std::size_t AIndex, T3DPart* AItem) {
    if (AIndex >= FItems.size()) {
        RaiseDeveloperError("T3DPartList: index " + std::to_string(AIndex) + " is outside the list of " +
                            std::to_string(FItems.size()) + ".");
    }
    if (AItem == nullptr) {
        RaiseDeveloperError("T3DPartList.mSetItem: no part given.");
    }
    FItems[AIndex] = AItem;
}

} // namespace vardell
