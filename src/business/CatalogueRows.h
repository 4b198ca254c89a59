#pragma once
// The design model's objects made from catalogue rows: each builder reads the current row of
// one table of the table store (or first moves to the row with an Id) and returns a new object
// the caller owns; the two rebuilds fill the program-wide part list and finish list from the
// whole part and finish tables.
//
// The builders that take an Id first move to that row (opening a closed table) and return
// nullptr when there is none; the others read whatever row is current. A stored text (part
// properties and the account's override, finish ids, series, cutout properties and inset) that
// fails to read raises its reader's own error with the table and the row added to the
// message: "... (PartMaster row 17)".

#include "data_access/StorageIntf.h"

#include <memory>
#include <vector>

namespace vardell {

class TGlassThickness;
class TGlassType;
class TGlassProduct;
class TGlassEdgeFinishType;
class TPart;
class TPartFinish;
class TPartSeries;
class TCutoutBase;
class ISeriesShower;

using TGlassThicknessList = std::vector<std::unique_ptr<TGlassThickness>>;

// --- Glass ----------------------------------------------------------------------------------------

// Id, and both values at once (the rounding of a two-value assignment applies).
std::unique_ptr<TGlassThickness> GetGlassThickness(IDAStorageCatalogue& ACatalogue);
std::unique_ptr<TGlassThickness> GetGlassThickness(IDAStorageCatalogue& ACatalogue, int AId);
// One thickness per row the thickness table's filter lets through, in table order; the table is
// left after its last row.
TGlassThicknessList GetGlassThicknessList(IDAStorageCatalogue& ACatalogue);

// Id, description and category.
std::unique_ptr<TGlassType> GetGlassType(IDAStorageCatalogue& ACatalogue);
std::unique_ptr<TGlassType> GetGlassType(IDAStorageCatalogue& ACatalogue, int AId);

// Id, description, print label and the mitre flag; the other values keep their defaults.
std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(IDAStorageCatalogue& ACatalogue);
std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(IDAStorageCatalogue& ACatalogue, int AId);

// Id, item code (upper case), both weights at once, the glass type built by the type table and
// the thickness built by the thickness table for the row's ids (both tables move to them). A
// type or thickness the tables do not have leaves the product's own empty one.
std::unique_ptr<TGlassProduct> GetGlassProduct(IDAStorageCatalogue& ACatalogue);
std::unique_ptr<TGlassProduct> GetGlassProduct(IDAStorageCatalogue& ACatalogue, int AId);
// The product of the first row, through the filter, with that thickness and type.
std::unique_ptr<TGlassProduct> GetGlassProduct(IDAStorageCatalogue& ACatalogue, int AThicknessId,
                                               int AGlassTypeId);

// --- Parts ----------------------------------------------------------------------------------------

// A catalogue part (no parent): Id, catalogue, type (with the properties of the type), item code
// and description; the properties read from the account's override when AWantUserOverrides and
// the row has one (and are then marked as overridden), else from the part's own text; a glass
// hinge's or glass clamp's adjacent cutout aligned to its main cutout; the finish ids offered.
std::unique_ptr<TPart> GetPart(IDAStorageCatalogue& ACatalogue, bool AWantUserOverrides);
std::unique_ptr<TPart> GetPart(IDAStorageCatalogue& ACatalogue, int AId, bool AWantUserOverrides);
// An Id given alone would turn into the overrides flag.
std::unique_ptr<TPart> GetPart(IDAStorageCatalogue& ACatalogue, int AId) = delete;

// Empties the program-wide part list and adds every active row of the part table as a part with
// its overrides, whatever the table's filter; then goes back to the first row. The filter and
// the bound controls are as they were afterwards, also when a row fails (the list then holds
// the parts built before it).
void ReloadPartMaster(IDAStorageCatalogue& ACatalogue);

// Id, finish code, description and the item-code separator of the row's part catalogue in the
// session's part catalogue list (empty when the list does not have it).
std::unique_ptr<TPartFinish> GetPartFinish(IDAStorageCatalogue& ACatalogue);
std::unique_ptr<TPartFinish> GetPartFinish(IDAStorageCatalogue& ACatalogue, int AId);

// Empties the program-wide finish list and adds one finish per row of the finish table,
// whatever its filter, with its catalogue's description and separator (empty when the session's
// part catalogue list does not have the catalogue); then goes back to the first row. Filter and
// controls as for ReloadPartMaster.
void ReloadPartCatalogueFinishMaster(IDAStorageCatalogue& ACatalogue);

// The series read from the row's text, with the row's Id whatever Id the text carries. The
// series is read without a design and then given AShower, so the design does not change what
// is read.
std::unique_ptr<TPartSeries> GetSeries(IDAStorageCatalogue& ACatalogue, ISeriesShower* AShower = nullptr);
std::unique_ptr<TPartSeries> GetSeries(IDAStorageCatalogue& ACatalogue, ISeriesShower* AShower, int AId);

// A library cutout of the current row: kind and inset type, the properties and the inset read
// from their texts when these are not empty (and the kind or type has an object to read them
// into), and the catalogue it belongs to.
std::unique_ptr<TCutoutBase> GetCutout(IDAStorageCatalogue& ACatalogue);

} // namespace vardell
