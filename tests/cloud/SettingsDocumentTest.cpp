/*
 * Exercises the reading and writing that TSettingsDocument gives a settings model, using a small
 * sample model with one nested group. Text enters through SetClientXml and the sample's FromXml,
 * and leaves through its ToXml and GetClientXml, wrapped in a DocumentData envelope. The tests pin
 * the exact text, the accepted value encodings, what absent parts leave behind, and that a failed
 * read changes nothing.
 */
#include "core/SettingsDocument.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

using namespace vardell;

namespace {

class TSampleGroup : public IXmlSerialisable {
public:
    void ToXml(TXmlNode ANode) const override { ANode.SetAttribute("Count", Count); }
    void FromXml(TXmlNode ANode) override {
        // Returning on a nil node keeps Count as it was instead of asking a missing element for
        // its attribute.
        if (ANode.IsNil()) {
            return;
        }
        Count = ANode.AttributeAsInteger("Count");
    }
    int Count = 3;
};

// A small settings model with one value of each kind; "Rate" is required and read last.
class TSampleSettings : public TSettingsDocument {
public:
    // Width starts with neither half at zero, so a test can tell a zero that was read from a
    // default that was kept.
    TSampleSettings()
        : Width(TUnitType::utLinear, 0.25, 8) {}
    std::string ClassName() const override { return "TSampleSettings"; }
    void ToXml(TXmlNode ANode) const override {
        ANode.SetAttribute("Name", Name);
        ANode.SetAttribute("Enabled", Enabled);
        WriteXmlOptionalInteger(ANode, "SeriesId", SeriesId);
        WriteXmlMoney(ANode, "Fee", Fee);
        WriteXmlFixedFloat(ANode, "Rate", Rate);
        WriteSettingsMeasurement(ANode, "Width", Width);
        WriteSettingsGroup(ANode, "Group", Group);
    }
    // Rate is read after the group, so a document without it fails only once Name, Enabled and
    // Group have been read. Moving Rate forward would take that late failure away from the
    // failed-read test.
    void FromXml(TXmlNode ANode) override {
        if (ANode.IsNil()) {
            return;
        }
        Name = ANode.AttributeText("Name");
        Enabled = ANode.AttributeAsBoolean("Enabled");
        SeriesId = ReadXmlOptionalInteger(ANode, "SeriesId");
        ReadSettingsMeasurement(ANode, "Width", Width);
        ReadSettingsGroup(ANode, "Group", Group);
        Fee = ReadXmlMoney(ANode, "Fee");
        Rate = ReadXmlFixedFloat(ANode, "Rate");
    }

    std::string Name = "default";
    bool Enabled = false;
    std::optional<int> SeriesId;
    Currency Fee{0.0};
    double Rate = 1.5;
    TZRValue Width;
    TSampleGroup Group;

protected:
    // Each settings class has to return its own type here, because the reading and writing
    // overrides belong to that type.
    std::shared_ptr<TSettingsDocument> NewInstance() const override {
        return std::make_shared<TSampleSettings>();
    }
};

// AChild goes in as raw XML without escaping, so a test can pass a whole element, or nothing for
// an envelope without a child.
std::string Document(const std::string& AChild) {
    return "<?xml version=\"1.0\"?><DocumentData>" + AChild + "</DocumentData>";
}

} // namespace

TEST(SettingsDocument, WritesTheEnvelopeWithoutIndentation) {
    TSampleSettings model;
    model.Name = "Main";
    model.Fee = Currency(12.5);
    // Seven decimals go in and six come out: 0.1234567 is written as 0.123457. SeriesId stays
    // unset, and the expected text has no attribute for it.
    model.Rate = 0.1234567;
    const std::string text = model.GetClientXml();
    EXPECT_EQ(text, "<?xml version=\"1.0\"?><DocumentData><TSampleSettings Name=\"Main\" Enabled=\"false\" "
                    "Fee=\"12.5\" Rate=\"0.123457\"><Width ValueImperial=\"0.25\" ValueMetric=\"8.0\"/>"
                    "<Group Count=\"3\"/></TSampleSettings></DocumentData>");
}

TEST(SettingsDocument, RoundTripsIntoAFreshModel) {
    TSampleSettings model;
    model.Name = "Main & Co";
    model.Enabled = true;
    model.SeriesId = 42;
    model.Fee = Currency(12.5);
    model.Width.Assign(0.0, 0.0);
    model.Group.Count = 9;
    TSampleSettings fresh;
    fresh.SetClientXml(model.GetClientXml());
    EXPECT_EQ(fresh.GetClientXml(), model.GetClientXml());
    // Raw counts ten-thousandths, so 12.5 becomes 125000.
    EXPECT_EQ(fresh.Fee.Raw(), 125000);
    EXPECT_EQ(fresh.SeriesId, 42);
    EXPECT_DOUBLE_EQ(fresh.Width.ValueMetric(), 0)
        << "a zero measurement reads back as zero, not its default";
}

TEST(SettingsDocument, BlankTextOrAnEmptyEnvelopeChangesNothing) {
    // No text, white space alone and a well-formed envelope without a child all count as nothing
    // to read, not as errors.
    for (const std::string& text : {std::string(), std::string("  \r\n "), Document("")}) {
        TSampleSettings model;
        model.Name = "kept";
        model.SetClientXml(text);
        EXPECT_EQ(model.Name, "kept");
    }
}

TEST(SettingsDocument, TheChildIsReadWhateverItsName) {
    TSampleSettings model;
    model.SetClientXml(Document("<TOther Name=\"x\" Enabled=\"TRUE\" Fee=\"1\" Rate=\"2\"/>"));
    EXPECT_EQ(model.Name, "x");
    EXPECT_TRUE(model.Enabled);
    EXPECT_EQ(model.Group.Count, 3) << "a missing group is left as it was";
}

TEST(SettingsDocument, ValueEncodings) {
    struct Case {
        const char* Enabled;
        bool Expected;
    };
    const Case cases[] = {{"True", true}, {"TRUE", true}, {"-1", true}, {"false", false}, {"0", false}};
    for (const auto& c : cases) {
        TSampleSettings model;
        // 1.23456 is 12345.6 ten-thousandths and rounds to 12346, where cutting off would give
        // 12345. The empty SeriesId reads as no value rather than failing.
        model.SetClientXml(Document(std::string("<T Name=\"\" Enabled=\"") + c.Enabled +
                                    "\" SeriesId=\"\" Fee=\"1.23456\" Rate=\"2\"/>"));
        EXPECT_EQ(model.Enabled, c.Expected) << c.Enabled;
        EXPECT_FALSE(model.SeriesId.has_value());
        EXPECT_EQ(model.Fee.Raw(), 12346) << "money keeps four decimals";
    }
}

TEST(SettingsDocument, AFailedReadLeavesTheModelExactlyAsItWas) {
    // The first document carries a Group with Count 7 and fails only at Rate, so a Count of 7
    // afterwards would reveal a partial read.
    const std::string bad[] = {
        Document("<T Name=\"x\" Enabled=\"true\" Fee=\"1\"><Group Count=\"7\"/></T>"), // Rate missing
        Document("<T Name=\"x\" Enabled=\"maybe\" Fee=\"1\" Rate=\"2\"/>"),            // not a Boolean
        Document("<T Name=\"x\" Enabled=\"true\" Fee=\"1e300\" Rate=\"2\"/>"),         // money out of range
        Document("<T Name=\"x\" Enabled=\"true\" Fee=\"1\" Rate=\"2,5\"/>"),           // not a fixed number
        Document("<T Name=\"x\" Enabled=\"true\" Fee=\"1\" Rate=\"2\"><Width ValueMetric=\"NaN\"/></T>"),
        "<DocumentData><T Name=\"x\"", // not XML
    };
    for (const auto& text : bad) {
        TSampleSettings model;
        model.Name = "kept";
        model.Group.Count = 5;
        const std::string before = model.GetClientXml();
        try {
            model.SetClientXml(text);
            // FAIL leaves the test by a return, not by an exception, so the handler below does not
            // catch it.
            FAIL() << "accepted: " << text;
        } catch (const EkwException& e) {
            EXPECT_NE(std::string(e.what()).find("TSampleSettings"), std::string::npos) << e.what();
        }
        EXPECT_EQ(model.GetClientXml(), before) << text;
    }
}

TEST(SettingsDocument, TheErrorNamesTheElementAndTheAttribute) {
    TSampleSettings model;
    try {
        model.SetClientXml(Document("<T Name=\"x\" Enabled=\"true\" Fee=\"1\"/>"));
        FAIL() << "accepted";
    } catch (const EkwException& e) {
        // The message names the element as the document spells it, T, and the model by its class
        // name.
        EXPECT_EQ(e.Message(),
                  "The settings document of TSampleSettings cannot be read: The attribute \"Rate\" of "
                  "the element \"T\" is missing");
    }
}

TEST(SettingsDocument, TravelsAsClientXmlInJson) {
    auto model = std::make_shared<TSampleSettings>();
    model->Name = "json";
    const std::string json = TJsonSerialiser<TSampleSettings>::SerialiseObject(model);
    auto fresh = std::make_shared<TSampleSettings>();
    TContainer container;
    container.Build();
    TJsonSerialiser<TSampleSettings>::DeserialiseObject(fresh, json, container);
    EXPECT_EQ(fresh->Name, "json");
    // Comparing the JSON of both models covers all the values the document writes, beyond the name
    // checked on its own.
    EXPECT_EQ(TJsonSerialiser<TSampleSettings>::SerialiseObject(fresh), json);
}
