/*
 * Models the corner where two neighbouring panels meet: its angle, which panel overlaps the other,
 * and the mitre on each side. A change of angle runs through SetAngle to Recalculate, which picks
 * an intersection from the angle, the doors and the account defaults, and on to SetIntersection,
 * which derives both mitres. The mitre setters go the other way: they take one side's value,
 * derive the other and write both to the glass edges, including those of a transom above. Reading
 * from XML bypasses these setters, so stored values are kept as they were saved. The list at the
 * end creates junctions that share one parent and one set of defaults.
 */
#include "business/Junction.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Raise.h"
#include "core/UserLocale.h"
#include "core/XmlValues.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace vardell {

namespace {

// The transom of the design that stands over ADoor (one of type None stands over nothing);
// nullptr when there is none.
TTransom* DoorTransom(const TGlassPanel* ADoor) {
    // A transom panel is itself no door, so it is turned away before its own transom is looked up.
    if (ADoor == nullptr || ADoor->IsTransom()) {
        return nullptr;
    }
    TTransom* transom = ADoor->Transom();
    return transom != nullptr && transom->TransomType() != TTransomType::None ? transom : nullptr;
}

// Gives the edge the mitre; the edge that takes the junction's value directly stops
// overriding it.
void ApplyMitre(TEdge* AEdge, double AMitre, bool AClearOverride) {
    // Callers pass the results of the transom edge lookups unchecked, and those are nullptr
    // whenever no transom edge reaches the junction.
    if (AEdge == nullptr) {
        return;
    }
    AEdge->SetMitre(AMitre);
    if (AClearOverride) {
        AEdge->SetOverrideMitre(false);
    }
}

// The shortest text that reads back as exactly the same number, "." as separator.
std::string ShortestFloatText(double AValue) {
    // Values that are not finite go to the XML helper instead of to_chars.
    if (!std::isfinite(AValue)) {
        return XmlFloatToStr(AValue);
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::general);
    // to_chars writes no terminating zero, so the text is cut at result.ptr. The shortest form of
    // a double takes at most 24 characters, well within the buffer.
    return std::string(buffer, result.ptr);
}

// Spelled as UTF-8 bytes, so the text does not depend on the encoding of the source file.
constexpr const char* cDegreeSign = "\xC2\xB0";

} // namespace

TJunction::TJunction(TShower* AParent, std::shared_ptr<IJunctionDefaults> AJunctionDefaults)
    : FParent(AParent)
    , FJunctionDefaults(std::move(AJunctionDefaults)) {}

// The panels are not touched here: the shower frees its panels before its junctions.
TJunction::~TJunction() = default;

void TJunction::SetAngle(double AValue) {
    // An exact comparison: setting the same angle again triggers no recalculation and keeps an
    // intersection chosen by hand.
    if (AValue == FAngle) {
        return;
    }
    TShowerUpdate update(FParent);
    // Must be taken before FAngle changes, as it compares the old state with the new: 180 to 135
    // counts as a change, 135 to 90 does not.
    const bool straightnessChanges = IsStraight() != (AValue == 180);
    // The other junctions are recalculated with the new angle in place: whether their panels
    // stand on a door plane depends on which junctions are straight.
    FAngle = AValue;
    if (straightnessChanges && FParent != nullptr) {
        FParent->RecalculateJunctions(Index());
    }
    // Runs for every new angle, since this junction's own intersection and mitres depend on the
    // angle itself and not just on straightness.
    Recalculate();
}

std::string TJunction::AngleText() const {
    return UserFloatToStr(FAngle) + cDegreeSign;
}

TShowerConfiguration TJunction::Configuration() const noexcept {
    if (IsStraight()) {
        return TShowerConfiguration::scInline;
    }
    if (IsQuadrant()) {
        return TShowerConfiguration::scQuadrant;
    }
    if (IsSquare()) {
        return TShowerConfiguration::scSquare;
    }
    return TShowerConfiguration::scCustom;
}

// Links both ways: the junction stands at the right end of its left panel, so the panel records it
// as its right junction. With nullptr only this side is emptied and no panel is touched.
void TJunction::SetLeftPanel(TGlassPanel* AValue) {
    FLeftPanel = AValue;
    if (AValue != nullptr) {
        AValue->SetRightJunction(this);
    }
}

void TJunction::SetRightPanel(TGlassPanel* AValue) {
    FRightPanel = AValue;
    if (AValue != nullptr) {
        AValue->SetLeftJunction(this);
    }
}

TEdge* TJunction::LeftTransomEdge() const {
    const TTransom* transom = DoorTransom(FLeftPanel);
    if (transom == nullptr || transom->Panel() == nullptr) {
        return nullptr;
    }
    // The transom's right edge ends at this junction if the left panel is its right door or its
    // sole door. Under a double transom the left door's right side lies between the two doors,
    // where the transom glass runs on without an edge.
    if (transom->RightDoor() == FLeftPanel || !transom->IsDouble()) {
        return transom->Panel()->RightEdge();
    }
    return nullptr;
}

TEdge* TJunction::RightTransomEdge() const {
    const TTransom* transom = DoorTransom(FRightPanel);
    if (transom == nullptr || transom->Panel() == nullptr) {
        return nullptr;
    }
    // The mirror case needs one test: the transom begins at its left door, whether it is double or
    // not.
    if (transom->LeftDoor() == FRightPanel) {
        return transom->Panel()->LeftEdge();
    }
    return nullptr;
}

void TJunction::SetLeftPanelMitre(double AValue) {
    if (AValue == FLeftPanelMitre) {
        return;
    }
    TShowerUpdate update(FParent);
    FLeftPanelMitre = AValue;
    if (FLeftPanel != nullptr) {
        ApplyMitre(FLeftPanel->RightEdge(), AValue, true);
    }
    ApplyMitre(LeftTransomEdge(), AValue, false);

    // The two mitres together make up 180 less the angle: at 135, a left mitre of 30 leaves 15 for
    // the right. The field is assigned directly because SetRightPanelMitre would also clear the
    // override on the right edge, which should end only for the side set by the caller.
    FRightPanelMitre = 180 - FAngle - AValue;
    if (FRightPanel != nullptr) {
        ApplyMitre(FRightPanel->LeftEdge(), FRightPanelMitre, false);
    }
    ApplyMitre(RightTransomEdge(), FRightPanelMitre, false);
}

void TJunction::SetRightPanelMitre(double AValue) {
    if (AValue == FRightPanelMitre) {
        return;
    }
    TShowerUpdate update(FParent);
    FRightPanelMitre = AValue;
    if (FRightPanel != nullptr) {
        ApplyMitre(FRightPanel->LeftEdge(), AValue, true);
    }
    ApplyMitre(RightTransomEdge(), AValue, false);

    // The same rule seen from the right: at 90, a right mitre of 60 leaves 30 for the left panel,
    // whose edge keeps its override flag.
    FLeftPanelMitre = 180 - FAngle - AValue;
    if (FLeftPanel != nullptr) {
        ApplyMitre(FLeftPanel->RightEdge(), FLeftPanelMitre, false);
    }
    ApplyMitre(LeftTransomEdge(), FLeftPanelMitre, false);
}

// Holds until the next Recalculate, which sets the flag afresh from whether the junction is
// straight.
void TJunction::SetSplitDimensions(bool AValue) {
    if (AValue == FSplitDimensions) {
        return;
    }
    FSplitDimensions = AValue;
    if (FParent != nullptr) {
        TShowerUpdate update(FParent);
        // Splitting affects the tight measures, so the shower is asked to generate them anew;
        // without a parent only the flag changes.
        FParent->SetGenerateTightMeasuresOnCalculate(true);
    }
}

void TJunction::SetIntersection(TJunctionIntersection AValue) {
    TShowerUpdate update(FParent);
    const bool isOverlap = AValue == TJunctionIntersection::LeftPanelOverlaps ||
                           AValue == TJunctionIntersection::RightPanelOverlaps;
    // Checked before anything is stored, so a refused overlap leaves the junction as it was.
    if (isOverlap && IsStraight()) {
        RaiseException(rsBadIntersectionType);
    }
    FIntersection = AValue;
    switch (AValue) {
    case TJunctionIntersection::NoOverlapSquare:
        FLeftPanelMitre = 0;
        FRightPanelMitre = 0;
        break;
    case TJunctionIntersection::NoOverlapMiter:
        if (IsDoorJunction() && IsBetweenQuadrantAndStraight()) {
            // The glass panel takes the whole mitre, the door none.
            const double whole = std::fabs(180 - FAngle);
            const bool leftIsDoor = FLeftPanel != nullptr && FLeftPanel->IsDoor();
            FLeftPanelMitre = leftIsDoor ? 0 : whole;
            FRightPanelMitre = leftIsDoor ? whole : 0;
            // An inverse junction carries its mitre as a negative number, so a whole of 30 becomes
            // -30.
            if (IsInverse()) {
                FLeftPanelMitre = -FLeftPanelMitre;
                FRightPanelMitre = -FRightPanelMitre;
            }
        } else {
            // Each side takes half: 45 at an angle of 90, 22.5 at 135. Beyond 180 the result turns
            // negative by itself, -22.5 at 225, so no inverse case is needed.
            FLeftPanelMitre = (180 - FAngle) / 2;
            FRightPanelMitre = FLeftPanelMitre;
        }
        break;
    case TJunctionIntersection::LeftPanelOverlaps:
    case TJunctionIntersection::RightPanelOverlaps:
        if (IsSquare()) {
            FLeftPanelMitre = 0;
            FRightPanelMitre = 0;
        } else {
            // Both forms measure the distance from square, so mirrored angles agree: 120 gives
            // -(120 - 90) = -30 and the inverse 240 gives 240 - 270 = -30. Unlike in the mitre
            // setters, the two sides do not add up to 180 less the angle here.
            FLeftPanelMitre = IsInverse() ? FAngle - 270 : -(FAngle - 90);
            FRightPanelMitre = FLeftPanelMitre;
        }
        break;
    default:
        break; // any other value leaves the mitres
    }
}

bool TJunction::IsDoubleDoorJunction() const {
    return FLeftPanel != nullptr && FRightPanel != nullptr && FLeftPanel->IsDoor() && FRightPanel->IsDoor();
}

// True when exactly one side is a door. A missing panel counts as no door, so a door beside an
// empty side qualifies.
bool TJunction::IsDoorJunction() const {
    if (IsDoubleDoorJunction()) {
        return false;
    }
    return (FLeftPanel != nullptr && FLeftPanel->IsDoor()) ||
           (FRightPanel != nullptr && FRightPanel->IsDoor());
}

// A straight junction counts only when mitred. Recalculate gives straight junctions a square
// joint, so that state comes from a direct SetIntersection or from stored data.
bool TJunction::IsInteresting() const noexcept {
    return IsSquare() || IsQuadrant() ||
           (IsStraight() && FIntersection == TJunctionIntersection::NoOverlapMiter);
}

void TJunction::Recalculate() {
    TShowerUpdate update(FParent);
    FSplitDimensions = !IsStraight();

    const bool rightOnDoorPlane = FRightPanel != nullptr && FRightPanel->OnADoorPlane();
    // An account default as the intersection of this junction; none for a value it does not
    // know (the junction then stays as it is).
    const auto mapDefault = [rightOnDoorPlane](int ADefault) -> std::optional<TJunctionIntersection> {
        // Defaults 3 and 4 name a role, not a side: 3 lets the panel on the door plane overlap, 4
        // the other one. If the right panel is not on a door plane, the left is treated as the one
        // that is.
        switch (ADefault) {
        case 1:
            return TJunctionIntersection::NoOverlapSquare;
        case 2:
            return TJunctionIntersection::NoOverlapMiter;
        case 3:
            return rightOnDoorPlane ? TJunctionIntersection::RightPanelOverlaps
                                    : TJunctionIntersection::LeftPanelOverlaps;
        case 4:
            return rightOnDoorPlane ? TJunctionIntersection::LeftPanelOverlaps
                                    : TJunctionIntersection::RightPanelOverlaps;
        default:
            return std::nullopt;
        }
    };

    std::optional<TJunctionIntersection> intersection;
    // The order decides. Straight comes first because SetIntersection refuses an overlap there,
    // and the door and slider rules come before the account defaults, which therefore apply only
    // to square and quadrant corners without them.
    if (IsStraight()) {
        intersection = TJunctionIntersection::NoOverlapSquare;
    } else if (IsDoubleDoorJunction()) {
        intersection = TJunctionIntersection::NoOverlapMiter;
    } else if (IsDoorJunction()) {
        if (!IsSquare()) {
            // At a square corner with one door the fixed panel overlaps the door, so a door on the
            // left gives RightPanelOverlaps.
            intersection = TJunctionIntersection::NoOverlapMiter;
        } else if (FLeftPanel != nullptr && FLeftPanel->IsDoor()) {
            intersection = TJunctionIntersection::RightPanelOverlaps;
        } else {
            intersection = TJunctionIntersection::LeftPanelOverlaps;
        }
    } else if (FParent != nullptr && FParent->IsSlider()) {
        // The panel off the door plane overlaps, the same choice as account default 4.
        intersection = rightOnDoorPlane ? TJunctionIntersection::LeftPanelOverlaps
                                        : TJunctionIntersection::RightPanelOverlaps;
    } else if (IsSquare()) {
        if (FJunctionDefaults) {
            intersection = mapDefault(FJunctionDefaults->GetSquare());
        }
    } else if (IsQuadrant()) {
        if (FJunctionDefaults) {
            intersection = mapDefault(FJunctionDefaults->GetAngled());
        }
    } else {
        // Any remaining angle is mitred whatever the defaults say; 150 gives 15 on each side.
        intersection = TJunctionIntersection::NoOverlapMiter;
    }

    // With no defaults object or an unknown default value, the intersection and mitres stay,
    // though FSplitDimensions has already been reset above.
    if (intersection) {
        SetIntersection(*intersection);
    }
}

// Drops the indexes that FromXml kept. The panel pointers are not affected, and ToXml writes its
// indexes from those pointers.
void TJunction::ForgetPanelIndexesRead() noexcept {
    FLeftPanelIndexRead.reset();
    FRightPanelIndexRead.reset();
}

void TJunction::FromXml(TXmlNode ANode) {
    TIndexedDBObject::FromXml(ANode);
    const double angle = ANode.AttributeAsFloat("Angle");
    // NaN compares unequal to everything, so it would slip past the test against 180 below.
    if (!std::isfinite(angle)) {
        RaiseBadXmlValue(ANode, "Angle", "a finite number");
    }
    const bool enabled = ANode.AttributeAsBoolean("Enabled");
    // 0 is the stored value of a junction the shower has not set yet.
    const int intersection = ANode.AttributeAsInteger("Intersection");
    if (intersection != 0 && !IsValidOrdinal<TJunctionIntersection>(intersection)) {
        RaiseBadXmlValue(ANode, "Intersection", "a valid value");
    }
    // As SetIntersection refuses it: glass in one line cannot overlap.
    const bool isOverlap = intersection == static_cast<int>(TJunctionIntersection::LeftPanelOverlaps) ||
                           intersection == static_cast<int>(TJunctionIntersection::RightPanelOverlaps);
    if (isOverlap && angle == 180) {
        RaiseBadXmlValue(ANode, "Intersection", "no overlap on a straight junction");
    }
    const double leftMitre = ReadXmlFixedFloat(ANode, "LeftPanelMitre");
    const double rightMitre = ReadXmlFixedFloat(ANode, "RightPanelMitre");
    const bool splitDimensions = ANode.AttributeAsBoolean("SplitDimensions");
    auto leftPanelIndex = ReadXmlOptionalInteger(ANode, "LeftPanelIndex");
    auto rightPanelIndex = ReadXmlOptionalInteger(ANode, "RightPanelIndex");

    // Own fields are assigned only after every attribute has been read and checked, so a bad value
    // raises without leaving them half replaced. They are set directly because the setters would
    // recalculate and overwrite the stored intersection and mitres.
    FAngle = angle;
    FEnabled = enabled;
    FIntersection = static_cast<TJunctionIntersection>(intersection);
    FLeftPanelMitre = leftMitre;
    FRightPanelMitre = rightMitre;
    FSplitDimensions = splitDimensions;
    FLeftPanelIndexRead = leftPanelIndex;
    FRightPanelIndexRead = rightPanelIndex;
}

void TJunction::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    // The angle is written exactly because it is compared with 180 exactly; a rounded 179.9999999
    // could come back as a straight junction.
    ANode.SetAttribute("Angle", ShortestFloatText(FAngle));
    ANode.SetAttribute("Enabled", FEnabled);
    ANode.SetAttribute("Intersection", static_cast<int>(FIntersection));
    WriteXmlFixedFloat(ANode, "LeftPanelMitre", FLeftPanelMitre);
    WriteXmlFixedFloat(ANode, "RightPanelMitre", FRightPanelMitre);
    ANode.SetAttribute("SplitDimensions", FSplitDimensions);
    // An empty side writes no attribute, which FromXml accepts because it reads both indexes as
    // optional.
    if (FLeftPanel != nullptr) {
        ANode.SetAttribute("LeftPanelIndex", FLeftPanel->Index());
    }
    if (FRightPanel != nullptr) {
        ANode.SetAttribute("RightPanelIndex", FRightPanel->Index());
    }
}

TShowerJunctionList::TShowerJunctionList(TShower* AParent,
                                         std::shared_ptr<IJunctionDefaults> AJunctionDefaults)
    : TIndexedDBObjectList<TJunction>(true, true)
    , FParent(AParent)
    , FJunctionDefaults(std::move(AJunctionDefaults)) {}

int TShowerJunctionList::InterestingCount() const {
    int count = 0;
    for (const auto& junction : *this) {
        if (junction->IsInteresting()) {
            ++count;
        }
    }
    return count;
}

void TShowerJunctionList::FromXml(TXmlNode ANode) {
    TIndexedDBObjectList<TJunction>::FromXml(ANode);
}

void TShowerJunctionList::ToXml(TXmlNode ANode) const {
    TIndexedDBObjectList<TJunction>::ToXml(ANode);
}

// The new junction gets the list's own parent and defaults, so its later recalculations follow the
// same account settings. The node is not consulted here.
std::unique_ptr<TJunction> TShowerJunctionList::CreateItem(TXmlNode /*AChild*/) {
    return std::make_unique<TJunction>(FParent, FJunctionDefaults);
}

} // namespace vardell
