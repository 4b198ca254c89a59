#pragma once
// What the design takes from the rest of the program: the catalogue look-ups of the table
// store (glass products, edge finishes, part series, part finishes, surface treatments), the
// account's default surcharges and a way to warn the user, installed by the composition root
// (tests install small in-memory ones), and the prices of a job. Without an installed
// catalogue every look-up finds nothing; without installed surcharges the account has none;
// without a notifier a warning is logged. Prices are not installed for the whole program: each
// design holds the prices of its own job (TShower::SetJobPrices), and a design, part or panel
// without them is priced 0.

#include "core/Currency.h"
#include "core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vardell {

class TGlassProduct;
class TGlassEdgeFinishType;
class TGlassType;
class TPartSeries;
class TPartFinish;
class ISeriesShower;

// A surface treatment row of the glass catalogue.
struct TGlassTreatmentEntry {
    int Id = -1;
    std::string Description;
};

class IDesignCatalogue {
public:
    virtual ~IDesignCatalogue() = default;
    // A new copy of the glass product with that Id; nullptr when the catalogue has none.
    virtual std::unique_ptr<TGlassProduct> GetGlassProduct(int AId) const = 0;
    // A new copy of the glass type with that Id from the current glass catalogue; nullptr
    // when there is none.
    virtual std::unique_ptr<TGlassType> GetGlassType(int AId) const = 0;
    // A new copy of the edge finish type with that Id; nullptr when there is none.
    virtual std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int AId) const = 0;
    // A new part series for AShower read from the series with that Id; an empty series
    // (Id -1) when the catalogue does not know the Id.
    virtual std::unique_ptr<TPartSeries> GetSeries(int AId, ISeriesShower* AShower) const = 0;
    // A new part finish from the part catalogue finish with that Id; nullptr when none.
    virtual std::unique_ptr<TPartFinish> GetPartFinish(int AId) const = 0;
    // The surface treatment of the current glass catalogue whose description is exactly
    // ADescription; nullopt when there is none.
    virtual std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string& ADescription) const = 0;
};

// The account's default surcharges: the surcharge parts every quote of the account charges.
class IDesignSurcharges {
public:
    virtual ~IDesignSurcharges() = default;
    // Calls AVisit with the part id of each default surcharge, in the account's order. May
    // raise part-way through, after the ids already visited.
    virtual void ForEachDefaultSurcharge(const std::function<void(int APartId)>& AVisit) const = 0;
};

class IDesignNotifier {
public:
    virtual ~IDesignNotifier() = default;
    // A warning the user must see and acknowledge (an OK box in the program).
    virtual void Warning(const std::string& AMessage) = 0;
};

// The four price tables chosen for the job being quoted.
enum class TJobPriceTable { jptGlassCost, jptGlassSell, jptPartCost, jptPartSell };

// The prices of one job, chosen for its customer when the job was prepared for quoting.
class IDesignPrices {
public:
    virtual ~IDesignPrices() = default;
    // The price of the table's row with those keys; 0 when no row matches. With a contact the
    // contact's own row is looked for first, falling back to the row without a contact.
    virtual Currency GetPrice(TJobPriceTable ATable, int ADataId, TDBTable ADataType, int AData2Id,
                              TDBTable AData2Type, std::optional<int> AContactId) const = 0;
    // The customer whose own sell prices the job's glass (part) sell table holds; nullopt for
    // none.
    virtual std::optional<int> JobGlassSellContactId() const = 0;
    virtual std::optional<int> JobPartSellContactId() const = 0;
};

struct TDesignServices {
    std::shared_ptr<IDesignCatalogue> Catalogue;
    std::shared_ptr<IDesignNotifier> Notifier;
    std::shared_ptr<IDesignSurcharges> Surcharges{};
};

// Installs the services (an empty member removes that service).
void SetDesignServices(TDesignServices AServices);
// The installed catalogue, or nullptr.
IDesignCatalogue* DesignCatalogue();
// The installed default surcharges, or nullptr (the account has none).
IDesignSurcharges* DesignSurcharges();
// The price of the table row with those keys in APrices; 0 without prices (nullptr). A cost
// table is asked without a contact, a sell table with the job's sell contact of its kind
// (glass or part).
Currency JobPrice(const IDesignPrices* APrices, TJobPriceTable ATable, int ADataId, TDBTable ADataType,
                  int AData2Id = -1, TDBTable AData2Type = TDBTable::dttttNone);
// Tells the installed notifier, or logs the warning when none is installed.
void DesignWarning(const std::string& AMessage);

} // namespace vardell
