/*
 * Builds the search box, toolbar and actions that record pages share, and runs the table-backed
 * page on top of them. A click, shortcut or trigger() fires a QAction, which posts a message to
 * the form; FormMessage later turns it into a call of a virtual operation, so page overrides are
 * picked up. New and Edit change the state of the shared FDataSet, run a hook and hand over to
 * ShowDataEditor, which cancels what is still unposted once the editor is gone.
 * BuildRecordPageComponents has to run early in a page's constructor, because later steps use the
 * pointers it fills.
 */
#include "forms/framework/ufrmCustomDBViewerBase.h"

#include "core/Exceptions.h"
#include "core/Registry.h"
#include "data_access/Primitives.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace vardell {

// --- the search box's default and cancel buttons -------------------------------------------------

// Watches the search box: while it has the focus, btnSearch is the default button (Enter) and
// btnClear the cancel button (Escape).
class TRecordPageComponents::TSearchBoxRoles : public QObject {
public:
    TSearchBoxRoles(TRecordPageComponents& AComponents, QObject* AParent)
        : QObject(AParent), FComponents(AComponents) {}

protected:
    // Focus events are noted and passed on, so the box still handles them; true is returned just
    // for an Enter or Escape used up here.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        if (AWatched != FComponents.edtSearch)
            return false;
        switch (AEvent->type()) {
        case QEvent::FocusIn:
            SetRoles(true);
            break;
        case QEvent::FocusOut:
            SetRoles(false);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            // The key is swallowed even when PressIfEnabled finds the button disabled or hidden,
            // so Enter does not travel on to the surrounding window.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FComponents.btnSearch->isDefault()) {
                PressIfEnabled(FComponents.btnSearch);
                return true;
            }
            // QPushButton has a default flag but no cancel flag, so FCancelRole holds that half of
            // the state.
            if (key == Qt::Key_Escape && FCancelRole) {
                PressIfEnabled(FComponents.btnClear);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void SetRoles(bool AHasFocus) {
        FComponents.btnSearch->setDefault(AHasFocus);
        FCancelRole = AHasFocus;
    }
    static void PressIfEnabled(QPushButton* AButton) {
        // click() already ignores a disabled button but would still fire a hidden one, hence the
        // visibility test.
        if (AButton->isEnabled() && AButton->isVisible())
            AButton->click();
    }

    TRecordPageComponents& FComponents;
    bool FCancelRole = false;
};

namespace {

// A button that shows AAction (caption, enabled, visible) and runs it when clicked.
void BindButtonToAction(TButton* AButton, QAction* AAction) {
    const auto follow = [AButton, AAction] {
        AButton->setText(AAction->text());
        AButton->setEnabled(AAction->isEnabled());
        AButton->setVisible(AAction->isVisible());
    };
    // Copies the state once now, since the changed signal reports just later changes.
    follow();
    ConnectGuarded(AAction, &QAction::changed, AButton, follow);
    // Clicks go through trigger(), so the button takes the same path as a shortcut, and a disabled
    // action stays silent.
    ConnectGuarded(AButton, &QPushButton::clicked, AAction, [AAction] { AAction->trigger(); });
}

} // namespace

// The form owns the action as its QObject parent. An AMessage of 0 leaves the action unconnected
// for callers that attach their own handler, as cmdToXml and cmdFromXml do.
QAction* TRecordPageComponents::MakeMessageAction(TfrmCustom& AForm, const char* AName, const QString& ACaption,
                                                  int AMessage) {
    auto* action = new QAction(ACaption, &AForm);
    action->setObjectName(QString::fromLatin1(AName));
    // With this context a shortcut works while the form or one of its children has the focus;
    // addAction below ties the action to the form for that.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    AForm.addAction(action);
    AForm.ActionList.append(action);
    TfrmCustom* form = &AForm;
    if (AMessage != 0)
        ConnectGuarded(action, &QAction::triggered, form, [form, AMessage] { form->PostFormMessage(AMessage); });
    return action;
}

void TRecordPageComponents::BuildRecordPageComponents(TfrmCustom& AForm) {
    actRefreshDataset = MakeMessageAction(AForm, "actRefreshDataset", QStringLiteral("Refresh"), cMsgRefreshDataset);
    // Keeps the button off the toolbar. trigger() still works on an invisible action, and that is
    // how the page starts its own refreshes.
    actRefreshDataset->setVisible(false);
    actPrint = MakeMessageAction(AForm, "actPrint", QStringLiteral("Print"), cMsgRecordPrint);
    actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actNew = MakeMessageAction(AForm, "actNew", QStringLiteral("New"), cMsgNewRecord);
    actNew->setToolTip(QStringLiteral("New Record"));
    actEdit = MakeMessageAction(AForm, "actEdit", QStringLiteral("Edit"), cMsgEditRecord);
    actEdit->setToolTip(QStringLiteral("Edit Current Record"));
    actCopy = MakeMessageAction(AForm, "actCopy", QStringLiteral("Copy"), cMsgCopyRecord);
    actCopy->setToolTip(QStringLiteral("Copy Record"));
    actDelete = MakeMessageAction(AForm, "actDelete", QStringLiteral("Delete"), cMsgDeleteRecord);
    actDelete->setToolTip(QStringLiteral("Delete Record"));
    actSearch = MakeMessageAction(AForm, "actSearch", QStringLiteral("Search"), cMsgRecordSearch);
    actClearSearch = MakeMessageAction(AForm, "actClearSearch", QStringLiteral("Clear"), cMsgRecordClearSearch);
    actToXml = MakeMessageAction(AForm, "actToXml", QStringLiteral("To XML"), cMsgRecordToXml);
    actFromXml = MakeMessageAction(AForm, "actFromXml", QStringLiteral("From XML"), cMsgRecordFromXml);

    // The bar items of the XML actions: never on a bar (an invisible action would lose its
    // shortcut), reached by their shortcuts.
    cmdToXml = MakeMessageAction(AForm, "cmdToXml", QStringLiteral("To XML"), 0);
    cmdToXml->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    // Forwarding to actToXml keeps a single posting path: the shortcut does nothing while actToXml
    // is disabled.
    ConnectGuarded(cmdToXml, &QAction::triggered, &AForm, [this] { actToXml->trigger(); });
    cmdFromXml = MakeMessageAction(AForm, "cmdFromXml", QStringLiteral("From XML"), 0);
    cmdFromXml->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    ConnectGuarded(cmdFromXml, &QAction::triggered, &AForm, [this] { actFromXml->trigger(); });

    TLayoutGroup* root = AForm.LayoutControlGroup_Root;

    grpSearchTop = root->CreateGroup(QStringLiteral("grpSearchTop"));
    grpSearchTop->SetAlignVert(TLayoutAlignVert::avTop);
    grpSearchTop->SetShowCaption(false);
    grpSearchTop->SetShowBorder(false);
    grpSearchText = grpSearchTop->CreateGroup(QStringLiteral("grpSearchText"), TLayoutDirection::ldHorizontal);
    grpSearchText->SetShowCaption(false);
    grpSearchText->SetShowBorder(false);
    edtSearch = new TTextEdit();
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    lciSearch = grpSearchText->CreateItem(QStringLiteral("lciSearch"), QStringLiteral("Search"), edtSearch);
    lciSearch->SetAlignHorz(TLayoutAlignHorz::ahClient);
    btnSearch = new TButton();
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // A dialog may pick an auto-default button as its default by itself, which would bypass
    // SetRoles.
    btnSearch->setAutoDefault(false);
    BindButtonToAction(btnSearch, actSearch);
    lciSearchButton = grpSearchText->CreateItem(QStringLiteral("lciSearchButton"), QString(), btnSearch);
    lciSearchButton->SetCaptionVisible(false);
    btnClear = new TButton();
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setAutoDefault(false);
    BindButtonToAction(btnClear, actClearSearch);
    lciClearButton = grpSearchText->CreateItem(QStringLiteral("lciClearButton"), QString(), btnClear);
    lciClearButton->SetCaptionVisible(false);
    // Installed once both buttons exist, because the filter uses them; as a child of edtSearch it
    // is deleted with the box.
    edtSearch->installEventFilter(new TSearchBoxRoles(*this, edtSearch));

    grpBarDockControl = root->CreateGroup(QStringLiteral("grpBarDockControl"));
    grpBarDockControl->SetAlignVert(TLayoutAlignVert::avTop);
    grpBarDockControl->SetShowCaption(false);
    grpBarDockControl->SetShowBorder(false);
    BarDockControl = new QWidget();
    BarDockControl->setObjectName(QStringLiteral("BarDockControl"));
    auto* dock = new QHBoxLayout(BarDockControl);
    dock->setContentsMargins(0, 0, 0, 0);
    ToolbarData = new QToolBar(BarDockControl);
    ToolbarData->setObjectName(QStringLiteral("ToolbarData"));
    ToolbarData->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dock->addWidget(ToolbarData);
    lciBarDockControl =
        grpBarDockControl->CreateItem(QStringLiteral("lciBarDockControl"), QString(), BarDockControl);
    lciBarDockControl->SetCaptionVisible(false);
    lciBarDockControl->SetAlignHorz(TLayoutAlignHorz::ahClient);

    const auto addButton = [this](QAction* AAction, const char* AName) {
        ToolbarData->addAction(AAction);
        // The toolbar creates the button itself, so it has to be fetched back to be named.
        if (QWidget* button = ToolbarData->widgetForAction(AAction))
            button->setObjectName(QString::fromLatin1(AName));
    };
    addButton(actRefreshDataset, "tbbRefresh");
    ToolbarData->addSeparator();
    addButton(actPrint, "cmdPrint");
    ToolbarData->addSeparator();
    addButton(actNew, "tbbNew");
    addButton(actEdit, "tbbEdit");
    addButton(actCopy, "tbbCopy");
    ToolbarData->addSeparator();
    addButton(actDelete, "tbbDelete");
}

QWidget* TRecordPageComponents::ToolbarButton(const QAction* AAction) const {
    // widgetForAction takes a non-const pointer but just looks it up. An action that is not on the
    // bar, such as actSearch, gives nullptr.
    return ToolbarData != nullptr ? ToolbarData->widgetForAction(const_cast<QAction*>(AAction)) : nullptr;
}

void TRecordPageComponents::ApplyRecordPageLook(TfrmCustom& AForm) {
    AForm.LayoutControl->SetLookAndFeel(AForm.LookAndFeelWithoutRootBorders());
    BarManager.NativeStyle = false;
    BarManager.SkinName = CurrentSkinController().SkinName;
}

void TRecordPageComponents::FitLayoutControlHeight(TfrmCustom& AForm) {
    // Held at its content's height from now on, also when the content grows or shrinks later.
    QSizePolicy policy = AForm.LayoutControl->sizePolicy();
    // With a Fixed policy the size hint is the height, so spare room goes to what lies below, such
    // as the stretched grid of the grid page.
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    AForm.LayoutControl->setSizePolicy(policy);
    AForm.LayoutControl->updateGeometry();
}

void TRecordPageComponents::SelectAndFocusSearch() {
    edtSearch->selectAll();
    edtSearch->setFocus();
}

// --- TfrmCustomDBViewerBase ----------------------------------------------------------------------

TfrmCustomDBViewerBase::TfrmCustomDBViewerBase(QWidget* AOwner, TDATable* ADataSet)
    : TfrmCustom(AOwner), dsData(std::make_unique<TDataSource>(ADataSet)),
      dsDAData(std::make_unique<TDataSource>(ADataSet)), FDataSet(ADataSet) {
    setObjectName(QStringLiteral("frmCustomDBViewerBase"));
    // Fills the component pointers, which are null until here; constructors of derived pages may
    // rely on them.
    BuildRecordPageComponents(*this);
    // Has no caption and no button. It exists so that events such as a change of the focused
    // record can queue an UpdateActions.
    actUpdateActions = MakeMessageAction(*this, "actUpdateActions", QString(), cMsgRecordUpdateActions);
}

// Defined here because the header just forward-declares TDataSource, and the unique_ptr members
// need the complete type to delete it.
TfrmCustomDBViewerBase::~TfrmCustomDBViewerBase() = default;

void TfrmCustomDBViewerBase::AfterConstruction() {
    TfrmCustom::AfterConstruction();
    ApplyRecordPageLook(*this);
}

void TfrmCustomDBViewerBase::FormMessage(int AMessage, std::int64_t AWParam) {
    switch (AMessage) {
    case cMsgRefreshDataset:
        RefreshData();
        break;
    case cMsgRecordUpdateActions:
        UpdateActions();
        break;
    case cMsgRecordSearch:
        Search();
        break;
    case cMsgRecordClearSearch:
        ClearSearch();
        break;
    case cMsgNewRecord:
        New();
        break;
    case cMsgEditRecord:
        Edit();
        break;
    case cMsgDeleteRecord:
        Delete();
        break;
    case cMsgCopyRecord:
        Copy();
        break;
    case cMsgRecordPrint:
        Print();
        break;
    case cMsgRecordFromXml:
        FromXml();
        break;
    case cMsgRecordToXml:
        ToXml();
        break;
    default:
        // Codes without a case here, cMsgReloadRecord among them, go to the base class with their
        // parameter.
        TfrmCustom::FormMessage(AMessage, AWParam);
        break;
    }
}

void TfrmCustomDBViewerBase::FormShow(QObject* ASender) {
    TfrmCustom::FormShow(ASender);
    FitLayoutControlHeight(*this);
}

void TfrmCustomDBViewerBase::DoFormFirstShow() {
    TfrmCustom::DoFormFirstShow();
    QCoreApplication::processEvents();
    // This just posts the message: RefreshData runs once events are processed again, after this
    // method has moved on.
    actRefreshDataset->trigger();
    // Runs before the posted refresh, so it judges the table as it stands now; a table that is
    // still closed leaves Edit, Copy and Delete disabled.
    UpdateActions();
}

void TfrmCustomDBViewerBase::RefreshData() {
    // ReopenOnRefresh is false by default, so a refresh leaves the table alone unless the page
    // overrides it.
    if (!ReopenOnRefresh() || FDataSet == nullptr)
        return;
    if (FDataSet->Active())
        FDataSet->Close();
    FDataSet->Open();
}

void TfrmCustomDBViewerBase::CheckDataSet() const {
    if (FDataSet == nullptr)
        throw EkwDeveloperException("The page has no table");
}

int TfrmCustomDBViewerBase::GetCurrentId() {
    CheckDataSet();
    // A negative index means not looked up yet. The index is kept afterwards, so GetKeyFieldName
    // must give its final answer before the first call.
    if (FKeyField < 0)
        FKeyField = FDataSet->FieldIndex(GetKeyFieldName());
    return static_cast<int>(FDataSet->FieldValue(FKeyField).AsInteger());
}

void TfrmCustomDBViewerBase::CancelPendingEdit() {
    if (FDataSet == nullptr)
        return;
    // In other states there is nothing to undo, so callers may run this after a posted edit as
    // well as after a failed one.
    const TDataSetState state = FDataSet->State();
    if (state == TDataSetState::Edit || state == TDataSetState::Insert)
        FDataSet->Cancel();
}

void TfrmCustomDBViewerBase::New() {
    CheckDataSet();
    {
        // The inner block ends the hourglass before the modal editor opens.
        THourGlass hourGlass;
        FDataSet->Insert();
        try {
            PrepareNewRecord();
        } catch (...) {
            // A half-prepared row must not stay in insert state: the next insert would post it.
            CancelPendingEdit();
            // Passing the exception on also skips ShowDataEditor, so no editor opens on the
            // cancelled row.
            throw;
        }
    }
    ShowDataEditor();
}

void TfrmCustomDBViewerBase::Edit() {
    // Asked before the table is touched: a refusal returns quietly, without an edit state and
    // without an exception.
    if (!CanEdit())
        return;
    CheckDataSet();
    {
        THourGlass hourGlass;
        FDataSet->Edit();
        try {
            PrepareEditRecord();
        } catch (...) {
            // The hook may have changed fields already; cancelling drops those changes with the
            // edit state.
            CancelPendingEdit();
            throw;
        }
    }
    ShowDataEditor();
}

// Asks no question itself. Delete confirms first, so code that calls this directly deletes at
// once.
void TfrmCustomDBViewerBase::DeleteRecord() {
    CheckDataSet();
    FDataSet->Delete();
    FDataSet->PostApplyUpdates(false, true);
}

void TfrmCustomDBViewerBase::UpdateActions() {
    // The order matters: the null test guards the calls, and the rows are counted just for an open
    // table. An open table with 0 rows disables the three actions, one with 1 row enables them.
    const bool hasRows = FDataSet != nullptr && FDataSet->Active() && FDataSet->RecordCount() > 0;
    actEdit->setEnabled(hasRows);
    actCopy->setEnabled(hasRows);
    actDelete->setEnabled(hasRows);
}

void TfrmCustomDBViewerBase::ShowDataEditor() {
    try {
        // The dialogs and the editor are obtained inside the try because New or Edit has already
        // changed the table's state; a failure here must cancel that too.
        const std::shared_ptr<IDialogs> dialogs = Dialogs();
        if (!dialogs)
            throw EkwDeveloperException("No dialogs are installed to show the editor");
        TFormPtr<TfrmCustom> editor = CreateDataEditor();
        if (!editor)
            throw EkwDeveloperException("The page made no editor");
        // Kept for DataEditorModalResult. If the call throws, the result of the previous editor
        // stays.
        FDataEditorModalResult = dialogs->ShowModalOver(editor.get(), this);
        // Frees the editor before the cancel below, so it is gone when the row reverts.
        editor.reset();
    } catch (...) {
        CancelPendingEdit();
        throw;
    }
    // Runs whatever the modal result was, so an editor has to post its changes before it closes.
    // After New, a cancelled editor leaves the table in Insert, and this removes the new row.
    CancelPendingEdit();
}

void TfrmCustomDBViewerBase::Search() {
    // The refresh is just queued here; the text is selected and focused before the rows are read
    // again.
    actRefreshDataset->trigger();
    SelectAndFocusSearch();
}

void TfrmCustomDBViewerBase::ClearSearch() {
    // Cleared before the refresh is queued, so the box is already empty when RefreshData runs.
    edtSearch->clear();
    actRefreshDataset->trigger();
    edtSearch->setFocus();
}

bool TfrmCustomDBViewerBase::ConfirmDelete() {
    const std::shared_ptr<IDialogs> dialogs = Dialogs();
    if (!dialogs)
        throw EkwDeveloperException("No dialogs are installed to ask before the delete");
    // Any answer other than Yes counts as a no.
    return dialogs->MessageDlg(cConfirmDeleteRecord, TMsgDlgType::mtConfirmation,
                               {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes;
}

TFormPtr<TfrmCustom> TfrmCustomDBViewerBase::CreateDataEditor() {
    const TDataEditorClass editorClass = GetDataEditorClass();
    // An empty std::function would otherwise throw std::bad_function_call, which says nothing
    // about the page.
    if (!editorClass)
        throw EkwDeveloperException("The page names no editor class");
    // With no owner, the returned TFormPtr alone holds the editor. The table comes from the
    // virtual GetDataSet, whereas New and Edit work on FDataSet, so an override naming another
    // table hands over a row they have not prepared.
    return editorClass(nullptr, GetDataSet());
}

// An application key of A gives A\Grids.
std::string TfrmCustomDBViewerBase::GetGridsRegistryKey() const { return GetAppRegistryKey() + "\\Grids"; }

void TfrmCustomDBViewerBase::Delete() {
    if (ConfirmDelete())
        DeleteRecord();
}

} // namespace vardell
