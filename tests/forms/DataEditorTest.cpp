// The object form and its OK / Cancel editor: change hooks, the flags that silence them, OK,
// Cancel, the unsaved-data question, enabling, embedding and the snapshot restored on Cancel.

#include "TestFormSupport.h"

#include "cloud/EntityContainer.h"
#include "core/Exceptions.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomDataEditor.h"
#include "platform_qt/QtDialogs.h"
#include "rest/Customer.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// The object the test editor edits.
struct TNote {
    // The struct holds plain values, so copying it copies the whole note. The editor relies on
    // this when it keeps FOriginal and assigns it back.
    std::string Text;
    bool Flag = false;
    int Choice = 0;
    int Count = 0;
};

// An editor with one control of each kind, with counters for loading, saving and reverting and
// switches that make those steps fail or fall short. Tests set the switches between making the
// form and the step concerned.
class TfrmNoteEditor : public TfrmCustomDataEditor {
public:
    // The note is held by reference, so it must outlive the editor, and a save is visible to the
    // test directly. The copy in FOriginal is made here, before a control can change anything.
    explicit TfrmNoteEditor(TNote& ANote, bool AAutoHook = true)
        : FNote(ANote)
        , FOriginal(ANote)
        , FAutoHook(AAutoHook) {
        edtText = Add<TTextEdit>("edtText", "Text");
        edtOwn = Add<TTextEdit>("edtOwn", "Own");
        // Setting a handler in the constructor makes this an edit that has one before the form is
        // shown. The automatic hook must leave it in place, so changes here are counted but do not
        // mark the data.
        edtOwn->OnChange = [this](QObject*) { ++OwnChanges; };
        chkFlag = Add<TCheckBox>("chkFlag", "Flag");
        rgChoice = Add<TRadioGroup>("rgChoice", "Choice");
        rgChoice->SetItems(QStringList{"One", "Two", "Three"});
        spnCount = Add<TSpinEdit>("spnCount", "Count");
        cbxKind = Add<TComboBox>("cbxKind", "Kind");
        cbxKind->addItems({"Plain", "Fancy"});
        memNotes = Add<TMemo>("memNotes", "Notes");
        cgOptions = Add<TCheckGroup>("cgOptions", "Options");
        cgOptions->SetItems(QStringList{"Left", "Right"});
        // A change the constructor makes through a handler of its own is part of the making.
        edtMade = Add<TTextEdit>("edtMade", "Made");
        // This handler marks the data itself, and the next line fires it while the form is still
        // being constructed. That mark must be gone once the form is made.
        edtMade->OnChange = [this](QObject*) { SetDataChanged(true); };
        edtMade->SetText("made while constructing");
    }

    std::string ClassName() const override { return "TfrmNoteEditor"; }
    bool AutoHookChangeEvents() const override { return FAutoHook; }

    // Fills the controls first and calls the base last. The base call is what makes the data count
    // as loaded, so leaving it out or raising before it leaves the load unfinished.
    void mLoadData() override {
        ++Loads;
        edtText->SetText(FNote.Text);
        chkFlag->SetChecked(FNote.Flag);
        rgChoice->SetItemIndex(FNote.Choice);
        spnCount->setValue(FNote.Count);
        cbxKind->setCurrentIndex(0);
        memNotes->SetText("loaded");
        if (FailLoad) {
            // Cleared before the raise, so the load fails once and a later load would succeed.
            FailLoad = false;
            throw EkwException("The note could not be loaded.");
        }
        if (!SkipInheritedLoad)
            TfrmCustomDataEditor::mLoadData();
    }
    // The attempt is counted before it can fail, and the note is written only after the failure
    // check. A failed save therefore leaves the note exactly as it was.
    void mSaveData() override {
        ++Saves;
        if (FailSave)
            throw EkwException("The note could not be saved.");
        FNote.Text = edtText->Text();
        FNote.Flag = chkFlag->Checked();
        FNote.Choice = rgChoice->ItemIndex();
        FNote.Count = spnCount->value();
    }
    bool ValidateData() override { return Valid; }
    // Undoes a save as well as an abandoned edit, because it assigns the whole original note back.
    void RevertChanges() override {
        ++Reverts;
        FNote = FOriginal;
    }

    TNote& FNote;
    TNote FOriginal;
    bool FAutoHook;
    bool FailLoad = false;
    bool FailSave = false;
    bool SkipInheritedLoad = false;
    bool Valid = true;
    int Loads = 0;
    int Saves = 0;
    int Reverts = 0;
    int OwnChanges = 0;

    TTextEdit* edtText;
    TTextEdit* edtOwn;
    TTextEdit* edtMade;
    TCheckBox* chkFlag;
    TRadioGroup* rgChoice;
    TSpinEdit* spnCount;
    TComboBox* cbxKind;
    TMemo* memNotes;
    TCheckGroup* cgOptions;

private:
    template <class T>
    T* Add(const char* AName, const char* ACaption) {
        auto* control = new T;
        control->setObjectName(AName);
        // The layout item's name drops the first three characters of the control's name and puts
        // lci in front: edtText becomes lciText. A name must therefore have at least three
        // characters.
        LayoutControlGroup_Root->CreateItem(QString("lci") + (AName + 3), ACaption, control);
        return control;
    }
};

class DataEditor : public TFormTest {
protected:
    // Returns a shown editor whose load has already run, so a change made afterwards counts as the
    // user's. Passing false opens it without the automatic change hooks.
    TFormPtr<TfrmNoteEditor> Open(bool AAutoHook = true) {
        auto editor = TfrmCustom::Create<TfrmNoteEditor>(Note, AAutoHook);
        editor->SetBeforeClose([this](QObject*) { ++Closed; });
        editor->show();
        RunPending();
        return editor;
    }
    static void Type(QWidget* AEdit, const QString& AText) { QTest::keyClicks(AEdit, AText); }
    static void Click(QPushButton* AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }

    // The loaded values that the tests build on: typing x gives abcx, and a test that wants a
    // change must pick something other than choice 1 or count 3.
    TNote Note{"abc", false, 1, 3};
    // Counts the closings of editors made by Open. Tests that make their editor directly have to
    // install a counter of their own.
    int Closed = 0;
};

TEST_F(DataEditor, TheButtonsSitBelowTheContentAndOkWaitsForAChange) {
    auto editor = Open();
    const auto& elements = editor->LayoutControlGroup_Root->Elements();
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.back(), editor->grpButtonsBottom);
    EXPECT_EQ(editor->btnOk->text(), "&OK");
    EXPECT_EQ(editor->btnCancel->text(), "&Cancel");
    EXPECT_TRUE(editor->btnOk->isDefault());
    // The buttons come last in the tab order.
    QWidget* next = editor->btnOk->nextInFocusChain();
    // The focus chain holds every widget of the window, including those that Tab skips. The loop
    // passes over these to reach the next one that can take the focus.
    while (next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, editor->btnCancel);
    QWidget* previous = editor->btnOk->previousInFocusChain();
    while (previous->focusPolicy() == Qt::NoFocus)
        previous = previous->previousInFocusChain();
    // edtMade is tied to the order of creation: it is the last control the editor's constructor
    // makes a plain edit, and it comes directly before OK.
    EXPECT_EQ(previous, editor->edtMade);
    EXPECT_EQ(editor->lciOK->OffsetRight(), 6);
    EXPECT_EQ(editor->grpButtonsBottom->OffsetTop(), 2);
    EXPECT_EQ(editor->grpButtonsOkCancel->AlignHorz(), TLayoutAlignHorz::ahRight);
    EXPECT_EQ(editor->grpButtonsBottom->AlignVert(), TLayoutAlignVert::avTop);
    // The buttons sit at the right end of the form, Cancel right of OK.
    const int okRight = editor->btnOk->mapTo(editor.get(), QPoint(editor->btnOk->width(), 0)).x();
    const int cancelLeft = editor->btnCancel->mapTo(editor.get(), QPoint(0, 0)).x();
    const int cancelRight = editor->btnCancel->mapTo(editor.get(), QPoint(editor->btnCancel->width(), 0)).x();
    EXPECT_GE(cancelLeft - okRight, 6);
    EXPECT_GE(cancelRight, editor->width() - 12);
    EXPECT_GT(editor->btnOk->mapTo(editor.get(), QPoint(0, 0)).x(),
              editor->edtText->mapTo(editor.get(), QPoint(0, 0)).x());
    EXPECT_FALSE(editor->btnOk->isEnabled());
    Type(editor->edtText, "x");
    EXPECT_TRUE(editor->btnOk->isEnabled());
}

TEST_F(DataEditor, OpeningAndClosingAtOnceAsksNothing) {
    auto editor = Open();
    EXPECT_EQ(editor->Loads, 1);
    EXPECT_EQ(editor->edtText->Text(), "abc");
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Closed, 1);
}

TEST_F(DataEditor, AChangeMadeWhileTheFormIsMadeMarksNothing) {
    bool fired = false;
    auto editor = TfrmCustom::Create<TfrmNoteEditor>(Note);
    // The handler can only be set once Create has returned, so this also shows that no change from
    // the construction is reported late.
    editor->SetOnDataChange([&](QObject*) { fired = true; });
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_FALSE(fired);
    // Once made, the same handler marks the data.
    editor->show();
    RunPending();
    editor->edtMade->SetText("later");
    EXPECT_TRUE(editor->DataChanged());
    EXPECT_TRUE(fired);
}

// One answer to the question and all that must follow from it. When the form stays open, the
// result is mrNone and the note is unchanged, because the typed text is still only in the control.
struct TCloseAnswer {
    const char* Name;
    TMsgDlgBtn Answer;
    bool StaysOpen;
    int ModalResult;
    int Saves;
    int Reverts;
    const char* NoteText;
};
// GoogleTest finds this function through the namespace of the type and prints the case by name
// instead of as raw bytes.
void PrintTo(const TCloseAnswer& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

class DataEditorClose : public DataEditor, public ::testing::WithParamInterface<TCloseAnswer> {};

TEST_P(DataEditorClose, OneKeystrokeThenTheCloseBoxAsksAboutTheUnsavedData) {
    const TCloseAnswer& c = GetParam();
    auto editor = Open();
    Type(editor->edtText, "d");
    EXPECT_TRUE(editor->DataChanged());
    Asked->MessageAnswers.push_back(c.Answer);
    editor->close();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text,
              "The data has not been saved!\r\rWould you like to SAVE your data now?");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Asked->Messages[0].Buttons,
              (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));
    EXPECT_EQ(editor->isVisible(), c.StaysOpen);
    EXPECT_EQ(editor->ModalResult(), c.ModalResult);
    EXPECT_EQ(editor->Saves, c.Saves);
    EXPECT_EQ(editor->Reverts, c.Reverts);
    EXPECT_EQ(Note.Text, c.NoteText);
    EXPECT_EQ(Closed, c.StaysOpen ? 0 : 1);
    // Only a form that has closed has a dialog result to compare.
    if (!c.StaysOpen) {
        EXPECT_EQ(editor->result(), c.ModalResult);
    }
}

// Typing d turns abc into abcd in the control. Yes saves once and the note becomes abcd; No saves
// nothing and reverts once; Cancel does neither and the form stays.
INSTANTIATE_TEST_SUITE_P(
    Answers, DataEditorClose,
    ::testing::Values(TCloseAnswer{"Yes", TMsgDlgBtn::mbYes, false, mrOk, 1, 0, "abcd"},
                      TCloseAnswer{"No", TMsgDlgBtn::mbNo, false, mrCancel, 0, 1, "abc"},
                      TCloseAnswer{"Cancel", TMsgDlgBtn::mbCancel, true, mrNone, 0, 0, "abc"}),
    [](const ::testing::TestParamInfo<TCloseAnswer>& AInfo) { return std::string(AInfo.param.Name); });

// The answer to the third box, Close without saving, and whether the form then closes.
struct TFailedSaveAnswer {
    TMsgDlgBtn Answer;
    bool Closes;
};

TEST_F(DataEditor, ASaveThatFailsAfterTheQuestionShowsItsErrorThenAsksToCloseWithoutSaving) {
    for (const TFailedSaveAnswer& c :
         {TFailedSaveAnswer{TMsgDlgBtn::mbYes, true}, TFailedSaveAnswer{TMsgDlgBtn::mbNo, false}}) {
        SCOPED_TRACE(c.Closes);
        Asked->Messages.clear();
        // The counter belongs to the fixture and not to the editor, so it starts afresh for each
        // turn.
        Closed = 0;
        auto editor = Open();
        Type(editor->edtText, "d");
        editor->FailSave = true;
        // Three boxes in a row: Yes to saving, OK to the error, and then the answer under test.
        Asked->MessageAnswers = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbOK, c.Answer};
        EXPECT_EQ(editor->close(), c.Closes);
        ASSERT_EQ(Asked->Messages.size(), 3u);
        EXPECT_EQ(Asked->Messages[0].Text, cDataNotSavedQuestion);
        EXPECT_EQ(Asked->Messages[1].Text, "The note could not be saved.");
        EXPECT_EQ(Asked->Messages[1].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Asked->Messages[2].Text, "Close without saving?");
        EXPECT_EQ(Asked->Messages[2].Type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(Asked->Messages[2].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
        EXPECT_EQ(editor->isVisible(), !c.Closes);
        EXPECT_EQ(editor->ModalResult(), c.Closes ? mrCancel : mrNone);
        EXPECT_EQ(editor->Reverts, c.Closes ? 1 : 0);
        EXPECT_EQ(Closed, c.Closes ? 1 : 0);
        // Staying keeps the input; the next close asks again.
        EXPECT_EQ(editor->edtText->Text(), "abcd");
        if (!c.Closes) {
            // With saving possible again the second close succeeds and stores abcd. This turn has
            // to come last: a turn after it would load abcd and typing d would give abcdd.
            editor->FailSave = false;
            Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
            EXPECT_TRUE(editor->close());
            EXPECT_EQ(Note.Text, "abcd");
        }
    }
}

TEST_F(DataEditor, EscapeAsksAboutUnsavedDataLikeTheCloseBox) {
    auto editor = Open();
    Type(editor->edtText, "d");
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbCancel);
    QTest::keyClick(editor->edtText, Qt::Key_Escape);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, cDataNotSavedQuestion);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtText->Text(), "abcd");

    // Unchanged, Escape closes without a question.
    auto other = Open();
    QTest::keyClick(other->edtText, Qt::Key_Escape);
    EXPECT_FALSE(other->isVisible());
    // Still the one question from the first editor; the second added none.
    EXPECT_EQ(Asked->Messages.size(), 1u);
}

TEST_F(DataEditor, AnEditWithItsOwnHandlerDoesNotMarkTheDataByItself) {
    auto editor = Open();
    Type(editor->edtOwn, "xyz");
    // One call for each of the three typed characters, so the handler set in the constructor was
    // neither replaced nor doubled.
    EXPECT_EQ(editor->OwnChanges, 3);
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_FALSE(editor->btnOk->isEnabled());
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(Asked->Messages.empty());
}

// A change to one control, wrapped in a function so that both tests below can run the same list
// with and without the automatic hooks.
struct TEditorChange {
    const char* Name;
    std::function<void(TfrmNoteEditor&)> Change;
};
void PrintTo(const TEditorChange& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

class DataEditorHooks : public DataEditor, public ::testing::WithParamInterface<TEditorChange> {};

TEST_P(DataEditorHooks, AChangeOfEveryKindOfEditorMarksTheData) {
    auto editor = Open();
    // If opening had already marked the data, the check after the change would prove nothing.
    ASSERT_FALSE(editor->DataChanged());
    GetParam().Change(*editor);
    EXPECT_TRUE(editor->DataChanged());
    EXPECT_TRUE(editor->btnOk->isEnabled());
}

TEST_P(DataEditorHooks, WithoutTheAutomaticHooksNoChangeMarksTheData) {
    auto editor = Open(false);
    GetParam().Change(*editor);
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_FALSE(editor->btnOk->isEnabled());
}

// Each change differs from what was loaded: the flag goes from false to true, the choice from 1 to
// 2, the count from 3 to 7 and the combo from 0 to 1. Setting an equal value need not fire a
// change.
INSTANTIATE_TEST_SUITE_P(
    Editors, DataEditorHooks,
    ::testing::Values(TEditorChange{"TextByCode", [](TfrmNoteEditor& e) { e.edtText->SetText("other"); }},
                      TEditorChange{"CheckBox", [](TfrmNoteEditor& e) { e.chkFlag->SetChecked(true); }},
                      TEditorChange{"RadioGroup", [](TfrmNoteEditor& e) { e.rgChoice->SetItemIndex(2); }},
                      TEditorChange{"SpinEdit", [](TfrmNoteEditor& e) { e.spnCount->setValue(7); }},
                      TEditorChange{"Combo", [](TfrmNoteEditor& e) { e.cbxKind->setCurrentIndex(1); }},
                      TEditorChange{"Memo", [](TfrmNoteEditor& e) { e.memNotes->SetText("more"); }},
                      TEditorChange{"CheckGroup",
                                    [](TfrmNoteEditor& e) { e.cgOptions->SetChecked(1, true); }}),
    [](const ::testing::TestParamInfo<TEditorChange>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(DataEditor, OkWithInvalidDataNeitherStoresNorCloses) {
    auto editor = Open();
    Type(editor->edtText, "x");
    editor->Valid = false;
    Click(editor->btnOk);
    // Zero saves shows that the validation comes before the storing, not after it.
    EXPECT_EQ(editor->Saves, 0);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->ModalResult(), mrNone);
    EXPECT_FALSE(editor->OkCancelPressed());
    EXPECT_EQ(Note.Text, "abc");
}

TEST_F(DataEditor, OkStoresAndClosesWithoutAsking) {
    auto editor = Open();
    Type(editor->edtText, "x");
    editor->chkFlag->SetChecked(true);
    Click(editor->btnOk);
    EXPECT_EQ(editor->Saves, 1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), mrOk);
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_EQ(Note.Text, "abcx");
    EXPECT_TRUE(Note.Flag);
}

TEST_F(DataEditor, OkOnDataNeverLoadedClosesWithoutStoring) {
    Note.Text = "kept";
    auto editor = TfrmCustom::Create<TfrmNoteEditor>(Note);
    // Has to be set before the form is shown, because the load runs with the first showing.
    editor->SkipInheritedLoad = true;
    editor->show();
    RunPending();
    ASSERT_FALSE(editor->DataLoaded());
    // Needed because OK is disabled until something changes, and a click on a disabled button does
    // nothing. It also shows that changes are heard even though the data does not count as loaded.
    Type(editor->edtText, "x");
    Click(editor->btnOk);
    EXPECT_EQ(editor->Saves, 0);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), mrOk);
    EXPECT_EQ(Note.Text, "kept");
    // SaveData stores nothing either.
    editor->SaveData();
    EXPECT_EQ(editor->Saves, 0);
}

TEST_F(DataEditor, ADisabledEditorCanStillBeCancelled) {
    auto editor = Open();
    Type(editor->edtText, "x");
    editor->SetEnabled(false);
    EXPECT_FALSE(editor->Enabled());
    for (QWidget* control :
         std::vector<QWidget*>{editor->edtText, editor->chkFlag, editor->rgChoice, editor->spnCount,
                               editor->cbxKind, editor->memNotes, editor->cgOptions, editor->btnOk})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(editor->btnCancel->isEnabled());
    Click(editor->btnCancel);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), mrCancel);
    EXPECT_EQ(editor->Reverts, 1);
    // The text was changed, yet Cancel reverts without the question that the close box would ask.
    EXPECT_TRUE(Asked->Messages.empty());

    editor->SetEnabled(true);
    EXPECT_TRUE(editor->edtText->isEnabled());
    EXPECT_TRUE(editor->btnOk->isEnabled());
}

TEST_F(DataEditor, AFailingLoadShowsItsErrorAndLeavesTheChangesHeardAgain) {
    auto editor = TfrmCustom::Create<TfrmNoteEditor>(Note);
    // The load raises after it has filled the controls but before it reaches the base. Changes are
    // silenced during a load, so the typing below proves that the silence ends on the error path
    // too.
    editor->FailLoad = true;
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    editor->show();
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "The note could not be loaded.");
    Type(editor->edtText, "x");
    EXPECT_TRUE(editor->DataChanged());
}

TEST_F(DataEditor, AFailingSaveOnTheYesPathKeepsTheDialogOpenWithTheInput) {
    auto editor = Open();
    Type(editor->edtText, "x");
    editor->FailSave = true;
    // The error, then "Close without saving?" answered No.
    Asked->MessageAnswers = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbNo};
    EXPECT_FALSE(editor->close());
    ASSERT_EQ(Asked->Messages.size(), 3u);
    EXPECT_EQ(Asked->Messages[1].Text, "The note could not be saved.");
    EXPECT_EQ(Asked->Messages[1].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->OkCancelPressed());
    EXPECT_EQ(editor->ModalResult(), mrNone);
    EXPECT_EQ(editor->edtText->Text(), "abcx");
    EXPECT_EQ(Closed, 0);

    // The OK button fails the same way and the dialog stays.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Click(editor->btnOk);
    EXPECT_TRUE(editor->isVisible());
    // Three boxes from the close and one from the button: after a failed OK only the error is
    // shown, without a question about closing.
    EXPECT_EQ(Asked->Messages.size(), 4u);
}

TEST_F(DataEditor, AnEmbeddedEditorClosesItselfAfterOkAndAfterCancel) {
    for (const bool ok : {true, false}) {
        // The host is declared before the editor, so it is destroyed after it and the embedded
        // form does not lose its parent first.
        QWidget host;
        host.resize(600, 500);
        host.show();
        auto editor = TfrmCustom::Create<TfrmNoteEditor>(Note);
        int closed = 0;
        editor->SetBeforeClose([&](QObject*) { ++closed; });
        editor->EmbedIntoFormAndShow(&host);
        RunPending();
        ASSERT_TRUE(editor->isVisible());
        Type(editor->edtText, "x");
        Click(ok ? editor->btnOk : editor->btnCancel);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(Asked->Messages.empty());
    }
}

TEST_F(DataEditor, ShownModallyOkAndCancelEndTheModalShowingWithTheirResult) {
    // The real dialogs, not the scripted ones, because the point here is that a button ends an
    // actual modal loop.
    TQtDialogs dialogs;
    for (const bool ok : {true, false}) {
        // The OK turn stores abcm, so the note is put back for the Cancel turn to start from abc.
        Note.Text = "abc";
        auto editor = TfrmCustom::Create<TfrmNoteEditor>(Note);
        // ShowModalOver blocks until the form closes, so the typing and the click are queued
        // beforehand and run once the modal loop handles events.
        QTimer::singleShot(0, editor.get(), [&] {
            Type(editor->edtText, "m");
            Click(ok ? editor->btnOk : editor->btnCancel);
        });
        // Should the showing not end, this ends it with a result no button gives.
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, editor.get(), [&] {
            editor->setResult(-1);
            editor->hide();
        });
        // Ten seconds. If it fires, the result is -1, so the comparison below fails instead of the
        // test hanging.
        fallback.start(10000);
        EXPECT_EQ(dialogs.ShowModalOver(editor.get(), nullptr), ok ? mrOk : mrCancel);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(Note.Text, ok ? "abcm" : "abc");
    }
}

// An editor of a customer entity: the snapshot after construction, restored on Cancel.
class TfrmCustomerSnapshotEditor : public TfrmCustomDataEditor {
public:
    // The entity is shared with the caller, so what the editor saves or restores is seen through
    // the caller's pointer. The container is only referred to and must outlive the editor.
    TfrmCustomerSnapshotEditor(std::shared_ptr<ICustomer> ACustomer, TContainer& AContainer)
        : FCustomer(std::move(ACustomer))
        , FContainer(AContainer) {
        edtCompanyName = new TTextEdit;
        LayoutControlGroup_Root->CreateItem("lciCompanyName", "Company", edtCompanyName);
    }
    void mLoadData() override {
        edtCompanyName->SetText(FCustomer->GetCompanyName());
        TfrmCustomDataEditor::mLoadData();
    }
    void mSaveData() override { FCustomer->SetCompanyName(edtCompanyName->Text()); }
    void RevertChanges() override { RestoreSnapshot(FCustomer, FContainer); }

    std::shared_ptr<ICustomer> FCustomer;
    TContainer& FContainer;
    TTextEdit* edtCompanyName;

protected:
    // Runs when the form has been constructed and before it is shown, so the snapshot holds the
    // entity as it was before a control or the test could change it.
    void AfterConstruction() override {
        TfrmCustomDataEditor::AfterConstruction();
        TakeSnapshot(FCustomer);
    }
};

TEST_F(DataEditor, CancelRestoresTheEntityObjectAsItWasWhenTheEditorWasMade) {
    TContainer entities;
    RegisterRestEntities(entities);
    entities.Build();
    auto customer = entities.Resolve<ICustomer>();
    customer->SetId(TVariant(17));
    customer->SetCompanyName("Glass Co");
    customer->SetPhone("0113 496 0000");
    customer->GetMailingAddress()->SetCity("Leeds");
    // The serialised text is compared as a whole at the end, so a field that is not checked by
    // name below would still show a difference, the nested address included.
    const std::string before = TJsonSerialiser<ICustomer>::SerialiseObject(customer);

    auto editor = TfrmCustom::Create<TfrmCustomerSnapshotEditor>(customer, entities);
    editor->show();
    RunPending();
    Type(editor->edtCompanyName, " Ltd");
    editor->SaveData(); // the controls' changes copied into the entity already
    // The phone and the city have no control in this editor. Only the snapshot can bring them
    // back, since reloading or resetting the controls would leave them changed.
    customer->SetPhone("999");
    customer->GetMailingAddress()->SetCity("York");
    ASSERT_EQ(customer->GetCompanyName(), "Glass Co Ltd");

    Click(editor->btnCancel);
    EXPECT_EQ(editor->result(), mrCancel);
    EXPECT_EQ(TJsonSerialiser<ICustomer>::SerialiseObject(customer), before);
    // Read through the test's own pointer, which shows that the restore filled the existing object
    // rather than giving the editor a new one.
    EXPECT_EQ(customer->GetCompanyName(), "Glass Co");
    EXPECT_EQ(customer->GetPhone(), "0113 496 0000");
    EXPECT_EQ(customer->GetMailingAddress()->GetCity(), "Leeds");
}

} // namespace
} // namespace vardell
