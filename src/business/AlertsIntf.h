#pragma once
// What the alerts need of the design they describe and of the program-wide catalogue lists.
//
// The alerts hold plain, non-owning pointers to these views; the shower, its panels and parts
// and the master lists implement them. Nothing here owns anything it hands out.

#include "core/BaseObjects.h"

#include <optional>
#include <string>
#include <vector>

namespace vardell {

class IAlertPanel;

// A hardware part of a design (or a catalogue part offered as a stock panel).
class IAlertPart {
public:
    virtual ~IAlertPart() = default;

    // The catalogue part's Id.
    virtual int Id() const = 0;
    // The part's number in its design; stored alerts refer to their part by it.
    virtual int Index() const = 0;
    virtual std::string ItemCode() const = 0;
    virtual std::string Description() const = 0;
    // The panel the part is on; nullptr when it is on none.
    virtual IAlertPanel* Panel() const = 0;
    // The owning object: the shower for a part of a design; nullptr for a catalogue part.
    virtual TkwBusinessObjectBase* Parent() const = 0;
};

// A glass panel of a design.
class IAlertPanel {
public:
    virtual ~IAlertPanel() = default;

    // The panel's number along the chain; stored alerts refer to their panel by it.
    virtual int Index() const = 0;
    // The panel's display name, followed by " (n)" with its Index when AWithIndex is set.
    virtual std::string AsString(bool AWithIndex) const = 0;
    // The owning object: the shower.
    virtual TkwBusinessObjectBase* Parent() const = 0;

    // The stock-panel part the panel holds; nullptr when it has none.
    virtual const IAlertPart* StockPanel() const = 0;
    // The catalogue's stock panels that fit this panel, in the catalogue's order.
    virtual std::vector<const IAlertPart*> AvailableStockPanels() const = 0;
    // Gives the panel a copy of the catalogue part APartId as its stock panel, or removes its
    // stock panel when APartId is empty.
    virtual void UseStockPanel(std::optional<int> APartId) = 0;
    // Checks the panel again, adding its alerts to the shower's list.
    virtual void Validate() = 0;
};

// The shower, as the alerts' actions change it.
class IAlertShower {
public:
    virtual ~IAlertShower() = default;

    // Gives the finish to every part with APartId whose current finish Id is 0 or less.
    virtual void SetPartCatalogueFinishId(int APartId, int APartCatalogueFinishId) = 0;
    // Rebuilds the design's quote.
    virtual void GenerateQuote() = 0;
};

// A finish of the part catalogue.
class IAlertFinish {
public:
    virtual ~IAlertFinish() = default;

    virtual int Id() const = 0;
    virtual std::string FinishCode() const = 0;
    virtual std::string Description() const = 0;
};

// The program-wide part master list.
class IAlertPartMasterList {
public:
    virtual ~IAlertPartMasterList() = default;

    // The finish Ids the catalogue part APartId offers; empty when the list has no such part.
    virtual std::optional<std::vector<int>> PartFinishIds(int APartId) const = 0;
};

// The program-wide part catalogue finish master list.
class IAlertFinishMasterList {
public:
    virtual ~IAlertFinishMasterList() = default;

    // The finishes whose Id is in AFinishIds, in this list's order.
    virtual std::vector<const IAlertFinish*> FinishesWithIds(const std::vector<int>& AFinishIds) const = 0;
};

} // namespace vardell
