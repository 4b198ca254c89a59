#pragma once
// The views of the hole cutouts: one to four round holes at given offsets from the edge, with or
// without a countersink head. Each hole is a circle on the cutout layer and, for the grinding
// outline, a circle smaller by the panel's grinding allowance; the insets and spacings are
// dimensioned in the panel's cutout lists or inside the view.

#include "views/CutoutViews.h"

#include <string>

namespace vardell {

class TCPHoleDouble;
class TCPHoleQuadruple;
class TCPHoleSingle;
class TCPHoleTriple;

class TSingleHoleCutoutView : public THoleCutoutViewBase {
public:
    using THoleCutoutViewBase::THoleCutoutViewBase;

    std::string ClassName() const override { return "TSingleHoleCutoutView"; }
    // False when the panel writes one text for all its holes; on a slider glass bracket with a
    // double hole only at the bracket's adjacent cutout; otherwise true except for a double hole.
    bool ShowDiameterText() const override;

    virtual TPointDouble HoleInsetStart() const;
    virtual double HoleInset() const;
    virtual double HoleRadius() const;

    TPointDouble Hole1Centre() const;
    double GrindingHoleRadius() const;
    THoleView* Hole1() const { return FHole1; }

protected:
    void CreatePrimitives() override;
    void CreateDimensions() override;
    TCPHoleSingle& HoleProperties() const;
    // Whether every hole of the panel has one diameter.
    bool AllHolesSameDiameter() const;
    // A finished hole and its grinding circle around ACentre.
    THoleView* AddHole(TPointDoubleMethod ACentre);

private:
    THoleView* FHole1 = nullptr;
};

class TSingleHoleCounterSunkCutoutView : public TSingleHoleCutoutView {
public:
    using TSingleHoleCutoutView::TSingleHoleCutoutView;

    std::string ClassName() const override { return "TSingleHoleCounterSunkCutoutView"; }
    bool ShowDiameterText() const override { return false; }
    // Moved into the glass by half the gap between the edge and the hole.
    TPointDouble LabelCentre() const override;
    THoleView* CounterSinkHole() const { return FCounterSinkHole; }

protected:
    void CreatePrimitives() override;

private:
    THoleView* FCounterSinkHole = nullptr;
};

class TDoubleHoleCutoutView : public TSingleHoleCutoutView {
public:
    using TSingleHoleCutoutView::TSingleHoleCutoutView;

    std::string ClassName() const override { return "TDoubleHoleCutoutView"; }
    bool ShowDiameterText() const override { return false; }
    // The spacing of the two holes along the edge.
    double Length() const override { return Hole2Spacing(); }
    TPointDouble HoleInsetStart() const override;

    virtual double Hole2Inset() const;
    virtual double Hole2Spacing() const;

    TPointDouble Hole2Centre() const;
    THoleView* Hole2() const { return FHole2; }

protected:
    void CreatePrimitives() override;
    void CreateDimensions() override;
    TCPHoleDouble& DoubleProperties() const;
    // Where the spacing along the edge starts: on from the offset dimension.
    TPointDouble AlongSpacingStart(double ASpacing) const;

private:
    TPointDouble InwardSpacingStart() const;
    THoleView* FHole2 = nullptr;
};

class TDoubleHoleCounterSunkCutoutView : public TDoubleHoleCutoutView {
public:
    using TDoubleHoleCutoutView::TDoubleHoleCutoutView;

    std::string ClassName() const override { return "TDoubleHoleCounterSunkCutoutView"; }
    TPointDouble LabelCentre() const override;
    THoleView* CounterSinkHole() const { return FCounterSinkHole; }
    THoleView* CounterSinkHole2() const { return FCounterSinkHole2; }

protected:
    void CreatePrimitives() override;

private:
    THoleView* FCounterSinkHole = nullptr;
    THoleView* FCounterSinkHole2 = nullptr;
};

class TTripleHoleCutoutView : public TDoubleHoleCutoutView {
public:
    using TDoubleHoleCutoutView::TDoubleHoleCutoutView;

    std::string ClassName() const override { return "TTripleHoleCutoutView"; }
    TPointDouble Hole3Centre() const;
    THoleView* Hole3() const { return FHole3; }

protected:
    void CreatePrimitives() override;
    void CreateDimensions() override;

private:
    TCPHoleTriple& TripleProperties() const;
    THoleView* FHole3 = nullptr;
};

// Four holes in a 2 x 2 grid.
class TQuadrupleHoleCutoutView : public THoleCutoutViewBase {
public:
    using THoleCutoutViewBase::THoleCutoutViewBase;

    std::string ClassName() const override { return "TQuadrupleHoleCutoutView"; }
    double Length() const override;
    virtual TPointDouble HoleInsetStart() const { return HolesOrigin(); }

    double HoleRadius() const;
    double GrindingHoleRadius() const;
    TPointDouble Hole1Centre() const;
    TPointDouble Hole2Centre() const;
    TPointDouble Hole3Centre() const;
    TPointDouble Hole4Centre() const;
    THoleView* Hole1() const { return FHole1; }
    THoleView* Hole2() const { return FHole2; }
    THoleView* Hole3() const { return FHole3; }
    THoleView* Hole4() const { return FHole4; }

protected:
    void CreatePrimitives() override;
    void CreateDimensions() override;

private:
    TCPHoleQuadruple& QuadrupleProperties() const;
    THoleView* FHole1 = nullptr;
    THoleView* FHole2 = nullptr;
    THoleView* FHole3 = nullptr;
    THoleView* FHole4 = nullptr;
};

} // namespace vardell
