#pragma once
// Set-up of glass panels shared by the design's tests and the benchmarks: an edge finish, a hole
// cutout placed by hand, and a glass catalogue whose settings the caller changes, listed by a
// session data cache.

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/Shower.h"
#include "models/CatalogueSettings.h"

#include "core/TestDataCache.h"

#include <memory>
#include <string>

namespace vardell {

// Gives AEdge a finish of that Id, description and print label.
inline void SetEdgeFinish(TEdge* AEdge, int AId, const std::string& ADescription = "Polished",
                          const std::string& APrintLabel = "FP") {
    auto finish = std::make_unique<TGlassEdgeFinishType>();
    finish->SetId(AId);
    finish->SetDescription(ADescription);
    finish->SetPrintLabel(APrintLabel);
    AEdge->SetFinishType(std::move(finish));
}

// A hole cutout of AType added to AShower by hand, on AEdge at AFromTop millimetres from the top.
inline TCutout* AddHandPlacedHole(TShower& AShower, TEdge* AEdge, TCutoutType AType, double AFromTop) {
    auto cutout = std::make_unique<TCutout>();
    cutout->SetCutoutType(AType);
    TCutout* hole = AShower.ManuallyAddedCutouts().Add(std::move(cutout));
    hole->SetEdge(AEdge);
    hole->SetOffsetAmount(TZRValue(TUnitType::utLinear, AFromTop / 25.4, AFromTop));
    hole->SetOffsetPosition(TOffsetPosition::opFromTop);
    hole->SetPosition(TCutoutPosition::ManuallyPositioned);
    return hole;
}

// A glass catalogue whose settings the caller changes.
class TTestGlassCatalogue : public IGlassCatalogue {
public:
    std::shared_ptr<TGlassCatalogueSettings> Settings = std::make_shared<TGlassCatalogueSettings>();
    TVariant GetId() const override { return TVariant(1); }
    void Clear() override {}
    void SetId(const TVariant&) override {}
    std::shared_ptr<IGlassCatalogueSettings> GetSettings() const override { return Settings; }
};

class TCatalogueDataCache : public TTestDataCache<> {
public:
    std::shared_ptr<TGlassCatalogueList> Catalogues = std::make_shared<TGlassCatalogueList>();
    std::shared_ptr<TGlassCatalogueList> GetGlassCatalogueList() override { return Catalogues; }
};

} // namespace vardell
