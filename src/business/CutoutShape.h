#pragma once
// A cutout as a pure shape: its kind with the dimensions of that kind, an optional inset (a
// recess of the glass edge around a notch), the texts and picture names that describe it, and
// the corrections that move a hole of hardware sitting at a mitred or overlapping junction.
//
// Every dimension is a linear TZRValue, 0 in both systems until set. "Along" is measured
// parallel to the glass edge the cutout sits on, "inwards" from that edge into the glass.

#include "core/DBObjects.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

class TCutoutBase;
class TEdge;

inline constexpr const char* rsLegacyInsetNotchNotHandled = "Legacy Inset Notch not handled!";
inline constexpr const char* rsCutoutLegendR2 = "R2";
inline constexpr const char* rsCutoutLegendX = "X";
inline constexpr const char* rsCutoutLegendY = "Y";
inline constexpr const char* rsCutoutLegendAngle = "Angle";
inline constexpr const char* rsCutoutLegendCountersinkFront = "Countersink front";

// What the hole-offset getters need to know of the hardware part that owns a cutout.
enum class TCutoutOwnerKind { Other, Handle, GlassClamp, SliderGlassBracket };

struct TCutoutOwner {
    TCutoutOwnerKind Kind = TCutoutOwnerKind::Other;
    // The part is positioned on its edge.
    bool Positioned = false;
    // A glass clamp fixed inside the enclosure.
    bool InternallyFixed = false;
    // A slider glass bracket with two holes.
    bool DoubleHole = false;
    // A towel-bar handle centred across its panel.
    bool TowelBarCentreOnPanel = false;
    // The edge the placed cutout sits on (its panel gives thickness, junctions and width).
    TEdge* Edge = nullptr;
};

// The hole corrections for a cutout on AEdge, each a linear value holding only the current
// system's number. The mitre correction moves the hole away from the edge by the mitre's rise
// (or by the overlapping neighbour's glass); the junction correction, answered negated, moves
// it towards the edge by what a square or overlapping junction takes off.
TZRValue CutoutMitreCorrection(const TEdge& AEdge);
TZRValue CutoutJunctionCorrection(const TEdge& AEdge);

// ---------------------------------------------------------------------------------------------
// The dimensions of one kind.

class TCutoutProperties : public TkwBusinessObject {
public:
    explicit TCutoutProperties(TCutoutBase* AParent);
    TCutoutProperties(const TCutoutProperties&) = delete;
    TCutoutProperties& operator=(const TCutoutProperties&) = delete;
    ~TCutoutProperties() override = default;

    std::string ClassName() const override { return "TCutoutProperties"; }

    TCutoutBase* Parent() const noexcept { return FParent; }

    // The extent of the shape along the edge, written into Height and answered; the next call
    // overwrites it.
    virtual TZRValue& GetHeight() = 0;
    TZRValue& Height() { return GetHeight(); }
    // Lines joined by a carriage return; empty in the base.
    virtual std::string GetLegendText();
    std::string LegendText() { return GetLegendText(); }
    // The legend picture's name without its "PNG_" prefix; the class name in the base.
    virtual std::string GetTemplateName() const;
    // Whether the picture already shows the inset; false in the base.
    virtual bool GetTemplateIncludesInset() const;

    // The owning part as the parent cutout describes it; empty when there is none.
    std::optional<TCutoutOwner> GetPart() const;

    // The properties write and read their dimensions as child elements named after them.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    // The parent's inset type; none without a parent.
    TCutoutInsetType ParentInsetType() const noexcept;

    TZRValue FHeight{TUnitType::utLinear};

private:
    TCutoutBase* FParent;
};

// The shape class of a kind: nullptr for ctNone; a legacy kind (11, 12, 14 to 17) or a value
// outside the enumeration raises EConvertError naming the value.
std::unique_ptr<TCutoutProperties> CreateCutoutProperties(TCutoutType AType, TCutoutBase* AParent);

class TCPHoleSingle : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPHoleSingle"; }

    TZRValue& HoleDiameter() noexcept { return FHoleDiameter; }
    const TZRValue& HoleDiameter() const noexcept { return FHoleDiameter; }
    // The stored offset of the (first) hole from the edge.
    TZRValue& StoredHoleOffsetInwards() noexcept { return FHoleOffsetInwards; }
    const TZRValue& StoredHoleOffsetInwards() const noexcept { return FHoleOffsetInwards; }
    // Sets the current system's value of the stored offset.
    void SetHoleOffsetInwards(TLength AValue);

    // The offset the machine needs: for a positioned part that is not a handle, a copy of the
    // stored value with the part's correction added; otherwise the stored value.
    virtual TZRValue& GetHoleOffsetInwards(const std::optional<TCutoutOwner>& AOwner);
    // The same for the owning part the parent cutout gives.
    TZRValue& HoleOffsetInwards() { return GetHoleOffsetInwards(GetPart()); }

    // "Ø %s" with the diameter and its unit.
    std::string HoleDiameterString() const;

    TZRValue& GetHeight() override;

    // "HoleDiameter", "HoleOffsetInwards" (the stored value). Reading takes a non-zero
    // "BaseInset" of older documents in place of "HoleOffsetInwards".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TZRValue FHoleDiameter{TUnitType::utLinear};
    TZRValue FHoleOffsetInwards{TUnitType::utLinear};
    TZRValue FCalculatedHoleOffsetInwards{TUnitType::utLinear};
};

class TCPHoleDouble : public TCPHoleSingle {
public:
    using TCPHoleSingle::TCPHoleSingle;
    std::string ClassName() const override { return "TCPHoleDouble"; }

    TZRValue& Hole2OffsetAlong() noexcept { return FHole2OffsetAlong; }
    TZRValue& Hole2OffsetInwards() noexcept { return FHole2OffsetInwards; }

    // As the single hole; a towel bar centred on its panel first stores the offset that puts
    // the two holes centred across the panel.
    TZRValue& GetHoleOffsetInwards(const std::optional<TCutoutOwner>& AOwner) override;
    TZRValue& GetHeight() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TZRValue FHole2OffsetAlong{TUnitType::utLinear};
    TZRValue FHole2OffsetInwards{TUnitType::utLinear};
};

class TCPHoleTriple : public TCPHoleDouble {
public:
    using TCPHoleDouble::TCPHoleDouble;
    std::string ClassName() const override { return "TCPHoleTriple"; }

    TZRValue& Hole3OffsetAlong() noexcept { return FHole3OffsetAlong; }
    TZRValue& Hole3OffsetInwards() noexcept { return FHole3OffsetInwards; }

    TZRValue& GetHeight() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FHole3OffsetAlong{TUnitType::utLinear};
    TZRValue FHole3OffsetInwards{TUnitType::utLinear};
};

class TCPHoleQuadruple : public TCPHoleDouble {
public:
    using TCPHoleDouble::TCPHoleDouble;
    std::string ClassName() const override { return "TCPHoleQuadruple"; }
};

// The countersink of the two countersunk classes.
struct TCountersink {
    double Angle = 0;
    TZRValue HeadDiameter{TUnitType::utLinear};
    bool OnFront = false;
};

// The stored form of a countersink: the child "HeadDiameter" and the attributes
// "CountersinkAngle" and "CountersinkOnFront", all required on reading.
void ReadCountersink(TXmlNode ANode, TCountersink& ACountersink);
void WriteCountersink(TXmlNode ANode, const TCountersink& ACountersink);
std::string CountersinkDiameterString(const TCountersink& ACountersink);

// A hole class with a countersink: its accessors, and its stored form after the hole's.
template <class THole>
class TCountersunkHole : public THole {
public:
    using THole::THole;

    double CountersinkAngle() const noexcept { return FCountersink.Angle; }
    void SetCountersinkAngle(double AValue) noexcept { FCountersink.Angle = AValue; }
    TZRValue& HeadDiameter() noexcept { return FCountersink.HeadDiameter; }
    bool CountersinkOnFront() const noexcept { return FCountersink.OnFront; }
    void SetCountersinkOnFront(bool AValue) noexcept { FCountersink.OnFront = AValue; }
    std::string CounterSunkHoleDiameterString() const { return CountersinkDiameterString(FCountersink); }

    // The hole's children, then the countersink's.
    void FromXml(TXmlNode ANode) override {
        THole::FromXml(ANode);
        if (!ANode.IsNil())
            ReadCountersink(ANode, FCountersink);
    }
    void ToXml(TXmlNode ANode) const override {
        THole::ToXml(ANode);
        WriteCountersink(ANode, FCountersink);
    }

protected:
    TCountersink FCountersink;
};

class TCPHoleCounterSunk : public TCountersunkHole<TCPHoleSingle> {
public:
    using TCountersunkHole::TCountersunkHole;
    std::string ClassName() const override { return "TCPHoleCounterSunk"; }
    std::string GetLegendText() override;
};

class TCPDoubleHoleCounterSunk : public TCountersunkHole<TCPHoleDouble> {
public:
    using TCountersunkHole::TCountersunkHole;
    std::string ClassName() const override { return "TCPDoubleHoleCounterSunk"; }
    std::string GetLegendText() override;
};

class TCPMouseEars : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPMouseEars"; }

    TZRValue& HoleOffsetAlong() noexcept { return FHoleOffsetAlong; }
    TZRValue& HoleOffsetInwards() noexcept { return FHoleOffsetInwards; }
    TZRValue& HoleDiameter() noexcept { return FHoleDiameter; }
    TZRValue& NotchAlong() noexcept { return FNotchAlong; }
    TZRValue& NotchInwards() noexcept { return FNotchInwards; }

    TZRValue& GetHeight() override;
    std::string GetLegendText() override;
    std::string GetTemplateName() const override;
    bool GetTemplateIncludesInset() const override;

    // Older documents ("HoleRadius" present) measured the hole from the notch's floor and each
    // hole from the notch side; reading converts them.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TZRValue FHoleOffsetAlong{TUnitType::utLinear};
    TZRValue FHoleOffsetInwards{TUnitType::utLinear};
    TZRValue FHoleDiameter{TUnitType::utLinear};
    TZRValue FNotchAlong{TUnitType::utLinear};
    TZRValue FNotchInwards{TUnitType::utLinear};
};

class TCPMouseEarsAlt : public TCPMouseEars {
public:
    using TCPMouseEars::TCPMouseEars;
    std::string ClassName() const override { return "TCPMouseEarsAlt"; }

    TZRValue& Hole2OffsetInwards() noexcept { return FHole2OffsetInwards; }

    std::string GetLegendText() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FHole2OffsetInwards{TUnitType::utLinear};
};

class TCPNotchRound : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPNotchRound"; }

    // May be negative: the centre then lies outside the glass.
    TZRValue& HoleOffsetInwards() noexcept { return FHoleOffsetInwards; }
    TZRValue& HoleDiameter() noexcept { return FHoleDiameter; }

    TZRValue& GetHeight() override;
    std::string GetLegendText() override;
    std::string GetTemplateName() const override;
    bool GetTemplateIncludesInset() const override;

    // Reading takes 2 x "HoleRadius" of older documents in place of "HoleDiameter".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FHoleOffsetInwards{TUnitType::utLinear};
    TZRValue FHoleDiameter{TUnitType::utLinear};
};

class TCPRectangle : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPRectangle"; }

    TZRValue& NotchAlong() noexcept { return FNotchAlong; }
    TZRValue& NotchInwards() noexcept { return FNotchInwards; }

    TZRValue& GetHeight() override;
    std::string GetLegendText() override;
    std::string GetTemplateName() const override;
    bool GetTemplateIncludesInset() const override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FNotchAlong{TUnitType::utLinear};
    TZRValue FNotchInwards{TUnitType::utLinear};
};

class TCPRoundedRectangle : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPRoundedRectangle"; }

    TZRValue& CornerRadius() noexcept { return FCornerRadius; }
    TZRValue& NotchAlong() noexcept { return FNotchAlong; }
    TZRValue& NotchInwards() noexcept { return FNotchInwards; }

    TZRValue& GetHeight() override;
    std::string GetLegendText() override;
    std::string GetTemplateName() const override;
    bool GetTemplateIncludesInset() const override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FCornerRadius{TUnitType::utLinear};
    TZRValue FNotchAlong{TUnitType::utLinear};
    TZRValue FNotchInwards{TUnitType::utLinear};
};

class TCPNotchRectRoundedSingleHole : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPNotchRectRoundedSingleHole"; }

    TZRValue& CornerRadius() noexcept { return FCornerRadius; }
    TZRValue& HoleDiameter() noexcept { return FHoleDiameter; }
    TZRValue& HoleOffsetAlong() noexcept { return FHoleOffsetAlong; }
    TZRValue& HoleOffsetInwards() noexcept { return FHoleOffsetInwards; }
    TZRValue& NotchAlong() noexcept { return FNotchAlong; }
    TZRValue& NotchInwards() noexcept { return FNotchInwards; }
    std::string HoleDiameterString() const;

    // The larger of NotchAlong and HoleOffsetAlong (both systems of the larger one).
    TZRValue& GetHeight() override;
    std::string GetLegendText() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TZRValue FCornerRadius{TUnitType::utLinear};
    TZRValue FHoleDiameter{TUnitType::utLinear};
    TZRValue FHoleOffsetAlong{TUnitType::utLinear};
    TZRValue FHoleOffsetInwards{TUnitType::utLinear};
    TZRValue FNotchAlong{TUnitType::utLinear};
    TZRValue FNotchInwards{TUnitType::utLinear};
};

class TCPNotchRectRoundedSingleKeyHole : public TCPNotchRectRoundedSingleHole {
public:
    using TCPNotchRectRoundedSingleHole::TCPNotchRectRoundedSingleHole;
    std::string ClassName() const override { return "TCPNotchRectRoundedSingleKeyHole"; }

    TZRValue& NotchKeyWidth() noexcept { return FNotchKeyWidth; }

    std::string GetLegendText() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FNotchKeyWidth{TUnitType::utLinear};
};

class TCPNotchRectRoundedDoubleHole : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPNotchRectRoundedDoubleHole"; }

    TZRValue& CornerRadius() noexcept { return FCornerRadius; }
    TZRValue& Hole1OffsetAlong() noexcept { return FHole1OffsetAlong; }
    TZRValue& Hole1OffsetInwards() noexcept { return FHole1OffsetInwards; }
    TZRValue& Hole2OffsetAlong() noexcept { return FHole2OffsetAlong; }
    TZRValue& Hole2OffsetInwards() noexcept { return FHole2OffsetInwards; }
    TZRValue& HoleDiameter() noexcept { return FHoleDiameter; }
    TZRValue& NotchAlong() noexcept { return FNotchAlong; }
    TZRValue& NotchInwards() noexcept { return FNotchInwards; }
    std::string HoleDiameterString() const;

    // The largest of Hole1OffsetAlong, Hole2OffsetAlong and NotchAlong, current system only.
    TZRValue& GetHeight() override;
    std::string GetLegendText() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FCornerRadius{TUnitType::utLinear};
    TZRValue FHole1OffsetAlong{TUnitType::utLinear};
    TZRValue FHole1OffsetInwards{TUnitType::utLinear};
    TZRValue FHole2OffsetAlong{TUnitType::utLinear};
    TZRValue FHole2OffsetInwards{TUnitType::utLinear};
    TZRValue FHoleDiameter{TUnitType::utLinear};
    TZRValue FNotchAlong{TUnitType::utLinear};
    TZRValue FNotchInwards{TUnitType::utLinear};
};

class TCPUNotch : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPUNotch"; }

    TZRValue& NotchAlong() noexcept { return FNotchAlong; }
    TZRValue& StoredHoleOffsetInwards() noexcept { return FHoleOffsetInwards; }
    TZRValue& HoleDiameter() noexcept { return FHoleDiameter; }
    // Wider along the edge than the half circle (current system): a V notch.
    bool IsVNotch() const { return FNotchAlong.GreaterThan(FHoleDiameter); }

    // For a positioned part (handles included): the stored value plus a glass clamp's
    // correction; otherwise the stored value.
    TZRValue& GetHoleOffsetInwards(const std::optional<TCutoutOwner>& AOwner);
    TZRValue& HoleOffsetInwards() { return GetHoleOffsetInwards(GetPart()); }

    TZRValue& GetHeight() override;
    std::string GetLegendText() override;
    std::string GetTemplateName() const override;
    bool GetTemplateIncludesInset() const override;

    // "HoleOffsetInwards" (stored), "HoleDiameter", "NotchAlong"; reading takes 2 x
    // "HoleRadius" of older documents in place of "HoleDiameter".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FNotchAlong{TUnitType::utLinear};
    TZRValue FHoleOffsetInwards{TUnitType::utLinear};
    TZRValue FHoleDiameter{TUnitType::utLinear};
    TZRValue FCalculatedHoleOffsetInwards{TUnitType::utLinear};
};

class TCPKeyHole : public TCutoutProperties {
public:
    using TCutoutProperties::TCutoutProperties;
    std::string ClassName() const override { return "TCPKeyHole"; }

    TZRValue& HoleDiameter() noexcept { return FHoleDiameter; }
    TZRValue& HoleOffsetInwards() noexcept { return FHoleOffsetInwards; }
    TZRValue& NotchWidth() noexcept { return FNotchWidth; }

    TZRValue& GetHeight() override;
    std::string GetLegendText() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TZRValue FHoleDiameter{TUnitType::utLinear};
    TZRValue FHoleOffsetInwards{TUnitType::utLinear};
    TZRValue FNotchWidth{TUnitType::utLinear};
};

class TCPDoubleKeyHole : public TCPKeyHole {
public:
    using TCPKeyHole::TCPKeyHole;
    std::string ClassName() const override { return "TCPDoubleKeyHole"; }

    TZRValue& KeyHoleOffset() noexcept { return FKeyHoleOffset; }

    TZRValue& GetHeight() override;
    std::string GetLegendText() override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FKeyHoleOffset{TUnitType::utLinear};
};

// ---------------------------------------------------------------------------------------------
// Insets

class TCutoutInsetBase : public TkwBusinessObject {
public:
    TCutoutInsetBase() = default;
    std::string ClassName() const override { return "TCutoutInsetBase"; }

    virtual std::string GetLegendText() const;
    std::string LegendText() const { return GetLegendText(); }
    // "PNG_" and the class name.
    std::string TemplateResourceName() const { return "PNG_" + ClassName(); }
};

// The inset class of an inset type: nullptr for citNone; a value outside the enumeration
// raises EConvertError naming it.
std::unique_ptr<TCutoutInsetBase> CreateCutoutInset(TCutoutInsetType AType);

class TCutoutInsetRadius : public TCutoutInsetBase {
public:
    std::string ClassName() const override { return "TCutoutInsetRadius"; }
    TZRValue& Radius() noexcept { return FRadius; }
    std::string GetLegendText() const override;
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FRadius{TUnitType::utLinear};
};

class TCutoutInsetRound : public TCutoutInsetBase {
public:
    std::string ClassName() const override { return "TCutoutInsetRound"; }
    TZRValue& Radius() noexcept { return FRadius; }
    TZRValue& InsetInwards() noexcept { return FInsetInwards; }
    TZRValue& InsetAlong() noexcept { return FInsetAlong; }
    std::string GetLegendText() const override;
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FRadius{TUnitType::utLinear};
    TZRValue FInsetInwards{TUnitType::utLinear};
    TZRValue FInsetAlong{TUnitType::utLinear};
};

// The straight recesses (square and raked): how far in and how far along they go.
class TCutoutInsetRecess : public TCutoutInsetBase {
public:
    TZRValue& InsetInwards() noexcept { return FInsetInwards; }
    TZRValue& InsetAlong() noexcept { return FInsetAlong; }
    std::string GetLegendText() const override;
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FInsetInwards{TUnitType::utLinear};
    TZRValue FInsetAlong{TUnitType::utLinear};
};

class TCutoutInsetSquare : public TCutoutInsetRecess {
public:
    std::string ClassName() const override { return "TCutoutInsetSquare"; }
};

class TCutoutInsetRake : public TCutoutInsetRecess {
public:
    std::string ClassName() const override { return "TCutoutInsetRake"; }
};

// ---------------------------------------------------------------------------------------------
// The cutout shape

class TCutoutBase : public TIndexedDBObject {
public:
    TCutoutBase();
    TCutoutBase(const TCutoutBase&) = delete;
    TCutoutBase& operator=(const TCutoutBase&) = delete;
    ~TCutoutBase() override;

    std::string ClassName() const override { return "TCutoutBase"; }

    TCutoutType CutoutType() const noexcept { return FCutoutType; }
    // Replaces the properties with fresh ones of the kind's class (also for the kind held, so
    // every dimension returns to 0); none for ctNone. A kind without a class raises
    // EConvertError and leaves the cutout unchanged.
    void SetCutoutType(TCutoutType AValue);
    // nullptr exactly when the kind is ctNone.
    TCutoutProperties* Properties() const noexcept { return FProperties.get(); }

    TCutoutInsetType InsetType() const noexcept { return FInsetType; }
    // Replaces the inset with a fresh one of its class; none for citNone. A value outside the
    // enumeration raises EConvertError and leaves the cutout unchanged.
    void SetInsetType(TCutoutInsetType AValue);
    TCutoutInsetBase* Inset() const noexcept { return FInset.get(); }

    // The part catalogue the cutout was taken from; -1 when none.
    int CatalogueId() const noexcept { return FCatalogueId; }
    void SetCatalogueId(int AValue) noexcept { FCatalogueId = AValue; }

    // The hole kinds (single, double, triple, quadruple and the two countersunk ones).
    bool IsHoleType() const noexcept;
    // Hole kinds are not edge cutouts; every other kind (legacy ones included) is.
    bool IsEdgeCutout() const noexcept { return FCutoutType != TCutoutType::ctNone && !IsHoleType(); }

    // "PNG_" and the properties' template name; callers test the kind first (ctNone has no
    // properties and raises EkwDeveloperException here).
    virtual std::string TemplateResourceName() const;
    // False without an inset, else whether the kind's picture shows it.
    virtual bool TemplateIncludesInset() const;

    // The hardware part that owns the cutout; a shape alone belongs to none.
    virtual std::optional<TCutoutOwner> OwnerPart() const { return std::nullopt; }

    // A shape and a placed cutout may be assigned to each other through their XML form.
    bool CanAssignFrom() const override { return true; }

    // "Id", "Index", "CutoutType", "InsetType", child "CutoutProperties" (not for ctNone),
    // child "Inset" (not for citNone), "CatalogueId". Reading converts the six retired kinds;
    // any other unknown kind raises EkwException "Legacy Inset Notch not handled!".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    void ReadLegacyKind(TXmlNode ANode, int AStoredKind);

    TCutoutType FCutoutType = TCutoutType::ctNone;
    std::unique_ptr<TCutoutProperties> FProperties;
    TCutoutInsetType FInsetType = TCutoutInsetType::citNone;
    std::unique_ptr<TCutoutInsetBase> FInset;
    int FCatalogueId = -1;
};

} // namespace vardell
