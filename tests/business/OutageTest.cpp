#include "business/Outage.h"

#include "core/Exceptions.h"

#include "core/MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace vardell;

namespace {

class Outage : public TMeasuringSystemTest {};

// An outage of 12 mm / 1/2", with an elbow whose low part is 10 mm / 3/8" and high part
// 4 mm / 1/8".
void Fill(TOutage& AOutage, TOutageType AType) {
    AOutage.SetOutageType(AType);
    AOutage.Amount().Assign(0.5, 12);
    AOutage.Elbow().Height().Assign(40, 1000);
    AOutage.Elbow().LowOutage().Assign(0.375, 10);
    AOutage.Elbow().HighOutage().Assign(0.125, 4);
}

std::string Written(const TOutage& AOutage) {
    TXmlDocument document;
    AOutage.ToXml(document.CreateDocumentElement("Outage"));
    return document.ToString();
}

} // namespace

TEST_F(Outage, RelativeAmountInBothSystems) {
    struct TCase {
        TOutageType Type;
        double Metric;
        double Imperial;
    };
    const TCase cases[] = {
        {TOutageType::otNone, 0, 0},
        {TOutageType::otVertLeft, -12, -0.5},
        {TOutageType::otVertRight, 12, 0.5},
        {TOutageType::otHorzRise, 12, 0.5},
        {TOutageType::otHorzFall, -12, -0.5},
        {TOutageType::otElbowLeftLeft, -14, -0.5},
        {TOutageType::otElbowLeftRight, -6, -0.25},
        {TOutageType::otElbowRightLeft, 6, 0.25},
        {TOutageType::otElbowRightRight, 14, 0.5},
    };
    for (const TCase& c : cases) {
        TOutage outage;
        Fill(outage, c.Type);
        DefaultMeasuringSystem().SetMetric(true);
        EXPECT_DOUBLE_EQ(outage.RelativeAmount(), c.Metric) << OutageTypeText(c.Type);
        UseImperial();
        EXPECT_DOUBLE_EQ(outage.RelativeAmount(), c.Imperial) << OutageTypeText(c.Type);
    }
}

TEST_F(Outage, ElbowPartsLeanByTheElbowType) {
    struct TCase {
        TOutageType Type;
        double Low;
        double High;
    };
    const TCase cases[] = {
        {TOutageType::otElbowLeftLeft, -10, -4},
        {TOutageType::otElbowLeftRight, -10, 4},
        {TOutageType::otElbowRightLeft, 10, -4},
        {TOutageType::otElbowRightRight, 10, 4},
    };
    for (const TCase& c : cases) {
        TOutage outage;
        Fill(outage, c.Type);
        EXPECT_DOUBLE_EQ(outage.Elbow().GetRelativeLowOutage(), c.Low) << OutageTypeText(c.Type);
        EXPECT_DOUBLE_EQ(outage.Elbow().GetRelativeHighOutage(), c.High) << OutageTypeText(c.Type);
    }
    UseImperial();
    TOutage outage;
    Fill(outage, TOutageType::otElbowRightLeft);
    EXPECT_DOUBLE_EQ(outage.Elbow().GetRelativeLowOutage(), 0.375);
    EXPECT_DOUBLE_EQ(outage.Elbow().GetRelativeHighOutage(), -0.125);
}

TEST_F(Outage, ElbowPartsOfAPlainOutageAreAProgrammingError) {
    TOutage outage;
    Fill(outage, TOutageType::otHorzRise);
    EXPECT_THROW(outage.Elbow().GetRelativeLowOutage(), EkwDeveloperException);
    EXPECT_THROW(outage.Elbow().GetRelativeHighOutage(), EkwDeveloperException);
}

TEST_F(Outage, ZeroAmountCountsAsNoOutageUnlessAnElbow) {
    TOutage rise;
    rise.SetOutageType(TOutageType::otHorzRise);
    EXPECT_EQ(rise.OutageType(), TOutageType::otNone);
    EXPECT_EQ(rise.StoredOutageType(), TOutageType::otHorzRise);
    EXPECT_EQ(rise.AsString(true), "No Outage");
    EXPECT_EQ(Written(rise), "<?xml version=\"1.0\"?><Outage OutageType=\"0\"/>");

    TOutage elbow;
    elbow.SetOutageType(TOutageType::otElbowLeftRight);
    EXPECT_TRUE(elbow.IsElbow());
    EXPECT_EQ(elbow.OutageType(), TOutageType::otElbowLeftRight);

    rise.Amount().SetValue(3);
    EXPECT_EQ(rise.OutageType(), TOutageType::otHorzRise);
}

TEST_F(Outage, TextsInBothSystems) {
    struct TCase {
        TOutageType Type;
        bool Imperial;
        bool WithUnits;
        std::string Text;
    };
    const TCase cases[] = {
        {TOutageType::otHorzRise, false, true, "12mm Rise"},
        {TOutageType::otHorzFall, false, false, "12 Fall"},
        {TOutageType::otHorzRise, true, true, "1/2\" Rise"},
        {TOutageType::otHorzFall, true, false, "1/2 Fall"},
        {TOutageType::otVertLeft, false, true, "Error"},
        {TOutageType::otElbowRightRight, true, true, "Error"},
    };
    for (const TCase& c : cases) {
        DefaultMeasuringSystem().SetImperial(c.Imperial);
        TOutage outage;
        Fill(outage, c.Type);
        EXPECT_EQ(outage.AsString(c.WithUnits), c.Text);
    }
    TOutage none;
    none.SetOutageType(TOutageType::otVertLeft);
    EXPECT_EQ(none.AsString(true), "No Outage");
}

TEST_F(Outage, EqualComparesAmountAndTheOtherEffectiveType) {
    TOutage fall5;
    fall5.SetOutageType(TOutageType::otHorzFall);
    fall5.Amount().SetValue(5);
    TOutage otherFall5;
    otherFall5.SetOutageType(TOutageType::otHorzFall);
    otherFall5.Amount().SetValue(5);
    TOutage rise5;
    rise5.SetOutageType(TOutageType::otHorzRise);
    rise5.Amount().SetValue(5);
    TOutage fall6;
    fall6.SetOutageType(TOutageType::otHorzFall);
    fall6.Amount().SetValue(6);

    EXPECT_TRUE(fall5.Equal(otherFall5));
    EXPECT_FALSE(fall5.NotEqual(otherFall5));
    EXPECT_FALSE(fall5.Equal(rise5));
    EXPECT_TRUE(fall5.NotEqual(rise5));
    EXPECT_FALSE(fall5.Equal(fall6));

    // A zero amount reports no outage, so it only equals an outage stored as none.
    TOutage storedRise0;
    storedRise0.SetOutageType(TOutageType::otHorzRise);
    TOutage storedNone0;
    EXPECT_TRUE(storedNone0.Equal(storedRise0));
    EXPECT_FALSE(storedRise0.Equal(storedNone0));
}

TEST_F(Outage, RotationOfTheSymbol) {
    struct TCase {
        TElbowLocation Location;
        TOutageType Type;
        double Rotation;
    };
    const TCase cases[] = {
        {TElbowLocation::elNone, TOutageType::otNone, 0},
        {TElbowLocation::elNone, TOutageType::otVertRight, 0},
        {TElbowLocation::elNone, TOutageType::otVertLeft, 180},
        {TElbowLocation::elNone, TOutageType::otHorzRise, 90},
        {TElbowLocation::elNone, TOutageType::otHorzFall, 270},
        {TElbowLocation::elBefore, TOutageType::otElbowLeftLeft, 180},
        {TElbowLocation::elBefore, TOutageType::otElbowLeftRight, 180},
        {TElbowLocation::elBefore, TOutageType::otElbowRightLeft, 0},
        {TElbowLocation::elBefore, TOutageType::otElbowRightRight, 0},
        {TElbowLocation::elAfter, TOutageType::otElbowLeftLeft, 180},
        {TElbowLocation::elAfter, TOutageType::otElbowRightLeft, 180},
        {TElbowLocation::elAfter, TOutageType::otElbowLeftRight, 0},
        {TElbowLocation::elAfter, TOutageType::otElbowRightRight, 0},
    };
    for (const TCase& c : cases) {
        TOutage outage;
        outage.SetOutageType(c.Type);
        EXPECT_DOUBLE_EQ(outage.Rotation(c.Location), c.Rotation) << OutageTypeText(c.Type);
    }
    const std::pair<TElbowLocation, TOutageType> wrong[] = {
        {TElbowLocation::elNone, TOutageType::otElbowLeftLeft},
        {TElbowLocation::elBefore, TOutageType::otVertLeft},
        {TElbowLocation::elAfter, TOutageType::otNone},
    };
    for (const auto& [location, type] : wrong) {
        TOutage outage;
        outage.SetOutageType(type);
        EXPECT_THROW(outage.Rotation(location), EkwDeveloperException) << OutageTypeText(type);
    }
}

TEST_F(Outage, ClearResetsEverything) {
    TOutage outage;
    Fill(outage, TOutageType::otElbowLeftLeft);
    outage.Clear();
    EXPECT_EQ(outage.StoredOutageType(), TOutageType::otNone);
    EXPECT_EQ(outage.Amount().ValueMetric(), 0);
    EXPECT_EQ(outage.Elbow().Height().ValueImperial(), 0);
    EXPECT_EQ(outage.Elbow().LowOutage().ValueMetric(), 0);
    EXPECT_EQ(outage.Elbow().HighOutage().ValueImperial(), 0);
}

TEST_F(Outage, XmlRoundTrip) {
    TOutage outage;
    Fill(outage, TOutageType::otElbowRightLeft);
    const std::string text = Written(outage);
    EXPECT_NE(text.find("OutageType=\"7\""), std::string::npos);
    EXPECT_NE(text.find("<ElbowHeight ValueImperial=\"40.0\" ValueMetric=\"1000.0\""), std::string::npos)
        << text;

    const TXmlDocument document = TXmlDocument::Parse(text);
    TOutage read;
    read.FromXml(document.DocumentElement());
    EXPECT_EQ(read.StoredOutageType(), TOutageType::otElbowRightLeft);
    EXPECT_EQ(read.Amount().ValueImperial(), 0.5);
    EXPECT_EQ(read.Amount().ValueMetric(), 12);
    EXPECT_EQ(read.Elbow().Height().ValueMetric(), 1000);
    EXPECT_EQ(read.Elbow().LowOutage().ValueImperial(), 0.375);
    EXPECT_EQ(read.Elbow().HighOutage().ValueMetric(), 4);
    EXPECT_EQ(Written(read), text);
}

TEST_F(Outage, ReadingAMissingElementChangesNothing) {
    TOutage outage;
    Fill(outage, TOutageType::otHorzFall);
    outage.FromXml(TXmlNode());
    EXPECT_EQ(outage.StoredOutageType(), TOutageType::otHorzFall);
    EXPECT_EQ(outage.Amount().ValueMetric(), 12);
}

TEST_F(Outage, ReadingAnUnknownTypeFails) {
    for (const char* type : {"9", "-1", "x"}) {
        const TXmlDocument document = TXmlDocument::Parse(std::string("<Outage OutageType=\"") + type +
                                                          "\"><Amount ValueMetric=\"3\"/></Outage>");
        TOutage outage;
        EXPECT_THROW(outage.FromXml(document.DocumentElement()), EConvertError) << type;
        EXPECT_EQ(outage.StoredOutageType(), TOutageType::otNone) << type;
    }
    const TXmlDocument missing = TXmlDocument::Parse("<Outage/>");
    TOutage outage;
    EXPECT_THROW(outage.FromXml(missing.DocumentElement()), EConvertError);
}
