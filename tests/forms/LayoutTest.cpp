// The layout layer: the element tree and its order, finding the item of a control, moving
// elements, look-and-feels and their fallback, offsets and alignment, aligned captions, and the
// skin controller.

#include "TestFormSupport.h"

#include "forms/framework/Layout.h"

#include "core/Exceptions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// Builds small layout trees in a real control and compares what the tree reports, where its
// elements end up and how their captions are drawn; a few tests need no elements and check colour
// conversion and the skin controller instead. SetUp gives each test a new control whose
// look-and-feel shifts the root's elements by 2, so tests that measure positions start from there.
// They add elements first, call Show, and only then read geometry; a later change needs RunPending
// before positions are read again. The Tabs fixture builds on this with three pages and callbacks
// that log what they were asked and told.
class Layout : public TFormTest {
protected:
    void SetUp() override {
        TFormTest::SetUp();
        Control = std::make_unique<TLayoutControl>("LayoutControl");
        Laf = new TLayoutLookAndFeel("lafTest", Control.get());
        // The number holds blue in its high byte: 12615680 is 0xC08000, so blue 192, green 128 and
        // red 0. The caption tests look for exactly that colour, QColor(0, 128, 192), in the drawn
        // text.
        Laf->ItemCaptionColor = ColorFromTColor(12615680);
        Laf->RootItemsAreaOffsetHorz = 2;
        Laf->RootItemsAreaOffsetVert = 2;
        Control->SetLookAndFeel(Laf);
    }
    // The edit has no parent yet. CreateItem makes the new item its parent, and from then on it is
    // freed with the tree, so each edit made here must be handed to an item.
    QLineEdit* NewEdit(const char* AName) {
        auto* edit = new QLineEdit;
        edit->setObjectName(AName);
        return edit;
    }
    // Qt places children when a window is shown or its posted layout requests are delivered, so
    // positions read before this call mean nothing. The fixed 500 by 300 also leaves room for the
    // 400-wide item of the alignment test.
    void Show() {
        Control->resize(500, 300);
        Control->show();
        RunPending();
    }

    // gtest makes a new fixture for each test, so no element or look-and-feel setting carries over
    // from one test to the next.
    std::unique_ptr<TLayoutControl> Control;
    TLayoutLookAndFeel* Laf = nullptr;
};

// The tree is root{A, g{B, h{C}}, D}: two levels of nesting with an item of root after them, so a
// walk that listed each group's own items before going deeper would give another order.
TEST_F(Layout, ItemsAndGroupsAreListedInLayoutOrderAndFoundByTheirControl) {
    TLayoutGroup* root = Control->Root();
    QLineEdit* a = NewEdit("a");
    QLineEdit* b = NewEdit("b");
    QLineEdit* c = NewEdit("c");
    QLineEdit* d = NewEdit("d");
    TLayoutItem* itemA = root->CreateItem("lciA", "A", a);
    TLayoutGroup* g = root->CreateGroup("grpG", TLayoutDirection::ldHorizontal);
    TLayoutItem* itemB = g->CreateItem("lciB", "B", b);
    TLayoutGroup* h = g->CreateGroup("grpH");
    TLayoutItem* itemC = h->CreateItem("lciC", "C", c);
    TLayoutItem* itemD = root->CreateItem("lciD", "D", d);

    // The walk is depth first. The group g stands between A and D in root, so B and C come before
    // D although they lie deeper. The group list follows the same walk and starts with the root
    // itself.
    EXPECT_EQ(Control->Items(), (std::vector<TLayoutItem*>{itemA, itemB, itemC, itemD}));
    EXPECT_EQ(Control->Groups(), (std::vector<TLayoutGroup*>{root, g, h}));
    EXPECT_EQ(Control->FindItem(c), itemC);
    EXPECT_EQ(Control->FindItem(a), itemA);
    // A control that was never put into the layout gives null, as does a null argument; neither is
    // an error, so callers must check the result.
    QLineEdit stranger;
    EXPECT_EQ(Control->FindItem(&stranger), nullptr);
    EXPECT_EQ(Control->FindItem(nullptr), nullptr);
    EXPECT_EQ(itemC->LayoutControl(), Control.get());
    // The item is the control's Qt parent, not only its partner in the layout, which is why
    // deleting an item takes the control with it.
    EXPECT_EQ(c->parentWidget(), itemC);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_FALSE(g->IsRoot());
}

// An element has one parent at a time, so Insert is a move: the list that held the element loses
// it in the same call, and ParentGroup follows.
TEST_F(Layout, InsertingAnElementTakesItOutOfTheGroupThatHeldIt) {
    TLayoutGroup* root = Control->Root();
    TLayoutItem* a = root->CreateItem("lciA", "A", NewEdit("a"));
    TLayoutGroup* g = root->CreateGroup("grpG");
    TLayoutItem* b = g->CreateItem("lciB", "B", NewEdit("b"));
    TLayoutItem* c = g->CreateItem("lciC", "C", NewEdit("c"));

    // Index 0 puts c before a. The group g must shrink to b alone, or c would be laid out twice.
    root->Insert(c, 0);
    EXPECT_EQ(root->Elements(), (std::vector<TLayoutElement*>{c, a, g}));
    EXPECT_EQ(g->Elements(), (std::vector<TLayoutElement*>{b}));
    EXPECT_EQ(c->ParentGroup(), root);

    // Within the same group: moved, not doubled.
    root->Insert(c, -1);
    // An index of -1 means the end, so {c, a, g} becomes {a, g, c}.
    EXPECT_EQ(root->Elements(), (std::vector<TLayoutElement*>{a, g, c}));

    TLayoutGroup* target = root->CreateGroup("grpTarget");
    // With b already in g this makes two elements, so the order after the move is checked and not
    // only the contents.
    g->CreateItem("lciE", "E", NewEdit("e"));
    // This is a copy, taken before DissolveInto empties g; a reference to the group's own list
    // would be of no use for the comparison.
    const std::vector<TLayoutElement*> moving = g->Elements();
    g->DissolveInto(target);
    EXPECT_EQ(target->Elements(), moving);
    // The dissolved group is emptied but not deleted, so it can still be asked for its count.
    EXPECT_EQ(g->Count(), 0);
}

TEST_F(Layout, RemovedOrFreedElementsLeaveTheTree) {
    TLayoutGroup* root = Control->Root();
    TLayoutItem* a = root->CreateItem("lciA", "A", NewEdit("a"));
    TLayoutGroup* g = root->CreateGroup("grpG");
    // A QPointer turns null when its widget is destroyed, so the test can see that the edit is
    // gone without touching freed memory.
    QPointer<QLineEdit> inGroup = NewEdit("b");
    g->CreateItem("lciB", "B", inGroup);
    TLayoutItem* c = root->CreateItem("lciC", "C", NewEdit("c"));

    // Remove only detaches. The item is alive afterwards with neither group nor parent widget, so
    // nothing else will free it and the test deletes it.
    root->Remove(a);
    EXPECT_EQ(a->ParentGroup(), nullptr);
    EXPECT_EQ(a->parentWidget(), nullptr);
    EXPECT_EQ(Control->Items(), (std::vector<TLayoutItem*>{Control->FindItem(inGroup), c}));
    delete a;

    delete g; // with its item and control
    EXPECT_TRUE(inGroup.isNull());
    // The tree has to forget deleted elements by itself: no Remove was called for g or c, and a
    // pointer left in the list would be followed by the next walk.
    EXPECT_EQ(Control->Items(), (std::vector<TLayoutItem*>{c}));
    delete c;
    EXPECT_EQ(root->Count(), 0);
}

TEST_F(Layout, AnItemDrawsWithItsOwnLookAndFeelOrFallsBackToItsControls) {
    TLayoutItem* item = Control->Root()->CreateItem("lciA", "Caption", NewEdit("a"));
    // It is made for the same control but set nowhere, so the first checks also show that a
    // look-and-feel has no effect until something uses it.
    auto* bold = new TLayoutLookAndFeel("lafBold", Control.get());
    bold->ItemCaptionBold = true;
    bold->ItemCaptionColor = QColor(Qt::red);
    Show();
    EXPECT_EQ(item->EffectiveLookAndFeel(), Laf);
    EXPECT_FALSE(item->CaptionLabel()->font().bold());
    EXPECT_TRUE(IsDrawnIn(*item->CaptionLabel(), QColor(0, 128, 192)))
        << DrawnTextColor(*item->CaptionLabel()).name().toStdString();

    item->SetLookAndFeel(bold);
    EXPECT_EQ(item->EffectiveLookAndFeel(), bold);
    EXPECT_TRUE(item->CaptionLabel()->font().bold());
    EXPECT_TRUE(IsDrawnRed(*item->CaptionLabel()));

    // Null means "use the control's", not "use none", so the caption returns to the plain font and
    // the first colour.
    item->SetLookAndFeel(nullptr);
    EXPECT_EQ(item->EffectiveLookAndFeel(), Laf);
    EXPECT_FALSE(item->CaptionLabel()->font().bold());
    EXPECT_TRUE(IsDrawnIn(*item->CaptionLabel(), QColor(0, 128, 192)))
        << DrawnTextColor(*item->CaptionLabel()).name().toStdString();

    // A look-and-feel that goes leaves its items on the control's.
    item->SetLookAndFeel(bold);
    // The item still refers to bold at this moment. It must let go when bold is destroyed, or the
    // next call would read freed memory.
    delete bold;
    EXPECT_EQ(item->EffectiveLookAndFeel(), Laf);
}

TEST_F(Layout, CaptionsShowOnlyWhenVisibleAndGroupsOnlyWhenNotHidden) {
    TLayoutItem* item = Control->Root()->CreateItem("lciA", "Caption", NewEdit("a"));
    TLayoutGroup* group = Control->Root()->CreateGroup("grpG");
    group->SetCaption("Group");
    group->CreateItem("lciB", "B", NewEdit("b"));
    Show();
    EXPECT_TRUE(item->CaptionLabel()->isVisible());
    // The group offers no accessor here, so its caption label is found by object name: the group's
    // name followed by "_Caption". Changing that naming breaks the search.
    QLabel* groupCaption = group->findChild<QLabel*>("grpG_Caption");
    ASSERT_NE(groupCaption, nullptr);
    EXPECT_TRUE(groupCaption->isVisible());
    item->SetCaptionVisible(false);
    EXPECT_FALSE(item->CaptionLabel()->isVisible());
    group->SetHidden(true);
    EXPECT_FALSE(groupCaption->isVisible());
    // Hidden is lifted again first; otherwise the last check would pass because of it and say
    // nothing about ShowCaption.
    group->SetHidden(false);
    group->SetShowCaption(false);
    EXPECT_FALSE(groupCaption->isVisible());
}

TEST_F(Layout, TheRootOffsetsPlaceTheFirstElement) {
    TLayoutItem* item = Control->Root()->CreateItem("lciA", "A", NewEdit("a"));
    Show();
    EXPECT_EQ(item->geometry().topLeft(), QPoint(2, 2));
    Laf->RootItemsAreaOffsetHorz = 0;
    Laf->RootItemsAreaOffsetVert = 0;
    // The offsets are assigned as fields, so ApplyLookAndFeel carries the new values into the
    // layout, and RunPending lets the layout move the item from (2, 2) to (0, 0).
    Control->ApplyLookAndFeel();
    RunPending();
    EXPECT_EQ(item->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(Layout, AGroupLookAndFeelReportsOneBorderForEverySide) {
    TLayoutGroup* group = Control->Root()->CreateGroup("grpG");
    // With neither border nor caption, the look-and-feel's offset is the only thing that can push
    // the item away from the group's edge.
    group->SetShowBorder(false);
    group->SetShowCaption(false);
    TLayoutItem* item = group->CreateItem("lciA", "A", NewEdit("a"));
    auto* small = new TkwLayoutSkinLookAndFeel(Control.get(), 4, "lafGroupSmallBorders");
    // The 4 given to the constructor is the answer for each of the four sides.
    for (const TLayoutSide side :
         {TLayoutSide::sdLeft, TLayoutSide::sdTop, TLayoutSide::sdRight, TLayoutSide::sdBottom})
        EXPECT_EQ(small->GetGroupBorderOffset(group, side, TLayoutSide::sdTop), 4);
    group->SetLookAndFeel(small);
    Show();
    EXPECT_EQ(item->geometry().topLeft(), QPoint(4, 4));
    // QRect::right() is the last pixel inside the rectangle, so one more is taken off. In a group
    // 100 wide, an item that ends at pixel 95 leaves 100 - 95 - 1 = 4.
    EXPECT_EQ(group->width() - item->geometry().right() - 1, 4);
    // The plain look-and-feel gives a group without border none.
    group->SetLookAndFeel(nullptr);
    // ApplyLookAndFeel is not called here, so setting the look-and-feel on a group must itself ask
    // for a new layout.
    RunPending();
    EXPECT_EQ(item->geometry().topLeft(), QPoint(0, 0));
}

// Two cases differ: grpRight is aligned across the direction in which root stacks its elements,
// while lciLast is aligned along the direction of its own row.
TEST_F(Layout, ElementsAlignAcrossAndAlongTheirGroup) {
    TLayoutGroup* root = Control->Root();
    root->CreateItem("lciWide", "Wide", NewEdit("wide"))->setMinimumWidth(400);
    TLayoutGroup* right = root->CreateGroup("grpRight", TLayoutDirection::ldHorizontal);
    right->SetShowBorder(false);
    QLineEdit* button = NewEdit("button");
    // The fixed width keeps the group's natural width small, so it is easy to tell a group that
    // was aligned from one that was stretched.
    button->setFixedWidth(80);
    right->CreateItem("lciButton", "", button);
    right->SetAlignHorz(TLayoutAlignHorz::ahRight);
    TLayoutGroup* row = root->CreateGroup("grpRow", TLayoutDirection::ldHorizontal);
    row->SetShowBorder(false);
    QLineEdit* last = NewEdit("last");
    last->setFixedWidth(60);
    TLayoutItem* lastItem = row->CreateItem("lciLast", "", last);
    lastItem->SetAlignHorz(TLayoutAlignHorz::ahRight);
    Show();
    const int rootRight = root->contentsRect().right() - 2; // the root offset
    EXPECT_EQ(right->geometry().right(), rootRight);
    // An aligned group keeps about the width of its contents, here an edit of 80. A stretched one
    // would take nearly the 500 of the control and fail this.
    EXPECT_LT(right->width(), 200);
    // Along a horizontal group, a right-aligned element sits at its far end.
    EXPECT_EQ(lastItem->geometry().right(), row->width() - 1);

    right->SetAlignHorz(TLayoutAlignHorz::ahLeft);
    RunPending();
    // The left edge is 2 and not 0 because the root offset applies to aligned elements too.
    EXPECT_EQ(right->geometry().left(), 2);
}

TEST_F(Layout, AlignedCaptionsLineTheirControlsUp) {
    TLayoutGroup* root = Control->Root();
    std::vector<TLayoutItem*> items;
    std::vector<QLineEdit*> edits;
    for (const char* caption : {"Name", "Company Number", "Fax"}) {
        edits.push_back(NewEdit(caption));
        items.push_back(root->CreateItem(QString("lci") + caption, caption, edits.back()));
    }
    Show();
    // If the edits already stood in one column, the checks after the alignment would pass without
    // it, so the test stops here in that case.
    ASSERT_NE(edits[0]->x(), edits[1]->x()) << "captions of their own widths";
    // Each caption gets the widest caption's size hint as its minimum width. With hints of 30, 90
    // and 20, all three become 90 and the edits start at the same x. Here "Company Number" is the
    // widest.
    AlignItemCaptions(items);
    RunPending();
    EXPECT_EQ(edits[0]->x(), edits[1]->x());
    EXPECT_EQ(edits[2]->x(), edits[1]->x());
    for (TLayoutItem* item : items)
        EXPECT_EQ(item->CaptionLabel()->minimumWidth(), items[1]->CaptionLabel()->sizeHint().width());
}

// The line's direction comes from the group that creates it: horizontal between stacked elements,
// upright between elements side by side. It is set at creation, so the test needs no Show.
TEST_F(Layout, ASeparatorRunsAcrossItsGroup) {
    TLayoutSeparatorItem* across = Control->Root()->CreateSeparator("sepRoot");
    TLayoutGroup* row = Control->Root()->CreateGroup("grpRow", TLayoutDirection::ldHorizontal);
    TLayoutSeparatorItem* upright = row->CreateSeparator("sepRow");
    EXPECT_EQ(across->frameShape(), QFrame::HLine);
    EXPECT_EQ(upright->frameShape(), QFrame::VLine);
}

// Blue is the high byte and red the low one, the reverse of the usual RGB notation. 16744448 is
// 0xFF8000, so blue 255 and green 128, while 0x0000FF is pure red.
TEST_F(Layout, ColoursConvertFromTheStoredForm) {
    EXPECT_EQ(ColorFromTColor(12615680), QColor(0, 128, 192));
    EXPECT_EQ(ColorFromTColor(16744448), QColor(0, 128, 255));
    EXPECT_EQ(ColorFromTColor(8404992), QColor(0, 64, 128));
    EXPECT_EQ(ColorFromTColor(0x0000FF), QColor(255, 0, 0));
}

TEST_F(Layout, LookAndFeelsTakeTheSkinOfTheInstalledController) {
    EXPECT_EQ(CurrentSkinController().SkinName, "Office2013White");
    EXPECT_FALSE(CurrentSkinController().NativeStyle);
    TSkinController other;
    other.SkinName = "Other";
    // The controller is a local variable passed by address, so it has to be uninstalled before
    // this test ends.
    SetSkinController(&other);
    TkwLayoutSkinLookAndFeel laf(nullptr, 1);
    TLayoutLookAndFeel plain("plain");
    // Done before the checks: both objects still say "Other" afterwards, so they took the name
    // when they were constructed and do not follow later changes. Null brings the default
    // controller back.
    SetSkinController(nullptr);
    EXPECT_EQ(laf.SkinName, "Other");
    EXPECT_EQ(plain.SkinName, "Other");
    EXPECT_FALSE(laf.NativeStyle);
    EXPECT_EQ(CurrentSkinController().SkinName, "Office2013White");
}

TEST_F(Layout, ApplyingTheSkinGivesFusionAWhitePaletteAndTheDefaultFont) {
    // Apply changes the whole application, and other tests share it, so its state is saved first.
    // The style is kept by name because Qt may delete a style object once another is set.
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    TSkinController skin;
    skin.Apply(*qApp);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(QApplication::font().family(), "DejaVu Sans");
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    // The checks above are EXPECT, so a failing one still reaches these lines. The style goes
    // first, since setting one can affect the palette.
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    QApplication::setFont(font);
}

// Three tabs of one group each, the second holding edit "b".
TEST_F(Layout, ABarOfTabsAddedAfterItWasPlacedTakesTheirHeight) {
    auto* bar = new TLayoutTabBar;
    // The bar is still empty when it is placed, so its size hint has no tab to measure yet; the
    // layout must ask again once tabs are added.
    TLayoutItem* item = Control->Root()->CreateItem("lciTabs", QString(), bar);
    item->SetCaptionVisible(false);
    Control->Root()->CreateItem("lciA", "A", NewEdit("a"));
    for (const char* caption : {"Grinding Allowance", "Notch Fillet Radius"})
        bar->addTab(caption);
    Show();
    EXPECT_EQ(bar->ItemIndex(), 0);
    EXPECT_GE(bar->height(), bar->sizeHint().height());
    // Without this, a bar and a hint that were both 0 high would satisfy the check before it.
    EXPECT_GT(bar->sizeHint().height(), 0);
    // Taking one tab away and adding another leaves the count at two, so the height must hold
    // after a change that the count does not show.
    bar->removeTab(1);
    bar->addTab("Cutout Fillet Radius");
    RunPending();
    EXPECT_GE(bar->height(), bar->sizeHint().height());
}

// Three pages, with an item on each of the first two. Tab changes are refused unless a test sets
// Allow.
class Tabs : public Layout {
protected:
    void SetUp() override {
        Layout::SetUp();
        Group = Control->Root()->CreateTabbedGroup("grpTabs");
        for (const char* caption : {"General", "Glass", "Alerts"}) {
            TLayoutGroup* page = Group->CreateGroup(QStringLiteral("grp") + caption);
            page->SetCaption(caption);
            Pages.push_back(page);
        }
        A = NewEdit("a");
        B = NewEdit("b");
        Pages[0]->CreateItem("lciA", "A", A);
        ItemB = Pages[1]->CreateItem("lciB", "B", B);
        // Set after the pages exist, so Questions and Changed hold only what happens from here on.
        // A question is logged before it is answered, so refused ones are listed too.
        Group->OnTabChanging = [this](int AFrom, int ATo) {
            Questions.emplace_back(AFrom, ATo);
            return Allow;
        };
        Group->OnTabChanged = [this](int AIndex) { Changed.push_back(AIndex); };
    }
    // Takes the user's way through a real mouse event, where SetItemIndex and SetCurrentTab are
    // the program's way. The tab's rectangle is in the bar's coordinates and needs a laid-out bar,
    // so call Show first.
    void ClickTab(int AIndex) {
        QTest::mouseClick(Group->TabBar(), Qt::LeftButton, {}, Group->TabBar()->tabRect(AIndex).center());
    }
    std::vector<QString> TabTexts() const {
        std::vector<QString> texts;
        for (int i = 0; i < Group->TabBar()->count(); ++i)
            texts.push_back(Group->TabBar()->tabText(i));
        return texts;
    }
    // The group's index, the bar's index, the current page and the visible page can drift apart
    // when a change is refused, so they are checked together. Pages count as visible only in a
    // shown window.
    void ExpectShown(int AIndex) {
        EXPECT_EQ(Group->ItemIndex(), AIndex);
        EXPECT_EQ(Group->TabBar()->currentIndex(), AIndex);
        EXPECT_EQ(Group->CurrentTab(), Pages[static_cast<size_t>(AIndex)]);
        for (size_t i = 0; i < Pages.size(); ++i)
            EXPECT_EQ(Pages[i]->isVisible(), static_cast<int>(i) == AIndex) << "page " << i;
    }

    TLayoutTabbedGroup* Group = nullptr;
    std::vector<TLayoutGroup*> Pages;
    QLineEdit* A = nullptr;
    QLineEdit* B = nullptr;
    TLayoutItem* ItemB = nullptr;
    bool Allow = false;
    std::vector<std::pair<int, int>> Questions;
    std::vector<int> Changed;
};

TEST_F(Tabs, TheFirstTabShowsAndTheTabsCarryTheirGroupsCaptions) {
    Show();
    EXPECT_EQ(TabTexts(), (std::vector<QString>{"General", "Glass", "Alerts"}));
    ExpectShown(0);
    EXPECT_TRUE(A->isVisible());
    EXPECT_FALSE(B->isVisible());
    // Building the tabs asked nothing and told nothing.
    EXPECT_TRUE(Questions.empty());
    EXPECT_TRUE(Changed.empty());
    // A tab's caption is the tab's only: the page draws none of its own.
    EXPECT_TRUE(Pages[0]->IsTabPage());
    auto* caption = Pages[0]->findChild<QLabel*>("grpGeneral_Caption");
    // The label exists even on a tab page; it is merely not shown, which is why it is looked up
    // before its visibility is checked.
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->isVisible());
    // The items of every tab are found as any others.
    EXPECT_EQ(Control->FindItem(B), ItemB);
    EXPECT_EQ(ItemB->LayoutControl(), Control.get());
    // The new caption reaches the tab within the call, with no pending events in between.
    Pages[1]->SetCaption("Glass Defaults");
    EXPECT_EQ(TabTexts()[1], "Glass Defaults");
}

TEST_F(Tabs, ARefusedTabChangeKeepsTheTab) {
    Show();
    ClickTab(1);
    ExpectShown(0);
    EXPECT_FALSE(Group->SetItemIndex(2));
    ExpectShown(0);
    // The click and the call both asked. Both start from 0, because the first refusal left the
    // first tab in place.
    EXPECT_EQ(Questions, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
    EXPECT_TRUE(Changed.empty());

    Allow = true;
    ClickTab(1);
    ExpectShown(1);
    EXPECT_TRUE(B->isVisible());
    EXPECT_TRUE(Group->SetCurrentTab(Pages[2]));
    ExpectShown(2);
    EXPECT_EQ(Changed, (std::vector<int>{1, 2}));
    EXPECT_EQ(Questions.back(), std::make_pair(1, 2));

    // A question that raises refuses the change and shows its error.
    Group->OnTabChanging = [](int, int) -> bool { throw EkwException("1 3/32 is not valid in inches"); };
    // The error box opens while the click is being handled, so its answer has to be queued
    // beforehand.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    ClickTab(0);
    ExpectShown(2);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_NE(Asked->Messages[0].Text.find("1 3/32 is not valid in inches"), std::string::npos);
}

TEST_F(Tabs, TabsOnTheLeftStandInAColumnWithTheirCaptionsAcross) {
    Group->SetTabPosition(TLayoutTabPosition::tpLeft);
    Show();
    QTabBar* bar = Group->TabBar();
    EXPECT_EQ(bar->shape(), QTabBar::RoundedWest);
    const QRect first = bar->tabRect(0);
    const QRect second = bar->tabRect(1);
    // Qt turns the text of a west-side tab on its side, which makes tabs taller than wide. A tab
    // wider than high shows that this bar does not.
    EXPECT_GT(first.width(), first.height()) << "the caption is written across";
    EXPECT_GE(second.top(), first.bottom());
    // The page's corner is converted to the group's coordinates, since the page need not be a
    // direct child of the group.
    EXPECT_LT(bar->geometry().right(), Pages[0]->mapTo(Group, QPoint(0, 0)).x());
    ExpectShown(0);
    Allow = true;
    ClickTab(2);
    ExpectShown(2);
}

} // namespace
} // namespace vardell
