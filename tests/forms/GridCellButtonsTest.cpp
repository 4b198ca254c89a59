// The grid's cell buttons chosen per record, its fixed-width columns, the struck-out text style
// and rows that grow with wrapped text, over a memory table's rows in a shown window.
#include "data_access/MemDataTable.h"
#include "forms/framework/Grid.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// Drives a real grid in a shown window and checks it through cell rectangles, mouse clicks and
// grabbed pixels. Rows pass from the memory table through the model to the grid, and the hooks set
// on the grid choose buttons and styles by record and column, while clicks come back through
// OnCellButtonClick into Clicks. The enumerators are column indexes and must follow the order of
// the AddColumn calls in SetUp. Layout and painting happen in the event loop, so a test calls
// processEvents after a resize or a change of focus before it measures or grabs.
enum TCol { colId, colText, colAction };

// Records count from 0 while Ids count from 1, so record 1 in the tests is the row with Id 2, the
// one whose HasActions is false.
TDATableData RowsData() {
    TDATableData data;
    data.TableName = "Rows";
    data.Schema.Fields = {{"Id", TDAFieldType::Integer, 0},
                          {"Text", TDAFieldType::WideString, 50},
                          {"HasActions", TDAFieldType::Boolean, 0}};
    const auto row = [](int64_t AId, const char* AText, bool AHasActions) {
        return TDARow{TDAValue::Integer(AId), TDAValue::Text(AText), TDAValue::Boolean(AHasActions)};
    };
    data.Rows = {row(1, "First", true), row(2, "Second", false), row(3, "Third", true)};
    return data;
}

class GridCellButtons : public ::testing::Test {
protected:
    void SetUp() override {
        Dialogs = std::make_shared<TScriptedDialogs>();
        SetDialogs(Dialogs);
        Table.LoadFromData(RowsData());
        Model = std::make_unique<TDataRowsModel>(&Table);
        Model->AddColumn({.Name = "colId", .FieldName = "Id", .Caption = "Id"});
        Model->AddColumn({.Name = "colText", .FieldName = "Text", .Caption = "Text"});
        Model->AddColumn(
            {.Name = "colAction", .FieldName = "HasActions", .Caption = "Actions", .FixedWidth = 60});
        Model->Reload();
        Window = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(Window.get());
        // No delete is needed: adding the grid to the window's layout makes it a child of Window,
        // which destroys it.
        Grid = new TGridView;
        box->addWidget(Grid);
        Window->resize(500, 240);
        Grid->SetGridModel(Model.get());
        Ellipsis.Buttons = {{TGridButton::TKind::bkEllipsis, {}}};
        // This list holds one button with no text, which is not the same as an empty list: the
        // button is still drawn and can be clicked.
        Empty.Buttons = {{TGridButton::TKind::bkText, {}}};
        // The action cell's button follows the record's "HasActions", as an alerts list chooses it.
        Grid->OnGetCellButtons = [this](int ARecord, int AColumn) -> const TGridCellButtons* {
            // Null means that the cell has no buttons, which keeps the text cells plain and lets
            // their clicks just move the focus.
            if (AColumn != colAction)
                return nullptr;
            // The grid gets a pointer, not a copy, so both lists are fixture members that outlive
            // the call, and a test can change one in place.
            return Model->Value(ARecord, colAction).AsBoolean() ? &Ellipsis : &Empty;
        };
        Grid->OnCellButtonClick = [this](int ARecord, int AColumn, int AButton, const QRect& ARect) {
            Clicks.push_back({ARecord, AColumn, AButton, ARect});
        };
        // The window must be shown and its events run before the tests start, as cell rectangles
        // depend on the finished layout.
        Window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The grid lets go of the model while both still exist; resetting Window then destroys the
        // grid and leaves the raw Grid pointer dangling.
        Grid->SetGridModel(nullptr);
        Window.reset();
        SetDialogs(nullptr);
    }

    // The rectangle is in viewport coordinates, the same ones that ClickAt and Pixels take.
    QRect CellRect(int ARecord, int AColumn) const {
        return Grid->visualRect(Grid->IndexOfRecord(ARecord).siblingAtColumn(AColumn));
    }
    void ClickAt(const QPoint& APoint) { QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, APoint); }

    // The pixels of ARect in the viewport as drawn now.
    QImage Pixels(const QRect& ARect) const { return Grid->viewport()->grab(ARect).toImage(); }
    // How many pixels of AImage differ from its top-left one (the cell's background).
    static int Marks(const QImage& AImage) {
        // A plain one-colour image gives 0. The count depends on fonts and style, so tests compare
        // it with 0 or with another count, not with a fixed number.
        int marks = 0;
        const QRgb background = AImage.pixel(0, 0);
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                marks += AImage.pixel(x, y) != background ? 1 : 0;
        return marks;
    }

    // The click hook fills this by position, so the field order must match the braces there.
    struct TClick {
        int Record;
        int Column;
        int Button;
        QRect Rect;
    };

    std::shared_ptr<TScriptedDialogs> Dialogs;
    // Declared before Model, which keeps a pointer to it: members are destroyed in reverse order,
    // so the model goes first.
    TMemDataTable Table{nullptr};
    std::unique_ptr<TDataRowsModel> Model;
    std::unique_ptr<QWidget> Window;
    TGridView* Grid = nullptr;
    TGridCellButtons Ellipsis;
    TGridCellButtons Empty;
    std::vector<TClick> Clicks;
};

TEST_F(GridCellButtons, EachRecordShowsTheButtonItsHookChoosesAndAClickRunsItOnThatRecord) {
    struct TCase {
        int Record;
        bool Ellipsis;
    };
    for (const TCase c : {TCase{0, true}, TCase{1, false}, TCase{2, true}}) {
        const QRect cell = CellRect(c.Record, colAction);
        const QRect button = Grid->CellButtonRect(c.Record, colAction, 0);
        EXPECT_EQ(button, cell) << "one button fills the cell, record " << c.Record;
        // Button indexes start at 0, so 1 is already past the single button and gives an empty
        // rectangle.
        EXPECT_TRUE(Grid->CellButtonRect(c.Record, colAction, 1).isEmpty());
        EXPECT_TRUE(Grid->CellButtonRect(c.Record, colText, 0).isEmpty()) << "the text cells have none";

        // Clearing on each pass makes the expected size of 1 stand for this record's click alone.
        Clicks.clear();
        ClickAt(button.center());
        EXPECT_EQ(Grid->FocusedRecord(), c.Record) << "the click focuses the button's record";
        ASSERT_EQ(Clicks.size(), 1u) << "record " << c.Record;
        EXPECT_EQ(Clicks[0].Record, c.Record);
        EXPECT_EQ(Clicks[0].Column, colAction);
        EXPECT_EQ(Clicks[0].Button, 0);
        EXPECT_EQ(Clicks[0].Rect, button);
    }
    Clicks.clear();
    ClickAt(CellRect(1, colText).center());
    EXPECT_TRUE(Clicks.empty()) << "a cell without buttons runs nothing";
    EXPECT_EQ(Grid->FocusedRecord(), 1);
}

TEST_F(GridCellButtons, TheEllipsisIsDrawnOnItsRecordsAndTheEmptyTextButtonWithoutText) {
    // Compared with each other on the same unfocused background: the two kinds differ only by
    // the "..." the ellipsis draws.
    Grid->FocusRecord(1);
    // With the focus on record 1, records 0 and 2 are both grabbed unfocused; it then moves to
    // record 0 so that record 1 is unfocused for its own grab.
    QCoreApplication::processEvents();
    const QImage ellipsis = Pixels(CellRect(0, colAction));
    const QImage again = Pixels(CellRect(2, colAction));
    Grid->FocusRecord(0);
    QCoreApplication::processEvents();
    const QImage empty = Pixels(CellRect(1, colAction));
    EXPECT_GT(Marks(empty), 0) << "the empty button is still drawn (its frame)";
    EXPECT_EQ(ellipsis, again) << "the same button on two records";
    EXPECT_NE(ellipsis, empty) << "the ellipsis is drawn where the empty button has no text";
    // A record whose choice changes shows the other button at the next repaint.
    Ellipsis.Buttons.clear();
    // The hook still returns the address of Ellipsis, now without buttons. Changing the list sends
    // the grid no signal, so the repaint is asked for here.
    Grid->viewport()->update();
    QCoreApplication::processEvents();
    Grid->FocusRecord(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Grid->CellButtonRect(0, colAction, 0).isEmpty()) << "no buttons: none is shown";
    Clicks.clear();
    ClickAt(CellRect(0, colAction).center());
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(GridCellButtons, ARefusedMoveOfTheFocusRunsNoButton) {
    Grid->FocusRecord(0);
    // Returning false refuses each move of the focus, so the click on record 2 leaves it on record
    // 0, and a button must not run for a record that could not be focused.
    Grid->OnFocusedRecordChanging = [](int, int) { return false; };
    ClickAt(Grid->CellButtonRect(2, colAction, 0).center());
    EXPECT_EQ(Grid->FocusedRecord(), 0);
    EXPECT_TRUE(Clicks.empty());
    // On the focused record the button still runs.
    ClickAt(Grid->CellButtonRect(0, colAction, 0).center());
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0].Record, 0);
}

TEST_F(GridCellButtons, SeveralButtonsShareTheCellAndEachRunsWithItsPosition) {
    TGridCellButtons two;
    two.Buttons = {{TGridButton::TKind::bkText, "A"}, {TGridButton::TKind::bkEllipsis, {}}};
    Grid->OnGetCellButtons = [&](int, int AColumn) -> const TGridCellButtons* {
        return AColumn == colAction ? &two : nullptr;
    };
    const QRect cell = CellRect(0, colAction);
    const QRect first = Grid->CellButtonRect(0, colAction, 0);
    const QRect second = Grid->CellButtonRect(0, colAction, 1);
    EXPECT_EQ(first.left(), cell.left());
    // QRect::right() is left plus width minus 1, hence the added 1: a button at 400 that is 30
    // wide ends at 429, and the next starts at 430. Together with the checks on the outer edges
    // this rules out gaps and overlaps.
    EXPECT_EQ(first.right() + 1, second.left());
    EXPECT_EQ(second.right(), cell.right());
    EXPECT_EQ(first.width() + second.width(), cell.width());
    Grid->FocusRecord(0);
    // The second button is clicked first, so the recorded indexes must read 1, then 0; a grid that
    // reported the order of clicks instead of the position would fail.
    ClickAt(second.center());
    ClickAt(first.center());
    ASSERT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Clicks[0].Button, 1);
    EXPECT_EQ(Clicks[1].Button, 0);
}

TEST_F(GridCellButtons, AFixedColumnKeepsItsWidthWhileTheOthersShareTheRest) {
    // The window grows and then shrinks below its first size, so the fixed column is tested
    // against both stretching and squeezing.
    for (const int width : {500, 800, 320}) {
        Window->resize(width, 240);
        QCoreApplication::processEvents();
        EXPECT_EQ(Grid->header()->sectionSize(colAction), 60) << "window " << width;
        // The text column takes all that the fixed one leaves: a viewport 480 wide would give it
        // 420. The sum has no term for colId, so any width taken there would break it.
        EXPECT_EQ(Grid->header()->sectionSize(colText) + 60, Grid->viewport()->width()) << "window " << width;
    }
    Model->Reload();
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid->header()->sectionSize(colAction), 60) << "the rows read again keep it";
}

TEST_F(GridCellButtons, AStruckOutStyleStrikesTheTextOfItsCellsOnly) {
    TStyleValues struck;
    struck.StrikeOut = true;
    Grid->OnGetCellStyle = [&](int ARecord, int AColumn) -> const TStyleValues* {
        return ARecord == 1 && AColumn == colText ? &struck : nullptr;
    };
    // The focus goes to record 2 to keep its highlight out of the cells of records 0 and 1.
    Grid->FocusRecord(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Grid->CellStyle(Grid->IndexOfRecord(1).siblingAtColumn(colText)).font.strikeOut());
    EXPECT_FALSE(Grid->CellStyle(Grid->IndexOfRecord(0).siblingAtColumn(colText)).font.strikeOut());
    // The line through the text shows: the cell draws more than the same text unstruck.
    const QImage withLine = Pixels(CellRect(1, colText));
    struck.StrikeOut = false;
    // The hook hands out the address of struck, so the changed flag takes effect at the next
    // paint, which has to be requested.
    Grid->viewport()->update();
    QCoreApplication::processEvents();
    const QImage without = Pixels(CellRect(1, colText));
    // Both grabs show the same cell, text and focus state, so the extra marks can come only from
    // the line.
    EXPECT_GT(Marks(withLine), Marks(without));
}

TEST_F(GridCellButtons, WithWordWrapARowGrowsWithItsTextAtTheColumnsWidth) {
    // Id 2 is record 1. The edit goes into the table, and the Reload after Post makes the model
    // read the new text.
    Table.Locate("Id", TDAValue::Integer(2));
    Table.Edit();
    Table.SetFieldByName("Text", TDAValue::Text("A long message that needs several lines in a narrow column of the grid"));
    Table.Post();
    Model->Reload();
    Grid->setWordWrap(true);
    // With uniform heights Qt takes one row's height for all of them, so a long text could not
    // make its own row taller.
    Grid->setUniformRowHeights(false);
    const auto height = [this](int ARecord) { return CellRect(ARecord, colText).height(); };
    Window->resize(260, 300);
    QCoreApplication::processEvents();
    const int narrow = height(1);
    // Record 0 holds one short word and serves as the height of a single line: if it is 20 high,
    // record 1 must be at least 40.
    EXPECT_GE(narrow, 2 * height(0)) << "the long text takes several lines";
    Window->resize(900, 300);
    QCoreApplication::processEvents();
    // A second pass picks up work that the first may have queued, since row heights follow from
    // the new column width.
    QCoreApplication::processEvents();
    EXPECT_EQ(height(1), height(0)) << "one line once the column is wide enough";
    // Equal heights alone could also mean that record 0 had grown; this shows that record 1
    // shrank.
    EXPECT_LT(height(1), narrow);
}

} // namespace
