// The editor family: change and click events that fire on every change of the value (by the user
// or by code) and start empty, read-only editors that refuse the user, the text edit's character
// case, the button edit's text buttons, combos that follow their items, the date edit that can be
// empty, and the groups.
#include "forms/framework/Editors.h"

#include "data_access/MemDataTable.h"
#include "forms/framework/EditRepository.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

// Counts the calls of an event property and remembers the last sender.
struct TEventCount {
    // Handler adds to this and does not reset it, so a test either reads a running total or sets
    // it back to 0 itself.
    int Count = 0;
    QObject* Sender = nullptr;
    // The returned handler holds a pointer to this struct, not a copy of it, so the struct must
    // stay alive and in place for as long as the event can still fire.
    TNotifyEvent Handler() {
        return [this](QObject* ASender) {
            ++Count;
            Sender = ASender;
        };
    }
};

// A shown window holding the editors of one test, active so that focus and keys reach them.
class EditorsTest : public ::testing::Test {
public:
    // Runs before each test, and table-driven tests call it again for every row. Assigning a new
    // window deletes the old one together with its editors, so pointers that Add returned earlier
    // are dead after this call.
    void SetUp() override {
        Window = std::make_unique<QWidget>();
        new QVBoxLayout(Window.get());
    }
    // Makes a widget from the given constructor arguments and puts it in the window's layout,
    // which makes the window its parent and owner. The returned pointer is for use only, unless a
    // test deletes the widget itself to try out that order.
    template <class T, class... Args>
    T* Add(Args&&... AArgs) {
        auto* widget = new T(std::forward<Args>(AArgs)...);
        Window->layout()->addWidget(widget);
        return widget;
    }
    // Call it once the editors are added. Without an active window setFocus gives no real focus,
    // and the events are processed here so that showing and activation are over before a test
    // sends keys or looks at positions.
    void Show() {
        Window->show();
        QApplication::setActiveWindow(Window.get());
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QWidget> Window;
};

// One editor kind in the table of the change test. Both change functions get the plain widget and
// cast it back with static_cast, so they must name the very type that Make creates. ChangeByCode
// must cause exactly one change from the state Make leaves, as the test expects a count of 1.
struct TChangeCase {
    const char* Name;
    std::function<TChangeEventControl*(EditorsTest&)> Make;
    // A change made by code.
    std::function<void(QWidget*)> ChangeByCode;
    // A change made by the user's keys (nothing: the kind takes no typing).
    std::function<void(QWidget*)> ChangeByUser;
};

// Each row's user change runs after its code change, on the same editor, so it must start from the
// state which the code change left and still alter the value.
std::vector<TChangeCase> ChangeCases() {
    // Types two characters, so an editor that fires per key goes from a count of 1 after the code
    // change to 3.
    auto typeAB = [](QWidget* AWidget) {
        AWidget->setFocus();
        QTest::keyClicks(AWidget, "ab");
    };
    return {
        {"text edit", [](EditorsTest& T) { return T.template Add<TTextEdit>(); },
         [](QWidget* W) { static_cast<TTextEdit*>(W)->SetText("x"); }, typeAB},
        {"mask edit", [](EditorsTest& T) { return T.template Add<TMaskEdit>(); },
         [](QWidget* W) { static_cast<TMaskEdit*>(W)->setText("x"); }, typeAB},
        {"button edit", [](EditorsTest& T) { return T.template Add<TButtonEdit>(); },
         [](QWidget* W) { static_cast<TButtonEdit*>(W)->setText("x"); }, typeAB},
        {"hyperlink edit", [](EditorsTest& T) { return T.template Add<THyperlinkEdit>(); },
         [](QWidget* W) { static_cast<THyperlinkEdit*>(W)->setText("x"); }, typeAB},
        {"memo", [](EditorsTest& T) { return T.template Add<TMemo>(); },
         [](QWidget* W) { static_cast<TMemo*>(W)->SetText("x"); }, typeAB},
        {"combo",
         [](EditorsTest& T) {
             auto* combo = T.template Add<TComboBox>();
             combo->addItems({"a", "b"});
             // Qt selects the first item when items are added to an empty combo. Taking the choice
             // away lets both changes be real ones: code goes from -1 to 1, and the Up key then
             // from 1 to 0.
             combo->setCurrentIndex(-1);
             return combo;
         },
         [](QWidget* W) { static_cast<TComboBox*>(W)->SetItemIndex(1); },
         [](QWidget* W) {
             W->setFocus();
             // Up and not Down, because the code change left the last item chosen and Down would
             // have nowhere to go.
             QTest::keyClick(W, Qt::Key_Up);
         }},
        {"spin edit", [](EditorsTest& T) { return T.template Add<TSpinEdit>(); },
         [](QWidget* W) { static_cast<TSpinEdit*>(W)->setValue(5); },
         [](QWidget* W) {
             W->setFocus();
             // The code change left the value at 5, and Up steps on from there.
             QTest::keyClick(W, Qt::Key_Up);
         }},
        {"currency edit", [](EditorsTest& T) { return T.template Add<TCurrencyEdit>(); },
         [](QWidget* W) { static_cast<TCurrencyEdit*>(W)->setValue(2.5); }, nullptr},
        {"date edit", [](EditorsTest& T) { return T.template Add<TDateEdit>(); },
         [](QWidget* W) { static_cast<TDateEdit*>(W)->SetDate(EncodeDateTime(2026, 3, 4)); }, nullptr},
        {"check combo",
         [](EditorsTest& T) {
             auto* combo = T.template Add<TCheckComboBox>();
             // The code change ticks item 0, so there has to be one.
             combo->AddCheckItem(QStringLiteral("a"));
             return combo;
         },
         [](QWidget* W) { static_cast<TCheckComboBox*>(W)->SetChecked(0, true); }, nullptr},
        {"check box", [](EditorsTest& T) { return T.template Add<TCheckBox>(QStringLiteral("Flag")); },
         [](QWidget* W) { static_cast<TCheckBox*>(W)->SetChecked(true); },
         [](QWidget* W) { QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(5, W->height() / 2)); }},
    };
}

// Runs every row of ChangeCases through the same steps: a fresh window, no handler at the start,
// one change by code, then one by the user where the kind has such a change.
TEST_F(EditorsTest, ChangeEventsStartEmptyAndFireOnEveryChangeByCodeOrByTheUser) {
    for (const TChangeCase& c : ChangeCases()) {
        SCOPED_TRACE(c.Name);
        // A new window for each row, so that no focus or editor of the row before is left over.
        SetUp();
        TChangeEventControl* control = c.Make(*this);
        Show();
        // Qt's own connections are no assigned event.
        EXPECT_FALSE(control->OnChange);
        TEventCount changes;
        control->OnChange = changes.Handler();
        // The mixin is no widget itself; Widget() leads from it to the editor that the row's
        // functions can cast.
        c.ChangeByCode(control->Widget());
        EXPECT_EQ(changes.Count, 1);
        EXPECT_EQ(changes.Sender, control->Widget());
        if (c.ChangeByUser) {
            c.ChangeByUser(control->Widget());
            // Only more than 1 is asked for, since the number of user changes differs by row: two
            // typed characters, but a single arrow key or click.
            EXPECT_GT(changes.Count, 1);
        }
    }
}

// Each user action here would change the value of an editor that is not read-only, so an unchanged
// value shows the refusal. The text and the check box are then used again to show that code gets
// through and that the lock can be lifted.
TEST_F(EditorsTest, ReadOnlyEditorsRefuseTheUserButNotCode) {
    auto* text = Add<TTextEdit>();
    auto* memo = Add<TMemo>();
    auto* check = Add<TCheckBox>(QStringLiteral("Flag"));
    auto* combo = Add<TComboBox>();
    combo->addItems({"a", "b"});
    auto* spin = Add<TSpinEdit>();
    Show();
    // The loop goes through the common base, so the flag is tested as one interface for five
    // different kinds of editor.
    for (TEditorControl* control : std::vector<TEditorControl*>{text, memo, check, combo, spin}) {
        EXPECT_FALSE(control->ReadOnly());
        control->SetReadOnly(true);
        EXPECT_TRUE(control->ReadOnly());
    }
    text->setFocus();
    QTest::keyClicks(text, "typed");
    EXPECT_EQ(text->Text(), "");
    memo->setFocus();
    QTest::keyClicks(memo, "typed");
    EXPECT_EQ(memo->Text(), "");
    // The click goes 5 pixels from the left edge, onto the box itself. The layout may stretch the
    // widget, and a click in the middle of a wide check box can land where Qt does not count it as
    // a hit.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    EXPECT_FALSE(check->Checked());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    // Item 0 was selected when the items were added to the empty combo; Down would have moved on
    // to 1.
    EXPECT_EQ(combo->ItemIndex(), 0);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 0);

    // Code still changes them, and switching back lets the user in again.
    text->SetText("by code");
    EXPECT_EQ(text->Text(), "by code");
    check->SetReadOnly(false);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    EXPECT_TRUE(check->Checked());
    text->SetReadOnly(false);
    text->setFocus();
    // Setting a text leaves the cursor at its end, so the typed character is appended to what code
    // has set.
    QTest::keyClicks(text, "!");
    EXPECT_EQ(text->Text(), "by code!");
}

// The handler notes the text as it stands at the moment of each report. An edit that reported the
// raw text first and corrected it afterwards would end with the right text but fail on the list of
// reports.
TEST_F(EditorsTest, ACharacterCaseCasesTypedTextAndSetTextBeforeTheChangeIsReported) {
    struct TCase {
        TEditCharCase CharCase;
        bool Typed; // else SetText
        const char* Input;
        // The final text, from which the expected reports are cut as well. They are cut byte by
        // byte, so rows with typed text must stay within ASCII.
        const char* Shown;
    };
    const TCase cases[] = {
        {TEditCharCase::ecLowerCase, true, "Info@Glass.EXAMPLE", "info@glass.example"},
        {TEditCharCase::ecUpperCase, true, "gb-12c", "GB-12C"},
        {TEditCharCase::ecUpperCase, false, "gb 123 456", "GB 123 456"},
        {TEditCharCase::ecLowerCase, false, "MiXed", "mixed"},
        {TEditCharCase::ecNormal, true, "MiXed", "MiXed"},
        {TEditCharCase::ecNormal, false, "MiXed", "MiXed"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Input);
        SetUp();
        auto* edit = Add<TTextEdit>();
        edit->SetCharCase(c.CharCase);
        Show();
        std::vector<std::string> reported;
        // Reads the text inside the event and not after it, which is what shows the order of
        // casing and reporting.
        edit->OnChange = [&](QObject*) { reported.push_back(edit->Text()); };
        if (c.Typed) {
            edit->setFocus();
            QTest::keyClicks(edit, c.Input);
        } else {
            edit->SetText(c.Input);
        }
        EXPECT_EQ(edit->Text(), c.Shown);
        // One report per key, or one for the whole text set, each already in its case.
        std::vector<std::string> expected;
        const std::string shown = c.Shown;
        // Typing \"gb-12c\" in upper case must report G, GB, GB-, GB-1, GB-12 and GB-12C: six
        // reports, each one a longer beginning of the final text. The same text given to SetText
        // would make one report.
        if (c.Typed)
            for (size_t length = 1; length <= shown.size(); ++length)
                expected.push_back(shown.substr(0, length));
        else
            expected.push_back(shown);
        EXPECT_EQ(reported, expected);
    }
}

// Casing by putting the whole text in anew would send the cursor to the end, so the test types in
// the middle of a text, where that would show.
TEST_F(EditorsTest, ACharacterCaseKeepsTheCursorAndCasesTheTextAlreadyShown) {
    auto* edit = Add<TTextEdit>();
    Show();
    edit->SetText("Ab");
    edit->SetCharCase(TEditCharCase::ecUpperCase);
    EXPECT_EQ(edit->Text(), "AB");
    edit->setFocus();
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->Text(), "AXB");
    // The cursor was at 1 and one character came in, so it stands at 2. Had the text been replaced
    // as a whole it would stand at 3.
    EXPECT_EQ(edit->cursorPosition(), 2);
    edit->SetCharCase(TEditCharCase::ecNormal);
    QTest::keyClicks(edit, "y");
    // Going back to ecNormal leaves AXB as it is and affects new typing only: y goes in at
    // position 2 in its own case.
    EXPECT_EQ(edit->Text(), "AXyB");
}

// Follows one button through its states: visible and enabled, disabled, hidden, then shown again
// beside a second one. The click count must stay at 1 from the first real click on.
TEST_F(EditorsTest, TheButtonEditStartsWithOneTextButtonThatClicksWithTheEditAsSender) {
    auto* edit = Add<TButtonEdit>();
    edit->resize(200, 24);
    Show();
    ASSERT_EQ(edit->ButtonCount(), 1);
    TEditButton& button = edit->Buttons(0);
    EXPECT_EQ(button.Caption(), "...");
    EXPECT_TRUE(button.Button()->isVisible());
    // The text stays clear of the button.
    EXPECT_GE(edit->textMargins().right(), button.Button()->width());
    // The button must lie inside the margin kept free at the right, give or take 2 pixels. With a
    // width of 200 and a margin of 30, for example, its left edge may be at 168 or further right.
    EXPECT_GE(button.Button()->x(), edit->width() - edit->textMargins().right() - 2);

    TEventCount clicks;
    button.OnClick = clicks.Handler();
    QTest::mouseClick(button.Button(), Qt::LeftButton);
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_EQ(clicks.Sender, edit);

    button.SetEnabled(false);
    QTest::mouseClick(button.Button(), Qt::LeftButton);
    // A disabled button refuses a click made by code just as it refuses the mouse.
    button.Click();
    EXPECT_EQ(clicks.Count, 1);
    button.SetEnabled(true);
    button.SetVisible(false);
    button.Click();
    EXPECT_EQ(clicks.Count, 1);
    // With its only button hidden the edit gives the whole width back to the text.
    EXPECT_EQ(edit->textMargins().right(), 0);

    TEditButton& second = edit->AddButton(QStringLiteral("mm"));
    // The reference taken before AddButton is used again here, so adding a button must leave the
    // existing button objects where they are in memory.
    button.SetVisible(true);
    EXPECT_EQ(edit->ButtonCount(), 2);
    // Buttons stand from left to right in the order in which they were added.
    EXPECT_LT(button.Button()->x(), second.Button()->x());
    // A click on a button is no change of the text.
    TEventCount changes;
    edit->OnChange = changes.Handler();
    second.Click();
    EXPECT_EQ(changes.Count, 0);
}

// Compares an edit that was never shown with one laid out in a window. Both must keep the same
// margin and ask for the same width, so the button's size must not be taken from the height an
// unshown edit happens to have.
TEST_F(EditorsTest, AButtonEditNeverShownAsksForNoMoreRoomThanOneShown) {
    // An edit made without parent, as a page not yet shown holds it, has a window's default size
    // (640 by 480) when it places its buttons.
    TButtonEdit hidden;
    // Checks the premise: if the unshown edit were small already, the comparison below would prove
    // nothing.
    ASSERT_GT(hidden.height(), 100);
    hidden.LayoutButtons();
    auto* shown = Add<TButtonEdit>();
    Show();
    EXPECT_EQ(hidden.textMargins().right(), shown->textMargins().right());
    EXPECT_EQ(hidden.sizeHint().width(), shown->sizeHint().width());
    // A fixed limit besides the comparison, so that two edits that are wrong in the same way do
    // not pass.
    EXPECT_LT(hidden.textMargins().right(), 100);
}

// Rows for a lookup combo: Id and Name.
TDATableData Names(const std::vector<std::pair<int, std::string>>& ARows) {
    TDATableData data{
        "Names", TDASchema{{{"Id", TDAFieldType::Integer, 0}, {"Name", TDAFieldType::WideString, 50}}}, {}};
    // The values of a row stand in the order of the schema's fields, the key before the text.
    for (const auto& [id, name] : ARows)
        data.Rows.push_back({TDAValue::Integer(id), TDAValue::Text(name)});
    return data;
}

// Takes a lookup combo through the life of its list: filling, choosing a key, a row added, the
// chosen row deleted and the source taken away. The change count tells which of these altered the
// value, and only those may fire.
TEST_F(EditorsTest, TheLookupComboShowsTheListRowsAndFollowsThem) {
    TMemDataTable list(nullptr);
    list.LoadFromData(Names({{7, "Seven"}, {9, "Nine"}}));
    TDataSource source(&list);
    auto* combo = Add<TLookupComboBox>();
    combo->Properties().ListSource = &source;
    combo->Properties().KeyFieldNames = "Id";
    combo->Properties().ListFieldNames = "Name";
    combo->Properties().DropDownRows = 8;
    // Called after the last setting, so that the combo is built from the complete set.
    combo->PropertiesChanged();
    Show();
    EXPECT_EQ(combo->maxVisibleItems(), 8);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Nine");
    // Having rows does not choose one: the combo starts with a null value, where a plain Qt combo
    // would select its first item.
    EXPECT_TRUE(combo->EditValue().IsNull());

    TEventCount changes;
    combo->OnChange = changes.Handler();
    // The value is a key, not an index or a text: 9 is found in the second row, whose Name is then
    // shown.
    combo->SetEditValue(9);
    EXPECT_EQ(combo->currentText(), "Nine");
    EXPECT_EQ(combo->EditValue(), TVariant(9));
    EXPECT_EQ(changes.Count, 1);

    // A new list row shows up; the chosen key stays chosen without a change.
    list.Append();
    list.SetFieldByName("Id", TDAValue::Integer(1));
    list.SetFieldByName("Name", TDAValue::Text("One"));
    // Nobody calls PropertiesChanged here; the new row reaches the combo through the data source.
    // Should the combo rebuild its items for it, it has to find key 9 again without firing.
    list.Post();
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->EditValue(), TVariant(9));
    EXPECT_EQ(changes.Count, 1);

    // The chosen row goes: the combo is cleared and says so.
    ASSERT_TRUE(list.Locate("Id", TDAValue::Integer(9)));
    list.Delete();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_TRUE(combo->EditValue().IsNull());
    EXPECT_EQ(changes.Count, 2);

    // A list source that goes leaves an empty combo behind, not a dangling one.
    combo->SetEditValue(7);
    combo->Properties().ListSource = nullptr;
    combo->PropertiesChanged();
    EXPECT_EQ(combo->count(), 0);
    // Append and Cancel make the list stir once more. A combo that still listened would fill
    // itself again with the two rows left, 7 and 1, instead of staying at 0.
    list.Append();
    list.Cancel();
    EXPECT_EQ(combo->count(), 0);
}

// Two combos use one properties object, and that object's settings must count for both until a
// combo is given a null item.
TEST_F(EditorsTest, TheLookupComboShowsTheChosenListFieldAndTheSharedProperties) {
    TMemDataTable list(nullptr);
    TDATableData data{"Parts",
                      TDASchema{{{"Id", TDAFieldType::Integer, 0},
                                 {"Code", TDAFieldType::WideString, 10},
                                 {"Name", TDAFieldType::WideString, 50}}},
                      {}};
    data.Rows.push_back({TDAValue::Integer(3), TDAValue::Text("C-3"), TDAValue::Text("Clamp")});
    list.LoadFromData(data);
    TDataSource source(&list);
    TLookupComboProperties shared;
    shared.ListSource = &source;
    shared.ListFieldNames = "Code;Name";
    // Counts from 0 in ListFieldNames, so 1 picks Name and the item reads Clamp, not C-3.
    shared.ListFieldIndex = 1;
    auto* first = Add<TLookupComboBox>();
    auto* second = Add<TLookupComboBox>();
    first->SetRepositoryItem(&shared);
    second->SetRepositoryItem(&shared);
    ASSERT_EQ(first->count(), 1);
    EXPECT_EQ(first->itemText(0), "Clamp");
    // Compares addresses: the combo must use the shared object itself, not a copy of its settings.
    EXPECT_EQ(&second->Properties(), &shared);
    // KeyFieldNames was not set in this test, and the key still comes from the Id field.
    EXPECT_EQ(second->KeyOfItem(0), TVariant(3));
    second->SetRepositoryItem(nullptr);
    EXPECT_NE(&second->Properties(), &shared);
    // The combo is back on its own properties, which have no list source, so no rows are left.
    EXPECT_EQ(second->count(), 0);
}

// The drop-down shows both list fields side by side while the closed combo shows one of them and
// the value is a third field, the key. Each is checked on its own, before and after a rebuild with
// other settings.
TEST_F(EditorsTest, TheLookupCombosDropDownIsATableOfEveryListFieldWithItsWidthsAndHeaders) {
    TMemDataTable list(nullptr);
    TDATableData data{"Parts",
                      TDASchema{{{"Id", TDAFieldType::Integer, 0},
                                 {"Code", TDAFieldType::WideString, 10},
                                 {"Name", TDAFieldType::WideString, 50}}},
                      {}};
    data.Rows.push_back({TDAValue::Integer(3), TDAValue::Text("C-3"), TDAValue::Text("Clamp")});
    data.Rows.push_back({TDAValue::Integer(4), TDAValue::Text("H-4"), TDAValue::Text("Hinge")});
    list.LoadFromData(data);
    TDataSource source(&list);
    auto* combo = Add<TLookupComboBox>();
    combo->Properties().ListSource = &source;
    combo->Properties().ListFieldNames = "Code;Name";
    combo->Properties().ListColumnWidths = {150, 300};
    // One caption for two columns, on purpose: the second column has to fall back to its field
    // name.
    combo->Properties().ListColumnCaptions = {"Item Code"};
    combo->Properties().ListFieldIndex = 1;
    combo->PropertiesChanged();
    Show();

    auto* view = qobject_cast<QTableView*>(combo->view());
    // The checks below go through this pointer, so the test must stop here if the view is no
    // table.
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(combo->model()->columnCount(), 2);
    // Row 1, column 0: the Code of the second part.
    EXPECT_EQ(combo->model()->index(1, 0).data().toString(), "H-4");
    EXPECT_EQ(combo->model()->headerData(0, Qt::Horizontal).toString(), "Item Code");
    EXPECT_EQ(combo->model()->headerData(1, Qt::Horizontal).toString(), "Name") << "no caption: the field's name";
    EXPECT_EQ(view->columnWidth(0), 150);
    EXPECT_EQ(view->columnWidth(1), 300);
    EXPECT_FALSE(view->horizontalHeader()->isHidden());
    // The closed combo shows the list field ListFieldIndex; the value is still the key.
    combo->SetEditValue(4);
    // Key 4 leads to the row of H-4, and ListFieldIndex 1 picks its Name.
    EXPECT_EQ(combo->currentText(), "Hinge");
    EXPECT_FALSE(combo->isEditable()) << "a fixed list takes no typing";

    combo->Properties().ShowHeader = false;
    combo->Properties().DropDownListStyle = TDropDownListStyle::Editable;
    combo->PropertiesChanged();
    // The view pointer dates from before the rebuild, so a rebuild must keep the same view and
    // only change its settings.
    EXPECT_TRUE(view->horizontalHeader()->isHidden());
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->EditValue(), TVariant(4)) << "a rebuild keeps the chosen key";
}

// Shared items are changed in two ways: within an update, where the chosen value survives, and by
// a bare Clear, where it does not. Only the second may fire a change.
TEST_F(EditorsTest, TheImageComboFollowsTheRebuildsOfItsProperties) {
    TImageComboProperties shared;
    shared.Add(1, "One");
    shared.Add(2, "Two");
    auto* combo = Add<TImageComboBox>();
    combo->SetRepositoryItem(&shared);
    ASSERT_EQ(combo->count(), 2);
    TEventCount changes;
    combo->OnChange = changes.Handler();
    combo->SetEditValue(2);
    EXPECT_EQ(combo->currentText(), "Two");
    EXPECT_EQ(changes.Count, 1);
    combo->SetEditValue(TVariant::Null());
    EXPECT_TRUE(combo->EditValue().IsNull());
    EXPECT_EQ(combo->currentIndex(), -1);
    combo->SetEditValue(2);
    // The null and the second 2 were changes too; from here on only those caused by rebuilds are
    // to be counted.
    changes.Count = 0;

    // One rebuild between BeginUpdate and EndUpdate; the value stays where an item still has it.
    shared.BeginUpdate();
    shared.Clear();
    shared.Add(0, "Undefined");
    shared.Add(2, "Two again");
    EXPECT_EQ(combo->count(), 2); // not yet rebuilt
    shared.EndUpdate();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Two again");
    EXPECT_EQ(combo->EditValue(), TVariant(2));
    // The item for 2 now has another text and is otherwise new, but the value is the same, so
    // nothing is reported.
    EXPECT_EQ(changes.Count, 0);

    // The chosen value goes: cleared, and a change.
    shared.Clear();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_TRUE(combo->EditValue().IsNull());
    EXPECT_EQ(changes.Count, 1);
}

// The combo and the properties know each other, so whichever goes first must cut the tie, or the
// other would later reach into freed memory.
TEST_F(EditorsTest, AnImageComboAndItsSharedPropertiesCanBeFreedInEitherOrder) {
    // Properties first: the combo goes back to its own items, quietly, and keeps following them.
    {
        auto shared = std::make_unique<TImageComboProperties>();
        shared->Add(1, "One");
        shared->Add(2, "Two");
        auto* combo = Add<TImageComboBox>();
        // An own item, added before the shared ones take over; it must still be there when they
        // are gone.
        combo->Properties().Add(7, "Own");
        combo->SetRepositoryItem(shared.get());
        combo->SetEditValue(2);
        ASSERT_EQ(&combo->Properties(), shared.get());
        TEventCount changes;
        combo->OnChange = changes.Handler();
        // Kept to compare addresses after the object is freed; it must not be followed.
        const TImageComboProperties* freed = shared.get();
        shared.reset();
        EXPECT_NE(&combo->Properties(), freed);
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), "Own");
        // The value 2 has no item among the combo's own, which hold only 7, so it is dropped, here
        // without an event.
        EXPECT_TRUE(combo->EditValue().IsNull());
        EXPECT_EQ(changes.Count, 0);
        combo->Properties().Add(8, "More");
        EXPECT_EQ(combo->count(), 2);
        // A widget deleted by hand leaves its parent, so the window does not delete it a second
        // time.
        delete combo;
    }
    // The combo first: the properties tell no one when they go, and still serve their others.
    {
        TImageComboProperties shared;
        shared.Add(1, "One");
        int told = 0;
        // A second listener, which must go on hearing of changes after the combo has left.
        shared.Subscribe([&told] { ++told; });
        auto* combo = Add<TImageComboBox>();
        combo->SetRepositoryItem(&shared);
        delete combo;
        shared.Add(2, "Two");
        // One call, from the Add after the delete. Neither the combo's joining nor its going
        // counts as a change of the items.
        EXPECT_EQ(told, 1);
    }
}

// An empty date is a value of its own here, given as an empty optional. The test needs no shown
// window, as no user input is involved.
TEST_F(EditorsTest, TheDateEditCanBeEmpty) {
    auto* edit = Add<TDateEdit>();
    EXPECT_TRUE(edit->IsEmpty());
    EXPECT_FALSE(edit->Date().has_value());
    TEventCount changes;
    edit->OnChange = changes.Handler();
    const TDateTime day = EncodeDateTime(2025, 12, 31);
    edit->SetDate(day);
    EXPECT_FALSE(edit->IsEmpty());
    ASSERT_TRUE(edit->Date().has_value());
    EXPECT_EQ(*edit->Date(), day);
    // A time of day is dropped: the edit holds days.
    edit->SetDate(EncodeDateTime(2025, 1, 2, 13, 30));
    EXPECT_EQ(*edit->Date(), EncodeDateTime(2025, 1, 2));
    edit->Clear();
    EXPECT_FALSE(edit->Date().has_value());
    // Three changes so far: the first date, the second one and the clearing.
    EXPECT_EQ(changes.Count, 3);
    edit->SetDate(std::nullopt);
    // Setting no date on an edit that is empty already is no change, so the count stays at 3.
    EXPECT_EQ(changes.Count, 3);
}

// The choice is changed by index, by mouse and by value, and each real change gives one click with
// the group as sender, even when code made it.
TEST_F(EditorsTest, TheRadioGroupClicksOnEveryChangeOfItsChoice) {
    auto* group = Add<TRadioGroup>();
    group->SetItems({TRadioGroupItem{"Left", 10}, TRadioGroupItem{"Right", 20}, TRadioGroupItem{"None", {}}});
    Show();
    EXPECT_FALSE(group->OnClick);
    TEventCount clicks;
    group->OnClick = clicks.Handler();
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_TRUE(group->EditValue().IsNull());
    group->SetItemIndex(1);
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_EQ(clicks.Sender, group);
    EXPECT_TRUE(group->Button(1)->isChecked());
    EXPECT_EQ(group->EditValue(), TVariant(20));
    group->SetItemIndex(1);
    // Choosing the item that is chosen already is no change and gives no click.
    EXPECT_EQ(clicks.Count, 1);

    QTest::mouseClick(group->Button(0), Qt::LeftButton, {}, QPoint(5, group->Button(0)->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(clicks.Count, 2);
    EXPECT_FALSE(group->Button(1)->isChecked());

    // An item without a value stands for its index.
    group->SetEditValue(2);
    EXPECT_EQ(group->ItemIndex(), 2);
    group->SetEditValue(20);
    EXPECT_EQ(group->ItemIndex(), 1);
    // No item has the value 99 and no index reaches it, so the choice is taken away instead of the
    // old one being kept.
    group->SetEditValue(99);
    EXPECT_EQ(group->ItemIndex(), -1);
    // Looks at the buttons as well as the index: exclusive radio buttons in Qt do not let the
    // checked one simply be unchecked, so one could stay marked while the index is already -1.
    for (int i = 0; i < group->Count(); ++i)
        EXPECT_FALSE(group->Button(i)->isChecked());
    // One by index, one by mouse and three by value: 2, 20 and 99.
    EXPECT_EQ(clicks.Count, 5);

    group->SetReadOnly(true);
    QTest::mouseClick(group->Button(0), Qt::LeftButton, {}, QPoint(5, group->Button(0)->height() / 2));
    EXPECT_EQ(group->ItemIndex(), -1);
}

TEST_F(EditorsTest, TheCheckGroupAndTheRadioButtonClick) {
    auto* group = Add<TCheckGroup>();
    group->SetItems({"A", "B"});
    auto* radio = Add<TRadioButton>(QStringLiteral("R"));
    Show();
    TEventCount groupClicks;
    TEventCount radioClicks;
    group->OnClick = groupClicks.Handler();
    radio->OnClick = radioClicks.Handler();
    group->SetChecked(1, true);
    EXPECT_TRUE(group->Checked(1));
    QTest::mouseClick(group->Box(0), Qt::LeftButton, {}, QPoint(5, group->Box(0)->height() / 2));
    EXPECT_TRUE(group->Checked(0));
    // One from the call by code and one from the mouse. The sender is the group, not the box that
    // was hit.
    EXPECT_EQ(groupClicks.Count, 2);
    EXPECT_EQ(groupClicks.Sender, group);
    // Qt's own setter, not a click, and the event still fires.
    radio->setChecked(true);
    EXPECT_EQ(radioClicks.Count, 1);
}

// Checks which event interface each kind has: a change event, a click event or neither. Code that
// finds its events by dynamic_cast depends on this sorting.
TEST_F(EditorsTest, TheMixinsSortTheFamily) {
    struct TKind {
        const char* Name;
        std::unique_ptr<QWidget> Widget;
        bool Change;
        bool Click;
    };
    // Filled one by one because the entries own their widgets through unique_ptr: an initializer
    // list would have to copy them, which does not compile.
    std::vector<TKind> kinds;
    kinds.push_back({"text", std::make_unique<TTextEdit>(), true, false});
    kinds.push_back({"memo", std::make_unique<TMemo>(), true, false});
    kinds.push_back({"mask", std::make_unique<TMaskEdit>(), true, false});
    kinds.push_back({"button edit", std::make_unique<TButtonEdit>(), true, false});
    kinds.push_back({"popup edit", std::make_unique<TQvPopupEdit>(), true, false});
    kinds.push_back({"combo", std::make_unique<TComboBox>(), true, false});
    kinds.push_back({"lookup", std::make_unique<TLookupComboBox>(), true, false});
    kinds.push_back({"image", std::make_unique<TImageComboBox>(), true, false});
    kinds.push_back({"spin", std::make_unique<TSpinEdit>(), true, false});
    kinds.push_back({"date", std::make_unique<TDateEdit>(), true, false});
    kinds.push_back({"currency", std::make_unique<TCurrencyEdit>(), true, false});
    kinds.push_back({"hyperlink", std::make_unique<THyperlinkEdit>(), true, false});
    // The check box belongs to the kinds with a change event, while the radio button and both
    // groups report clicks.
    kinds.push_back({"check box", std::make_unique<TCheckBox>(), true, false});
    kinds.push_back({"radio button", std::make_unique<TRadioButton>(), false, true});
    kinds.push_back({"radio group", std::make_unique<TRadioGroup>(), false, true});
    kinds.push_back({"check group", std::make_unique<TCheckGroup>(), false, true});
    kinds.push_back({"label", std::make_unique<TLabel>(), false, false});
    kinds.push_back({"button", std::make_unique<TButton>(), false, false});
    for (const TKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        // The cast goes sideways, from the widget to a mixin beside it, and gives null where the
        // kind does not have that mixin.
        auto* change = dynamic_cast<TChangeEventControl*>(kind.Widget.get());
        auto* click = dynamic_cast<TClickEventControl*>(kind.Widget.get());
        EXPECT_EQ(change != nullptr, kind.Change);
        EXPECT_EQ(click != nullptr, kind.Click);
        if (change) {
            // The way back from the mixin must end at the same object.
            EXPECT_EQ(change->Widget(), kind.Widget.get());
        }
        if (click) {
            EXPECT_EQ(click->Widget(), kind.Widget.get());
        }
    }
}

// The same text, Gamma, is refused while the list is fixed and taken once the combo is editable.
TEST_F(EditorsTest, TheComboValueIsItsTextAndNullWhenCleared) {
    auto* combo = Add<TComboBox>();
    combo->addItems({"Alpha", "Beta"});
    combo->SetEditValue("Beta");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->EditValue(), TVariant("Beta"));
    combo->Clear();
    EXPECT_TRUE(combo->EditValue().IsNull());
    combo->SetEditValue("Gamma"); // not an item of a fixed list
    // The combo stays without a value; it neither adds the unknown text nor falls back to an item.
    EXPECT_TRUE(combo->EditValue().IsNull());
    combo->setEditable(true);
    combo->SetEditValue("Gamma");
    EXPECT_EQ(combo->EditValue(), TVariant("Gamma"));
    combo->SetEditValue(TVariant::Null());
    EXPECT_TRUE(combo->EditValue().IsNull());
}

} // namespace

// Opens the drop-down in each way the edit knows and counts the close-ups: one by Escape and three
// by ClosePopup, hence the 4 at the end.
TEST_F(EditorsTest, ThePopupEditDropsDownItsControlAndReportsEveryCloseUp) {
    auto* edit = Add<TQvPopupEdit>();
    // Made without a parent; SetPopupControl moves it into the drop-down window.
    auto* control = new QLineEdit;
    control->setObjectName("edtInPopup");
    edit->SetPopupControl(control);
    TEventCount closed;
    edit->OnCloseUp = closed.Handler();
    Show();
    EXPECT_EQ(edit->text(), "Click to edit...");
    EXPECT_EQ(control->parentWidget(), edit->PopupWindow());
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_FALSE(control->isVisible());
    // Its text is never typed over.
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->text(), "Click to edit...");

    // A click on the edit opens the drop-down under it, at least as wide, the control in it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(QApplication::activePopupWidget(), edit->PopupWindow());
    EXPECT_TRUE(control->isVisible());
    // The drop-down's top must be the edit's lower edge, compared in screen coordinates because
    // the drop-down is a window of its own.
    EXPECT_EQ(edit->PopupWindow()->geometry().top(), edit->mapToGlobal(QPoint(0, edit->height())).y());
    EXPECT_GE(edit->PopupWindow()->width(), edit->width());
    EXPECT_EQ(closed.Count, 0);
    // Escape in the control closes it.
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(closed.Count, 1);
    EXPECT_EQ(closed.Sender, edit);

    // The button, F4 and Alt+Down open it as well; every closing is a close-up.
    edit->SetPopupSize(300, 120);
    const std::vector<std::pair<const char*, std::function<void()>>> openings = {
        {"button", [&] { edit->Buttons(0).Click(); }},
        {"F4", [&] { QTest::keyClick(edit, Qt::Key_F4); }},
        {"Alt+Down", [&] { QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier); }},
    };
    for (const auto& [name, open] : openings) {
        SCOPED_TRACE(name);
        // Each way of opening is measured against the count before it, so a row can be added
        // without changing the others; only the total of 4 below would change.
        const int before = closed.Count;
        open();
        ASSERT_TRUE(edit->DroppedDown());
        EXPECT_EQ(edit->PopupWindow()->size(), QSize(300, 120));
        edit->ClosePopup();
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_EQ(closed.Count, before + 1);
    }

    // A read-only edit stays shut.
    edit->SetReadOnly(true);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    // Read-only stops the opening by code too, not just the click.
    edit->DropDown();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(closed.Count, 4);

    // Another control takes the place; the one it replaces is given back without a parent.
    auto other = std::make_unique<QLineEdit>();
    // The edit is about to give this control back without a parent, so from then on the test has
    // to free it.
    std::unique_ptr<QWidget> replaced(control);
    edit->SetPopupControl(other.get());
    EXPECT_EQ(control->parentWidget(), nullptr);
    EXPECT_EQ(edit->PopupControl(), other.get());
    // Takes the control out again before its unique_ptr deletes it, so the edit, which lives
    // longer, is not left holding a deleted one.
    edit->SetPopupControl(nullptr);
}

namespace {

TEST_F(EditorsTest, TheCheckComboShowsItsTicksInItemOrderOrItsEmptyText) {
    auto* combo = Add<TCheckComboBox>();
    combo->SetEmptyText(QStringLiteral("Glass Treatments"));
    for (const char* text : {"Acid Etch", "Low Iron", "Coating"})
        combo->AddCheckItem(QString::fromLatin1(text));
    TEventCount changes;
    combo->OnChange = changes.Handler();

    // One step on a combo that keeps its state: Item is -1 where only the start is looked at, and
    // Changes is the running total, not the number for this step.
    struct TStep {
        int Item;
        bool Tick;
        const char* Shown;
        int Changes;
    };
    // The steps build on each other and must stay in order. Coating is ticked before Acid Etch but
    // shown after it, as the text follows the order of the items and not that of the ticks.
    const TStep steps[] = {
        {-1, false, "Glass Treatments", 0},
        {2, true, "Coating", 1},
        {0, true, "Acid Etch, Coating", 2},
        {0, true, "Acid Etch, Coating", 2}, // no change: no event
        {2, false, "Acid Etch", 3},
        {0, false, "Glass Treatments", 4},
    };
    for (const TStep& step : steps) {
        if (step.Item >= 0)
            combo->SetChecked(step.Item, step.Tick);
        EXPECT_EQ(combo->DisplayText().toStdString(), step.Shown);
        EXPECT_EQ(changes.Count, step.Changes) << step.Shown;
    }
    EXPECT_EQ(changes.Sender, combo);
    EXPECT_EQ(combo->ItemCount(), 3);
    combo->ClearItems();
    EXPECT_EQ(combo->ItemCount(), 0);
    EXPECT_EQ(changes.Count, 4) << "emptying the list is no change of a tick";
}

// Clicks on the same row three times: the first ticks it, the second unticks it, and the third, in
// a read-only combo, does nothing. The count goes 1, 2 and stays at 2.
TEST_F(EditorsTest, AClickInTheCheckCombosListTicksTheItemAtOnceAndKeepsTheListOpen) {
    auto* combo = Add<TCheckComboBox>();
    combo->AddCheckItem(QStringLiteral("Acid Etch"));
    combo->AddCheckItem(QStringLiteral("Low Iron"));
    TEventCount changes;
    combo->OnChange = changes.Handler();
    Show();
    combo->showPopup();
    // Lets the list be shown and laid out, as the row's rectangle is read from it next.
    QCoreApplication::processEvents();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the view.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(combo->Checked(1));
    EXPECT_FALSE(combo->Checked(0));
    EXPECT_EQ(changes.Count, 1) << "fired at the click, not when the list closes";
    EXPECT_TRUE(list->isVisible()) << "the list stays open for the next tick";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(combo->Checked(1));
    EXPECT_EQ(changes.Count, 2);

    // Read-only: the click changes nothing.
    combo->SetReadOnly(true);
    // The list is still open when the combo becomes read-only, so the flag must be looked at on
    // each click and not just on opening.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(combo->Checked(1));
    EXPECT_EQ(changes.Count, 2);
    combo->hidePopup();
}

} // namespace

TEST_F(EditorsTest, AnEditablePopupEditTakesOnlyACompletedTypedTextAndTellsTabBeforeTheFocusMoves) {
    // The message for an incomplete text goes to these scripted dialogs, which take the answer
    // from MessageAnswers and keep what was shown, so the test does not wait for a person.
    auto dialogs = std::make_shared<TScriptedDialogs>();
    TInstalledDialogs installed(dialogs);
    // Tab and Shift+Tab reach the hook before the focus moves on.
    class TTabEdit : public TQvPopupEdit {
    public:
        std::vector<std::pair<bool, bool>> Tabs; // backwards, had the focus
    protected:
        // Notes whether the edit still has the focus when the hook is called; a hook called after
        // the move would note false.
        void TabKey(bool ABackwards) override { Tabs.emplace_back(ABackwards, hasFocus()); }
    };
    auto* edit = Add<TTabEdit>();
    // A second field, so that Tab has somewhere to take the focus.
    Add<QLineEdit>();
    edit->SetTextEditable(true);
    // A text such as \"12 1/\" can still grow into a match, so the validator lets it be typed, but
    // it is not complete and must not be taken. The edit is the validator's parent and frees it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+ 1/2")), edit));
    edit->SetMaskErrorText(QStringLiteral("Whole and a half"));
    auto* control = new QLineEdit;
    edit->SetPopupControl(control);
    TEventCount taken;
    edit->OnEditValueChanged = taken.Handler();
    // Starts as true, so a false later proves both that OnPopup ran and that the window was not
    // yet open then.
    bool shownAtPopup = true;
    edit->OnPopup = [edit, &shownAtPopup](QObject*) { shownAtPopup = edit->DroppedDown(); };
    Show();
    edit->setFocus();
    edit->clear();

    // A click on the text does not drop down; typing goes into it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->DroppedDown());
    QTest::keyClicks(edit, "12 1/");
    EXPECT_EQ(edit->text(), "12 1/");
    // Not completed: the message, the text cleared, nothing taken.
    dialogs->MessageAnswers = {TMsgDlgBtn::mbOK};
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(dialogs->Messages.size(), 1u);
    EXPECT_EQ(dialogs->Messages[0].Text, "Whole and a half");
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(taken.Count, 0);
    // Completed: taken once; Enter again without typing takes nothing.
    QTest::keyClicks(edit, "12 1/2");
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(taken.Count, 1);
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(taken.Count, 1);

    // The drop-down: OnPopup comes before the window shows.
    edit->DropDown();
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_FALSE(shownAtPopup);
    // A drop-down asked for by the close-up handling opens once that handling is over.
    edit->OnCloseUp = [edit](QObject*) { edit->DropDown(); };
    edit->ClosePopup();
    EXPECT_FALSE(edit->DroppedDown());
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->DroppedDown());
    // Without the handler the next close stays closed; with it each close would ask for another
    // opening.
    edit->OnCloseUp = nullptr;
    edit->ClosePopup();
    QCoreApplication::processEvents();

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    // The Tab before moved the focus to the other field, so it is brought back for Shift+Tab.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    // Tab gives false for backwards and Shift+Tab gives true, and the edit had the focus both
    // times.
    EXPECT_EQ(edit->Tabs, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
    EXPECT_TRUE(dialogs->MessageAnswers.empty());
}
