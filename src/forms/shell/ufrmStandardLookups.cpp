/*
 * Lets the user edit the store's quote notes table in a grid through a model with one column. The
 * constructor lays out the controls and builds the model; AfterConstruction reads the rows and
 * only then binds the grid. Button clicks first finish an edit in progress through
 * PostPendingEdit. Changes stay in the shared table until mSaveData applies them or RevertChanges
 * cancels them.
 */
#include "forms/shell/ufrmStandardLookups.h"

#include "data_access/Storage.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Layout.h"
#include "platform_qt/ErrorGuard.h"

#include <QAbstractItemDelegate>
#include <QMetaObject>

namespace vardell {

namespace {

// The dialog's own size.
constexpr int cDesignedWidth = 460;
constexpr int cDesignedHeight = 360;
constexpr int cButtonWidth = 90;

TLayoutItem* MakeButtonItem(TLayoutGroup& AGroup, const QString& AName, TButton* AButton) {
    TLayoutItem* item = AGroup.CreateItem(AName, QString(), AButton);
    item->SetCaptionVisible(false);
    // In a Qt dialog an auto-default button can be pressed by Enter; with this off, Enter typed
    // while working in the grid does not add or delete a row.
    AButton->setAutoDefault(false);
    AButton->setMinimumWidth(cButtonWidth);
    return item;
}

} // namespace

TfrmStandardLookups::TfrmStandardLookups(QWidget* AOwner)
    : TfrmCustomDataEditor(AOwner)
    , btnNew(new TButton(QStringLiteral("New")))
    , btnDelete(new TButton(QStringLiteral("Delete")))
    , grdQuoteNotes(new TGridView)
    , FQuoteNotes(DAStorage().QuoteNotes()) {
    setObjectName(QStringLiteral("frmStandardLookups"));
    setWindowTitle(QStringLiteral("Standard Lookups"));
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    grdQuoteNotes->setObjectName(QStringLiteral("grdQuoteNotes"));

    tabLookups = LayoutControlGroup_Root->CreateTabbedGroup(QStringLiteral("tabLookups"));
    grpQuotePresetNotes = tabLookups->CreateGroup(QStringLiteral("grpQuotePresetNotes"));
    grpQuotePresetNotes->SetCaption(QStringLiteral("Quote Preset Notes"));
    grpQuoteNotesButtons = grpQuotePresetNotes->CreateGroup(QStringLiteral("grpQuoteNotesButtons"),
                                                            TLayoutDirection::ldHorizontal);
    grpQuoteNotesButtons->SetShowBorder(false);
    grpQuoteNotesButtons->SetShowCaption(false);
    grpQuoteNotesButtons->SetAlignHorz(TLayoutAlignHorz::ahLeft);
    lciNew = MakeButtonItem(*grpQuoteNotesButtons, QStringLiteral("lciNew"), btnNew);
    lciDelete = MakeButtonItem(*grpQuoteNotesButtons, QStringLiteral("lciDelete"), btnDelete);
    lciQuoteNotes =
        grpQuotePresetNotes->CreateItem(QStringLiteral("lciQuoteNotes"), QString(), grdQuoteNotes);
    lciQuoteNotes->SetCaptionVisible(false);

    // The dialog is the model's Qt parent and deletes it, while the table behind the data source
    // is only referenced and outlives the dialog.
    tvQuoteNotes = new TDataRowsModel(FQuoteNotes.DataSource(), this);
    tvQuoteNotes->setObjectName(QStringLiteral("tvQuoteNotes"));
    TGridColumn description;
    description.Name = "tvQuoteNotesDescription";
    description.FieldName = "Description";
    description.Caption = "Description";
    description.Editable = true;
    tvQuoteNotesDescription = tvQuoteNotes->AddColumn(description);
    // A description written in a cell is a change like those of the buttons.
    connect(tvQuoteNotes, &QAbstractItemModel::dataChanged, this, [this] { SetDataChanged(true); });

    ConnectGuarded(btnNew, &QPushButton::clicked, this, [this] { NewClick(); });
    ConnectGuarded(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    resize(cDesignedWidth, cDesignedHeight);
}

TfrmStandardLookups::~TfrmStandardLookups() {
    // The grid lets go of the rows before the model goes; the table stays with the store.
    grdQuoteNotes->SetGridModel(nullptr);
}

void TfrmStandardLookups::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    // The rows are read with the column added since the model was made.
    tvQuoteNotes->Reload();
    grdQuoteNotes->SetGridModel(tvQuoteNotes);
}

void TfrmStandardLookups::PostPendingEdit() {
    // The editor is written first because that can itself change the table's state; a state read
    // earlier could miss the row edit this starts, and the row would stay unposted.
    grdQuoteNotes->PostEditor();
    const TDataSetState state = FQuoteNotes.State();
    if (state == TDataSetState::Edit || state == TDataSetState::Insert)
        FQuoteNotes.Post();
}

void TfrmStandardLookups::NewClick() {
    PostPendingEdit();
    // The row being left has been posted by now, so its text is kept. The new row is posted in
    // turn by the next PostPendingEdit or by the save.
    FQuoteNotes.Append();
    SetDataChanged(true);
    grdQuoteNotes->setFocus();
}

void TfrmStandardLookups::DeleteClick() {
    PostPendingEdit();
    FQuoteNotes.Delete();
    SetDataChanged(true);
    grdQuoteNotes->setFocus();
}

void TfrmStandardLookups::mSaveData() {
    TfrmCustomDataEditor::mSaveData();
    // The open cell's text must reach the table before the apply, or the last description typed
    // would be missing from the update.
    grdQuoteNotes->PostEditor();
    FQuoteNotes.PostApplyUpdates(true, true, false, false);
    PostAppMessage(cMsgLookupsChanged, 0);
}

void TfrmStandardLookups::RevertChanges() {
    TfrmCustomDataEditor::RevertChanges();
    // A cell editor still open is dropped, not written: it would write when it loses the focus.
    if (QWidget* editor = grdQuoteNotes->ActiveEditor())
        QMetaObject::invokeMethod(grdQuoteNotes, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    // Runs after the open editor is closed, so that no cell text lands in the table once its
    // changes are cancelled.
    FQuoteNotes.CancelUpdates();
}

} // namespace vardell
