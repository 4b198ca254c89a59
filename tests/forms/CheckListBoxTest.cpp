// The check list: clicks and Space turn a tick and tell the handler, a refusal puts the tick back
// and shows its message, code tells nobody, and the header button ticks every item.
#include "forms/framework/CheckListBox.h"

#include "core/Exceptions.h"
#include "forms/CheckListClick.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vardell;

namespace {

// Drives a shown list of three items, of which the first and third start ticked, with real mouse
// and key events. Its handler writes the row of each change it is told of into Told, so a test
// compares two things: the ticks the list holds and the calls the handler got. Message boxes go to
// the scripted dialogs, which keep their text and take their answers from the test.
class CheckListBoxTest : public ::testing::Test {
public:
    void SetUp() override {
        Dialogs = std::make_shared<TScriptedDialogs>();
        SetDialogs(Dialogs);
        Box = std::make_unique<TCheckListBox>();
        Box->resize(240, 200);
        Box->AddItem("Hinges", 1, true);
        Box->AddItem("Clamps", 2, false);
        Box->AddItem("Channel", 3, true);
        Box->OnClickCheck = [this](int AIndex) { Told.push_back(AIndex); };
        Box->show();
        // Key events need a focused widget, and focus needs an active window, so the Space test
        // depends on this.
        QApplication::setActiveWindow(Box.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Box.get()));
    }
    // The list goes first, while the dialogs it may use are still set.
    void TearDown() override {
        Box.reset();
        SetDialogs(nullptr);
    }

    std::vector<bool> Ticks() const {
        std::vector<bool> ticks;
        for (int i = 0; i < Box->Count(); ++i)
            ticks.push_back(Box->Checked(i));
        return ticks;
    }

    void ClickBox(int AIndex) { ClickCheckBoxOf(*Box, AIndex); }

    std::shared_ptr<TScriptedDialogs> Dialogs;
    std::unique_ptr<TCheckListBox> Box;
    std::vector<int> Told;
};

TEST_F(CheckListBoxTest, ItemsKeepTextTagAndTick) {
    ASSERT_EQ(Box->Count(), 3);
    EXPECT_EQ(Box->ItemText(1).toStdString(), "Clamps");
    EXPECT_EQ(Box->Tag(2), 3);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Box->CheckedCount(), 2);
    // The result is a row, not a tag: tag 2 sits in row 1, and an unknown tag gives -1.
    EXPECT_EQ(Box->IndexOfTag(2), 1);
    EXPECT_EQ(Box->IndexOfTag(9), -1);
    EXPECT_EQ(Box->SelectAllButton()->toolTip().toStdString(), "Select All");
}

TEST_F(CheckListBoxTest, AClickOnTheBoxTurnsTheTickAndTellsTheHandler) {
    ClickBox(1);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
    ClickBox(0);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Told, (std::vector<int>{1, 0}));
}

TEST_F(CheckListBoxTest, SpaceTurnsTheCurrentItem) {
    Box->List()->setFocus();
    Box->List()->setCurrentRow(2);
    QTest::keyClick(Box->List(), Qt::Key_Space);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Told, (std::vector<int>{2}));
}

TEST_F(CheckListBoxTest, ARefusalPutsTheTickBackAndShowsItsMessage) {
    Box->OnClickCheck = [this](int AIndex) {
        // Noted before the refusal, so Told also holds the refused click: row 0 first, then the
        // accepted row 1.
        Told.push_back(AIndex);
        if (!Box->Checked(AIndex))
            throw EkwException("No unticking here.");
    };
    // One answer for the one box expected; the accepted click further down must not add a second.
    Dialogs->MessageAnswers = {TMsgDlgBtn::mbOK};
    ClickBox(0);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
    ASSERT_EQ(Dialogs->Messages.size(), 1U);
    EXPECT_EQ(Dialogs->Messages[0].Text, "No unticking here.");
    // A tick the handler takes stays.
    ClickBox(1);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Told, (std::vector<int>{0, 1}));
    EXPECT_EQ(Dialogs->Messages.size(), 1U);
}

TEST_F(CheckListBoxTest, CodeChangesTellNobody) {
    // Both calls really change a tick, so the empty Told is not due to there being nothing to
    // tell.
    Box->SetChecked(1, true);
    Box->SetChecked(0, false);
    Box->AddItem("Handles", 4, false);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(Told.empty());
    Box->Clear();
    EXPECT_EQ(Box->Count(), 0);
    EXPECT_TRUE(Told.empty());
}

TEST_F(CheckListBoxTest, TheHeaderButtonTicksEveryItemThenTellsOnce) {
    int selectAll = 0;
    std::vector<bool> ticksWhenTold;
    Box->OnSelectAll = [&] {
        ++selectAll;
        // Copied inside the handler, which shows that the ticks were already set when it was
        // called and not just afterwards.
        ticksWhenTold = Ticks();
    };
    // Leaves only the third item ticked, so the button has two ticks to turn and one to keep.
    Box->SetChecked(0, false);
    QTest::mouseClick(Box->SelectAllButton(), Qt::LeftButton);
    EXPECT_EQ(selectAll, 1);
    EXPECT_EQ(ticksWhenTold, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Told.empty()) << "the items' ticks are the button's, not clicks on them";
}

} // namespace
