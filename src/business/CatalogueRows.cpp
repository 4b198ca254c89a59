/*
 * Builds new design objects from whatever row is current in a catalogue table. Most builders come
 * as a pair: the overload with an Id moves the table's cursor and then hands over to the one that
 * reads the current row. The cursors are shared state, so a builder can change the place of a
 * table its caller is walking, as a glass product does with the type and thickness tables. Stored
 * texts are parsed through ReadStoredText, and the two rebuilds walk their tables inside
 * WithTableHeld while they refill the program-wide lists. Finishes also draw on the session's part
 * catalogues for their separator.
 */
#include "business/CatalogueRows.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Glass.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/Types.h"
#include "entities/PartCatalogueIntf.h"
#include "models/CacheIntf.h"

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

namespace vardell {

namespace {

// Runs ARead, a reader of a stored text of the table's current row. The errors by which the
// readers refuse a damaged text come back as the same class with the table and the row added
// to the message; any other error passes unchanged.
void ReadStoredText(const IDACursor& ATable, const std::function<void()>& ARead) {
    try {
        // ARead must leave the table on the row it reads, because the row id for the message is
        // taken only after the error is caught.
        ARead();
    } catch (const EkwException& e) {
        const std::string message =
            e.Message() + " (" + ATable.TableName() + " row " + std::to_string(ATable.CurrentRowId()) + ")";
        // The exact class is compared, so an error derived from one of these three is not turned
        // into its base class; it reaches the bare throw at the end instead.
        if (typeid(e) == typeid(EXmlParseError)) {
            throw EXmlParseError(message);
        }
        if (typeid(e) == typeid(EConvertError)) {
            throw EConvertError(message);
        }
        if (typeid(e) == typeid(EkwException)) {
            throw EkwException(message);
        }
        // A bare throw passes on the original object with its full class; throwing e by name would
        // cut it down to EkwException.
        throw;
    }
}

// Runs ABuild between PreserveFilter and DisableControls and their undoing (controls first,
// then the filter), also when it raises.
void WithTableHeld(IDACursor& ATable, const std::function<void()>& ABuild) {
    ATable.PreserveFilter();
    ATable.DisableControls();
    try {
        ABuild();
    } catch (...) {
        // The undoing stands twice, here for an error and below for the normal end, so a step
        // added to one place belongs in the other as well.
        ATable.EnableControls();
        ATable.RestoreFilter();
        throw;
    }
    ATable.EnableControls();
    ATable.RestoreFilter();
}

// The first part catalogue of the list with that Id; nullptr when there is none.
std::shared_ptr<IPartCatalogue> FindPartCatalogue(const std::shared_ptr<TPartCatalogueList>& ACatalogues,
                                                  int AId) {
    // A missing list counts as an empty one, which lets callers pass the result of
    // SessionPartCatalogues without a check.
    if (!ACatalogues) {
        return nullptr;
    }
    const auto found = std::find_if(ACatalogues->begin(), ACatalogues->end(), PartCatalogueById(AId));
    return found != ACatalogues->end() ? *found : nullptr;
}

// Null when the session has no data cache; FindPartCatalogue accepts that.
std::shared_ptr<TPartCatalogueList> SessionPartCatalogues() {
    const std::shared_ptr<IDataCache> cache = SessionDataCache();
    return cache ? cache->GetPartCatalogueList() : nullptr;
}

// Gives an empty separator for a catalogue without settings.
std::string ItemCodeSeparator(const IPartCatalogue& ACatalogue) {
    const std::shared_ptr<IPartCatalogueSettings> settings = ACatalogue.GetSettings();
    return settings ? settings->GetItemCodeSeparator() : std::string();
}

} // namespace

// --- Glass ----------------------------------------------------------------------------------------

std::unique_ptr<TGlassThickness> GetGlassThickness(IDAStorageCatalogue& ACatalogue) {
    IDAGlassThickness& row = ACatalogue.GlassThicknessRow();
    auto thickness = std::make_unique<TGlassThickness>();
    thickness->SetId(row.GetIdValue());
    // The imperial value goes first and the metric one second, the same order as for a product's
    // weight.
    thickness->Assign(row.GetValueImperialValue(), row.GetValueMetricValue());
    return thickness;
}

std::unique_ptr<TGlassThickness> GetGlassThickness(IDAStorageCatalogue& ACatalogue, int AId) {
    // This moves the table's shared cursor, so code that is walking the thickness table must not
    // call this overload for another row.
    if (!ACatalogue.GlassThicknessTable().LocateId(AId)) {
        return nullptr;
    }
    return GetGlassThickness(ACatalogue);
}

TGlassThicknessList GetGlassThicknessList(IDAStorageCatalogue& ACatalogue) {
    IDACursor& table = ACatalogue.GlassThicknessTable();
    TGlassThicknessList result;
    // Only the controls are held here, unlike in WithTableHeld: the walk leaves the filter as it
    // is, so there is none to put back.
    table.DisableControls();
    try {
        table.First();
        while (!table.Eof()) {
            // The builder reads the row under the cursor, so Next has to come after it. If a row
            // fails, the thicknesses collected so far are freed with the list.
            result.push_back(GetGlassThickness(ACatalogue));
            table.Next();
        }
    } catch (...) {
        table.EnableControls();
        throw;
    }
    table.EnableControls();
    return result;
}

std::unique_ptr<TGlassType> GetGlassType(IDAStorageCatalogue& ACatalogue) {
    IDAGlassType& row = ACatalogue.GlassTypeRow();
    auto type = std::make_unique<TGlassType>();
    type->SetId(row.GetIdValue());
    type->SetDescription(row.GetDescriptionValue());
    type->SetCategory(row.GetCategoryValue());
    return type;
}

std::unique_ptr<TGlassType> GetGlassType(IDAStorageCatalogue& ACatalogue, int AId) {
    // A glass product is built through this look-up, so reading a product also changes the current
    // row of the type table.
    if (!ACatalogue.GlassTypeTable().LocateId(AId)) {
        return nullptr;
    }
    return GetGlassType(ACatalogue);
}

std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(IDAStorageCatalogue& ACatalogue) {
    IDAGlassEdgeFinishType& row = ACatalogue.GlassEdgeFinishTypeRow();
    auto finish = std::make_unique<TGlassEdgeFinishType>();
    finish->SetId(row.GetIdValue());
    finish->SetDescription(row.GetDescriptionValue());
    finish->SetPrintLabel(row.GetPrintLabelValue());
    finish->SetIsMitred(row.GetIsMitredValue());
    return finish;
}

std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(IDAStorageCatalogue& ACatalogue, int AId) {
    if (!ACatalogue.GlassEdgeFinishTypeTable().LocateId(AId)) {
        return nullptr;
    }
    return GetEdgeFinishType(ACatalogue);
}

std::unique_ptr<TGlassProduct> GetGlassProduct(IDAStorageCatalogue& ACatalogue) {
    IDAGlassProduct& row = ACatalogue.GlassProductRow();
    auto product = std::make_unique<TGlassProduct>();
    product->SetId(row.GetIdValue());
    product->SetItemCode(row.GetItemCodeValue());
    product->Weight().Assign(row.GetWeightImperialValue(), row.GetWeightMetricValue());
    // Both ids are read before the look-ups move the type and thickness tables.
    const int typeId = row.GetGlassTypeIdValue();
    const int thicknessId = row.GetGlassThicknessIdValue();
    // A type or thickness the catalogue does not have leaves the product's own empty one.
    if (std::unique_ptr<TGlassType> type = GetGlassType(ACatalogue, typeId)) {
        product->SetGlassType(std::move(type));
    }
    if (std::unique_ptr<TGlassThickness> thickness = GetGlassThickness(ACatalogue, thicknessId)) {
        product->SetThickness(std::move(thickness));
    }
    return product;
}

std::unique_ptr<TGlassProduct> GetGlassProduct(IDAStorageCatalogue& ACatalogue, int AId) {
    if (!ACatalogue.GlassProductTable().LocateId(AId)) {
        return nullptr;
    }
    return GetGlassProduct(ACatalogue);
}

std::unique_ptr<TGlassProduct> GetGlassProduct(IDAStorageCatalogue& ACatalogue, int AThicknessId,
                                               int AGlassTypeId) {
    // Field names and values are paired by position. Thickness 3 and type 7 look for
    // GlassThicknessId 3 with GlassTypeId 7; both are plain integers, so a swapped pair would
    // compile and search for another product.
    if (!ACatalogue.GlassProductTable().LocateIntegers("GlassThicknessId;GlassTypeId",
                                                       {AThicknessId, AGlassTypeId})) {
        return nullptr;
    }
    return GetGlassProduct(ACatalogue);
}

// --- Parts ----------------------------------------------------------------------------------------

std::unique_ptr<TPart> GetPart(IDAStorageCatalogue& ACatalogue, bool AWantUserOverrides) {
    const IDACursor& table = ACatalogue.PartMasterTable();
    IDAPartMaster& row = ACatalogue.PartMasterRow();
    auto part = std::make_unique<TPart>();
    part->SetId(row.GetIdValue());
    part->SetPartCatalogueId(row.GetPartCatalogueIdValue());
    // The type has to be set before the texts are read, because the properties object that takes
    // the text depends on it.
    part->SetPartType(static_cast<TPartType>(row.GetPartTypeValue()));
    part->SetItemCode(row.GetItemCodeValue());
    part->SetDescription(row.GetDescriptionValue());

    // An override is used only when the caller asks for it and the column is not null. With
    // AWantUserOverrides false, the part's own text is read even where the account has an
    // override.
    const bool overridden = AWantUserOverrides && !row.GetAccountPropertiesIsNull();
    const std::string properties = overridden ? row.GetAccountPropertiesValue() : row.GetPropertiesValue();
    // The column texts are fetched before ReadStoredText starts, so only errors raised while they
    // are parsed get the table and row added.
    const std::string finishIds = row.GetFinishIdsValue();
    ReadStoredText(table, [&] {
        // An undefined part has no properties object to read into.
        if (TPartProperties* target = part->Properties()) {
            target->FromString(properties);
            if (overridden) {
                target->SetUserOverridden(true);
            }
        }
        // These two part types link their second cutout to the first. Both cutouts belong to the
        // same part, so the link does not reach outside it; when either is absent, nothing is
        // linked.
        if (part->PartType() == TPartType::ptGlassHinge || part->PartType() == TPartType::ptGlassClamp) {
            TCutout* adjacent = part->CutoutAdj();
            if (adjacent != nullptr && part->Cutout() != nullptr) {
                adjacent->SetPosition(TCutoutPosition::AlignToAdjacent);
                adjacent->SetAlignToCutout(part->Cutout());
            }
        }
        // The finish ids are parsed under the same guard, so a damaged list also names its row.
        // Any error here discards the whole part, not just its finishes.
        part->Finishes().FromString(finishIds);
    });
    return part;
}

std::unique_ptr<TPart> GetPart(IDAStorageCatalogue& ACatalogue, int AId, bool AWantUserOverrides) {
    if (!ACatalogue.PartMasterTable().LocateId(AId)) {
        return nullptr;
    }
    return GetPart(ACatalogue, AWantUserOverrides);
}

void ReloadPartMaster(IDAStorageCatalogue& ACatalogue) {
    IDACursor& table = ACatalogue.PartMasterTable();
    WithTableHeld(table, [&] {
        // The list is emptied before the first row is read, so during the walk other users of it
        // see a partly filled list.
        const std::shared_ptr<IPartMasterList> list = GetPartMasterList();
        list->Clear();
        // The filter may be dropped here because WithTableHeld has already saved it. From now on
        // the active flag alone decides which rows count.
        table.SetFiltered(false);
        table.First();
        while (!table.Eof()) {
            // Inactive rows are passed over: with rows 1 and 3 active and row 2 not, the list
            // receives two parts.
            if (ACatalogue.PartMasterRow().GetIsActiveValue()) {
                list->Add(GetPart(ACatalogue, true));
            }
            table.Next();
        }
        table.First();
    });
}

std::unique_ptr<TPartFinish> GetPartFinish(IDAStorageCatalogue& ACatalogue) {
    IDAPartCatalogueFinish& row = ACatalogue.PartCatalogueFinishRow();
    auto finish = std::make_unique<TPartFinish>();
    finish->SetId(row.GetIdValue());
    finish->SetFinishCode(row.GetFinishCodeValue());
    finish->SetDescription(row.GetDescriptionValue());
    // The catalogue is looked up through the session, not through ACatalogue's tables. When it is
    // not found, the separator stays as the new finish has it.
    if (const auto catalogue = FindPartCatalogue(SessionPartCatalogues(), row.GetPartCatalogueIdValue())) {
        finish->SetSeperator(ItemCodeSeparator(*catalogue));
    }
    return finish;
}

std::unique_ptr<TPartFinish> GetPartFinish(IDAStorageCatalogue& ACatalogue, int AId) {
    if (!ACatalogue.PartCatalogueFinishTable().LocateId(AId)) {
        return nullptr;
    }
    return GetPartFinish(ACatalogue);
}

void ReloadPartCatalogueFinishMaster(IDAStorageCatalogue& ACatalogue) {
    IDACursor& table = ACatalogue.PartCatalogueFinishTable();
    WithTableHeld(table, [&] {
        table.SetFiltered(false);
        table.First();
        const std::shared_ptr<IPartCatalogueFinishMasterList> list = GetPartCatalogueFinishMasterList();
        list->Clear();
        // The catalogue list is fetched once for the whole walk, whereas GetPartFinish fetches it
        // for each finish it builds.
        const std::shared_ptr<TPartCatalogueList> catalogues = SessionPartCatalogues();
        // The row object is taken once and answers for whichever row is current, so it does not
        // have to be fetched again after Next.
        IDAPartCatalogueFinish& row = ACatalogue.PartCatalogueFinishRow();
        while (!table.Eof()) {
            auto finish = std::make_unique<TPartCatalogueFinish>();
            finish->SetId(row.GetIdValue());
            finish->SetFinishCode(row.GetFinishCodeValue());
            finish->SetDescription(row.GetDescriptionValue());
            // A finish whose catalogue is not found still goes into the list; it only lacks the
            // catalogue's description and separator.
            if (const auto catalogue = FindPartCatalogue(catalogues, row.GetPartCatalogueIdValue())) {
                finish->SetPartCatalogue(catalogue->GetDescription());
                finish->SetSeperator(ItemCodeSeparator(*catalogue));
            }
            list->Add(std::move(finish));
            table.Next();
        }
        table.First();
    });
}

std::unique_ptr<TPartSeries> GetSeries(IDAStorageCatalogue& ACatalogue, ISeriesShower* AShower) {
    IDAPartSeries& row = ACatalogue.PartSeriesRow();
    auto series = std::make_unique<TPartSeries>(nullptr);
    const std::string text = row.GetSeriesDataValue();
    ReadStoredText(ACatalogue.PartSeriesTable(), [&] { series->FromString(text); });
    // This has to follow the reading of the text, which could otherwise replace the row's Id with
    // its own.
    series->SetId(row.GetIdValue());
    series->SetShower(AShower);
    return series;
}

std::unique_ptr<TPartSeries> GetSeries(IDAStorageCatalogue& ACatalogue, ISeriesShower* AShower, int AId) {
    if (!ACatalogue.PartSeriesTable().LocateId(AId)) {
        return nullptr;
    }
    return GetSeries(ACatalogue, AShower);
}

std::unique_ptr<TCutoutBase> GetCutout(IDAStorageCatalogue& ACatalogue) {
    IDAPartCatalogueCutout& row = ACatalogue.PartCatalogueCutoutRow();
    auto cutout = std::make_unique<TCutoutBase>();
    // Both kinds are set before the texts are read, since they decide whether Properties and Inset
    // have an object to give.
    cutout->SetCutoutType(static_cast<TCutoutType>(row.GetCutoutTypeValue()));
    cutout->SetInsetType(static_cast<TCutoutInsetType>(row.GetInsetTypeValue()));
    const std::string properties = row.GetCutoutDataValue();
    const std::string inset = row.GetInsetDataValue();
    ReadStoredText(ACatalogue.PartCatalogueCutoutTable(), [&] {
        // A cutout without a kind (an inset type none) has no object to read the text into.
        if (!properties.empty() && cutout->Properties() != nullptr) {
            cutout->Properties()->FromString(properties);
        }
        if (!inset.empty() && cutout->Inset() != nullptr) {
            cutout->Inset()->FromString(inset);
        }
    });
    cutout->SetCatalogueId(row.GetPartCatalogueIdValue());
    return cutout;
}

} // namespace vardell
