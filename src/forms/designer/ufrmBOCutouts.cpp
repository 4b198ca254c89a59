/*
 * Shows the manually added cutouts of the design in a grid and passes the user's choices on to the
 * shower. LoadData copies the cutouts into an in-memory table, which the grid shows through a rows
 * model. A hidden "index" field in each row carries the cutout's Index, and FocusedIndex reads it
 * back for editing and removal. The rows are only a copy: add, edit and remove change the shower
 * and never the table, so the list is right again only after the next LoadData.
 */
#include "forms/designer/ufrmBOCutouts.h"

#include "business/Cutout.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "forms/designer/ufrmBOCutoutEditor.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QHeaderView>

namespace vardell {

namespace {

// Gives the table's fields without rows. The sizes 50 and 100 are the lengths LoadData cuts its
// texts to, so change both together.
TDATableData ManualCutoutsData() {
    TDATableData data;
    data.TableName = "tblManualCutouts";
    data.Schema.Fields = {{"index", TDAFieldType::Integer, 0},
                          {"cutout_type", TDAFieldType::WideString, 50},
                          {"panel", TDAFieldType::WideString, 100},
                          {"position", TDAFieldType::WideString, 100}};
    return data;
}

// Keeps the first ALength characters and returns a shorter text whole: with a limit of 50, a
// description of 60 loses its last 10.
std::string Cut(const std::string& AText, size_t ALength) {
    return AText.size() > ALength ? AText.substr(0, ALength) : AText;
}

TButton* MakeButton(const char* AName, const char* ACaption) {
    auto* button = new TButton(QString::fromLatin1(ACaption));
    button->setObjectName(QString::fromLatin1(AName));
    return button;
}

} // namespace

TfrmBOCutouts::TfrmBOCutouts(QWidget* AOwner, TShower* AShower)
    : TfrmBOShowerEditorBase(AOwner, AShower)
    // The buttons carry their captions on two lines, as the narrow column beside the list wants.
    , btnAddCutout(MakeButton("btnAddCutout", "Add\nCutout"))
    , btnEditCutout(MakeButton("btnEditCutout", "Edit\nCutout"))
    , btnRemoveCutout(MakeButton("btnRemoveCutout", "Remove\nCutout")) {
    setObjectName(QStringLiteral("frmBOCutouts"));
    // The table gets its fields, still without rows, before the model whose columns refer to them
    // by name.
    tblManualCutouts.LoadFromData(ManualCutoutsData());
    tvCutouts = std::make_unique<TDataRowsModel>(&dsManualCutouts);
    // The columns are added in the order of TColumn in the header, so a new one belongs at the
    // same place in both.
    tvCutouts->AddColumn({.Name = "tvCutouts_index", .FieldName = "index", .Caption = "index", .Visible = false});
    tvCutouts->AddColumn({.Name = "tvCutouts_cutout_type", .FieldName = "cutout_type", .Caption = "Cutout Type"});
    tvCutouts->AddColumn({.Name = "tvCutouts_panel", .FieldName = "panel", .Caption = "Panel"});
    tvCutouts->AddColumn({.Name = "tvCutouts_position", .FieldName = "position", .Caption = "Position"});
    tvCutouts->Reload();

    grdCutouts = new TGridView;
    grdCutouts->setObjectName(QStringLiteral("grdCutouts"));
    grdCutouts->SetGridModel(tvCutouts.get());
    grdCutouts->header()->setStretchLastSection(true);
    grdCutouts->header()->setSectionResizeMode(QHeaderView::Stretch);
    grdCutouts->OnDblClick = [this](int) { EditCutout(); };

    LayoutControlGroup_Root->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    TLayoutGroup* buttons = LayoutControlGroup_Root->CreatePlainRow(QStringLiteral("grpButtons"));
    buttons->SetLayoutDirection(TLayoutDirection::ldVertical);
    buttons->SetAlignVert(TLayoutAlignVert::avTop);
    for (TButton* button : {btnAddCutout, btnEditCutout, btnRemoveCutout}) {
        button->setMinimumHeight(40);
        // The item name swaps the three-letter prefix of the button's name: "btnAddCutout" gives
        // "lciAddCutout".
        buttons->CreatePlainItem(QStringLiteral("lci") + button->objectName().mid(3), button);
    }
    TLayoutItem* grid = LayoutControlGroup_Root->CreatePlainItem(QStringLiteral("lciCutouts"), grdCutouts);
    grid->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grid->SetAlignVert(TLayoutAlignVert::avClient);

    ConnectGuarded(btnAddCutout, &QPushButton::clicked, this, [this] { AddCutout(); });
    ConnectGuarded(btnEditCutout, &QPushButton::clicked, this, [this] { EditCutout(); });
    ConnectGuarded(btnRemoveCutout, &QPushButton::clicked, this, [this] { RemoveCutout(); });
}

TfrmBOCutouts::~TfrmBOCutouts() {
    // The model is a member and is destroyed before the base class, while the grid is a plain
    // widget pointer that this class does not delete. Detaching here keeps the grid from holding a
    // model that is gone.
    grdCutouts->SetGridModel(nullptr);
}

void TfrmBOCutouts::LoadData() {
    TfrmBOShowerEditorBase::LoadData();
    // The controls stay disabled while the rows are replaced. Both ways out enable them again, the
    // failing one before it passes the exception on.
    tblManualCutouts.DisableControls();
    try {
        tblManualCutouts.Close();
        // Loading the bare schema drops the old rows, so a reload starts empty and cannot list a
        // cutout twice.
        tblManualCutouts.LoadFromData(ManualCutoutsData());
        for (TCutout* cutout : FShower->ManuallyAddedCutouts()) {
            tblManualCutouts.Append();
            tblManualCutouts.SetFieldByName("index", TDAValue::Integer(cutout->Index()));
            tblManualCutouts.SetFieldByName("cutout_type", TDAValue::Text(Cut(cutout->Description(), 50)));
            // A cutout may have no panel; its row then shows an empty panel text.
            const TGlassPanel* panel = cutout->Panel();
            tblManualCutouts.SetFieldByName("panel", TDAValue::Text(panel != nullptr ? Cut(panel->AsString(true), 100)
                                                                                     : std::string()));
            tblManualCutouts.SetFieldByName("position", TDAValue::Text(Cut(cutout->PositionString(false), 100)));
            tblManualCutouts.Post();
        }
        tblManualCutouts.First();
    } catch (...) {
        tblManualCutouts.EnableControls();
        throw;
    }
    tblManualCutouts.EnableControls();
    grdCutouts->FocusFirstRecord();
    // Only Remove follows the row count. Edit stays enabled on an empty list and simply does
    // nothing there, because EditCutout checks the index itself.
    btnRemoveCutout->setEnabled(!tblManualCutouts.IsEmpty());
}

// Reads the table's current record, not the grid, so the answer holds only as long as the rows
// match the shower.
int TfrmBOCutouts::FocusedIndex() const {
    if (!tblManualCutouts.Active() || tblManualCutouts.IsEmpty())
        return -1;
    return static_cast<int>(tblManualCutouts.FieldByName("index").AsInteger());
}

void TfrmBOCutouts::AddCutout() {
    if (FShower->Panels().Count() == 0) {
        RequiredDialogs()->MessageDlg(rsAddPanelForCutout, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
        return;
    }
    OpenCutoutEditor(-1);
}

void TfrmBOCutouts::EditCutout() {
    const int index = FocusedIndex();
    // This return matters: -1 means "no row" here but "new cutout" to OpenCutoutEditor, so without
    // it Edit on an empty list would start a new cutout.
    if (index < 0)
        return;
    OpenCutoutEditor(index);
}

void TfrmBOCutouts::RemoveCutout() {
    const int index = FocusedIndex();
    if (index < 0)
        return;
    if (RequiredDialogs()->MessageDlg(rsRemoveCutoutQuestion, TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return;
    // The update object lives until the function returns, so the removal falls inside it. It is
    // made after the question, so answering No never opens an update.
    TShowerUpdate update(FShower);
    FShower->ManuallyAddedCutouts().RemoveByIndex(index);
}

void TfrmBOCutouts::OpenCutoutEditor(int ACutoutIndex) {
    // The dialog gets the design itself as its original, and the pointer holds it until the modal
    // run and the applying are over.
    TFormPtr<TfrmBOCutoutEditor> dialog = TfrmCustom::Create<TfrmBOCutoutEditor>(this, ACutoutIndex, FShower);
    ShowModalAndApply(*dialog, this);
}

} // namespace vardell
