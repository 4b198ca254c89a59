// The placement rules of the automatic hardware: clamps holding fixed glass to the walls, the
// floor, the ceiling and the glass beside it, and the clamps at the ends of transoms.

#include "business/AutoHardware.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Series.h"
#include "business/Shower.h"

#include <cmath>
#include <initializer_list>

namespace vardell {

namespace {

// The count a family of thresholds gives an edge of ALength: the value of the first member
// whose threshold the length is below, else the value of AElse (whose threshold is not read),
// rounded to the nearest whole number, halves to even. Kept as a floating-point number so a
// huge count compares as it is.
double ClampCount(double ALength, std::initializer_list<IThreshold*> ALimits, IThreshold& AElse) {
    IThreshold* chosen = &AElse;
    for (IThreshold* limit : ALimits) {
        if (ALength < limit->GetThreshold().Value()) {
            chosen = limit;
            break;
        }
    }
    return std::nearbyint(chosen->GetValue().Value());
}

TOffsetPosition OtherSide(TOffsetPosition ASide) {
    return ASide == TOffsetPosition::opFromLeft ? TOffsetPosition::opFromRight : TOffsetPosition::opFromLeft;
}

} // namespace

void TAutoHardware::ApplyRunClamps(TGlassPanel& APanel, TEdge& AEdge, TSeriesPart& APosition) {
    const auto hardware = Hardware();
    if (hardware == nullptr) {
        return;
    }
    const double length = AEdge.Length().Value();
    const double count = ClampCount(length, {hardware->GetClampRun1().get(), hardware->GetClampRun2().get()},
                                    *hardware->GetClampRunElse());
    if (count < 1) {
        return;
    }
    IThreshold& inset1 = *hardware->GetClampInset1();
    const double inset = length < 2 * inset1.GetValue().Value() ? length / 2
                         : length < inset1.GetThreshold().Value()
                             ? inset1.GetValue().Value()
                             : hardware->GetClampInsetElse()->GetValue().Value();
    const TOffsetPosition side = APanel.PrevIsWall()   ? TOffsetPosition::opFromRight
                                 : APanel.NextIsWall() ? TOffsetPosition::opFromLeft
                                 : APanel.PrevIsDoor() ? TOffsetPosition::opFromLeft
                                 : APanel.NextIsDoor() ? TOffsetPosition::opFromRight
                                                       : TOffsetPosition::opFromLeft;
    const bool clearances = !KitZeroDeductions();
    const auto place = [&](TOffsetPosition ASide, bool ACentre) {
        TPart* clamp = PlaceSeriesPart(APosition, &AEdge, nullptr, ASide, inset, ACentre);
        if (clamp != nullptr && clearances) {
            AddClearance(*clamp, AEdge);
        }
    };
    place(side, count == 1 && hardware->GetClampCentreWhenSingle());
    if (count > 2) {
        place(TOffsetPosition::opNone, true);
    }
    if (count > 1) {
        place(OtherSide(side), false);
    }
}

} // namespace vardell
