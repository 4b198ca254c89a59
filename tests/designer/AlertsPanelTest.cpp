// The "Alerts" panel inside the design editor against the demo back end: its rows, the actions
// button and menu, ignoring a critical alert and an action that changes the design.
#include "designer/DesignerFixture.h"

#include "business/Part.h"
#include "business/PartMasterList.h"
#include "forms/designer/ufrmBOAlerts.h"
#include "forms/framework/GridModels.h"

#include <QHeaderView>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace vardell {

namespace {

// An alert that is already dealt with.
class TCompletedAlert : public TAlertWarning {
public:
    // Sets the inherited flag at once, so that the alert is completed before it reaches the list
    // and no action has to be run first.
    explicit TCompletedAlert(std::string AMessage)
        : TAlertWarning(std::move(AMessage)) {
        FCompleted = true;
    }
};

// An alert whose one action settles it and changes the design, as a finish choice does.
class TChoiceAlert : public TAlertWarning {
public:
    explicit TChoiceAlert(std::string AMessage)
        : TAlertWarning(std::move(AMessage)) {}
    // Returning false keeps the disabled placeholder out of the menu, so the action added below is
    // its single item.
    bool CreateNoActionsAvailableMenu() const override { return false; }
    // Asks for the whole shower to be told after the callback and not just this alert's row,
    // because the action changes the design. The test that uses this class counts that one
    // notification.
    bool NotifyAfterCallBack() const override { return true; }
    // The base call comes first because it is handed the callback event. The completed flag is set
    // before DoCallBack, so that the refresh it causes already finds the alert settled. The item
    // captures this alert, which must therefore live as long as the menu item can be triggered.
    void AddToPopupMenu(TAlertPopupMenu& APopupMenu, TAlertCallBackEvent ACallBackEvent) override {
        TAlertWarning::AddToPopupMenu(APopupMenu, std::move(ACallBackEvent));
        APopupMenu.Add("Apply Finish \"CP\" (Chrome)", [this] {
            FCompleted = true;
            DoCallBack();
        });
    }
};

// One grid row as plain values, so that whole grids can be compared at once. Index is the alert's
// position in the shower's list and not the row number; the two differ as soon as a completed
// alert is skipped.
struct TRow {
    int Index;
    int Severity;
    std::string Message;
    bool Ignored;
    bool HasActions;
    friend bool operator==(const TRow&, const TRow&) = default;
};

// Lets a failed comparison print the rows in readable form instead of raw bytes.
std::ostream& operator<<(std::ostream& AStream, const TRow& ARow) {
    return AStream << "{" << ARow.Index << ", " << ARow.Severity << ", \"" << ARow.Message << "\", "
                   << ARow.Ignored << ", " << ARow.HasActions << "}";
}

class AlertsPanelTest : public TDesignerTest {
protected:
    // Looked up through the editor at each call and not stored, since a test can drop the editor
    // and open a new one.
    TfrmBOAlerts& Panel() {
        auto* panel = dynamic_cast<TfrmBOAlerts*>(Editor->HostedForm(TShowerEditorForm::sefAlerts));
        EXPECT_NE(panel, nullptr) << "the alerts panel is registered";
        return *panel;
    }

    // The editor (the open one, else a new one) with exactly AAlerts, told to every observer.
    TfrmBOAlerts& OpenWith(std::vector<std::unique_ptr<TAlertBase>> AAlerts) {
        if (!Editor)
            OpenEditor();
        TAlertList& alerts = Shower().Alerts();
        // Removes what the design itself raised on opening, so the rows depend on the given alerts
        // alone.
        alerts.Clear();
        for (std::unique_ptr<TAlertBase>& alert : AAlerts)
            alerts.Add(std::move(alert));
        // Changing the list does not rebuild the grid by itself; the panel loads its rows when the
        // shower notifies.
        Shower().Notify();
        RunPending();
        return Panel();
    }

    // The grid's rows as shown.
    std::vector<TRow> Rows() {
        TfrmBOAlerts& panel = Panel();
        TDataRowsModel& model = *panel.tvAlerts;
        const TMemDataTable& table = panel.tblAlerts;
        const int index = table.FieldIndex("Index");
        std::vector<TRow> rows;
        for (int r = 0; r < model.RecordCount(); ++r)
            rows.push_back({static_cast<int>(model.Row(r).at(static_cast<size_t>(index)).AsInteger()),
                            static_cast<int>(model.Value(r, TfrmBOAlerts::tvAlerts_Severity).AsInteger()),
                            model.Value(r, TfrmBOAlerts::tvAlerts_Message).AsString(),
                            model.Value(r, TfrmBOAlerts::tvAlerts_Ignored).AsBoolean(),
                            model.Value(r, TfrmBOAlerts::tvAlerts_Action).AsBoolean()});
        return rows;
    }

    // A click on the actions button of ARecord.
    void ClickActions(int ARecord) {
        // The button's rectangle is in viewport coordinates, so the click has to go to the
        // viewport and not to the grid. An empty rectangle means there is no button to hit; the
        // assertion then leaves this helper, not the calling test.
        TGridView& grid = *Panel().grdAlerts;
        const QRect button = grid.CellButtonRect(ARecord, TfrmBOAlerts::tvAlerts_Action, 0);
        ASSERT_FALSE(button.isEmpty()) << "record " << ARecord;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button.center());
        RunPending();
    }

    static std::vector<std::string> Items(const QMenu& AMenu) {
        std::vector<std::string> items;
        for (QAction* action : AMenu.actions())
            items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return items;
    }

    // Compares the complete text. A missing item is recorded as a failure and returned as null, so
    // a caller has to check before using it.
    static QAction* ItemNamed(const QMenu& AMenu, const std::string& AText) {
        for (QAction* action : AMenu.actions())
            if (action->text().toStdString() == AText)
                return action;
        ADD_FAILURE() << "no item " << AText;
        return nullptr;
    }
};

TEST_F(AlertsPanelTest, OnlyAlertsNotCompletedHaveRowsThatKeepTheirListPositions) {
    // At 300 characters this is meant to be longer than a row shows; the expected text below is
    // cut to cAlertMessageLength.
    const std::string longText(300, 'x');
    std::vector<std::unique_ptr<TAlertBase>> alerts;
    alerts.push_back(std::make_unique<TAlertHint>("A 10 mm glass would suit"));
    alerts.push_back(std::make_unique<TCompletedAlert>("Check the wall"));
    alerts.push_back(std::make_unique<TAlertCritical>("The door is too wide"));
    alerts.push_back(std::make_unique<TAlertWarning>(longText));
    alerts.push_back(std::make_unique<TAlertFailure>("The panel is too heavy"));
    TfrmBOAlerts& panel = OpenWith(std::move(alerts));

    // The completed alert at position 1 has no row, so the indexes run 0, 2, 3, 4. The critical
    // alert and the failure share severity 3, but only the critical one offers an action.
    const std::vector<TRow> expected = {
        {0, 1, "A 10 mm glass would suit", false, false},
        {2, 3, "The door is too wide", false, true},
        {3, 2, std::string(cAlertMessageLength, 'x'), false, false},
        {4, 3, "The panel is too heavy", false, false},
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(panel.grdAlerts->FocusedRecord(), 0) << "the first row is current after the load";
    EXPECT_TRUE(Editor->grpAlerts->isVisibleTo(Editor.get()));

    // Another notification rebuilds the rows and makes the first current again.
    panel.grdAlerts->FocusRecord(2);
    ASSERT_EQ(panel.CurrentAlert(), Shower().Alerts()[3]);
    Shower().Notify();
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(panel.grdAlerts->FocusedRecord(), 0);
    EXPECT_EQ(panel.CurrentAlert(), Shower().Alerts()[0]);
}

TEST_F(AlertsPanelTest, EachRowShowsItsSeverityPictureAndItsActionsButton) {
    std::vector<std::unique_ptr<TAlertBase>> alerts;
    alerts.push_back(std::make_unique<TAlertHint>("Hint"));
    alerts.push_back(std::make_unique<TAlertWarning>("Warning"));
    alerts.push_back(std::make_unique<TAlertCritical>("Critical"));
    TfrmBOAlerts& panel = OpenWith(std::move(alerts));
    TDataRowsModel& model = *panel.tvAlerts;
    for (int r = 0; r < 3; ++r) {
        const QModelIndex severity = model.index(r, TfrmBOAlerts::tvAlerts_Severity);
        const QIcon icon = model.data(severity, Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull()) << "row " << r;
        // The alerts were added in order of severity, so row 0 must show picture 0, and so on.
        // Copies of an icon share their cache key, so equal keys mean the very same picture and
        // not just a similar one.
        EXPECT_EQ(icon.cacheKey(), Module->ilAlerts16.at(static_cast<size_t>(r)).cacheKey()) << "row " << r;
        EXPECT_TRUE(model.data(severity, Qt::DisplayRole).toString().isEmpty()) << "the picture alone";
        const QRect button = panel.grdAlerts->CellButtonRect(r, TfrmBOAlerts::tvAlerts_Action, 0);
        // The button is 60 pixels wide in the hint's row too, although the hint has no actions.
        EXPECT_EQ(button.width(), 60) << "row " << r;
    }
    EXPECT_EQ(panel.grdAlerts->header()->sectionSize(TfrmBOAlerts::tvAlerts_Severity), 24);
    EXPECT_TRUE(panel.grdAlerts->isColumnHidden(TfrmBOAlerts::tvAlerts_Ignored));
    // The hint offers no actions: its button opens nothing.
    ClickActions(0);
    EXPECT_FALSE(panel.pumAlertActions->isVisible());
    // The critical alert's ellipsis opens its menu just below the button.
    ClickActions(2);
    ASSERT_TRUE(panel.pumAlertActions->isVisible());
    const QRect button = panel.grdAlerts->CellButtonRect(2, TfrmBOAlerts::tvAlerts_Action, 0);
    // Where it was asked to open, moved left only as far as the screen makes it.
    const QPoint below = panel.grdAlerts->viewport()->mapToGlobal(QPoint(button.left(), button.bottom() + 1));
    const QRect screen = panel.pumAlertActions->screen()->availableGeometry();
    // QRect::right() is the last column inside the screen, so the edge lies at right + 1. On a
    // screen with columns 0 to 1919, a menu 200 wide can start at 1720 at the furthest.
    const int left = std::min(below.x(), screen.right() + 1 - panel.pumAlertActions->width());
    EXPECT_EQ(panel.pumAlertActions->pos(), QPoint(left, below.y()));
    EXPECT_EQ(Items(*panel.pumAlertActions), std::vector<std::string>{rsAlertIgnoreAlert});
    EXPECT_TRUE(panel.pumAlertActions->actions().at(0)->isEnabled());
    panel.pumAlertActions->hide();
}

TEST_F(AlertsPanelTest, TheMenuHoldsWhatTheCurrentAlertAdds) {
    std::vector<std::unique_ptr<TAlertBase>> alerts;
    alerts.push_back(std::make_unique<TAlertWarning>("Warning"));
    TfrmBOAlerts& panel = OpenWith(std::move(alerts));
    QMenu& menu = *panel.pumAlertActions;
    // An alert without actions: one disabled item, filled anew at each opening.
    for (int opening = 0; opening < 2; ++opening) {
        menu.popup(QPoint(10, 10));
        RunPending();
        ASSERT_EQ(Items(menu), std::vector<std::string>{rsAlertNoActionsAvailable}) << "opening " << opening;
        EXPECT_FALSE(menu.actions().at(0)->isEnabled());
        menu.hide();
    }
    // No rows: the menu stays empty.
    Shower().Alerts().Clear();
    Shower().Notify();
    // With the list empty and the rows rebuilt there is no current alert, so opening the menu has
    // nothing to ask and adds not even the placeholder.
    EXPECT_EQ(panel.CurrentAlert(), nullptr);
    menu.popup(QPoint(10, 10));
    RunPending();
    EXPECT_TRUE(menu.actions().isEmpty());
    menu.hide();
}

// Runs the same steps twice, first answering No and then Yes. After No nothing may have changed;
// after Yes the row, the editor's state and the permission to save must all follow.
TEST_F(AlertsPanelTest, IgnoringACriticalAlertStrikesItsRowThroughAndLetsTheEditorSave) {
    struct TCase {
        TMsgDlgBtn Answer;
        bool Ignored;
    };
    for (const TCase c : {TCase{TMsgDlgBtn::mbNo, false}, TCase{TMsgDlgBtn::mbYes, true}}) {
        std::vector<std::unique_ptr<TAlertBase>> alerts;
        alerts.push_back(std::make_unique<TAlertHint>("A 10 mm glass would suit"));
        alerts.push_back(std::make_unique<TAlertCritical>("The door is too wide"));
        TfrmBOAlerts& panel = OpenWith(std::move(alerts));
        // As just opened: nothing to save yet.
        Editor->SetDataChanged(false);
        Editor->btnOk->setEnabled(false);
        // A critical alert that is not ignored blocks saving, which is the state the answer Yes
        // has to lift.
        ASSERT_FALSE(Shower().Alerts().AllowSave());
        ClickActions(1);
        QMenu& menu = *panel.pumAlertActions;
        ASSERT_TRUE(menu.isVisible());
        QAction* ignore = ItemNamed(menu, rsAlertIgnoreAlert);
        ASSERT_NE(ignore, nullptr);
        Asked->Messages.clear();
        // The answer is laid out beforehand because the question is asked while the action is
        // running.
        Asked->MessageAnswers = {c.Answer};
        {
            // The counter lives just in this block, so it covers the ignore and not the checks or
            // the save that follow.
            TNotifyCounter notified(Shower());
            menu.hide();
            ignore->trigger();
            RunPending();
            EXPECT_EQ(notified.Count, 0) << "only the alert's own row is filled again";
        }

        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, rsAlertConfirmIgnore);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtWarning);
        EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
        // The ignore is stored with the design, so it is the window's change to save.
        EXPECT_EQ(Editor->btnOk->isEnabled(), c.Ignored);
        EXPECT_EQ(Editor->DataChanged(), c.Ignored);
        const std::string message = c.Ignored ? "The door is too wide (Ignored)" : "The door is too wide";
        // The row keeps its action after the ignore; what changes is the flag and the suffix on
        // the message.
        EXPECT_EQ(Rows().at(1), (TRow{1, 3, message, c.Ignored, true}));
        EXPECT_EQ(Rows().at(0), (TRow{0, 1, "A 10 mm glass would suit", false, false}));
        const QModelIndex cell =
            panel.grdAlerts->IndexOfRecord(1).siblingAtColumn(TfrmBOAlerts::tvAlerts_Message);
        EXPECT_EQ(panel.grdAlerts->CellStyle(cell).font.strikeOut(), c.Ignored);
        // The hint's row must keep its normal font, which shows that the style depends on the row
        // and is not set for the whole column.
        EXPECT_FALSE(panel.grdAlerts->CellStyle(cell.siblingAtRow(0)).font.strikeOut());
        EXPECT_EQ(Shower().Alerts().AllowSave(), c.Ignored);
        // An ignored alert is not completed: the panel still shows it.
        EXPECT_TRUE(Editor->grpAlerts->isVisibleTo(Editor.get()));
        if (!c.Ignored) {
            // Dropping the editor makes OpenWith open a new one for the second answer, so nothing
            // carries over from the first.
            Editor.reset();
            continue;
        }
        // Nothing else needs changing for the save: the review, then one PUT.
        const TVariant id = Editor->Job()->GetId();
        // Forgets the requests made while opening the editor, so the check at the end sees the
        // save alone.
        Backend->ClearRecordedRequests();
        Asked->Messages.clear();
        Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
        QTest::mouseClick(Editor->btnOk, Qt::LeftButton);
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        // Finding the text at position 0 means the message starts with it; the alerts listed after
        // it are not compared.
        EXPECT_EQ(Asked->Messages[0].Text.rfind(rsReviewAlerts, 0), 0u) << Asked->Messages[0].Text;
        EXPECT_EQ(RestCalls(), std::vector<std::string>{"PUT jobs/" + std::to_string(id.AsInteger())});
    }
}

TEST_F(AlertsPanelTest, AnActionThatChangesTheDesignRefreshesEverythingAndTheLastHidesThePanel) {
    std::vector<std::unique_ptr<TAlertBase>> alerts;
    alerts.push_back(std::make_unique<TChoiceAlert>("No Finish selected for HINGE-1 (2 available)"));
    TfrmBOAlerts& panel = OpenWith(std::move(alerts));
    ASSERT_TRUE(Editor->grpAlerts->isVisibleTo(Editor.get()));
    ClickActions(0);
    QMenu& menu = *panel.pumAlertActions;
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(Items(menu), std::vector<std::string>{"Apply Finish \"CP\" (Chrome)"});
    // Created after the panel is open, since OpenWith notifies the shower itself and would add to
    // the count.
    TNotifyCounter notified(Shower());
    // The action is fetched before the menu is hidden and triggered afterwards, so it has to
    // survive the closing of the menu.
    QAction* choice = menu.actions().at(0);
    menu.hide();
    choice->trigger();
    RunPending();
    EXPECT_EQ(notified.Count, 1) << "the shower tells every observer";
    EXPECT_TRUE(Rows().empty()) << "the completed alert has no row";
    EXPECT_FALSE(Editor->grpAlerts->isVisibleTo(Editor.get())) << "no alert left to show";
}

// Uses a real finish alert with the demo catalogue in place of a made-up one, and follows the
// choice through to the design's parts.
TEST_F(AlertsPanelTest, AFinishChosenInTheMenuGoesToThePartsAndRefreshesEverything) {
    // The alert looks up the part and its finishes through these services, so they are set before
    // it is created.
    SetAlertServices({std::dynamic_pointer_cast<IAlertPartMasterList>(GetPartMasterList()),
                      std::dynamic_pointer_cast<IAlertFinishMasterList>(GetPartCatalogueFinishMasterList())});
    // The destructor takes the services away again even when an assertion leaves the test early,
    // so later tests do not inherit them.
    struct TServicesOff {
        ~TServicesOff() { SetAlertServices({}); }
    } servicesOff;
    // Opened before OpenWith is called, because the alert needs a part of the loaded design.
    // OpenWith then finds this editor and keeps it.
    OpenEditor();
    // The design's first part offers finishes in the demo catalogue; every part of its kind goes
    // without one.
    ASSERT_GT(Shower().Parts().Count(), 0);
    TPart& part = *Shower().Parts()[0];
    std::vector<TPart*> sameKind;
    for (int i = 0; i < Shower().Parts().Count(); ++i)
        if (Shower().Parts()[i]->Id() == part.Id()) {
            sameKind.push_back(Shower().Parts()[i]);
            // An id of -1 stands for no finish. Clearing the whole kind first means that a
            // positive id afterwards can come only from the chosen action.
            sameKind.back()->PartFinish().SetId(-1);
        }
    ASSERT_GE(sameKind.size(), 1u);
    std::vector<std::unique_ptr<TAlertBase>> alerts;
    alerts.push_back(
        std::make_unique<TPartFinishNotAssignedAlert>(TAlertDefaultSeverity::adsWarning, part.AlertPart()));
    alerts.push_back(std::make_unique<TAlertHint>("A 10 mm glass would suit"));
    TfrmBOAlerts& panel = OpenWith(std::move(alerts));
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_TRUE(Rows()[0].HasActions);

    ClickActions(0);
    QMenu& menu = *panel.pumAlertActions;
    ASSERT_TRUE(menu.isVisible());
    const std::vector<std::string> items = Items(menu);
    ASSERT_FALSE(items.empty());
    // Only the start of the text is checked, as the finish itself depends on the demo catalogue.
    EXPECT_EQ(items[0].rfind("Apply Finish \"", 0), 0u) << items[0];
    QAction* choice = menu.actions().at(0);
    TNotifyCounter notified(Shower());
    menu.hide();
    choice->trigger();
    RunPending();

    EXPECT_EQ(notified.Count, 1) << "the shower tells every observer";
    for (TPart* same : sameKind)
        EXPECT_GT(same->PartFinish().Id(), 0) << "every part of the kind has the finish";
    // The hint keeps index 1 although it is now the single row: the settled alert stays in the
    // list at position 0 and is merely not shown.
    EXPECT_EQ(Rows(), (std::vector<TRow>{{1, 1, "A 10 mm glass would suit", false, false}}))
        << "the settled alert has no row any more";
    EXPECT_TRUE(Editor->grpAlerts->isVisibleTo(Editor.get())) << "the hint is still there";
}

} // namespace

} // namespace vardell
