#pragma once
// The shared lookup and style module: the one place for what many forms share. It holds the
// program's skin controller, the text and cell styles, the edit repository (image combos that
// show the program's enumerations with their captions, lookup combos over the customers), small
// memory tables used as lookup lists (customers by name and by number, part surcharges, glass
// processes, glass holes and cutouts), the grid views of the hardware parts and of the part
// surcharges, and the procedures that fill lookup and image combos from the table store's
// tables. It rebuilds its customer and job status lookups when the program's change messages
// for them arrive.
//
// The program makes exactly one, the global dtmSS, before any form and frees it at shutdown;
// a test makes its own and points dtmSS at it. Main thread only.

#include "business/PartPredicates.h"
#include "core/DateTime.h"
#include "core/Variant.h"
#include "data_access/MemDataTable.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "forms/framework/Styles.h"

#include <QColor>
#include <QIcon>
#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TDBGlassThickness;
class TDBGlassCatalogue;
class TComboBox;
class TDateEdit;
class TImageComboBox;
class TLookupComboBox;

// A grid view that several grids share: the data source of its rows, its key and its columns.
// A grid that takes it makes its model with CreateModel.
struct TSharedGridView {
    std::string Name;
    TDataSource* DataSource = nullptr; // not owned
    std::string KeyFieldNames = "Id";
    std::vector<TGridColumn> Columns;
    std::vector<int> ColumnWidths;           // one per column; 0: automatic
    std::vector<std::string> EditableFields; // the only fields a grid may edit in place
    std::vector<std::string> CheckBoxFields; // fields shown as check boxes
    bool FilterBoxVisible = false;

    // A new model over the view's rows with the view's columns (EkwDeveloperException when the
    // view has no data source yet). The columns of EditableFields are editable in place, those
    // of CheckBoxFields tick boxes that write at every click.
    std::unique_ptr<TDataRowsModel> CreateModel(QObject* AParent = nullptr) const;
    // The column with that field, or nullptr.
    const TGridColumn* ColumnByField(const std::string& AFieldName) const;
};

class TdtmSS : public QObject {
    Q_OBJECT
public:
    // Builds every component and fills the image combos and the glass tables
    // (DataModuleCreate); installs the skin controller.
    explicit TdtmSS(QObject* AOwner = nullptr);
    // BeforeDestruction, then the skin controller is uninstalled and dtmSS forgets this module
    // when it names it.
    ~TdtmSS() override;
    TdtmSS(const TdtmSS&) = delete;
    TdtmSS& operator=(const TdtmSS&) = delete;

    // Binds tvParts to the data source of the table store's parts table; its filter box is never
    // shown. "Database not initialised!" before the store exists.
    void HookupGridViewsToDataTable();
    // Rebuilds the two customer tables from the program-wide customer list, in list order: every
    // customer in tblCustomersByName, those with a company number (trimmed) also in
    // tblCustomersByNumber.
    void LoadCustomers();
    // Rebuilds cbxJobStatus from the program-wide job status list.
    void LoadJobStatuses();
    // Rebuilds tblPartSurcharges from the surcharge parts of the logged-in account's part
    // catalogues (unselected). "Database not initialised!" before the store exists.
    void LoadPartSurcharges();
    // Rebuilds cbxUsers from the session data cache's user list.
    void LoadUsers();
    // Closes tblGlassHolesCutouts and tblGlassProcess when they are open.
    void BeforeDestruction();

    // --- skin and styles ---
    TSkinController SkinController;

    // StyleRepository
    TStyleValues stlBold;
    TStyleValues stlSearchText;
    TStyleValues stlNormal;
    TStyleValues stlBoldBlue;
    TStyleValues stlBlue;
    TStyleValues stlDisabled; // silver background: a cell that cannot be set
    TStyleValues StyleCostPrice;
    TStyleValues StyleProfitPlus;
    TStyleValues StyleProfitMinus;
    // srGridPrices
    TStyleValues styleNullFinishGrey;
    TStyleValues styleClear;
    TStyleValues styleError_HasPriceHasNoFinish;
    TStyleValues styleWhite_HasFinish_PriceNull;
    TStyleValues styleBlue_HasFinish_PriceAssignedAsZero;
    TStyleValues styleWhite_PriceNull;
    TStyleValues styleBlue_PriceAsZero;
    TStyleValues styleRed_PriceAsZero;
    // edit style controllers
    TStyleValues StyleControllerBold;
    TStyleValues StyleControllerInfoText;
    TStyleValues StyleControllerInfoTextError;
    TStyleValues StyleControllerInfoTextOk;

    // --- image lists ---
    std::vector<QIcon> ilAlerts16;
    std::vector<QIcon> ilEventsBlock;
    std::vector<QIcon> ilCustomerAccount;

    // --- memory tables and their sources (declared before the sources that show them) ---
    TMemDataTable tblCustomersByName{nullptr};
    TDataSource dsCustomersByName{&tblCustomersByName};
    TMemDataTable tblCustomersByNumber{nullptr};
    TDataSource dsCustomersByNumber{&tblCustomersByNumber};
    TMemDataTable tblPartSurcharges{nullptr};
    TDataSource dsPartSurcharges{&tblPartSurcharges};
    TMemDataTable tblGlassProcess{nullptr};
    TMemDataTable tblGlassHolesCutouts{nullptr};

    // --- grid views ---
    TSharedGridView tvPartSurcharges;
    TSharedGridView tvParts;

    // --- edit repository: lookup combos ---
    TLookupComboProperties cbxCustomerName;
    TLookupComboProperties cbxCustomerNumber;
    TLookupComboProperties cbxCustomerPhone;
    TLookupComboProperties cbxCustomerMobile;
    TLookupComboProperties cbxCustomerEmail;

    // --- edit repository: image combos, in the order they are filled ---
    TImageComboProperties cbxAlertSeverity;
    TImageComboProperties cbxCutoutInsetType;
    TImageComboProperties cbxHeadSupportTypeSwing;
    TImageComboProperties cbxHeadSupportTypeSlider;
    TImageComboProperties cbxPartType;
    TImageComboProperties cbxPartTypeNoSliders;
    TImageComboProperties cbxPaperSize;
    TImageComboProperties cbxDoorIndicator;
    TImageComboProperties cbxLinearUnits;
    TImageComboProperties cbxLinearUnitsPlusUnits;
    TImageComboProperties cbxGlassStampPosition;
    TImageComboProperties cbxDistributeDoorHeightClearanceType;
    TImageComboProperties cbxPartOrientation;
    TImageComboProperties cbxHandleType;
    TImageComboProperties cbxTransomClampType;
    TImageComboProperties cbxTaxType;
    TImageComboProperties cbxCutoutType;
    TImageComboProperties cbxGlassCutoutType;
    TImageComboProperties cbxGlassProcessType;
    TImageComboProperties cbxImperialRoundType;
    TImageComboProperties cbxJunctionType;
    TImageComboProperties cbxIntersectionType;
    TImageComboProperties cbxEmailStatus;
    TImageComboProperties cbxEmailType;
    TImageComboProperties cbxReportType;
    TImageComboProperties cbxCustomerType;
    TImageComboProperties cbxEventsBlockIcon;
    TImageComboProperties cbxJobStatus;
    TImageComboProperties cbxUsers;

    // Every image combo of the repository by its component name ("cbxPartType"), or nullptr.
    TImageComboProperties* FindImageCombo(const std::string& AName);

private:
    void DataModuleCreate();
    void CreateStyles();
    void CreateImageLists();
    void CreateTables();
    void CreateLookupCombos();
    void CreateGridViews();
    void FillImageCombos();
    void FillGlassTables();
    // The application-events handler: sees every change message of the program.
    void ApplicationEventsMessage(int AMessage, qint64 AWParam);
};

// The program's one module; nullptr before the program makes it and after it is freed.
extern TdtmSS* dtmSS;

// --- free procedures -----------------------------------------------------------------------------

// "DescriptionImperial" in the imperial system, else "DescriptionMetric".
std::string GetDescriptionFieldName();

// Replaces the combo's list by a new memory table (owned by the combo's properties) of the parts
// of the program-wide part list that satisfy APredicate: "Id", "ItemCode", "Description", kept in
// item-code order without regard to case, on its first row; fixed list, 20 rows, drop-down sized
// to its content, list fields "ItemCode;Description" (widths 150 and 300), key "Id".
void SetupPartLookupCombo(TLookupComboProperties& AProperties, const TPartPredicate& APredicate);
void SetupPartLookupCombo(TLookupComboBox& ACombo, const TPartPredicate& APredicate);
// The same over the program-wide part-catalogue finish list: "Id", "FinishCode", "Description",
// "Catalogue", in catalogue then finish-code order without regard to case; list fields
// "FinishCode;Description;Catalogue" (widths 80, 150 and 100), list field index 1.
void SetupFinishLookupCombo(TLookupComboProperties& AProperties,
                            const TPartCatalogueFinishPredicate& ASelection);
void SetupFinishLookupCombo(TLookupComboBox& ACombo, const TPartCatalogueFinishPredicate& ASelection);

// Sets the list source, list fields, header, list style and key fields, and immediate post.
void SetupLookupComboProperties(TLookupComboProperties& AProperties, TDataSource* AListSource,
                                const std::string& AListFieldNames, bool AShowHeader,
                                TDropDownListStyle ADropDownListStyle, const std::string& AKeyFieldNames);
// Makes column AColumn of AModel a lookup over AProperties (not owned: they must outlive the
// model's use of them) and applies SetupLookupComboProperties to them.
void SetupLookupColumn(TGridModel& AModel, int AColumn, TLookupComboProperties& AProperties,
                       TDataSource* AListSource, const std::string& AListFieldNames, bool AShowHeader,
                       TDropDownListStyle ADropDownListStyle, const std::string& AKeyFieldNames);

// The table store's glass-thickness table ("Database not initialised!" before the store exists).
TDBGlassThickness& GlassThicknessTable();

// The kinds of edge finish: ordinary edges and mitred edges.
enum class TEdgeFinishKind { efkNormal, efkMitred };

// The fills below clear the combo's items first. Every table they walk gets its filter (text and
// switch) and its current row back afterwards, also when a step raises; its bound controls are
// disabled during the walk.

// One item per glass thickness of the store (value its Id, caption its metric text in the metric
// system, else its imperial text) that the current thickness is, or for which AProductTable has
// an active product.
void FillGlassThicknessCombo(TImageComboProperties& AProperties, TMemDataTable& AProductTable,
                             int ACurrentThicknessId);
// One item per product row (value "Id", caption the product's item code); with AActiveOnly the
// inactive ones are left out, except the current one.
void FillGlassProductCombo(TImageComboProperties& AProperties, TMemDataTable& AProductTable, bool AActiveOnly,
                           int ACurrentProductId);
// The same for glass types (caption "Description"), walked unfiltered.
void FillGlassTypeCombo(TImageComboProperties& AProperties, TMemDataTable& ATypeTable, bool AActiveOnly,
                        int ACurrentTypeId);
// The catalogue's glass types for which it has an active product of thickness AThicknessId.
void FillCatalogueGlassTypeCombo(TImageComboProperties& AProperties, TDBGlassCatalogue& ACatalogue,
                                 int AThicknessId);
// The edge finishes of AKind (with AActiveOnly: active ones, and the current one); caption
// "Description (Code)" when the finish has a code, else its description.
void FillEdgeFinishTypeCombo(TImageComboProperties& AProperties, TMemDataTable& AEdgeFinishTable,
                             TEdgeFinishKind AKind, int ACurrentId, bool AActiveOnly);
// Values 0 to 5 with the door roller types' captions.
void FillDoorRollerTypeCombo(TImageComboProperties& AProperties);

// Nothing when the edit is empty, else the edited local date converted to UTC.
void DateEditToNullable(const TDateEdit& AEdit, TNullableDateTime& AValue);
// Clears the edit for nothing, else shows the UTC value converted to local time.
void NullableToDateEdit(const TNullableDateTime& AValue, TDateEdit& AEdit);
// Nothing when the combo's value is Null, else the value as an integer (EConvertError for a
// text that is no integer).
void ComboToNullableInteger(const TComboBox& ACombo, std::optional<int>& AValue);
void ComboToNullableInteger(const TImageComboBox& ACombo, std::optional<int>& AValue);
void ComboToNullableInteger(const TLookupComboBox& ACombo, std::optional<int>& AValue);
// Clears the combo for Null, else selects AValue.
void VariantToImageCombo(const TVariant& AValue, TImageComboBox& ACombo);

// --- helpers of the module's procedures ----------------------------------------------------------

// A table walked by a procedure: its bound controls are disabled while the walk lasts; its filter
// (text and switch) and its current row (by "Id" where it has one) are put back at the end, also
// when the walk raises.
class TWalkedTable {
public:
    explicit TWalkedTable(TMemDataTable& ATable);
    ~TWalkedTable();
    TWalkedTable(const TWalkedTable&) = delete;
    TWalkedTable& operator=(const TWalkedTable&) = delete;

private:
    TMemDataTable& FTable;
    std::string FFilter;
    bool FFiltered = false;
    std::optional<TDAValue> FId;
};

// One update of an image combo's items for a scope: its combos hear of the rebuild once, at the
// end, also when the rebuild raises.
class TImageComboUpdate {
public:
    explicit TImageComboUpdate(TImageComboProperties& AProperties)
        : FProperties(AProperties) {
        FProperties.BeginUpdate();
    }
    ~TImageComboUpdate() { FProperties.EndUpdate(); }
    TImageComboUpdate(const TImageComboUpdate&) = delete;
    TImageComboUpdate& operator=(const TImageComboUpdate&) = delete;

private:
    TImageComboProperties& FProperties;
};

// Orders AData's rows by the text of the fields AFields, the first field first; rows that compare
// equal keep their order. With ACaseInsensitive the letters A to Z compare without regard to case.
void SortRows(TDATableData& AData, const std::vector<std::string>& AFields, bool ACaseInsensitive);

} // namespace vardell
