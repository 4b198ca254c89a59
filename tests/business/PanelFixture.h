#pragma once
// Helpers for the tests of single glass panels and their corners: a design that does not
// recalculate after an edit, edges by type, panel sizes, outages, and a glass catalogue whose
// settings a test changes (with the panel set-up the benchmarks share).

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Shower.h"
#include "core/SessionLookups.h"
#include "models/CatalogueSettings.h"

#include "business/DesignFixture.h"
#include "support/PanelSetUp.h"

#include <memory>
#include <vector>

namespace vardell {

class TPanelDesignTest : public TDesignTest {
protected:
    // A design whose edits are not followed by a recalculation, so that the sizes a test sets
    // stay as set.
    TShower& Design() {
        if (!FShower) {
            FShower = NewShower();
            FShower->DisableNotifyUpdates();
        }
        return *FShower;
    }
    TGlassPanel* Add(TPanelType AType) { return Design().AddPanel(AType, TShowerConfiguration::scInline); }

    std::unique_ptr<TShower> FShower;
};

inline TEdge* EdgeOf(TGlassPanel& APanel, TEdgeType AType) {
    return APanel.Edges().ItemByType(AType);
}

inline std::vector<TEdgeType> EdgeTypes(const TEdgeList& AEdges) {
    std::vector<TEdgeType> types;
    for (const TEdge* edge : AEdges) {
        types.push_back(edge->EdgeType());
    }
    return types;
}

inline std::vector<TEdgeType> EdgeTypes(const TGlassPanel& APanel) {
    return EdgeTypes(APanel.Edges());
}

// Sets the panel's bottom and top edges to AWidth and its sides to AHeight, in the current
// measuring system.
inline void SetPanelSize(TGlassPanel& APanel, double AWidth, double AHeight) {
    APanel.BottomEdge()->Length().SetValue(AWidth);
    APanel.TopEdge()->Length().SetValue(AWidth);
    APanel.LeftEdge()->Length().SetValue(AHeight);
    APanel.RightEdge()->Length().SetValue(AHeight);
}

// Sets the outage's type and its amount in the current measuring system.
inline void SetOutage(TOutage& AOutage, TOutageType AType, double AAmount) {
    AOutage.SetOutageType(AType);
    AOutage.Amount().SetValue(AAmount);
}

// TBase with a session data cache installed for each test that lists one glass catalogue, whose
// settings the test changes; the session lookups are reset around it.
template <class TBase>
class TWithGlassCatalogue : public TBase {
protected:
    void SetUp() override {
        TBase::SetUp();
        ResetSessionLookups();
        FCache->Account = std::make_shared<TNoSettingsAccount>();
        FCache->Catalogues->push_back(FCatalogue);
        SetSessionDataCache(FCache);
    }
    void TearDown() override {
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
        TBase::TearDown();
    }

    std::shared_ptr<TCatalogueDataCache> FCache = std::make_shared<TCatalogueDataCache>();
    std::shared_ptr<TTestGlassCatalogue> FCatalogue = std::make_shared<TTestGlassCatalogue>();
};

} // namespace vardell
