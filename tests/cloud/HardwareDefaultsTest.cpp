#include "models/HardwareDefaults.h"

#include "core/Exceptions.h"

#include "core/MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

class HardwareDefaults : public TMeasuringSystemTest {};

// The group written into an element of its own, as text.
std::string GroupText(const IXmlSerialisable& AGroup, const std::string& AName = "Group") {
    TXmlDocument document;
    AGroup.ToXml(document.CreateDocumentElement(AName));
    return document.ToString();
}

void ReadGroup(IXmlSerialisable& AGroup, const std::string& AText) {
    const TXmlDocument document = TXmlDocument::Parse(AText);
    AGroup.FromXml(document.DocumentElement());
}

// AGroup's element with AEdit applied, as text.
std::string EditedGroupText(const IXmlSerialisable& AGroup, const std::function<void(TXmlNode)>& AEdit) {
    TXmlDocument document = TXmlDocument::Parse(GroupText(AGroup));
    AEdit(document.DocumentElement());
    return document.ToString();
}

void ExpectPair(TZRValue& AValue, double AImperial, double AMetric, const std::string& AName) {
    EXPECT_DOUBLE_EQ(AValue.ValueImperial(), AImperial) << AName;
    EXPECT_DOUBLE_EQ(AValue.ValueMetric(), AMetric) << AName;
}

using TThresholdGetter = std::shared_ptr<IThreshold> (IHardwareDefaults::*)() const;

struct TThresholdCase {
    const char* Element;
    TThresholdGetter Getter;
};

const TThresholdCase cThresholds[] = {
    {"SetdownHinge1", &IHardwareDefaults::GetHingeSetDown1},
    {"SetdownHingeElse", &IHardwareDefaults::GetHingeSetDownElse},
    {"ThresholdClampInset1", &IHardwareDefaults::GetClampInset1},
    {"ThresholdClampInsetElse", &IHardwareDefaults::GetClampInsetElse},
    {"ThresholdClampRise1", &IHardwareDefaults::GetClampRise1},
    {"ThresholdClampRise2", &IHardwareDefaults::GetClampRise2},
    {"ThresholdClampRiseElse", &IHardwareDefaults::GetClampRiseElse},
    {"ThresholdClampRun1", &IHardwareDefaults::GetClampRun1},
    {"ThresholdClampRun2", &IHardwareDefaults::GetClampRun2},
    {"ThresholdClampRunElse", &IHardwareDefaults::GetClampRunElse},
    {"ThresholdNotchRise1", &IHardwareDefaults::GetNotchRise1},
    {"ThresholdNotchRiseElse", &IHardwareDefaults::GetNotchRiseElse},
    {"ThresholdNotchRun1", &IHardwareDefaults::GetNotchRun1},
    {"ThresholdNotchRunElse", &IHardwareDefaults::GetNotchRunElse},
};

using TMeasurementGetter = TZRValue& (IClearanceDefaults::*)();

struct TCushionCase {
    const char* Name;
    TMeasurementGetter Getter;
    double Imperial;
    double Metric;
};

const TCushionCase cCushions[] = {
    {"DoorBottom", &IClearanceDefaults::GetDoorBottom, 0.25, 8},
    {"DoorHingeSide", &IClearanceDefaults::GetDoorHingeSide, 0.125, 3},
    {"DoorHandleSide", &IClearanceDefaults::GetDoorHandleSide, 0.125, 2},
    {"DoorCeiling", &IClearanceDefaults::GetDoorCeiling, 0, 0},
    {"FixedPanelFloor", &IClearanceDefaults::GetFixedPanelFloor, 0.125, 2},
    {"FixedPanelCeiling", &IClearanceDefaults::GetFixedPanelCeiling, 0.125, 2},
    {"FixedPanelWall", &IClearanceDefaults::GetFixedPanelWall, 0.125, 2},
    {"FixedPanelGlass", &IClearanceDefaults::GetFixedPanelGlass, 0.125, 2},
    {"FixedTransomDoor", &IClearanceDefaults::GetFixedTransomDoor, 0.25, 8},
    {"OperableTransomTop", &IClearanceDefaults::GetOperableTransomTop, 0.125, 3},
    {"OperableTransomDoor", &IClearanceDefaults::GetOperableTransomDoor, 0.25, 8},
};

// Hardware values unlike the construction defaults, with every threshold different.
void FillHardware(THardwareDefaults& AHardware) {
    double n = 1;
    for (const auto& c : cThresholds) {
        const auto threshold = (AHardware.*c.Getter)();
        threshold->GetThreshold().Assign(10 + n, 250 + n);
        threshold->GetValue().Assign(n / 16, n);
        ++n;
    }
    AHardware.SetClampCentreWhenSingle(false);
    AHardware.SetHingeAdd3rd(true);
    AHardware.SetCentreHandlesOnDoorsLessThan(true);
    AHardware.SetUseWallFittingsWithHeadSupport(true);
    AHardware.GetAlignToTolerance().Assign(2.5, 60);
    AHardware.GetHandleOffsetFromBottom().Assign(40, 1050);
    AHardware.GetHandleInsetFromEdge().Assign(0, 75);
    AHardware.GetCentreHandlesOnDoorsLessThanValue().Assign(60, 1500);
}

} // namespace

TEST_F(HardwareDefaults, HardwareConstructionDefaults) {
    THardwareDefaults hardware;
    EXPECT_TRUE(hardware.GetClampCentreWhenSingle());
    EXPECT_FALSE(hardware.GetHingeAdd3rd());
    EXPECT_FALSE(hardware.GetCentreHandlesOnDoorsLessThan());
    EXPECT_FALSE(hardware.GetUseWallFittingsWithHeadSupport());
    ExpectPair(hardware.GetAlignToTolerance(), 4, 100, "AlignToTolerance");
    ExpectPair(hardware.GetHandleOffsetFromBottom(), 30, 1000, "HandleOffsetFromBottom");
    ExpectPair(hardware.GetHandleInsetFromEdge(), 3, 80, "HandleInsetFromEdge");
    ExpectPair(hardware.GetCentreHandlesOnDoorsLessThanValue(), 0, 0, "CentreHandlesOnDoorsLessThanValue");
    for (const auto& c : cThresholds) {
        const auto threshold = (hardware.*c.Getter)();
        ASSERT_NE(threshold, nullptr) << c.Element;
        ExpectPair(threshold->GetThreshold(), 0, 0, c.Element);
        ExpectPair(threshold->GetValue(), 0, 0, c.Element);
    }
}

TEST_F(HardwareDefaults, ChangingOneThresholdChangesNoOther) {
    THardwareDefaults hardware;
    for (const auto& changed : cThresholds) {
        THardwareDefaults fresh;
        (fresh.*changed.Getter)()->GetValue().Assign(1.0, 2.0);
        (fresh.*changed.Getter)()->GetThreshold().Assign(30.0, 800.0);
        for (const auto& other : cThresholds) {
            if (other.Getter == changed.Getter) {
                ExpectPair((fresh.*other.Getter)()->GetValue(), 1, 2, changed.Element);
                continue;
            }
            ExpectPair((fresh.*other.Getter)()->GetValue(), 0, 0,
                       std::string(other.Element) + " after changing " + changed.Element);
            ExpectPair((fresh.*other.Getter)()->GetThreshold(), 0, 0,
                       std::string(other.Element) + " after changing " + changed.Element);
        }
    }
    EXPECT_EQ(hardware.GetClampRise1(), hardware.GetClampRise1()) << "the getter hands out the held object";
}

TEST_F(HardwareDefaults, HardwareWritesItsElementInOrder) {
    THardwareDefaults hardware;
    hardware.GetClampRise1()->GetThreshold().Assign(48, 1200);
    hardware.GetClampRise1()->GetValue().Assign(0, 1);
    EXPECT_EQ(GroupText(hardware, "Hardware"),
              "<?xml version=\"1.0\"?><Hardware HingeLoadingAdd3rd=\"false\" "
              "UseWallFittingsWithHeadSupport=\"false\" ClampCentreWhenSingle=\"true\" "
              "CentreHandlesOnDoorsLessThan=\"false\"><AlignToTolerance ValueImperial=\"4.0\" "
              "ValueMetric=\"100.0\"/><SetdownHinge1/><SetdownHingeElse/><ThresholdClampInset1/>"
              "<ThresholdClampInsetElse/><ThresholdClampRise1><Threshold ValueImperial=\"48.0\" "
              "ValueMetric=\"1200.0\"/><Value ValueMetric=\"1.0\"/></ThresholdClampRise1>"
              "<ThresholdClampRise2/><ThresholdClampRiseElse/><ThresholdClampRun1/><ThresholdClampRun2/>"
              "<ThresholdClampRunElse/><ThresholdNotchRise1/><ThresholdNotchRiseElse/><ThresholdNotchRun1/>"
              "<ThresholdNotchRunElse/><HandleOffsetFromBottom ValueImperial=\"30.0\" "
              "ValueMetric=\"1000.0\"/><HandleInsetFromEdge ValueImperial=\"3.0\" ValueMetric=\"80.0\"/>"
              "</Hardware>");
}

TEST_F(HardwareDefaults, HardwareRoundTripsIntoAFreshGroup) {
    THardwareDefaults hardware;
    FillHardware(hardware);
    THardwareDefaults fresh;
    ReadGroup(fresh, GroupText(hardware));
    EXPECT_EQ(GroupText(fresh), GroupText(hardware));
    EXPECT_TRUE(fresh.GetHingeAdd3rd());
    EXPECT_FALSE(fresh.GetClampCentreWhenSingle());
    ExpectPair(fresh.GetNotchRunElse()->GetThreshold(), 24, 264, "NotchRunElse");
    ExpectPair(fresh.GetHandleInsetFromEdge(), 0, 75, "HandleInsetFromEdge");
}

TEST_F(HardwareDefaults, HardwareReadRules) {
    struct Case {
        const char* Name;
        std::function<void(TXmlNode)> Edit;
        bool Fails;
        std::function<void(THardwareDefaults&)> Check;
    };
    const Case cases[] = {
        {"a missing threshold element keeps the threshold",
         [](TXmlNode ANode) { ANode.ChildNamed("ThresholdClampRun2").Remove(); }, false,
         [](THardwareDefaults& AHardware) {
             ExpectPair(AHardware.GetClampRun2()->GetThreshold(), 7, 7, "Threshold");
             ExpectPair(AHardware.GetClampRun2()->GetValue(), 0.5, 2, "Value");
         }},
        {"an empty threshold element gives zero threshold and count",
         [](TXmlNode ANode) {
             TXmlNode run2 = ANode.ChildNamed("ThresholdClampRun2");
             run2.ChildNamed("Threshold").Remove();
             run2.ChildNamed("Value").Remove();
         },
         false,
         [](THardwareDefaults& AHardware) {
             ExpectPair(AHardware.GetClampRun2()->GetThreshold(), 0, 0, "Threshold");
             ExpectPair(AHardware.GetClampRun2()->GetValue(), 0, 0, "Value");
         }},
        {"a missing measurement reads as zero although its default is not",
         [](TXmlNode ANode) { ANode.ChildNamed("HandleOffsetFromBottom").Remove(); }, false,
         [](THardwareDefaults& AHardware) {
             ExpectPair(AHardware.GetHandleOffsetFromBottom(), 0, 0, "offset");
         }},
        {"missing HingeLoadingAdd3rd", [](TXmlNode ANode) { ANode.RemoveAttribute("HingeLoadingAdd3rd"); },
         true, nullptr},
        {"missing UseWallFittingsWithHeadSupport",
         [](TXmlNode ANode) { ANode.RemoveAttribute("UseWallFittingsWithHeadSupport"); }, true, nullptr},
        {"missing ClampCentreWhenSingle",
         [](TXmlNode ANode) { ANode.RemoveAttribute("ClampCentreWhenSingle"); }, true, nullptr},
        {"missing CentreHandlesOnDoorsLessThan",
         [](TXmlNode ANode) { ANode.RemoveAttribute("CentreHandlesOnDoorsLessThan"); }, true, nullptr},
    };
    THardwareDefaults written; // what the document carries
    THardwareDefaults held;    // what the group held before
    held.GetClampRun2()->GetThreshold().Assign(7, 7);
    held.GetClampRun2()->GetValue().Assign(0.5, 2);
    written.GetClampRun2()->GetThreshold().Assign(20, 500);
    written.GetClampRun2()->GetValue().Assign(0.125, 1);
    for (const auto& c : cases) {
        THardwareDefaults hardware;
        ReadGroup(hardware, GroupText(held));
        const std::string text = EditedGroupText(written, c.Edit);
        if (c.Fails) {
            EXPECT_THROW(ReadGroup(hardware, text), EConvertError) << c.Name;
            continue;
        }
        ReadGroup(hardware, text);
        SCOPED_TRACE(c.Name);
        c.Check(hardware);
    }
}

TEST_F(HardwareDefaults, AClampCountEnteredInOneSystemStaysInThatSystem) {
    THardwareDefaults hardware;
    hardware.GetClampRise2()->GetValue().Assign(2.0); // entered under metric
    hardware.GetClampRun1()->GetValue().Assign(0.0);
    const std::string text = GroupText(hardware);
    EXPECT_NE(text.find("<ThresholdClampRise2><Value ValueMetric=\"2.0\"/></ThresholdClampRise2>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<ThresholdClampRun1/>"), std::string::npos) << "a count of 0 leaves no element";

    THardwareDefaults fresh;
    fresh.GetClampRun1()->GetValue().Assign(1, 1);
    ReadGroup(fresh, text);
    EXPECT_DOUBLE_EQ(fresh.GetClampRise2()->GetValue().Value(), 2);
    EXPECT_DOUBLE_EQ(fresh.GetClampRun1()->GetValue().Value(), 0);
    UseImperial();
    EXPECT_DOUBLE_EQ(fresh.GetClampRise2()->GetValue().Value(), 0) << "no count was entered in inches";
}

TEST_F(HardwareDefaults, ClearanceConstructionDefaultsAndClear) {
    TClearanceDefaults clearances;
    for (const auto& c : cCushions) {
        ExpectPair((clearances.*c.Getter)(), c.Imperial, c.Metric, c.Name);
    }
    ExpectPair(clearances.GetSliderOverlap(), 2, 50, "SliderOverlap");
    EXPECT_FALSE(clearances.GetHardwareOverride());
    EXPECT_EQ(clearances.GetDoorBottomToTransom(), 1);
    EXPECT_EQ(clearances.GetDoorTopToTransom(), 1);

    clearances.SetHardwareOverride(true);
    clearances.SetDoorBottomToTransom(2);
    clearances.SetDoorTopToTransom(3);
    clearances.Clear();
    for (const auto& c : cCushions) {
        ExpectPair((clearances.*c.Getter)(), 0, 0, c.Name);
    }
    ExpectPair(clearances.GetSliderOverlap(), 2, 50, "the slider overlap is no cushion");
    EXPECT_TRUE(clearances.GetHardwareOverride());
    EXPECT_EQ(clearances.GetDoorBottomToTransom(), 2);
    EXPECT_EQ(clearances.GetDoorTopToTransom(), 3);
}

TEST_F(HardwareDefaults, ClearancesWriteTheirElementInOrder) {
    TClearanceDefaults clearances;
    clearances.GetDoorCeiling().Assign(0.0625, 1);
    EXPECT_EQ(GroupText(clearances, "Clearances"),
              "<?xml version=\"1.0\"?><Clearances HardwareOverride=\"false\" DoorBottomToTransom=\"1\" "
              "DoorTopToTransom=\"1\">"
              "<CushionFixedPanelGlass ValueImperial=\"0.125\" ValueMetric=\"2.0\"/>"
              "<CushionFixedPanelCeiling ValueImperial=\"0.125\" ValueMetric=\"2.0\"/>"
              "<CushionFixedPanelFloor ValueImperial=\"0.125\" ValueMetric=\"2.0\"/>"
              "<CushionFixedPanelWall ValueImperial=\"0.125\" ValueMetric=\"2.0\"/>"
              "<CushionDoorHingeSide ValueImperial=\"0.125\" ValueMetric=\"3.0\"/>"
              "<CushionDoorNonHingeSide ValueImperial=\"0.125\" ValueMetric=\"2.0\"/>"
              "<CushionDoorTop ValueImperial=\"0.0625\" ValueMetric=\"1.0\"/>"
              "<CushionDoorBottom ValueImperial=\"0.25\" ValueMetric=\"8.0\"/>"
              "<CushionFixedTransomDoor ValueImperial=\"0.25\" ValueMetric=\"8.0\"/>"
              "<CushionOperableTransomTop ValueImperial=\"0.125\" ValueMetric=\"3.0\"/>"
              "<CushionOperableTransomDoor ValueImperial=\"0.25\" ValueMetric=\"8.0\"/>"
              "<SliderOverlap ValueImperial=\"2.0\" ValueMetric=\"50.0\"/></Clearances>");
}

TEST_F(HardwareDefaults, ClearancesRoundTripIntoAFreshGroup) {
    TClearanceDefaults clearances;
    double n = 1;
    for (const auto& c : cCushions) {
        (clearances.*c.Getter)().Assign(n / 16, n);
        ++n;
    }
    clearances.GetSliderOverlap().Assign(3, 75);
    clearances.SetHardwareOverride(true);
    clearances.SetDoorBottomToTransom(2);
    clearances.SetDoorTopToTransom(3);
    TClearanceDefaults fresh;
    ReadGroup(fresh, GroupText(clearances));
    EXPECT_EQ(GroupText(fresh), GroupText(clearances));
    ExpectPair(fresh.GetDoorHandleSide(), 3.0 / 16, 3, "DoorHandleSide");
    EXPECT_EQ(fresh.GetDoorTopToTransom(), 3);
}

TEST_F(HardwareDefaults, ClearanceReadRules) {
    struct Case {
        const char* Name;
        bool Imperial; // the measuring system while reading
        std::function<void(TClearanceDefaults&)> Written;
        std::function<void(TXmlNode)> Edit;
        std::function<void(TClearanceDefaults&)> Check;
    };
    const auto noChange = [](TClearanceDefaults&) {};
    const auto noEdit = [](TXmlNode) {};
    const Case cases[] = {
        {"without SliderOverlap the slider overlap is 2 inches and 50 mm", false,
         [](TClearanceDefaults& A) { A.GetSliderOverlap().Assign(3, 90); },
         [](TXmlNode ANode) { ANode.ChildNamed("SliderOverlap").Remove(); },
         [](TClearanceDefaults& A) { ExpectPair(A.GetSliderOverlap(), 2, 50, "SliderOverlap"); }},
        {"a zero slider overlap is written as none and reads as the default", false,
         [](TClearanceDefaults& A) { A.GetSliderOverlap().Assign(0.0, 0.0); }, noEdit,
         [](TClearanceDefaults& A) { ExpectPair(A.GetSliderOverlap(), 2, 50, "SliderOverlap"); }},
        {"a door gap equal to the slider overlap in metric reads as 1/4 inch and 8 mm", false,
         [](TClearanceDefaults& A) {
             A.GetSliderOverlap().Assign(2, 50);
             A.GetOperableTransomDoor().Assign(1, 50);
         },
         noEdit, [](TClearanceDefaults& A) { ExpectPair(A.GetOperableTransomDoor(), 0.25, 8, "door gap"); }},
        {"a door gap equal to the slider overlap only in inches is kept under metric", false,
         [](TClearanceDefaults& A) {
             A.GetSliderOverlap().Assign(2, 50);
             A.GetOperableTransomDoor().Assign(2, 40);
         },
         noEdit, [](TClearanceDefaults& A) { ExpectPair(A.GetOperableTransomDoor(), 2, 40, "door gap"); }},
        {"a door gap equal to the slider overlap in inches reads as the default under imperial", true,
         [](TClearanceDefaults& A) {
             A.GetSliderOverlap().Assign(2, 50);
             A.GetOperableTransomDoor().Assign(2, 40);
         },
         noEdit, [](TClearanceDefaults& A) { ExpectPair(A.GetOperableTransomDoor(), 0.25, 8, "door gap"); }},
        {"a door gap compared with the default overlap when SliderOverlap is missing", false,
         [](TClearanceDefaults& A) {
             A.GetSliderOverlap().Assign(3, 90);
             A.GetOperableTransomDoor().Assign(0.5, 50);
         },
         [](TXmlNode ANode) { ANode.ChildNamed("SliderOverlap").Remove(); },
         [](TClearanceDefaults& A) { ExpectPair(A.GetOperableTransomDoor(), 0.25, 8, "door gap"); }},
        {"without a ceiling clearance ceiling and floor take the wall clearance", false,
         [](TClearanceDefaults& A) {
             A.GetFixedPanelWall().Assign(0.1875, 5);
             A.GetFixedPanelFloor().Assign(1, 25);
         },
         [](TXmlNode ANode) { ANode.ChildNamed("CushionFixedPanelCeiling").Remove(); },
         [](TClearanceDefaults& A) {
             ExpectPair(A.GetFixedPanelCeiling(), 0.1875, 5, "ceiling");
             ExpectPair(A.GetFixedPanelFloor(), 0.1875, 5, "floor, although the document has one");
         }},
        {"with a ceiling clearance a missing floor clearance reads as zero", false, noChange,
         [](TXmlNode ANode) { ANode.ChildNamed("CushionFixedPanelFloor").Remove(); },
         [](TClearanceDefaults& A) {
             ExpectPair(A.GetFixedPanelFloor(), 0, 0, "floor");
             ExpectPair(A.GetFixedPanelCeiling(), 0.125, 2, "ceiling");
         }},
        {"a missing cushion reads as zero although its default is not", false, noChange,
         [](TXmlNode ANode) { ANode.ChildNamed("CushionDoorBottom").Remove(); },
         [](TClearanceDefaults& A) { ExpectPair(A.GetDoorBottom(), 0, 0, "door bottom"); }},
    };
    for (const auto& c : cases) {
        TClearanceDefaults written;
        c.Written(written);
        const std::string text = EditedGroupText(written, c.Edit);
        if (c.Imperial) {
            UseImperial();
        }
        TClearanceDefaults clearances;
        ReadGroup(clearances, text);
        DefaultMeasuringSystem().SetMetric(true);
        SCOPED_TRACE(c.Name);
        c.Check(clearances);
    }
}

TEST_F(HardwareDefaults, ClearanceRequiredAttributes) {
    struct Case {
        const char* Name;
        std::function<void(TXmlNode)> Edit;
    };
    const Case cases[] = {
        {"missing HardwareOverride", [](TXmlNode ANode) { ANode.RemoveAttribute("HardwareOverride"); }},
        {"missing DoorBottomToTransom", [](TXmlNode ANode) { ANode.RemoveAttribute("DoorBottomToTransom"); }},
        {"missing DoorTopToTransom", [](TXmlNode ANode) { ANode.RemoveAttribute("DoorTopToTransom"); }},
        {"HardwareOverride not a Boolean",
         [](TXmlNode ANode) { ANode.SetAttribute("HardwareOverride", std::string("often")); }},
        {"DoorTopToTransom beyond a byte",
         [](TXmlNode ANode) { ANode.SetAttribute("DoorTopToTransom", 257); }},
        {"DoorBottomToTransom negative",
         [](TXmlNode ANode) { ANode.SetAttribute("DoorBottomToTransom", -1); }},
    };
    for (const auto& c : cases) {
        TClearanceDefaults clearances;
        EXPECT_THROW(ReadGroup(clearances, EditedGroupText(TClearanceDefaults(), c.Edit)), EConvertError)
            << c.Name;
    }
    TClearanceDefaults clearances;
    ReadGroup(clearances, EditedGroupText(TClearanceDefaults(), [](TXmlNode ANode) {
                  ANode.SetAttribute("DoorTopToTransom", 255);
              }));
    EXPECT_EQ(clearances.GetDoorTopToTransom(), 255) << "any byte is kept as read";
}

TEST_F(HardwareDefaults, RegistersTheGroupsTransient) {
    TContainer container;
    RegisterHardwareDefaults(container);
    container.Build();
    const auto hardware = container.Resolve<IHardwareDefaults>();
    ASSERT_NE(dynamic_cast<THardwareDefaults*>(hardware.get()), nullptr);
    EXPECT_NE(container.Resolve<IHardwareDefaults>(), hardware);
    const auto threshold = container.Resolve<IThreshold>();
    ASSERT_NE(dynamic_cast<TThreshold*>(threshold.get()), nullptr);
    EXPECT_NE(container.Resolve<IThreshold>(), threshold);
    const auto clearances = container.Resolve<IClearanceDefaults>();
    ASSERT_NE(dynamic_cast<TClearanceDefaults*>(clearances.get()), nullptr);
    EXPECT_NE(container.Resolve<IClearanceDefaults>(), clearances);
}
