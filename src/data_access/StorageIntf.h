#pragma once
// The table store as the design model's side reaches it (that side may include interface
// headers only): a cursor over each catalogue table with the table's typed current row, and
// the rebuilds of the program-wide part and finish lists that the store runs while it
// initialises.

#include "data_access/unitDBGlassEdgeFinishTypeClient_Intf.h"
#include "data_access/unitDBGlassProductClient_Intf.h"
#include "data_access/unitDBGlassThicknessClient_Intf.h"
#include "data_access/unitDBGlassTreatmentClient_Intf.h"
#include "data_access/unitDBGlassTypeClient_Intf.h"
#include "data_access/unitDBPartCatalogueCutoutClient_Intf.h"
#include "data_access/unitDBPartCatalogueFinishClient_Intf.h"
#include "data_access/unitDBPartMasterClient_Intf.h"
#include "data_access/unitDBPartSeriesClient_Intf.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

// Moving over the rows of one table; the table's typed row reads and writes the current one.
class IDACursor {
public:
    virtual ~IDACursor() = default;
    // The server table, for messages.
    virtual const std::string& TableName() const = 0;
    // The "Id" of the current row; 0 when there is none or it is null.
    virtual int CurrentRowId() const = 0;
    // Opens the table when it is closed and moves to the row whose "Id" is AId.
    virtual bool LocateId(int AId) = 0;
    // Moves to the first row, through the filter, whose fields named in AKeyFields ("A;B")
    // hold exactly the integers AValues.
    virtual bool LocateIntegers(std::string_view AKeyFields, const std::vector<int>& AValues) = 0;
    // Moves to the first row, through the filter, whose floating field AFieldName holds
    // exactly AValue.
    virtual bool LocateFloat(std::string_view AFieldName, double AValue) = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // A stack of filters: PreserveFilter saves the filter text and flag, RestoreFilter puts
    // the last saved ones back.
    virtual void PreserveFilter() = 0;
    virtual void RestoreFilter() = 0;
    virtual void SetFiltered(bool AValue) = 0;
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;
};

// The catalogue tables of the store, each with its typed current row.
class IDAStorageCatalogue {
public:
    virtual ~IDAStorageCatalogue() = default;
    virtual IDACursor& GlassThicknessTable() = 0;
    virtual IDAGlassThickness& GlassThicknessRow() = 0;
    // The tables of the account's current glass catalogue.
    virtual IDACursor& GlassTypeTable() = 0;
    virtual IDAGlassType& GlassTypeRow() = 0;
    virtual IDACursor& GlassProductTable() = 0;
    virtual IDAGlassProduct& GlassProductRow() = 0;
    virtual IDACursor& GlassEdgeFinishTypeTable() = 0;
    virtual IDAGlassEdgeFinishType& GlassEdgeFinishTypeRow() = 0;
    virtual IDACursor& GlassTreatmentTable() = 0;
    virtual IDAGlassTreatment& GlassTreatmentRow() = 0;
    virtual IDACursor& PartMasterTable() = 0;
    virtual IDAPartMaster& PartMasterRow() = 0;
    virtual IDACursor& PartCatalogueFinishTable() = 0;
    virtual IDAPartCatalogueFinish& PartCatalogueFinishRow() = 0;
    virtual IDACursor& PartSeriesTable() = 0;
    virtual IDAPartSeries& PartSeriesRow() = 0;
    virtual IDACursor& PartCatalogueCutoutTable() = 0;
    virtual IDAPartCatalogueCutout& PartCatalogueCutoutRow() = 0;
};

// A rebuild of a program-wide list from the store's tables.
using TDACatalogueRebuild = std::function<void(IDAStorageCatalogue& ACatalogue)>;

} // namespace vardell
