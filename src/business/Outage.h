#pragma once
// How far a wall, floor or ceiling is out of plumb or level along an edge or a measured run:
// a vertical lean, a horizontal rise or fall, or an elbow, where the surface changes direction
// part-way up so that the deviation has a part below and a part above the elbow.

#include "core/BusinessObjects.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>

namespace vardell {

class TOutage;

// The elbow of an outage: it sits Height above the bottom; LowOutage is the deviation below it
// and HighOutage the deviation above it. Owned by its outage.
class TElbow {
public:
    explicit TElbow(TOutage* AParent);
    TElbow(const TElbow&) = delete;
    TElbow& operator=(const TElbow&) = delete;

    TOutage* Parent() const noexcept { return FParent; }
    TZRValue& Height() noexcept { return FHeight; }
    const TZRValue& Height() const noexcept { return FHeight; }
    TZRValue& LowOutage() noexcept { return FLowOutage; }
    const TZRValue& LowOutage() const noexcept { return FLowOutage; }
    TZRValue& HighOutage() noexcept { return FHighOutage; }
    const TZRValue& HighOutage() const noexcept { return FHighOutage; }

    // The signed deviations below and above the elbow in the current measuring system, by the
    // lean of the owning outage's elbow type; any other type raises EkwDeveloperException.
    double GetRelativeLowOutage() const;
    double GetRelativeHighOutage() const;

private:
    TOutage* FParent;
    TZRValue FHeight{TUnitType::utLinear};
    TZRValue FLowOutage{TUnitType::utLinear};
    TZRValue FHighOutage{TUnitType::utLinear};
};

class TOutage : public TkwBusinessObject {
public:
    TOutage();
    TOutage(const TOutage&) = delete;
    TOutage& operator=(const TOutage&) = delete;
    ~TOutage() override = default;

    std::string ClassName() const override { return "TOutage"; }

    // The effective type: the stored type when it is an elbow type or the amount is not 0,
    // otherwise otNone.
    TOutageType OutageType() const;
    // Stores the type as given.
    void SetOutageType(TOutageType AValue) noexcept { FOutageType = AValue; }
    TOutageType StoredOutageType() const noexcept { return FOutageType; }

    // The size of the deviation, never negative.
    TZRValue& Amount() noexcept { return FAmount; }
    const TZRValue& Amount() const noexcept { return FAmount; }
    TElbow& Elbow() noexcept { return FElbow; }
    const TElbow& Elbow() const noexcept { return FElbow; }
    // The stored type is one of the four elbow types.
    bool IsElbow() const noexcept;

    void Clear() override;
    using TkwBusinessObjectBase::Assign;
    // Copies the stored type, the amount and the elbow values.
    void Assign(const TOutage& ASource);

    // Equal amounts, and the other outage's effective type is this one's stored type.
    bool Equal(const TOutage& AOtherOutage) const;
    bool NotEqual(const TOutage& AOtherOutage) const;

    // The signed deviation in the current measuring system.
    double RelativeAmount() const;
    // The angle in degrees at which the outage symbol is drawn; an elbow type needs the side
    // of the elbow, a plain type elNone. Any other pairing raises EkwDeveloperException.
    double Rotation(TElbowLocation AElbowLocation) const;
    // "No Outage", "<amount> Rise" or "<amount> Fall"; "Error" for the types that are drawn,
    // not written.
    std::string AsString(bool AWithUnits) const;

    // "OutageType" (ordinal of the effective type), then "Amount", "ElbowHeight",
    // "ElbowLowOutage" and "ElbowHighOutage" (a zero value leaves no element). Reading a nil
    // node changes nothing; a type outside the enumeration raises EConvertError.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TOutageType FOutageType = TOutageType::otNone;
    TZRValue FAmount{TUnitType::utLinear};
    TElbow FElbow{this};
};

} // namespace vardell
