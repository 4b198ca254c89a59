/*
 * Runs a list page by messages: an action posts its number, and FormMessage calls the matching
 * virtual operation. A refresh locks the refresh action and the search box, loads, shows, and
 * unlocks them even after an exception. Typing in the search box ends in actSearch, at once for a
 * local search or an empty box, and otherwise after a pause timed by TimerSearch. Search then
 * either filters the rows on hand or triggers a refresh. The same page can be shown as a modal
 * dialog, which makes its Close button visible.
 */
#include "forms/framework/ufrmCustomListViewerBase.h"

#include "core/Registry.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/ErrorGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vardell {

namespace {

// Cuts spaces, tabs and line breaks from both ends and leaves those inside. For " ab " first is 1
// and last is 2, so substr(1, 2) gives "ab"; text with nothing else in it gives an empty string.
std::string Trimmed(const std::string& AText) {
    const auto first = AText.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = AText.find_last_not_of(" \t\r\n");
    return AText.substr(first, last - first + 1);
}

} // namespace

// Null entries are skipped, so a group may list buttons that a page does not have.
void TBarGroup::SetEnabled(bool AValue) {
    FEnabled = AValue;
    for (QWidget* item : Items)
        if (item)
            item->setEnabled(AValue);
}

TfrmCustomListViewerBase::TfrmCustomListViewerBase(QWidget* AOwner)
    : TfrmCustom(AOwner) {
    // Actions.
    actRefresh = MakeAction("actRefresh", tr("Refresh"), cMsgListRefresh);
    actPrint = MakeAction("actPrint", tr("Print"), cMsgListPrint);
    actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actPreview = MakeAction("actPreview", tr("Preview"), cMsgListPreview);
    actEmail = MakeAction("actEmail", tr("Email"), cMsgListEmail);
    actPDF = MakeAction("actPDF", tr("PDF"), cMsgListPDF);
    actNew = MakeAction("actNew", tr("New"), cMsgListNew);
    actNew->setToolTip(tr("New Object"));
    actEdit = MakeAction("actEdit", tr("Edit"), cMsgListEdit);
    actEdit->setToolTip(tr("Edit Current Object"));
    actCopy = MakeAction("actCopy", tr("Copy"), cMsgListCopy);
    actCopy->setToolTip(tr("Copy Object"));
    actDelete = MakeAction("actDelete", tr("Delete"), cMsgListDelete);
    actDelete->setToolTip(tr("Delete Object"));
    actSearch = MakeAction("actSearch", tr("Search"), cMsgListSearch);
    actClearSearch = MakeAction("actClearSearch", tr("Clear"), cMsgListClearSearch);
    actUpdateActions = MakeAction("actUpdateActions", QString(), cMsgListUpdateActions);
    // Message 0 makes MakeAction connect nothing, so triggering this action posts no message by
    // itself; cmdToXml and cmdFromXml below are the ones that post.
    actToXml = MakeAction("actToXml", tr("To XML"), 0);
    actFromXml = MakeAction("actFromXml", tr("From XML"), 0);
    cmdToXml = MakeAction("cmdToXml", tr("To XML"), cMsgListToXml);
    cmdToXml->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    cmdToXml->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    cmdFromXml = MakeAction("cmdFromXml", tr("From XML"), cMsgListFromXml);
    cmdFromXml->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    cmdFromXml->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An action's shortcut works only once the action belongs to a widget. Adding these to the
    // page, with the context limited to the page and its children, keeps the keys from reacting
    // elsewhere in the window.
    addAction(cmdToXml);
    addAction(cmdFromXml);
    addAction(actPrint);
    actPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // Search.
    grpSearchTop = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpSearchTop"));
    grpSearchTop->SetAlignVert(TLayoutAlignVert::avTop);
    grpSearchTop->SetOffsets(4, 4, 4, 4);
    grpSearchText = grpSearchTop->CreateGroup(QStringLiteral("grpSearchText"), TLayoutDirection::ldHorizontal);
    edtSearch = new TButtonEdit();
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->Buttons(0).SetCaption(actClearSearch->text());
    // The box starts empty, so there is nothing to clear; edtSearchPropertiesChange switches this
    // button with the text.
    edtSearch->Buttons(0).SetEnabled(false);
    edtSearch->Buttons(0).OnClick = [this](QObject*) { actClearSearch->trigger(); };
    edtSearch->OnChange = [this](QObject* ASender) { edtSearchPropertiesChange(ASender); };
    lciSearch = grpSearchText->CreateItem(QStringLiteral("lciSearch"), tr("Search"), edtSearch);
    TimerSearch = new QTimer(this);
    TimerSearch->setObjectName(QStringLiteral("TimerSearch"));
    // The pause in milliseconds before a typed search runs. The timer repeats by default, and
    // TimerSearchTimer stops it on its first tick.
    TimerSearch->setInterval(1000);
    ConnectTimerGuarded(TimerSearch, [this] { TimerSearchTimer(); });

    // Toolbar.
    BarDockControl = new QWidget();
    BarDockControl->setObjectName(QStringLiteral("BarDockControl"));
    auto* dock = new QVBoxLayout(BarDockControl);
    dock->setContentsMargins(0, 0, 0, 0);
    ToolbarData = new QToolBar(BarDockControl);
    ToolbarData->setObjectName(QStringLiteral("ToolbarData"));
    ToolbarDataLarge = new QToolBar(BarDockControl);
    ToolbarDataLarge->setObjectName(QStringLiteral("ToolbarDataLarge"));
    ToolbarDataLarge->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    dock->addWidget(ToolbarData);
    dock->addWidget(ToolbarDataLarge);
    // Both bars are built from the same actions, so showing the large one instead needs no further
    // wiring.
    ToolbarDataLarge->setVisible(false);

    tbbRefresh = MakeButton("tbbRefresh", actRefresh, ToolbarData);
    ToolbarData->addSeparator();
    cmdPrint = MakeButton("cmdPrint", actPrint, ToolbarData);
    ToolbarData->addSeparator();
    tbbNew = MakeButton("tbbNew", actNew, ToolbarData);
    tbbEdit = MakeButton("tbbEdit", actEdit, ToolbarData);
    tbbCopy = MakeButton("tbbCopy", actCopy, ToolbarData);
    ToolbarData->addSeparator();
    tbbDelete = MakeButton("tbbDelete", actDelete, ToolbarData);

    tbbRefreshLarge = MakeButton("tbbRefreshLarge", actRefresh, ToolbarDataLarge);
    ToolbarDataLarge->addSeparator();
    cmdPrintLarge = MakeButton("cmdPrintLarge", actPrint, ToolbarDataLarge);
    ToolbarDataLarge->addSeparator();
    tbbNewLarge = MakeButton("tbbNewLarge", actNew, ToolbarDataLarge);
    tbbEditLarge = MakeButton("tbbEditLarge", actEdit, ToolbarDataLarge);
    tbbCopyLarge = MakeButton("tbbCopyLarge", actCopy, ToolbarDataLarge);
    ToolbarDataLarge->addSeparator();
    tbbDeleteLarge = MakeButton("tbbDeleteLarge", actDelete, ToolbarDataLarge);

    // These buttons are made without a bar and so without a parent. A page that puts one on a
    // toolbar hands it to that parent; the destructor deletes the ones left over.
    cmdPreview = MakeButton("cmdPreview", actPreview, nullptr);
    cmdEmail = MakeButton("cmdEmail", actEmail, nullptr);
    cmdPDF = MakeButton("cmdPDF", actPDF, nullptr);
    cmdEmailToSupport = MakeButton("cmdEmailToSupport", nullptr, nullptr);
    cmdEmailToSupport->setText(tr("Email To Support"));

    // Holds the buttons that need a current record, in both sizes. New, Refresh and Print are left
    // out, so they stay usable on an empty list.
    bgObjectEditActions.Items = {tbbEdit, tbbCopy, tbbDelete, tbbEditLarge, tbbCopyLarge, tbbDeleteLarge};

    grpBarDockControl = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpBarDockControl"));
    lciBarDockControl = grpBarDockControl->CreateItem(QStringLiteral("lciBarDockControl"), QString(), BarDockControl);
    lciBarDockControl->SetCaptionVisible(false);
    sepToolbar = LayoutControlGroup_Root->CreateSeparator(QStringLiteral("sepToolbar"));

    // Close (shown only when the page is a modal dialog).
    btnClose = new TButton(tr("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    QFont bold = btnClose->font();
    bold.setBold(true);
    btnClose->setFont(bold);
    // Close ends the dialog with the cancel result, so a caller of RunAsModal sees no acceptance.
    ConnectGuarded(btnClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    grpClose = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpClose"));
    lciCloseButton = grpClose->CreateItem(QStringLiteral("lciCloseButton"), QString(), btnClose);
    lciCloseButton->SetCaptionVisible(false);
    grpClose->setVisible(false);
}

TfrmCustomListViewerBase::~TfrmCustomListViewerBase() {
    // The buttons a page never put on a toolbar.
    for (QToolButton* button : {cmdPreview, cmdEmail, cmdPDF, cmdEmailToSupport})
        if (button && !button->parent())
            delete button;
}

// The page owns the action and lists it in ActionList. Triggering it only posts AMessage, so the
// operation runs from FormMessage and not inside the click.
QAction* TfrmCustomListViewerBase::MakeAction(const char* AName, const QString& ACaption, int AMessage) {
    auto* action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    ActionList.append(action);
    if (AMessage != 0)
        ConnectGuarded(action, &QAction::triggered, this, [this, AMessage] { PostFormMessage(AMessage); });
    return action;
}

// Without AAction the caller sets the text and the click itself, as for cmdEmailToSupport. Without
// ABar the button has no owner yet.
QToolButton* TfrmCustomListViewerBase::MakeButton(const char* AName, QAction* AAction, QToolBar* ABar) {
    auto* button = new QToolButton();
    button->setObjectName(QString::fromLatin1(AName));
    if (AAction)
        button->setDefaultAction(AAction);
    if (ABar)
        ABar->addWidget(button);
    return button;
}

// The stretch of 1 lets the widget take the height that the fixed-height layout control leaves. If
// the page's layout is not a box layout, the widget is not added.
void TfrmCustomListViewerBase::AddClientWidget(QWidget* AWidget) {
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(AWidget, 1);
}

std::string TfrmCustomListViewerBase::SearchText() const {
    return Trimmed(edtSearch->Text());
}

// --- construction, showing, closing ----------------------------------------------------------

void TfrmCustomListViewerBase::AfterConstruction() {
    TfrmCustom::AfterConstruction();
    LayoutControl->SetLookAndFeel(LookAndFeelWithoutRootBorders());
    BarManager.NativeStyle = false;
    BarManager.SkinName = CurrentSkinController().SkinName;
    // Comes last, so a page's Initialise finds the look and the skin already set.
    Initialise();
}

void TfrmCustomListViewerBase::FormShow(QObject* ASender) {
    TfrmCustom::FormShow(ASender);
    // The layout control keeps its content's height; the page's client widgets take the rest.
    LayoutControl->setFixedHeight(LayoutControl->sizeHint().height());
}

void TfrmCustomListViewerBase::DoFormFirstShow() {
    TfrmCustom::DoFormFirstShow();
    // Handles waiting events, such as painting, before the first load starts.
    QCoreApplication::processEvents();
    // A page that does not load on its first show still runs ShowData, so its view is set up from
    // what it already holds.
    if (LoadOnFirstShow())
        actRefresh->trigger();
    else
        ShowData();
    UpdateActions();
}

void TfrmCustomListViewerBase::FormClose(QObject* ASender, TCloseAction& AAction) {
    TfrmCustom::FormClose(ASender, AAction);
    // The detail is cleared after the inherited close steps have run.
    ClearDetail();
}

// --- messages --------------------------------------------------------------------------------

void TfrmCustomListViewerBase::FormMessage(int AMessage, std::int64_t AWParam) {
    switch (AMessage) {
    case cMsgListRefresh:
        RunRefresh();
        break;
    case cMsgListUpdateActions:
        // The update bracket has to be closed on both paths; an exception from UpdateActions would
        // otherwise leave the bar manager in its update state.
        BarManager.BeginUpdate();
        try {
            UpdateActions();
        } catch (...) {
            BarManager.EndUpdate();
            throw;
        }
        BarManager.EndUpdate();
        break;
    case cMsgListSearch:
        Search();
        break;
    case cMsgListClearSearch:
        ClearSearch();
        break;
    case cMsgListNew:
        New();
        break;
    case cMsgListEdit:
        Edit();
        break;
    case cMsgListDelete:
        Delete();
        break;
    case cMsgListCopy:
        Copy();
        break;
    case cMsgListPrint:
        Print();
        break;
    case cMsgListPreview:
        Preview();
        break;
    case cMsgListPDF:
        PDF();
        break;
    case cMsgListEmail:
        Email();
        break;
    case cMsgListFromXml:
        FromXml();
        break;
    case cMsgListToXml:
        ToXml();
        break;
    default:
        TfrmCustom::FormMessage(AMessage, AWParam);
    }
}

// LoadData must finish before ShowData, which presents what was loaded. If either throws, the
// controls are enabled again before the exception goes on, so the user can retry the refresh.
void TfrmCustomListViewerBase::RunRefresh() {
    EnableUI(false);
    try {
        LoadData();
        ShowData();
    } catch (...) {
        EnableUI(true);
        throw;
    }
    EnableUI(true);
}

// --- operations ------------------------------------------------------------------------------

void TfrmCustomListViewerBase::LoadData() {
    // The detail goes before new data arrives, so it does not show a record of the old list;
    // handling events then lets the emptied detail be painted.
    ClearDetail();
    QCoreApplication::processEvents();
}

// Drops the look set on the layout items, then shows the detail again, which replaces what the
// user typed.
void TfrmCustomListViewerBase::CancelDetail() {
    SetLayoutItemsLookAndFeel(nullptr);
    ShowDetail();
}

void TfrmCustomListViewerBase::SaveDetail() {
    SetLayoutItemsLookAndFeel(nullptr);
}

void TfrmCustomListViewerBase::EnableUI(bool AEnabled) {
    // Painting is held back while both controls switch, so they change together on screen.
    LayoutControl->setUpdatesEnabled(false);
    actRefresh->setEnabled(AEnabled);
    lciSearch->setEnabled(AEnabled);
    LayoutControl->setUpdatesEnabled(true);
}

void TfrmCustomListViewerBase::UpdateActions() {
    bgObjectEditActions.SetEnabled(GetRecordCount() > 0);
}

// A local search wraps the trimmed text in wildcards: "abc" becomes "*abc*" and matches anywhere
// in a value. Empty text is passed on as an empty filter, not as "**". A search that is not local
// goes through a full refresh.
void TfrmCustomListViewerBase::Search() {
    if (!SearchLocally()) {
        actRefresh->trigger();
        return;
    }
    const std::string text = SearchText();
    ApplySearchFilter(text.empty() ? std::string() : "*" + text + "*");
}

void TfrmCustomListViewerBase::ClearSearch() {
    edtSearch->SetText(std::string());
    edtSearch->setFocus();
}

bool TfrmCustomListViewerBase::ConfirmDelete() {
    const auto dialogs = Dialogs();
    // With no dialogs installed nobody can be asked, so the answer is no and Delete leaves the
    // record alone.
    if (!dialogs)
        return false;
    return dialogs->MessageDlg("Are you sure you want to delete this record?", TMsgDlgType::mtConfirmation,
                               {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes;
}

std::string TfrmCustomListViewerBase::GetGridsRegistryKey() {
    return GetAppRegistryKey() + "\\Grids";
}

void TfrmCustomListViewerBase::Delete() {
    if (ConfirmDelete())
        DoDelete();
}

// --- the search box --------------------------------------------------------------------------

void TfrmCustomListViewerBase::edtSearchPropertiesChange(QObject*) {
    const bool hasText = !SearchText().empty();
    edtSearch->Buttons(0).SetEnabled(hasText);
    // An empty box is never delayed, so the full list returns at once. Stopping the timer first
    // keeps a search still pending from earlier keys from running a second time.
    if (!hasText || SearchLocally()) {
        TimerSearch->stop();
        actSearch->trigger();
        return;
    }
    // A server search runs a second after the last key.
    TimerSearch->stop();
    // Each key restarts the full second: keys at 0, 400 and 800 ms give one search at about 1800
    // ms.
    TimerSearch->start();
}

void TfrmCustomListViewerBase::TimerSearchTimer() {
    // Stopped before the search is triggered, so one pause gives one search.
    TimerSearch->stop();
    actSearch->trigger();
}

// --- modal showing ---------------------------------------------------------------------------

int TfrmCustomListViewerBase::RunAsModal(QWidget* AMainWindow) {
    // Falls back to the active window when no main window is given. That can be null too, and the
    // page then keeps its own position.
    QWidget* owner = AMainWindow ? AMainWindow : QApplication::activeWindow();
    // The flags turn the page into a top-level dialog first, so the move below places it as a
    // window and not inside a parent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    if (owner) {
        QRect frame = geometry();
        frame.moveCenter(owner->geometry().center());
        move(frame.topLeft());
    }
    grpClose->setVisible(true);
    const auto dialogs = Dialogs();
    // Without installed dialogs the page is not shown, and mrNone tells the caller that no choice
    // was made.
    if (!dialogs)
        return mrNone;
    return dialogs->ShowModalOver(this, owner);
}

void TfrmCustomListViewerBase::ReloadUsersLookup() {
    // Does nothing while dtmSS is null, so it can be called before that module exists.
    if (dtmSS)
        dtmSS->LoadUsers();
}

} // namespace vardell
