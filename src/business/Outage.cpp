/*
 * Turns a stored outage type and its unsigned sizes into signed deviations, drawing angles, text
 * and XML. A plain type has its size in the amount and its direction in the type; an elbow type
 * takes two sizes from the elbow object, which asks its owning outage for the lean. The stored and
 * the effective type can differ: a plain type with amount 0 counts as otNone to callers of
 * OutageType(), while the signed amount and the rotation switch on the stored type. Pairings
 * without a meaning raise a developer error instead of giving a number.
 */
#include "business/Outage.h"

#include "core/XmlValues.h"

#include "core/Raise.h"

namespace vardell {

namespace {

const char* const rsRelativeAmountNotImplemented =
    "TOutage.mfGetRelativeAmount: outage amount calculation not implemented yet for this type";
const char* const rsRelativeElbowOutage = "TElbow.getRelativeLowOutage";
const char* const rsIncorrectRotation = "Incorrect usage of TOutage.Rotation";

// Which way an elbow leans below and above the elbow: -1 left, +1 right.
struct TElbowLean {
    double Low;
    double High;
};

// The first direction in the type's name is the lean below the elbow, the second the lean above
// it. There is no return after the switch, so the default branch relies on its call raising.
TElbowLean ElbowLean(TOutageType AType) {
    switch (AType) {
    case TOutageType::otElbowLeftLeft:
        return {-1, -1};
    case TOutageType::otElbowLeftRight:
        return {-1, 1};
    case TOutageType::otElbowRightLeft:
        return {1, -1};
    case TOutageType::otElbowRightRight:
        return {1, 1};
    default:
        RaiseDeveloperError(rsRelativeElbowOutage);
    }
}

// Hands on whatever ChildNamed gives, also for an element left out because its value was zero; no
// check is made here.
void ReadValue(TXmlNode ANode, const char* AName, TZRValue& AValue) {
    AValue.FromXml(ANode.ChildNamed(AName));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TElbow

TElbow::TElbow(TOutage* AParent)
    : FParent(AParent) {}

// Low sizes are stored unsigned: 5 on otElbowLeftRight gives -1 * 5 = -5. The parent is used
// unchecked, so an elbow needs an owner.
double TElbow::GetRelativeLowOutage() const {
    return ElbowLean(FParent->OutageType()).Low * FLowOutage.Value();
}

double TElbow::GetRelativeHighOutage() const {
    return ElbowLean(FParent->OutageType()).High * FHighOutage.Value();
}

// ---------------------------------------------------------------------------------------------
// TOutage

TOutage::TOutage() = default;

// Must test the stored type, because OutageType() calls this and the two would otherwise recurse
// without end.
bool TOutage::IsElbow() const noexcept {
    switch (FOutageType) {
    case TOutageType::otElbowLeftLeft:
    case TOutageType::otElbowLeftRight:
    case TOutageType::otElbowRightLeft:
    case TOutageType::otElbowRightRight:
        return true;
    default:
        return false;
    }
}

// An elbow keeps its type at amount 0, since its sizes are elsewhere. A rise of 0 reads as otNone,
// but the stored type stays and shows again once an amount is set.
TOutageType TOutage::OutageType() const {
    if (IsElbow() || FAmount.NotEqual(0)) {
        return FOutageType;
    }
    return TOutageType::otNone;
}

void TOutage::Clear() {
    TkwBusinessObject::Clear();
    FOutageType = TOutageType::otNone;
    FAmount.Clear();
    FElbow.Height().Clear();
    FElbow.LowOutage().Clear();
    FElbow.HighOutage().Clear();
}

void TOutage::Assign(const TOutage& ASource) {
    if (&ASource == this) {
        return;
    }
    // Copies the stored type, not the effective one, so a direction chosen before its amount
    // survives. The elbow's parent pointer is left alone and keeps naming this outage.
    FOutageType = ASource.FOutageType;
    FAmount.Assign(ASource.Amount());
    FElbow.Height().Assign(ASource.Elbow().Height());
    FElbow.LowOutage().Assign(ASource.Elbow().LowOutage());
    FElbow.HighOutage().Assign(ASource.Elbow().HighOutage());
}

bool TOutage::Equal(const TOutage& AOtherOutage) const {
    return FAmount.Equal(AOtherOutage.Amount()) && AOtherOutage.OutageType() == FOutageType;
}

bool TOutage::NotEqual(const TOutage& AOtherOutage) const {
    return !Equal(AOtherOutage);
}

// Left and fall are negative, right and rise positive. With low 5 and high 8 the elbows give -13
// (left-left), 3 (left-right), -3 (right-left) and 13 (right-right).
double TOutage::RelativeAmount() const {
    const double amount = FAmount.Value();
    const double low = FElbow.LowOutage().Value();
    const double high = FElbow.HighOutage().Value();
    switch (FOutageType) {
    case TOutageType::otNone:
        return 0;
    case TOutageType::otVertLeft:
        return -amount;
    case TOutageType::otVertRight:
        return amount;
    case TOutageType::otHorzRise:
        return amount;
    case TOutageType::otHorzFall:
        return -amount;
    case TOutageType::otElbowLeftLeft:
        return -(low + high);
    case TOutageType::otElbowLeftRight:
        return high - low;
    case TOutageType::otElbowRightLeft:
        return low - high;
    case TOutageType::otElbowRightRight:
        return low + high;
    }
    RaiseDeveloperError(rsRelativeAmountNotImplemented);
}

double TOutage::Rotation(TElbowLocation AElbowLocation) const {
    switch (AElbowLocation) {
    case TElbowLocation::elNone:
        switch (FOutageType) {
        case TOutageType::otNone:
        case TOutageType::otVertRight:
            return 0;
        case TOutageType::otVertLeft:
            return 180;
        case TOutageType::otHorzRise:
            return 90;
        case TOutageType::otHorzFall:
            return 270;
        default:
            // Leaves the inner switch only; the break after it leaves the outer one and so reaches
            // the raise at the end.
            break;
        }
        break;
    // Before the elbow the first direction of the type counts, after it the second, matching Low
    // and High of ElbowLean.
    case TElbowLocation::elBefore:
        switch (FOutageType) {
        case TOutageType::otElbowLeftLeft:
        case TOutageType::otElbowLeftRight:
            return 180;
        case TOutageType::otElbowRightLeft:
        case TOutageType::otElbowRightRight:
            return 0;
        default:
            break;
        }
        break;
    case TElbowLocation::elAfter:
        switch (FOutageType) {
        case TOutageType::otElbowLeftLeft:
        case TOutageType::otElbowRightLeft:
            return 180;
        case TOutageType::otElbowLeftRight:
        case TOutageType::otElbowRightRight:
            return 0;
        default:
            break;
        }
        break;
    }
    RaiseDeveloperError(rsIncorrectRotation);
}

std::string TOutage::AsString(bool AWithUnits) const {
    if (FAmount.Equal(0)) {
        return "No Outage";
    }
    const char* word = nullptr;
    if (FOutageType == TOutageType::otHorzRise) {
        word = "Rise";
    } else if (FOutageType == TOutageType::otHorzFall) {
        word = "Fall";
    } else {
        return "Error";
    }
    return FAmount.AsString(AWithUnits, false) + " " + word;
}

void TOutage::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    // A plain type with amount 0 is written as otNone, so its stored direction does not survive
    // saving.
    ANode.SetAttribute("OutageType", static_cast<int>(Ord(OutageType())));
    FAmount.ToXmlChild(ANode, "Amount");
    FElbow.Height().ToXmlChild(ANode, "ElbowHeight");
    FElbow.LowOutage().ToXmlChild(ANode, "ElbowLowOutage");
    FElbow.HighOutage().ToXmlChild(ANode, "ElbowHighOutage");
}

void TOutage::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TkwBusinessObject::FromXml(ANode);
    FOutageType = ReadXmlOrdinal<TOutageType>(ANode, "OutageType");
    ReadValue(ANode, "Amount", FAmount);
    ReadValue(ANode, "ElbowHeight", FElbow.Height());
    ReadValue(ANode, "ElbowLowOutage", FElbow.LowOutage());
    ReadValue(ANode, "ElbowHighOutage", FElbow.HighOutage());
}

} // namespace vardell
