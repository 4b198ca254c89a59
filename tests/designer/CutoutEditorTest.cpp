// The cutout editor against the demo back end's session: the kind and inset combos build their
// frames on the cutout, OK needs a kind and saves the frames, the units switch changes the
// program's system for good, and only an internal user gets the reset button.
#include "business/CutoutShape.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "forms/FormsFixture.h"
#include "forms/designer/ufrmCutoutEditor.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/framework/udtmSS.h"
#include "rest/AuthenticationServiceIntf.h"
#include "support/TestBackend.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vardell {

namespace {

// The tests keep their cutout as a local, open the dialog over it, drive the widgets, then read
// the cutout back to see what was written and when. The fixture owns the dialog and the data
// module; the measuring system is global, so tests that depend on units set it first.
class CutoutEditor : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the module would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        // Module owns the object and the global dtmSS only borrows it, so the global is set after
        // the module exists.
        Module = std::make_unique<TdtmSS>();
        dtmSS = Module.get();
        SetSessionDataCache(Cache);
    }
    void TearDown() override {
        // The order matters: the dialog goes first, work it left queued runs while the module
        // still exists, and the global is cleared before its target is destroyed, so it does not
        // dangle.
        Dialog.reset();
        RunPending();
        dtmSS = nullptr;
        Module.reset();
        TFormsTest::TearDown();
    }

    // The system shown is also in use, whatever the second flag says. (true, true) shows inches
    // with both systems in use, while (false, false) shows millimetres and switches inches off.
    static void SetSystem(bool AImperial, bool ADualMode) {
        DefaultMeasuringSystem().SetImperial(AImperial);
        DefaultMeasuringSystem().SetUseMetric(ADualMode || !AImperial);
        DefaultMeasuringSystem().SetUseImperial(ADualMode || AImperial);
    }

    // The dialog on ACutout, shown as the modal showing shows it.
    TfrmCutoutEditor& Open(TCutoutBase& ACutout) {
        // The dialog gets the address of the test's cutout, so its edits land in an object the
        // test can read. It is shown without a modal loop, which lets the test go on and read
        // ModalResult afterwards.
        Dialog = TfrmCustom::Create<TfrmCutoutEditor>(nullptr, &ACutout);
        Dialog->show();
        RunPending();
        return *Dialog;
    }

    // Chooses the item of AValue in the combo as a click in its list does.
    static void Choose(TImageComboBox& ACombo, int AValue) {
        // The item is looked up by value because the list is not in numeric order: cutout kind 18
        // stands at index 4, between 3 and 13.
        const int item = ACombo.Properties().IndexOfValue(TVariant(AValue));
        // A missing value ends this helper but not the calling test, which goes on with the combo
        // unchanged.
        ASSERT_GE(item, 0) << AValue;
        ACombo.setCurrentIndex(item);
        RunPending();
    }

    // Real key events pass through the edit's input checks, which setText would skip. Deleting the
    // selection first means that refused keys leave an empty edit instead of the old text.
    static void TypeOver(QLineEdit& AEdit, const QString& AKeys) {
        AEdit.setFocus();
        AEdit.selectAll();
        QTest::keyClick(&AEdit, Qt::Key_Delete);
        QTest::keyClicks(&AEdit, AKeys);
    }

    // The search goes through the whole dialog by object name. Changing the kind or inset replaces
    // a frame, so look the edit up again after such a change instead of keeping the pointer.
    template <class T = TZRValueEdit>
    T* Edit(const char* AName) {
        // ASSERT needs a void function, so a missing edit is recorded as a failure and null is
        // returned.
        T* edit = Dialog->findChild<T*>(QString::fromLatin1(AName));
        EXPECT_NE(edit, nullptr) << AName;
        return edit;
    }

    void ClickOk() {
        QTest::mouseClick(Dialog->btnOk, Qt::LeftButton);
        RunPending();
    }

    // Logs in a new user of the demo account, internal or not, and reads the session again.
    void LogInAs(const std::string& AName, bool AInternal) {
        // The user has to exist before the login, and the cache is read again after it, because
        // the current user comes from the cache.
        AddTestUser(*Backend, AccountId, AName, AName + "@glass.example", "cutout-pw-7", false, AInternal);
        FContainer.Resolve<IAuthenticationService>()->Authenticate(AName, std::string("cutout-pw-7"));
        Cache->Initialise();
        ASSERT_EQ(Cache->GetCurrentUser()->GetIsInternal(), AInternal);
    }

    // Members are destroyed in reverse order, so Dialog goes before Module even when TearDown did
    // not reset them.
    std::unique_ptr<TdtmSS> Module;
    TFormPtr<TfrmCutoutEditor> Dialog;
};

} // namespace

TEST_F(CutoutEditor, OnACutoutWithoutKindOkAsksForOneUntilAKindIsChosen) {
    TCutoutBase cutout;
    TfrmCutoutEditor& dialog = Open(cutout);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cutout Editor"));
    EXPECT_EQ(dialog.PropertiesFrame(), nullptr);
    EXPECT_FALSE(dialog.grpInset->isVisible());
    // The kinds as offered, in order, without the legacy ones.
    std::vector<int> offered;
    for (int i = 0; i < dialog.cbxCutoutType->count(); ++i)
        offered.push_back(static_cast<int>(dialog.cbxCutoutType->Properties().Items[static_cast<size_t>(i)].Value.AsInteger()));
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2, 3, 18, 13, 20, 10, 5, 4, 21, 6, 7, 8, 9, 19, 22, 23}));

    // A change elsewhere enables OK; with the kind still "None" OK refuses.
    Choose(*dialog.cbxInsetType, 0);
    dialog.SetDataChanged(true);
    // The message is raised inside the click, so its answer has to be queued beforehand.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    ClickOk();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, rsSpecifyCutoutType);
    EXPECT_EQ(dialog.ModalResult(), mrNone) << "the dialog stays open";
    EXPECT_EQ(QApplication::focusWidget(), dialog.cbxCutoutType);

    Choose(*dialog.cbxCutoutType, 1);
    EXPECT_EQ(cutout.CutoutType(), TCutoutType::ctHoleSingle) << "the kind is written at once";
    ASSERT_NE(dialog.PropertiesFrame(), nullptr);
    EXPECT_EQ(dialog.PropertiesFrame()->ClassName(), "TfrmCPHoleSingle");
    EXPECT_FALSE(dialog.grpInset->isVisible()) << "a hole has no inset";
    TypeOver(*Edit("edtHoleOffsetInwards"), QStringLiteral("60"));
    TypeOver(*Edit("edtHoleDiameter"), QStringLiteral("12"));
    // The cast throws if the chosen kind created properties of another class. The same object is
    // read before and after OK, which shows that OK is what writes the two numbers.
    auto& hole = dynamic_cast<TCPHoleSingle&>(*cutout.Properties());
    EXPECT_EQ(hole.HoleDiameter().ValueMetric(), 0.0) << "measurements wait for OK";
    ClickOk();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(hole.HoleDiameter().ValueMetric(), 12.0);
    EXPECT_EQ(hole.StoredHoleOffsetInwards().ValueMetric(), 60.0);
}

TEST_F(CutoutEditor, AnEdgeCutoutShowsItsInsetAndAHoleHidesItWhileTheInsetStays) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRoundedRectangle);
    cutout.SetInsetType(TCutoutInsetType::citSquare);
    // 1 inch and 30 mm are not conversions of each other, so the text "30" below proves that the
    // stored metric value is shown, not one computed from the inches.
    dynamic_cast<TCutoutInsetSquare&>(*cutout.Inset()).InsetAlong().Assign(1.0, 30.0);
    TfrmCutoutEditor& dialog = Open(cutout);
    EXPECT_TRUE(dialog.grpInset->isVisible());
    ASSERT_NE(dialog.InsetFrame(), nullptr);
    EXPECT_EQ(dialog.InsetFrame()->ClassName(), "TfrmCutoutInsetSquare");
    EXPECT_EQ(Edit("edtInsetAlong")->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog.PropertiesFrame()->ClassName(), "TfrmCPRoundedRectangle");

    Choose(*dialog.cbxCutoutType, 1);
    EXPECT_FALSE(dialog.grpInset->isVisible());
    EXPECT_EQ(cutout.InsetType(), TCutoutInsetType::citSquare) << "the cutout keeps its inset";
    EXPECT_NE(dialog.InsetFrame(), nullptr) << "the inset frame stays until the inset kind changes";

    // 6 is the rectangle, an edge kind, so the group with the kept inset shows again.
    Choose(*dialog.cbxCutoutType, 6);
    EXPECT_TRUE(dialog.grpInset->isVisible());
    Choose(*dialog.cbxInsetType, 4);
    EXPECT_EQ(cutout.InsetType(), TCutoutInsetType::citRake);
    ASSERT_NE(dialog.InsetFrame(), nullptr);
    EXPECT_EQ(dialog.InsetFrame()->ClassName(), "TfrmCutoutInsetRake");
    // Choosing no inset removes both the frame and the cutout's inset object.
    Choose(*dialog.cbxInsetType, 0);
    EXPECT_EQ(dialog.InsetFrame(), nullptr);
    EXPECT_EQ(cutout.Inset(), nullptr);
}

TEST_F(CutoutEditor, SwitchingTheKindBackAndForthDiscardsTheTypedMeasurements) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().Assign(4.0, 100.0);
    TfrmCutoutEditor& dialog = Open(cutout);
    EXPECT_EQ(Edit("edtNotchAlong")->text(), QStringLiteral("100"));
    TypeOver(*Edit("edtNotchAlong"), QStringLiteral("150"));
    Choose(*dialog.cbxCutoutType, 1);
    Choose(*dialog.cbxCutoutType, 6);
    // Neither the typed 150 nor the stored 100 returns: going to the hole and back gives the
    // rectangle new properties that start at zero in both systems.
    EXPECT_EQ(Edit("edtNotchAlong")->text(), QStringLiteral("0"));
    EXPECT_EQ(dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().ValueMetric(), 0.0);
    EXPECT_EQ(dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().ValueImperial(), 0.0);
}

TEST_F(CutoutEditor, AFramesFailingCheckStopsOkBeforeItsMeasurementsAndTheInsetAreWritten) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctHoleCountersunk);
    TfrmCutoutEditor& dialog = Open(cutout);
    TypeOver(*Edit("edtHoleDiameter"), QStringLiteral("14"));
    // The text is set directly because typing would not get a blank past the edit's input check.
    Edit<QLineEdit>("edtCountersinkAngle")->setText(QStringLiteral(" "));
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    ClickOk();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, rsEnterAllCutoutProperties);
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    // The typed 14 is still missing from the cutout, since the angle is checked before the frame
    // writes its values.
    EXPECT_EQ(dynamic_cast<TCPHoleCounterSunk&>(*cutout.Properties()).HoleDiameter().ValueMetric(), 0.0);
    EXPECT_EQ(Edit("edtHoleDiameter")->text(), QStringLiteral("14")) << "the input stays";
}

TEST_F(CutoutEditor, ShowMetricShowsMillimetresForGoodWithTheStoredValuesUnchanged) {
    // This comes before any edit is loaded, because an edit keeps the system it was loaded in.
    SetSystem(true, true);
    TZRValueEdit elsewhere; // an edit of another form, loaded while inches are shown
    elsewhere.SetValue(1.0, 25.0);
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().Assign(4.5, 115.0);
    TfrmCutoutEditor& dialog = Open(cutout);
    EXPECT_TRUE(dialog.grpDefaultUnits->isVisible());
    EXPECT_TRUE(dialog.rbImperial->isChecked());
    EXPECT_EQ(Edit("edtNotchAlong")->text(), QStringLiteral("4 1/2"));
    EXPECT_EQ(dialog.btnResetOtherValue->text(), QString::fromLatin1(rsResetMetricValues));

    // The click is aimed at the left end, where the radio button's mark is, because the default
    // click goes to the middle of the widget, which may lie beyond its caption.
    QTest::mouseClick(dialog.rbMetric, Qt::LeftButton, {}, QPoint(4, dialog.rbMetric->height() / 2));
    RunPending();
    EXPECT_TRUE(DefaultMeasuringSystem().Metric());
    EXPECT_EQ(Edit("edtNotchAlong")->text(), QStringLiteral("115"));
    // The button names the system that is not shown, so its caption flips with the switch.
    EXPECT_EQ(dialog.btnResetOtherValue->text(), QString::fromLatin1(rsResetImperialValues));
    EXPECT_EQ(dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().ValueImperial(), 4.5);
    EXPECT_EQ(dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().ValueMetric(), 115.0);

    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    RunPending();
    Dialog.reset();
    EXPECT_TRUE(DefaultMeasuringSystem().Metric()) << "the choice stays after the dialog closed";
    TypeOver(elsewhere, QStringLiteral("12"));
    // The program is on millimetres by now, yet the typed 12 goes to the inch side and the 25 mm
    // stay as loaded.
    EXPECT_EQ(elsewhere.Value().ValueImperial(), 12.0) << "the edit loaded in inches reads inches";
    EXPECT_EQ(elsewhere.Value().ValueMetric(), 25.0);
}

TEST_F(CutoutEditor, OutsideDualModeTheUnitsGroupIsHidden) {
    SetSystem(false, false);
    TCutoutBase cutout;
    TfrmCutoutEditor& dialog = Open(cutout);
    EXPECT_FALSE(dialog.grpDefaultUnits->isVisible());
}

TEST_F(CutoutEditor, OnlyAnInternalUserGetsTheResetButtonWhichRecomputesTheOtherSystem) {
    struct TUserCase {
        const char* Name;
        bool Internal;
    };
    for (const TUserCase& c : {TUserCase{"cutter", false}, TUserCase{"insider", true}}) {
        SCOPED_TRACE(c.Name);
        LogInAs(c.Name, c.Internal);
        // The session's read gave the program the account's system: both shown, inches first.
        SetSystem(true, true);
        TCutoutBase cutout;
        cutout.SetCutoutType(TCutoutType::ctRectangle);
        dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().Assign(4.0, 100.0);
        TfrmCutoutEditor& dialog = Open(cutout);
        EXPECT_EQ(dialog.btnResetOtherValue->isVisible(), c.Internal);
        if (c.Internal) {
            TypeOver(*Edit("edtNotchAlong"), QStringLiteral("10"));
            QTest::mouseClick(dialog.btnResetOtherValue, Qt::LeftButton);
            RunPending();
            // The 10 typed inches replace the unrelated 100 mm: 10 x 25.4 = 254. The edit holds
            // the new value first, and OK then writes both sides to the cutout.
            EXPECT_EQ(Edit("edtNotchAlong")->Value().ValueMetric(), 254.0);
            ClickOk();
            EXPECT_EQ(dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().ValueMetric(), 254.0);
            EXPECT_EQ(dynamic_cast<TCPRectangle&>(*cutout.Properties()).NotchAlong().ValueImperial(), 10.0);
        }
        // The dialog goes before this round's cutout is destroyed and the next user logs in.
        Dialog.reset();
    }
}

} // namespace vardell
