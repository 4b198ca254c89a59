#pragma once
// The rules classes of the typed rows of the server tables. For every row shape of
// remoting/TableShapesIntf.h, T<Shape>DataTableRules implements IDA<Shape> (declared in its unit
// data_access/unitDB<Shape>Client_Intf.h) on the table's current row, with one stream f_<Field>
// per blob field; the list at the end names each one's parent rules class. GeneratedRules.cpp
// defines them all; RegisterGeneratedDataTableRules() registers each under its RID_<Shape>.

#include "data_access/DATypedRowsIntf.h"
#include "data_access/Primitives.h"
#include "data_access/unitDBAccountGlassCatalogueClient_Intf.h"
#include "data_access/unitDBAccountPartMasterClient_Intf.h"
#include "data_access/unitDBContactPriceListClient_Intf.h"
#include "data_access/unitDBCustomReportClient_Intf.h"
#include "data_access/unitDBEmailAttachmentClient_Intf.h"
#include "data_access/unitDBEmailClient_Intf.h"
#include "data_access/unitDBGlassCatalogueClient_Intf.h"
#include "data_access/unitDBGlassEdgeFinishTypeClient_Intf.h"
#include "data_access/unitDBGlassProductClient_Intf.h"
#include "data_access/unitDBGlassThicknessClient_Intf.h"
#include "data_access/unitDBGlassTreatmentClient_Intf.h"
#include "data_access/unitDBGlassTypeCategoryLookupClient_Intf.h"
#include "data_access/unitDBGlassTypeClient_Intf.h"
#include "data_access/unitDBImageClient_Intf.h"
#include "data_access/unitDBPartCatalogueClient_Intf.h"
#include "data_access/unitDBPartCatalogueCutoutClient_Intf.h"
#include "data_access/unitDBPartCatalogueFinishClient_Intf.h"
#include "data_access/unitDBPartMasterClient_Intf.h"
#include "data_access/unitDBPartSeriesClient_Intf.h"
#include "data_access/unitDBPriceListClient_Intf.h"
#include "data_access/unitDBPriceListPriceClient_Intf.h"
#include "data_access/unitDBQuoteNotesClient_Intf.h"
#include "data_access/unitDBQuoteSurchargeClient_Intf.h"
#include "data_access/unitDBQuoteSurchargeMasterAccountClient_Intf.h"

#include "core/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vardell {

enum class TSeekOrigin { Begin, Current, End };

// A small byte stream standing for a blob field. Every change of its content calls
// OnChange, at once or, inside BeginUpdate/EndUpdate, once at the end.
class TDABlobStream {
public:
    std::function<void(TDABlobStream& AStream)> OnChange;

    // Reads up to ACount bytes at the position; returns how many were read.
    size_t Read(void* ABuffer, size_t ACount);
    std::string ReadString(size_t ACount);
    // Writes at the position, growing the stream as needed.
    void Write(const void* ABuffer, size_t ACount);
    void Write(std::string_view ABytes) { Write(ABytes.data(), ABytes.size()); }
    // Moves the position (clamped to 0 .. Size()); returns the new position.
    size_t Seek(int64_t AOffset, TSeekOrigin AOrigin);
    size_t Position() const noexcept { return FPosition; }
    size_t Size() const noexcept { return FBytes.size(); }
    void SetSize(size_t ASize);
    void Clear() { SetSize(0); }
    // Replaces the whole content (one change) and rewinds.
    void LoadFromString(std::string_view ABytes);
    const std::string& Bytes() const noexcept { return FBytes; }

    void BeginUpdate() noexcept { ++FUpdateCount; }
    void EndUpdate();
    // Whether the stream is in the middle of a change of its own.
    bool Changing() const noexcept { return FUpdateCount > 0 || FNotifying; }

    // Replaces the content without calling OnChange (the field's copy), and rewinds.
    void Refill(std::string_view ABytes);

private:
    void Changed();

    std::string FBytes;
    size_t FPosition = 0;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
    bool FNotifying = false;
};

// Field access by position on a table's current row, used by the generated rules classes.
namespace DATypedRow {
int GetInteger(const TMemDataTable& ATable, int AIndex);
std::string GetText(const TMemDataTable& ATable, int AIndex);
bool GetBoolean(const TMemDataTable& ATable, int AIndex);
double GetFloat(const TMemDataTable& ATable, int AIndex);
TDateTime GetDateTime(const TMemDataTable& ATable, int AIndex);
bool GetIsNull(const TMemDataTable& ATable, int AIndex);
void SetValue(TMemDataTable& ATable, int AIndex, const TDAValue& AValue);
void SetIsNull(TMemDataTable& ATable, int AIndex, bool AValue);
// The blob's stream, rewound and (unless it is changing) refilled from the field.
TDABlobStream& GetBlob(const TMemDataTable& ATable, int AIndex, TDABlobStream& AStream);
// Attaches the write-back: a change of AStream is stored into the field while the table is
// in edit or insert state; otherwise it stays in the stream.
void AttachBlob(TMemDataTable& ATable, int AIndex, TDABlobStream& AStream);
} // namespace DATypedRow

// Registers the generated rules class of every row shape under its RID_<Shape>.
void RegisterGeneratedDataTableRules();

} // namespace vardell

// --- Generation -----------------------------------------------------------------------------------

#define VARDELL_DA_GET_Integer GetInteger
#define VARDELL_DA_GET_WideString GetText
#define VARDELL_DA_GET_String GetText
#define VARDELL_DA_GET_Boolean GetBoolean
#define VARDELL_DA_GET_Float GetFloat
#define VARDELL_DA_GET_DateTime GetDateTime

#define VARDELL_DA_MAKE_Integer(V) ::vardell::TDAValue::Integer(V)
#define VARDELL_DA_MAKE_WideString(V) ::vardell::TDAValue::Text(V)
#define VARDELL_DA_MAKE_String(V) ::vardell::TDAValue::Text(V)
#define VARDELL_DA_MAKE_Boolean(V) ::vardell::TDAValue::Boolean(V)
#define VARDELL_DA_MAKE_Float(V) ::vardell::TDAValue::Float(V)
#define VARDELL_DA_MAKE_DateTime(V) ::vardell::TDAValue::DateTime(V)

// The rules class's operations of one field, on the table's current row.
#define VARDELL_DA_RULES_FIELD(AIndex, AName, AType, ASize, ARole)                                           \
    VARDELL_DA_RULES_FIELD_##AType(AIndex, AName, AType)
#define VARDELL_DA_RULES_PLAIN(AIndex, AName, AType)                                                         \
    VARDELL_DA_CTYPE_##AType Get##AName##Value() override {                                                  \
        return ::vardell::DATypedRow::VARDELL_DA_GET_##AType(Table(), AIndex);                               \
    }                                                                                                        \
    void Set##AName##Value(const VARDELL_DA_CTYPE_##AType& AValue) override {                                \
        ::vardell::DATypedRow::SetValue(Table(), AIndex, VARDELL_DA_MAKE_##AType(AValue));                   \
    }                                                                                                        \
    bool Get##AName##IsNull() override {                                                                     \
        return ::vardell::DATypedRow::GetIsNull(Table(), AIndex);                                            \
    }                                                                                                        \
    void Set##AName##IsNull(bool AValue) override {                                                          \
        ::vardell::DATypedRow::SetIsNull(Table(), AIndex, AValue);                                           \
    }
#define VARDELL_DA_RULES_FIELD_Integer VARDELL_DA_RULES_PLAIN
#define VARDELL_DA_RULES_FIELD_WideString VARDELL_DA_RULES_PLAIN
#define VARDELL_DA_RULES_FIELD_String VARDELL_DA_RULES_PLAIN
#define VARDELL_DA_RULES_FIELD_Boolean VARDELL_DA_RULES_PLAIN
#define VARDELL_DA_RULES_FIELD_Float VARDELL_DA_RULES_PLAIN
#define VARDELL_DA_RULES_FIELD_DateTime VARDELL_DA_RULES_PLAIN
#define VARDELL_DA_RULES_FIELD_Blob(AIndex, AName, AType)                                                    \
    ::vardell::TDABlobStream& Get##AName##Value() override {                                                 \
        return ::vardell::DATypedRow::GetBlob(Table(), AIndex, f_##AName);                                   \
    }                                                                                                        \
    bool Get##AName##IsNull() override {                                                                     \
        return ::vardell::DATypedRow::GetIsNull(Table(), AIndex);                                            \
    }                                                                                                        \
    void Set##AName##IsNull(bool AValue) override {                                                          \
        ::vardell::DATypedRow::SetIsNull(Table(), AIndex, AValue);                                           \
    }

// The blob streams of the rules class.
#define VARDELL_DA_STREAM_FIELD(AIndex, AName, AType, ASize, ARole) VARDELL_DA_STREAM_FIELD_##AType(AName)
#define VARDELL_DA_STREAM_FIELD_Integer(AName)
#define VARDELL_DA_STREAM_FIELD_WideString(AName)
#define VARDELL_DA_STREAM_FIELD_String(AName)
#define VARDELL_DA_STREAM_FIELD_Boolean(AName)
#define VARDELL_DA_STREAM_FIELD_Float(AName)
#define VARDELL_DA_STREAM_FIELD_DateTime(AName)
#define VARDELL_DA_STREAM_FIELD_Blob(AName) ::vardell::TDABlobStream f_##AName;

// Declares T<Shape>DataTableRules (parent AParent), in namespace vardell. The constructor and
// destructor (and with them the class's virtual table) are defined once, in GeneratedRules.cpp.
#define VARDELL_DA_DECLARE_RULES(AShape, AParent)                                                            \
    class T##AShape##DataTableRules : public AParent, public IDA##AShape {                                   \
    public:                                                                                                  \
        using TParent = AParent;                                                                             \
        explicit T##AShape##DataTableRules(TMemDataTable& ATable);                                           \
        ~T##AShape##DataTableRules() override;                                                               \
        VARDELL_SHAPE_##AShape(VARDELL_DA_STREAM_FIELD) VARDELL_SHAPE_##AShape(VARDELL_DA_RULES_FIELD)       \
    };

// The constructor attaches the blob streams.
#define VARDELL_DA_ATTACH_FIELD(AIndex, AName, AType, ASize, ARole)                                          \
    VARDELL_DA_ATTACH_FIELD_##AType(AIndex, AName)
#define VARDELL_DA_ATTACH_FIELD_Integer(AIndex, AName)
#define VARDELL_DA_ATTACH_FIELD_WideString(AIndex, AName)
#define VARDELL_DA_ATTACH_FIELD_String(AIndex, AName)
#define VARDELL_DA_ATTACH_FIELD_Boolean(AIndex, AName)
#define VARDELL_DA_ATTACH_FIELD_Float(AIndex, AName)
#define VARDELL_DA_ATTACH_FIELD_DateTime(AIndex, AName)
#define VARDELL_DA_ATTACH_FIELD_Blob(AIndex, AName)                                                          \
    ::vardell::DATypedRow::AttachBlob(ATable, AIndex, f_##AName);

// Defines the constructor and destructor of T<Shape>DataTableRules.
#define VARDELL_DA_DEFINE_TYPED_ROW(AShape)                                                                  \
    T##AShape##DataTableRules::T##AShape##DataTableRules(TMemDataTable& ATable)                              \
        : TParent(ATable){VARDELL_SHAPE_##AShape(                                                            \
              VARDELL_DA_ATTACH_FIELD)} T##AShape##DataTableRules::~T##AShape##DataTableRules() = default;

// --- The rules classes ---------------------------------------------------------------------------

namespace vardell {

VARDELL_DA_DECLARE_RULES(AccountGlassCatalogue, TDataTableRules)
VARDELL_DA_DECLARE_RULES(AccountPartMaster, TDATableRules)
VARDELL_DA_DECLARE_RULES(ContactPriceList, TDATableRules)
VARDELL_DA_DECLARE_RULES(CustomReport, TDATableRules)
VARDELL_DA_DECLARE_RULES(Email, TDATableRules)
VARDELL_DA_DECLARE_RULES(EmailAttachment, TDATableRules)
VARDELL_DA_DECLARE_RULES(GlassCatalogue, TDataTableRules)
VARDELL_DA_DECLARE_RULES(GlassEdgeFinishType, TDATableRules)
VARDELL_DA_DECLARE_RULES(GlassProduct, TDATableRules)
VARDELL_DA_DECLARE_RULES(GlassThickness, TDataTableRules)
VARDELL_DA_DECLARE_RULES(GlassTreatment, TDATableRules)
VARDELL_DA_DECLARE_RULES(GlassType, TDATableRules)
VARDELL_DA_DECLARE_RULES(GlassTypeCategoryLookup, TDataTableRules)
VARDELL_DA_DECLARE_RULES(Image, TDATableRules)
VARDELL_DA_DECLARE_RULES(PartCatalogue, TDATableRules)
VARDELL_DA_DECLARE_RULES(PartCatalogueCutout, TDATableRules)
VARDELL_DA_DECLARE_RULES(PartCatalogueFinish, TDATableRules)
VARDELL_DA_DECLARE_RULES(PartMaster, TDATableRules)
VARDELL_DA_DECLARE_RULES(PartSeries, TDATableRules)
VARDELL_DA_DECLARE_RULES(PriceList, TDATableRules)
VARDELL_DA_DECLARE_RULES(PriceListPrice, TDataTableRules)
VARDELL_DA_DECLARE_RULES(QuoteNotes, TDATableRules)
VARDELL_DA_DECLARE_RULES(QuoteSurcharge, TDataTableRules)
VARDELL_DA_DECLARE_RULES(QuoteSurchargeMasterAccount, TDataTableRules)

} // namespace vardell
