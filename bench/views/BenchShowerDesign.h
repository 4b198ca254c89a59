#pragma once
// The design the view benchmarks draw: 10 panels in line, side panels and doors by turns, each
// 800 x 1900 mm with a rounded-rectangle notch on its bottom edge and a hole near each side; a
// session data cache answers the DXF allowances (2 mm for the glass) and report settings the
// panel views read. And the replay of recorded canvas calls onto another canvas.

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "business/StandaloneShower.h"
#include "models/DXFAllowances.h"
#include "views/RecordingCanvas.h"
#include "views/ViewDesignSupport.h"

#include <memory>
#include <vector>

namespace vardell::bench {

inline constexpr int cBenchPanels = 10;

inline TCutout* AddBenchCutout(TShower& AShower, TEdge* AEdge, TCutoutType AType, TOffsetPosition ASide,
                               double AOffset) {
    return AShower.ManuallyAddedCutouts().Add(NewManualCutout(AShower, AEdge, AType, ASide, AOffset));
}

// The design, with the session data cache installed for it.
inline std::unique_ptr<TShower> BenchShowerDesign() {
    auto account = std::make_shared<TDrawingAccount>();
    UseSessionAccount(account);
    auto shower = NewStandaloneShower();
    std::vector<TGlassPanel*> panels;
    {
        TShowerUpdate update(shower.get());
        for (int i = 0; i < cBenchPanels; ++i) {
            panels.push_back(shower->AddPanel(i % 2 == 0 ? TPanelType::SidePanel : TPanelType::DoorHingedLeft,
                                              TShowerConfiguration::scInline));
        }
        for (TGlassPanel* panel : panels) {
            panel->BottomEdge()->Length().SetValue(800);
            panel->TopEdge()->Length().SetValue(800);
            panel->LeftEdge()->Length().SetValue(1900);
            panel->RightEdge()->Length().SetValue(1900);
            TCutout* notch = AddBenchCutout(*shower, panel->BottomEdge(), TCutoutType::ctRoundedRectangle,
                                            TOffsetPosition::opFromLeft, 400);
            if (auto* shape = dynamic_cast<TCPRoundedRectangle*>(notch->Properties())) {
                shape->NotchAlong().SetValue(100);
                shape->NotchInwards().SetValue(40);
                shape->CornerRadius().SetValue(10);
            }
            for (TEdge* edge : {panel->LeftEdge(), panel->RightEdge()}) {
                TCutout* hole =
                    AddBenchCutout(*shower, edge, TCutoutType::ctHoleSingle, TOffsetPosition::opFromTop, 300);
                if (auto* shape = dynamic_cast<TCPHoleSingle*>(hole->Properties())) {
                    shape->HoleDiameter().SetValue(12);
                    shape->SetHoleOffsetInwards(60);
                }
            }
        }
    }
    shower->ReindexPanels();
    AddGrindingAllowance(*account, *panels.front(), 2);
    return shower;
}

// Makes the recorded calls again on ACanvas, in order: layers, tools and primitives. The world
// extents are AExtents instead of the recorded ones, for a target of another size.
inline void ReplayCalls(const std::vector<TCanvasCall>& ACalls, IVirtual2DCanvas& ACanvas,
                        const TkwWorldExtents& AExtents, const TRect& AClipRect) {
    for (const TCanvasCall& call : ACalls) {
        const std::string& m = call.Method;
        const std::vector<TPointDouble>& p = call.Points;
        if (m == "Line") {
            ACanvas.Line(p[0], p[1]);
        } else if (m == "Ellipse") {
            ACanvas.Ellipse(p[0], p[1]);
        } else if (m == "Arc") {
            ACanvas.Arc(p[0], p[1], p[2], p[3]);
        } else if (m == "EllipticArc") {
            ACanvas.EllipticArc(p[0], p[1], p[2], p[3]);
        } else if (m == "PushLayerVisible") {
            ACanvas.PushLayerVisible(call.Layer);
        } else if (m == "PopLayer") {
            ACanvas.PopLayer();
        } else if (m == "TextOut") {
            ACanvas.TextOut(call.Text, p[0], call.Orientation);
        } else if (m == "Polygon") {
            ACanvas.Polygon(p);
        } else if (m == "PushBrush") {
            ACanvas.PushBrush();
        } else if (m == "PopBrush") {
            ACanvas.PopBrush();
        } else if (m == "PushFont") {
            ACanvas.PushFont();
        } else if (m == "PopFont") {
            ACanvas.PopFont();
        } else if (m == "SetWorldExtents") {
            ACanvas.SetWorldExtents(AExtents, AClipRect);
        } else if (m == "LayerVisible") {
            ACanvas.LayerVisible(call.Layer);
        } else if (m == "TextHeight") {
            ACanvas.TextHeight(call.Text);
        } else if (m == "TextWidth") {
            ACanvas.TextWidth(call.Text);
        }
    }
}

} // namespace vardell::bench
