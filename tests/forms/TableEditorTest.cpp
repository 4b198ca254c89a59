// The table editor over the store's parts table against the back end over loopback: check boxes
// post at once and text edits when left, OK without a change sends nothing, a duplicate item code
// is refused with 214 and a corrected second OK stores the part, Cancel removes an inserted row or
// restores every posted change on the same row, the unsaved-data question, read-only and disabled
// editors, a form without a table; and the binding of every data-aware kind.
#include "forms/FormsFixture.h"

#include "data_access/Storage.h"
#include "forms/framework/DBEditors.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/ufrmCustomDBEditor.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

// The unsaved-data test compares the dialog's text with this string exactly, the two carriage
// returns included, so a change of wording in the form has to be made here too.
constexpr const char* cQuestion = "The data has not been saved!\r\rWould you like to SAVE your data now?";

// A part editor as a page would make one.
class TfrmTestPartEditor : public TfrmCustomDBEditor {
    Q_OBJECT
public:
    // Only the field name is set on each editor here; the table goes to the base class. Binding
    // has to come after this body has run: done earlier, the OnChange assigned below would
    // overwrite the form's own handler. ADataSet may be null, and the assigned handler then stays
    // in force.
    TfrmTestPartEditor(QWidget* AOwner, TDATable* ADataSet)
        : TfrmCustomDBEditor(AOwner, ADataSet) {
        edtItemCode = Add<TDBTextEdit>("edtItemCode", "Item Code", "ItemCode");
        edtDescription = Add<TDBTextEdit>("edtDescription", "Description", "Description");
        spnPartType = Add<TDBSpinEdit>("spnPartType", "Part Type", "PartType");
        chkIsActive = Add<TDBCheckBox>("chkIsActive", "Active", "IsActive");
        lblId = Add<TDBLabel>("lblId", "Id", "Id");
        // A handler of the form definition: binding replaces it.
        edtDescription->OnChange = [this](QObject*) { ++DefinitionHandlerCalls; };
    }
    static std::string StaticClassName() { return "TfrmTestPartEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The tests clear Valid to make validation fail. OK then stops before BeforeSave, so the
    // counter there also shows how far a save got.
    bool ValidateData() override { return Valid; }
    void BeforeSave() override { ++BeforeSaveCalls; }
    void AfterSave() override { ++AfterSaveCalls; }
    void BeforeCancel() override { ++BeforeCancelCalls; }
    // FShowing is true while Load runs and false again once the form is up, so its value has to be
    // captured here; a test that asked afterwards would be too late.
    void Load() override {
        ++LoadCalls;
        ShowingDuringLoad = FShowing;
    }
    bool Showing() const { return FShowing; }
    bool Query() { return CloseQuery(); }

    TDBTextEdit* edtItemCode;
    TDBTextEdit* edtDescription;
    TDBSpinEdit* spnPartType;
    TDBCheckBox* chkIsActive;
    TDBLabel* lblId;
    // Stays 0 in a form with a table, since binding replaces the handler, and becomes 1 after one
    // SetText in a form without a table.
    int DefinitionHandlerCalls = 0;
    int BeforeSaveCalls = 0;
    int AfterSaveCalls = 0;
    int BeforeCancelCalls = 0;
    int LoadCalls = 0;
    bool ShowingDuringLoad = false;
    bool Valid = true;

private:
    // Makes an editor, names it, gives it its field and places it in the root layout group. AName
    // must start with a three-character prefix, because AName + 3 skips it to build the layout
    // item's name: "edtItemCode" gives "lciItemCode".
    template <class T>
    T* Add(const char* AName, const char* ACaption, const char* AField) {
        auto* editor = new T;
        editor->setObjectName(QString::fromLatin1(AName));
        editor->DataBinding().SetDataField(AField);
        LayoutControlGroup_Root->CreateItem(QStringLiteral("lci") + QString::fromLatin1(AName + 3),
                                            QString::fromLatin1(ACaption), editor);
        return editor;
    }
};

// The tests and the editors they open work on the same parts table, so its current row, state and
// pending changes are shared. A test moves the table to a row, or appends one, before it shows an
// editor, and then reads the table to see what the editor did.
class TableEditorTest : public TFormsTest {
protected:
    TDBPartMaster& Parts() { return DAStorage().Parts(); }

    // A part stored through the parts table (post and apply); its Id.
    int64_t NewPart(const std::string& AItemCode, const std::string& ADescription) {
        // IsActive is not set here, yet a new part reads back as active; the tests that click the
        // check box count on going from true to false.
        Parts().Append();
        Parts().SetFieldByName("ItemCode", TDAValue::Text(AItemCode));
        Parts().SetFieldByName("Description", TDAValue::Text(ADescription));
        Parts().SetFieldByName("PartType", TDAValue::Integer(1));
        Parts().PostApplyUpdates();
        // The Id is not set above, so it is read after the apply, from the row the table is still
        // on.
        return Parts().FieldByName("Id").AsInteger();
    }

    // Opens the editor on whatever row the table is on. The window is made active because Qt moves
    // the keyboard focus between widgets of the active window, and text edits post on losing it.
    // When this returns, Load has run and FShowing is false again.
    TFormPtr<TfrmTestPartEditor> ShowEditor() {
        TFormPtr<TfrmTestPartEditor> editor = TfrmCustom::Create<TfrmTestPartEditor>(nullptr, &Parts());
        editor->show();
        QApplication::setActiveWindow(editor.get());
        RunPending();
        return editor;
    }

    // Whether the stored part AId holds AText in AField.
    bool Stored(int64_t AId, const char* AField, const std::string& AText) {
        // Asks the database itself and not the table, whose row may hold changes that were not
        // sent yet. A missing row and a different text both give false. AText goes between the
        // quotes as it is, so it must not contain a single quote.
        return Db().QueryInt("SELECT count(*) FROM \"PartMaster\" WHERE \"Id\" = " + std::to_string(AId) +
                             " AND \"" + AField + "\" = '" + AText + "'") == 1;
    }
    int64_t StoredInt(const std::string& AQuery) { return Db().QueryInt(AQuery); }

    // Taking the focus also makes the text edit that had it write its value to the table.
    // Selecting the old text lets the keys replace it: without that, "Glass clamp" would be added
    // to "Hinge". The new text stays in the edit until the focus moves on or the form posts it.
    static void Type(QWidget* AEdit, const QString& AText) {
        AEdit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(AEdit))
            line->selectAll();
        QTest::keyClicks(AEdit, AText);
    }
    // Clicks 6 pixels from the left at half height, where a check box has its box. The middle of a
    // check box stretched by the layout may lie beyond the part that reacts to the mouse.
    static void Click(QWidget* AWidget) {
        QTest::mouseClick(AWidget, Qt::LeftButton, {}, QPoint(6, AWidget->height() / 2));
    }
};

TEST_F(TableEditorTest, ACheckBoxPostsAtOnceATextEditWhenLeftAndOkStoresBoth) {
    const int64_t id = NewPart("TE-1", "Hinge");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    auto editor = ShowEditor();
    EXPECT_EQ(editor->lblId->text().toLongLong(), id);
    EXPECT_EQ(editor->edtItemCode->Text(), "TE-1");
    EXPECT_TRUE(editor->chkIsActive->Checked());
    EXPECT_FALSE(editor->btnOk->isEnabled());
    EXPECT_FALSE(editor->DataChanged());
    // Taken once the editor is open, so the later comparison covers just the posting of the two
    // fields.
    const uint64_t served = Backend->RequestsServed();

    Click(editor->chkIsActive);
    EXPECT_FALSE(editor->chkIsActive->Checked());
    EXPECT_EQ(Parts().State(), TDataSetState::Edit);
    EXPECT_EQ(Parts().FieldByName("IsActive"), TDAValue::Boolean(false));
    EXPECT_TRUE(editor->DataChanged());
    EXPECT_TRUE(editor->btnOk->isEnabled());

    Type(editor->edtDescription, "Glass clamp");
    // The focus is still in the description, so the table keeps the old text; the next line moves
    // the focus away and that alone writes the new one.
    EXPECT_EQ(Parts().FieldByName("Description").AsText(), "Hinge");
    editor->edtItemCode->setFocus();
    EXPECT_EQ(Parts().FieldByName("Description").AsText(), "Glass clamp");
    EXPECT_EQ(editor->DefinitionHandlerCalls, 0);
    // Posting an editor's value changes the table's row in memory. The back end hears of both
    // changes when OK applies them.
    EXPECT_EQ(Backend->RequestsServed(), served);

    Click(editor->btnOk);
    EXPECT_EQ(editor->ModalResult(), mrOk);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->BeforeSaveCalls, 1);
    EXPECT_EQ(editor->AfterSaveCalls, 1);
    EXPECT_FALSE(editor->DataChanged());
    EXPECT_EQ(Parts().State(), TDataSetState::Browse);
    EXPECT_FALSE(Parts().HasChanges());
    EXPECT_EQ(Parts().FieldByName("Id").AsInteger(), id);
    EXPECT_TRUE(Stored(id, "Description", "Glass clamp"));
    EXPECT_EQ(StoredInt("SELECT \"IsActive\" FROM \"PartMaster\" WHERE \"Id\" = " + std::to_string(id)), 0);
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(TableEditorTest, OkWithoutAChangeSendsNothingAndClosingAtOnceAsksNothing) {
    const int64_t id = NewPart("TE-2", "Handle");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    // Counted before the editor is created, so that opening it, OK and the second editor's close
    // are all held to sending no request.
    const uint64_t served = Backend->RequestsServed();
    auto editor = ShowEditor();
    EXPECT_EQ(editor->LoadCalls, 1);
    EXPECT_TRUE(editor->ShowingDuringLoad);
    EXPECT_FALSE(editor->Showing());
    // Called directly, as the OK button is disabled while nothing has changed and a click on it
    // would do nothing.
    editor->OkClick();
    EXPECT_EQ(editor->ModalResult(), mrOk);
    EXPECT_EQ(editor->BeforeSaveCalls, 0);
    EXPECT_EQ(Backend->RequestsServed(), served);

    auto second = ShowEditor();
    second->close();
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_EQ(Backend->RequestsServed(), served);
    EXPECT_EQ(Parts().State(), TDataSetState::Browse);
}

TEST_F(TableEditorTest, ADuplicateItemCodeIsRefusedWith214InEditAndACorrectedSecondOkStoresIt) {
    NewPart("TE-DUP", "Original");
    const int64_t before = StoredInt("SELECT count(*) FROM \"PartMaster\"");
    // The table is put into insert before the editor is made, so the editor opens on the new,
    // empty row.
    Parts().Append();
    auto editor = ShowEditor();
    Type(editor->edtItemCode, "TE-DUP");
    Type(editor->edtDescription, "Copy");
    editor->spnPartType->setValue(2);
    ASSERT_EQ(Parts().State(), TDataSetState::Insert);

    // The answer is queued before the click because the message comes up, and is answered, while
    // the click is still being handled.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    Click(editor->btnOk);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text,
              "Error 214: That Item Code is already in use. Please modify before continuing.");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->ModalResult(), mrNone);
    // The state goes from Insert to Edit: the new row was posted to the table before the server
    // refused it, and the editor reopens that same row. It remains a pending change, so the second
    // OK sends this row again instead of adding another one.
    EXPECT_EQ(Parts().State(), TDataSetState::Edit);
    EXPECT_TRUE(Parts().HasChanges());
    EXPECT_TRUE(editor->DataChanged());
    EXPECT_EQ(editor->AfterSaveCalls, 0);
    EXPECT_EQ(editor->edtDescription->Text(), "Copy");
    EXPECT_EQ(Parts().FieldByName("ItemCode").AsText(), "TE-DUP");
    EXPECT_EQ(StoredInt("SELECT count(*) FROM \"PartMaster\""), before);

    // Just the item code is typed again. The description "Copy" and part type 2 have to come from
    // the row kept after the refusal, which the query below confirms.
    Type(editor->edtItemCode, "TE-NEW");
    Click(editor->btnOk);
    EXPECT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(editor->ModalResult(), mrOk);
    EXPECT_EQ(editor->AfterSaveCalls, 1);
    // One more than before both attempts: the refused one left nothing behind in the database.
    EXPECT_EQ(StoredInt("SELECT count(*) FROM \"PartMaster\""), before + 1);
    EXPECT_EQ(
        StoredInt("SELECT count(*) FROM \"PartMaster\" WHERE \"ItemCode\" = 'TE-NEW' AND \"Description\" = "
                  "'Copy' AND \"PartType\" = 2"),
        1);
    // The table is on the stored row, with its new Id.
    EXPECT_EQ(Parts().State(), TDataSetState::Browse);
    EXPECT_FALSE(Parts().HasChanges());
    EXPECT_EQ(Parts().FieldByName("ItemCode").AsText(), "TE-NEW");
    EXPECT_FALSE(Parts().FieldByName("Id").IsNull());
}

TEST_F(TableEditorTest, AServerRefusalThatDropsTheChangesLeavesTheEditorOpenWithTheRowInEdit) {
    const int64_t id = NewPart("TE-12", "Frozen");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    // The trigger aborts each update of the table with its own text, so the refusal comes from the
    // database and not from the duplicate check. It is created after NewPart, so the part is
    // stored before updates are blocked.
    Db().Execute(
        R"(CREATE TRIGGER "RefusePartUpdate" BEFORE UPDATE ON "PartMaster" BEGIN SELECT RAISE(ABORT, 'Parts are frozen'); END;)");
    auto editor = ShowEditor();
    Type(editor->edtDescription, "Thawed");
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    Click(editor->btnOk);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    // Searches for the trigger's text within the message, which may carry other words around it.
    EXPECT_NE(Asked->Messages[0].Text.find("Parts are frozen"), std::string::npos) << Asked->Messages[0].Text;
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->ModalResult(), mrNone);
    // The table's operation dropped the changes; the row is in edit again for another try.
    EXPECT_EQ(Parts().State(), TDataSetState::Edit);
    EXPECT_EQ(Parts().FieldByName("Id").AsInteger(), id);
    EXPECT_TRUE(Stored(id, "Description", "Frozen"));

    Db().Execute(R"(DROP TRIGGER "RefusePartUpdate")");
    // The text has to be typed again, since the failed apply dropped the change along with the
    // pending row data.
    Type(editor->edtDescription, "Thawed");
    Click(editor->btnOk);
    EXPECT_EQ(editor->ModalResult(), mrOk);
    EXPECT_TRUE(Stored(id, "Description", "Thawed"));
}

TEST_F(TableEditorTest, CancelOfAnInsertedRowRemovesIt) {
    NewPart("TE-3", "Kept");
    // Counted before Append, so it is the number of rows that Cancel has to bring back.
    const int rows = Parts().RecordCount();
    const uint64_t served = Backend->RequestsServed();
    Parts().Append();
    auto editor = ShowEditor();
    Type(editor->edtDescription, "Never stored");
    // The check box writes to the row at once, so Cancel has to remove an inserted row that
    // already holds values, not just an untouched one.
    Click(editor->chkIsActive);
    Click(editor->btnCancel);
    EXPECT_EQ(editor->ModalResult(), mrCancel);
    EXPECT_EQ(editor->BeforeCancelCalls, 1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_EQ(Parts().State(), TDataSetState::Browse);
    EXPECT_EQ(Parts().RecordCount(), rows);
    EXPECT_FALSE(Parts().HasChanges());
    EXPECT_FALSE(editor->DataChanged());
    // The inserted row lived in the table alone, so taking it out again needs no request.
    EXPECT_EQ(Backend->RequestsServed(), served);
}

TEST_F(TableEditorTest, CancelAfterSeveralPostedChangesRestoresThemAllOnTheSameRow) {
    const int64_t first = NewPart("TE-4", "First part");
    const int64_t second = NewPart("TE-5", "Second part");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(second)));
    // This change is posted but not applied, and it is on a row the editor does not show. It
    // proves that Cancel reverts the table's pending changes as a whole and not just those of the
    // current row.
    Parts().Edit();
    Parts().SetFieldByName("Description", TDAValue::Text("Second changed"));
    Parts().Post();
    ASSERT_TRUE(Parts().Locate(static_cast<int>(first)));
    auto editor = ShowEditor();
    Type(editor->edtDescription, "First changed");
    editor->edtItemCode->setFocus();
    // Closes the first edit, so the new description becomes a posted change; the click on the
    // check box then opens a second edit of the same row. Cancel has to undo both the open edit
    // and the posted one.
    Parts().Post();
    Click(editor->chkIsActive);
    ASSERT_EQ(Parts().State(), TDataSetState::Edit);
    ASSERT_TRUE(Parts().HasChanges());

    Click(editor->btnCancel);
    EXPECT_EQ(editor->ModalResult(), mrCancel);
    EXPECT_FALSE(Parts().HasChanges());
    // Reverting also touches the second part, yet the table must end on the row it was on before.
    EXPECT_EQ(Parts().FieldByName("Id").AsInteger(), first);
    EXPECT_EQ(Parts().FieldByName("Description").AsText(), "First part");
    EXPECT_EQ(Parts().FieldByName("IsActive"), TDAValue::Boolean(true));
    ASSERT_TRUE(Parts().Locate(static_cast<int>(second)));
    EXPECT_EQ(Parts().FieldByName("Description").AsText(), "Second part");
    EXPECT_TRUE(Stored(first, "Description", "First part"));
}

TEST_F(TableEditorTest, TheUnsavedDataQuestionSavesRevertsOrKeepsTheEditorOpen) {
    struct TCase {
        const char* Name;
        TMsgDlgBtn Answer;
        bool StaysOpen;
        const char* Stored;
        int ModalResult;
    };
    // The stored text tells the outcomes apart: each part starts as "Asked" and the editor changes
    // it to "Answered", so only the yes case may leave "Answered" in the database. mrNone means
    // the form was not closed.
    const std::vector<TCase> cases = {
        {"yes saves and closes", TMsgDlgBtn::mbYes, false, "Answered", mrOk},
        {"no reverts and closes", TMsgDlgBtn::mbNo, false, "Asked", mrCancel},
        {"cancel keeps it open", TMsgDlgBtn::mbCancel, true, "Asked", mrNone},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case's name makes the item code unique; with the same code in each round, the second
        // part would be refused as a duplicate.
        const int64_t id = NewPart(std::string("TE-6 ") + c.Name, "Asked");
        // The recorded messages last through the loop, so without this the second round would find
        // two and fail the size check.
        Asked->Messages.clear();
        ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
        auto editor = ShowEditor();
        Type(editor->edtDescription, "Answered");
        Asked->MessageAnswers.push_back(c.Answer);
        editor->close();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, cQuestion);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(Asked->Messages[0].Buttons,
                  (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));
        EXPECT_EQ(editor->isVisible(), c.StaysOpen);
        EXPECT_EQ(editor->ModalResult(), c.ModalResult);
        EXPECT_TRUE(Stored(id, "Description", c.Stored));
        if (c.StaysOpen) {
            // Still editing: the text is there to be saved later.
            EXPECT_EQ(editor->edtDescription->Text(), "Answered");
            EXPECT_TRUE(editor->DataChanged());
            // Cancel reverts without asking, which is why the count of messages at the end of the
            // round is still 1.
            editor->CancelClick();
            EXPECT_FALSE(editor->isVisible());
        } else {
            EXPECT_EQ(Parts().FieldByName("Description").AsText(), c.Stored);
        }
        EXPECT_FALSE(Parts().HasChanges());
        EXPECT_EQ(Parts().State(), TDataSetState::Browse);
        EXPECT_EQ(Asked->Messages.size(), 1u);
    }
}

TEST_F(TableEditorTest, OkWithFailedValidationNeitherSavesNorCloses) {
    const int64_t id = NewPart("TE-7", "Valid");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    auto editor = ShowEditor();
    Type(editor->edtDescription, "Invalid");
    editor->Valid = false;
    Click(editor->btnOk);
    EXPECT_TRUE(editor->isVisible());
    // Shows the order within OK: validation comes first, and its failure keeps BeforeSave and the
    // apply from running.
    EXPECT_EQ(editor->BeforeSaveCalls, 0);
    EXPECT_TRUE(Stored(id, "Description", "Valid"));
    editor->CancelClick();
}

TEST_F(TableEditorTest, ReadOnlyMakesEveryBoundEditorReadOnlyAndLeavesTheLabel) {
    const int64_t id = NewPart("TE-8", "Locked");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    auto editor = ShowEditor();
    const QString label = editor->lblId->text();
    editor->SetReadOnly(true);
    EXPECT_TRUE(editor->edtItemCode->ReadOnly());
    EXPECT_TRUE(editor->edtDescription->ReadOnly());
    EXPECT_TRUE(editor->spnPartType->ReadOnly());
    EXPECT_TRUE(editor->chkIsActive->ReadOnly());
    EXPECT_EQ(editor->lblId->text(), label);
    EXPECT_TRUE(editor->lblId->isEnabled());
    // Input goes to the editors as a user's would, to show that read-only blocks it at the widget.
    // The table staying in Browse means that not even an edit was opened.
    Type(editor->edtDescription, "Typed");
    Click(editor->chkIsActive);
    EXPECT_EQ(editor->edtDescription->Text(), "Locked");
    EXPECT_TRUE(editor->chkIsActive->Checked());
    EXPECT_EQ(Parts().State(), TDataSetState::Browse);
    EXPECT_FALSE(editor->DataChanged());
    editor->SetReadOnly(false);
    EXPECT_FALSE(editor->edtDescription->ReadOnly());
    editor->CancelClick();
}

TEST_F(TableEditorTest, EditorsMovedIntoAnotherFormsLayoutStayTheFormsOwn) {
    const int64_t id = NewPart("TE-11", "Moved");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    // Declared before the editor, so it is destroyed after it: the form that holds the moved
    // widgets outlives the editor that refers to them.
    auto host = TfrmCustom::Create<TfrmCustom>();
    auto editor = TfrmCustom::Create<TfrmTestPartEditor>(nullptr, &Parts());
    editor->MoveIntoLayoutGroup(host->LayoutControlGroup_Root);
    // The moved widgets are no longer descendants of their form, so a search through its child
    // widgets would miss them. SetReadOnly, PostEditorValues and Cancel must reach them all the
    // same.
    ASSERT_FALSE(editor->isAncestorOf(editor->edtDescription));
    editor->SetReadOnly(true);
    EXPECT_TRUE(editor->edtDescription->ReadOnly());
    EXPECT_TRUE(editor->chkIsActive->ReadOnly());
    editor->SetReadOnly(false);
    editor->edtDescription->SetText("Moved and typed");
    // Neither form is shown, so no focus change writes the text to the table; it has to be posted
    // explicitly.
    editor->PostEditorValues();
    EXPECT_EQ(Parts().FieldByName("Description").AsText(), "Moved and typed");
    editor->Cancel();
    EXPECT_EQ(Parts().FieldByName("Description").AsText(), "Moved");
    EXPECT_EQ(editor->edtDescription->Text(), "Moved");
}

TEST_F(TableEditorTest, ADisabledEditorStillCancels) {
    const int64_t id = NewPart("TE-9", "Disabled");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    auto editor = ShowEditor();
    // The form's own SetEnabled, which leaves Cancel usable. Qt's setEnabled(false) on the whole
    // window would disable all its child widgets, Cancel included, and the user could not leave by
    // the button.
    editor->SetEnabled(false);
    EXPECT_FALSE(editor->Enabled());
    EXPECT_FALSE(editor->edtDescription->isEnabled());
    EXPECT_FALSE(editor->chkIsActive->isEnabled());
    EXPECT_FALSE(editor->btnOk->isEnabled());
    EXPECT_TRUE(editor->btnCancel->isEnabled());
    Click(editor->btnCancel);
    EXPECT_EQ(editor->ModalResult(), mrCancel);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(TableEditorTest, AnEmbeddedEditorClosesItselfAfterOkOrCancel) {
    const int64_t id = NewPart("TE-10", "Embedded");
    ASSERT_TRUE(Parts().Locate(static_cast<int>(id)));
    // The order matters: the OK round stores "Embedded twice", and the Cancel round then expects
    // to find that text unchanged.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        QWidget host;
        host.show();
        TFormPtr<TfrmTestPartEditor> editor = TfrmCustom::Create<TfrmTestPartEditor>(nullptr, &Parts());
        editor->EmbedIntoFormAndShow(&host);
        RunPending();
        ASSERT_TRUE(editor->isVisible());
        Type(editor->edtDescription, ok ? "Embedded twice" : "Not kept");
        if (ok)
            editor->OkClick();
        else
            editor->CancelClick();
        RunPending();
        EXPECT_FALSE(editor && editor->isVisible());
        EXPECT_TRUE(Asked->Messages.empty());
        // OK stored the first text; Cancel kept it.
        EXPECT_TRUE(Stored(id, "Description", "Embedded twice"));
        if (!ok) {
            EXPECT_EQ(Parts().FieldByName("Description").AsText(), "Embedded twice");
            EXPECT_EQ(Parts().State(), TDataSetState::Browse);
        }
        editor.release(); // the host frees it
    }
}

TEST_F(TableEditorTest, AFormWithoutATableBindsNothingAndRaisesNothing) {
    TFormPtr<TfrmTestPartEditor> editor;
    // The pointer is declared outside because the macro wraps the assignment in a block of its
    // own. Creation is the step under test, as a null table reaches the binding there.
    ASSERT_NO_THROW(editor = TfrmCustom::Create<TfrmTestPartEditor>(nullptr, nullptr));
    EXPECT_EQ(editor->GetDataSource(), nullptr);
    EXPECT_EQ(editor->edtDescription->DataBinding().DataSource(), nullptr);
    EXPECT_FALSE(editor->IsEditing());
    EXPECT_FALSE(editor->IsInserting());
    EXPECT_FALSE(editor->HasUnappliedChanges());
    // The form definition's handler is left where nothing was bound.
    editor->edtDescription->SetText("x");
    // One SetText gives one call, the counterpart of the first test, where the bound editor leaves
    // this count at 0.
    EXPECT_EQ(editor->DefinitionHandlerCalls, 1);
    EXPECT_NO_THROW(editor->Save());
    EXPECT_NO_THROW(editor->Cancel());
    editor->show();
    RunPending();
    editor->CancelClick();
    EXPECT_EQ(editor->ModalResult(), mrCancel);
}

// A table of the store's kind over rows the test gives it.
class TTestRowsTable : public TDATable {
public:
    using TDATable::TDATable;
    std::string GetBusinessRulesID() const override { return ""; }
    std::string GetTableName() const override { return "TestRows"; }
};

// One editor of every data-aware kind.
class TfrmTestAllKinds : public TfrmCustomDB {
    Q_OBJECT
public:
    TfrmTestAllKinds(QWidget* AOwner, TDATable* ADataSet)
        : TfrmCustomDB(AOwner, ADataSet) {
        // The position in this list is what ties an editor to its field below and to its expected
        // posting in the test. Positions 9 (the label) and 12 (the check box) are also used there
        // by number, so a new kind in between would shift them.
        Editors = {new TDBTextEdit, new TDBMemo,           new TDBMaskEdit,      new TDBButtonEdit,
                   new TDBComboBox, new TDBLookupComboBox, new TDBImageComboBox, new TDBSpinEdit,
                   new TDBDateEdit, new TDBLabel,          new TDBCurrencyEdit,  new TDBHyperlinkEdit,
                   new TDBCheckBox, new TDBRadioGroup};
        // Runs parallel to Editors and needs an entry for each of the 14: position 8, the date
        // edit, gets "When", position 10, the currency edit, "Amount", and position 12, the check
        // box, "Flag". A shorter list would be read past its end.
        const char* fields[] = {"Name", "Name", "Name", "Name",   "Name", "Kind", "Kind",
                                "Kind", "When", "Name", "Amount", "Name", "Flag", "Kind"};
        int i = 0;
        for (TDBEditorControl* editor : Editors) {
            editor->DataBinding().SetDataField(fields[i]);
            LayoutControlGroup_Root->CreateItem(QStringLiteral("lci%1").arg(i), QString(),
                                                editor->BoundWidget());
            ++i;
        }
    }
    static std::string StaticClassName() { return "TfrmTestAllKinds"; }
    std::string ClassName() const override { return StaticClassName(); }
    // The base class does its work first, as it does without this override; recording the sender
    // then shows which widget the change came from and how often.
    void EditValueChanged(QObject* ASender) override {
        TfrmCustomDB::EditValueChanged(ASender);
        Senders.push_back(ASender);
    }
    std::vector<TDBEditorControl*> Editors;
    std::vector<QObject*> Senders;
};

TEST_F(TableEditorTest, BindingGivesEveryKindTheTableImmediatePostByKindAndTheFormsHandler) {
    auto table = TDATable::Create<TTestRowsTable>(nullptr);
    TDATableData data{"TestRows",
                      TDASchema{{{"Id", TDAFieldType::Integer, 0},
                                 {"Name", TDAFieldType::WideString, 50},
                                 {"Flag", TDAFieldType::Boolean, 0},
                                 {"Amount", TDAFieldType::Float, 0},
                                 {"When", TDAFieldType::DateTime, 0},
                                 {"Kind", TDAFieldType::Integer, 0}}},
                      {}};
    // The values follow the order of the schema's fields. Flag starts as false so that checking
    // the box later is a real change, and When is null, so the date edit is also bound to a field
    // without a value.
    data.Rows.push_back({TDAValue::Integer(1), TDAValue::Text("Row"), TDAValue::Boolean(false),
                         TDAValue::Float(1.5), TDAValue::Null(), TDAValue::Integer(0)});
    table->LoadFromData(data);
    auto form = TfrmCustom::Create<TfrmTestAllKinds>(nullptr, table.get());
    // Filling the editors from the row must not count as a change by the user.
    EXPECT_FALSE(form->DataChanged());
    // text, memo, mask, button edit, label: written when left; every other kind at once.
    const std::vector<bool> immediate = {false, false, false, false, true, true, true,
                                         true,  true,  false, true,  true, true, true};
    // Checked first, since the loops below use one index for both lists.
    ASSERT_EQ(form->Editors.size(), immediate.size());
    for (size_t i = 0; i < immediate.size(); ++i) {
        SCOPED_TRACE(i);
        TDBEditorControl* editor = form->Editors[i];
        EXPECT_EQ(editor->DataBinding().DataSource(), table->DataSource());
        EXPECT_EQ(editor->ImmediatePost(), immediate[i]);
        TNotifyEvent* event = editor->ChangeEvent();
        if (i == 9) {
            EXPECT_EQ(event, nullptr); // the label
            continue;
        }
        ASSERT_NE(event, nullptr);
        ASSERT_TRUE(*event);
        // Cleared for each editor, or the flag set by the first would hide a handler that does
        // nothing in the later ones.
        form->SetDataChanged(false);
        (*event)(editor->BoundWidget());
        EXPECT_TRUE(form->DataChanged());
        EXPECT_EQ(form->Senders.back(), editor->BoundWidget());
    }
    EXPECT_EQ(static_cast<TDBLabel*>(form->Editors[9]->BoundWidget())->text(), "Row");
    form->SetReadOnly(true);
    for (size_t i = 0; i < immediate.size(); ++i)
        if (TEditorControl* control = form->Editors[i]->Editor()) {
            EXPECT_TRUE(control->ReadOnly()) << i;
        }
    // A change of a check box reaches the form once, through its handler.
    form->SetReadOnly(false);
    form->SetDataChanged(false);
    form->Senders.clear();
    // Setting the value in code takes the same way as a click: the handler runs and the value goes
    // to the table at once, which opens an edit. A single sender shows that the table's own update
    // does not come back as a second change.
    static_cast<TDBCheckBox*>(form->Editors[12]->BoundWidget())->SetChecked(true);
    EXPECT_EQ(form->Senders.size(), 1u);
    EXPECT_TRUE(form->DataChanged());
    EXPECT_EQ(table->FieldByName("Flag"), TDAValue::Boolean(true));
    EXPECT_EQ(table->State(), TDataSetState::Edit);
    // The form is released before the table's open edit is cancelled, so no editor is bound any
    // more when the row is restored.
    form.reset();
    table->Cancel();
}

} // namespace
} // namespace vardell

#include "TableEditorTest.moc"
