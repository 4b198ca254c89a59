#pragma once
// The "Builder" tab inside the design editor against the demo back end: the tab of the open
// editor, its screen controls sorted from left to right, the menus opened as a right-click
// opens them, and a count of the shower's notifications.

#include "business/Observer.h"
#include "designer/ShowerEditorFixture.h"
#include "forms/designer/ShowerCommands.h"
#include "forms/designer/ufrmBOShowerDesigner.h"
#include "forms/designer/unitSCGlassPanel.h"
#include "forms/designer/unitSCJunction.h"
#include "forms/designer/unitSCTightMeasure.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace vardell {

// Counts the completed changes a shower tells while it is attached.
class TNotifyCounter : public IqvObserver {
public:
    explicit TNotifyCounter(TShower& AShower)
        : FShower(AShower) {
        FShower.Attach(this);
    }
    ~TNotifyCounter() override { FShower.Detach(this); }
    TNotifyCounter(const TNotifyCounter&) = delete;
    TNotifyCounter& operator=(const TNotifyCounter&) = delete;

    void Update(TkwInterfacedObject*) override { ++Count; }
    int Count = 0;

private:
    TShower& FShower;
};

class TDesignerTest : public TShowerEditorTest {
protected:
    // The Builder tab of the editor open on AName.
    TfrmBOShowerDesigner& OpenDesigner(const std::string& AName = "Main bathroom") {
        OpenEditor(AName);
        return Designer();
    }

    // The Builder tab on "Main bathroom" with the corner shapes the menu and layout tests look
    // at: a rake at the side panel's top-right corner, a radius at the return's top-left corner
    // and a notch at its bottom-left one. Their new measures are not entered yet, so the design
    // is not valid.
    TfrmBOShowerDesigner& OpenShapedDesigner() {
        OpenDesigner();
        TGlassPanel* side = Chain().at(0);
        TGlassPanel* returnPanel = Chain().at(2);
        ShowerAddRake(Shower(), *side, TPanelSide::psRight);
        ShowerAddRadius(Shower(), *returnPanel, TPanelSide::psLeft);
        ShowerAddNotch(Shower(), *returnPanel, TPanelSide::psLeft);
        RunPending();
        return Designer();
    }

    TfrmBOShowerDesigner& Designer() {
        auto* designer =
            dynamic_cast<TfrmBOShowerDesigner*>(Editor->HostedForm(TShowerEditorForm::sefDesigner));
        EXPECT_NE(designer, nullptr) << "the Builder tab is registered";
        return *designer;
    }

    TShower& Shower() { return *Editor->Shower(); }

    // The screen controls of one kind, from left to right.
    template <class T>
    std::vector<T*> Controls() {
        std::vector<T*> found;
        const TBuilderControls& controls = Designer().BuilderControls();
        for (int i = 0; i < controls.Count(); ++i)
            if (auto* control = dynamic_cast<T*>(controls.Items(i)))
                found.push_back(control);
        std::stable_sort(found.begin(), found.end(), [](const T* A, const T* B) { return A->x() < B->x(); });
        return found;
    }

    // The panel boxes of the chain's panels (no transom boxes), from left to right.
    std::vector<TSCGlassPanel*> PanelBoxes() {
        std::vector<TSCGlassPanel*> boxes;
        for (TSCGlassPanel* box : Controls<TSCGlassPanel>())
            if (!box->Panel()->IsTransom())
                boxes.push_back(box);
        return boxes;
    }

    // The box of APanel.
    TSCGlassPanel* BoxOf(const TGlassPanel* APanel) {
        return Designer().BuilderControls().GetScreenPanel(APanel);
    }

    // The empty schematic's menu, opened as a right-click there opens it.
    QMenu& OpenAddMenu() {
        TfrmBOShowerDesigner& designer = Designer();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                designer.Schematic()->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(designer.Schematic(), &event);
        RunPending();
        EXPECT_TRUE(designer.pumAddPanels->isVisible());
        return *designer.pumAddPanels;
    }

    // The panel's menu, opened by a right-button press on its box and the context menu it brings.
    QMenu& OpenPanelMenu(const TGlassPanel* APanel) {
        TSCGlassPanel* box = BoxOf(APanel);
        EXPECT_NE(box, nullptr);
        const QPoint inside(box->width() / 2, box->height() - 8);
        QTest::mousePress(box, Qt::RightButton, {}, inside);
        QTest::mouseRelease(box, Qt::RightButton, {}, inside);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box->mapToGlobal(inside));
        QCoreApplication::sendEvent(box, &event);
        RunPending();
        QMenu& menu = *Designer().pumPanelModifiers;
        EXPECT_TRUE(menu.isVisible());
        return menu;
    }

    // Runs the menu item as a click on it does, with the menu closed first.
    void Choose(QMenu& AMenu, QAction* AAction) {
        ASSERT_TRUE(AAction->isVisible()) << AAction->text().toStdString();
        ASSERT_TRUE(AAction->isEnabled()) << AAction->text().toStdString();
        AMenu.hide();
        AAction->trigger();
        RunPending();
    }

    // The shower's panels from left to right.
    std::vector<TGlassPanel*> Chain() {
        std::vector<TGlassPanel*> chain;
        for (TGlassPanel* panel = Shower().ExtremeLeftPanel(); panel != nullptr && chain.size() < 64;
             panel = panel->Next())
            chain.push_back(panel);
        return chain;
    }

    std::vector<TPanelType> ChainTypes() {
        std::vector<TPanelType> types;
        for (TGlassPanel* panel : Chain())
            types.push_back(panel->PanelType());
        return types;
    }

    // The visible items of the panel's menu, by text, in menu order (sub-menus by their title).
    static std::vector<std::string> VisibleItems(const QMenu& AMenu) {
        std::vector<std::string> items;
        for (QAction* action : AMenu.actions())
            if (action->isVisible() && !action->isSeparator())
                items.push_back(action->text().toStdString());
        return items;
    }
};

} // namespace vardell
