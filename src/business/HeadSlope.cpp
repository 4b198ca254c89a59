#include "business/HeadSlope.h"

#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "core/Raise.h"

namespace vardell {

void THeadSlope::Clear() {
    TkwBusinessObject::Clear();
    if (FParent == nullptr) {
        return;
    }
    // The walk is bounded by the panel count, so a damaged chain cannot keep it going.
    const int bound = FParent->Panels().Count();
    TGlassPanel* panel = FParent->ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        if (panel->IsTransomRightDoor()) {
            continue;
        }
        TTightMeasure* measure = FParent->GetMeasure(panel->TopMostEdge());
        if (measure == nullptr) {
            continue;
        }
        measure->Outage().Clear();
        if (TCompositeTightMeasure* composite = measure->Parent()) {
            composite->Outage().Clear();
        }
    }
}

void THeadSlope::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        RaiseConvertError("The design has no head slope");
    }
    TkwBusinessObject::FromXml(ANode);
    FAmountCalculated.FromXml(ANode.ChildNamed("AmountCalculated"));
}

void THeadSlope::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    FAmountCalculated.ToXml(ANode.AddChild("AmountCalculated"));
}

} // namespace vardell
