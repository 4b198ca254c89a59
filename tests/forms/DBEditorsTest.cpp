// The data-aware editors over a table in memory: each shows its field of the current row and
// follows the table without firing its change event, writes a change to the row at once with
// immediate post or when it is left, refuses text its field cannot hold, and survives its list or
// data source going.
#include "forms/framework/DBEditors.h"

#include "core/Exceptions.h"
#include "data_access/MemDataTable.h"
#include "forms/framework/EditRepository.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Positions in the schema that Rows builds, where Id is 0. They have to be changed together with
// the column order there.
constexpr int cName = 1;
constexpr int cFlag = 2;
constexpr int cAmount = 3;
constexpr int cWhen = 4;
constexpr int cKind = 5;

// The two rows differ in each field an editor is bound to, so an editor that fails to follow the
// table shows the wrong text. When is Null in the second row to cover the empty date.
TDATableData Rows() {
    TDATableData data{"Rows",
                      TDASchema{{{"Id", TDAFieldType::Integer, 0},
                                 {"Name", TDAFieldType::WideString, 50},
                                 {"Flag", TDAFieldType::Boolean, 0},
                                 {"Amount", TDAFieldType::Float, 0},
                                 {"When", TDAFieldType::DateTime, 0},
                                 {"Kind", TDAFieldType::Integer, 0}}},
                      {}};
    data.Rows.push_back({TDAValue::Integer(1), TDAValue::Text("First"), TDAValue::Boolean(true),
                         TDAValue::Float(12.5), TDAValue::DateTime(EncodeDateTime(2026, 1, 2)),
                         TDAValue::Integer(10)});
    data.Rows.push_back({TDAValue::Integer(2), TDAValue::Text("Second"), TDAValue::Boolean(false),
                         TDAValue::Float(3.25), TDAValue::Null(), TDAValue::Integer(20)});
    return data;
}

class DBEditorsTest : public ::testing::Test {
public:
    // Public together with the rest, because the functions in KindCases call Bound from outside
    // the class. It has to bear being called repeatedly: the tests that loop over the kinds call
    // it once more for each kind, on top of the call by the test framework. Loading replaces the
    // rows, and the new window deletes the old one with its editors.
    void SetUp() override {
        Table.LoadFromData(Rows());
        Window = std::make_unique<QWidget>();
        // A layout made with a widget as its parent installs itself there and belongs to it, so
        // the pointer need not be kept.
        new QVBoxLayout(Window.get());
        Asked = std::make_shared<TScriptedDialogs>();
        SetDialogs(Asked);
    }
    void TearDown() override {
        // Deletes the editors first, while the table, the source and the dialogs they may use are
        // still there. A second call does no harm, as resetting an empty pointer does nothing.
        Window.reset();
        SetDialogs(nullptr);
    }
    // An editor of kind T in the window, bound to AField of the table.
    template <class T>
    T* Bound(const std::string& AField, bool AImmediatePost = false) {
        // Adding the editor to the layout makes the window its parent, so the window deletes it
        // and the returned pointer is good until then. The field name is set before the source, so
        // the editor can show its value as soon as the source is attached.
        auto* editor = new T;
        Window->layout()->addWidget(editor);
        editor->DataBinding().SetDataField(AField);
        editor->DataBinding().SetDataSource(&Source);
        editor->SetImmediatePost(AImmediatePost);
        return editor;
    }
    // Needed only where real focus matters: hasFocus is true only in the active window. The other
    // tests work on a window that is never shown.
    void Show() {
        Window->show();
        QApplication::setActiveWindow(Window.get());
        QCoreApplication::processEvents();
    }
    // A reference to the value in the current row; copy it to compare it with a later state.
    const TDAValue& Field(int AIndex) const { return Table.FieldValue(AIndex); }

    // Members are destroyed in reverse order: the window with its editors goes before the source,
    // and the source before the table it points to.
    TMemDataTable Table{nullptr};
    TDataSource Source{&Table};
    std::unique_ptr<QWidget> Window;
    std::shared_ptr<TScriptedDialogs> Asked;
};

// Counts the calls of an event property.
struct TEventCount {
    int Count = 0;
    // The handler holds a pointer to this counter, so the counter must outlive the editor it is
    // given to. In the loops TearDown deletes the editor before the counter goes out of scope.
    TNotifyEvent Handler() {
        return [this](QObject*) { ++Count; };
    }
};

// One kind: how to make it, what it shows of each row, and a change by code with the value the
// field then holds.
struct TKindCase {
    const char* Name;
    // The flag is passed on as immediate post.
    std::function<TDBEditorControl*(DBEditorsTest&, bool)> Make;
    // Gives text for every kind, so that one loop can compare them all. A currency value goes
    // through std::to_string, which writes six decimals: 12.5 becomes 12.500000.
    std::function<std::string(TDBEditorControl*)> Shown;
    std::string FirstRow;
    std::string SecondRow;
    std::function<void(TDBEditorControl*)> Change;
    int FieldIndex;
    // What the field holds once Change has been applied to an editor on the first row. It must
    // differ from the first row's own value, or the tests could not tell a write from no write.
    TDAValue Written;
};

// Gives nullptr if the control is of another kind, so a wrong pairing in the table of cases
// crashes at once.
template <class T>
T* As(TDBEditorControl* AControl) {
    return dynamic_cast<T*>(AControl);
}

// Each case has to work from a freshly loaded table standing on its first row. The check box shows
// why: its change is a toggle, and it yields the expected false only because Flag is true in that
// row.
std::vector<TKindCase> KindCases() {
    auto text = [](TDBEditorControl* C) {
        return dynamic_cast<QLineEdit*>(C->BoundWidget())->text().toStdString();
    };
    return {
        {"text edit", [](DBEditorsTest& T, bool I) { return T.Bound<TDBTextEdit>("Name", I); }, text, "First",
         "Second", [](TDBEditorControl* C) { As<TDBTextEdit>(C)->SetText("Changed"); }, cName,
         TDAValue::Text("Changed")},
        {"mask edit", [](DBEditorsTest& T, bool I) { return T.Bound<TDBMaskEdit>("Name", I); }, text, "First",
         "Second", [](TDBEditorControl* C) { As<TDBMaskEdit>(C)->SetText("Masked"); }, cName,
         TDAValue::Text("Masked")},
        {"button edit", [](DBEditorsTest& T, bool I) { return T.Bound<TDBButtonEdit>("Kind", I); }, text,
         "10", "20", [](TDBEditorControl* C) { As<TDBButtonEdit>(C)->SetText("33"); }, cKind,
         TDAValue::Integer(33)},
        {"hyperlink edit", [](DBEditorsTest& T, bool I) { return T.Bound<TDBHyperlinkEdit>("Name", I); },
         text, "First", "Second", [](TDBEditorControl* C) { As<TDBHyperlinkEdit>(C)->SetText("http://x"); },
         cName, TDAValue::Text("http://x")},
        {"memo", [](DBEditorsTest& T, bool I) { return T.Bound<TDBMemo>("Name", I); },
         [](TDBEditorControl* C) { return As<TDBMemo>(C)->Text(); }, "First", "Second",
         [](TDBEditorControl* C) { As<TDBMemo>(C)->SetText("Line 1\nLine 2"); }, cName,
         TDAValue::Text("Line 1\nLine 2")},
        {"combo",
         [](DBEditorsTest& T, bool I) {
             // The items come after the binding, when the field's text had nothing to match, so
             // UpdateDisplay has to look it up again. Item 2, Third, is in neither row, so
             // choosing it is a real change.
             auto* combo = T.Bound<TDBComboBox>("Name", I);
             combo->addItems({"First", "Second", "Third"});
             combo->UpdateDisplay();
             return combo;
         },
         [](TDBEditorControl* C) { return As<TDBComboBox>(C)->currentText().toStdString(); }, "First",
         "Second", [](TDBEditorControl* C) { As<TDBComboBox>(C)->SetItemIndex(2); }, cName,
         TDAValue::Text("Third")},
        {"spin edit", [](DBEditorsTest& T, bool I) { return T.Bound<TDBSpinEdit>("Kind", I); },
         [](TDBEditorControl* C) { return std::to_string(As<TDBSpinEdit>(C)->value()); }, "10", "20",
         [](TDBEditorControl* C) { As<TDBSpinEdit>(C)->setValue(42); }, cKind, TDAValue::Integer(42)},
        {"currency edit", [](DBEditorsTest& T, bool I) { return T.Bound<TDBCurrencyEdit>("Amount", I); },
         [](TDBEditorControl* C) { return std::to_string(As<TDBCurrencyEdit>(C)->value()); }, "12.500000",
         "3.250000", [](TDBEditorControl* C) { As<TDBCurrencyEdit>(C)->setValue(7.75); }, cAmount,
         TDAValue::Float(7.75)},
        {"date edit", [](DBEditorsTest& T, bool I) { return T.Bound<TDBDateEdit>("When", I); },
         [](TDBEditorControl* C) {
             // A date widget holds some date even when its field is Null, so emptiness is asked
             // for first; the second row gives "empty".
             auto* edit = As<TDBDateEdit>(C);
             return edit->IsEmpty() ? std::string("empty") : edit->date().toString(Qt::ISODate).toStdString();
         },
         "2026-01-02", "empty",
         [](TDBEditorControl* C) { As<TDBDateEdit>(C)->SetDate(EncodeDateTime(2027, 5, 6)); }, cWhen,
         TDAValue::DateTime(EncodeDateTime(2027, 5, 6))},
        {"check box", [](DBEditorsTest& T, bool I) { return T.Bound<TDBCheckBox>("Flag", I); },
         [](TDBEditorControl* C) { return std::string(As<TDBCheckBox>(C)->Checked() ? "on" : "off"); }, "on",
         "off", [](TDBEditorControl* C) { As<TDBCheckBox>(C)->SetChecked(!As<TDBCheckBox>(C)->Checked()); },
         cFlag, TDAValue::Boolean(false)},
        {"radio group",
         [](DBEditorsTest& T, bool I) {
             auto* group = T.Bound<TDBRadioGroup>("Kind", I);
             // Positions and values differ on purpose of the check: a Kind of 10 shows as position
             // 0, and choosing position 2 must write 30, not 2.
             group->SetItems(
                 {TRadioGroupItem{"Ten", 10}, TRadioGroupItem{"Twenty", 20}, TRadioGroupItem{"Thirty", 30}});
             group->UpdateDisplay();
             return group;
         },
         [](TDBEditorControl* C) { return std::to_string(As<TDBRadioGroup>(C)->ItemIndex()); }, "0", "1",
         [](TDBEditorControl* C) { As<TDBRadioGroup>(C)->SetItemIndex(2); }, cKind, TDAValue::Integer(30)},
    };
}

TEST_F(DBEditorsTest, EveryKindShowsItsFieldAndFollowsTheRowWithoutAChangeEvent) {
    for (const TKindCase& c : KindCases()) {
        SCOPED_TRACE(c.Name);
        // A new table and window for each kind, since the kind before has moved the row or changed
        // it.
        SetUp();
        TDBEditorControl* editor = c.Make(*this, false);
        // Attached after Make, so nothing that happens while the editor is bound and filled is
        // counted.
        TEventCount changes;
        *editor->ChangeEvent() = changes.Handler();
        EXPECT_EQ(c.Shown(editor), c.FirstRow);
        Table.Next();
        EXPECT_EQ(c.Shown(editor), c.SecondRow);
        Table.Prior();
        EXPECT_EQ(c.Shown(editor), c.FirstRow);
        // Moving between rows fills the editor but is no change by the user. The table staying in
        // Browse shows that nothing was written back either.
        EXPECT_EQ(changes.Count, 0);
        EXPECT_FALSE(editor->Modified());
        EXPECT_EQ(Table.State(), TDataSetState::Browse);
        TearDown();
    }
}

TEST_F(DBEditorsTest, WithImmediatePostAChangeIsWrittenToTheRowAtOnce) {
    for (const TKindCase& c : KindCases()) {
        SCOPED_TRACE(c.Name);
        SetUp();
        TDBEditorControl* editor = c.Make(*this, true);
        TEventCount changes;
        *editor->ChangeEvent() = changes.Handler();
        c.Change(editor);
        // Written but not posted: the row is in edit, and Post or Cancel is still up to whoever
        // owns the table.
        EXPECT_EQ(Table.State(), TDataSetState::Edit);
        EXPECT_EQ(Field(c.FieldIndex), c.Written);
        EXPECT_FALSE(editor->Modified());
        // The write makes the table report a changed field, which comes back to this editor too;
        // it must not fire a second event.
        EXPECT_EQ(changes.Count, 1);
        TearDown();
    }
}

TEST_F(DBEditorsTest, WithoutImmediatePostAChangeWaitsUntilTheEditorIsLeft) {
    for (const TKindCase& c : KindCases()) {
        SCOPED_TRACE(c.Name);
        SetUp();
        TDBEditorControl* editor = c.Make(*this, false);
        // A copy is essential here. Field returns a reference into the table, which would change
        // along with the row and make the comparison below pass regardless.
        const TDAValue before = Field(c.FieldIndex);
        TEventCount changes;
        *editor->ChangeEvent() = changes.Handler();
        c.Change(editor);
        EXPECT_EQ(changes.Count, 1);
        EXPECT_TRUE(editor->Modified());
        EXPECT_EQ(Table.State(), TDataSetState::Browse);
        EXPECT_EQ(Field(c.FieldIndex), before);
        // Stands in for leaving the editor, so no focus or visible window is needed.
        editor->PostEditValue();
        EXPECT_EQ(Table.State(), TDataSetState::Edit);
        EXPECT_EQ(Field(c.FieldIndex), c.Written);
        EXPECT_FALSE(editor->Modified());
        TearDown();
    }
}

TEST_F(DBEditorsTest, ATextEditWritesWhenTheFocusLeavesIt) {
    auto* name = Bound<TDBTextEdit>("Name");
    // Gives the focus somewhere to go; its own field is not edited.
    auto* other = Bound<TDBTextEdit>("Kind");
    Show();
    name->setFocus();
    // If the editor never had the focus, moving it away would trigger no write and the test would
    // prove nothing.
    ASSERT_TRUE(name->hasFocus());
    name->selectAll();
    QTest::keyClicks(name, "Typed");
    EXPECT_EQ(Table.State(), TDataSetState::Browse);
    EXPECT_EQ(Field(cName).AsText(), "First");
    // A write of another field (a check box posting at once, say) keeps what is being typed.
    Table.Edit();
    Table.SetFieldValue(cFlag, TDAValue::Boolean(false));
    EXPECT_EQ(name->Text(), "Typed");
    other->setFocus();
    EXPECT_EQ(Field(cName).AsText(), "Typed");
    EXPECT_FALSE(name->Modified());
    // Leaving it again without a change writes nothing more.
    Table.Post();
    name->setFocus();
    other->setFocus();
    EXPECT_EQ(Table.State(), TDataSetState::Browse);
}

TEST_F(DBEditorsTest, AFieldWrittenByCodeIsShownAndAWriteOfTheEditorsOwnIsNotShownTwice) {
    auto* name = Bound<TDBTextEdit>("Name");
    // A second view of the same field: it can learn of the editor's write only through the table.
    auto* label = Bound<TDBLabel>("Name");
    Table.Edit();
    Table.SetFieldValue(cName, TDAValue::Text("By code"));
    EXPECT_EQ(name->Text(), "By code");
    EXPECT_EQ(label->text(), "By code");
    name->SetText("By editor");
    name->PostEditValue();
    EXPECT_EQ(label->text(), "By editor");
    // Undoes both writes, as no Post came between them, so each view goes back to First from the
    // loaded row.
    Table.Cancel();
    EXPECT_EQ(name->Text(), "First");
    EXPECT_EQ(label->text(), "First");
}

TEST_F(DBEditorsTest, TextThatTheFieldCannotHoldIsRefusedAndStaysInTheEditor) {
    auto* kind = Bound<TDBTextEdit>("Kind");
    kind->SetText("12x");
    EXPECT_THROW(kind->PostEditValue(), EConvertError);
    EXPECT_EQ(Field(cKind).AsInteger(), 10);
    EXPECT_TRUE(kind->Modified());
    EXPECT_EQ(kind->Text(), "12x");
    // Leaving the editor shows the refusal in the error box instead of raising into Qt.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    // Sends the focus event by hand, so the window need not be shown. sendEvent returns only after
    // the event is handled, and by then the box has been shown and answered.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(kind, &out);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_NE(Asked->Messages[0].Text.find("'12x' is not a valid integer value"), std::string::npos);
    EXPECT_EQ(Field(cKind).AsInteger(), 10);
    // An empty text is Null in a number field and an empty text in a text field.
    kind->SetText("");
    kind->PostEditValue();
    EXPECT_TRUE(Field(cKind).IsNull());
    auto* name = Bound<TDBTextEdit>("Name");
    name->SetText("");
    name->PostEditValue();
    EXPECT_EQ(Field(cName), TDAValue::Text(""));
}

TEST_F(DBEditorsTest, TheLabelShowsTheFieldAndHasNoChangeEventOrReadOnly) {
    auto* label = Bound<TDBLabel>("Amount");
    // The label writes the number without padding zeros, unlike the std::to_string text used for
    // the currency edit.
    EXPECT_EQ(label->text(), "12.5");
    // With no change event to hand out, a label cannot be one of the KindCases, whose loops write
    // through this pointer.
    EXPECT_EQ(label->ChangeEvent(), nullptr);
    EXPECT_EQ(label->Editor(), nullptr);
    Table.Next();
    EXPECT_EQ(label->text(), "3.25");
}

// The Ids are the Kind values of the two rows in Rows, so Kind 10 looks up Ten and Kind 20 looks
// up Twenty.
TDATableData Kinds() {
    TDATableData data{
        "Kinds", TDASchema{{{"Id", TDAFieldType::Integer, 0}, {"Name", TDAFieldType::WideString, 50}}}, {}};
    data.Rows.push_back({TDAValue::Integer(10), TDAValue::Text("Ten")});
    data.Rows.push_back({TDAValue::Integer(20), TDAValue::Text("Twenty")});
    return data;
}

TEST_F(DBEditorsTest, TheLookupComboShowsTheKeysRowAndARebuildNeverWritesTheField) {
    // The list and its source end with the test body, while the combo lives until TearDown deletes
    // the window. The combo therefore has to cope with its list going first.
    TMemDataTable list(nullptr);
    TDataSource listSource(&list);
    // With immediate post, a rebuild mistaken for a choice would be written at once, so the checks
    // of state and field below would catch it.
    auto* combo = Bound<TDBLookupComboBox>("Kind", true);
    combo->Properties().ListSource = &listSource;
    combo->Properties().ListFieldNames = "Name";
    // The properties are changed in place, so the combo has to be told before it uses them.
    combo->PropertiesChanged();
    EXPECT_EQ(combo->count(), 0);
    // The list arrives after the row: the key's text shows then.
    list.LoadFromData(Kinds());
    EXPECT_EQ(combo->currentText(), "Ten");
    Table.Next();
    EXPECT_EQ(combo->currentText(), "Twenty");
    // The row of the key goes from the list: the field keeps its key.
    ASSERT_TRUE(list.Locate("Id", TDAValue::Integer(20)));
    list.Delete();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(Table.State(), TDataSetState::Browse);
    EXPECT_EQ(Field(cKind).AsInteger(), 20);
    // The user's choice is the key.
    combo->setCurrentIndex(0);
    EXPECT_EQ(Table.State(), TDataSetState::Edit);
    EXPECT_EQ(Field(cKind).AsInteger(), 10);
}

TEST_F(DBEditorsTest, TheImageComboWritesTheItemsValueAndARebuildNeverWritesIt) {
    TImageComboProperties items;
    items.Add(10, "Ten");
    items.Add(20, "Twenty");
    // Immediate post again, so that emptying or refilling the items could not change the field
    // unnoticed.
    auto* combo = Bound<TDBImageComboBox>("Kind", true);
    combo->SetRepositoryItem(&items);
    EXPECT_EQ(combo->currentText(), "Ten");
    items.Clear();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(Table.State(), TDataSetState::Browse);
    EXPECT_EQ(Field(cKind).AsInteger(), 10);
    // The field kept 10 while the items were gone, so a new item with that value is shown under
    // its new caption.
    items.Add(10, "Ten again");
    EXPECT_EQ(combo->currentText(), "Ten again");
    items.Add(30, "Thirty");
    combo->SetEditValue(30);
    EXPECT_EQ(Field(cKind).AsInteger(), 30);
    combo->SetEditValue(TVariant::Null());
    EXPECT_TRUE(Field(cKind).IsNull());
    // The items are a local that dies before the window does, so the combo has to let go of them
    // here.
    combo->SetRepositoryItem(nullptr);
}

TEST_F(DBEditorsTest, AnUnboundEditorOrAClosedTableShowsNothingAndAGoingSourceIsForgotten) {
    auto* name = Bound<TDBTextEdit>("Name");
    auto* missing = Bound<TDBTextEdit>("NoSuchField");
    EXPECT_EQ(missing->Text(), "");
    EXPECT_EQ(name->Text(), "First");
    Table.Close();
    EXPECT_EQ(name->Text(), "");
    // Writing into a closed table is refused with the table's own error.
    name->SetText("x");
    EXPECT_THROW(name->PostEditValue(), EkwException);
    // The reload also replaces the x that the refused write left in the editor.
    Table.LoadFromData(Rows());
    EXPECT_EQ(name->Text(), "First");

    // A source of its own, so that it can be destroyed while the table lives on. The editor is
    // bound by hand because Bound attaches to the fixture's Source.
    auto source = std::make_unique<TDataSource>(&Table);
    auto* edit = new TDBTextEdit;
    Window->layout()->addWidget(edit);
    edit->DataBinding().SetDataField("Name");
    edit->DataBinding().SetDataSource(source.get());
    EXPECT_EQ(edit->Text(), "First");
    source.reset();
    EXPECT_EQ(edit->DataBinding().DataSource(), nullptr);
    EXPECT_EQ(edit->Text(), "");
    Table.Next(); // no longer heard
    EXPECT_EQ(edit->Text(), "");
    // An editor without a source keeps a change for itself.
    edit->SetText("kept");
    // Does not throw, unlike the write into the closed table above: with no source there is
    // nothing to write to.
    edit->PostEditValue();
    EXPECT_EQ(edit->Text(), "kept");
}

TEST_F(DBEditorsTest, AnEditorFreedBeforeItsSourceIsNoLongerTold) {
    auto* name = Bound<TDBTextEdit>("Name");
    // Deleting a child takes it out of its parent and layout, so the window does not delete it a
    // second time.
    delete name;
    // Each of these steps notifies whatever is still registered with the source; an editor left
    // there would be called after its deletion.
    Table.Next();
    Table.Edit();
    Table.SetFieldValue(cName, TDAValue::Text("after"));
    EXPECT_EQ(Field(cName).AsText(), "after");
}

} // namespace
