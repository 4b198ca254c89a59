#pragma once
// A rig for the glass panel views: a real design panel shaped by hand (edge lengths, corners,
// outages), a session whose account has real DXF allowances and report settings, and fixed text
// metrics so the drawn numbers can be worked out by hand.

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/Outage.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"
#include "views/ViewDesignSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TPanelViewRig : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Cache = std::make_shared<TTestDataCache<TDrawingAccount>>();
        Cache->Account = std::make_shared<TDrawingAccount>();
        ResetSessionLookups();
        SetSessionDataCache(Cache);
        FSaved = {TextHeightM, TextWidthM, ArrowSize, HalfArrowSize, DoubleTextHeight};
        TextHeightM = TkwDualModeValue::Create(4);
        TextWidthM = TkwDualModeValue::Create(6);
        ArrowSize = TkwDualModeValue::Create(2);
        HalfArrowSize = TkwDualModeValue::Create(1);
        DoubleTextHeight = TkwDualModeValue::Create(8);
        Panel = AddInlinePanels(*Shower, {cSide})[0];
    }
    void TearDown() override {
        TextHeightM = FSaved[0];
        TextWidthM = FSaved[1];
        ArrowSize = FSaved[2];
        HalfArrowSize = FSaved[3];
        DoubleTextHeight = FSaved[4];
        TShowerTest::TearDown();
    }

    // The grinding allowance (mm) of the account for the panel's glass thickness.
    void SetGrindingAllowance(double AAmount) {
        auto list = std::dynamic_pointer_cast<TDXFAllowanceList>(Cache->Account->DXF->GetGrindingAllowances());
        ASSERT_NE(list, nullptr);
        auto entry = std::make_shared<TDXFAllowance>();
        entry->GetThickness().SetId(Panel->Glass().Thickness().Id());
        entry->GetAmount().SetValue(AAmount);
        list->GetItems().push_back(entry);
    }
    static void SetLength(TEdge* AEdge, double ALength) { AEdge->Length().SetValue(ALength); }
    // The edge of the type of the panel.
    TEdge* EdgeOf(TEdgeType AType) const {
        for (TEdge* edge : Panel->Edges()) {
            if (edge->EdgeType() == AType) {
                return edge;
            }
        }
        ADD_FAILURE() << "no edge of type " << static_cast<int>(AType);
        return nullptr;
    }
    // A plain 1000 x 2000 mm panel.
    void MakeRectangle(double AWidth = 1000, double AHeight = 2000) {
        SetLength(Panel->BottomEdge(), AWidth);
        SetLength(Panel->TopEdge(), AWidth);
        SetLength(Panel->LeftEdge(), AHeight);
        SetLength(Panel->RightEdge(), AHeight);
    }
    // The 1000 x 2000 mm panel with a 100 x 50 notch at the bottom left, a 200 wide, 300 high
    // rake at the top right and a 100 x 100 radius at the top left (ARadiusHeight to make it
    // elliptic).
    void MakeShapedPanel(double ARadiusHeight = 100) {
        Panel->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
        Panel->TopRightCorner()->SetCornerType(TCornerType::Rake);
        Panel->TopLeftCorner()->SetCornerType(TCornerType::Radius);
        // The notch's sizes are those of its edges' tight lengths.
        SetLength(EdgeOf(TEdgeType::etNotchLeftHorz), 100);
        SetLength(EdgeOf(TEdgeType::etNotchLeftVert), 50);
        EdgeOf(TEdgeType::etNotchLeftHorz)->TightLength().SetValue(100);
        EdgeOf(TEdgeType::etNotchLeftVert)->TightLength().SetValue(50);
        Panel->TopRightCorner()->Width().SetValue(200);
        Panel->TopRightCorner()->Height().SetValue(300);
        Panel->TopLeftCorner()->Width().SetValue(100);
        Panel->TopLeftCorner()->Height().SetValue(ARadiusHeight);
        SetLength(Panel->BottomEdge(), 900);
        SetLength(Panel->RightEdge(), 1700);
        SetLength(Panel->TopEdge(), 700);
        SetLength(Panel->LeftEdge(), 2000 - 50 - ARadiusHeight);
    }

    // A cutout of the kind placed by hand on the edge, AOffset (mm) from the side.
    TCutout* AddCutout(TEdge* AEdge, TCutoutType AType, TOffsetPosition ASide, double AOffset) {
        auto cutout = std::make_unique<TCutout>(Shower.get());
        cutout->SetCutoutType(AType);
        cutout->SetEdge(AEdge);
        cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout->SetOffsetPosition(ASide);
        cutout->SetOffsetAmount(TLength(AOffset));
        return Shower->ManuallyAddedCutouts().Add(std::move(cutout));
    }
    // A single hole of the diameter (mm) on the bottom edge, AOffset from its left end.
    TCutout* AddHole(double AOffset, double ADiameter, double AInwards = 100) {
        TCutout* hole = AddCutout(Panel->BottomEdge(), TCutoutType::ctHoleSingle, TOffsetPosition::opFromLeft, AOffset);
        auto* properties = dynamic_cast<TCPHoleSingle*>(hole->Properties());
        EXPECT_NE(properties, nullptr);
        if (properties != nullptr) {
            properties->HoleDiameter().SetValue(ADiameter);
            properties->SetHoleOffsetInwards(TLength(AInwards));
        }
        return hole;
    }
    // The edge's finish: a type with the Id and the print label (also its description).
    static void SetFinish(TEdge* AEdge, int AId, const std::string& APrintLabel) {
        auto finish = std::make_unique<TGlassEdgeFinishType>();
        finish->SetId(AId);
        finish->SetPrintLabel(APrintLabel);
        finish->SetDescription(APrintLabel);
        AEdge->SetFinishType(std::move(finish));
    }
    void SetAllFinishes(int AId, const std::string& APrintLabel) {
        for (TEdge* edge : Panel->Edges()) {
            SetFinish(edge, AId, APrintLabel);
        }
    }

    template <class TView>
    std::unique_ptr<TView> Build() {
        return NewPanelView<TView>(nullptr, Panel);
    }

    static std::vector<TCanvasCall> CallsOf(const TRecordingCanvas& ACanvas, const std::string& AMethod,
                                            TLayerType ALayer) {
        std::vector<TCanvasCall> result;
        for (const TCanvasCall& call : const_cast<TRecordingCanvas&>(ACanvas).Calls()) {
            if (call.Method == AMethod && call.Layer == ALayer) {
                result.push_back(call);
            }
        }
        return result;
    }
    static void ExpectPoint(const TPointDouble& AActual, double AX, double AY, double ATolerance = 1e-6) {
        EXPECT_NEAR(AActual.X, AX, ATolerance);
        EXPECT_NEAR(AActual.Y, AY, ATolerance);
    }

    std::shared_ptr<TTestDataCache<TDrawingAccount>> Cache;
    TGlassPanel* Panel = nullptr;

private:
    std::vector<TkwDualModeValue> FSaved;
};

} // namespace vardell
