#pragma once
// Hardware finishes: the finish chosen for a design or a part, one finish of a part catalogue
// as the finish master list holds it, and the list of finish Ids a catalogue part is offered in
// with the text form in which the part master table stores it.

#include "business/AlertsIntf.h"
#include "core/DBObjects.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vardell {

// The hardware finish chosen for a whole design (or for one part): the finish of the part
// catalogue with its code, its description and the separator put between a part's item code
// and the finish code. Id -1 when no finish is chosen.
class TPartFinish : public TDBObject {
public:
    TPartFinish() = default;
    ~TPartFinish() override = default;

    std::string ClassName() const override { return "TPartFinish"; }

    const std::string& FinishCode() const noexcept { return FFinishCode; }
    void SetFinishCode(const std::string& AValue) { FFinishCode = AValue; }
    const std::string& Description() const noexcept { return FDescription; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    // Spelled as it is stored.
    const std::string& Seperator() const noexcept { return FSeperator; }
    void SetSeperator(const std::string& AValue) { FSeperator = AValue; }

    // The separator directly followed by the finish code ("-" and "CP" give "-CP"): the text
    // appended to a part's item code.
    std::string FormattedFinishCode() const { return FSeperator + FFinishCode; }

    // Id -1 and the three texts empty.
    void Clear() override;

    // "Id", "FinishCode", "Description", "Seperator" (the element "PartCatalogueFinish").
    // Reading a missing element changes nothing; otherwise the three texts are required
    // (EConvertError) and nothing changes when one is missing.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::string FFinishCode;
    std::string FDescription;
    std::string FSeperator;
};

// One finish of a part catalogue, as the finish master list holds it. All texts are empty
// after construction.
class TPartCatalogueFinish : public TDBObject, public IAlertFinish {
public:
    TPartCatalogueFinish() = default;
    ~TPartCatalogueFinish() override = default;

    std::string ClassName() const override { return "TPartCatalogueFinish"; }

    int Id() const noexcept override { return TDBObject::Id(); }

    // The description of the catalogue the finish belongs to.
    std::string PartCatalogue() const { return FPartCatalogue; }
    void SetPartCatalogue(const std::string& AValue) { FPartCatalogue = AValue; }
    std::string FinishCode() const override { return FFinishCode; }
    void SetFinishCode(const std::string& AValue) { FFinishCode = AValue; }
    std::string Description() const override { return FDescription; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    // Spelled as it is stored.
    std::string Seperator() const { return FSeperator; }
    void SetSeperator(const std::string& AValue) { FSeperator = AValue; }

private:
    std::string FPartCatalogue;
    std::string FFinishCode;
    std::string FDescription;
    std::string FSeperator;
};

// The Ids of the finishes a catalogue part is offered in, in stored order; an Id may appear
// more than once.
class TPartFinishIdList {
public:
    TPartFinishIdList() = default;
    TPartFinishIdList(std::initializer_list<int> AIds)
        : FIds(AIds) {}

    int Count() const noexcept { return static_cast<int>(FIds.size()); }
    bool Empty() const noexcept { return FIds.empty(); }
    // std::out_of_range outside the list.
    int operator[](int APosition) const { return FIds.at(static_cast<size_t>(APosition)); }
    const std::vector<int>& Ids() const noexcept { return FIds; }
    auto begin() const noexcept { return FIds.begin(); }
    auto end() const noexcept { return FIds.end(); }

    void Add(int AId) { FIds.push_back(AId); }
    void Clear() noexcept { FIds.clear(); }
    bool Contains(int AId) const noexcept;

    friend bool operator==(const TPartFinishIdList&, const TPartFinishIdList&) = default;

    // The text form stored in the part master table: a "DocumentData" document holding one
    // "TPartFinishIdList" element with one "PartCatalogueFinish" element per Id, in list
    // order, its "PartCatalogueFinishId" attribute holding the Id.
    std::string ToString() const;
    // Appends the Ids of such a text to the list (the list is not emptied first): the
    // "PartCatalogueFinishId" of every child element of the document element's first child,
    // in order; elements without that attribute are skipped. Blank text changes nothing.
    // Text that is not XML raises EXmlParseError, an Id that is not an integer EConvertError;
    // either way the list is left as it was.
    void FromString(const std::string& AData);

    // The distinct Ids in first-seen order as comma text ("5,3" for 5, 3, 5).
    std::string GetPartCatalogueFinishIdStrings() const;
    // The same distinct Ids in the same order (the keys of a database look-up).
    std::vector<int> GetPartCatalogueFinishIds() const;

private:
    std::vector<int> FIds;
};

// Ids as comma text ("5,3"), the form the database look-ups take.
std::string IdCommaText(const std::vector<int>& AIds);

} // namespace vardell
