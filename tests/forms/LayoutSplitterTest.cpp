// The layout's splitter between two elements and the tabs a tabbed group hides.

#include "TestFormSupport.h"

#include "forms/framework/Layout.h"

#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vardell {
namespace {

// Each test starts with an empty layout control and builds its own groups in it; sizes are read
// only after Show has laid them out.
class LayoutSplitter : public TFormTest {
protected:
    void SetUp() override {
        TFormTest::SetUp();
        Control = std::make_unique<TLayoutControl>("LayoutControl");
        Control->SetLookAndFeel(new TLayoutLookAndFeel("lafTest", Control.get()));
    }
    void Show(int AWidth = 600, int AHeight = 400) {
        Control->resize(AWidth, AHeight);
        Control->show();
        RunPending();
    }
    // Drags AHandle by ADelta along its group's direction.
    static void Drag(TLayoutSplitterItem* AHandle, int ADelta, bool AHorizontal) {
        // The drag starts at the handle's centre and both points are in the handle's own
        // coordinates, so ADelta is the distance travelled: 40 goes right or down, -40 left or up.
        const QPoint start = AHandle->rect().center();
        const QPoint end = start + (AHorizontal ? QPoint(ADelta, 0) : QPoint(0, ADelta));
        QTest::mousePress(AHandle, Qt::LeftButton, {}, start);
        // The move event is built by hand because it has to carry the pressed left button, which
        // QTest::mouseMove has no argument for.
        QMouseEvent move(QEvent::MouseMove, QPointF(end), AHandle->mapToGlobal(QPointF(end)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(AHandle, &move);
        QTest::mouseRelease(AHandle, Qt::LeftButton, {}, end);
        QCoreApplication::processEvents();
    }
    // The group gets a label, so it has content with a minimum size of its own, which the limits
    // of a drag depend on.
    TLayoutGroup* NewGroup(TLayoutGroup* AParent, const char* AName) {
        TLayoutGroup* group = AParent->CreateGroup(AName);
        group->CreateItem(QStringLiteral("lci") + AName, QString(), new QLabel(AName));
        return group;
    }

    std::unique_ptr<TLayoutControl> Control;
};

TEST_F(LayoutSplitter, TheHandleSizesTheNeighbourThatIsNotClientAligned) {
    struct TCase {
        bool Horizontal;
        bool ClientFirst; // the element before the handle takes what is left
    };
    // All four pairings of direction and client side are run, since both the axis and the sign of
    // the drag depend on them.
    for (const TCase c : {TCase{true, true}, TCase{true, false}, TCase{false, true}, TCase{false, false}}) {
        // A fresh control for each case drops the groups of the case before, so the same names can
        // be used again.
        Control = std::make_unique<TLayoutControl>("LayoutControl");
        TLayoutGroup* main = Control->Root()->CreateGroup(
            "grpMain", c.Horizontal ? TLayoutDirection::ldHorizontal : TLayoutDirection::ldVertical);
        main->SetAlignHorz(TLayoutAlignHorz::ahClient);
        main->SetAlignVert(TLayoutAlignVert::avClient);
        TLayoutGroup* first = NewGroup(main, "grpFirst");
        TLayoutSplitterItem* handle = main->CreateSplitter("splMain");
        TLayoutGroup* second = NewGroup(main, "grpSecond");
        TLayoutGroup* client = c.ClientFirst ? first : second;
        TLayoutGroup* sized = c.ClientFirst ? second : first;
        for (TLayoutGroup* group : {first, second})
            group->SetAlignHorz(TLayoutAlignHorz::ahClient), group->SetAlignVert(TLayoutAlignVert::avClient);
        // Both groups fill both axes at first; the sized one then gives up filling along the
        // group's direction only. That difference is what the handle picks its element by.
        if (c.Horizontal)
            sized->SetAlignHorz(TLayoutAlignHorz::ahLeft);
        else
            sized->SetAlignVert(TLayoutAlignVert::avTop);
        Show();
        ASSERT_EQ(handle->SizedElement(), sized);
        const auto extent = [&](QWidget* AWidget) {
            return c.Horizontal ? AWidget->width() : AWidget->height();
        };
        EXPECT_EQ(handle->cursor().shape(), c.Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);

        handle->SetSize(150);
        RunPending();
        EXPECT_EQ(handle->Size(), 150);
        EXPECT_EQ(extent(sized), 150);
        const int clientBefore = extent(client);

        // Dragging towards the sized element makes it smaller and the other one larger.
        int told = -1;
        handle->OnMoved = [&told](int ASize) { told = ASize; };
        // With the client first, the sized element lies after the handle, so moving forward
        // shrinks it; otherwise moving back does. Either way 150 becomes 110.
        const int towardsSized = c.ClientFirst ? 40 : -40;
        Drag(handle, towardsSized, c.Horizontal);
        RunPending();
        EXPECT_EQ(extent(sized), 110) << c.Horizontal << c.ClientFirst;
        EXPECT_EQ(told, 110);
        // What one neighbour loses the other gains, so the total stays the same.
        EXPECT_EQ(extent(client), clientBefore + 40);
        EXPECT_TRUE(handle->Sized());
    }
}

TEST_F(LayoutSplitter, ADragLeavesEitherNeighbourAtLeastTheSmallestSize) {
    TLayoutGroup* main = Control->Root()->CreateGroup("grpMain", TLayoutDirection::ldHorizontal);
    main->SetAlignHorz(TLayoutAlignHorz::ahClient);
    TLayoutGroup* left = NewGroup(main, "grpLeft");
    // Only the left group fills, so the handle sizes the right one, and the limits are checked
    // against it.
    left->SetAlignHorz(TLayoutAlignHorz::ahClient);
    TLayoutSplitterItem* handle = main->CreateSplitter("splMain");
    TLayoutGroup* right = NewGroup(main, "grpRight");
    Show();
    handle->SetSize(200);
    RunPending();
    // The smallest a neighbour takes: MinSize, or its own minimum when that is larger.
    const auto least = [handle](QWidget* AElement) {
        return std::max(handle->MinSize, AElement->minimumSizeHint().width());
    };
    // The distance is far beyond the control's width, so the result comes from the limit and not
    // from the drag. Towards the right the sized group stops at its least.
    Drag(handle, 1000, true);
    EXPECT_EQ(right->width(), least(right));
    // In the other direction the sized group grows until the left one is down to its own least.
    Drag(handle, -1000, true);
    RunPending();
    EXPECT_EQ(left->width(), least(left)) << "the other neighbour keeps only the smallest size it can take";
    handle->SetSize(5);
    EXPECT_EQ(handle->Size(), least(right)) << "a size below the smallest takes the smallest";
    // Raising MinSize above the group's own minimum makes it the larger of the two, so the same
    // request for 5 now gives 120.
    handle->MinSize = 120;
    handle->SetSize(5);
    EXPECT_EQ(handle->Size(), 120);
}

TEST_F(LayoutSplitter, AHandleWithoutNeighboursSizesNothing) {
    TLayoutSplitterItem* handle = Control->Root()->CreateSplitter("splAlone");
    Show();
    EXPECT_EQ(handle->SizedElement(), nullptr);
    EXPECT_EQ(handle->Size(), 0);
    // With nothing to size the request is dropped, and the handle does not count as sized
    // afterwards.
    handle->SetSize(100);
    EXPECT_FALSE(handle->Sized());
}

TEST_F(LayoutSplitter, AHiddenTabIsNeverCurrent) {
    TLayoutTabbedGroup* tabs = Control->Root()->CreateTabbedGroup("grpTabs");
    std::vector<TLayoutGroup*> pages;
    for (const char* caption : {"Builder", "Quote", "Debug"}) {
        pages.push_back(NewGroup(tabs, caption));
        pages.back()->SetCaption(caption);
    }
    Show();
    // The last tab is made current first, so that hiding it forces a change of page.
    tabs->SetItemIndex(2);
    tabs->SetTabVisible(pages[2], false);
    EXPECT_FALSE(tabs->TabVisible(pages[2]));
    EXPECT_FALSE(tabs->TabBar()->isTabVisible(2));
    // The choice goes to index 0 and not to the nearest tab, which would be 1.
    EXPECT_EQ(tabs->ItemIndex(), 0) << "the first shown tab took over";
    EXPECT_FALSE(pages[2]->isVisible());

    // A later change of the tabs keeps the hidden one hidden.
    NewGroup(tabs, "Extra")->SetCaption("Extra");
    RunPending();
    EXPECT_FALSE(tabs->TabBar()->isTabVisible(2));
    EXPECT_TRUE(tabs->TabBar()->isTabVisible(3));

    tabs->SetTabVisible(pages[2], true);
    EXPECT_TRUE(tabs->TabVisible(pages[2]));
    EXPECT_TRUE(tabs->TabBar()->isTabVisible(2));
    // Once shown again, the tab can be chosen and its page appears.
    EXPECT_TRUE(tabs->SetItemIndex(2));
    EXPECT_TRUE(pages[2]->isVisible());
    // No page at all counts as not visible.
    EXPECT_FALSE(tabs->TabVisible(nullptr));
}

} // namespace
} // namespace vardell
