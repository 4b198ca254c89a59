#pragma once
// The glass of the account's glass catalogue as a design holds it: a thickness, a glass type,
// a glass product (a type in a thickness, with an item code and a weight) and an edge finish.
// The table store builds them from catalogue rows; a design owns copies and keeps them in its
// XML form. Beyond their values, texts and XML forms they have no behaviour.

#include "core/DBObjects.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>

namespace vardell {

// A glass thickness: a linear measurement in both systems that also carries the key of the
// thickness in the catalogue (-1 when it has none), and a default glass weight.
//
// Its element is that of the measurement plus the integer attribute "Id". A thickness whose two
// values are zero leaves no element, and so no "Id" either; reading a missing element gives zero
// values and keeps the key.
//
// Copying with the copy constructor or copy assignment copies everything, the default weight
// included; Assign copies the values and the key only.
class TGlassThickness : public TZRValue {
public:
    TGlassThickness();
    TGlassThickness(int AId, double AValueImperial, double AValueMetric);
    TGlassThickness(const TGlassThickness&) = default;
    TGlassThickness& operator=(const TGlassThickness&) = default;
    ~TGlassThickness() override = default;

    std::string ClassName() const override { return "TGlassThickness"; }

    int Id() const noexcept { return FId; }
    virtual void SetId(int AValue);

    using TZRValue::Assign;
    // From another thickness: the unit type and both values (through the rounding setters) and
    // the key; the default weight is left as it was. From any other value: the values only.
    void Assign(const TZRValue& AValue) override;
    // A thickness is copied as above; any other source goes through the text form.
    void Assign(const TkwBusinessObjectBase* ASource) override;

    // The default weight (a weight value held by the thickness). When its value in the current
    // measuring system is 0, both of its values are first taken from the built-in table of
    // thickness keys 1 to 4; for any other key it stays 0, which means "no default weight".
    TZRValue& DefaultWeight();

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    int FId = -1;
    TZRValue FDefaultWeight{TUnitType::utWeight};
};

// A glass type of the catalogue: "Clear", "Low Iron", ...
class TGlassType : public TDBObject {
public:
    TGlassType() = default;
    ~TGlassType() override = default;

    std::string ClassName() const override { return "TGlassType"; }

    const std::string& Description() const noexcept { return FDescription; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    const std::string& Category() const noexcept { return FCategory; }
    void SetCategory(const std::string& AValue) { FCategory = AValue; }

    // "Id", "Description", "Category". A missing element changes nothing; when the element
    // exists "Description" and "Category" are required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::string FDescription;
    std::string FCategory;
};

// A glass product: a glass type in a thickness, with its item code and weight. It owns its
// glass type, thickness and weight.
class TGlassProduct : public TDBObject {
public:
    TGlassProduct();
    TGlassProduct(const TGlassProduct&) = delete;
    TGlassProduct& operator=(const TGlassProduct&) = delete;
    ~TGlassProduct() override;

    std::string ClassName() const override { return "TGlassProduct"; }

    // Always upper case: the setter upper-cases the text (ASCII letters).
    const std::string& ItemCode() const noexcept { return FItemCode; }
    void SetItemCode(const std::string& AValue);

    TZRValue& Weight() noexcept { return FWeight; }
    const TZRValue& Weight() const noexcept { return FWeight; }

    TGlassType& GlassType() noexcept { return *FGlassType; }
    const TGlassType& GlassType() const noexcept { return *FGlassType; }
    // Frees the glass type held and takes ownership of AValue; nullptr raises
    // EkwDeveloperException and keeps the type held.
    void SetGlassType(std::unique_ptr<TGlassType> AValue);

    TGlassThickness& Thickness() noexcept { return *FThickness; }
    const TGlassThickness& Thickness() const noexcept { return *FThickness; }
    // Frees the thickness held and takes ownership of AValue; nullptr raises
    // EkwDeveloperException and keeps the thickness held.
    void SetThickness(std::unique_ptr<TGlassThickness> AValue);

    // Glass is counted by area: square metres when the program-wide measuring system is
    // metric, else square feet.
    TUnit Units() const;

    // The thickness with its unit, a blank and the glass type's description ("10mm Clear").
    std::string Description() const;
    // Sets the item code to the glass type's description, a blank and the thickness, with its
    // unit only in metric ("CLEAR 10MM"; "CLEAR 3/8" in imperial).
    void GenerateItemCode();

    // "Id", "ItemCode", then the children "GlassType", "Thickness" and "Weight" (the last two
    // absent when zero). Reading requires "ItemCode" and reads each child found by its name; a
    // missing child is read by its object as a missing element. A missing element changes
    // nothing.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::string FItemCode;
    TZRValue FWeight{TUnitType::utWeight};
    std::unique_ptr<TGlassType> FGlassType;
    std::unique_ptr<TGlassThickness> FThickness;
};

// The finish of a glass edge (polished, mitred, ...); each edge of a panel holds one.
class TGlassEdgeFinishType : public TDBObject {
public:
    TGlassEdgeFinishType() = default;
    ~TGlassEdgeFinishType() override = default;

    std::string ClassName() const override { return "TGlassEdgeFinishType"; }

    const std::string& Description() const noexcept { return FDescription; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    const std::string& PrintLabel() const noexcept { return FPrintLabel; }
    void SetPrintLabel(const std::string& AValue) { FPrintLabel = AValue; }
    // Not part of the XML form.
    const std::string& Notes() const noexcept { return FNotes; }
    void SetNotes(const std::string& AValue) { FNotes = AValue; }
    bool IsMitred() const noexcept { return FIsMitred; }
    void SetIsMitred(bool AValue) noexcept { FIsMitred = AValue; }

    // "Id", "Description", "PrintLabel", "IsMitred". A missing element changes nothing; when the
    // element exists all three are required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::string FDescription;
    std::string FPrintLabel;
    std::string FNotes;
    bool FIsMitred = false;
};

} // namespace vardell
