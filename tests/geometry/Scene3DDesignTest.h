#pragma once
// Design tests of the 3D view: the wire-frame test designs (panels AWidth x 2000 with no tight
// gaps, so each outline starts at its frame's origin) built into an engine's scene, and ways to
// read where the scene puts things.

#include "geometry/unit3DEngine.h"
#include "geometry/unit3DGlassPanel.h"
#include "geometry/unit3DObjects.h"
#include "geometry/unit3DObjectsNew.h"
#include "geometry/unit3DShower.h"
#include "geometry/unitVMVector.h"

#include "geometry/SceneExpect.h"
#include "geometry/WireFrameDesignTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class T3DDesignTest : public TWireFrameDesignTest {
protected:
    // The engine goes before the design it shows.
    void TearDown() override {
        EnginePtr.reset();
        TWireFrameDesignTest::TearDown();
    }

    // The engine's scene of the design as it stands; nullptr when none is made.
    T3DShower* Build() {
        Engine().UpdateShower(Shower.get());
        return Engine().Current3DShower();
    }

    // The 3D panel of ADesignPanel in the engine's current scene; nullptr when none.
    T3DGlassPanel* PanelOf(const TGlassPanel* ADesignPanel) {
        T3DShower* Scene = Engine().Current3DShower();
        return Scene != nullptr ? Scene->panels().itemBy(ADesignPanel) : nullptr;
    }

    T3DEngine& Engine() { return *EnginePtr; }

    // The scene points of a polygon's nodes, through every object above it.
    static std::vector<T3DVector> ScenePoints(const T3DPolygon& APolygon) {
        const T3DMatrix Matrix = APolygon.AbsoluteMatrix();
        std::vector<T3DVector> Result;
        for (const T3DVector& Node : APolygon.Nodes()) {
            Result.push_back(Matrix.TransformPoint(Node));
        }
        return Result;
    }

    static void ExpectNodes(const T3DPolygon& APolygon, const std::vector<T3DVector>& AExpected) {
        ASSERT_EQ(APolygon.Nodes().size(), AExpected.size());
        for (std::size_t I = 0; I < AExpected.size(); ++I) {
            SCOPED_TRACE("node " + std::to_string(I));
            ExpectNear(APolygon.Nodes()[I], AExpected[I]);
        }
    }

    // The face of that name in the panel's bits container; nullptr when there is none.
    static T3DFace* BitsFace(const T3DGlassPanel& APanel, const std::string& AName) {
        return dynamic_cast<T3DFace*>(APanel.BitsContainer().FindChild(AName));
    }

    // Whether AObject is drawn: it and every object above it are visible.
    static bool Shown(const T3DSceneObject& AObject) {
        for (const T3DSceneObject* Object = &AObject; Object != nullptr; Object = Object->Parent()) {
            if (!Object->Visible()) {
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<T3DEngine> EnginePtr = std::make_unique<T3DEngine>();
};

} // namespace vardell
