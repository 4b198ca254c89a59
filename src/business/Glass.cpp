#include "business/Glass.h"

#include "core/Raise.h"

#include <array>
#include <utility>

namespace vardell {

namespace {

// The default glass weight of the catalogue's standard thickness keys 1 to 4.
struct TDefaultGlassWeight {
    int ThicknessId;
    double Imperial;
    double Metric;
};

constexpr std::array<TDefaultGlassWeight, 4> cDefaultGlassWeights{{
    {1, 3.0, 15.0},
    {2, 4.0, 20.0},
    {3, 4.75, 25.0},
    {4, 6.5, 30.0},
}};

std::string UpperCaseAscii(std::string AText) {
    for (char& c : AText) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return AText;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TGlassThickness

TGlassThickness::TGlassThickness()
    : TZRValue(TUnitType::utLinear) {}

TGlassThickness::TGlassThickness(int AId, double AValueImperial, double AValueMetric)
    : TZRValue(TUnitType::utLinear, AValueImperial, AValueMetric)
    , FId(AId) {}

void TGlassThickness::SetId(int AValue) {
    FId = AValue;
}

void TGlassThickness::Assign(const TZRValue& AValue) {
    TZRValue::Assign(AValue);
    if (const auto* thickness = dynamic_cast<const TGlassThickness*>(&AValue)) {
        SetId(thickness->Id());
    }
}

void TGlassThickness::Assign(const TkwBusinessObjectBase* ASource) {
    if (const auto* thickness = dynamic_cast<const TGlassThickness*>(ASource)) {
        Assign(static_cast<const TZRValue&>(*thickness));
        return;
    }
    TZRValue::Assign(ASource);
}

TZRValue& TGlassThickness::DefaultWeight() {
    if (FDefaultWeight.Value() != 0) {
        return FDefaultWeight;
    }
    for (const TDefaultGlassWeight& entry : cDefaultGlassWeights) {
        if (entry.ThicknessId == FId) {
            FDefaultWeight.Assign(entry.Imperial, entry.Metric);
            break;
        }
    }
    return FDefaultWeight;
}

void TGlassThickness::FromXml(TXmlNode ANode) {
    TZRValue::FromXml(ANode);
    if (!ANode.IsNil()) {
        SetId(ANode.AttributeAsInteger("Id"));
    }
}

void TGlassThickness::ToXml(TXmlNode ANode) const {
    // The measurement removes the element of a zero thickness, after which it takes no "Id".
    const bool zero = ValueImperial() == 0 && ValueMetric() == 0;
    TZRValue::ToXml(ANode);
    if (!zero) {
        ANode.SetAttribute("Id", FId);
    }
}

// ---------------------------------------------------------------------------------------------
// TGlassType

void TGlassType::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    // Both required attributes are read before anything changes.
    std::string description = ANode.AttributeText("Description");
    std::string category = ANode.AttributeText("Category");
    TDBObject::FromXml(ANode);
    FDescription = std::move(description);
    FCategory = std::move(category);
}

void TGlassType::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("Description", FDescription);
    ANode.SetAttribute("Category", FCategory);
}

// ---------------------------------------------------------------------------------------------
// TGlassProduct

TGlassProduct::TGlassProduct()
    : FGlassType(std::make_unique<TGlassType>())
    , FThickness(std::make_unique<TGlassThickness>()) {}

TGlassProduct::~TGlassProduct() = default;

void TGlassProduct::SetItemCode(const std::string& AValue) {
    FItemCode = UpperCaseAscii(AValue);
}

void TGlassProduct::SetGlassType(std::unique_ptr<TGlassType> AValue) {
    if (!AValue) {
        RaiseDeveloperError("TGlassProduct.SetGlassType: a glass product always has a glass type");
    }
    FGlassType = std::move(AValue);
}

void TGlassProduct::SetThickness(std::unique_ptr<TGlassThickness> AValue) {
    if (!AValue) {
        RaiseDeveloperError("TGlassProduct.SetThickness: a glass product always has a thickness");
    }
    FThickness = std::move(AValue);
}

TUnit TGlassProduct::Units() const {
    return DefaultMeasuringSystem().Metric() ? TUnit::uomSquareMetres : TUnit::uomSquareFeet;
}

std::string TGlassProduct::Description() const {
    return FThickness->AsString(true, false) + " " + FGlassType->Description();
}

void TGlassProduct::GenerateItemCode() {
    const bool withUnits = DefaultMeasuringSystem().Metric();
    SetItemCode(FGlassType->Description() + " " + FThickness->AsString(withUnits, false));
}

void TGlassProduct::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TDBObject::FromXml(ANode);
    SetItemCode(ANode.AttributeText("ItemCode"));
    FGlassType->FromXml(ANode.ChildNamed("GlassType"));
    FThickness->FromXml(ANode.ChildNamed("Thickness"));
    FWeight.FromXml(ANode.ChildNamed("Weight"));
}

void TGlassProduct::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("ItemCode", FItemCode);
    FGlassType->ToXml(ANode.AddChild("GlassType"));
    FThickness->ToXml(ANode.AddChild("Thickness"));
    FWeight.ToXml(ANode.AddChild("Weight"));
}

// ---------------------------------------------------------------------------------------------
// TGlassEdgeFinishType

void TGlassEdgeFinishType::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    std::string description = ANode.AttributeText("Description");
    std::string printLabel = ANode.AttributeText("PrintLabel");
    const bool isMitred = ANode.AttributeAsBoolean("IsMitred");
    TDBObject::FromXml(ANode);
    FDescription = std::move(description);
    FPrintLabel = std::move(printLabel);
    FIsMitred = isMitred;
}

void TGlassEdgeFinishType::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("Description", FDescription);
    ANode.SetAttribute("PrintLabel", FPrintLabel);
    ANode.SetAttribute("IsMitred", FIsMitred);
}

} // namespace vardell
