#pragma once
// The hardware finish chosen for a whole design (or for one part): the finish of the part
// catalogue with its code, its description and the separator put between a part's item code
// and the finish code. Id -1 when no finish is chosen.

#include "core/DBObjects.h"

#include <string>

namespace vardell {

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

} // namespace vardell
