#pragma once
// How much the head of a design (the line along the tops of its panels) rises or falls from
// the left end to the right end, as worked out from the measured heights. The design stores
// the calculated value; working it out and checking it against what was entered come with the
// recalculation.

#include "business/Outage.h"
#include "core/BusinessObjects.h"

#include <string>

namespace vardell {

class TShower;

class THeadSlope : public TkwBusinessObject {
public:
    explicit THeadSlope(TShower* AParent) noexcept
        : FParent(AParent) {}
    THeadSlope(const THeadSlope&) = delete;
    THeadSlope& operator=(const THeadSlope&) = delete;

    std::string ClassName() const override { return "THeadSlope"; }

    TShower* Parent() const noexcept { return FParent; }
    // The calculated head slope: a rise, a fall or none.
    TOutage& AmountCalculated() noexcept { return FAmountCalculated; }
    const TOutage& AmountCalculated() const noexcept { return FAmountCalculated; }

    // Clears the entered head slope: the outage of the tight measure on the top-most edge of
    // every panel along the chain (a door under a double transom through its left door only),
    // and the outage of that measure's composite. The calculated value is left as it is.
    void Clear() override;

    // One child "AmountCalculated" in the outage's own form. Reading requires the element
    // (EConvertError when it is missing) and reads the child into the calculated outage.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TShower* FParent;
    TOutage FAmountCalculated;
};

} // namespace vardell
