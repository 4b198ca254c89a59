// The demo jobs' designs as the demo account opens them in the design editor: each one is whole
// (its site measures entered, the account's default glass, its hardware placed), so that a
// recalculation leaves nothing that stops a save and the edited design is stored.
#include "designer/ShowerEditorFixture.h"

#include "business/Alerts.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "models/ShowerDefaultsIntf.h"

namespace vardell {

namespace {

using DemoDesignsTest = TShowerEditorTest;

struct TDemoDesignCase {
    const char* Job;
    TShowerType Type;
    std::vector<TPanelType> Panels; // in the design's list, left to right
    // There is one angle fewer than panels standing side by side. The transom panel is in the list
    // of panels but adds no junction, so the four panels of "Loft wet room" go with two angles.
    std::vector<double> Angles;     // of the junctions, left to right
    bool DoubleTransom;             // one fixed transom over the pair of doors
};

const TDemoDesignCase cDemoDesigns[] = {
    {"Main bathroom",
     TShowerType::stSwing,
     {TPanelType::SidePanel, TPanelType::DoorHingedLeft, TPanelType::ReturnPanel},
     {180, 90},
     false},
    {"Show home en-suite",
     TShowerType::stSlider,
     {TPanelType::SidePanel, TPanelType::DoorHingedLeft},
     {180},
     false},
    {"Loft wet room",
     TShowerType::stSwing,
     {TPanelType::SidePanel, TPanelType::DoorHingedLeft, TPanelType::TransomPanel,
      TPanelType::DoorHingedRight},
     {180, 180},
     true},
};

// The messages of the alerts that would still stop a save once every alert a user may ignore
// was ignored.
std::vector<std::string> UnignorableAlerts(TShower& AShower) {
    // The result is a list of texts rather than a count, so a failed comparison with the empty
    // list prints which alerts are in the way.
    std::vector<std::string> messages;
    for (int i = 0; i < AShower.Alerts().Count(); ++i) {
        TAlertBase& alert = *AShower.Alerts()[i];
        if (alert.AllowSave())
            continue;
        // Only a critical alert is ignored here, and AllowSave is then asked again, because the
        // alert may still refuse. This changes the shower's own alerts, so a check of the
        // untouched alerts has to come before a call of this function.
        if (alert.Severity() == TAlertSeverity::asCritical)
            alert.Ignore();
        if (!alert.AllowSave())
            messages.push_back(alert.ClassName() + ": " + alert.Message());
    }
    return messages;
}

// The measures of the design whose length is not above 0, as "kind on panel.edge".
std::vector<std::string> MeasuresWithoutLength(const TShower& AShower) {
    std::vector<std::string> empty;
    for (const auto& measure : AShower.TightMeasures()) {
        // Both stored values have to be above 0. A measure with 900 mm but 0 inches is still
        // reported, as the two are kept separately.
        if (measure->StoredLength().ValueMetric() > 0 && measure->StoredLength().ValueImperial() > 0)
            continue;
        std::string where = "kind " + std::to_string(static_cast<int>(measure->Kind()));
        // The cast to TTightMeasure is made only for a measure that is not composite, and even
        // then the edge may be null. A measure of kind 1 on edge 2 of panel 0 gives "kind 1 on
        // 0.2"; without an edge it stays "kind 1".
        if (!measure->IsComposite())
            if (const ITightMeasureEdge* edge = static_cast<const TTightMeasure&>(*measure).Edge())
                where +=
                    " on " + std::to_string(edge->PanelIndex()) + "." + std::to_string(edge->EdgeIndex());
        empty.push_back(where);
    }
    return empty;
}

TEST_F(DemoDesignsTest, EachDemoDesignRecalculatesWholeWithTheAccountsGlassAndItsHardware) {
    const int defaultGlass = Cache->GetMyAccount()->GetShowerDefaults()->GetGlass()->GetProductId();
    ASSERT_GT(defaultGlass, 0) << "the demo account has a default glass product";
    for (const TDemoDesignCase& c : cDemoDesigns) {
        SCOPED_TRACE(c.Job);
        TfrmBOShowerEditor& editor = OpenEditor(c.Job);
        TShower& shower = *editor.Shower();
        // The stored state is checked first. The update bracket after it changes nothing and
        // closes at once, so the checks that follow look at the result of a recalculation alone.
        EXPECT_TRUE(shower.IsValid()) << "as stored";
        { TShowerUpdate update(&shower); }

        EXPECT_TRUE(shower.IsValid());
        // This has to stand before UnignorableAlerts, which marks critical alerts as ignored and
        // could make the same check pass afterwards.
        EXPECT_TRUE(shower.Alerts().AllowSave()) << shower.Alerts().ToString();
        EXPECT_EQ(UnignorableAlerts(shower), std::vector<std::string>{});
        EXPECT_GT(shower.TightMeasures().Count(), 0);
        // Comparing with an empty list instead of testing for emptiness makes a failure name the
        // measures and their edges.
        EXPECT_EQ(MeasuresWithoutLength(shower), std::vector<std::string>{});

        EXPECT_EQ(shower.Glass().Id(), defaultGlass);
        for (const auto& panel : shower.Panels()) {
            // Panels without glass are left out, since the default glass product has no meaning
            // for them.
            if (panel->IsGlass()) {
                EXPECT_EQ(panel->Glass().Id(), defaultGlass) << "panel " << panel->Index();
            }
        }

        EXPECT_TRUE(shower.AutoHardware());
        ASSERT_GT(shower.Parts().Count(), 0);
        for (const auto& part : shower.Parts()) {
            EXPECT_TRUE(part->AutoAdded()) << part->ItemCode();
            EXPECT_GT(part->Id(), 0) << part->ItemCode() << " is a part of the account's catalogue";
        }

        // The layout as the other tests know it.
        EXPECT_EQ(shower.ShowerType(), c.Type);
        EXPECT_TRUE(shower.LeftWall());
        EXPECT_TRUE(shower.RightWall());
        std::vector<TPanelType> panels;
        for (const auto& panel : shower.Panels())
            panels.push_back(panel->PanelType());
        // The whole list is compared, so a missing, extra or reordered panel fails as well as a
        // wrong type.
        EXPECT_EQ(panels, c.Panels);
        std::vector<double> angles;
        for (const auto& junction : shower.Junctions())
            angles.push_back(junction->Angle());
        EXPECT_EQ(angles, c.Angles);
        // This is fatal on a mismatch because the first transom is read just below.
        ASSERT_EQ(shower.Transoms().Count(), c.DoubleTransom ? 1 : 0);
        if (c.DoubleTransom) {
            const TTransom& transom = *shower.Transoms()[0];
            EXPECT_EQ(transom.TransomType(), TTransomType::FixedTransom);
            ASSERT_NE(transom.LeftDoor(), nullptr);
            ASSERT_NE(transom.RightDoor(), nullptr);
            EXPECT_EQ(transom.LeftDoor()->PanelType(), TPanelType::DoorHingedLeft);
            EXPECT_EQ(transom.RightDoor()->PanelType(), TPanelType::DoorHingedRight);
            ASSERT_NE(transom.Panel(), nullptr);
            EXPECT_TRUE(transom.Panel()->IsTransom());
        }
        Editor.reset();
    }
}

TEST_F(DemoDesignsTest, AnEditedDemoDesignIsSavedOnceRecalculated) {
    for (const TDemoDesignCase& c : cDemoDesigns) {
        SCOPED_TRACE(c.Job);
        TfrmBOShowerEditor& editor = OpenEditor(c.Job);
        TShower& shower = *editor.Shower();
        // The id is copied out now, as the editor and its job are gone by the time the stored job
        // is fetched.
        const TVariant id = editor.Job()->GetId();
        // The first base measure 20 mm longer, as entered on the schematic.
        TTightMeasureBase* base = nullptr;
        // The test for null keeps the first match, and later base measures are passed over.
        for (const auto& measure : shower.TightMeasures())
            if (base == nullptr && !measure->IsComposite() && measure->Kind() == TTightMeasureKind::tmkBase)
                base = measure.get();
        ASSERT_NE(base, nullptr);
        // The design read back from the server consists of other objects, so the measure is found
        // again by its Index and not by its pointer.
        const int baseIndex = base->Index();
        const double length = base->StoredLength().ValueMetric() + 20;
        {
            TShowerUpdate update(&shower);
            // Both units are written so that they agree: a base of 1000 mm becomes 1020 mm and
            // about 40.157 inches. The bracket around it makes the recalculation run once the
            // length is in place.
            base->StoredLength().Assign(length / 25.4, length);
        }
        ASSERT_TRUE(shower.Alerts().AllowSave());
        EXPECT_TRUE(editor.btnOk->isEnabled());
        // With alerts left that still allow a save, the editor may ask before saving. The answer
        // is prepared only then, so that a design without alerts does not leave one behind.
        if (shower.Alerts().Count() > 0)
            Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
        // Opening the editor has made requests of its own; clearing them lets the later comparison
        // demand exactly one PUT and nothing else.
        Backend->ClearRecordedRequests();
        QPointer<TfrmBOShowerEditor> watched(&editor);
        QTest::mouseClick(editor.btnOk, Qt::LeftButton);
        RunPending();

        // A question about the remaining alerts is acceptable here, but the refusal because of
        // critical alerts is not.
        for (const TAskedMessage& message : Asked->Messages)
            EXPECT_NE(message.Text, rsCannotSaveCriticalAlerts);
        EXPECT_EQ(RestCalls(), std::vector<std::string>{"PUT jobs/" + std::to_string(id.AsInteger())});
        EXPECT_TRUE(watched.isNull()) << "the window closes once saved";
        const std::shared_ptr<IJob> stored = ServerJob(id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(RootPath(stored->GetDesignData()), "DocumentData/TShower");
        ASSERT_NE(stored->GetDesign(), nullptr);
        EXPECT_TRUE(stored->GetDesign()->IsValid());
        TTightMeasureBase* storedBase = nullptr;
        for (const auto& measure : stored->GetDesign()->TightMeasures())
            if (measure->Index() == baseIndex)
                storedBase = measure.get();
        ASSERT_NE(storedBase, nullptr);
        EXPECT_DOUBLE_EQ(storedBase->StoredLength().ValueMetric(), length);
        Editor.reset();
        // An answer that was not used must not reach the next job's dialogs, and its messages must
        // not be checked with that job's.
        Asked->MessageAnswers.clear();
        Asked->Messages.clear();
    }
}

} // namespace

} // namespace vardell
