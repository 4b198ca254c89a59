// Feeds arbitrary text to the catalogue row builders as a row's stored texts. The first byte
// chooses the part type (and the measuring system), the second the cutout kind, the third the
// inset type; the rest is split at 0x1F into the part's properties, the account's override
// (Null when the input has no such piece), the finish ids, the series, the cutout's properties
// and its inset. The rows are one-row memory tables with the generated rules, behind a small
// catalogue of this file (no server).
//
// A damaged text must be refused with the program's own error, never a developer exception or
// a foreign one; a refused part or series text names its table and row; the rebuild of the part
// list leaves the table's filter and controls as they were, whatever happens.
#include "business/CatalogueRows.h"
#include "business/CutoutShape.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/TestDataCache.h"
#include "core/Types.h"
#include "core/ZRValue.h"
#include "data_access/DATypedRows.h"
#include "data_access/MemDataTable.h"
#include "remoting/TableShapes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr int cPartTypeCount = static_cast<int>(TPartType::ptStockPanel) + 1;
constexpr int cCutoutTypeCount = static_cast<int>(TCutoutType::ctDoubleKeyHole) + 1;
constexpr int cInsetTypeCount = static_cast<int>(TCutoutInsetType::citRake) + 1;
constexpr int cRowId = 1;

// A cursor over a memory table, with a filter stack of its own.
class TMemCursor : public IDACursor {
public:
    TMemCursor(const char* AShape, const char* ARulesId)
        : FName(AShape) {
        FTable.SetBusinessRulesID(ARulesId);
        FTable.LoadFromData(TDATableData{AShape, FindDAShape(AShape)->Schema(), {}});
    }

    TMemDataTable& Table() noexcept { return FTable; }
    template <class I>
    I& Row() {
        return dynamic_cast<I&>(*FTable.BusinessRules());
    }
    // Replaces the rows with one row of the named values (the other fields Null).
    void Load(const std::vector<std::pair<const char*, TDAValue>>& AValues) {
        const TDASchema schema = FindDAShape(FName)->Schema();
        TDARow row(schema.Fields.size());
        for (const auto& [name, value] : AValues)
            row[static_cast<size_t>(schema.IndexOf(name))] = value;
        FTable.LoadFromData(TDATableData{FName, schema, {row}});
    }
    bool Balanced() const noexcept { return FFilters.empty() && !FTable.ControlsDisabled(); }

    const std::string& TableName() const override { return FName; }
    int CurrentRowId() const override {
        if (!FTable.Active() || FTable.Eof())
            return 0;
        const TDAValue& id = FTable.FieldByName("Id");
        return id.IsInteger() ? static_cast<int>(id.AsInteger()) : 0;
    }
    bool LocateId(int AId) override { return FTable.Locate("Id", TDAValue::Integer(AId)); }
    bool LocateIntegers(std::string_view AKeyFields, const std::vector<int>& AValues) override {
        std::vector<TDAValue> values;
        for (int value : AValues)
            values.push_back(TDAValue::Integer(value));
        return FTable.Locate(AKeyFields, values);
    }
    bool LocateFloat(std::string_view AFieldName, double AValue) override {
        return FTable.Locate(AFieldName, TDAValue::Float(AValue));
    }
    void First() override { FTable.First(); }
    void Next() override { FTable.Next(); }
    bool Eof() const override { return FTable.Eof(); }
    void PreserveFilter() override { FFilters.emplace_back(FTable.Filter(), FTable.Filtered()); }
    void RestoreFilter() override {
        if (FFilters.empty())
            std::abort();
        const auto [filter, filtered] = FFilters.back();
        FFilters.pop_back();
        FTable.SetFiltered(false);
        FTable.SetFilter(filter);
        FTable.SetFiltered(filtered);
    }
    void SetFiltered(bool AValue) override { FTable.SetFiltered(AValue); }
    void DisableControls() override { FTable.DisableControls(); }
    void EnableControls() override { FTable.EnableControls(); }

private:
    std::string FName;
    TMemDataTable FTable{nullptr};
    std::vector<std::pair<std::string, bool>> FFilters;
};

class TFuzzCatalogue : public IDAStorageCatalogue {
public:
    TMemCursor Thicknesses{"GlassThickness", RID_GlassThickness};
    TMemCursor Types{"GlassType", RID_GlassType};
    TMemCursor Products{"GlassProduct", RID_GlassProduct};
    TMemCursor EdgeFinishes{"GlassEdgeFinishType", RID_GlassEdgeFinishType};
    TMemCursor Treatments{"GlassTreatment", RID_GlassTreatment};
    TMemCursor Parts{"PartMaster", RID_PartMaster};
    TMemCursor Finishes{"PartCatalogueFinish", RID_PartCatalogueFinish};
    TMemCursor Series{"PartSeries", RID_PartSeries};
    TMemCursor Cutouts{"PartCatalogueCutout", RID_PartCatalogueCutout};

    IDACursor& GlassThicknessTable() override { return Thicknesses; }
    IDAGlassThickness& GlassThicknessRow() override { return Thicknesses.Row<IDAGlassThickness>(); }
    IDACursor& GlassTypeTable() override { return Types; }
    IDAGlassType& GlassTypeRow() override { return Types.Row<IDAGlassType>(); }
    IDACursor& GlassProductTable() override { return Products; }
    IDAGlassProduct& GlassProductRow() override { return Products.Row<IDAGlassProduct>(); }
    IDACursor& GlassEdgeFinishTypeTable() override { return EdgeFinishes; }
    IDAGlassEdgeFinishType& GlassEdgeFinishTypeRow() override {
        return EdgeFinishes.Row<IDAGlassEdgeFinishType>();
    }
    IDACursor& GlassTreatmentTable() override { return Treatments; }
    IDAGlassTreatment& GlassTreatmentRow() override { return Treatments.Row<IDAGlassTreatment>(); }
    IDACursor& PartMasterTable() override { return Parts; }
    IDAPartMaster& PartMasterRow() override { return Parts.Row<IDAPartMaster>(); }
    IDACursor& PartCatalogueFinishTable() override { return Finishes; }
    IDAPartCatalogueFinish& PartCatalogueFinishRow() override {
        return Finishes.Row<IDAPartCatalogueFinish>();
    }
    IDACursor& PartSeriesTable() override { return Series; }
    IDAPartSeries& PartSeriesRow() override { return Series.Row<IDAPartSeries>(); }
    IDACursor& PartCatalogueCutoutTable() override { return Cutouts; }
    IDAPartCatalogueCutout& PartCatalogueCutoutRow() override {
        return Cutouts.Row<IDAPartCatalogueCutout>();
    }
};

// The rules classes take the session data cache from the program's container, and the rebuild
// fills the program-wide part list; both are set up once.
TContainer& Setup() {
    static TContainer lists;
    static const bool done = [] {
        auto cache = std::make_shared<TTestDataCache<>>();
        GlobalContainer().Register<IDataCache>(
            [cache] { return std::static_pointer_cast<IDataCache>(cache); }, TLifetime::Singleton);
        GlobalContainer().Build();
        RegisterGeneratedDataTableRules();
        RegisterPartMasterLists(lists);
        lists.Build();
        ResetPartMasterLists(&lists);
        return true;
    }();
    (void)done;
    return lists;
}

// Runs ABuild; the program's own refusal is fine (and must name the row when ARowSuffix is
// given and the refusal is a reader's), anything else stops the run.
void Refused(const std::function<void()>& ABuild, const std::string& ARowSuffix) {
    try {
        ABuild();
    } catch (const EkwDeveloperException&) {
        std::abort();
    } catch (const EkwException& e) {
        const bool reader = dynamic_cast<const EXmlParseError*>(&e) != nullptr ||
                            dynamic_cast<const EConvertError*>(&e) != nullptr;
        if (reader && !ARowSuffix.empty() && e.Message().find(ARowSuffix) == std::string::npos)
            std::abort();
    } catch (...) {
        std::abort();
    }
}

std::vector<std::string> Pieces(const std::string& AText) {
    std::vector<std::string> pieces(1);
    for (char c : AText) {
        if (c == '\x1f')
            pieces.emplace_back();
        else
            pieces.back().push_back(c);
    }
    return pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    if (ASize < 3)
        return 0;
    Setup();
    const int partType = AData[0] % cPartTypeCount;
    DefaultMeasuringSystem().SetMetric((AData[0] / cPartTypeCount) % 2 == 1);
    const int cutoutType = AData[1] % cCutoutTypeCount;
    const int insetType = AData[2] % cInsetTypeCount;
    std::vector<std::string> pieces =
        Pieces(std::string(reinterpret_cast<const char*>(AData + 3), ASize - 3));
    const bool hasOverride = pieces.size() > 1;
    pieces.resize(6);

    TFuzzCatalogue catalogue;
    catalogue.Parts.Load({{"Id", TDAValue::Integer(cRowId)},
                          {"PartCatalogueId", TDAValue::Integer(2)},
                          {"PartType", TDAValue::Integer(partType)},
                          {"ItemCode", TDAValue::Text("FZ-1")},
                          {"Properties", TDAValue::Text(pieces[0])},
                          {"IsActive", TDAValue::Boolean(true)},
                          {"AccountProperties", hasOverride ? TDAValue::Text(pieces[1]) : TDAValue::Null()},
                          {"FinishIds", TDAValue::Text(pieces[2])}});
    catalogue.Series.Load({{"Id", TDAValue::Integer(cRowId)}, {"SeriesData", TDAValue::Text(pieces[3])}});
    catalogue.Cutouts.Load({{"Id", TDAValue::Integer(cRowId)},
                            {"PartCatalogueId", TDAValue::Integer(2)},
                            {"CutoutType", TDAValue::Integer(cutoutType)},
                            {"CutoutData", TDAValue::Text(pieces[4])},
                            {"InsetType", TDAValue::Integer(insetType)},
                            {"InsetData", TDAValue::Text(pieces[5])}});

    const std::string partRow = "(PartMaster row 1)";
    for (const bool overrides : {true, false})
        Refused(
            [&] {
                const std::unique_ptr<TPart> part = GetPart(catalogue, cRowId, overrides);
                if (!part || part->Id() != cRowId)
                    std::abort();
            },
            partRow);

    catalogue.Parts.Table().SetFilter("IsActive = False");
    catalogue.Parts.Table().SetFiltered(true);
    Refused([&] { ReloadPartMaster(catalogue); }, partRow);
    if (!catalogue.Parts.Balanced() || !catalogue.Parts.Table().Filtered() ||
        catalogue.Parts.Table().Filter() != "IsActive = False")
        std::abort();
    GetPartMasterList()->Clear();

    Refused(
        [&] {
            const std::unique_ptr<TPartSeries> series = GetSeries(catalogue, nullptr, cRowId);
            if (!series || series->Id() != cRowId)
                std::abort();
        },
        "(PartSeries row 1)");

    // A kind or inset type without a class is refused by the setter, before any text is read.
    Refused(
        [&] {
            const std::unique_ptr<TCutoutBase> cutout = GetCutout(catalogue);
            if (!cutout || cutout->CatalogueId() != 2)
                std::abort();
        },
        "");
    return 0;
}
