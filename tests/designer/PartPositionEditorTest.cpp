// The part position editor on the demo designs against the demo back end: opened on the editor's
// design with a part selected, driven with clicks, keys and the wheel through the scripted modal
// showing, and checked in the working copy, the editor's design and its quote.
#include "designer/DesignerFixture.h"

#include "business/Alerts.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "forms/designer/ufrmBOPartPositionEditor.h"
#include "forms/designer/ufrmView3DShower.h"
#include "forms/framework/ZRValueEdit.h"
#include "geometry/unit3DEngine.h"
#include "geometry/unit3DObjects.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

namespace vardell {

namespace {

// A test opens the dialog with OpenOn, queues its script with Drive and then calls
// ShowModalAndApply, which runs the script and returns the modal result. The order matters,
// because the script has to be waiting when the modal showing starts. Inside the script the checks
// read the dialog's working copy; after the showing they read the editor's own design.
class PartPositionEditorTest : public TDesignerTest {
protected:
    // The part of the editor's design with that Index.
    TPart* PartOf(int AIndex) {
        // The part is looked up afresh on each call, so callers can ask again after an OK has
        // replaced objects in the design. EXPECT_NE records a missing part but does not leave the
        // method, so the null still reaches the caller.
        TPart* part = Shower().Parts().GetItemByIndex(AIndex);
        EXPECT_NE(part, nullptr) << "no part " << AIndex;
        return part;
    }

    // The dialog on the editor's design with the part of that Index selected, as the fittings
    // tab opens it.
    TFormPtr<TfrmBOPartPositionEditor> OpenOn(int APartIndex) {
        // The selection has to come first. The dialog is given the design and the container but no
        // part, so the selected part is how it learns what to edit.
        Shower().SetSelectedPart(PartOf(APartIndex));
        return TfrmCustom::Create<TfrmBOPartPositionEditor>(nullptr, &Shower(), &FContainer);
    }

    // The next modal showing drives the dialog; the showing ends with its modal result.
    void Drive(std::function<void(TfrmBOPartPositionEditor&)> AAction) {
        // The queue takes its own copy of AAction. The scripts capture locals of the test by
        // reference, so those locals must live until ShowModalAndApply has returned.
        Asked->ModalActions.push_back([AAction](QWidget* AForm) -> int {
            // The queue hands over a plain widget, so the cast also checks that the form being
            // shown is this dialog. With another form the test fails and the showing is answered
            // as a cancel.
            auto* dialog = dynamic_cast<TfrmBOPartPositionEditor*>(AForm);
            EXPECT_NE(dialog, nullptr) << "the part position editor is shown";
            if (dialog == nullptr)
                return mrCancel;
            // The widgets have to be really shown, because isVisible is false for a child as long
            // as its window is hidden, and the scripts check visibility and send mouse and key
            // events.
            dialog->show();
            RunPending();
            AAction(*dialog);
            RunPending();
            // A script that clicked neither button leaves mrNone, which is reported as a cancel.
            // This also covers a failed ASSERT inside a script: it returns from the script alone,
            // and the showing still ends.
            return dialog->ModalResult() == mrNone ? mrCancel : dialog->ModalResult();
        });
    }

    // Chooses the item with AValue, as a pick from the drop-down does.
    static void Choose(TImageComboBox* ACombo, int AValue) {
        // A failed ASSERT leaves Choose but not the script that called it. The check on the
        // enabled state matters because setCurrentIndex would also work on a disabled combo, which
        // a user could not change.
        ASSERT_TRUE(ACombo->isEnabled()) << ACombo->objectName().toStdString();
        const int item = ACombo->Properties().IndexOfValue(TVariant(AValue));
        ASSERT_GE(item, 0) << ACombo->objectName().toStdString() << " offers no " << AValue;
        ACombo->setCurrentIndex(item);
        RunPending();
    }

    // The list order is kept, so a test can check the first entry or compare the whole list, where
    // an extra, lacking or misplaced item fails.
    static std::vector<std::string> Texts(TImageComboBox* ACombo) {
        std::vector<std::string> texts;
        for (const TImageComboItem& item : ACombo->Properties().Items)
            texts.push_back(item.Description);
        return texts;
    }
    // Runs over the same items in the same order as Texts, so entry i of both results describes
    // one item.
    static std::vector<int> Values(TImageComboBox* ACombo) {
        std::vector<int> values;
        for (const TImageComboItem& item : ACombo->Properties().Items)
            values.push_back(static_cast<int>(item.Value.AsInteger()));
        return values;
    }

    // The click lands 4 pixels from the left edge at half the height, for example at (4, 10) on a
    // widget 20 high. On a check box or radio button that is the indicator, while the middle of a
    // wide one can lie beyond its label, where Qt ignores the click.
    static void Click(QWidget* AWidget) {
        QTest::mouseClick(AWidget, Qt::LeftButton, {}, QPoint(4, AWidget->height() / 2));
        RunPending();
    }

    // The descriptions of the direct children of the quote line of APanel.
    std::vector<std::string> QuoteLinesOf(const TGlassPanel* APanel) {
        // The quote line is found by the panel's description, not by a pointer, so the lookup
        // works again after a new quote. Each text carries the quantity, as in "Hole x2", so a
        // change in number alone also makes two results differ.
        std::vector<std::string> lines;
        TQuoteItem* item = Shower().Quote().QuoteItems().GetItemByDesription(APanel->AsString(true));
        EXPECT_NE(item, nullptr) << APanel->AsString(true);
        if (item != nullptr)
            for (int i = 0; i < item->QuoteItems().Count(); ++i)
                lines.push_back(item->QuoteItems()[i]->Description() + " x" +
                                std::to_string(item->QuoteItems()[i]->Quantity()));
        return lines;
    }

    bool HasFinishAlert() {
        // Alerts are told apart by class name, and the first match decides.
        for (int i = 0; i < Shower().Alerts().Count(); ++i)
            if (Shower().Alerts()[i]->ClassName() == "TShowerFinishNotAssignedAlert")
                return true;
        return false;
    }
};

// "Main bathroom": 1 and 2 the door's glass hinges (left edge, with adjacent cutouts), 3 a
// channel, 5 the pull handle on the door's right edge.
constexpr int cHinge = 1;
constexpr int cOtherHinge = 2;
// This part has neither a cutout nor handle options, so it serves as the case in which the
// optional groups stay hidden.
constexpr int cChannel = 3;
constexpr int cHandle = 5;

TEST_F(PartPositionEditorTest, MovingAHandleToAnotherPanelRequotesBothPanelsAndValidatesWithoutRecalculating) {
    OpenDesigner();
    // Applying the copy makes the design's panels anew: they are found again by Index.
    const int doorIndex = PartOf(cHandle)->Panel()->Index();
    // The handle is moved to the first panel of the chain. Only the number is kept, and the two
    // lambdas below look the panels up at each use.
    const int sideIndex = Chain().at(0)->Index();
    const auto door = [&] { return Shower().Panels().ItemBy(doorIndex); };
    const auto side = [&] { return Shower().Panels().ItemBy(sideIndex); };
    ASSERT_TRUE(door()->IsDoor());
    // The lines are copied as texts, so they stay valid when the quote items they came from are
    // replaced.
    const std::vector<std::string> doorLinesBefore = QuoteLinesOf(door());
    const std::vector<std::string> sideLinesBefore = QuoteLinesOf(side());
    // An alert only a validation takes away.
    Shower().Alerts().Add(std::make_unique<TShowerFinishNotAssignedAlert>());
    ASSERT_TRUE(HasFinishAlert());
    // The counter starts after the alert has been added, so the single notification expected at
    // the end belongs to applying the dialog.
    TNotifyCounter notified(Shower());

    TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(cHandle);
    Drive([&](TfrmBOPartPositionEditor& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("Part Postion Editor"));
        EXPECT_EQ(ADialog.lblPartCode->text(), QStringLiteral("HD-300 (Handle)"));
        EXPECT_EQ(ADialog.OriginalPanel()->Index(), doorIndex);
        EXPECT_NE(ADialog.OriginalPanel(), door()) << "the working copy's panel";
        // The items of the panel combo carry the panel's Index as their value, with -1 for no
        // panel.
        Choose(ADialog.cbxPanels, sideIndex);
        TPart* part = ADialog.Part();
        if (part->Panel() == nullptr) {
            // The side panel has no edge of the type the handle had: the user picks one.
            ASSERT_TRUE(ADialog.cbxEdges->isEnabled());
            ASSERT_GT(ADialog.cbxEdges->count(), 0);
            // The first edge offered will do, since the checks below ask which panel the part is
            // on and not which edge.
            Choose(ADialog.cbxEdges, Values(ADialog.cbxEdges).front());
        }
        // Until an edge is settled the part may have no panel, so this stops the script before the
        // next line would dereference null. The showing then ends as a cancel and the check for
        // mrOk fails as well.
        ASSERT_NE(part->Panel(), nullptr);
        EXPECT_EQ(part->Panel()->Index(), sideIndex);
        EXPECT_TRUE(ADialog.btnOk->isEnabled());
        EXPECT_EQ(PartOf(cHandle)->Panel(), door()) << "nothing reaches the design before OK";
        EXPECT_EQ(notified.Count, 0);
        Click(ADialog.btnOk);
    });
    ASSERT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrOk);
    // The dialog is released before the checks, so what follows is read from the editor's design
    // with the working copy out of the way.
    dialog.reset();
    RunPending();

    EXPECT_EQ(notified.Count, 1) << "one notification, no update bracket";
    // A recalculation would have put the automatic handle back on the door.
    ASSERT_NE(PartOf(cHandle)->Panel(), nullptr);
    EXPECT_EQ(PartOf(cHandle)->Panel()->Index(), sideIndex);
    EXPECT_FALSE(HasFinishAlert()) << "the design was validated";
    const std::vector<std::string> doorLines = QuoteLinesOf(door());
    const std::vector<std::string> sideLines = QuoteLinesOf(side());
    // These two checks show that both quote lines changed; whether they changed to the right
    // content is settled below by comparing them with a complete quote.
    EXPECT_NE(doorLines, doorLinesBefore) << "the handle's cutout left the door's lines";
    EXPECT_NE(sideLines, sideLinesBefore) << "and joined the side panel's";
    // Both are what a full quote gives for the design as it is now.
    Shower().GenerateQuote();
    // The texts were taken before the full quote ran. If applying the dialog had requoted one
    // panel and left the other stale, the stale one would differ here.
    EXPECT_EQ(QuoteLinesOf(door()), doorLines);
    EXPECT_EQ(QuoteLinesOf(side()), sideLines);
}

TEST_F(PartPositionEditorTest, NotPositionedClearsPanelAndEdgeOfBothCutouts) {
    OpenDesigner();
    // The hinge must start with an adjacent cutout on an edge, otherwise the nulls expected after
    // the change would prove nothing.
    ASSERT_TRUE(PartOf(cHinge)->HasCutoutAdj());
    ASSERT_NE(PartOf(cHinge)->EdgeAdj(), nullptr);
    TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(cHinge);
    Drive([&](TfrmBOPartPositionEditor& ADialog) {
        EXPECT_TRUE(ADialog.grpAdjCutoutDetails->isVisible());
        EXPECT_EQ(Texts(ADialog.cbxPanels).front(), "Not Positioned");
        // The value -1 is the "Not Positioned" entry at the top of the list.
        Choose(ADialog.cbxPanels, -1);
        TPart* part = ADialog.Part();
        EXPECT_EQ(part->Panel(), nullptr);
        EXPECT_EQ(part->Edge(), nullptr);
        EXPECT_EQ(part->EdgeAdj(), nullptr);
        EXPECT_EQ(ADialog.Shower()->SelectedPanel(), nullptr);
        // The edges offered are those of the chosen panel, so without a panel the list is both
        // disabled and empty.
        EXPECT_FALSE(ADialog.cbxEdges->isEnabled());
        EXPECT_EQ(ADialog.cbxEdges->count(), 0);
        EXPECT_FALSE(ADialog.cbxPosition->isEnabled());
        EXPECT_EQ(ADialog.cbxPanels->currentText(), QStringLiteral("Not Positioned"));
        Click(ADialog.btnOk);
    });
    ASSERT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrOk);
    EXPECT_EQ(PartOf(cHinge)->Panel(), nullptr);
    EXPECT_EQ(PartOf(cHinge)->EdgeAdj(), nullptr);
}

TEST_F(PartPositionEditorTest, TheOffsetSidesFollowTheEdge) {
    // Part is the Index within the design named by Job, and Sides is the complete expected list in
    // its display order.
    struct TCase {
        const char* Job;
        int Part;
        std::vector<std::string> Sides;
    };
    const TCase cases[] = {
        {"Main bathroom", cHinge, {"From Top", "From Bottom"}},  // a left edge
        {"Main bathroom", cHandle, {"From Top", "From Bottom"}}, // a right edge
        {"Show home en-suite", 4, {"From Left", "From Right"}},  // a door roller on a top edge
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Job) + " part " + std::to_string(c.Part));
        OpenDesigner(c.Job);
        // The edge is remembered as text, so the combo can be compared with it although the dialog
        // works on its own copy of the part.
        const std::string edge = PartOf(c.Part)->Edge()->AsString(true);
        TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(c.Part);
        Drive([&](TfrmBOPartPositionEditor& ADialog) {
            EXPECT_EQ(ADialog.cbxEdges->currentText().toStdString(), edge);
            EXPECT_EQ(Texts(ADialog.cbxOffsetFrom), c.Sides);
            EXPECT_EQ(ADialog.cbxOffsetFrom->currentText().toStdString(),
                      OffsetPositionText(ADialog.Part()->Cutout()->OffsetPosition()));
            Click(ADialog.btnCancel);
        });
        EXPECT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrCancel);
        // The dialog was created on the editor's design, so it is released before the editor. Both
        // are gone before the next round opens another job.
        dialog.reset();
        Editor.reset();
        RunPending();
    }
}

TEST_F(PartPositionEditorTest, ThePositionListOffersTheAlignableCutoutsButNeverThePartItself) {
    struct TCase {
        const char* Job;
        int Part;
    };
    const TCase cases[] = {{"Main bathroom", cHinge}, {"Main bathroom", cOtherHinge}, {"Main bathroom", cHandle},
                           {"Loft wet room", 1},      {"Loft wet room", 3},           {"Loft wet room", 9}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Job) + " part " + std::to_string(c.Part));
        OpenDesigner(c.Job);
        // The expected targets come from the design itself, before the dialog exists, and are
        // turned into texts and numbers, because the dialog's own targets are other objects in the
        // working copy.
        const TPartList targets = Shower().GetAlignToParts(PartOf(c.Part));
        ASSERT_FALSE(targets.empty()) << "the case has something to align to";
        std::vector<std::string> texts{"Manually Positioned", "Align To Centre"};
        // Values 0 and 1 belong to the two fixed entries. A target takes its Index plus 2, so the
        // part with Index 0 gets 2 and the part with Index 5 gets 7, and no target can collide
        // with a fixed entry.
        std::vector<int> values{0, 1};
        for (const TPart* target : targets) {
            texts.push_back(target->AlignToDescription());
            values.push_back(target->Index() + 2);
        }
        TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(c.Part);
        Drive([&](TfrmBOPartPositionEditor& ADialog) {
            EXPECT_EQ(Texts(ADialog.cbxPosition), texts);
            EXPECT_EQ(Values(ADialog.cbxPosition), values);
            const std::vector<int> offered = Values(ADialog.cbxPosition);
            // The part's own entry would carry its Index plus 2, so for the hinge with Index 1 the
            // value 3 must not occur.
            EXPECT_EQ(std::count(offered.begin(), offered.end(), c.Part + 2), 0);
            for (const TPart* target : ADialog.AlignToParts())
                EXPECT_EQ(target->Shower(), ADialog.Shower()) << "the working copy's parts";
            Click(ADialog.btnCancel);
        });
        EXPECT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrCancel);
        dialog.reset();
        Editor.reset();
        RunPending();
    }
}

TEST_F(PartPositionEditorTest, AligningToAnotherCutoutKeepsTheOpeningPositionInItsLineAndCancelChangesNothing) {
    OpenDesigner();
    // The whole design is written out as text, so a change anywhere that this text covers would
    // show after the cancel.
    const std::string before = Shower().ToString();
    const std::string opening = PartOf(cHinge)->Cutout()->PositionString(true);
    TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(cHinge);
    Drive([&](TfrmBOPartPositionEditor& ADialog) {
        const QString current = QString::fromStdString("Current position: " + opening);
        EXPECT_EQ(ADialog.lblCurrentPosition->text(), current);
        EXPECT_EQ(ADialog.cbxPosition->currentText(), QStringLiteral("Manually Positioned"));
        EXPECT_TRUE(ADialog.edtOffsetBy->isEnabled());
        EXPECT_FALSE(ADialog.cbxPositionAdj->isEnabled()) << "shown, never chosen";

        ASSERT_FALSE(ADialog.AlignToParts().empty());
        const int target = ADialog.AlignToParts().front()->Index();
        Choose(ADialog.cbxPosition, target + 2);
        // The same cutout object is read through the rest of the script, so the dialog must change
        // it in place and not swap it for another.
        TCutout* cutout = ADialog.Part()->Cutout();
        EXPECT_EQ(cutout->Position(), TCutoutPosition::AlignToCutout);
        ASSERT_NE(cutout->AlignToCutout(), nullptr);
        EXPECT_EQ(cutout->AlignToCutout()->ParentPart()->Index(), target);
        EXPECT_EQ(ADialog.cbxPosition->currentText().toStdString(),
                  ADialog.AlignToParts().front()->AlignToDescription());
        EXPECT_FALSE(ADialog.edtOffsetBy->isEnabled()) << "an aligned cutout takes no offset";
        // The cutout has just been moved, yet the label still gives the position it had on
        // opening. The same is checked again after the offset and its side have changed.
        EXPECT_EQ(ADialog.lblCurrentPosition->text(), current);

        // Going back to the manual entry, value 0, makes the offset editable again, which the
        // typing below needs.
        Choose(ADialog.cbxPosition, 0);
        ASSERT_TRUE(ADialog.edtOffsetBy->isEnabled());
        ADialog.edtOffsetBy->setFocus();
        // Selecting all and deleting empties the field first, so the digits typed next give 250
        // and are not joined to the old number.
        ADialog.edtOffsetBy->selectAll();
        QTest::keyClick(ADialog.edtOffsetBy, Qt::Key_Delete);
        QTest::keyClicks(ADialog.edtOffsetBy, QStringLiteral("250"));
        RunPending();
        EXPECT_EQ(cutout->Position(), TCutoutPosition::ManuallyPositioned);
        EXPECT_DOUBLE_EQ(cutout->StoredOffsetAmount().Value(), 250);
        EXPECT_EQ(ADialog.edtOffsetBy->text(), QStringLiteral("250")) << "the typed text stays";
        // The side combo uses the numbers of TOffsetPosition as its item values.
        Choose(ADialog.cbxOffsetFrom, static_cast<int>(TOffsetPosition::opFromBottom));
        EXPECT_EQ(cutout->OffsetPosition(), TOffsetPosition::opFromBottom);
        EXPECT_EQ(ADialog.lblCurrentPosition->text(), current);
        EXPECT_TRUE(ADialog.btnOk->isEnabled());
        Click(ADialog.btnCancel);
    });
    EXPECT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrCancel);
    dialog.reset();
    EXPECT_EQ(Shower().ToString(), before);
}

TEST_F(PartPositionEditorTest, TheGroupsShownFollowThePart) {
    struct TCase {
        int Part;
        bool Cutout;
        bool Adjacent;
        bool Handle;
    };
    // The columns are the part and whether its cutout, adjacent cutout and handle groups show. The
    // handle has a cutout and its own group but no adjacent cutout; the hinge is the reverse in
    // the last two.
    const TCase cases[] = {
        {cChannel, false, false, false},
        {cHinge, true, true, false},
        {cHandle, true, false, true},
    };
    OpenDesigner();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Part);
        TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(c.Part);
        Drive([&](TfrmBOPartPositionEditor& ADialog) {
            EXPECT_TRUE(ADialog.grpPartLocation->isVisible());
            EXPECT_EQ(ADialog.grpCutoutDetails->isVisible(), c.Cutout);
            EXPECT_EQ(ADialog.grpAdjCutoutDetails->isVisible(), c.Adjacent);
            EXPECT_EQ(ADialog.grpHandlePosition->isVisible(), c.Handle);
            EXPECT_EQ(ADialog.cbxPanels->currentText().toStdString(), ADialog.Part()->Panel()->AsString(true));
            Click(ADialog.btnCancel);
        });
        EXPECT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrCancel);
    }
}

TEST_F(PartPositionEditorTest, HandleOptionsByHandleType) {
    OpenDesigner();
    // The properties are fetched on each call, because the test goes through two OKs and a kept
    // reference could point at a handle that has been replaced.
    const auto handle = [&]() -> TPPHandle& { return *dynamic_cast<TPPHandle*>(PartOf(cHandle)->Properties()); };
    ASSERT_EQ(handle().HandleType(), THandleType::htPull);
    const double inset = handle().Inset().Value();
    // The default is formatted the way the button's caption and the field are read below, so texts
    // are compared and the check does not depend on the unit in use.
    const std::string defaultInset =
        TZRValue(Shower().ShowerDefaults()->GetHardware()->GetHandleInsetFromEdge()).AsString(true, false);

    // A pull: the inset and its reset, neither the centring nor the combo's sides.
    TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(cHandle);
    Drive([&](TfrmBOPartPositionEditor& ADialog) {
        EXPECT_FALSE(ADialog.lciCentreTowelBar->isVisible());
        EXPECT_FALSE(ADialog.grpComboOptions->isVisible());
        EXPECT_TRUE(ADialog.lciHandleInset->isEnabled());
        EXPECT_EQ(ADialog.btnHandleReset->text().toStdString(), "Use Default (" + defaultInset + ")");
        ADialog.edtHandleInset->setFocus();
        ADialog.edtHandleInset->selectAll();
        QTest::keyClick(ADialog.edtHandleInset, Qt::Key_Delete);
        QTest::keyClicks(ADialog.edtHandleInset, QStringLiteral("77"));
        RunPending();
        // This points into the working copy. The typed 77 and the reset show up here at once,
        // while the design's own inset is checked only after the cancel.
        auto* copy = dynamic_cast<TPPHandle*>(ADialog.Part()->Properties());
        EXPECT_DOUBLE_EQ(copy->Inset().Value(), 77);
        Click(ADialog.btnHandleReset);
        EXPECT_EQ(copy->Inset().AsString(true, false), defaultInset);
        EXPECT_EQ(ADialog.edtHandleInset->Value().AsString(true, false), defaultInset);
        Click(ADialog.btnCancel);
    });
    EXPECT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrCancel);
    dialog.reset();
    EXPECT_DOUBLE_EQ(handle().Inset().Value(), inset);

    // A towel bar: centring it disables the inset and its reset.
    handle().SetHandleType(THandleType::htTowelBar);
    // Centring starts switched off so that the single click in the script must switch it on.
    handle().SetCentreOnPanel(false);
    dialog = OpenOn(cHandle);
    Drive([&](TfrmBOPartPositionEditor& ADialog) {
        EXPECT_TRUE(ADialog.lciCentreTowelBar->isVisible());
        EXPECT_FALSE(ADialog.grpComboOptions->isVisible());
        EXPECT_TRUE(ADialog.lciHandleInset->isEnabled());
        Click(ADialog.chkCentreTowelBar);
        EXPECT_TRUE(dynamic_cast<TPPHandle*>(ADialog.Part()->Properties())->CentreOnPanel());
        EXPECT_FALSE(ADialog.lciHandleInset->isEnabled());
        EXPECT_FALSE(ADialog.lciHandleReset->isEnabled());
        Click(ADialog.btnOk);
    });
    ASSERT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrOk);
    dialog.reset();
    EXPECT_TRUE(handle().CentreOnPanel());

    // A combo: its sides and the bar below the pull.
    handle().SetHandleType(THandleType::htCombo);
    // Both options start opposite to what the clicks below choose, so each click has to cause a
    // change and neither check can pass by chance.
    handle().SetComboPullOutside(true);
    handle().SetPositionBarBelowPull(false);
    dialog = OpenOn(cHandle);
    Drive([&](TfrmBOPartPositionEditor& ADialog) {
        EXPECT_FALSE(ADialog.lciCentreTowelBar->isVisible());
        EXPECT_TRUE(ADialog.grpComboOptions->isVisible());
        EXPECT_TRUE(ADialog.rbPullOnOutside->isChecked());
        EXPECT_FALSE(ADialog.rbTowelBarOnOutside->isChecked());
        Click(ADialog.rbTowelBarOnOutside);
        Click(ADialog.chkBarBelowPull);
        auto* copy = dynamic_cast<TPPHandle*>(ADialog.Part()->Properties());
        EXPECT_FALSE(copy->ComboPullOutside());
        EXPECT_TRUE(copy->PositionBarBelowPull());
        Click(ADialog.btnOk);
    });
    ASSERT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrOk);
    dialog.reset();
    EXPECT_FALSE(handle().ComboPullOutside());
    EXPECT_TRUE(handle().PositionBarBelowPull());
}

TEST_F(PartPositionEditorTest, TheWheelOverThePreviewZoomsWhileAComboHasTheFocus) {
    OpenDesigner();
    TFormPtr<TfrmBOPartPositionEditor> dialog = OpenOn(cHandle);
    Drive([&](TfrmBOPartPositionEditor& ADialog) {
        ADialog.activateWindow();
        ADialog.cbxPanels->setFocus();
        RunPending();
        // Without the focus on the combo the test would be empty, since the point is that the
        // wheel goes to the widget under the pointer and not to the focused one.
        ASSERT_EQ(QApplication::focusWidget(), ADialog.cbxPanels);
        const QString panel = ADialog.cbxPanels->currentText();
        TfrmView3DShower* preview = ADialog.View3DShower();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Shower(), ADialog.Shower()) << "the preview shows the working copy";
        const double distance = preview->Engine().Camera().DistanceToTarget();
        QWidget* viewer = preview->GLSceneViewer;
        ASSERT_TRUE(viewer->isVisible());
        // The wheel as the window system gives it: to the dialog's window, at the pointer.
        QWindow* window = ADialog.window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint at = viewer->mapTo(ADialog.window(), viewer->rect().center());
        // The event carries the pointer both relative to the dialog's window and on the screen.
        // The angle of 120 is one notch of a usual wheel in Qt's eighths of a degree.
        QWheelEvent event(at, viewer->mapToGlobal(viewer->rect().center()), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the window and not straight to the viewer, so Qt's own choice of the
        // receiving widget is part of what is tested.
        QCoreApplication::sendEvent(window, &event);
        RunPending();
        // One notch towards the scene divides the distance by 1.1, so a camera 11 units away moves
        // to 10. The tolerance allows for rounding.
        EXPECT_NEAR(preview->Engine().Camera().DistanceToTarget(), distance / 1.1, 1e-6);
        EXPECT_EQ(ADialog.cbxPanels->currentText(), panel) << "the combo kept its value";
        EXPECT_EQ(QApplication::focusWidget(), ADialog.cbxPanels);
        Click(ADialog.btnCancel);
    });
    EXPECT_EQ(ShowModalAndApply(*dialog, Editor.get()), mrCancel);
}

} // namespace

} // namespace vardell
