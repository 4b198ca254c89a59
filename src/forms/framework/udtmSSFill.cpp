// The lookup module's free procedures: the part and finish lookups over the program-wide lists,
// the glass combos filled from the table store's tables, and the conversions between editors and
// nullable values.
#include "forms/framework/udtmSS.h"

#include "business/PartMasterList.h"
#include "core/Helpers.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "core/SystemUtils.h"
#include "core/Types.h"
#include "core/ZRValue.h"
#include "data_access/Storage.h"
#include "forms/framework/Editors.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <utility>

namespace vardell {

namespace {

TDATableData ListData(const char* AName, std::vector<TDAField> AFields) {
    TDATableData data;
    data.TableName = AName;
    data.Schema.Fields = std::move(AFields);
    return data;
}

std::string IntText(int64_t AValue) {
    return std::to_string(AValue);
}

// Detaches the combo's list source and frees the list table and source it owns.
void DetachListSource(TLookupComboProperties& AProperties) {
    // The plain pointer goes first so it never points at a freed source, and the source goes
    // before the table it was built on.
    AProperties.ListSource = nullptr;
    AProperties.OwnedListSource.reset();
    AProperties.OwnedListTable.reset();
}

// A new list table (opened empty with AData's schema) and its source become the combo's, filled
// with AData's rows (controls disabled meanwhile), on its first row.
void InstallListTable(TLookupComboProperties& AProperties, const TDATableData& AData) {
    // The combo must already be detached: the assignments below replace the table before the
    // source, which could free an old table while its source still refers to it.
    auto table = std::make_shared<TMemDataTable>(nullptr);
    auto source = std::make_shared<TDataSource>(table.get());
    TDATableData empty;
    empty.TableName = AData.TableName;
    empty.Schema = AData.Schema;
    table->LoadFromData(empty);
    {
        TControlsDisabled disabled(*table);
        table->LoadFromData(AData);
    }
    table->First();
    AProperties.OwnedListTable = std::move(table);
    AProperties.OwnedListSource = std::move(source);
    AProperties.ListSource = AProperties.OwnedListSource.get();
}

// AWidths has one entry per name in AListFields, and AListFieldIndex counts those names from zero:
// 1 in "FinishCode;Description;Catalogue" is Description. The key is "Id", so the list table needs
// that field.
void SetDropDown(TLookupComboProperties& AProperties, const char* AListFields, std::vector<int> AWidths,
                 int AListFieldIndex) {
    AProperties.DropDownAutoSize = true;
    AProperties.DropDownRows = 20;
    AProperties.DropDownListStyle = TDropDownListStyle::FixedList;
    AProperties.ListFieldNames = AListFields;
    AProperties.ListColumnWidths = std::move(AWidths);
    AProperties.ListFieldIndex = AListFieldIndex;
    AProperties.KeyFieldNames = "Id";
}

// Whether a row of ATable's current view has "IsActive" true (the current row moves).
bool HasActiveRow(TMemDataTable& ATable) {
    const int active = ATable.FieldIndex("IsActive");
    // The walk respects the filter in force and stops at the first hit, leaving the table on that
    // row; the caller's TWalkedTable puts the row back.
    for (ATable.First(); !ATable.Eof(); ATable.Next())
        if (ATable.FieldValue(active).AsBoolean())
            return true;
    return false;
}

// Clears the items; the combos hear of the whole fill once, at the end.
class TItemsFill {
public:
    explicit TItemsFill(TImageComboProperties& AProperties)
        : FUpdate(AProperties) {
        AProperties.Clear();
    }

private:
    // Constructed before the constructor body clears the items, so the clearing belongs to the
    // update; its destructor ends the update, also after an exception.
    TImageComboUpdate FUpdate;
};

// One item per row of ATable (walked without its filter) whose value is "Id" and caption
// ACaptionField; with AActiveOnly the rows not active are left out, except ACurrentId.
void FillFromRows(TImageComboProperties& AProperties, TMemDataTable& ATable, bool AActiveOnly, int ACurrentId,
                  const char* ACaptionField, bool ASwitchFilterOff) {
    // Locals go in reverse order, so the table has its filter and row back before the combos hear
    // of the new items.
    TItemsFill fill(AProperties);
    TWalkedTable walked(ATable);
    // Without ASwitchFilterOff the walk sees only the rows that pass the filter in force.
    if (ASwitchFilterOff)
        ATable.SetFiltered(false);
    const int id = ATable.FieldIndex("Id");
    const int caption = ATable.FieldIndex(ACaptionField);
    const int active = ATable.FieldIndex("IsActive");
    for (ATable.First(); !ATable.Eof(); ATable.Next()) {
        const int64_t value = ATable.FieldValue(id).AsInteger();
        // The current id is kept even when inactive: with ACurrentId 7 an inactive row 7 is added
        // and an inactive row 8 is skipped.
        if (AActiveOnly && !ATable.FieldValue(active).AsBoolean() && value != ACurrentId)
            continue;
        AProperties.Add(value, ATable.FieldValue(caption).AsString());
    }
}

} // namespace

// --- the table walk ------------------------------------------------------------------------------

TWalkedTable::TWalkedTable(TMemDataTable& ATable)
    : FTable(ATable)
    , FFilter(ATable.Filter())
    , FFiltered(ATable.Filtered()) {
    // The row is remembered by its "Id" value, not its position. A closed or empty table, or one
    // without that field, leaves FId unset, and the destructor then looks for no row.
    if (FTable.Active() && !FTable.IsEmpty() && FTable.Schema().IndexOf("Id") >= 0)
        FId = FTable.FieldByName("Id");
    // Last in the constructor: if a line above throws, the destructor does not run and the
    // controls would stay disabled.
    FTable.DisableControls();
}

// An exception leaving a destructor ends the program, so failures are logged instead. The filter
// is put back before the row is sought, because the row has to be found in the original view.
TWalkedTable::~TWalkedTable() {
    try {
        // Also a table the walk found (or left) closed gets its filter back.
        if (FTable.Filter() != FFilter)
            FTable.SetFilter(FFilter);
        if (FTable.Filtered() != FFiltered)
            FTable.SetFiltered(FFiltered);
        if (FId && FTable.Active() && !FTable.Locate("Id", *FId))
            FTable.First();
    } catch (const std::exception& error) {
        Log().Error(std::string("Putting back the filter and row of a walked table failed: ") + error.what());
    }
    // Outside the try block, so the controls come back even when the restoring failed.
    FTable.EnableControls();
}

// Sorts by the text of the fields, the first name counting most and later ones breaking ties.
// Numbers are compared as text too, so 10 comes before 9.
void SortRows(TDATableData& AData, const std::vector<std::string>& AFields, bool ACaseInsensitive) {
    std::vector<int> fields;
    for (const std::string& name : AFields) {
        const int index = AData.Schema.IndexOf(name);
        if (index < 0)
            RaiseDeveloperError("Field '" + name + "' not found");
        fields.push_back(index);
    }
    const size_t count = AData.Rows.size();
    std::vector<std::vector<std::string>> keys(count);
    for (size_t row = 0; row < count; ++row) {
        const TDARowList::TRowRef values = std::as_const(AData.Rows)[row];
        for (const int field : fields) {
            std::string text = values[static_cast<size_t>(field)].AsString();
            keys[row].push_back(ACaseInsensitive ? LowerCase(text) : std::move(text));
        }
    }
    // Row numbers are sorted, not the rows: keys c, a, b turn 0, 1, 2 into 1, 2, 0, so row 1 is
    // taken first. The stable sort keeps rows with equal keys in their old order.
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](size_t A, size_t B) { return keys[A] < keys[B]; });
    // Ascending numbers mean that no row has moved, so the copying is spared.
    if (std::is_sorted(order.begin(), order.end()))
        return;
    TDARowList sorted;
    sorted.reserve(count);
    for (const size_t row : order)
        sorted.push_back(std::as_const(AData.Rows)[row].ToRow());
    AData.Rows = std::move(sorted);
}

// --- free procedures -----------------------------------------------------------------------------

std::string GetDescriptionFieldName() {
    return DefaultMeasuringSystem().Imperial() ? "DescriptionImperial" : "DescriptionMetric";
}

// An empty predicate is refused before the combo is touched. The old list is then detached first,
// so a failure while the parts are collected leaves the combo without a list.
void SetupPartLookupCombo(TLookupComboProperties& AProperties, const TPartPredicate& APredicate) {
    if (!APredicate)
        RaiseDeveloperError("SetupPartLookupCombo: no part predicate");
    DetachListSource(AProperties);
    TDATableData data = ListData("PartLookup", {{"Id", TDAFieldType::Integer, 0},
                                                {"ItemCode", TDAFieldType::WideString, 100},
                                                {"Description", TDAFieldType::WideString, 250}});
    const TPartList parts = GetPartMasterList()->Where(APredicate);
    data.Rows.reserve(parts.size());
    for (const TPart* part : parts)
        data.Rows.push_back({TDAValue::Integer(part->Id()), TDAValue::Text(part->ItemCode()),
                             TDAValue::Text(part->Description())});
    SortRows(data, {"ItemCode"}, true);
    SetDropDown(AProperties, "ItemCode;Description", {150, 300}, 0);
    InstallListTable(AProperties, data);
}

void SetupPartLookupCombo(TLookupComboBox& ACombo, const TPartPredicate& APredicate) {
    TLookupComboProperties& properties = ACombo.Properties();
    // The old list lives until the combo has let go of it.
    const auto oldTable = properties.OwnedListTable;
    // Declared after oldTable and so destroyed before it, while the table it refers to still
    // exists. Both copies are released at the end of the function, after PropertiesChanged().
    const auto oldSource = properties.OwnedListSource;
    SetupPartLookupCombo(properties, APredicate);
    ACombo.PropertiesChanged();
}

void SetupFinishLookupCombo(TLookupComboProperties& AProperties,
                            const TPartCatalogueFinishPredicate& ASelection) {
    if (!ASelection)
        RaiseDeveloperError("SetupFinishLookupCombo: no finish selection");
    DetachListSource(AProperties);
    TDATableData data = ListData("FinishLookup", {{"Id", TDAFieldType::Integer, 0},
                                                  {"FinishCode", TDAFieldType::WideString, 20},
                                                  {"Description", TDAFieldType::WideString, 250},
                                                  {"Catalogue", TDAFieldType::WideString, 250}});
    const TPartCatalogueFinishList finishes = GetPartCatalogueFinishMasterList()->Where(ASelection);
    data.Rows.reserve(finishes.size());
    for (const TPartCatalogueFinish* finish : finishes)
        data.Rows.push_back({TDAValue::Integer(finish->Id()), TDAValue::Text(finish->FinishCode()),
                             TDAValue::Text(finish->Description()), TDAValue::Text(finish->PartCatalogue())});
    // Rows are grouped by catalogue although that column is shown last: catalogue A with code Z
    // comes before catalogue B with code C.
    SortRows(data, {"Catalogue", "FinishCode"}, true);
    SetDropDown(AProperties, "FinishCode;Description;Catalogue", {80, 150, 100}, 1);
    InstallListTable(AProperties, data);
}

void SetupFinishLookupCombo(TLookupComboBox& ACombo, const TPartCatalogueFinishPredicate& ASelection) {
    TLookupComboProperties& properties = ACombo.Properties();
    const auto oldTable = properties.OwnedListTable;
    const auto oldSource = properties.OwnedListSource;
    SetupFinishLookupCombo(properties, ASelection);
    ACombo.PropertiesChanged();
}

// The list source stays the caller's: OwnedListSource and OwnedListTable are not touched, so
// AListSource has to live as long as the combo uses it.
void SetupLookupComboProperties(TLookupComboProperties& AProperties, TDataSource* AListSource,
                                const std::string& AListFieldNames, bool AShowHeader,
                                TDropDownListStyle ADropDownListStyle, const std::string& AKeyFieldNames) {
    AProperties.ListSource = AListSource;
    AProperties.ListFieldNames = AListFieldNames;
    AProperties.ShowHeader = AShowHeader;
    AProperties.DropDownListStyle = ADropDownListStyle;
    AProperties.KeyFieldNames = AKeyFieldNames;
    AProperties.ImmediatePost = true;
}

void SetupLookupColumn(TGridModel& AModel, int AColumn, TLookupComboProperties& AProperties,
                       TDataSource* AListSource, const std::string& AListFieldNames, bool AShowHeader,
                       TDropDownListStyle ADropDownListStyle, const std::string& AKeyFieldNames) {
    SetupLookupComboProperties(AProperties, AListSource, AListFieldNames, AShowHeader, ADropDownListStyle,
                               AKeyFieldNames);
    AModel.SetColumnLookup(AColumn, &AProperties);
}

TDBGlassThickness& GlassThicknessTable() {
    return DAStorage().GlassThicknesses();
}

// Offers a thickness when at least one active product has it, or when it is the current one. The
// product table is filtered and searched once for each other thickness.
void FillGlassThicknessCombo(TImageComboProperties& AProperties, TMemDataTable& AProductTable,
                             int ACurrentThicknessId) {
    TDBGlassThickness& thicknesses = GlassThicknessTable();
    TItemsFill fill(AProperties);
    TWalkedTable walkedProducts(AProductTable);
    TWalkedTable walkedThicknesses(thicknesses);
    AProductTable.SetFiltered(false);
    thicknesses.SetFiltered(false);
    const int id = thicknesses.FieldIndex("Id");
    const int caption =
        thicknesses.FieldIndex(DefaultMeasuringSystem().Metric() ? "MetricText" : "ImperialText");
    for (thicknesses.First(); !thicknesses.Eof(); thicknesses.Next()) {
        const int64_t thicknessId = thicknesses.FieldValue(id).AsInteger();
        // The current thickness needs no product: with ACurrentThicknessId 3, thickness 3 is added
        // at once, while 5 sets the filter GlassThicknessId = 5 and needs an active row.
        bool taken = thicknessId == ACurrentThicknessId;
        if (!taken) {
            AProductTable.SetFilter("GlassThicknessId = " + IntText(thicknessId));
            AProductTable.SetFiltered(true);
            taken = HasActiveRow(AProductTable);
        }
        if (taken)
            AProperties.Add(thicknessId, thicknesses.FieldValue(caption).AsString());
    }
}

// Leaves the product table's filter in force, so a filter the caller has set limits the items; the
// glass type combo below switches it off.
void FillGlassProductCombo(TImageComboProperties& AProperties, TMemDataTable& AProductTable, bool AActiveOnly,
                           int ACurrentProductId) {
    FillFromRows(AProperties, AProductTable, AActiveOnly, ACurrentProductId, "ItemCode", false);
}

void FillGlassTypeCombo(TImageComboProperties& AProperties, TMemDataTable& ATypeTable, bool AActiveOnly,
                        int ACurrentTypeId) {
    FillFromRows(AProperties, ATypeTable, AActiveOnly, ACurrentTypeId, "Description", true);
}

// Offers the types that have an active product of the given thickness; the types' own "IsActive"
// is not looked at.
void FillCatalogueGlassTypeCombo(TImageComboProperties& AProperties, TDBGlassCatalogue& ACatalogue,
                                 int AThicknessId) {
    TItemsFill fill(AProperties);
    TMemDataTable& types = ACatalogue.Types();
    TMemDataTable& products = ACatalogue.Products();
    TWalkedTable walkedProducts(products);
    TWalkedTable walkedTypes(types);
    types.SetFiltered(false);
    // For thickness 6 this reads (GlassThicknessId = 6) AND (IsActive = True). It is set once, and
    // the Locate in the loop relies on searching just the rows that pass it.
    products.SetFilter("(GlassThicknessId = " + IntText(AThicknessId) + ") AND (IsActive = True)");
    products.SetFiltered(true);
    const int id = types.FieldIndex("Id");
    const int description = types.FieldIndex("Description");
    for (types.First(); !types.Eof(); types.Next()) {
        const TDAValue typeId = types.FieldValue(id);
        if (products.Locate("GlassTypeId", typeId))
            AProperties.Add(typeId.AsInteger(), types.FieldValue(description).AsString());
    }
}

void FillEdgeFinishTypeCombo(TImageComboProperties& AProperties, TMemDataTable& AEdgeFinishTable,
                             TEdgeFinishKind AKind, int ACurrentId, bool AActiveOnly) {
    TItemsFill fill(AProperties);
    TWalkedTable walked(AEdgeFinishTable);
    AEdgeFinishTable.SetFiltered(false);
    const int id = AEdgeFinishTable.FieldIndex("Id");
    const int description = AEdgeFinishTable.FieldIndex("Description");
    const int code = AEdgeFinishTable.FieldIndex("ItemCode");
    const int active = AEdgeFinishTable.FieldIndex("IsActive");
    const int mitred = AEdgeFinishTable.FieldIndex("IsMitred");
    // There are only two groups: a kind other than efkMitred lists the finishes that are not
    // mitred. ACurrentId does not bring in a finish of the other group.
    const bool wantMitred = AKind == TEdgeFinishKind::efkMitred;
    for (AEdgeFinishTable.First(); !AEdgeFinishTable.Eof(); AEdgeFinishTable.Next()) {
        if (AEdgeFinishTable.FieldValue(mitred).AsBoolean() != wantMitred)
            continue;
        const int64_t value = AEdgeFinishTable.FieldValue(id).AsInteger();
        if (AActiveOnly && !AEdgeFinishTable.FieldValue(active).AsBoolean() && value != ACurrentId)
            continue;
        const std::string text = AEdgeFinishTable.FieldValue(description).AsString();
        const std::string itemCode = AEdgeFinishTable.FieldValue(code).AsString();
        // Description Polished with code PE gives Polished (PE); a code that is empty or only
        // blanks adds no brackets.
        AProperties.Add(value, Trim(itemCode).empty() ? text : text + " (" + itemCode + ")");
    }
}

void FillDoorRollerTypeCombo(TImageComboProperties& AProperties) {
    TItemsFill fill(AProperties);
    // The six values are fixed here, not read from a table.
    for (int value = 0; value <= 5; ++value)
        AProperties.Add(value, DoorRollerTypeText(value));
}

// --- editors and nullable values -----------------------------------------------------------------

void DateEditToNullable(const TDateEdit& AEdit, TNullableDateTime& AValue) {
    using namespace std::chrono;
    // The edit holds local time and the nullable value UTC, though both use TDateTime. An empty
    // edit, or one whose Date() has no value, resets AValue.
    const TNullableDateTime local = AEdit.IsEmpty() ? TNullableDateTime() : AEdit.Date();
    if (!local) {
        AValue.reset();
        return;
    }
    // The conversion takes whole seconds, so the fraction is split off and added again below:
    // 12:00:00.250 at two hours ahead of UTC becomes 10:00:00 plus 250 ms. With floor the fraction
    // is not negative even before 1970.
    const local_seconds wholeSeconds = floor<seconds>(*local);
    const sys_seconds utc = LocalToUtc(wholeSeconds);
    AValue = TDateTime(duration_cast<milliseconds>(utc.time_since_epoch())) + (*local - wholeSeconds);
}

void NullableToDateEdit(const TNullableDateTime& AValue, TDateEdit& AEdit) {
    using namespace std::chrono;
    if (!AValue) {
        AEdit.Clear();
        return;
    }
    const TDateTime utc = *AValue;
    // Only the clock type changes here, not the number of seconds: the value is relabelled as UTC
    // for UtcToLocal.
    const sys_seconds wholeSeconds{floor<seconds>(utc).time_since_epoch()};
    const local_seconds local = UtcToLocal(wholeSeconds);
    AEdit.SetDate(TDateTime(duration_cast<milliseconds>(local.time_since_epoch())) +
                  (utc - floor<seconds>(utc)));
}

namespace {
// Null and zero differ: null empties AValue, 0 stores 0. The cast expects a value within the range
// of int.
void VariantToNullableInteger(const TVariant& AEditValue, std::optional<int>& AValue) {
    if (AEditValue.IsNull())
        AValue.reset();
    else
        AValue = static_cast<int>(AEditValue.AsInteger());
}
} // namespace

void ComboToNullableInteger(const TComboBox& ACombo, std::optional<int>& AValue) {
    VariantToNullableInteger(ACombo.EditValue(), AValue);
}

void ComboToNullableInteger(const TImageComboBox& ACombo, std::optional<int>& AValue) {
    VariantToNullableInteger(ACombo.EditValue(), AValue);
}

void ComboToNullableInteger(const TLookupComboBox& ACombo, std::optional<int>& AValue) {
    VariantToNullableInteger(ACombo.EditValue(), AValue);
}

// Null goes through Clear(), so SetEditValue() is only given a real value.
void VariantToImageCombo(const TVariant& AValue, TImageComboBox& ACombo) {
    if (AValue.IsNull())
        ACombo.Clear();
    else
        ACombo.SetEditValue(AValue);
}

} // namespace vardell
