#pragma once
// The picture of one junction: the overhead strips of its left and right panel placed at the
// junction's angle, the angle written beside them and the junction's label in a circle. Drawn by
// the junction editor and on the installation sheet.

#include "views/ShowerView.h"

#include <string>

namespace vardell {

class TGlassPanelTopDownViewStandardised;
class TJunction;

// The root of a junction picture: one junction view of its junction.
class TSingleJunctionView : public TAbstractViewBase {
public:
    // The junction is the design's and must be given: without it EkwDeveloperException.
    explicit TSingleJunctionView(TJunction* AJunction);

    std::string ClassName() const override { return "TSingleJunctionView"; }
    TLayerType LayerType() const override { return TLayerType::layJunctions; }
    // ASubject is the design; the tree is rebuilt and the observers told once, afterwards.
    void Update(TkwInterfacedObject* ASubject) override;

    TJunction& Junction() const { return *FJunction; }

private:
    TJunction* FJunction;
};

class TJunctionViewBase : public TkwViewObjectContainer {
public:
    // A junction without both its panels raises EkwException "Invalid Junction!".
    TJunctionViewBase(TkwViewObjectBase* AOwner, TJunction* AJunction);

    std::string ClassName() const override { return "TJunctionViewBase"; }
    TLayerType LayerType() const override { return TLayerType::layJunctions; }
    // (0, 0) in no list or first in it; else a quarter of 50 in / 1300 mm on from the previous
    // sibling's bottom-right corner.
    TPointDouble StartPoint() const override;

    TJunction& Junction() const { return *FJunction; }
    TGlassPanelTopDownViewStandardised& LeftPanelTopDown() const { return *FLeftPanelTopDown; }
    TGlassPanelTopDownViewStandardised& RightPanelTopDown() const { return *FRightPanelTopDown; }

    // Where the junction's angle is written: outside the back-right corner of the left strip,
    // on the bisector of the angle.
    TPointDouble AngleTextPoint() const;
    // The centre of the junction's label circle.
    TPointDouble LabelPoint() const;

private:
    TJunction* FJunction;
    TGlassPanelTopDownViewStandardised* FLeftPanelTopDown = nullptr;
    TGlassPanelTopDownViewStandardised* FRightPanelTopDown = nullptr;
};

} // namespace vardell
