/*
 * Shows the shower's alerts as grid rows and runs the actions they offer. LoadData copies the
 * alerts into the memory table tblAlerts, which reaches the grid through dsRules and the rows
 * model, so the rows are a snapshot. The "Index" field is the link back from a row to the shower's
 * list, and both CurrentAlert and AlertCallBack rely on it. A click on an actions button opens the
 * menu, the menu fills itself from the current alert, and the alert reports back through
 * AlertCallBack, which either notifies the shower or refreshes one row.
 */
#include "forms/designer/ufrmBOAlerts.h"

#include "business/Shower.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPalette>

namespace vardell {

namespace {

// Gives the fields without any rows. The constructor uses it so that the model's columns have
// fields to bind to, and LoadData uses it to start again from an empty table.
TDATableData AlertsData() {
    TDATableData data;
    data.TableName = "tblAlerts";
    data.Schema.Fields = {{"Index", TDAFieldType::Integer, 0},
                          {"Severity", TDAFieldType::Integer, 0},
                          {"Message", TDAFieldType::WideString, cAlertMessageLength},
                          {"Ignored", TDAFieldType::Boolean, 0},
                          {"HasActions", TDAFieldType::Boolean, 0}};
    return data;
}

// The rows with the severity shown as its picture alone.
class TAlertRowsModel : public TDataRowsModel {
public:
    using TDataRowsModel::TDataRowsModel;

    QVariant data(const QModelIndex& AIndex, int ARole) const override {
        if (AIndex.isValid() && AIndex.column() == TfrmBOAlerts::tvAlerts_Severity) {
            // An empty display value keeps the severity number from being drawn beside its
            // picture.
            if (ARole == Qt::DisplayRole)
                return {};
            if (ARole == Qt::DecorationRole)
                return SeverityPicture(AIndex.row());
        }
        if (AIndex.isValid() && AIndex.column() == TfrmBOAlerts::tvAlerts_Message &&
            ARole == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return TDataRowsModel::data(AIndex, ARole);
    }

private:
    // Looks the picture up in two steps: the severity value finds a combo item, and the item's
    // image number finds the picture in ilAlerts16. A gap on the way (no combo set yet, no dtmSS,
    // an unknown value, an image number out of range) gives an empty value, so the cell stays
    // blank instead of failing.
    QVariant SeverityPicture(int ARecord) const {
        const TImageComboProperties* combo = Column(TfrmBOAlerts::tvAlerts_Severity).ImageComboProperties;
        if (combo == nullptr || dtmSS == nullptr)
            return {};
        const int item = combo->IndexOfValue(
            TVariant(static_cast<int>(Value(ARecord, TfrmBOAlerts::tvAlerts_Severity).AsInteger())));
        if (item < 0)
            return {};
        const int image = combo->Items[static_cast<size_t>(item)].ImageIndex;
        if (image < 0 || image >= static_cast<int>(dtmSS->ilAlerts16.size()))
            return {};
        return dtmSS->ilAlerts16[static_cast<size_t>(image)];
    }
};

// AText cut to its first ALength characters.
std::string CutText(const std::string& AText, int ALength) {
    // The cut is made on the converted text, since cutting the UTF-8 bytes could split a letter. A
    // message of 251 two-byte letters comes back as 250 letters, which is 500 bytes.
    const QString text = QString::fromStdString(AText);
    return text.size() <= ALength ? AText : text.left(ALength).toStdString();
}

} // namespace

TfrmBOAlerts::TfrmBOAlerts(QWidget* AOwner, TShower* AShower)
    : TfrmBOShowerEditorBase(AOwner, AShower) {
    setObjectName(QStringLiteral("frmBOAlerts"));
    setWindowTitle(QStringLiteral("Alerts"));
    tblAlerts.LoadFromData(AlertsData());

    // The columns must be added in the order of TColumn, because its values serve as column
    // numbers throughout; a column put in here alone would shift the lookups after it.
    tvAlerts = std::make_unique<TAlertRowsModel>(&dsRules);
    tvAlerts->AddColumn(
        {.Name = "tvAlerts_Severity", .FieldName = "Severity", .Caption = "Severity", .FixedWidth = 24});
    tvAlerts->AddColumn({.Name = "tvAlerts_Message", .FieldName = "Message", .Caption = "Message"});
    tvAlerts->AddColumn(
        {.Name = "tvAlerts_Action", .FieldName = "HasActions", .Caption = "Actions", .FixedWidth = 60});
    // Hidden, but kept as a column so that OnGetCellStyle can read the ignored state through the
    // model.
    tvAlerts->AddColumn(
        {.Name = "tvAlerts_Ignored", .FieldName = "Ignored", .Caption = "Ignored", .Visible = false});
    tvAlerts->Reload();

    grdAlerts = new TGridView;
    grdAlerts->setObjectName(QStringLiteral("grdAlerts"));
    grdAlerts->header()->hide();
    grdAlerts->setWordWrap(true);
    grdAlerts->setUniformRowHeights(false);
    // The two fixed columns plus 200 for the message, 284 in all.
    grdAlerts->setMinimumWidth(24 + 200 + 60);
    grdAlerts->SetGridModel(tvAlerts.get());

    // Both button sets are members because OnGetCellButtons hands out pointers to them, which must
    // stay valid after it returns.
    HasActionsButton.Buttons = {{TGridButton::TKind::bkEllipsis, {}}};
    NoActionsButton.Buttons = {{TGridButton::TKind::bkText, {}}};
    grdAlerts->OnGetCellButtons = [this](int ARecord, int AColumn) -> const TGridCellButtons* {
        if (AColumn != tvAlerts_Action)
            return nullptr;
        return tvAlerts->Value(ARecord, tvAlerts_Action).AsBoolean() ? &HasActionsButton : &NoActionsButton;
    };
    grdAlerts->OnCellButtonClick = [this](int, int AColumn, int, const QRect& AButtonRect) {
        // The test reads the focused record, in line with the menu, which is built from the
        // current row. The empty button of an alert without actions does nothing.
        if (AColumn == tvAlerts_Action &&
            tvAlerts->Value(grdAlerts->FocusedRecord(), tvAlerts_Action).AsBoolean())
            ActionButtonClick(AButtonRect);
    };
    // Tahoma 8 point in window-text colour, struck out.
    styleIgnored.TextColor = QApplication::palette().color(QPalette::WindowText);
    styleIgnored.StrikeOut = true;
    grdAlerts->OnGetCellStyle = [this](int ARecord, int AColumn) -> const TStyleValues* {
        if (AColumn == tvAlerts_Message && tvAlerts->Value(ARecord, tvAlerts_Ignored).AsBoolean())
            return &styleIgnored;
        return nullptr;
    };

    TLayoutItem* item =
        LayoutControlGroup_Root->CreateItem(QStringLiteral("lciAlerts"), QString(), grdAlerts);
    item->SetCaptionVisible(false);
    item->SetAlignHorz(TLayoutAlignHorz::ahClient);
    item->SetAlignVert(TLayoutAlignVert::avClient);

    pumAlertActions = new QMenu(this);
    pumAlertActions->setObjectName(QStringLiteral("pumAlertActions"));
    // Filling at each opening lets the items show the alert's state at that moment.
    ConnectGuarded(pumAlertActions, &QMenu::aboutToShow, this, [this] { PrepareActionsMenu(); });
    actIgnoreAlert = new QAction(QStringLiteral("Ignore"), this);
    actIgnoreAlert->setObjectName(QStringLiteral("actIgnoreAlert"));
    ActionList.push_back(actIgnoreAlert);
}

TfrmBOAlerts::~TfrmBOAlerts() {
    // The member tvAlerts is destroyed before Qt deletes the child widgets, so the grid has to let
    // go of the model first or it would point at a freed one.
    grdAlerts->SetGridModel(nullptr);
}

void TfrmBOAlerts::AfterConstruction() {
    TfrmBOShowerEditorBase::AfterConstruction();
    if (dtmSS != nullptr)
        tvAlerts->SetColumnImageCombo(tvAlerts_Severity, &dtmSS->cbxAlertSeverity);
}

// Expects the table to be in insert or edit state and leaves the Post to the caller. It does not
// touch "Index", so a refreshed row keeps its link to the alert.
void TfrmBOAlerts::FillRow(const TAlertBase& AAlert) {
    tblAlerts.SetFieldByName("Severity", TDAValue::Integer(static_cast<int>(AAlert.Severity())));
    tblAlerts.SetFieldByName("Message", TDAValue::Text(CutText(AAlert.GetMessage(), cAlertMessageLength)));
    tblAlerts.SetFieldByName("Ignored", TDAValue::Boolean(AAlert.Ignored()));
    // The alert answers true when it has nothing to offer, hence the negation: true becomes false
    // here and the row gets the empty button.
    tblAlerts.SetFieldByName("HasActions", TDAValue::Boolean(!AAlert.CreateNoActionsAvailableMenu()));
}

void TfrmBOAlerts::LoadData() {
    TfrmBOShowerEditorBase::LoadData();
    // Keeps the grid from following each appended row. The controls must be enabled again on the
    // error path too, or the grid would stay cut off from the table.
    tblAlerts.DisableControls();
    try {
        tblAlerts.Close();
        tblAlerts.LoadFromData(AlertsData());
        const TAlertList& alerts = FShower->Alerts();
        for (int i = 0; i < alerts.Count(); ++i) {
            const TAlertBase& alert = *alerts[i];
            if (alert.Completed())
                continue;
            tblAlerts.Append();
            // Stores the place in the shower's list, not the row number, as completed alerts are
            // skipped: if alert 0 is completed, the first row holds 1.
            tblAlerts.SetFieldByName("Index", TDAValue::Integer(i));
            FillRow(alert);
            tblAlerts.Post();
        }
        tblAlerts.First();
    } catch (...) {
        tblAlerts.EnableControls();
        throw;
    }
    tblAlerts.EnableControls();
    // The rows read again: the grid shows the first as current, as the table has it.
    grdAlerts->FocusFirstRecord();
}

TAlertBase* TfrmBOAlerts::CurrentAlert() const {
    if (!tblAlerts.Active() || tblAlerts.IsEmpty())
        return nullptr;
    const int index = static_cast<int>(tblAlerts.FieldByName("Index").AsInteger());
    TAlertList& alerts = FShower->Alerts();
    // The list may have become shorter since the rows were read, so an index outside it also gives
    // nullptr.
    return index >= 0 && index < alerts.Count() ? alerts[index] : nullptr;
}

void TfrmBOAlerts::ActionButtonClick(const QRect& AButtonRect) {
    // Just below the button: its left edge, the cell's bottom.
    const QPoint below(AButtonRect.left(), AButtonRect.top() + AButtonRect.height());
    // The popup call does not wait for a choice; aboutToShow fills the menu before it appears.
    pumAlertActions->popup(grdAlerts->viewport()->mapToGlobal(below));
}

void TfrmBOAlerts::PrepareActionsMenu() {
    // Drops the entries of the last opening. Without a current alert the menu then stays empty.
    pumAlertActions->clear();
    FMenu = TAlertPopupMenu();
    // Lets an alert ask a question before it acts; an answer other than Yes counts as a refusal.
    FMenu.Confirm = [](const std::string& AText) {
        return RequiredDialogs()->MessageDlg(AText, TMsgDlgType::mtWarning,
                                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes;
    };
    TAlertBase* alert = CurrentAlert();
    if (alert == nullptr)
        return;
    alert->AddToPopupMenu(FMenu, [this](TAlertBase* ASender) { AlertCallBack(ASender); });
    for (size_t i = 0; i < FMenu.Items.size(); ++i) {
        const TAlertMenuItem& entry = FMenu.Items[i];
        if (entry.Separator) {
            pumAlertActions->addSeparator();
            continue;
        }
        QAction* action = pumAlertActions->addAction(QString::fromStdString(entry.Caption));
        action->setEnabled(entry.Enabled);
        if (entry.Checked) {
            // Only a checkable action can be shown as checked, so this comes first.
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (entry.OnClick) {
            // The item's action as it stands when the menu was filled; the next opening refills it.
            ConnectGuarded(action, &QAction::triggered, this, [onClick = entry.OnClick] { onClick(); });
        }
    }
}

void TfrmBOAlerts::AlertCallBack(TAlertBase* ASender) {
    if (ASender == nullptr)
        return;
    // The notification makes LoadData rebuild the rows, so there is no row left to refresh and
    // ASender is not used again after it.
    if (ASender->NotifyAfterCallBack()) {
        FShower->Notify();
        return;
    }
    // The row is found through the alert's place in the list, not through the current row. An
    // alert that has left the list, or has no row because it was completed at the last load, is
    // passed over.
    const int index = FShower->Alerts().IndexOf(ASender);
    if (index < 0 || !tblAlerts.Locate("Index", TDAValue::Integer(index)))
        return;
    tblAlerts.Edit();
    try {
        FillRow(*ASender);
        tblAlerts.Post();
    } catch (...) {
        // Drops the half-filled row, which keeps its former values.
        tblAlerts.Cancel();
        throw;
    }
    // The alert's new state (an ignore) is stored with the design: the window has it to save.
    SetDataChanged(true);
}

} // namespace vardell
