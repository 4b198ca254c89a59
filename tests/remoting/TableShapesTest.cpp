/*
 * Checks the list of table shapes in two ways: one test walks through all of them for the rules
 * each must keep, such as fields numbered from 0 and names that occur once, and compares each with
 * the schema it makes. The other looks up a few by name and pins the fields whose positions a
 * client relies on.
 */
#include "remoting/TableShapes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vardell;

namespace {

TEST(TableShapesTest, EveryShapeNumbersItsFieldsInOrderWithUniqueNames) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(AllDAShapes().empty());
    std::set<std::string> shapeNames;
    for (const TDAShape& shape : AllDAShapes()) {
        EXPECT_TRUE(shapeNames.insert(shape.Name).second) << shape.Name;
        ASSERT_FALSE(shape.Fields.empty()) << shape.Name;
        std::set<std::string> fieldNames;
        for (size_t i = 0; i < shape.Fields.size(); ++i) {
            const TDAShapeField& field = shape.Fields[i];
            EXPECT_EQ(field.Index, static_cast<int>(i)) << shape.Name << "." << field.Name;
            std::string lower = field.Name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Names are matched without regard to case, so they must differ in more than case.
            EXPECT_TRUE(fieldNames.insert(lower).second) << shape.Name << "." << field.Name;
            EXPECT_GE(field.Size, 0) << shape.Name << "." << field.Name;
        }
        const TDASchema schema = shape.Schema();
        ASSERT_EQ(schema.Fields.size(), shape.Fields.size()) << shape.Name;
        for (size_t i = 0; i < shape.Fields.size(); ++i) {
            EXPECT_EQ(schema.Fields[i].Name, shape.Fields[i].Name);
            EXPECT_EQ(schema.Fields[i].Type, shape.Fields[i].Type);
            EXPECT_EQ(schema.Fields[i].Size, shape.Fields[i].Size);
        }
        // The addresses are compared: FindDAShape must return the entry of the list itself, not a
        // copy.
        EXPECT_EQ(FindDAShape(shape.Name), &shape);
    }
    EXPECT_EQ(FindDAShape("NoSuchShape"), nullptr);
    EXPECT_EQ(FindDAShape("partmaster"), nullptr); // exact name only
}

TEST(TableShapesTest, KnownShapesHaveTheirFieldsWhereTheClientReadsThem) {
    const TDAShape* partMaster = FindDAShape("PartMaster");
    ASSERT_NE(partMaster, nullptr);
    ASSERT_EQ(partMaster->Fields.size(), 44u);
    EXPECT_STREQ(partMaster->Fields.back().Name, "FinishIds");
    EXPECT_EQ(partMaster->Fields.back().Type, TDAFieldType::WideString);
    // IndexOf ignores case, unlike FindDAShape. The last of 44 fields has index 43.
    EXPECT_EQ(partMaster->Schema().IndexOf("finishids"), 43);

    const TDAShape* image = FindDAShape("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->Fields[6].Name, "Image");
    EXPECT_EQ(image->Fields[6].Type, TDAFieldType::Blob);
    EXPECT_STREQ(image->Fields[7].Name, "Thumbnail");
    EXPECT_EQ(image->Fields[7].Type, TDAFieldType::Blob);

    const TDAShape* surcharge = FindDAShape("QuoteSurcharge");
    ASSERT_NE(surcharge, nullptr);
    // IndexOf gives -1 for a name the schema lacks. This shape has no Id; its two fields form the
    // key together.
    EXPECT_EQ(surcharge->Schema().IndexOf("Id"), -1);
    EXPECT_EQ(surcharge->Fields.size(), 2u);
    for (const TDAShapeField& field : surcharge->Fields)
        EXPECT_EQ(field.Role, TDAFieldRole::Key) << field.Name;
}

} // namespace
