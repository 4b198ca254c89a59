#pragma once
// A design test for 3D parts: panels of 10 mm (3/8 in) glass in a design that does not
// recalculate, a material library with the 3D shower's four materials, and 3D parts made from
// a vector-model part on a vector-model edge built for the test (placed by a cutout of the part,
// or along the edge).

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "geometry/unit3DConst.h"
#include "geometry/unit3DObjects.h"
#include "geometry/unit3DPart.h"
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "geometry/SceneExpect.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vardell {

// Where a vector-model edge of a test runs, and where on it a cutout starts.
struct TEdgeRun {
    double StartX, StartY, EndX, EndY, AtX, AtY;
};

// The run of each main edge type on an 800 x 2000 panel drawn at (10, 5).
inline TEdgeRun RunOf(TEdgeType AType) {
    switch (AType) {
    case TEdgeType::etBottom:
        return {10, 2005, 810, 2005, 300, 2005};
    case TEdgeType::etRight:
        return {810, 2005, 810, 5, 810, 1005};
    case TEdgeType::etTop:
        return {810, 5, 10, 5, 500, 5};
    default:
        return {10, 5, 10, 2005, 10, 305};
    }
}

class T3DPartTestBase : public TPanelDesignTest {
protected:
    void SetUp() override {
        TPanelDesignTest::SetUp();
        for (const char* Name : {cMatGlassFace, cMatHardwareFace, cMatHardwareFaceHighlight, cMatWaterBar}) {
            MatLib.AddMaterial(Name);
        }
        Panel = AddGlass(cSide);
    }
    void TearDown() override {
        FBuilt.clear();
        TPanelDesignTest::TearDown();
    }

    // A panel in line with the others, 800 x 2000 of 10 mm glass (or 32 x 80 of 3/8 in).
    TGlassPanel* AddGlass(TPanelType AType) {
        TGlassPanel* Result = Add(AType);
        Result->Glass().Thickness().Assign(0.375, 10);
        if (DefaultMeasuringSystem().Metric()) {
            SetPanelSize(*Result, 800, 2000);
        } else {
            SetPanelSize(*Result, 32, 80);
        }
        return Result;
    }

    TPart* NewPart(TPartType AType, TEdge* AEdge) { return AddDesignPart(Design(), AType, AEdge); }

    // The 3D part of APart placed by ACutout, which lies on AEdge as ARun says.
    T3DPart& PlaceByCutout(TCutout& ACutout, TEdge* AEdge, const TEdgeRun& ARun,
                           T3DViewState AViewState = vsSolid) {
        auto& B = FBuilt.emplace_back(std::make_unique<TBuilt>());
        B->Edge = std::make_unique<TVMEdgeStraight>(nullptr, AEdge, At(ARun.StartX, ARun.StartY),
                                                    At(ARun.EndX, ARun.EndY));
        B->Cutout = std::make_unique<TVMCutout>(B->Edge.get(), &ACutout, TPointDouble{ARun.AtX, ARun.AtY});
        B->VMPart = std::make_unique<TVMPart>(nullptr, B->Cutout.get());
        B->Part = std::make_unique<T3DPart>(AViewState, MatLib, *B->VMPart);
        return *B->Part;
    }

    // The 3D part of APart's main cutout on the panel's edge of AType; fails the test when the
    // part has no main cutout.
    T3DPart& PlaceOn(TPart& APart, TEdgeType AType, T3DViewState AViewState = vsSolid) {
        TCutout* Cutout = APart.Cutout();
        if (Cutout == nullptr) {
            throw std::runtime_error("the part has no main cutout to place it by");
        }
        return PlaceByCutout(*Cutout, Cutout->Edge(), RunOf(AType), AViewState);
    }

    // The 3D part of APart placed along AEdge as ARun says.
    T3DPart& PlaceAlong(TPart& APart, TEdge* AEdge, const TEdgeRun& ARun, T3DViewState AViewState = vsSolid) {
        auto& B = FBuilt.emplace_back(std::make_unique<TBuilt>());
        B->Edge = std::make_unique<TVMEdgeStraight>(nullptr, AEdge, At(ARun.StartX, ARun.StartY),
                                                    At(ARun.EndX, ARun.EndY));
        B->VMPart = std::make_unique<TVMPart>(nullptr, &APart, B->Edge.get());
        B->Part = std::make_unique<T3DPart>(AViewState, MatLib, *B->VMPart);
        return *B->Part;
    }

    // The vector-model part the last 3D part was made from.
    TVMPart& LastVMPart() const { return *FBuilt.back()->VMPart; }

    // A front point at Z = 0 and its back point at Z = -10.
    static TVMVectorFrontBack At(double AX, double AY) {
        return TVMVectorFrontBack(TVMVector(AX, AY, 0), TVMVector(AX, AY, -10));
    }

    // Child AIndex of AParent as a T; fails the test when it is missing or of another class.
    template <class T>
    static T& ChildAs(const T3DSceneObject& AParent, std::size_t AIndex) {
        EXPECT_LT(AIndex, AParent.Count());
        T* Result = AIndex < AParent.Count() ? dynamic_cast<T*>(AParent.Child(AIndex)) : nullptr;
        if (Result == nullptr) {
            throw std::runtime_error("child " + std::to_string(AIndex) + " is missing or of another class");
        }
        return *Result;
    }

    T3DMaterialLibrary MatLib;
    TGlassPanel* Panel = nullptr;

private:
    struct TBuilt {
        std::unique_ptr<TVMEdgeStraight> Edge;
        std::unique_ptr<TVMCutout> Cutout;
        std::unique_ptr<TVMPart> VMPart;
        std::unique_ptr<T3DPart> Part;
        ~TBuilt() {
            // The 3D part refers to the vector-model part, which refers to the cutout and edge.
            Part.reset();
            VMPart.reset();
            Cutout.reset();
            Edge.reset();
        }
    };
    std::vector<std::unique_ptr<TBuilt>> FBuilt;
};

} // namespace vardell
