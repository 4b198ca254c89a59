#pragma once
// How much the head of a design (the line along the tops of its panels) rises or falls from
// the left end to the right end. The calculated value follows from the measured panel heights
// and the floor outages; the specified value is what was entered as outages on the top edges.
// The two must agree before the design can be used: a head slope that exists must be entered,
// and one that is entered must exist.

#include "business/Outage.h"
#include "core/BusinessObjects.h"
#include "core/ZRValue.h"

#include <string>

namespace vardell {

class TShower;

inline constexpr const char* rsUnresolvedHeadSlope = "Unresolved Head Slope of %s exists.";
inline constexpr const char* rsHeadSlopeEnteredButNoneExists = "Head Slope entered (%s) but none exists.";
inline constexpr const char* rsIncorrectHeadSlopeEntered = "Incorrect Head Slope entered.";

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

    // Works the calculated head slope out along the chain: per panel the difference between
    // its right and left overall heights (a transom's left door adds its transom panel's)
    // plus the rise of the floor under it (its bottom edge's tight outage).
    void Calculate();
    // The entered head slope: the sum of the tight outages of the top-most edges along the
    // chain (a door under a double transom through its left door only). Worked out anew on
    // every call into an object the head slope owns.
    TOutage& AmountSpecified() const;
    // The calculated head slope less the entered one, worked out anew on every call.
    TOutage& AmountUnresolved() const;

    // The calculated amount is not 0.
    bool Exists() const;
    // The entered amount is not 0.
    bool Specified() const;
    // It exists and what was entered equals it in type and amount.
    bool Resolved() const;
    // It exists and what was entered differs from it.
    bool Unresolved() const;

    // Adds a failure to the design's alerts when the head slope exists but is not entered
    // as it is, or is entered but does not exist; IsValid tells whether it passed.
    void Validate() override;
    bool IsValid() const noexcept { return FIsValid; }
    // EkwException "Incorrect Head Slope entered." while the head slope is unresolved.
    void ValidateInputs() const;

    // Spreads the calculated head slope over the head measures of the top-most edges in
    // proportion to the edges' tight lengths (the last open child of a composite head measure
    // takes what rounding leaves), and gives each edge the outage of its measure as the
    // entered one. Nothing without a top length to spread along.
    void ApplyEvenlyAcrossShower();

    // Clears the entered head slope: the outage of the tight measure on the top-most edge of
    // every panel along the chain (a door under a double transom through its left door only),
    // and the outage of that measure's composite. The calculated value is left as it is.
    void Clear() override;

    // One child "AmountCalculated" in the outage's own form. Reading requires the element
    // (EConvertError when it is missing) and reads the child into the calculated outage.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    // The tight lengths of the top edges along the chain, a transom's top edge once through
    // its left door.
    TZRValue TotalTopLength() const;

    TShower* FParent;
    TOutage FAmountCalculated;
    mutable TOutage FAmountSpecified;
    mutable TOutage FAmountUnresolved;
    bool FIsValid = false;
};

} // namespace vardell
