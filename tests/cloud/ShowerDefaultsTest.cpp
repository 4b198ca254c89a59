/*
 * Pins how the shower defaults model is built, stored and read back, both as an XML document and
 * as JSON that carries that document next to the glass identifiers. Models come from a container
 * that the fixture registers and builds first, so each test works on fresh objects. Most reading
 * tests write a document from one model, edit a single spot in it, read it into another model and
 * compare values or whole texts. Together they fix which absent parts keep a held value, which
 * reset it and which make the read fail with nothing changed.
 */
#include "models/ShowerDefaults.h"

#include "core/Exceptions.h"

#include "core/MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Every test starts metric, has a container of its own with the shower defaults registered,
// and leaves the program-wide measuring system as it found it.
class ShowerDefaults : public TMeasuringSystemTest {
protected:
    // The base fixture sets the measuring system before any model exists. Registration has to
    // precede Build, and Build has to precede the first Resolve in NewModel.
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        RegisterShowerDefaults(FContainer);
        FContainer.Build();
    }

    // Resolves through the interface, as a user of the container would, then casts to the class
    // because GetClientXml and SetClientXml are called on it. The expectation only records a
    // failure, so a wrong registration still returns null to the caller.
    std::shared_ptr<TShowerDefaults> NewModel() {
        auto model = std::dynamic_pointer_cast<TShowerDefaults>(FContainer.Resolve<IShowerDefaults>());
        EXPECT_NE(model, nullptr);
        return model;
    }
    // Serialises under the interface type although the model is passed as its class, and FromJson
    // does the same, so both directions use the same serialiser.
    std::string ToJson(const std::shared_ptr<TShowerDefaults>& AModel) {
        return TJsonSerialiser<IShowerDefaults>::SerialiseObject(AModel);
    }
    void FromJson(const std::shared_ptr<TShowerDefaults>& AModel, const std::string& AJson) {
        TJsonSerialiser<IShowerDefaults>::DeserialiseObject(AModel, AJson, FContainer);
    }

    TContainer FContainer;
};

// AModel's document with AEdit applied to its "TShowerDefaults" element.
std::string EditedDocument(const TShowerDefaults& AModel, const std::function<void(TXmlNode)>& AEdit) {
    TXmlDocument document = TXmlDocument::Parse(AModel.GetClientXml());
    AEdit(document.DocumentElement().FirstChild());
    return document.ToString();
}

// A JSON object with "clientXml" holding ADocument and "glass" with five identifiers from 70.
std::string JsonWith(const std::string& ADocument) {
    std::string escaped;
    for (const char c : ADocument) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return "{\"glass\":{\"defaultEdgeFinishId\":70,\"edgeFinishIdChannel\":71,\"edgeFinishIdMitres\":72,"
           "\"glassHeaderGlassTypeId\":73,\"productId\":74},\"clientXml\":\"" +
           escaped + "\"}";
}

void ExpectPair(TZRValue& AValue, double AImperial, double AMetric, const std::string& AName) {
    EXPECT_DOUBLE_EQ(AValue.ValueImperial(), AImperial) << AName;
    EXPECT_DOUBLE_EQ(AValue.ValueMetric(), AMetric) << AName;
}

// Values unlike the construction defaults in every group.
void Fill(IShowerDefaults& AModel) {
    AModel.SetDefaultSeriesId(12);
    AModel.SetDoorIndicator(TDoorIndicator::diPointsToHinge);
    AModel.SetShowDebugTab(true);
    AModel.SetVoidMeasureSystem(TVoidMeasureSystem::vmExteriorGlass);
    AModel.SetVoidMeasureSystemPrecise(true);
    AModel.GetDoorWidth().Assign(28, 710);
    const auto glass = AModel.GetGlass();
    glass->SetProductId(5);
    glass->SetDefaultEdgeFinishId(6);
    glass->SetEdgeFinishIdChannel(7);
    glass->SetEdgeFinishIdMitres(8);
    glass->SetGlassHeaderGlassTypeId(9);
    glass->SetAutoSelectStockPanel(true);
    glass->SetShowStockPanelOnOrderForm(true);
    // The angle brackets, ampersand and quotes need escaping in the XML attribute, and the
    // resulting text needs escaping again inside the JSON string.
    glass->SetStockPanelOrderFormText("Stock <door> & \"panel\"");
    glass->SetCutoutsPerpendicular(true);
    glass->GetGlassHeaderThickness().Assign(0.5, 12);
    // Some measurements are zero in one system only, such as 0 and 150 here. They show that each
    // half is stored by itself and that a zero is not replaced by a default or by a conversion of
    // the other half.
    glass->GetGlassHeaderWidth().Assign(0, 150);
    glass->GetGlassHeaderDoorClearance().Assign(0.25, 0);
    glass->GetGlassHeaderWallClearance().Assign(0.0625, 1);
    const auto stamps = glass->GetStampDefaults();
    stamps->SetDefaultGlassStamp(std::string("Laminated"));
    stamps->SetGlassStampLogo("Shop logo & co");
    // The getter hands out the list itself, so assigning to it changes the model. The accented
    // stamp is later written as an element name, which takes non-ASCII text through that path as
    // well.
    stamps->GetGlassStampList() = {"Laminated", "TFA", "Sécurité"};
    AModel.GetJunctions()->SetAngled(1);
    AModel.GetJunctions()->SetSquare(4);
    AModel.GetJunctions()->SetStraight(3);
    AModel.GetAlerts()->SetIndividualPartFinishNotAssignedSeverity(TAlertDefaultSeverity::adsFailure);
    AModel.GetAlerts()->SetShowerPartFinishNotAssignedSeverity(TAlertDefaultSeverity::adsWarning);
    AModel.GetHardware()->SetHingeAdd3rd(true);
    AModel.GetHardware()->GetClampRun2()->GetValue().Assign(0, 2);
    AModel.GetHardware()->GetHandleInsetFromEdge().Assign(2.5, 70);
    AModel.GetClearances()->SetDoorTopToTransom(3);
    AModel.GetClearances()->GetDoorBottom().Assign(0.375, 10);
}

} // namespace

// These values matter beyond this test: other tests here rely on them as the state before a read
// or as the content of the written document.
TEST_F(ShowerDefaults, ConstructionDefaults) {
    const auto model = NewModel();
    EXPECT_FALSE(model->GetDefaultSeriesId().has_value());
    EXPECT_EQ(model->GetDoorIndicator(), TDoorIndicator::diDummy);
    EXPECT_EQ(model->GetVoidMeasureSystem(), TVoidMeasureSystem::vmDummy);
    EXPECT_FALSE(model->GetShowDebugTab());
    EXPECT_FALSE(model->GetVoidMeasureSystemPrecise());
    ExpectPair(model->GetDoorWidth(), 0, 0, "DoorWidth");

    const auto glass = model->GetGlass();
    // All five identifiers start at -1, which stands for nothing chosen; zero would be a different
    // value.
    for (const int id :
         {glass->GetProductId(), glass->GetDefaultEdgeFinishId(), glass->GetEdgeFinishIdChannel(),
          glass->GetEdgeFinishIdMitres(), glass->GetGlassHeaderGlassTypeId()}) {
        EXPECT_EQ(id, -1);
    }
    EXPECT_FALSE(glass->GetAutoSelectStockPanel());
    EXPECT_FALSE(glass->GetShowStockPanelOnOrderForm());
    EXPECT_EQ(glass->GetStockPanelOrderFormText(), "");
    EXPECT_FALSE(glass->GetCutoutsPerpendicular());
    // The two halves are separate defaults, not conversions of each other: 0.375 inch would be
    // about 9.5 mm, while the metric default is 4.
    ExpectPair(glass->GetGlassHeaderThickness(), 0.375, 4, "GlassHeaderThickness");
    ExpectPair(glass->GetGlassHeaderWidth(), 4, 120, "GlassHeaderWidth");
    ExpectPair(glass->GetGlassHeaderDoorClearance(), 0.1875, 3, "GlassHeaderDoorClearance");
    ExpectPair(glass->GetGlassHeaderWallClearance(), 0.125, 2, "GlassHeaderWallClearance");

    const auto stamps = glass->GetStampDefaults();
    // The default stamp is optional, so it is compared with an optional; having no stamp and
    // having an empty one are different states.
    EXPECT_EQ(stamps->GetDefaultGlassStamp(), std::optional<std::string>("Tempered"));
    EXPECT_EQ(stamps->GetGlassStampList(), (std::vector<std::string>{"Tempered", "TFA"}));
    EXPECT_EQ(stamps->GetGlassStampLogo(), "logo");

    EXPECT_EQ(model->GetJunctions()->GetAngled(), 2);
    EXPECT_EQ(model->GetJunctions()->GetSquare(), 3);
    EXPECT_EQ(model->GetJunctions()->GetStraight(), 2);
    EXPECT_EQ(model->GetAlerts()->GetIndividualPartFinishNotAssignedSeverity(),
              TAlertDefaultSeverity::adsOff);
    EXPECT_EQ(model->GetAlerts()->GetShowerPartFinishNotAssignedSeverity(), TAlertDefaultSeverity::adsHint);
    EXPECT_TRUE(model->GetHardware()->GetClampCentreWhenSingle());
    ExpectPair(model->GetClearances()->GetSliderOverlap(), 2, 50, "SliderOverlap");
}

TEST_F(ShowerDefaults, RegistersTheModelAndItsGroupsTransient) {
    const auto first = NewModel();
    const auto second = NewModel();
    // Comparing shared pointers compares the objects' addresses, not their settings, so two models
    // with equal values still count as different.
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetGlass(), second->GetGlass()) << "each model makes groups of its own";
    EXPECT_EQ(first->GetGlass(), first->GetGlass()) << "a model hands out the group it holds";
    // The groups are registered on their own as well, and the cast shows which class the container
    // makes for each interface. The resolved pointer is a temporary that lives to the end of the
    // statement, long enough for the cast.
    EXPECT_NE(dynamic_cast<TGlassDefaults*>(FContainer.Resolve<IGlassDefaults>().get()), nullptr);
    EXPECT_NE(dynamic_cast<TGlassStampDefaults*>(FContainer.Resolve<IGlassStampDefaults>().get()), nullptr);
    EXPECT_NE(dynamic_cast<TJunctionDefaults*>(FContainer.Resolve<IJunctionDefaults>().get()), nullptr);
    EXPECT_NE(dynamic_cast<TAlertDefaults*>(FContainer.Resolve<IAlertDefaults>().get()), nullptr);
    EXPECT_NE(dynamic_cast<THardwareDefaults*>(FContainer.Resolve<IHardwareDefaults>().get()), nullptr);
    EXPECT_NE(dynamic_cast<TClearanceDefaults*>(FContainer.Resolve<IClearanceDefaults>().get()), nullptr);
    // Both results are alive during the comparison, so the second object cannot reuse the address
    // of the first.
    EXPECT_NE(FContainer.Resolve<IGlassDefaults>(), FContainer.Resolve<IGlassDefaults>());
}

// Pins the order and spelling of attributes and elements, because stored documents depend on them.
// The attributes of Hardware are left open: the expected head stops at its opening tag and the
// tail resumes at its closing tag.
TEST_F(ShowerDefaults, WritesTheDocumentInOrder) {
    const auto model = NewModel();
    model->SetDefaultSeriesId(3);
    // Whole numbers are written with one decimal, so 30 and 760 appear as 30.0 and 760.0, while
    // 0.1875 keeps all four.
    model->GetDoorWidth().Assign(30, 760);
    const std::string text = model->GetClientXml();
    const std::string head =
        "<?xml version=\"1.0\"?><DocumentData><TShowerDefaults VoidMeasureSystem=\"0\" "
        "VoidMeasureSystemPrecise=\"false\" DefaultSeries=\"3\" DoorIndicator=\"0\" ShowDebugTab=\"false\">"
        "<DoorWidth ValueImperial=\"30.0\" ValueMetric=\"760.0\"/>"
        "<Alerts IndividualPartFinishNotAssignedSeverity=\"0\" ShowerPartFinishNotAssignedSeverity=\"1\"/>"
        "<Glass AutoSelectStockPanel=\"false\" ShowStockPanelOnOrderForm=\"false\" "
        "StockPanelOrderFormText=\"\" "
        "CutoutsPerpendicular=\"false\"><Logo><DefaultGlassStamp>Tempered</DefaultGlassStamp>"
        "<GlassStampLogo>logo</GlassStampLogo><StampTypes><Tempered/><TFA/></StampTypes></Logo>"
        "<GlassHeaderThickness ValueImperial=\"0.375\" ValueMetric=\"4.0\"/>"
        "<GlassHeaderWidth ValueImperial=\"4.0\" ValueMetric=\"120.0\"/>"
        "<GlassHeaderDoorClearance ValueImperial=\"0.1875\" ValueMetric=\"3.0\"/>"
        "<GlassHeaderWallClearance ValueImperial=\"0.125\" ValueMetric=\"2.0\"/></Glass><Hardware ";
    // Comparing a prefix of equal length, rather than searching for it, makes a failure print both
    // texts side by side.
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail =
        "</Hardware><Junctions JunctionAngled=\"2\" JunctionSquare=\"3\" JunctionStraight=\"2\"/>"
        "<Clearances HardwareOverride=\"false\"";
    EXPECT_NE(text.find(tail), std::string::npos) << text;
    EXPECT_EQ(text.find("productId"), std::string::npos) << "the identifiers travel only in JSON";
    // The identifiers still hold -1 in this model, so this search would find one written under any
    // attribute name.
    EXPECT_EQ(text.find("=\"-1\""), std::string::npos) << "the identifiers travel only in JSON";
}

// Equal JSON on both sides shows that nothing written is lost in reading. It cannot show a value
// that is never written, since both texts would lack it, so single values are checked on the copy
// as well.
TEST_F(ShowerDefaults, JsonCopyIntoAFreshModelGivesTheSameText) {
    const auto model = NewModel();
    Fill(*model);
    const std::string json = ToJson(model);
    const auto fresh = NewModel();
    FromJson(fresh, json);
    EXPECT_EQ(ToJson(fresh), json);

    EXPECT_EQ(fresh->GetGlass()->GetProductId(), 5) << "the glass identifiers travel in \"glass\"";
    EXPECT_EQ(fresh->GetGlass()->GetEdgeFinishIdMitres(), 8);
    EXPECT_EQ(fresh->GetGlass()->GetGlassHeaderGlassTypeId(), 9);
    EXPECT_EQ(fresh->GetGlass()->GetStockPanelOrderFormText(), "Stock <door> & \"panel\"");
    EXPECT_EQ(fresh->GetGlass()->GetStampDefaults()->GetGlassStampList(),
              (std::vector<std::string>{"Laminated", "TFA", "Sécurité"}));
    EXPECT_EQ(fresh->GetDefaultSeriesId(), 12);
    EXPECT_EQ(fresh->GetAlerts()->GetShowerPartFinishNotAssignedSeverity(),
              TAlertDefaultSeverity::adsWarning);
    EXPECT_EQ(fresh->GetJunctions()->GetSquare(), 4);
    ExpectPair(fresh->GetGlass()->GetGlassHeaderDoorClearance(), 0.25, 0, "GlassHeaderDoorClearance");
    ExpectPair(fresh->GetHardware()->GetClampRun2()->GetValue(), 0, 2, "ClampRun2");
    EXPECT_EQ(fresh->GetClearances()->GetDoorTopToTransom(), 3);
}

// The group pointers are taken before the read and used after it. Code that holds on to a group,
// such as an open editor, would go on showing old values if reading replaced the group instead of
// filling it.
TEST_F(ShowerDefaults, ReadingFillsTheHeldGroupsInPlace) {
    const auto model = NewModel();
    const auto glass = model->GetGlass();
    const auto stamps = glass->GetStampDefaults();
    const auto clearances = model->GetClearances();
    const auto source = NewModel();
    Fill(*source);
    FromJson(model, ToJson(source));
    EXPECT_EQ(model->GetGlass(), glass);
    EXPECT_EQ(glass->GetStampDefaults(), stamps);
    EXPECT_EQ(model->GetClearances(), clearances);
    EXPECT_EQ(glass->GetProductId(), 5);
    EXPECT_EQ(stamps->GetGlassStampLogo(), "Shop logo & co");
    ExpectPair(clearances->GetDoorBottom(), 0.375, 10, "DoorBottom");
}

// Each case removes or changes one part of a valid document and states what the model must hold
// afterwards. The values held before mostly differ from those in the document, so a kept value, a
// read value and a reset one can be told apart.
TEST_F(ShowerDefaults, ReadRules) {
    struct Case {
        const char* Name;
        std::function<void(TXmlNode)> Edit;
        std::function<void(TShowerDefaults&)> Check;
    };
    const Case cases[] = {
        {"without DefaultSeries there is no default series",
         [](TXmlNode A) { A.RemoveAttribute("DefaultSeries"); },
         [](TShowerDefaults& M) { EXPECT_FALSE(M.GetDefaultSeriesId().has_value()); }},
        {"an empty DefaultSeries is no default series",
         [](TXmlNode A) { A.SetAttribute("DefaultSeries", std::string()); },
         [](TShowerDefaults& M) { EXPECT_FALSE(M.GetDefaultSeriesId().has_value()); }},
        {"without ShowDebugTab the value is kept", [](TXmlNode A) { A.RemoveAttribute("ShowDebugTab"); },
         [](TShowerDefaults& M) { EXPECT_TRUE(M.GetShowDebugTab()); }},
        {"without DoorWidth the door width is zero", [](TXmlNode A) { A.ChildNamed("DoorWidth").Remove(); },
         [](TShowerDefaults& M) { ExpectPair(M.GetDoorWidth(), 0, 0, "DoorWidth"); }},
        {"an ordinal outside the enumeration is kept as read",
         [](TXmlNode A) { A.SetAttribute("DoorIndicator", 7); },
         [](TShowerDefaults& M) { EXPECT_EQ(static_cast<int>(M.GetDoorIndicator()), 7); }},
        {"missing groups are left as they were",
         [](TXmlNode A) {
             // All five groups go at once. The document's own values for them are the construction
             // defaults, while the model holds others, so seeing the held ones proves that nothing
             // was read or reset.
             for (const char* group : {"Alerts", "Glass", "Hardware", "Junctions", "Clearances"}) {
                 A.ChildNamed(group).Remove();
             }
         },
         [](TShowerDefaults& M) {
             EXPECT_EQ(M.GetAlerts()->GetShowerPartFinishNotAssignedSeverity(),
                       TAlertDefaultSeverity::adsFailure);
             EXPECT_EQ(M.GetGlass()->GetStockPanelOrderFormText(), "held");
             EXPECT_TRUE(M.GetHardware()->GetUseWallFittingsWithHeadSupport());
             EXPECT_EQ(M.GetJunctions()->GetStraight(), 4);
             EXPECT_TRUE(M.GetClearances()->GetHardwareOverride());
         }},
        {"Glass without AutoSelectStockPanel resets the stock-door settings",
         [](TXmlNode A) { A.ChildNamed("Glass").RemoveAttribute("AutoSelectStockPanel"); },
         [](TShowerDefaults& M) {
             // Among these three, only the text differs beforehand, as "held"; the two flags are
             // already false. Its change to empty shows that the group was not simply kept, unlike
             // a group that is missing altogether.
             EXPECT_FALSE(M.GetGlass()->GetAutoSelectStockPanel());
             EXPECT_FALSE(M.GetGlass()->GetShowStockPanelOnOrderForm());
             EXPECT_EQ(M.GetGlass()->GetStockPanelOrderFormText(), "");
         }},
        {"Glass without CutoutsPerpendicular reads false",
         [](TXmlNode A) { A.ChildNamed("Glass").RemoveAttribute("CutoutsPerpendicular"); },
         [](TShowerDefaults& M) { EXPECT_FALSE(M.GetGlass()->GetCutoutsPerpendicular()); }},
        {"Glass without a glass header measurement reads it as zero",
         [](TXmlNode A) { A.ChildNamed("Glass").ChildNamed("GlassHeaderWidth").Remove(); },
         [](TShowerDefaults& M) {
             // The model held 4 and 120 from construction, so zero means a reset and not a kept
             // default. A missing measurement is thus treated differently from a missing group.
             ExpectPair(M.GetGlass()->GetGlassHeaderWidth(), 0, 0, "GlassHeaderWidth");
         }},
        {"Glass without Logo keeps the stamps",
         [](TXmlNode A) { A.ChildNamed("Glass").ChildNamed("Logo").Remove(); },
         [](TShowerDefaults& M) {
             EXPECT_EQ(M.GetGlass()->GetStampDefaults()->GetGlassStampList(),
                       (std::vector<std::string>{"Held"}));
             EXPECT_EQ(M.GetGlass()->GetStampDefaults()->GetGlassStampLogo(), "held logo");
         }},
        {"Logo without StampTypes leaves an empty list",
         [](TXmlNode A) { A.ChildNamed("Glass").ChildNamed("Logo").ChildNamed("StampTypes").Remove(); },
         [](TShowerDefaults& M) {
             // The model held one stamp and the document was written with two, so an empty list
             // means that reading cleared the old stamps even though it found no new ones.
             EXPECT_TRUE(M.GetGlass()->GetStampDefaults()->GetGlassStampList().empty());
         }},
        {"Logo with an empty or missing default stamp has none, without a logo element the logo is empty",
         [](TXmlNode A) {
             // Logo itself stays in the document, so its parts are read and the held "held logo"
             // gives way to empty. Removing Logo as a whole keeps the stamps, as the earlier case
             // shows.
             TXmlNode logo = A.ChildNamed("Glass").ChildNamed("Logo");
             logo.ChildNamed("DefaultGlassStamp").SetText("");
             logo.ChildNamed("GlassStampLogo").Remove();
         },
         [](TShowerDefaults& M) {
             EXPECT_FALSE(M.GetGlass()->GetStampDefaults()->GetDefaultGlassStamp().has_value());
             EXPECT_EQ(M.GetGlass()->GetStampDefaults()->GetGlassStampLogo(), "");
         }},
        {"Junctions without JunctionAngled keep all three",
         [](TXmlNode A) {
             TXmlNode junctions = A.ChildNamed("Junctions");
             junctions.RemoveAttribute("JunctionAngled");
             // JunctionSquare is still present and set to 1, yet the model keeps 4. JunctionAngled
             // decides for the whole group, and without it the other two are not looked at.
             junctions.SetAttribute("JunctionSquare", 1);
         },
         [](TShowerDefaults& M) {
             EXPECT_EQ(M.GetJunctions()->GetAngled(), 4);
             EXPECT_EQ(M.GetJunctions()->GetSquare(), 4);
             EXPECT_EQ(M.GetJunctions()->GetStraight(), 4);
         }},
    };
    const auto written = NewModel(); // the construction defaults, with a default series
    written->SetDefaultSeriesId(8);
    written->GetDoorWidth().Assign(30, 760);
    // Every case gets a fresh model and a fresh parse of the same text, so neither edits nor read
    // values carry over from one case to the next.
    for (const auto& c : cases) {
        const auto model = NewModel(); // what the model held before
        model->SetShowDebugTab(true);
        model->GetAlerts()->SetShowerPartFinishNotAssignedSeverity(TAlertDefaultSeverity::adsFailure);
        model->GetGlass()->SetStockPanelOrderFormText("held");
        model->GetGlass()->GetStampDefaults()->GetGlassStampList() = {"Held"};
        model->GetGlass()->GetStampDefaults()->SetGlassStampLogo("held logo");
        model->GetHardware()->SetUseWallFittingsWithHeadSupport(true);
        model->GetJunctions()->SetAngled(4);
        model->GetJunctions()->SetSquare(4);
        model->GetJunctions()->SetStraight(4);
        model->GetClearances()->SetHardwareOverride(true);
        model->SetClientXml(EditedDocument(*written, c.Edit));
        // The expectations in Check do not mention the case, so this adds its name to the failures
        // they report.
        SCOPED_TRACE(c.Name);
        c.Check(*model);
    }
}

// A read has to succeed completely or leave no trace. The faults are spread over the model's own
// attributes and its groups, so some come up after other parts have been read.
TEST_F(ShowerDefaults, ADocumentThatCannotBeReadChangesNothing) {
    struct Case {
        const char* Name;
        std::function<void(TXmlNode)> Edit;
    };
    // The range check on DoorIndicator is the size of a byte, not the enumeration: 256 fails here,
    // while 7 is kept as read in ReadRules. Values of the wrong form fail even where the attribute
    // may be absent, as with ShowDebugTab and DefaultSeries.
    const Case cases[] = {
        {"missing VoidMeasureSystem", [](TXmlNode A) { A.RemoveAttribute("VoidMeasureSystem"); }},
        {"missing VoidMeasureSystemPrecise",
         [](TXmlNode A) { A.RemoveAttribute("VoidMeasureSystemPrecise"); }},
        {"missing DoorIndicator", [](TXmlNode A) { A.RemoveAttribute("DoorIndicator"); }},
        {"DoorIndicator beyond a byte", [](TXmlNode A) { A.SetAttribute("DoorIndicator", 256); }},
        {"ShowDebugTab not a Boolean",
         [](TXmlNode A) { A.SetAttribute("ShowDebugTab", std::string("yes")); }},
        {"DefaultSeries not a number",
         [](TXmlNode A) { A.SetAttribute("DefaultSeries", std::string("x1")); }},
        {"a missing alert severity",
         [](TXmlNode A) { A.ChildNamed("Alerts").RemoveAttribute("ShowerPartFinishNotAssignedSeverity"); }},
        {"AutoSelectStockPanel without ShowStockPanelOnOrderForm",
         [](TXmlNode A) { A.ChildNamed("Glass").RemoveAttribute("ShowStockPanelOnOrderForm"); }},
        {"AutoSelectStockPanel without StockPanelOrderFormText",
         [](TXmlNode A) { A.ChildNamed("Glass").RemoveAttribute("StockPanelOrderFormText"); }},
        {"GlassLogoType not a number",
         [](TXmlNode A) { A.ChildNamed("Glass").SetAttribute("GlassLogoType", std::string("two")); }},
        {"JunctionAngled without JunctionStraight",
         [](TXmlNode A) { A.ChildNamed("Junctions").RemoveAttribute("JunctionStraight"); }},
        {"a hardware flag missing",
         [](TXmlNode A) { A.ChildNamed("Hardware").RemoveAttribute("HingeLoadingAdd3rd"); }},
        {"a clearance choice missing",
         [](TXmlNode A) { A.ChildNamed("Clearances").RemoveAttribute("DoorTopToTransom"); }},
        {"a measurement that is no number",
         [](TXmlNode A) {
             A.ChildNamed("Glass")
                 .ChildNamed("GlassHeaderWidth")
                 .SetAttribute("ValueMetric", std::string("wide"));
         }},
    };
    const auto written = NewModel();
    written->SetDefaultSeriesId(4);
    // The edited documents come first, in the order of the cases, followed by two raw texts that
    // do not parse. The loop below depends on that order for its names: the 14 cases take indexes
    // 0 to 13, and an index beyond them uses the text itself as its name.
    std::vector<std::string> documents;
    for (const auto& c : cases) {
        documents.push_back(EditedDocument(*written, c.Edit));
    }
    documents.push_back("<DocumentData><TShowerDefaults VoidMeasureSystem=\"1\""); // not XML
    documents.push_back("garbage");
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string name = i < std::size(cases) ? cases[i].Name : documents[i];
        const auto model = NewModel();
        Fill(*model);
        const std::string before = ToJson(model);
        try {
            // The JSON around the document is valid and lists the glass identifiers first. They
            // could be read before the document fails, so the check on 5 below shows that 74 was
            // not left behind.
            FromJson(model, JsonWith(documents[i]));
            // ADD_FAILURE lets the loop go on, so the comparisons below and the remaining
            // documents are still checked.
            ADD_FAILURE() << "accepted: " << name;
        } catch (const EkwException& e) {
            EXPECT_NE(std::string(e.what()).find("TShowerDefaults"), std::string::npos) << e.what();
        }
        // The JSON holds the document and the identifiers, so one comparison covers both halves of
        // the stored state.
        EXPECT_EQ(ToJson(model), before) << name;
        EXPECT_EQ(model->GetGlass()->GetProductId(), 5) << "the glass identifiers are kept too: " << name;
    }
}

// An empty document is no error, and the two parts of the JSON are independent in that case: the
// width of 30 and 760 survives, while productId becomes 74. When the document fails instead, the
// identifiers are kept too.
TEST_F(ShowerDefaults, AnEmptyDocumentKeepsTheValuesButTheGlassIdentifiersAreRead) {
    const auto model = NewModel();
    model->GetDoorWidth().Assign(30, 760);
    FromJson(model, JsonWith(""));
    ExpectPair(model->GetDoorWidth(), 30, 760, "DoorWidth");
    EXPECT_EQ(model->GetGlass()->GetProductId(), 74);
    EXPECT_EQ(model->GetGlass()->GetDefaultEdgeFinishId(), 70);
}

TEST_F(ShowerDefaults, TheOlderLayoutReadsTheGroupsFromTheirOlderNames) {
    const auto source = NewModel();
    Fill(*source);
    // Turns a current document into one of the older layout by renaming four groups. Their content
    // stays the same, so the values from Fill can be expected again under the older names.
    const std::string text = EditedDocument(*source, [](TXmlNode A) {
        A.ChildNamed("Alerts").Remove();
        // The first pair spells out its type so that the others can be plain braces; without it
        // the type of the list could not be deduced.
        for (const auto& [now, older] : {std::pair<const char*, const char*>{"Glass", "GlassSettings"},
                                         {"Hardware", "HardwareSettings"},
                                         {"Junctions", "JunctionSettings"},
                                         {"Clearances", "SpaceCushions"}}) {
            A.ChildNamed(now).Raw().set_name(older);
        }
        // A current-layout alert element next to the older groups is not read.
        A.AddChild("Alerts").SetAttribute("IndividualPartFinishNotAssignedSeverity", 2);
    });
    const auto model = NewModel();
    // The new model starts with hint here, so warning can only survive if the read leaves the
    // alerts alone.
    model->GetAlerts()->SetShowerPartFinishNotAssignedSeverity(TAlertDefaultSeverity::adsWarning);
    model->SetClientXml(text);
    EXPECT_EQ(model->GetGlass()->GetStampDefaults()->GetDefaultGlassStamp(),
              std::optional<std::string>("Laminated"));
    EXPECT_TRUE(model->GetGlass()->GetCutoutsPerpendicular());
    EXPECT_TRUE(model->GetHardware()->GetHingeAdd3rd());
    EXPECT_EQ(model->GetJunctions()->GetAngled(), 1);
    ExpectPair(model->GetClearances()->GetDoorBottom(), 0.375, 10, "DoorBottom");
    // The document offers 2 for this severity and the model still has off, its construction value,
    // which shows that the added Alerts element was passed over.
    EXPECT_EQ(model->GetAlerts()->GetIndividualPartFinishNotAssignedSeverity(),
              TAlertDefaultSeverity::adsOff);
    EXPECT_EQ(model->GetAlerts()->GetShowerPartFinishNotAssignedSeverity(), TAlertDefaultSeverity::adsWarning)
        << "the older layout keeps the alert severities";
}

// When Glass carries GlassLogoType, that number selects the default stamp and the Logo element
// beside it is not used. The list goes back to Tempered and TFA, with a custom text added only for
// type 3.
TEST_F(ShowerDefaults, TheOlderGlassLogoType) {
    struct Case {
        const char* LogoType;
        const char* CustomText; // nullptr: no attribute
        std::optional<std::string> DefaultStamp;
        std::vector<std::string> List;
    };
    // Type 3 with "Safety" makes it the default and appends it as the third stamp. Type 3 without
    // a text gives no default, type 0 ignores the text it comes with, and the unknown type 9 reads
    // as no default instead of failing.
    const Case cases[] = {
        {"1", nullptr, "Tempered", {"Tempered", "TFA"}},
        {"2", nullptr, "TFA", {"Tempered", "TFA"}},
        {"3", "Safety", "Safety", {"Tempered", "TFA", "Safety"}},
        {"3", nullptr, std::nullopt, {"Tempered", "TFA"}},
        {"0", "Safety", std::nullopt, {"Tempered", "TFA"}},
        {"9", nullptr, std::nullopt, {"Tempered", "TFA"}},
    };
    for (const auto& c : cases) {
        const auto model = NewModel();
        // The document is written after this call, so its Logo element says "mine" too. Ending up
        // with "logo" therefore means that reading restored the construction value, and neither
        // kept the old one nor read Logo.
        model->GetGlass()->GetStampDefaults()->SetGlassStampLogo("mine");
        const std::string text = EditedDocument(*model, [&](TXmlNode A) {
            TXmlNode glass = A.ChildNamed("Glass");
            glass.ChildNamed("Logo").SetAttribute("Ignored", true);
            glass.SetAttribute("GlassLogoType", std::string(c.LogoType));
            // A null text leaves the attribute out, which differs from an empty one. The test also
            // keeps a null pointer from reaching the string constructor, as does the choice in the
            // name below.
            if (c.CustomText != nullptr) {
                glass.SetAttribute("GlassLogoTypeCustomText", std::string(c.CustomText));
            }
        });
        model->SetClientXml(text);
        const auto stamps = model->GetGlass()->GetStampDefaults();
        const std::string name = std::string(c.LogoType) + " " + (c.CustomText ? c.CustomText : "(none)");
        EXPECT_EQ(stamps->GetDefaultGlassStamp(), c.DefaultStamp) << name;
        EXPECT_EQ(stamps->GetGlassStampList(), c.List) << name;
        EXPECT_EQ(stamps->GetGlassStampLogo(), "logo") << name;
        // Stamps are written as element names, so a custom text taken into the list has to be one
        // that the writer accepts.
        EXPECT_NO_THROW(model->GetClientXml()) << "the model can still be stored: " << name;
    }
}

// Each stamp in the list becomes an element such as <Tempered/>, so a stamp that is not an XML
// name would produce a document nobody can read back. Writing has to refuse it with an error that
// names the stamp.
TEST_F(ShowerDefaults, AStampThatIsNotAnXmlNameIsNeverWritten) {
    struct Case {
        std::string Stamp;
        bool Valid;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x84"
    // followed directly by 1 would be read as one longer escape. The length 3 in the last case
    // keeps the text after the NUL; without it the string would be just "a", which is a valid
    // name.
    const Case cases[] = {
        {"Tempered", true},
        {"_private", true},
        {":colon", true},
        {"a-b.c_d:e9", true},
        {"xmlStamp", true},
        {"Sécurité", true},
        {"\xC3\x84"
         "1",
         true}, // Ä1
        {"", false},
        {"Clear Glass", false},
        {"1st", false},
        {"-dash", false},
        {".dot", false},
        {"a&b", false},
        {"a<b", false},
        {"a\"b", false},
        {"a/b", false},
        {"\xFF"
         "abc",
         false}, // not UTF-8
        {"a\xC2\xA0"
         "b",
         false},                         // no-break space
        {"a\xC0\xAF", false},            // overlong form
        {std::string("a\0b", 3), false}, // a NUL would cut the name short
    };
    for (const auto& c : cases) {
        // The check the dialog asks before it adds a stamp is the one writing makes.
        EXPECT_EQ(IsXmlName(c.Stamp), c.Valid) << c.Stamp;
        const auto model = NewModel();
        // Adding straight to the list makes no check of its own visible here, so a bad stamp gets
        // as far as the writing step, where the refusal is expected.
        model->GetGlass()->GetStampDefaults()->GetGlassStampList().push_back(c.Stamp);
        if (c.Valid) {
            const auto fresh = NewModel();
            // A valid stamp has to come back byte for byte as the third entry, after the two from
            // construction, so acceptance alone is not enough.
            fresh->SetClientXml(model->GetClientXml());
            EXPECT_EQ(fresh->GetGlass()->GetStampDefaults()->GetGlassStampList(),
                      (std::vector<std::string>{"Tempered", "TFA", c.Stamp}))
                << c.Stamp;
            continue;
        }
        try {
            // Going through JSON shows that the refusal reaches the caller from inside the
            // serialiser and keeps its own exception type.
            ToJson(model);
            ADD_FAILURE() << "written: " << c.Stamp;
        } catch (const EkwValidationException& e) {
            // The stamp is searched for with its quotes, so the empty one has to appear as a pair
            // of quotes. The search uses the full length of the string, including the NUL in the
            // last case.
            EXPECT_NE(e.Message().find("\"" + c.Stamp + "\""), std::string::npos) << e.Message();
        }
    }
}
