#pragma once
// The interfaces of the typed rows of the server tables. For every row shape of
// remoting/TableShapesIntf.h a unit data_access/unitDB<Shape>Client_Intf.h declares, through
// the macro here:
//   - IDA<Shape>: per field, in field order, Get<Name>Value, Set<Name>Value (not for blobs),
//     Get<Name>IsNull and Set<Name>IsNull (True makes the field Null; False does nothing).
//     A blob's Get<Name>Value returns its stream (TDABlobStream).
//   - RID_<Shape>: the identifier a table names to get the rules class implementing it.
// The rules classes themselves are declared in data_access/DATypedRows.h.
//
// C++ types: Integer int, WideString and String std::string, Boolean bool, Float double,
// DateTime TDateTime; a Null field reads as 0, "", False or the zero date-time.

#include "core/DateTime.h"
#include "remoting/TableShapesIntf.h"

#include <string>

namespace vardell {

class TDABlobStream; // the stream of a blob field (data_access/DATypedRows.h)

} // namespace vardell

#define VARDELL_DA_CTYPE_Integer int
#define VARDELL_DA_CTYPE_WideString std::string
#define VARDELL_DA_CTYPE_String std::string
#define VARDELL_DA_CTYPE_Boolean bool
#define VARDELL_DA_CTYPE_Float double
#define VARDELL_DA_CTYPE_DateTime ::vardell::TDateTime

// The interface's operations of one field.
#define VARDELL_DA_INTF_FIELD(AIndex, AName, AType, ASize, ARole) VARDELL_DA_INTF_FIELD_##AType(AName, AType)
#define VARDELL_DA_INTF_PLAIN(AName, AType)                                                                  \
    virtual VARDELL_DA_CTYPE_##AType Get##AName##Value() = 0;                                                \
    virtual void Set##AName##Value(const VARDELL_DA_CTYPE_##AType& AValue) = 0;                              \
    virtual bool Get##AName##IsNull() = 0;                                                                   \
    virtual void Set##AName##IsNull(bool AValue) = 0;
#define VARDELL_DA_INTF_FIELD_Integer VARDELL_DA_INTF_PLAIN
#define VARDELL_DA_INTF_FIELD_WideString VARDELL_DA_INTF_PLAIN
#define VARDELL_DA_INTF_FIELD_String VARDELL_DA_INTF_PLAIN
#define VARDELL_DA_INTF_FIELD_Boolean VARDELL_DA_INTF_PLAIN
#define VARDELL_DA_INTF_FIELD_Float VARDELL_DA_INTF_PLAIN
#define VARDELL_DA_INTF_FIELD_DateTime VARDELL_DA_INTF_PLAIN
#define VARDELL_DA_INTF_FIELD_Blob(AName, AType)                                                             \
    virtual ::vardell::TDABlobStream& Get##AName##Value() = 0;                                               \
    virtual bool Get##AName##IsNull() = 0;                                                                   \
    virtual void Set##AName##IsNull(bool AValue) = 0;

// Declares IDA<Shape> and RID_<Shape>.
#define VARDELL_DA_DECLARE_ROW_INTF(AShape, ARulesId)                                                        \
    namespace vardell {                                                                                      \
    inline constexpr const char* RID_##AShape = ARulesId;                                                    \
    class IDA##AShape {                                                                                      \
    public:                                                                                                  \
        virtual ~IDA##AShape() = default;                                                                    \
        VARDELL_SHAPE_##AShape(VARDELL_DA_INTF_FIELD)                                                        \
    };                                                                                                       \
    }
