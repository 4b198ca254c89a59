#include "business/Glass.h"

#include "core/Exceptions.h"

#include "core/MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vardell;

namespace {

class Glass : public TMeasuringSystemTest {};

const std::string cHead = "<?xml version=\"1.0\"?><DocumentData>";
const std::string cTail = "</DocumentData>";

std::string Document(const std::string& AElement) {
    return cHead + AElement + cTail;
}

// A 10 mm (3/8") Clear product as the catalogue gives it.
std::unique_ptr<TGlassProduct> ClearTenMillimetre() {
    auto product = std::make_unique<TGlassProduct>();
    product->SetId(7);
    product->SetItemCode("clear 10mm");
    product->GlassType().SetId(2);
    product->GlassType().SetDescription("Clear");
    product->GlassType().SetCategory("Standard");
    product->SetThickness(std::make_unique<TGlassThickness>(3, 0.375, 10));
    product->Weight().Assign(4.75, 25);
    return product;
}

} // namespace

// --- TGlassThickness --------------------------------------------------------------------------

TEST_F(Glass, ThicknessConstructionAndRounding) {
    const TGlassThickness empty;
    EXPECT_EQ(empty.Id(), -1);
    EXPECT_EQ(empty.UnitType(), TUnitType::utLinear);
    EXPECT_DOUBLE_EQ(empty.ValueImperial(), 0);
    EXPECT_DOUBLE_EQ(empty.ValueMetric(), 0);
    const TGlassThickness given(12, 0.49, 12.4);
    EXPECT_EQ(given.Id(), 12);
    EXPECT_DOUBLE_EQ(given.ValueImperial(), 0.5) << "on the 1/16 inch grid";
    EXPECT_DOUBLE_EQ(given.ValueMetric(), 12) << "on whole millimetres";
}

TEST_F(Glass, ThicknessAssignCopiesValuesAndIdButNotTheDefaultWeight) {
    TGlassThickness source(3, 0.375, 10);
    source.DefaultWeight().Assign(99, 45);

    TGlassThickness byReference(8, 0.5, 12);
    byReference.DefaultWeight().Assign(7, 3);
    byReference.Assign(source);
    EXPECT_EQ(byReference.Id(), 3);
    EXPECT_DOUBLE_EQ(byReference.ValueImperial(), 0.375);
    EXPECT_DOUBLE_EQ(byReference.ValueMetric(), 10);
    EXPECT_DOUBLE_EQ(byReference.DefaultWeight().ValueImperial(), 7);
    EXPECT_DOUBLE_EQ(byReference.DefaultWeight().ValueMetric(), 3);

    // Through the business-object interface, also for a source whose values are zero (whose text
    // form would carry no Id).
    const TGlassThickness zero(5, 0, 0);
    TGlassThickness byPointer(8, 0.5, 12);
    byPointer.Assign(static_cast<const TkwBusinessObjectBase*>(&zero));
    EXPECT_EQ(byPointer.Id(), 5);
    EXPECT_DOUBLE_EQ(byPointer.ValueMetric(), 0);

    // A plain measurement gives its values but has no Id to give.
    TGlassThickness fromValue(8, 0.5, 12);
    fromValue.Assign(TZRValue(TUnitType::utLinear, 0.25, 6));
    EXPECT_EQ(fromValue.Id(), 8);
    EXPECT_DOUBLE_EQ(fromValue.ValueImperial(), 0.25);
    EXPECT_DOUBLE_EQ(fromValue.ValueMetric(), 6);
}

TEST_F(Glass, DefaultWeightComesFromTheTableOnlyWhenZero) {
    struct TCase {
        const char* What;
        int Id;
        bool Imperial;
        double StoredImperial, StoredMetric;
        double ExpectedImperial, ExpectedMetric;
    };
    const TCase cases[] = {
        {"id 1", 1, false, 0, 0, 3.0, 15.0},
        {"id 2", 2, false, 0, 0, 4.0, 20.0},
        {"id 3 metric", 3, false, 0, 0, 4.75, 25.0},
        {"id 3 imperial", 3, true, 0, 0, 4.75, 25.0},
        {"id 4", 4, false, 0, 0, 6.5, 30.0},
        {"stored weight kept", 3, false, 11.5, 5.2, 11.5, 5.2},
        {"only the current system counts", 1, false, 11.5, 0, 3.0, 15.0},
        {"current imperial value kept", 1, true, 11.5, 0, 11.5, 0},
        {"id 0: no weight", 0, false, 0, 0, 0, 0},
        {"id 5: no weight", 5, false, 0, 0, 0, 0},
        {"id -1: no weight", -1, true, 0, 0, 0, 0},
        {"huge id: no weight", 2147483647, false, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        DefaultMeasuringSystem().SetImperial(c.Imperial);
        TGlassThickness thickness(c.Id, 0.375, 10);
        thickness.DefaultWeight().Assign(c.StoredImperial, c.StoredMetric);
        const TZRValue& weight = thickness.DefaultWeight();
        EXPECT_EQ(weight.UnitType(), TUnitType::utWeight) << c.What;
        EXPECT_DOUBLE_EQ(weight.ValueImperial(), c.ExpectedImperial) << c.What;
        EXPECT_DOUBLE_EQ(weight.ValueMetric(), c.ExpectedMetric) << c.What;
        EXPECT_EQ(&weight, &thickness.DefaultWeight()) << c.What << ": the thickness's own object";
    }
}

TEST_F(Glass, ThicknessXmlForm) {
    const TGlassThickness thickness(3, 0.375, 10);
    const std::string text = thickness.ToString();
    EXPECT_EQ(text, Document("<TGlassThickness ValueImperial=\"0.375\" ValueMetric=\"10.0\" Id=\"3\"/>"));
    TGlassThickness read;
    read.FromString(text);
    EXPECT_EQ(read.Id(), 3);
    EXPECT_DOUBLE_EQ(read.ValueImperial(), 0.375);
    EXPECT_EQ(read.ToString(), text);

    // A zero thickness leaves no element, and reading a missing element keeps the Id.
    EXPECT_EQ(TGlassThickness(4, 0, 0).ToString(), "<?xml version=\"1.0\"?><DocumentData/>");
    read.FromXml(TXmlNode());
    EXPECT_EQ(read.Id(), 3);
    EXPECT_DOUBLE_EQ(read.ValueImperial(), 0);
    EXPECT_DOUBLE_EQ(read.ValueMetric(), 0);
}

TEST_F(Glass, ThicknessXmlErrors) {
    const std::string bad[] = {
        Document("<TGlassThickness ValueImperial=\"0.375\" ValueMetric=\"10.0\"/>"),
        Document("<TGlassThickness ValueImperial=\"0.375\" ValueMetric=\"10.0\" Id=\"three\"/>"),
        Document("<TGlassThickness ValueImperial=\"0,375\" ValueMetric=\"10.0\" Id=\"3\"/>"),
    };
    for (const std::string& text : bad) {
        TGlassThickness thickness;
        EXPECT_THROW(thickness.FromString(text), EConvertError) << text;
    }
}

// --- TGlassType -------------------------------------------------------------------------------

TEST_F(Glass, GlassTypeXmlForm) {
    TGlassType type;
    EXPECT_EQ(type.Id(), -1);
    EXPECT_EQ(type.Description(), "");
    type.SetId(2);
    type.SetDescription("Low Iron");
    type.SetCategory("Premium & Co");
    const std::string text = type.ToString();
    EXPECT_EQ(text,
              Document("<TGlassType Id=\"2\" Description=\"Low Iron\" Category=\"Premium &amp; Co\"/>"));
    TGlassType read;
    read.FromString(text);
    EXPECT_EQ(read.Id(), 2);
    EXPECT_EQ(read.Description(), "Low Iron");
    EXPECT_EQ(read.Category(), "Premium & Co");
    EXPECT_EQ(read.ToString(), text);

    read.FromXml(TXmlNode());
    EXPECT_EQ(read.Description(), "Low Iron") << "a missing element changes nothing";

    for (const char* element :
         {"<TGlassType Id=\"2\" Category=\"Standard\"/>", "<TGlassType Id=\"2\" Description=\"Clear\"/>"}) {
        TGlassType failed;
        EXPECT_THROW(failed.FromString(Document(element)), EConvertError) << element;
    }
}

// --- TGlassProduct ----------------------------------------------------------------------------

TEST_F(Glass, ProductConstruction) {
    const TGlassProduct product;
    EXPECT_EQ(product.Id(), -1);
    EXPECT_EQ(product.ItemCode(), "");
    EXPECT_EQ(product.GlassType().Id(), -1);
    EXPECT_EQ(product.Thickness().Id(), -1);
    EXPECT_DOUBLE_EQ(product.Thickness().ValueMetric(), 0);
    EXPECT_EQ(product.Weight().UnitType(), TUnitType::utWeight);
    EXPECT_DOUBLE_EQ(product.Weight().ValueMetric(), 0);
}

TEST_F(Glass, ItemCodeIsAlwaysUpperCase) {
    TGlassProduct product;
    product.SetItemCode("Clear 10mm-ä");
    EXPECT_EQ(product.ItemCode(), "CLEAR 10MM-ä") << "ASCII letters only; other bytes unchanged";

    TGlassProduct read;
    read.FromString(Document("<TGlassProduct Id=\"1\" ItemCode=\"low iron 12mm\"/>"));
    EXPECT_EQ(read.ItemCode(), "LOW IRON 12MM");
    EXPECT_NE(read.ToString().find("ItemCode=\"LOW IRON 12MM\""), std::string::npos) << read.ToString();
}

TEST_F(Glass, UnitsFollowTheMeasuringSystem) {
    const TGlassProduct product;
    EXPECT_EQ(product.Units(), TUnit::uomSquareMetres);
    UseImperial();
    EXPECT_EQ(product.Units(), TUnit::uomSquareFeet);
}

TEST_F(Glass, DescriptionAndGeneratedItemCode) {
    const auto product = ClearTenMillimetre();
    EXPECT_EQ(product->Description(), "10mm Clear");
    product->GenerateItemCode();
    EXPECT_EQ(product->ItemCode(), "CLEAR 10MM");

    UseImperial();
    EXPECT_EQ(product->Description(), "3/8\" Clear");
    product->GenerateItemCode();
    EXPECT_EQ(product->ItemCode(), "CLEAR 3/8") << "no unit in imperial";

    // Inches are never hyphenated, whatever the last text asked for.
    product->SetThickness(std::make_unique<TGlassThickness>(9, 1.375, 35));
    (void)product->Thickness().AsString(true, true);
    EXPECT_EQ(product->Description(), "1 3/8\" Clear");
    product->GenerateItemCode();
    EXPECT_EQ(product->ItemCode(), "CLEAR 1 3/8");
}

TEST_F(Glass, ProductSettersTakeOwnershipAndRefuseNull) {
    TGlassProduct product;
    auto type = std::make_unique<TGlassType>();
    type->SetDescription("Bronze");
    const TGlassType* given = type.get();
    product.SetGlassType(std::move(type));
    EXPECT_EQ(&product.GlassType(), given);
    EXPECT_THROW(product.SetGlassType(nullptr), EkwDeveloperException);
    EXPECT_EQ(product.GlassType().Description(), "Bronze") << "the type held is kept";

    product.SetThickness(std::make_unique<TGlassThickness>(2, 0.25, 6));
    EXPECT_THROW(product.SetThickness(nullptr), EkwDeveloperException);
    EXPECT_EQ(product.Thickness().Id(), 2);
}

TEST_F(Glass, ProductXmlForm) {
    const auto product = ClearTenMillimetre();
    const std::string text = product->ToString();
    EXPECT_EQ(text, Document("<TGlassProduct Id=\"7\" ItemCode=\"CLEAR 10MM\">"
                             "<GlassType Id=\"2\" Description=\"Clear\" Category=\"Standard\"/>"
                             "<Thickness ValueImperial=\"0.375\" ValueMetric=\"10.0\" Id=\"3\"/>"
                             "<Weight ValueImperial=\"4.75\" ValueMetric=\"25.0\"/>"
                             "</TGlassProduct>"));
    TGlassProduct read;
    read.FromString(text);
    EXPECT_EQ(read.Id(), 7);
    EXPECT_EQ(read.GlassType().Category(), "Standard");
    EXPECT_EQ(read.Thickness().Id(), 3);
    EXPECT_DOUBLE_EQ(read.Thickness().ValueMetric(), 10);
    EXPECT_DOUBLE_EQ(read.Weight().ValueImperial(), 4.75);
    EXPECT_EQ(read.ToString(), text);

    // The children are found by name, whatever their order.
    TGlassProduct reordered;
    reordered.FromString(Document("<TGlassProduct Id=\"7\" ItemCode=\"CLEAR 10MM\">"
                                  "<Weight ValueImperial=\"4.75\" ValueMetric=\"25.0\"/>"
                                  "<Thickness ValueImperial=\"0.375\" ValueMetric=\"10.0\" Id=\"3\"/>"
                                  "<GlassType Id=\"2\" Description=\"Clear\" Category=\"Standard\"/>"
                                  "</TGlassProduct>"));
    EXPECT_EQ(reordered.ToString(), text);
}

TEST_F(Glass, ProductWithZeroThicknessAndWeight) {
    const auto product = ClearTenMillimetre();
    product->SetThickness(std::make_unique<TGlassThickness>(3, 0, 0));
    product->Weight().Clear();
    const std::string text = product->ToString();
    EXPECT_EQ(text, Document("<TGlassProduct Id=\"7\" ItemCode=\"CLEAR 10MM\">"
                             "<GlassType Id=\"2\" Description=\"Clear\" Category=\"Standard\"/>"
                             "</TGlassProduct>"));
    TGlassProduct read;
    read.FromString(text);
    EXPECT_EQ(read.Thickness().Id(), -1);
    EXPECT_DOUBLE_EQ(read.Thickness().ValueImperial(), 0);
    EXPECT_DOUBLE_EQ(read.Thickness().ValueMetric(), 0);
    EXPECT_EQ(read.ToString(), text);

    // Read over a full product, the missing children zero the values; the glass type, whose
    // element is missing too, is left as it was.
    const auto full = ClearTenMillimetre();
    full->FromString(Document("<TGlassProduct Id=\"8\" ItemCode=\"X\"/>"));
    EXPECT_EQ(full->Id(), 8);
    EXPECT_DOUBLE_EQ(full->Thickness().ValueMetric(), 0);
    EXPECT_EQ(full->Thickness().Id(), 3);
    EXPECT_DOUBLE_EQ(full->Weight().ValueMetric(), 0);
    EXPECT_EQ(full->GlassType().Description(), "Clear");
}

TEST_F(Glass, ProductXmlErrorsAndMissingElement) {
    const std::string bad[] = {
        Document("<TGlassProduct Id=\"7\"/>"),
        Document(
            "<TGlassProduct Id=\"7\" ItemCode=\"A\"><GlassType Id=\"2\" Category=\"S\"/></TGlassProduct>"),
        Document("<TGlassProduct Id=\"7\" ItemCode=\"A\"><Thickness ValueMetric=\"10.0\"/></TGlassProduct>"),
        Document("<TGlassProduct Id=\"7\" ItemCode=\"A\"><Weight ValueMetric=\"heavy\"/></TGlassProduct>"),
    };
    for (const std::string& text : bad) {
        TGlassProduct product;
        EXPECT_THROW(product.FromString(text), EConvertError) << text;
    }
    const auto product = ClearTenMillimetre();
    const std::string before = product->ToString();
    product->FromXml(TXmlNode());
    EXPECT_EQ(product->ToString(), before);
}

TEST_F(Glass, ProductAssignCopiesEverything) {
    const auto source = ClearTenMillimetre();
    TGlassProduct target;
    target.Assign(source.get());
    EXPECT_EQ(target.ToString(), source->ToString());
    EXPECT_NE(&target.GlassType(), &source->GlassType());
}

// --- TGlassEdgeFinishType ---------------------------------------------------------------------

TEST_F(Glass, EdgeFinishXmlLosesOnlyTheNotes) {
    TGlassEdgeFinishType finish;
    EXPECT_FALSE(finish.IsMitred());
    finish.SetId(4);
    finish.SetDescription("Polished Mitre");
    finish.SetPrintLabel("PM");
    finish.SetNotes("45 degrees");
    finish.SetIsMitred(true);
    const std::string text = finish.ToString();
    EXPECT_EQ(text, Document("<TGlassEdgeFinishType Id=\"4\" Description=\"Polished Mitre\" "
                             "PrintLabel=\"PM\" IsMitred=\"true\"/>"));
    TGlassEdgeFinishType read;
    read.SetNotes("kept");
    read.FromString(text);
    EXPECT_EQ(read.Id(), 4);
    EXPECT_EQ(read.Description(), "Polished Mitre");
    EXPECT_EQ(read.PrintLabel(), "PM");
    EXPECT_TRUE(read.IsMitred());
    EXPECT_EQ(read.Notes(), "kept") << "the notes are not in the XML form";
    EXPECT_EQ(read.ToString(), text);

    read.FromXml(TXmlNode());
    EXPECT_EQ(read.Description(), "Polished Mitre") << "a missing element changes nothing";
}

TEST_F(Glass, EdgeFinishRequiresItsAttributes) {
    const char* bad[] = {
        "<TGlassEdgeFinishType Id=\"4\" PrintLabel=\"PM\" IsMitred=\"true\"/>",
        "<TGlassEdgeFinishType Id=\"4\" Description=\"D\" IsMitred=\"true\"/>",
        "<TGlassEdgeFinishType Id=\"4\" Description=\"D\" PrintLabel=\"PM\"/>",
        "<TGlassEdgeFinishType Id=\"4\" Description=\"D\" PrintLabel=\"PM\" IsMitred=\"maybe\"/>",
    };
    for (const char* element : bad) {
        TGlassEdgeFinishType finish;
        finish.SetDescription("before");
        EXPECT_THROW(finish.FromString(Document(element)), EConvertError) << element;
        EXPECT_EQ(finish.Description(), "before") << element;
    }
}
