#pragma once
// The pieces of a drawable design that the view tests and the view benchmarks share, free of the
// test framework: an account with real DXF allowances and report settings installed as the
// session's data cache, a grinding allowance for a panel's glass, and a cutout placed by hand.

#include "business/Cutout.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/SessionLookups.h"
#include "core/TestDataCache.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"

#include <memory>
#include <utility>

namespace vardell {

// A cutout of the kind placed by hand on AEdge, AOffset (mm) from ASide, not yet added to the
// shower: the caller sets its properties, then adds it to the shower's manually added cutouts.
inline std::unique_ptr<TCutout> NewManualCutout(TShower& AShower, TEdge* AEdge, TCutoutType AType,
                                                TOffsetPosition ASide, double AOffset) {
    auto cutout = std::make_unique<TCutout>(&AShower);
    cutout->SetCutoutType(AType);
    cutout->SetEdge(AEdge);
    cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
    cutout->SetOffsetPosition(ASide);
    cutout->SetOffsetAmount(TLength(AOffset));
    return cutout;
}

// An account with fresh DXF allowances and report settings, for real panel views.
class TDrawingAccount : public TTestAccountBase {
public:
    TDrawingAccount() { Id = TVariant(1); }
    std::shared_ptr<IDXFAllowances> GetDXFSettings() const override { return DXF; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return Reports; }

    std::shared_ptr<TDXFAllowances> DXF = std::make_shared<TDXFAllowances>();
    std::shared_ptr<TReportSettings> Reports = std::make_shared<TReportSettings>();
};

// Gives the account a grinding allowance of AAmount (mm) for the glass thickness of the panel.
inline void AddGrindingAllowance(TDrawingAccount& AAccount, const TGlassPanel& APanel, double AAmount) {
    auto entry = std::make_shared<TDXFAllowance>();
    entry->GetThickness().SetId(APanel.Glass().Thickness().Id());
    entry->GetAmount().SetValue(AAmount);
    AAccount.DXF->GetGrindingAllowances()->GetItems().push_back(entry);
}

// Makes AAccount the account of the session's data cache: a test cache that holds only it.
inline void UseSessionAccount(std::shared_ptr<IMyAccount> AAccount) {
    auto cache = std::make_shared<TTestDataCache<>>();
    cache->Account = std::move(AAccount);
    SetSessionDataCache(cache);
}

} // namespace vardell
