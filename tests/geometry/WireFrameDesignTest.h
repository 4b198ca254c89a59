#pragma once
// A design test whose designs the wire-frame tests draw: panels joined by their configurations,
// measured between two walls and worked out, then each AWidth x 2000 with no tight gaps, so their
// outlines start at the frames' origins.

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vardell {

class TWireFrameDesignTest : public TWithPartMasterLists<TShowerTest> {
protected:
    // Every tight gap of the panel 0 and its sides AWidth x AHeight, after the design is worked out.
    static void Flatten(TGlassPanel& APanel, double AWidth, double AHeight) {
        for (TEdge* edge : {APanel.LeftEdge(), APanel.BottomEdge(), APanel.RightEdge(), APanel.TopEdge()}) {
            edge->TightGap().SetOverrideGap(true);
            edge->TightGap().StoredAmount().Assign(0.0, 0.0);
        }
        APanel.LeftEdge()->Length().SetValue(AHeight);
        APanel.RightEdge()->Length().SetValue(AHeight);
        APanel.BottomEdge()->Length().SetValue(AWidth);
        APanel.TopEdge()->Length().SetValue(AWidth);
    }

    // Panels joined by the configurations, measured and worked out, each then AWidth x 2000
    // with no tight gaps.
    // ABeforeMeasuring changes the design before it is measured.
    std::vector<TGlassPanel*>
    Design(const std::vector<TPanelStep>& ASteps, double AWidth = 1000,
           const std::function<void(std::vector<TGlassPanel*>&)>& ABeforeMeasuring = {}) {
        std::vector<TGlassPanel*> panels = AddPanels(*Shower, ASteps);
        Shower->ReindexPanels();
        if (ABeforeMeasuring) {
            ABeforeMeasuring(panels);
        }
        EnterLevelMeasures(*Shower, 2000, AWidth);
        { TShowerUpdate update(Shower.get()); }
        EXPECT_TRUE(Shower->IsValid());
        for (TGlassPanel* panel : panels) {
            Flatten(*panel, AWidth, 2000);
            panel->Glass().Thickness().Assign(0.375, 10);
        }
        return panels;
    }

    // A fixed 1000 x 2000 panel between two walls, without hardware and with no tight gaps.
    TGlassPanel* SingleFixedPanel() { return Design({{cSide, cInline}}).front(); }

};

} // namespace vardell
