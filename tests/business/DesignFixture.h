#pragma once
// A test fixture for the design model: fresh shower and quote defaults, a small in-memory
// catalogue for the design's look-ups, a notifier that records the warnings the design gives
// the user, and the metric measuring system. The services are removed again after each test.

#include "business/Adjustment.h"
#include "business/Alerts.h"
#include "business/Corner.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "core/SessionLookups.h"
#include "core/TestDataCache.h"
#include "core/TestEntity.h"
#include "core/Xml.h"
#include "models/QuoteDefaults.h"
#include "models/ShowerDefaults.h"

#include <gtest/gtest.h>

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

// Shorthand for the panel types, configurations and measure kinds the design tests name most.
inline constexpr TPanelType cSide = TPanelType::SidePanel;
inline constexpr TPanelType cReturn = TPanelType::ReturnPanel;
inline constexpr TPanelType cLeftDoor = TPanelType::DoorHingedLeft;
inline constexpr TPanelType cRightDoor = TPanelType::DoorHingedRight;
inline constexpr TPanelType cGap = TPanelType::Gap;
inline constexpr TShowerConfiguration cInline = TShowerConfiguration::scInline;
inline constexpr TShowerConfiguration cSquare = TShowerConfiguration::scSquare;
inline constexpr TShowerConfiguration cQuadrant = TShowerConfiguration::scQuadrant;
inline constexpr TShowerConfiguration cCustom = TShowerConfiguration::scCustom;

using TKind = TTightMeasureKind;

// A panel to add and the configuration that joins it to the panel before it.
using TPanelStep = std::pair<TPanelType, TShowerConfiguration>;

// Products, glass types and edge finishes by Id; a series Id the catalogue knows reads as a
// series with that Id.
class TTestCatalogue : public IDesignCatalogue {
public:
    struct TProduct {
        double ThicknessMetric = 10;
        std::string TypeDescription = "Clear";
        std::string ItemCode;
    };
    std::map<int, TProduct> Products;
    std::map<int, std::string> GlassTypes;
    std::map<int, std::string> EdgeFinishes; // Id -> print label
    std::vector<int> SeriesIds;
    std::map<int, std::string> PartFinishes; // Id -> description
    std::map<int, std::string> Treatments;   // Id -> description
    int Lookups = 0;

    std::unique_ptr<TGlassProduct> GetGlassProduct(int AId) const override {
        ++const_cast<TTestCatalogue*>(this)->Lookups;
        const auto found = Products.find(AId);
        if (found == Products.end()) {
            return nullptr;
        }
        auto product = std::make_unique<TGlassProduct>();
        product->SetId(AId);
        product->SetItemCode(found->second.ItemCode.empty() ? "GLASS" + std::to_string(AId)
                                                            : found->second.ItemCode);
        product->Thickness().Assign(found->second.ThicknessMetric / 25.4, found->second.ThicknessMetric);
        product->GlassType().SetDescription(found->second.TypeDescription);
        return product;
    }
    std::unique_ptr<TGlassType> GetGlassType(int AId) const override {
        const auto found = GlassTypes.find(AId);
        if (found == GlassTypes.end()) {
            return nullptr;
        }
        auto type = std::make_unique<TGlassType>();
        type->SetId(AId);
        type->SetDescription(found->second);
        return type;
    }
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int AId) const override {
        const auto found = EdgeFinishes.find(AId);
        if (found == EdgeFinishes.end()) {
            return nullptr;
        }
        auto finish = std::make_unique<TGlassEdgeFinishType>();
        finish->SetId(AId);
        finish->SetPrintLabel(found->second);
        finish->SetDescription(found->second);
        return finish;
    }
    std::unique_ptr<TPartSeries> GetSeries(int AId, ISeriesShower* AShower) const override {
        auto series = std::make_unique<TPartSeries>(AShower);
        for (const int id : SeriesIds) {
            if (id == AId) {
                series->SetId(AId);
            }
        }
        return series;
    }
    std::unique_ptr<TPartFinish> GetPartFinish(int AId) const override {
        const auto found = PartFinishes.find(AId);
        if (found == PartFinishes.end()) {
            return nullptr;
        }
        auto finish = std::make_unique<TPartFinish>();
        finish->SetId(AId);
        finish->SetDescription(found->second);
        return finish;
    }
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string& ADescription) const override {
        for (const auto& [id, description] : Treatments) {
            if (description == ADescription) {
                return TGlassTreatmentEntry{id, description};
            }
        }
        return std::nullopt;
    }
};

// Prices by table and keys; every look-up is recorded.
class TTestPrices : public IDesignPrices {
public:
    struct TKey {
        TJobPriceTable Table;
        int DataId;
        TDBTable DataType;
        int Data2Id;
        TDBTable Data2Type;
        std::optional<int> ContactId;
        auto operator<=>(const TKey&) const = default;
    };
    std::map<TKey, Currency> Prices;
    std::optional<int> GlassContact;
    mutable std::vector<TKey> Asked;

    Currency GetPrice(TJobPriceTable ATable, int ADataId, TDBTable ADataType, int AData2Id,
                      TDBTable AData2Type, std::optional<int> AContactId) const override {
        const TKey key{ATable, ADataId, ADataType, AData2Id, AData2Type, AContactId};
        Asked.push_back(key);
        const auto found = Prices.find(key);
        return found == Prices.end() ? Currency() : found->second;
    }
    std::optional<int> JobGlassSellContactId() const override { return GlassContact; }
    std::optional<int> JobPartSellContactId() const override { return 99; }

    // The glass cost and sell prices of a row: the sell price under the glass contact.
    void SetGlassPrices(int AGlassId, int AData2Id, TDBTable AData2Type, Currency ACost, Currency ASell) {
        Prices[{TJobPriceTable::jptGlassCost, AGlassId, TDBTable::dtGlassProduct, AData2Id, AData2Type,
                std::nullopt}] = ACost;
        Prices[{TJobPriceTable::jptGlassSell, AGlassId, TDBTable::dtGlassProduct, AData2Id, AData2Type,
                GlassContact}] = ASell;
    }
};

// Part prices made from the keys: the cost is the part Id, the sell price the part Id plus the
// finish Id (-1 without a finish); the part sell contact is 7.
class TPartPrices : public IDesignPrices {
public:
    Currency GetPrice(TJobPriceTable ATable, int ADataId, TDBTable /*ADataType*/, int AData2Id,
                      TDBTable /*AData2Type*/, std::optional<int> /*AContactId*/) const override {
        return Currency(
            static_cast<double>(ATable == TJobPriceTable::jptPartCost ? ADataId : ADataId + AData2Id));
    }
    std::optional<int> JobGlassSellContactId() const override { return std::nullopt; }
    std::optional<int> JobPartSellContactId() const override { return 7; }
};

class TRecordingNotifier : public IDesignNotifier {
public:
    std::vector<std::string> Warnings;
    void Warning(const std::string& AMessage) override { Warnings.push_back(AMessage); }
};

// Counts the notifications of a subject.
class TCountingObserver : public IqvObserver {
public:
    int Updates = 0;
    TkwInterfacedObject* LastSubject = nullptr;
    void Update(TkwInterfacedObject* ASubject) override {
        ++Updates;
        LastSubject = ASubject;
    }
};

class TDesignTest : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        RegisterQuoteDefaults(FContainer);
        FContainer.Build();
        Catalogue = std::make_shared<TTestCatalogue>();
        Notifier = std::make_shared<TRecordingNotifier>();
        Catalogue->Products[1] = {};
        SetDesignServices({Catalogue, Notifier});
        // The session of an account without settings, for the design's quote.
        ResetSessionLookups();
        auto cache = std::make_shared<TTestDataCache<>>();
        cache->Account = std::make_shared<TNoSettingsAccount>();
        SetSessionDataCache(cache);
    }
    void TearDown() override {
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
        SetDesignServices({});
        TMeasuringSystemTest::TearDown();
    }

    // A new shower as the design factory makes it: its own fresh copies of the defaults.
    std::unique_ptr<TShower> NewShower() {
        Defaults = std::make_shared<TShowerDefaults>();
        Defaults->GetGlass()->SetProductId(1);
        auto quoteDefaults = FContainer.Resolve<IQuoteDefaults>();
        return std::make_unique<TShower>(Defaults, quoteDefaults);
    }

    std::shared_ptr<TTestCatalogue> Catalogue;
    std::shared_ptr<TRecordingNotifier> Notifier;
    std::shared_ptr<TShowerDefaults> Defaults;

private:
    TContainer FContainer;
};

// A design test with a fresh shower for every test, freed before the services go.
class TShowerTest : public TDesignTest {
protected:
    void SetUp() override {
        TDesignTest::SetUp();
        Shower = NewShower();
    }
    void TearDown() override {
        Shower.reset();
        TDesignTest::TearDown();
    }

    std::unique_ptr<TShower> Shower;
};

// TBase with program-wide part master lists of its own, empty at the start of each test and
// reset after it.
template <class TBase>
class TWithPartMasterLists : public TBase {
protected:
    void SetUp() override {
        TBase::SetUp();
        RegisterPartMasterLists(FPartMasterContainer);
        FPartMasterContainer.Build();
        ResetPartMasterLists(&FPartMasterContainer);
    }
    void TearDown() override {
        TBase::TearDown();
        ResetPartMasterLists();
    }

private:
    TContainer FPartMasterContainer;
};

// A simple tight measure of AKind on AEdge, with the stored length (metric) given, added to
// the design's list.
inline TTightMeasure* AddMeasure(TShower& AShower, TEdge* AEdge, TTightMeasureKind AKind,
                                 double ALengthMetric = 0) {
    auto* measure =
        static_cast<TTightMeasure*>(AShower.TightMeasures().Add(std::make_unique<TTightMeasure>(AKind)));
    measure->SetEdge(AEdge);
    measure->StoredLength().Assign(ALengthMetric / 25.4, ALengthMetric);
    return measure;
}

// A composite of AKind over the measures, added to the design's list.
inline TCompositeTightMeasure* AddComposite(TShower& AShower, TTightMeasureKind AKind,
                                            const std::vector<TTightMeasure*>& AChildren) {
    auto* composite = static_cast<TCompositeTightMeasure*>(
        AShower.TightMeasures().Add(std::make_unique<TCompositeTightMeasure>(AKind)));
    for (TTightMeasure* child : AChildren) {
        composite->Measures().Add(child);
    }
    return composite;
}

// A part of AType added to the design's part list, with that Id and item code, on AEdge when
// one is given.
inline TPart* AddDesignPart(TShower& AShower, TPartType AType, TEdge* AEdge = nullptr, int AId = 1,
                            const std::string& AItemCode = {}) {
    auto part = std::make_unique<TPart>(&AShower);
    part->SetId(AId);
    part->SetItemCode(AItemCode);
    part->SetPartType(AType);
    TPart* added = AShower.Parts().Add(std::move(part));
    if (AEdge != nullptr) {
        added->SetEdge(AEdge);
    }
    return added;
}

// Enters the generated measures of a level design between two walls: both walls AWall high,
// every base ABase wide and every base run the sum of its bases (heads stay 0).
inline void EnterLevelMeasures(TShower& AShower, double AWall, double ABase) {
    for (const auto& measure : AShower.TightMeasures()) {
        double length = 0;
        if (measure->IsComposite()) {
            if (measure->Kind() == TTightMeasureKind::tmkBase)
                length = ABase * measure->AsCompositeTightMeasure().Measures().Count();
        } else if (measure->Kind() == TTightMeasureKind::tmkLeft ||
                   measure->Kind() == TTightMeasureKind::tmkRight) {
            length = AWall;
        } else if (measure->Kind() == TTightMeasureKind::tmkBase) {
            length = ABase;
        }
        if (length != 0)
            measure->StoredLength().Assign(length / 25.4, length);
    }
}

// Gives the corner its type and its width and height (current measuring system).
inline void ShapeCorner(TCorner& ACorner, TCornerType AType, double AWidth, double AHeight) {
    ACorner.SetCornerType(AType);
    ACorner.Width().SetValue(AWidth);
    ACorner.Height().SetValue(AHeight);
}

// Gives the edge an elbow outage of AType, AHeight high, whose lower part steps ALow sideways.
inline void MakeElbow(TEdge& AEdge, TOutageType AType, double AHeight, double ALow) {
    AEdge.Outage().SetOutageType(AType);
    AEdge.Outage().Elbow().Height().SetValue(AHeight);
    AEdge.Outage().Elbow().LowOutage().SetValue(ALow);
}

// The messages of the design's alerts, in list order.
inline std::vector<std::string> AlertMessages(const TShower& AShower) {
    std::vector<std::string> messages;
    for (const auto& alert : AShower.Alerts()) {
        messages.push_back(alert->Message());
    }
    return messages;
}

// Appends the panels left to right, each joined to the one before it with its configuration,
// inside one update; answers them in that order.
inline std::vector<TGlassPanel*> AddPanels(TShower& AShower, const std::vector<TPanelStep>& APanels) {
    std::vector<TGlassPanel*> panels;
    TShowerUpdate update(&AShower);
    for (const auto& [type, configuration] : APanels) {
        panels.push_back(AShower.AddPanel(type, configuration));
    }
    return panels;
}

// Inline panels of the types, numbered 1.. from the left once reindexed; answers them in order.
inline std::vector<TGlassPanel*> AddInlinePanels(TShower& AShower, const std::vector<TPanelType>& ATypes) {
    std::vector<TPanelStep> steps;
    for (const TPanelType type : ATypes) {
        steps.emplace_back(type, cInline);
    }
    std::vector<TGlassPanel*> panels = AddPanels(AShower, steps);
    AShower.ReindexPanels();
    return panels;
}

// A panel of AType in the design's panel list without a junction, as a transom panel stands:
// at APosition, or at the end when APosition is -1.
inline TGlassPanel* AddUnjoinedPanel(TShower& AShower, TPanelType AType, int APosition = -1) {
    auto panel = std::make_unique<TGlassPanel>(&AShower, AType, AShower.ShowerDefaults());
    return APosition < 0 ? AShower.Panels().Add(std::move(panel))
                         : AShower.Panels().Insert(APosition, std::move(panel));
}

// The first panel of APanel's door plane that is an outer one; nullptr when there is none.
inline TGlassPanel* FirstOuterPanelOfPlane(TShower& AShower, TGlassPanel* APanel) {
    for (TGlassPanel* planePanel : AShower.GetPlane(APanel)) {
        if (planePanel->IsOuter()) {
            return planePanel;
        }
    }
    return nullptr;
}

// Where AddTransom places the transom panel in the design's panel list.
enum class TTransomPanelPlace { AtTheEnd, AfterTheLeftDoor };

// A transom of AType over the doors on a new transom panel, linked as the design links one;
// the transom's Panel() is the new panel.
inline TTransom* AddTransom(TShower& AShower, TGlassPanel* ALeftDoor, TGlassPanel* ARightDoor = nullptr,
                            TTransomPanelPlace APlace = TTransomPanelPlace::AtTheEnd,
                            TTransomType AType = TTransomType::FixedTransom) {
    const int position =
        APlace == TTransomPanelPlace::AfterTheLeftDoor ? AShower.Panels().IndexOf(ALeftDoor) + 1 : -1;
    TGlassPanel* panel = AddUnjoinedPanel(AShower, TPanelType::TransomPanel, position);
    TTransom* transom = AShower.Transoms().Add(std::make_unique<TTransom>(&AShower));
    transom->SetTransomType(AType);
    transom->SetPanel(panel);
    transom->SetLeftDoor(ALeftDoor);
    transom->SetRightDoor(ARightDoor);
    return transom;
}

// An edge adjustment of AMetric (metric) for the reason given.
inline std::unique_ptr<TEdgeAdjustment> Entry(double AMetric, const std::string& AReason = "joint") {
    auto entry = std::make_unique<TEdgeAdjustment>();
    entry->OwnAmount().Assign(AMetric / 25.4, AMetric);
    entry->SetReasonCode(AReason);
    return entry;
}

// The XML text of one object written as the element AName.
template <class T>
std::string XmlOf(const T& AObject, const std::string& AName) {
    TXmlDocument document;
    AObject.ToXml(document.CreateDocumentElement(AName));
    return document.ToString();
}

// Reads AText's document element into AObject.
template <class T>
void ReadXml(T& AObject, const std::string& AText) {
    const TXmlDocument document = TXmlDocument::Parse(AText);
    AObject.FromXml(document.DocumentElement());
}

// Reading the stored element AStored into a fresh T fails with a conversion error when any one
// of the attributes named is missing.
template <class T>
void ExpectEveryAttributeIsNeeded(const std::string& AStored, const std::vector<std::string>& ANames) {
    for (const std::string& name : ANames) {
        SCOPED_TRACE(name);
        const TXmlDocument document = TXmlDocument::Parse(AStored);
        TXmlNode node = document.DocumentElement();
        node.RemoveAttribute(name);
        T object;
        EXPECT_THROW(object.FromXml(node), EConvertError);
    }
}

// The names of ANode's attributes in the order they were written.
inline std::vector<std::string> AttributeNames(TXmlNode ANode) {
    std::vector<std::string> names;
    for (const auto& attribute : ANode.Raw().attributes()) {
        names.emplace_back(attribute.name());
    }
    return names;
}

} // namespace vardell
