/*
 * Turns the macro field lists into one table of shapes, built on first use, that lookups and
 * schemas read.
 */
#include "remoting/TableShapes.h"

namespace vardell {

namespace {

#define VARDELL_SHAPE_FIELD(AIndex, AName, AType, ASize, ARole)                                              \
    TDAShapeField{AIndex, #AName, TDAFieldType::AType, ASize, TDAFieldRole::ARole},
// The field macro is passed without parentheses, so it expands only where the shape's list calls
// F(...).
#define VARDELL_SHAPE_ENTRY(AShape) TDAShape{#AShape, {VARDELL_SHAPE_##AShape(VARDELL_SHAPE_FIELD)}},

std::vector<TDAShape> MakeShapes() {
    return {VARDELL_ALL_SHAPES(VARDELL_SHAPE_ENTRY)};
}

#undef VARDELL_SHAPE_ENTRY
#undef VARDELL_SHAPE_FIELD

} // namespace

TDASchema TDAShape::Schema() const {
    TDASchema schema;
    schema.Fields.reserve(Fields.size());
    for (const TDAShapeField& field : Fields)
        schema.Fields.push_back({field.Name, field.Type, field.Size});
    return schema;
}

const std::vector<TDAShape>& AllDAShapes() {
    // Built once and never changed, so pointers returned by FindDAShape stay valid until program
    // exit.
    static const std::vector<TDAShape> shapes = MakeShapes();
    return shapes;
}

const TDAShape* FindDAShape(std::string_view AName) {
    for (const TDAShape& shape : AllDAShapes())
        if (AName == shape.Name)
            return &shape;
    return nullptr;
}

} // namespace vardell
