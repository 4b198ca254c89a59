#pragma once
// The row shapes of the data service's tables as data: the field lists of
// remoting/TableShapesIntf.h with their schemas, for code that walks the shapes at run time.

#include "remoting/DataTypes.h"
#include "remoting/TableShapesIntf.h"

#include <string_view>
#include <vector>

namespace vardell {

enum class TDAFieldRole { Key, Data, Calc };

struct TDAShapeField {
    int Index;
    const char* Name;
    TDAFieldType Type;
    int Size;
    TDAFieldRole Role;
};

struct TDAShape {
    const char* Name;
    std::vector<TDAShapeField> Fields;
    // The schema the server sends for a table of this shape.
    TDASchema Schema() const;
};

// Every shape, in the order of VARDELL_ALL_SHAPES.
const std::vector<TDAShape>& AllDAShapes();
// The shape named AName (exact name), or nullptr.
const TDAShape* FindDAShape(std::string_view AName);

} // namespace vardell
