#pragma once
// A hardware part of a design (hinge, clamp, channel, handle, ...) and the design's owning
// part list. A part sits on a panel edge; its type-specific properties and its cutouts come
// with the part catalogue.

#include "core/DBObjects.h"
#include "core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TShower;
class TGlassPanel;
class TEdge;
class TPartClearance;

class TPart : public TIndexedDBObject {
public:
    // AParent: the owning object (the shower for a part of a design); nullptr for a
    // catalogue part or a stock panel.
    explicit TPart(TkwBusinessObjectBase* AParent = nullptr);
    TPart(const TPart&) = delete;
    TPart& operator=(const TPart&) = delete;
    ~TPart() override;

    std::string ClassName() const override { return "TPart"; }

    // The shower when the part belongs to one, else nullptr.
    TShower* Shower() const noexcept;
    void SetParent(TkwBusinessObjectBase* AValue) noexcept { FParent = AValue; }

    int PartCatalogueId() const noexcept { return FPartCatalogueId; }
    void SetPartCatalogueId(int AValue) noexcept { FPartCatalogueId = AValue; }
    void SetItemCode(const std::string& AValue) { FItemCode = AValue; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    TPartType PartType() const noexcept { return FPartType; }
    void SetPartType(TPartType AValue);
    bool AutoAdded() const noexcept { return FAutoAdded; }
    void SetAutoAdded(bool AValue) noexcept { FAutoAdded = AValue; }

    // The panel and edge the part sits on (nullptr when none).
    TGlassPanel* GetPanel() const noexcept { return FPanel; }
    void SetPanel(TGlassPanel* AValue) noexcept { FPanel = AValue; }
    TEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }

    // The part's main clearance; nullptr for a part type that asks for none.
    TPartClearance* Clearance() const noexcept { return nullptr; }

    const std::string& ItemCode() const noexcept { return FItemCode; }
    const std::string& Description() const noexcept { return FDescription; }
    TkwBusinessObjectBase* Parent() const noexcept { return FParent; }

    // "Id", "Index", "PartType", "ItemCode", "Description", "PartCatalogueId", "AutoAdded".
    // Reading: the type (range-checked), item code, description and catalogue Id are
    // required; "AutoAdded" is read only when present. A nil node reads nothing.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TkwBusinessObjectBase* FParent;
    int FPartCatalogueId = 0;
    std::string FItemCode;
    std::string FDescription;
    TPartType FPartType = TPartType::ptUndefined;
    bool FAutoAdded = false;
    TGlassPanel* FPanel = nullptr;
    TEdge* FEdge = nullptr;
};

// A plain non-owning list of parts (query results).
using TPartList = std::vector<TPart*>;

// The design's owning part list.
class TShowerPartList : public TIndexedDBObjectList<TPart> {
public:
    explicit TShowerPartList(TShower* AParent);

    TShower* Parent() const noexcept { return FParent; }
    TPart* GetItemByIndex(int AIndex) const { return ItemByIndex(AIndex); }
    // Deletes (frees) the part at that list position.
    void Delete(int APosition);

    // One "Part" child per part.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::unique_ptr<TPart> CreateItem(TXmlNode AChild) override;

private:
    TShower* FParent;
};

} // namespace vardell
