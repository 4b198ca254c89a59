/*
 * Works out the four corners of a glass strip as a chain, front left, front right, back right,
 * back left, each moved on from the one before, so a change to one corner shifts all that follow.
 */
#include "views/StripOutline.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "views/ShowerView.h"

#include <cmath>

namespace vardell {

double StripCutBack(const TEdge* AEdge, double AHeight, bool AFront) {
    if (AEdge == nullptr) {
        return 0;
    }
    const bool mitred = AFront ? AEdge->IsFrontMitred() : AEdge->IsBackMitred();
    // The sign of the mitre is dropped, since the face is already chosen by AFront and the
    // cut-back is a plain distance.
    return mitred ? TanOffset(AHeight, std::fabs(AEdge->Mitre())) : 0;
}

TStripCutBacks StripCutBacks(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel) {
    const double height = AStrip.Height();
    return TStripCutBacks{
        StripCutBack(APanel.LeftEdge(), height, true), StripCutBack(APanel.LeftEdge(), height, false),
        StripCutBack(APanel.RightEdge(), height, true), StripCutBack(APanel.RightEdge(), height, false)};
}

TPointDouble StripFrontLeft(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel) {
    return Translated(AStrip.StartPoint(), StripCutBacks(AStrip, APanel).LeftFront, AStrip.Rotation());
}

// The front left already stands in by its own cut-back, so that is taken off again here: start 0,
// length 100 and cut-backs of 10 and 5 give 10 + 100 - 15 = 95.
TPointDouble StripFrontRight(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel) {
    const TStripCutBacks cutBacks = StripCutBacks(AStrip, APanel);
    return Translated(Translated(StripFrontLeft(AStrip, APanel), AStrip.Length(), AStrip.LengthRotation()),
                      cutBacks.RightFront + cutBacks.LeftFront, OppositeAngle(AStrip.Rotation()));
}

TPointDouble StripBackRight(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel) {
    const TStripCutBacks cutBacks = StripCutBacks(AStrip, APanel);
    const double r = AStrip.Rotation();
    const TPointDouble behind =
        Translated(StripFrontRight(AStrip, APanel), AStrip.Height(), AStrip.HeightRotation());
    return Translated(Translated(behind, cutBacks.RightFront, r), cutBacks.RightBack, OppositeAngle(r));
}

// With no back cut-backs, the same strip has its back right at 95 + 5 = 100 and its back left at
// 100 - 100 = 0.
TPointDouble StripBackLeft(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel) {
    const TStripCutBacks cutBacks = StripCutBacks(AStrip, APanel);
    return Translated(
        Translated(StripBackRight(AStrip, APanel), AStrip.Length(), OppositeAngle(AStrip.LengthRotation())),
        cutBacks.LeftBack + cutBacks.RightBack, AStrip.Rotation());
}

} // namespace vardell
