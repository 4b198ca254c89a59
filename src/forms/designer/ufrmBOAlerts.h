#pragma once
// The "Alerts" panel of the design editor window, beside the shower preview: one row per alert
// of the shower that is not completed, in list order, with its severity picture, its message
// (struck through once ignored) and an actions button. The ellipsis of an alert that offers
// actions opens the alert's own menu just below the button ("Ignore Alert" on a critical alert,
// the finish choices of a finish alert ...); an alert without actions shows an empty button.
//
// The rows are rebuilt from the shower at every notification, so the first row is current
// again afterwards. After a menu action the alert calls the panel back: an alert whose action
// changed the design has the shower notify every observer; any other alert only has its own
// row filled again.

#include "business/Alerts.h"
#include "data_access/MemDataTable.h"
#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/framework/Grid.h"
#include "forms/framework/Styles.h"

#include <memory>
#include <string>

class QAction;
class QMenu;

namespace vardell {

class TDataRowsModel;

// The longest message a row keeps (characters).
inline constexpr int cAlertMessageLength = 250;

class TfrmBOAlerts : public TfrmBOShowerEditorBase {
    Q_OBJECT
public:
    TfrmBOAlerts(QWidget* AOwner, TShower* AShower);
    ~TfrmBOAlerts() override;

    static std::string StaticClassName() { return "TfrmBOAlerts"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Rebuilds the rows from the shower's alerts (see the header comment).
    void LoadData() override;

    // The shower's alert of the current row; nullptr when the table is empty.
    TAlertBase* CurrentAlert() const;
    // The rows' columns, in the grid model's order.
    enum TColumn { tvAlerts_Severity, tvAlerts_Message, tvAlerts_Action, tvAlerts_Ignored };

    // --- components ---
    // "Index", "Severity", "Message", "Ignored", "HasActions".
    TMemDataTable tblAlerts{nullptr};
    TDataSource dsRules{&tblAlerts};
    TGridView* grdAlerts;
    std::unique_ptr<TDataRowsModel> tvAlerts;
    QMenu* pumAlertActions;
    TStyleValues styleIgnored;
    TGridCellButtons HasActionsButton;
    TGridCellButtons NoActionsButton;
    QAction* actIgnoreAlert;

protected:
    // The inherited steps, then the severity pictures given to their column.
    void AfterConstruction() override;

private:
    // Opens the actions menu below the button of the current row.
    void ActionButtonClick(const QRect& AButtonRect);
    // Fills the menu from the current row's alert as it opens.
    void PrepareActionsMenu();
    // What an alert calls after one of its actions.
    void AlertCallBack(TAlertBase* ASender);
    // The fields of the table's row (in edit or insert state) from AAlert.
    void FillRow(const TAlertBase& AAlert);

    // The alert's own items, kept while the menu shows them.
    TAlertPopupMenu FMenu;
};

} // namespace vardell
