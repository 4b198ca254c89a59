#pragma once
// A measured design for the benchmarks: side panels and doors between two walls with their
// measures entered, and the services a recalculation with hardware reads (the session account,
// part master lists, a catalogue, prices and a series of hinges, clamps, a channel, door fittings
// and a support bar). Header-only, shared by the benchmark executables.

#include "business/AutoHardware.h"
#include "business/DesignServices.h"
#include "business/Glass.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/StandaloneShower.h"
#include "business/TightMeasure.h"
#include "core/Container.h"
#include "core/SessionLookups.h"
#include "core/TestEntity.h"
#include "support/PanelSetUp.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell::bench {

// While it lives, the session of an account without settings and with one glass catalogue:
// the validation and the quote read them.
struct TSessionAccount {
    TSessionAccount() {
        auto cache = std::make_shared<TCatalogueDataCache>();
        cache->Account = std::make_shared<TNoSettingsAccount>();
        cache->Catalogues->push_back(std::make_shared<TTestGlassCatalogue>());
        ResetSessionLookups();
        SetSessionDataCache(cache);
    }
    ~TSessionAccount() {
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
    }
    TSessionAccount(const TSessionAccount&) = delete;
    TSessionAccount& operator=(const TSessionAccount&) = delete;
};

// The measure of AKind on AEdge, made when the design has none, with the length entered.
inline TTightMeasure* EnterMeasure(TShower& AShower, TEdge* AEdge, TTightMeasureKind AKind,
                                   double ALengthMetric) {
    TTightMeasure* measure = AShower.GetMeasure(AEdge, AKind);
    if (measure == nullptr) {
        measure =
            static_cast<TTightMeasure*>(AShower.TightMeasures().Add(std::make_unique<TTightMeasure>(AKind)));
        measure->SetEdge(AEdge);
    }
    measure->StoredLength().Assign(ALengthMetric / 25.4, ALengthMetric);
    measure->SetLengthLocked(true);
    return measure;
}

// A measured design between two walls: for 3 panels a door between a side panel and a return
// at 90 degrees, otherwise side panels and doors in turn in line. Answers the base measure of
// its first panel.
inline TTightMeasure* BuildMeasuredDesign(TShower& AShower, int APanels) {
    std::vector<TGlassPanel*> panels;
    {
        TShowerUpdate update(&AShower);
        for (int i = 0; i < APanels; ++i) {
            const bool door = i % 2 == 1;
            const bool squareReturn = APanels <= 3 && i == APanels - 1;
            panels.push_back(AShower.AddPanel(
                door ? TPanelType::DoorHingedLeft
                     : (squareReturn ? TPanelType::ReturnPanel : TPanelType::SidePanel),
                squareReturn ? TShowerConfiguration::scSquare : TShowerConfiguration::scInline));
        }
    }
    TShowerUpdate update(&AShower);
    EnterMeasure(AShower, panels.front()->LeftEdge(), TTightMeasureKind::tmkLeft, 2000);
    EnterMeasure(AShower, panels.back()->RightEdge(), TTightMeasureKind::tmkRight, 2000);
    TTightMeasure* firstWidth = nullptr;
    for (TGlassPanel* panel : panels) {
        TTightMeasure* width = EnterMeasure(AShower, panel->BottomEdge(), TTightMeasureKind::tmkBase,
                                            panel->IsDoor() ? 700 : 800);
        firstWidth = firstWidth != nullptr ? firstWidth : width;
        if (panel->IsDoor()) {
            EnterMeasure(AShower, panel->LeftEdge(), TTightMeasureKind::tmkDoor, 1900);
        }
    }
    return firstWidth;
}

// Empty program-wide part and finish master lists of a container of their own while the
// benchmark runs; the lists are forgotten again when it ends.
class TBenchPartMasterLists {
public:
    TBenchPartMasterLists() {
        RegisterPartMasterLists(FContainer);
        FContainer.Build();
        ResetPartMasterLists(&FContainer);
    }
    ~TBenchPartMasterLists() { ResetPartMasterLists(); }
    TBenchPartMasterLists(const TBenchPartMasterLists&) = delete;
    TBenchPartMasterLists& operator=(const TBenchPartMasterLists&) = delete;

private:
    TContainer FContainer;
};

// The catalogue the hardware's edge finishes and the quote read: every edge finish exists.
class THardwareCatalogue : public IDesignCatalogue {
public:
    std::unique_ptr<TGlassProduct> GetGlassProduct(int) const override { return nullptr; }
    std::unique_ptr<TGlassType> GetGlassType(int) const override { return nullptr; }
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int AId) const override {
        auto finish = std::make_unique<TGlassEdgeFinishType>();
        finish->SetId(AId);
        finish->SetPrintLabel("POL");
        return finish;
    }
    std::unique_ptr<TPartSeries> GetSeries(int, ISeriesShower* AShower) const override {
        return std::make_unique<TPartSeries>(AShower);
    }
    std::unique_ptr<TPartFinish> GetPartFinish(int) const override { return nullptr; }
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string&) const override {
        return std::nullopt;
    }
};

// Every cost is the item's Id, every sell price twice that; an item without an Id is free.
class THardwarePrices : public IDesignPrices {
public:
    Currency GetPrice(TJobPriceTable ATable, int ADataId, TDBTable, int, TDBTable,
                      std::optional<int>) const override {
        const bool cost = ATable == TJobPriceTable::jptGlassCost || ATable == TJobPriceTable::jptPartCost;
        const int id = ADataId > 0 ? ADataId : 0;
        return Currency(static_cast<double>(cost ? id : 2 * id));
    }
    std::optional<int> JobGlassSellContactId() const override { return std::nullopt; }
    std::optional<int> JobPartSellContactId() const override { return std::nullopt; }
};

// A part of the part master with a rectangular cutout (and a second one for glass-to-glass
// parts) and a clearance of 2 mm.
inline void AddHardwarePart(int AId, TPartType AType, const char* AItemCode) {
    auto part = std::make_unique<TPart>();
    part->SetId(AId);
    part->SetItemCode(AItemCode);
    part->SetDescription(AItemCode);
    part->SetPartType(AType);
    if (auto* cutoutPart = dynamic_cast<TPPCutoutPartProps*>(part->Properties())) {
        cutoutPart->Cutout().SetCutoutType(TCutoutType::ctRectangle);
        cutoutPart->Clearance().OwnAmount().Assign(2 / 25.4, 2);
    }
    if (auto* doublePart = dynamic_cast<TPPDoubleCutoutPartProps*>(part->Properties())) {
        doublePart->Cutout2().SetCutoutType(TCutoutType::ctRectangle);
    }
    GetPartMasterList()->Add(std::move(part));
}

// The part master's parts of the series SelectHardware chooses, Ids 1 to 9.
inline void AddHardwareParts() {
    AddHardwarePart(1, TPartType::ptWallHinge, "WH");
    AddHardwarePart(2, TPartType::ptGlassHinge, "GH");
    AddHardwarePart(3, TPartType::ptWallClamp, "WC");
    AddHardwarePart(4, TPartType::ptGlassClamp, "GC");
    AddHardwarePart(5, TPartType::ptChannel, "CH");
    AddHardwarePart(6, TPartType::ptHandle, "HD");
    AddHardwarePart(7, TPartType::ptVinylProfile, "VP");
    AddHardwarePart(8, TPartType::ptWaterBar, "WB");
    AddHardwarePart(9, TPartType::ptHeadBar, "SB");
}

inline void Select(TSeriesPart& APosition, int AId) {
    APosition.SetId(AId);
    APosition.SetSelected(true);
}

// Hinges on the wall and on glass in line, clamps, a floor channel, the door fittings and a
// support bar; wall clamps counted 2 below 1000 mm, 3 below 2000 mm; hinges set down 200 mm.
inline void SelectHardware(TShower& AShower) {
    TPartSeries& series = AShower.PartSeries();
    series.SetHingeType(THingeType::htStandard);
    Select(series.HingeWall(), 1);
    Select(series.HingeGlass180(), 2);
    Select(series.ClampWall(), 3);
    Select(series.ClampGlass180(), 4);
    Select(series.ChannelFloor(), 5);
    Select(series.DoorHandle(), 6);
    Select(series.DoorSweep(), 7);
    Select(series.DoorVinylHandleSide(), 7);
    Select(series.WaterBar(), 8);
    series.HeadSupport().SetHeadSupportType(THeadSupportType::hstSupportBar);
    Select(series.HeadSupport(), 9);
    const auto hardware = AShower.ShowerDefaults()->GetHardware();
    hardware->GetHingeSetDown1()->GetValue().Assign(200 / 25.4, 200);
    hardware->GetClampRise1()->GetThreshold().Assign(1000 / 25.4, 1000);
    hardware->GetClampRise1()->GetValue().Assign(2, 2);
    hardware->GetClampRise2()->GetThreshold().Assign(2000 / 25.4, 2000);
    hardware->GetClampRise2()->GetValue().Assign(3, 3);
}

// A measured design of APanels panels with the series' hardware placed and worked out; the
// hardware parts and the design services it reads are installed (the caller removes the
// services). Without AHeadSupport the series' support bar is left out.
inline std::unique_ptr<TShower> MakeHardwareDesign(int APanels, bool AHeadSupport = true) {
    AddHardwareParts();
    SetDesignServices({std::make_shared<THardwareCatalogue>(), nullptr});
    std::unique_ptr<TShower> shower = NewStandaloneShower();
    shower->SetJobPrices(std::make_shared<THardwarePrices>());
    BuildMeasuredDesign(*shower, APanels);
    shower->SetAutoHardware(false);
    SelectHardware(*shower);
    if (!AHeadSupport)
        shower->PartSeries().HeadSupport().SetSelected(false);
    shower->AutoHardwareEngine().ApplySeries(*shower);
    TShowerUpdate update(shower.get());
    return shower;
}

// A measured design of APanels panels with the series' hardware placed and worked out, and the
// services it reads, while it lives.
class TBenchHardwareDesign {
    // Made before the design, which reads them.
    TSessionAccount FSession;
    TBenchPartMasterLists FLists;

public:
    explicit TBenchHardwareDesign(int APanels)
        : Shower(MakeHardwareDesign(APanels)) {}
    ~TBenchHardwareDesign() {
        Shower.reset();
        SetDesignServices({});
    }
    TBenchHardwareDesign(const TBenchHardwareDesign&) = delete;
    TBenchHardwareDesign& operator=(const TBenchHardwareDesign&) = delete;

    std::unique_ptr<TShower> Shower;
};

} // namespace vardell::bench
