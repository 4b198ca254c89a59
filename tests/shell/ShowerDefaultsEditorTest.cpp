// "Shower Defaults" opened through its navigation code against the demo back end: the values
// of both measuring systems (single and dual mode, the display system switched in the dialog and
// given back on closing), the clamp counts' maxima, the glass stamp list with its checks, a
// measurement that will not read, Cancel after a refused save, and new designs taking what OK
// saved.

#include "shell/AccountDialogFixture.h"

#include "business/Shower.h"
#include "core/Errors.h"
#include "core/ZRValue.h"
#include "forms/framework/Layout.h"
#include "forms/shell/ufrmShowerDefaultsEditor.h"
#include "models/DesignFactoryIntf.h"
#include "models/HardwareDefaults.h"
#include "models/ShowerDefaultsIntf.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using TStamps = std::vector<std::string>;
using TCalls = std::vector<std::string>;

// Drives the shower defaults dialog and compares three views of the same data: the controls, the
// account in the cache and the account as the server returns it. A test chooses the measuring
// system, passes its clicks and typing to OpenShowerDefaults as an action that ends with OK or
// Cancel, and afterwards checks what was kept. Questions the dialog asks are answered from lists
// in Asked, which must be filled before the click that raises them. The measuring system is
// program-wide, so the fixture saves it and puts it back.
class TfrmShowerDefaultsEditorTest : public TAccountDialogTest {
protected:
    void SetUp() override {
        // Saved before the base's set-up and restored after its tear-down, so that a change the
        // base makes to the system in between is undone as well.
        FSavedSystem.Assign(&DefaultMeasuringSystem());
        TAccountDialogTest::SetUp();
    }
    void TearDown() override {
        TAccountDialogTest::TearDown();
        // TearDown also runs after a failed ASSERT, so a test that stops halfway does not leave
        // its measuring system to the next one.
        DefaultMeasuringSystem().Assign(&FSavedSystem);
    }

    // The program's measuring system: AImperial shown; both systems in use when ADual, else only
    // the shown one.
    static void UseSystem(bool AImperial, bool ADual) {
        TDefaultMeasuringSystem& system = DefaultMeasuringSystem();
        system.SetImperial(AImperial);
        // The system shown is in use in all four combinations: (false, false) gives metric alone,
        // (true, false) imperial alone, and with ADual both flags are set.
        system.SetUseImperial(ADual || AImperial);
        system.SetUseMetric(ADual || !AImperial);
    }

    // AAction has to close the form itself, with PressOk or btnCancel. An ASSERT that fails inside
    // it returns from the action only: the closing click is skipped and the test goes on after
    // this call.
    void OpenShowerDefaults(std::function<void(TfrmShowerDefaultsEditor&)> AAction) {
        Open<TfrmShowerDefaultsEditor>(ncShowerDefaults, std::move(AAction));
    }

    // Types AText over the whole text of AEdit.
    static void Retype(QLineEdit* AEdit, const QString& AText) {
        // Key events pass through the edit's own input handling as a user's typing does, which
        // setText would bypass. The selection makes the first key replace the old text; without it
        // the new text would be added to the old.
        AEdit->setFocus();
        AEdit->selectAll();
        QTest::keyClicks(AEdit, AText);
    }

    // The shower defaults as another session reads them from the server now.
    std::shared_ptr<IShowerDefaults> ServerDefaults() { return ServerAccount()->GetShowerDefaults(); }
    // This is the object the dialog edits, not a snapshot. Values needed for a later comparison
    // have to be copied out before the dialog opens.
    std::shared_ptr<IShowerDefaults> CachedDefaults() { return Cache->GetMyAccount()->GetShowerDefaults(); }

    static TStamps Stamps(const std::shared_ptr<IShowerDefaults>& ADefaults) {
        // Returned by value, so a list taken before the dialog opens does not follow later changes
        // to the model.
        return ADefaults->GetGlass()->GetStampDefaults()->GetGlassStampList();
    }

    // Selects the stamp AText in the list.
    static void SelectStamp(TfrmShowerDefaultsEditor& AForm, const std::string& AText) {
        // The match is exact, case included. If nothing matches, the test is marked as failed but
        // continues with the selection it had.
        const TStamps items = AForm.lstGlassStamps->Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == AText) {
                AForm.lstGlassStamps->SetItemIndex(static_cast<int>(i));
                return;
            }
        ADD_FAILURE() << "no stamp " << AText;
    }

    static void PressOk(TfrmShowerDefaultsEditor& AForm) {
        // OK is enabled only once something has changed, so a test whose input did not register
        // stops here. The ASSERT leaves this helper alone, not the caller's action.
        ASSERT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
        // click() returns after the handler has run, so the save has already succeeded or failed
        // when the result is read.
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    }

    // For comparisons made after OK was tried, as that step alters the next job number even when
    // nothing is saved. Comparing parsed objects also makes the order of the keys irrelevant, and
    // erasing an absent key does nothing.
    static nlohmann::json WithoutNextJobNumber(const std::string& AJson) {
        nlohmann::json json = nlohmann::json::parse(AJson);
        json.erase("nextJobNumber");
        return json;
    }

    // The stamps as the dialog holds them before any change: the account's.
    TStamps DemoStamps() { return Stamps(CachedDefaults()); }

private:
    TDefaultMeasuringSystem FSavedSystem;
};

// --- both measuring systems -----------------------------------------------------------------

TEST_F(TfrmShowerDefaultsEditorTest, InDualModeThreeSixteenthsTypedInImperialStoreOnlyTheImperialHingeSide) {
    UseSystem(false, true);
    const TZRValue before = CachedDefaults()->GetClearances()->GetDoorHingeSide();
    // If the account already held 3/16 (0.1875), finding that value after the save would prove
    // nothing.
    ASSERT_NE(before.ValueImperial(), 0.1875);
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        EXPECT_TRUE(AForm.grpUnits->isVisibleTo(&AForm));
        EXPECT_EQ(AForm.rgUnits->ItemIndex(), 1) << "the metric radio shows the system in use";
        EXPECT_EQ(AForm.edtDoorHingeSide->text().toStdString(), before.AsString(false, false));
        AForm.rgUnits->Button(0)->click();
        // The dialog switches the program-wide system while it is open, so what is typed next is
        // read in inches.
        EXPECT_TRUE(DefaultMeasuringSystem().Imperial());
        EXPECT_FALSE(AForm.btnOk->isEnabled()) << "showing another system changed no data";
        Retype(AForm.edtDoorHingeSide, "3/16");
        PressOk(AForm);
    });
    EXPECT_TRUE(DefaultMeasuringSystem().Metric()) << "the program's system came back";
    // The cache shows what the dialog wrote to the model, the server what was really sent.
    for (const std::shared_ptr<IShowerDefaults>& defaults : {CachedDefaults(), ServerDefaults()}) {
        const TZRValue& stored = defaults->GetClearances()->GetDoorHingeSide();
        EXPECT_EQ(stored.ValueImperial(), 0.1875);
        // The metric side is a value of its own, not a conversion: it must stay as it was and not
        // become 4.7625, which is 0.1875 times 25.4.
        EXPECT_EQ(stored.ValueMetric(), before.ValueMetric());
    }
}

TEST_F(TfrmShowerDefaultsEditorTest, InOneSystemTheUnitRadiosAreHiddenAndOnlyThatSystemIsStored) {
    struct TCase {
        bool Imperial;
        const char* Typed;
        double Stored;
    };
    // 36.5 and 915 are exact in binary, so the stored doubles can be compared with EXPECT_EQ.
    for (const TCase& c : {TCase{true, "36 1/2", 36.5}, TCase{false, "915", 915}}) {
        SCOPED_TRACE(c.Imperial ? "imperial" : "metric");
        UseSystem(c.Imperial, false);
        // Read afresh in each pass, because the first pass has saved a new imperial width to the
        // same account.
        const TZRValue before = CachedDefaults()->GetDoorWidth();
        OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
            EXPECT_FALSE(AForm.grpUnits->isVisibleTo(&AForm));
            EXPECT_EQ(AForm.rgUnits->ItemIndex(), c.Imperial ? 0 : 1);
            EXPECT_EQ(AForm.edtDoorWidth->text().toStdString(), before.AsString(false, false));
            Retype(AForm.edtDoorWidth, c.Typed);
            PressOk(AForm);
        });
        const TZRValue stored = ServerDefaults()->GetDoorWidth();
        EXPECT_EQ(c.Imperial ? stored.ValueImperial() : stored.ValueMetric(), c.Stored);
        // The side of the system that is not in use must come back from the server with its old
        // value.
        EXPECT_EQ(c.Imperial ? stored.ValueMetric() : stored.ValueImperial(),
                  c.Imperial ? before.ValueMetric() : before.ValueImperial());
    }
}

TEST_F(TfrmShowerDefaultsEditorTest,
       ShowingTheOtherSystemShowsEveryFieldInItAndClosingGivesTheProgramsSystemBack) {
    struct TCase {
        const char* Name;
        bool Ok;
    };
    for (const TCase& c : {TCase{"Cancel", false}, TCase{"OK", true}}) {
        SCOPED_TRACE(c.Name);
        UseSystem(true, true);
        const std::shared_ptr<IShowerDefaults> defaults = CachedDefaults();
        // Copies, taken before the form opens, of a length and a count: each carries a separate
        // value for either system, and the dialog must show the metric one after the switch.
        const TZRValue width = defaults->GetDoorWidth();
        const TZRValue count = defaults->GetHardware()->GetClampRiseElse()->GetValue();
        OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
            EXPECT_EQ(AForm.rgUnits->ItemIndex(), 0);
            AForm.rgUnits->Button(1)->click();
            EXPECT_TRUE(DefaultMeasuringSystem().Metric());
            EXPECT_EQ(AForm.edtDoorWidth->text().toStdString(), MmToStr(width.ValueMetric()));
            EXPECT_EQ(AForm.spnClampRiseElse->value(), static_cast<int>(count.ValueMetric()));
            if (!c.Ok) {
                AForm.btnCancel->click();
                return;
            }
            // Switching the units does not count as a change, so OK would stay disabled without
            // this edit.
            QTest::keyClicks(AForm.edtGlassStampLogo, "x");
            PressOk(AForm);
        });
        EXPECT_TRUE(DefaultMeasuringSystem().Imperial());
        // Closing gives back the imperial display and must not have taken either system out of
        // use.
        EXPECT_TRUE(DefaultMeasuringSystem().DualMode());
    }
}

TEST_F(TfrmShowerDefaultsEditorTest, ACountTypedInOneSystemLeavesTheOtherSystemsCount) {
    UseSystem(true, true);
    const std::shared_ptr<IThreshold> before = CachedDefaults()->GetHardware()->GetClampRun2();
    const double metric = before->GetValue().ValueMetric();
    // Always differs from the stored count, so that setting it is a real change: 1 becomes 2,
    // anything else becomes 1. Both lie within this field's maximum of 2.
    const int typed = before->GetValue().ValueImperial() == 1 ? 2 : 1;
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        AForm.spnClampRun2->setValue(typed);
        // After the switch the spin box holds the metric count, so the imperial one can reach the
        // server only if the dialog took it over by then.
        AForm.rgUnits->Button(1)->click();
        EXPECT_EQ(AForm.spnClampRun2->value(), static_cast<int>(metric));
        PressOk(AForm);
    });
    const TZRValue stored = ServerDefaults()->GetHardware()->GetClampRun2()->GetValue();
    EXPECT_EQ(stored.ValueImperial(), typed);
    EXPECT_EQ(stored.ValueMetric(), metric);
}

TEST_F(TfrmShowerDefaultsEditorTest, AClampCountCannotExceedItsMaximum) {
    UseSystem(false, false);
    struct TCase {
        const char* Name;
        int Maximum;
    };
    // The rows stand in the order in which CountEdits returns the controls; the object name
    // checked in the loop reveals a row out of place.
    const TCase cases[] = {{"ClampRise1", 1}, {"ClampRise2", 2},   {"ClampRiseElse", 3}, {"ClampRun1", 1},
                           {"ClampRun2", 2},  {"ClampRunElse", 3}, {"NotchRise1", 1},    {"NotchRiseElse", 2},
                           {"NotchRun1", 1},  {"NotchRunElse", 2}};
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        const std::vector<TSpinEdit*> spins = AForm.CountEdits();
        // The loop indexes cases by the position in spins, so a longer list of controls would read
        // past the table's end.
        ASSERT_EQ(spins.size(), std::size(cases));
        for (size_t i = 0; i < spins.size(); ++i) {
            SCOPED_TRACE(cases[i].Name);
            EXPECT_EQ(spins[i]->objectName().toStdString(), std::string("spn") + cases[i].Name);
            EXPECT_EQ(spins[i]->maximum(), cases[i].Maximum);
            spins[i]->setFocus();
            spins[i]->selectAll();
            // Whether the edit rejects the key or lowers the number is left open; the value just
            // may not pass the maximum.
            QTest::keyClicks(spins[i], "9");
            EXPECT_LE(spins[i]->value(), cases[i].Maximum);
            // A value set from code is held to the limit too: for ClampRise1, 2 is asked for and 1
            // remains.
            spins[i]->setValue(cases[i].Maximum + 1);
            EXPECT_EQ(spins[i]->value(), cases[i].Maximum);
        }
        PressOk(AForm);
    });
    const std::shared_ptr<IHardwareDefaults> hardware = ServerDefaults()->GetHardware();
    // The loop left each count at its maximum, so the server must now hold 3 here and 2 for the
    // last notch count.
    EXPECT_EQ(hardware->GetClampRiseElse()->GetValue().ValueMetric(), 3);
    EXPECT_EQ(hardware->GetNotchRunElse()->GetValue().ValueMetric(), 2);
}

TEST_F(TfrmShowerDefaultsEditorTest, AMeasurementThatWillNotReadShowsTheParsersMessageAndSavesNothing) {
    UseSystem(true, false);
    const std::string before = CachedAccountJson();
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        // Set ahead of the click, because the message box opens and wants its answer while click()
        // is still running.
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        Retype(AForm.edtDoorHingeSide, "12 3/");
        // The edit itself accepts a fraction without a denominator, which makes OK the place where
        // the text is refused.
        EXPECT_EQ(AForm.edtDoorHingeSide->text(), QStringLiteral("12 3/"));
        AForm.btnOk->click();
        // mrNone keeps the dialog open, so the text can be corrected.
        EXPECT_EQ(AForm.ModalResult(), mrNone);
        EXPECT_TRUE(AForm.isVisible());
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_NE(Asked->Messages[0].Text.find("12 3/ is not valid in inches"), std::string::npos)
            << Asked->Messages[0].Text;
        // Only the base's step ran: the next job number is left to the server.
        EXPECT_EQ(WithoutNextJobNumber(CachedAccountJson()), WithoutNextJobNumber(before))
            << "the model changed before the texts were read";
        AForm.btnCancel->click();
    });
    EXPECT_TRUE(Calls.empty());
    // The full text this time, next job number included: Cancel must also take back what the
    // failed OK had altered.
    EXPECT_EQ(CachedAccountJson(), before);
}

// --- controls that follow others ------------------------------------------------------------

TEST_F(TfrmShowerDefaultsEditorTest, TheCentreHandlesValueAndTheOrderFormTextFollowTheirTicks) {
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        const std::shared_ptr<IShowerDefaults> defaults = CachedDefaults();
        EXPECT_EQ(AForm.edtCentreHandlesValue->isEnabled(),
                  defaults->GetHardware()->GetCentreHandlesOnDoorsLessThan());
        EXPECT_EQ(AForm.edtStockPanelOrderFormText->isEnabled(),
                  defaults->GetGlass()->GetShowStockPanelOnOrderForm());
        // Going on, off and on again crosses both directions whatever state the account starts in.
        for (const bool ticked : {true, false, true}) {
            AForm.chkCentreHandles->SetChecked(ticked);
            AForm.chkShowStockPanelOnOrderForm->SetChecked(ticked);
            EXPECT_EQ(AForm.edtCentreHandlesValue->isEnabled(), ticked);
            EXPECT_EQ(AForm.edtStockPanelOrderFormText->isEnabled(), ticked);
        }
        // Expected even if both ticks were set at the start, when the last pass has merely brought
        // back the original state.
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnCancel->click();
    });
}

// --- the glass stamps -----------------------------------------------------------------------

TEST_F(TfrmShowerDefaultsEditorTest, AddTakesANewXmlNameAndNothingElse) {
    const TStamps demo = DemoStamps();
    ASSERT_FALSE(demo.empty());
    // The first stamp with the case of its letters swapped, as \"Abc\" becomes \"aBC\". The dialog
    // must take it for a duplicate, and without a message.
    std::string otherCase = demo.front();
    for (char& c : otherCase)
        c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                          : std::tolower(c));
    struct TCase {
        std::optional<std::string> Answer;
        bool Added;
        bool Refused;
    };
    // Three outcomes: a new valid name is added; a duplicate, an empty answer and a cancelled
    // prompt are dropped silently; a space, a leading digit or a \"<\" brings up the message.
    const TCase cases[] = {
        {std::string("Obscure_1"), true, false}, {otherCase, false, false},
        {std::string(""), false, false},         {std::nullopt, false, false},
        {std::string("Low E"), false, true},     {std::string("1st"), false, true},
        {std::string("a<b"), false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer.value_or("(cancelled)"));
        OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
            // Asked serves all the cases, so the records of the previous one must go before this
            // one's are counted.
            Asked->Messages.clear();
            Asked->Inputs.clear();
            Asked->InputAnswers = {c.Answer};
            if (c.Refused)
                Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
            AForm.btnAddStamp->click();
            ASSERT_EQ(Asked->Inputs.size(), 1u);
            EXPECT_EQ(Asked->Inputs[0].Title, "Add Glass Stamp");
            EXPECT_EQ(Asked->Inputs[0].Prompt, "Glass Stamp");
            TStamps expected = demo;
            if (c.Added)
                expected.push_back(*c.Answer);
            EXPECT_EQ(AForm.lstGlassStamps->Items(), expected);
            // An entry that was dropped or refused must not count as a change.
            EXPECT_EQ(AForm.btnOk->isEnabled(), c.Added);
            if (c.Refused) {
                ASSERT_EQ(Asked->Messages.size(), 1u);
                EXPECT_EQ(
                    Asked->Messages[0].Text,
                    "\"" + *c.Answer +
                        "\" cannot be used as a Glass Stamp: use letters, digits, \"_\", \"-\" or \".\", "
                        "starting with a letter or \"_\".");
            } else {
                EXPECT_TRUE(Asked->Messages.empty());
            }
            if (c.Added) {
                // New stamps go to the end, and the index counts from zero: after three existing
                // stamps the new one is selected at 3.
                EXPECT_EQ(AForm.lstGlassStamps->ItemIndex(), static_cast<int>(demo.size()));
                // The new stamp is offered as the default.
                EXPECT_GE(AForm.cbxDefaultGlassStamp->Properties().IndexOfValue(*c.Answer), 0);
                PressOk(AForm);
            } else {
                AForm.btnCancel->click();
            }
        });
        TStamps stored = demo;
        if (c.Added)
            stored.push_back(*c.Answer);
        EXPECT_EQ(Stamps(ServerDefaults()), stored);
        if (c.Added) {
            // Back to the demo's list for the next case.
            const std::shared_ptr<IMyAccount> account = Cache->GetMyAccount();
            // Each case expects the demo's list plus at most its own stamp, so the stamp just
            // saved has to leave the server as well.
            account->GetShowerDefaults()->GetGlass()->GetStampDefaults()->GetGlassStampList() = demo;
            // Cleared so that the update leaves this number to the server.
            account->SetNextJobNumber(std::nullopt);
            FContainer.Resolve<IMyAccountService>()->Update(account);
        }
    }
}

TEST_F(TfrmShowerDefaultsEditorTest, DeleteAndMoveWithoutASelectedStampSayNoGlassStampSelected) {
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        EXPECT_EQ(AForm.lstGlassStamps->ItemIndex(), -1);
        EXPECT_TRUE(AForm.btnAddStamp->isEnabled());
        EXPECT_FALSE(AForm.btnDeleteStamp->isEnabled());
        EXPECT_FALSE(AForm.btnMoveStampUp->isEnabled());
        EXPECT_FALSE(AForm.btnMoveStampDown->isEnabled());
        // Qt ignores click() on a disabled button, so the handlers are called directly, with one
        // answer ready for each message.
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
        AForm.DeleteStampClick();
        AForm.MoveStampUpClick();
        AForm.MoveStampDownClick();
        ASSERT_EQ(Asked->Messages.size(), 3u);
        for (const TAskedMessage& message : Asked->Messages)
            EXPECT_EQ(message.Text, cNoGlassStampSelected);
        // The three refused commands must not have marked the data as changed.
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        AForm.btnCancel->click();
    });
}

TEST_F(TfrmShowerDefaultsEditorTest, TheStampsMoveWithinTheListAndOkStoresTheirOrder) {
    // Three stamps, so that one has neighbours on both sides.
    Asked->InputAnswers = {std::string("Laminated")};
    const TStamps demo = DemoStamps();
    // The expected order below holds only for two stamps or more. With one, the new stamp would
    // move straight to the front and the first stamp could not be moved down afterwards.
    ASSERT_GE(demo.size(), 2u);
    TStamps expected;
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        AForm.btnAddStamp->click();
        const int last = AForm.lstGlassStamps->Count() - 1;
        EXPECT_EQ(AForm.lstGlassStamps->ItemIndex(), last);
        EXPECT_FALSE(AForm.btnMoveStampDown->isEnabled()) << "the last stamp does not move down";
        EXPECT_TRUE(AForm.btnMoveStampUp->isEnabled());
        AForm.btnMoveStampUp->click();
        EXPECT_EQ(AForm.lstGlassStamps->ItemIndex(), last - 1) << "the stamp stays selected";
        SelectStamp(AForm, demo.front());
        EXPECT_FALSE(AForm.btnMoveStampUp->isEnabled()) << "the first stamp does not move up";
        // Called past the disabled button: with the first stamp selected it must leave the order
        // alone, or the move down that follows would end elsewhere.
        AForm.MoveStampUpClick();
        AForm.btnMoveStampDown->click();
        EXPECT_EQ(AForm.lstGlassStamps->Item(1), demo.front());
        expected = AForm.lstGlassStamps->Items();
        // The default choices follow the list's order, after "No Stamp".
        const auto& items = AForm.cbxDefaultGlassStamp->Properties().Items;
        // One entry more than the list, because \"No Stamp\" comes first; stamp i is therefore
        // found at i + 1.
        ASSERT_EQ(items.size(), expected.size() + 1);
        EXPECT_EQ(items[0].Description, cNoGlassStamp);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(items[i + 1].Description, expected[i]);
        PressOk(AForm);
    });
    // Builds the expected order apart from the dialog. From A, B: the added stamp moves up once,
    // giving A, Laminated, B; then A moves down, giving Laminated, A, B.
    TStamps wanted = demo;
    wanted.insert(wanted.end() - 1, "Laminated");
    std::swap(wanted[0], wanted[1]);
    EXPECT_EQ(expected, wanted);
    EXPECT_EQ(Stamps(ServerDefaults()), wanted);
}

TEST_F(TfrmShowerDefaultsEditorTest, DeletingTheDefaultStampMakesTheDefaultNoStamp) {
    const std::shared_ptr<IGlassStampDefaults> stamps = CachedDefaults()->GetGlass()->GetStampDefaults();
    const std::optional<std::string> chosen = stamps->GetDefaultGlassStamp();
    // The account must have a default stamp, or there would be nothing to lose by the deletion.
    ASSERT_TRUE(chosen.has_value());
    TStamps left = stamps->GetGlassStampList();
    // left is a copy, so the stamp is missing only from the expectation and not yet from the
    // account.
    std::erase(left, *chosen);
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        EXPECT_EQ(AForm.cbxDefaultGlassStamp->EditValue().AsString(), *chosen);
        SelectStamp(AForm, *chosen);
        // No keeps it; Yes deletes it.
        Asked->MessageAnswers = {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes};
        AForm.btnDeleteStamp->click();
        // After No the list still has the chosen stamp, one more than left.
        EXPECT_EQ(AForm.lstGlassStamps->Count(), static_cast<int>(left.size() + 1));
        AForm.btnDeleteStamp->click();
        ASSERT_EQ(Asked->Messages.size(), 2u);
        EXPECT_EQ(Asked->Messages[1].Text, "Are you sure?");
        EXPECT_EQ(AForm.lstGlassStamps->Items(), left);
        EXPECT_EQ(AForm.lstGlassStamps->ItemIndex(), -1);
        EXPECT_EQ(AForm.cbxDefaultGlassStamp->currentText().toStdString(), cNoGlassStamp);
        PressOk(AForm);
    });
    const std::shared_ptr<IGlassStampDefaults> stored = ServerDefaults()->GetGlass()->GetStampDefaults();
    EXPECT_EQ(stored->GetGlassStampList(), left);
    // \"No Stamp\" is just the text on display; what is stored is the absence of a value.
    EXPECT_EQ(stored->GetDefaultGlassStamp(), std::nullopt);
}

TEST_F(TfrmShowerDefaultsEditorTest, CancelAfterARefusedSaveRestoresTheStampsTheSaveHadWritten) {
    const std::string before = CachedAccountJson();
    const TStamps demo = DemoStamps();
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        Asked->InputAnswers = {std::string("Frosted")};
        AForm.btnAddStamp->click();
        // Another session saved the account meanwhile: this save is refused after the model was
        // written.
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->SetFax("0700 111");
        FContainer.Resolve<IMyAccountService>()->Update(other);
        // Drops the other session's requests from the record, so that the dialog's own stand
        // alone.
        Backend->ClearRecordedRequests();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrNone);
        // The refused save has left the cache with a stamp the server does not have, and Cancel
        // must remove it.
        EXPECT_EQ(Stamps(CachedDefaults()).back(), "Frosted") << "the model was written";
        AForm.btnCancel->click();
    });
    // One PUT and no call after it: Cancel restores the model without asking the server again.
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_EQ(CachedAccountJson(), before);
    EXPECT_EQ(Stamps(CachedDefaults()), demo);
    // The other session saved the demo's list unchanged, so \"Frosted\" here would mean that the
    // refused save had got through.
    EXPECT_EQ(Stamps(ServerDefaults()), demo);
}

// --- what OK saves --------------------------------------------------------------------------

TEST_F(TfrmShowerDefaultsEditorTest, ANewDesignTakesTheSavedDefaults) {
    UseSystem(false, false);
    const std::shared_ptr<IShowerDefaults> defaults = CachedDefaults();
    // This choice and those below differ from the stored values, so finding them later shows that
    // they were saved. They are worked out before the dialog opens because OK writes to the object
    // that defaults points to.
    const auto indicator = defaults->GetDoorIndicator() == TDoorIndicator::diPointsToHinge
                               ? TDoorIndicator::diPointsToHandle
                               : TDoorIndicator::diPointsToHinge;
    const auto severity =
        defaults->GetAlerts()->GetShowerPartFinishNotAssignedSeverity() == TAlertDefaultSeverity::adsFailure
            ? TAlertDefaultSeverity::adsWarning
            : TAlertDefaultSeverity::adsFailure;
    const bool perpendicular = !defaults->GetGlass()->GetCutoutsPerpendicular();
    const bool third = !defaults->GetHardware()->GetHingeAdd3rd();
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        EXPECT_EQ(AForm.tabDefaults->ItemIndex(), 0);
        Retype(AForm.edtDoorWidth, "811");
        Retype(AForm.edtFixedPanelWall, "7");
        Retype(AForm.edtHingeSetDown1Threshold, "1900");
        AForm.cbxDoorIndicator->SetEditValue(Ord(indicator));
        AForm.rgVoidMeasureSystem->SetItemIndex(1);
        AForm.rgEdgeCutouts->SetItemIndex(perpendicular ? 1 : 0);
        // The two radio groups run opposite ways: index 1 means perpendicular in the one above,
        // while index 0 means that the third hinge is added here.
        AForm.rgHingeAdd3rd->SetItemIndex(third ? 0 : 1);
        AForm.cbxShowerPartFinishNotAssigned->SetEditValue(Ord(severity));
        AForm.chkShowDebugTab->SetChecked(!defaults->GetShowDebugTab());
        PressOk(AForm);
    });
    const std::unique_ptr<TShower> shower = FContainer.Resolve<IDesignFactory>()->GetShower();
    // One list of checks for both: the server's copy shows that the save arrived, the shower's
    // that a new design starts from the saved account.
    for (const std::shared_ptr<IShowerDefaults>& copy : {shower->ShowerDefaults(), ServerDefaults()}) {
        EXPECT_EQ(copy->GetDoorWidth().ValueMetric(), 811);
        EXPECT_EQ(copy->GetClearances()->GetFixedPanelWall().ValueMetric(), 7);
        EXPECT_EQ(copy->GetHardware()->GetHingeSetDown1()->GetThreshold().ValueMetric(), 1900);
        EXPECT_EQ(copy->GetDoorIndicator(), indicator);
        EXPECT_EQ(copy->GetVoidMeasureSystem(), TVoidMeasureSystem::vmExteriorGlass);
        EXPECT_EQ(copy->GetGlass()->GetCutoutsPerpendicular(), perpendicular);
        EXPECT_EQ(copy->GetHardware()->GetHingeAdd3rd(), third);
        EXPECT_EQ(copy->GetAlerts()->GetShowerPartFinishNotAssignedSeverity(), severity);
    }
}

TEST_F(TfrmShowerDefaultsEditorTest, TheChosenProductEdgeFinishesAndPartSeriesAreSaved) {
    std::optional<int64_t> product;
    std::optional<int64_t> exposed;
    std::optional<int64_t> mitres;
    std::optional<int64_t> series;
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        // The value comes through a callable because it must be read after the selection has
        // changed. An empty combo box fails the ASSERT, which leaves only this lambda and AChosen
        // unset.
        const auto choose = [](TComboBox& ACombo, const auto& AValueOf, std::optional<int64_t>& AChosen) {
            ASSERT_GT(ACombo.count(), 0) << ACombo.objectName().toStdString() << " offers nothing";
            ACombo.setCurrentIndex(ACombo.count() - 1);
            AChosen = AValueOf().AsInteger();
        };
        choose(
            *AForm.cbxGlassProduct, [&] { return AForm.cbxGlassProduct->EditValue(); }, product);
        choose(
            *AForm.cbxEdgeFinishExposed, [&] { return AForm.cbxEdgeFinishExposed->EditValue(); }, exposed);
        choose(
            *AForm.cbxEdgeFinishMitres, [&] { return AForm.cbxEdgeFinishMitres->EditValue(); }, mitres);
        choose(
            *AForm.cbxDefaultPartSeries, [&] { return AForm.cbxDefaultPartSeries->EditValue(); }, series);
        PressOk(AForm);
    });
    // Catches a choice that was never made, before the optionals are dereferenced below.
    ASSERT_TRUE(product && exposed && mitres && series);
    const std::shared_ptr<IShowerDefaults> stored = ServerDefaults();
    EXPECT_EQ(stored->GetGlass()->GetProductId(), *product);
    EXPECT_EQ(stored->GetGlass()->GetDefaultEdgeFinishId(), *exposed);
    EXPECT_EQ(stored->GetGlass()->GetEdgeFinishIdMitres(), *mitres);
    // The series id is stored as an int, so the 64-bit value from the combo box is narrowed for
    // the comparison.
    EXPECT_EQ(stored->GetDefaultSeriesId(), std::optional<int>(static_cast<int>(*series)));
}

TEST_F(TfrmShowerDefaultsEditorTest, RefreshShowsAnotherSessionsDefaultsAndOkSavesThem) {
    UseSystem(false, false);
    OpenShowerDefaults([&](TfrmShowerDefaultsEditor& AForm) {
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->GetShowerDefaults()->GetDoorWidth().SetValueMetric(777);
        other->SetNextJobNumber(std::nullopt);
        FContainer.Resolve<IMyAccountService>()->Update(other);
        // Without the refresh, the save below would meet a newer account on the server and be
        // refused, as in the test of Cancel after a refused save.
        AForm.btnRefresh->click();
        EXPECT_EQ(AForm.edtDoorWidth->text(), QStringLiteral("777"));
        // If a refresh left the dialog on the old object, OK would write the edits to an account
        // that the cache no longer holds.
        EXPECT_EQ(AForm.ShowerDefaults(), CachedDefaults()) << "the dialog edits the account the cache holds";
        // A change of the dialog's own, to have OK enabled after the refresh.
        Retype(AForm.edtGlassStampLogo, "etched");
        PressOk(AForm);
    });
    const std::shared_ptr<IShowerDefaults> stored = ServerDefaults();
    // The other session's width survives because the dialog saved on top of the refreshed account.
    EXPECT_EQ(stored->GetDoorWidth().ValueMetric(), 777);
    EXPECT_EQ(stored->GetGlass()->GetStampDefaults()->GetGlassStampLogo(), "etched");
}

} // namespace
} // namespace vardell
