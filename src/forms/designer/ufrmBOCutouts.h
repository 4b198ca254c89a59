#pragma once
// The design editor's "Cutouts" tab: the cutouts the user added by hand, one row each (kind,
// panel, position), with "Add Cutout", "Edit Cutout" (also a double-click on a row) and "Remove
// Cutout". Adding and editing open the design's cutout editor on a working copy, applied on OK;
// removing asks first and changes the design in one update.

#include "data_access/MemDataTable.h"
#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"

#include <memory>
#include <string>

namespace vardell {

class TDataRowsModel;

inline constexpr const char* rsAddPanelForCutout =
    "This Shower is not configured, please add at least a panel to add a Cutout";
inline constexpr const char* rsRemoveCutoutQuestion = "Are you sure you wish to remove this cutout?";

class TfrmBOCutouts : public TfrmBOShowerEditorBase {
    Q_OBJECT
public:
    TfrmBOCutouts(QWidget* AOwner, TShower* AShower);
    ~TfrmBOCutouts() override;

    static std::string StaticClassName() { return "TfrmBOCutouts"; }
    std::string ClassName() const override { return StaticClassName(); }

    // One row per manual cutout in list order, the first focused; Remove only with rows.
    void LoadData() override;

    // The buttons' work.
    void AddCutout();
    void EditCutout();
    void RemoveCutout();
    // Opens the design's cutout editor for the manual cutout with that Index (-1: a new one).
    void OpenCutoutEditor(int ACutoutIndex);

    enum TColumn { tvCutouts_index, tvCutouts_cutout_type, tvCutouts_panel, tvCutouts_position };

    // --- components ---
    TButton* btnAddCutout;
    TButton* btnEditCutout;
    TButton* btnRemoveCutout;
    // "index", "cutout_type", "panel", "position".
    TMemDataTable tblManualCutouts{nullptr};
    TDataSource dsManualCutouts{&tblManualCutouts};
    TGridView* grdCutouts;
    std::unique_ptr<TDataRowsModel> tvCutouts;

private:
    // The focused row's cutout Index, or -1 without rows.
    int FocusedIndex() const;
};

} // namespace vardell
