#include "models/CatalogueSettings.h"

#include "core/Exceptions.h"
#include "core/Json.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace vardell;

namespace {

std::string Document(const std::string& AChildren) {
    return "<?xml version=\"1.0\"?><DocumentData><TGlassCatalogueSettings>" + AChildren +
           "</TGlassCatalogueSettings></DocumentData>";
}

const std::string DefaultBlock =
    "<GlassBlockSettings ImperialRoundingType=\"2\" RoundToDP=\"2\" UseBlockSizeForEdgeFinishes=\"false\">"
    "<MinSquareSize ValueImperial=\"3.0\" ValueMetric=\"1.0\"/><MinWidth ValueImperial=\"3.0\" "
    "ValueMetric=\"100.0\"/><MinLength ValueImperial=\"16.0\" ValueMetric=\"300.0\"/></GlassBlockSettings>";
const std::string DefaultPrice =
    "<GlassPriceSettings AddComplexCharge=\"false\" AddSimpleCharge=\"false\" SpecialPricingRadius=\"false\">"
    "<LargeHoleDiameter ValueImperial=\"3.0\" ValueMetric=\"85.0\"/><LargeNotchWidth ValueImperial=\"4.0\" "
    "ValueMetric=\"100.0\"/></GlassPriceSettings>";

// A full document whose every value differs from the defaults.
const std::string FullBlock =
    "<GlassBlockSettings ImperialRoundingType=\"1\" RoundToDP=\"3\" UseBlockSizeForEdgeFinishes=\"true\">"
    "<MinSquareSize ValueImperial=\"2.5\" ValueMetric=\"0.25\"/><MinWidth ValueImperial=\"4.0\" "
    "ValueMetric=\"110.0\"/><MinLength ValueImperial=\"20.0\" ValueMetric=\"500.0\"/></GlassBlockSettings>";
const std::string FullPrice =
    "<GlassPriceSettings AddComplexCharge=\"true\" AddSimpleCharge=\"true\" SpecialPricingRadius=\"true\">"
    "<LargeHoleDiameter ValueImperial=\"2.0\" ValueMetric=\"50.0\"/><LargeNotchWidth ValueImperial=\"5.0\" "
    "ValueMetric=\"130.0\"/></GlassPriceSettings>";

std::string Without(std::string AText, const std::string& APart) {
    const auto at = AText.find(APart);
    EXPECT_NE(at, std::string::npos) << APart;
    if (at != std::string::npos) {
        AText.erase(at, APart.size());
    }
    return AText;
}

std::string Replaced(std::string AText, const std::string& APart, const std::string& ABy) {
    const auto at = AText.find(APart);
    EXPECT_NE(at, std::string::npos) << APart;
    if (at != std::string::npos) {
        AText.replace(at, APart.size(), ABy);
    }
    return AText;
}

class CatalogueSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGlassCatalogueSettings(FContainer);
        RegisterPartCatalogueSettings(FContainer);
        FContainer.Build();
    }

    std::shared_ptr<TGlassCatalogueSettings> NewGlassSettings() {
        auto settings =
            std::dynamic_pointer_cast<TGlassCatalogueSettings>(FContainer.Resolve<IGlassCatalogueSettings>());
        EXPECT_NE(settings, nullptr);
        return settings;
    }

    // Values that differ from the defaults and from FullBlock/FullPrice.
    static void SetOwnValues(IGlassCatalogueSettings& ASettings) {
        const auto block = ASettings.GetGlassBlockSettings();
        block->SetImperialRoundingType(TImperialRoundingType::irtNone);
        block->SetRoundToDP(4);
        block->SetUseBlockSizeForEdgeFinishes(false);
        block->GetMinSquareSize().Assign(7.5, 0.5);
        block->GetMinWidth().Assign(0.0, 0.0);
        block->GetMinLength().Assign(12.0, 0.0);
        const auto price = ASettings.GetGlassPriceSettings();
        price->SetAddComplexCharge(false);
        price->SetAddSimpleCharge(true);
        price->SetSpecialPricingRadius(true);
        price->GetLargeHoleDiameter().Assign(1.5, 40);
        price->GetLargeNotchWidth().Assign(0.0, 90);
    }

    TContainer FContainer;
};

} // namespace

TEST_F(CatalogueSettingsTest, ANewGlassModelHoldsTheDefaultsAndWritesThemInOrder) {
    auto settings = NewGlassSettings();
    const auto block = settings->GetGlassBlockSettings();
    EXPECT_EQ(block->GetImperialRoundingType(), TImperialRoundingType::irtNearestEvenInch);
    EXPECT_EQ(block->GetRoundToDP(), 2);
    EXPECT_FALSE(block->GetUseBlockSizeForEdgeFinishes());
    EXPECT_EQ(block->GetMinSquareSize().UnitType(), TUnitType::utArea);
    EXPECT_EQ(block->GetMinWidth().UnitType(), TUnitType::utLinear);
    const auto price = settings->GetGlassPriceSettings();
    EXPECT_FALSE(price->GetAddComplexCharge());
    EXPECT_FALSE(price->GetAddSimpleCharge());
    EXPECT_FALSE(price->GetSpecialPricingRadius());
    // The measurements' two defaults, and the order of everything, are in the text.
    EXPECT_EQ(settings->GetClientXml(), Document(DefaultBlock + DefaultPrice));

    settings->SetClientXml("");
    EXPECT_EQ(settings->GetClientXml(), Document(DefaultBlock + DefaultPrice))
        << "an empty text keeps the defaults";
}

TEST_F(CatalogueSettingsTest, TheGlassModelRoundTripsThroughJsonIntoAFreshModel) {
    auto settings = NewGlassSettings();
    SetOwnValues(*settings);
    const std::string json = TJsonSerialiser<IGlassCatalogueSettings>::SerialiseObject(settings);
    auto fresh = NewGlassSettings();
    TJsonSerialiser<IGlassCatalogueSettings>::DeserialiseObject(fresh, json, FContainer);
    EXPECT_EQ(TJsonSerialiser<IGlassCatalogueSettings>::SerialiseObject(fresh), json);

    const auto block = fresh->GetGlassBlockSettings();
    EXPECT_EQ(block->GetImperialRoundingType(), TImperialRoundingType::irtNone);
    EXPECT_EQ(block->GetRoundToDP(), 4);
    EXPECT_DOUBLE_EQ(block->GetMinSquareSize().ValueImperial(), 7.5);
    EXPECT_DOUBLE_EQ(block->GetMinSquareSize().ValueMetric(), 0.5);
    EXPECT_DOUBLE_EQ(block->GetMinWidth().ValueImperial(), 0) << "a zero measurement reads back as zero";
    EXPECT_DOUBLE_EQ(block->GetMinWidth().ValueMetric(), 0);
    EXPECT_DOUBLE_EQ(block->GetMinLength().ValueMetric(), 0);
    const auto price = fresh->GetGlassPriceSettings();
    EXPECT_TRUE(price->GetAddSimpleCharge());
    EXPECT_TRUE(price->GetSpecialPricingRadius());
    EXPECT_DOUBLE_EQ(price->GetLargeNotchWidth().ValueMetric(), 90);
}

TEST_F(CatalogueSettingsTest, AnUnknownRoundingOrdinalIsKeptAsRead) {
    auto settings = NewGlassSettings();
    const std::string text =
        Document(Replaced(FullBlock, "ImperialRoundingType=\"1\"", "ImperialRoundingType=\"7\"") + FullPrice);
    settings->SetClientXml(text);
    EXPECT_FALSE(IsValidValue(settings->GetGlassBlockSettings()->GetImperialRoundingType()));
    EXPECT_EQ(settings->GetClientXml(), text);
}

TEST_F(CatalogueSettingsTest, MissingItemsFollowTheirReadRules) {
    using TCheck = std::function<bool(IGlassCatalogueSettings&)>;
    struct Case {
        const char* Name;
        std::string Document;
        TCheck Holds;
    };
    const Case cases[] = {
        {"missing MinWidth reads as zero",
         Document(Without(FullBlock, "<MinWidth ValueImperial=\"4.0\" ValueMetric=\"110.0\"/>") + FullPrice),
         [](IGlassCatalogueSettings& S) {
             auto& width = S.GetGlassBlockSettings()->GetMinWidth();
             return width.ValueImperial() == 0 && width.ValueMetric() == 0 &&
                    S.GetGlassBlockSettings()->GetMinLength().ValueMetric() == 500;
         }},
        {"missing LargeHoleDiameter reads as zero",
         Document(FullBlock +
                  Without(FullPrice, "<LargeHoleDiameter ValueImperial=\"2.0\" ValueMetric=\"50.0\"/>")),
         [](IGlassCatalogueSettings& S) {
             auto& diameter = S.GetGlassPriceSettings()->GetLargeHoleDiameter();
             return diameter.ValueImperial() == 0 && diameter.ValueMetric() == 0;
         }},
        {"missing UseBlockSizeForEdgeFinishes clears it",
         Document(Without(FullBlock, " UseBlockSizeForEdgeFinishes=\"true\"") + FullPrice),
         [](IGlassCatalogueSettings& S) {
             return !S.GetGlassBlockSettings()->GetUseBlockSizeForEdgeFinishes() &&
                    S.GetGlassBlockSettings()->GetRoundToDP() == 3;
         }},
        {"missing SpecialPricingRadius keeps it",
         Document(FullBlock + Without(FullPrice, " SpecialPricingRadius=\"true\"")),
         [](IGlassCatalogueSettings& S) {
             // SetOwnValues turned it on; clearing it on absence would show.
             return S.GetGlassPriceSettings()->GetSpecialPricingRadius() &&
                    S.GetGlassPriceSettings()->GetAddComplexCharge();
         }},
        {"missing GlassBlockSettings keeps the block", Document(FullPrice),
         [](IGlassCatalogueSettings& S) {
             const auto block = S.GetGlassBlockSettings();
             return block->GetRoundToDP() == 4 && block->GetMinSquareSize().ValueImperial() == 7.5 &&
                    block->GetImperialRoundingType() == TImperialRoundingType::irtNone &&
                    S.GetGlassPriceSettings()->GetAddComplexCharge();
         }},
        {"missing GlassPriceSettings keeps the prices", Document(FullBlock),
         [](IGlassCatalogueSettings& S) {
             const auto price = S.GetGlassPriceSettings();
             return !price->GetAddComplexCharge() && price->GetLargeHoleDiameter().ValueMetric() == 40 &&
                    S.GetGlassBlockSettings()->GetRoundToDP() == 3;
         }},
    };
    for (const auto& c : cases) {
        auto settings = NewGlassSettings();
        SetOwnValues(*settings);
        settings->SetClientXml(c.Document);
        EXPECT_TRUE(c.Holds(*settings)) << c.Name;
    }

    // And a flag that is off stays off.
    auto settings = NewGlassSettings();
    settings->GetGlassPriceSettings()->SetSpecialPricingRadius(false);
    settings->SetClientXml(Document(FullBlock + Without(FullPrice, " SpecialPricingRadius=\"true\"")));
    EXPECT_FALSE(settings->GetGlassPriceSettings()->GetSpecialPricingRadius());
}

TEST_F(CatalogueSettingsTest, AMissingRequiredAttributeOrABadValueRejectsTheDocument) {
    const std::string bad[] = {
        Document(Without(FullBlock, " ImperialRoundingType=\"1\"") + FullPrice),
        Document(Without(FullBlock, " RoundToDP=\"3\"") + FullPrice),
        Document(Replaced(FullBlock, "RoundToDP=\"3\"", "RoundToDP=\"three\"") + FullPrice),
        Document(Replaced(FullBlock, "UseBlockSizeForEdgeFinishes=\"true\"",
                          "UseBlockSizeForEdgeFinishes=\"yes\"") +
                 FullPrice),
        Document(FullBlock + Without(FullPrice, " AddComplexCharge=\"true\"")),
        Document(FullBlock + Without(FullPrice, " AddSimpleCharge=\"true\"")),
        Document(FullBlock + Replaced(FullPrice, "ValueMetric=\"50.0\"", "ValueMetric=\"wide\"")),
    };
    for (const auto& text : bad) {
        auto settings = NewGlassSettings();
        SetOwnValues(*settings);
        const std::string before = settings->GetClientXml();
        try {
            settings->SetClientXml(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EkwException& e) {
            EXPECT_NE(std::string(e.what()).find("TGlassCatalogueSettings"), std::string::npos) << e.what();
        }
        EXPECT_EQ(settings->GetClientXml(), before) << text;
    }
}

TEST_F(CatalogueSettingsTest, GarbageInClientXmlRaisesAndKeepsThePreviousValues) {
    auto settings = NewGlassSettings();
    SetOwnValues(*settings);
    const auto block = settings->GetGlassBlockSettings();
    const auto price = settings->GetGlassPriceSettings();
    const std::string before = settings->GetClientXml();
    EXPECT_THROW(TJsonSerialiser<IGlassCatalogueSettings>::DeserialiseObject(
                     settings, R"({"clientXml":"<DocumentData><TGlassCatalogueSettings>"})", FContainer),
                 EkwException);
    EXPECT_EQ(settings->GetGlassBlockSettings(), block);
    EXPECT_EQ(settings->GetGlassPriceSettings(), price);
    EXPECT_EQ(block->GetRoundToDP(), 4);
    EXPECT_DOUBLE_EQ(price->GetLargeHoleDiameter().ValueMetric(), 40);
    EXPECT_EQ(settings->GetClientXml(), before);
}

TEST_F(CatalogueSettingsTest, ThePartCatalogueSettingsTravelAsPlainJson) {
    auto settings = FContainer.Resolve<IPartCatalogueSettings>();
    EXPECT_EQ(settings->GetItemCodeSeparator(), "");
    settings->SetItemCodeSeparator(" - ");
    const std::string json = TJsonSerialiser<IPartCatalogueSettings>::SerialiseObject(settings);
    EXPECT_EQ(json, R"({"itemCodeSeparator":" - "})");

    auto fresh = FContainer.Resolve<IPartCatalogueSettings>();
    TJsonSerialiser<IPartCatalogueSettings>::DeserialiseObject(fresh, json, FContainer);
    EXPECT_EQ(fresh->GetItemCodeSeparator(), " - ");
    EXPECT_EQ(TJsonSerialiser<IPartCatalogueSettings>::SerialiseObject(fresh), json);

    TJsonSerialiser<IPartCatalogueSettings>::DeserialiseObject(fresh, "{}", FContainer);
    EXPECT_EQ(fresh->GetItemCodeSeparator(), "") << "a missing separator reads as empty";
}
