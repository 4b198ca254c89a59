#pragma once
// The views of notches set back from the glass edge by an inset. The notch itself is drawn by a
// sub-cutout view (an ordinary notch view of the same cutout, without a label or dimensions of its
// own) deeper in the glass; the inset view draws the joins from the edge to the notch on both
// sides: a radius, a rounded step, a square step or a slanted line.

#include "views/EdgeCutoutViews.h"

#include <string>

namespace vardell {

class TCutoutInsetRadius;
class TCutoutInsetRound;
class TCutoutInsetRecess;

class TInsetEdgeCutoutViewBase : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TInsetEdgeCutoutViewBase"; }

    // Where the inset hands over to the notch, and where the notch hands back.
    virtual TPointDouble SubCutoutStart() const = 0;
    virtual TPointDouble SubCutoutEnd() const = 0;

    // The notch view; one of the inset view's children once the view is built.
    TEdgeCutoutViewBase* SubCutout() const { return FSubCutout; }

protected:
    // The label, the start join, the notch view and the end join.
    void CreatePrimitives() override;
    virtual void CreateStartInset() = 0;
    virtual void CreateEndInset() = 0;
    // The notch view of the class the cutout's kind calls for; a kind that cannot be set back by
    // an inset raises EkwDeveloperException "Sub Cutout type not supported!".
    virtual void CreateSubCutout();

    // The notch view's length; EkwDeveloperException before the notch view is made.
    double SubCutoutLength() const;

private:
    TEdgeCutoutViewBase* FSubCutout = nullptr;
};

// Joins that are arcs: a quarter circle (radius inset), or a quarter circle with a step in and
// along (round inset).
class TRadiusOrRoundedInsetEdgeCutoutViewBase : public TInsetEdgeCutoutViewBase {
public:
    using TInsetEdgeCutoutViewBase::TInsetEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRadiusOrRoundedInsetEdgeCutoutViewBase"; }
    double Length() const override;
    TPointDouble SubCutoutStart() const override;
    TPointDouble SubCutoutEnd() const override;

    virtual double ScaledInsetRadius() const = 0;
    virtual double ScaledInsetAlong() const = 0;
    virtual double ScaledInsetInwards() const = 0;

protected:
    void CreateStartInset() override;
    void CreateEndInset() override;

private:
    // The centres of the two join arcs and the arcs' ends.
    TPointDouble ArcCentre1() const;
    TPointDouble ArcCentre2() const;
    TPointDouble StartArcOnEdge() const;
    TPointDouble StartArcInside() const;
    TPointDouble EndArcInside() const;
    TPointDouble EndArcOnEdge() const;
};

class TRadiusInsetEdgeCutoutView : public TRadiusOrRoundedInsetEdgeCutoutViewBase {
public:
    using TRadiusOrRoundedInsetEdgeCutoutViewBase::TRadiusOrRoundedInsetEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRadiusInsetEdgeCutoutView"; }
    double ScaledInsetRadius() const override;
    // A radius inset has no step: both 0.
    double ScaledInsetAlong() const override { return 0; }
    double ScaledInsetInwards() const override { return 0; }
};

class TRoundInsetEdgeCutoutView : public TRadiusOrRoundedInsetEdgeCutoutViewBase {
public:
    using TRadiusOrRoundedInsetEdgeCutoutViewBase::TRadiusOrRoundedInsetEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRoundInsetEdgeCutoutView"; }
    double ScaledInsetRadius() const override;
    double ScaledInsetAlong() const override;
    double ScaledInsetInwards() const override;
};

// Straight joins: a square step in and along, or a slanted line.
class TSquareOrRakedInsetEdgeCutoutViewBase : public TInsetEdgeCutoutViewBase {
public:
    using TInsetEdgeCutoutViewBase::TInsetEdgeCutoutViewBase;

    std::string ClassName() const override { return "TSquareOrRakedInsetEdgeCutoutViewBase"; }
    double Length() const override;
    TPointDouble SubCutoutStart() const override;
    TPointDouble SubCutoutEnd() const override;

    virtual double ScaledInsetAlong() const = 0;
    virtual double ScaledInsetInwards() const = 0;
};

class TSquareInsetEdgeCutoutView : public TSquareOrRakedInsetEdgeCutoutViewBase {
public:
    using TSquareOrRakedInsetEdgeCutoutViewBase::TSquareOrRakedInsetEdgeCutoutViewBase;

    std::string ClassName() const override { return "TSquareInsetEdgeCutoutView"; }
    double ScaledInsetAlong() const override;
    double ScaledInsetInwards() const override;

protected:
    void CreateStartInset() override;
    void CreateEndInset() override;

private:
    TPointDouble StepInside1() const;
    TPointDouble StepInside2() const;
};

// The raked inset keeps its real along and inwards distances in every view: they are not scaled.
class TRakedInsetEdgeCutoutView : public TSquareOrRakedInsetEdgeCutoutViewBase {
public:
    using TSquareOrRakedInsetEdgeCutoutViewBase::TSquareOrRakedInsetEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRakedInsetEdgeCutoutView"; }
    double ScaledInsetAlong() const override;
    double ScaledInsetInwards() const override;

protected:
    void CreateStartInset() override;
    void CreateEndInset() override;
};

} // namespace vardell
