#pragma once
// The design editor's "Fitting Details" tab: the hardware parts of the design (those added by
// automatic hardware first, then those added by hand; slider kits are not listed, their parts
// are), with their finish, type, details and position. From it the user adds parts by hand,
// removes parts, changes the finish of one part (its "Finish" cell, offering only the finishes of
// the part's catalogue part) or of the whole design, opens the part position editor (a
// double-click) and the part properties editor.
//
// The tab changes the editor's shower directly: each change ends in one notification, after
// which the list is rebuilt from the design. Focusing a row selects its part in the design.

#include "business/Part.h"
#include "data_access/MemDataTable.h"
#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/designer/ufrmPartSearch.h"

#include <functional>
#include <memory>
#include <string>

namespace vardell {

class TContainer;
class TfrmPartSearch;

inline constexpr const char* rsFittingsCaption = "Fitting Details";
inline constexpr const char* rsAutoHardwareRemovePart =
    "This Shower is configured using Auto Hardware\n\nIf you continue Auto Hardware will be turned off for "
    "this Shower\n\nContinue and turn off Auto Hardware?";
inline constexpr const char* rsRemovePart = "Are you sure you wish to remove this part?";
inline constexpr const char* rsNoFittingsOnStockPanel = "Sorry, you cannot edit Fittings on a Stock Panel.";
inline constexpr const char* rsNoAutoProfileEdit = "You cannot edit auto-added profile lengths";
inline constexpr const char* rsKitItemsPlacedAutomatically =
    "Kit Items are placed automatically per manufacturer recommendations\r\rAre you sure you want to "
    "continue?";

// The message the tab posts to itself with a part's Index to open the part position editor
// once a double-click has ended (WM_USER+7).
inline constexpr int cOpenPartPositionEditorMessage = 1031;

class TfrmBOFittings : public TfrmBOShowerEditorBase {
    Q_OBJECT
public:
    TfrmBOFittings(QWidget* AOwner, TShower* AShower, TContainer* AContainer = nullptr);
    ~TfrmBOFittings() override;

    static std::string StaticClassName() { return "TfrmBOFittings"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Rebuilds the finish list and the rows from the design (handlers off), then focuses the row
    // of the design's selected part, or the first.
    void LoadData() override;

    // Adds AQuantity parts, each one taken from ANextPart (nullptr: none for that turn), in one
    // bracket of the part list: each gets the design's part finish, joins the part list and the
    // quote; the list relabels, validates, quotes and notifies once at the end.
    void AddParts(int AQuantity, const std::function<std::unique_ptr<TPart>()>& ANextPart);
    // The part search over the tab (made at the first use and kept); on OK, AddParts with its
    // quantity and its parts.
    void AddPart();
    // The removal of the focused row's part, with its question (nothing without rows).
    void RemovePart();
    // The part position editor on the part with that Index (see the message).
    void OpenPartPositionEditor(int AIndex);
    // The part properties editor on the design's selected part.
    void EditProperties();

    // The part of the focused row, or nullptr.
    TPart* FocusedPart() const;
    // The part search, once Add Part has made it.
    TfrmPartSearch* PartSearch() const noexcept { return FfrmPartSearch.get(); }

    // --- components ---
    TButton* btnAddPart;
    TButton* btnRemovePart;
    TButton* btnEditProperties;
    TLookupComboBox* cbxPartCatalogueFinish;
    TGridView* grdFittings;
    TLabel* lblFittingsCount;
    TMemDataTable tblFittings{nullptr};
    TDataSource dsFittings{&tblFittings};
    std::unique_ptr<TDataRowsModel> tvFittings;
    // The finishes the "Finish" cells offer (the part-catalogue finishes of the table store).
    TLookupComboProperties tvPartCatalogueFinishes;

    enum TColumn {
        tvFittings_Id,
        tvFittings_Index,
        tvFittings_AutoAdded,
        tvFittings_ItemCode,
        tvFittings_PartCatalogueFinishId,
        tvFittings_PartType,
        tvFittings_Info,
        tvFittings_Position
    };

protected:
    void AfterConstruction() override;
    void FormMessage(int AMessage, std::int64_t AWParam) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void AddPartRow(const TPart& APart);
    void UpdateButtons();
    void PartFinishChanged();
    void FocusedRecordChanged(int ARecord);
    void FinishCellChanged(int ARecord);
    bool FinishOffered(int ARecord, const TDAValue& AKey) const;
    int IndexOfRecord(int ARecord) const;

    TContainer* FContainer;
    TFormPtr<TfrmPartSearch> FfrmPartSearch;
    int FDisableEventsCount = 0;
};

} // namespace vardell
