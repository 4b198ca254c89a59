#include "data_access/FilterExpression.h"
#include "data_access/DataAccessErrors.h"
#include "data_access/MemDataTable.h"

#include <gtest/gtest.h>

namespace vardell {
namespace {

TDASchema ReportSchema() {
    return TDASchema{{{"Id", TDAFieldType::Integer, 0},
                      {"Description", TDAFieldType::WideString, 100},
                      {"IsVisible", TDAFieldType::Boolean, 0},
                      {"AdministratorOnly", TDAFieldType::Boolean, 0},
                      {"Weight", TDAFieldType::Float, 0},
                      {"ContactId", TDAFieldType::Integer, 0}}};
}

TDARow Row(int64_t AId, const char* ADescription, bool AVisible, bool AAdminOnly, double AWeight,
           TDAValue AContactId) {
    return {TDAValue::Integer(AId),        TDAValue::Text(ADescription), TDAValue::Boolean(AVisible),
            TDAValue::Boolean(AAdminOnly), TDAValue::Float(AWeight),     std::move(AContactId)};
}

struct TFilterCase {
    const char* Text;
    bool Expected;
};

class FilterExpressionCases : public ::testing::TestWithParam<TFilterCase> {};

// The row: Id 7, "O'Brien", visible, not administrator-only, weight 2.5, contact 5.
TEST_P(FilterExpressionCases, EvaluatesAgainstRow) {
    const TDASchema schema = ReportSchema();
    const TDARow row = Row(7, "O'Brien", true, false, 2.5, TDAValue::Integer(5));
    const auto expression = TFilterExpression::Parse(GetParam().Text, &schema);
    EXPECT_EQ(expression->Evaluate(row, schema), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FilterExpressionCases,
    ::testing::Values(
        TFilterCase{"IsVisible = True", true}, TFilterCase{"IsVisible = False", false},
        TFilterCase{"isvisible = true", true},
        TFilterCase{"(AdministratorOnly = False) AND (IsVisible = True)", true},
        TFilterCase{"(AdministratorOnly = True) AND (IsVisible = True)", false},
        TFilterCase{"(AdministratorOnly = True) or (IsVisible = True)", true},
        TFilterCase{"NOT (IsVisible = True)", false}, TFilterCase{"ContactId = 5", true},
        TFilterCase{"ContactId <> 5", false}, TFilterCase{"ContactId = 6", false},
        TFilterCase{"Id > 6 AND Id < 8", true}, TFilterCase{"Id >= 7 AND Id <= 7", true},
        TFilterCase{"Id < -1", false}, TFilterCase{"Weight = 2.5", true}, TFilterCase{"Weight > 2", true},
        TFilterCase{"Id = 7.0", true}, TFilterCase{"Description = 'O''Brien'", true},
        TFilterCase{"Description = 'o''brien'", false}, TFilterCase{"Description <> 'Smith'", true},
        TFilterCase{"Description IS NOT NULL", true}, TFilterCase{"ContactId IS NULL", false},
        TFilterCase{"ContactId = Null", false}, TFilterCase{"ContactId <> NULL", true},
        // AND binds tighter than OR.
        TFilterCase{"Id = 1 AND Id = 2 OR ContactId = 5", true},
        TFilterCase{"Id = 1 AND (Id = 2 OR ContactId = 5)", false}, TFilterCase{"[ContactId] = 5", true},
        TFilterCase{"5 = ContactId", true}, TFilterCase{"Id = ContactId", false}));

TEST(FilterExpression, ComparisonsWithNullAreFalseExceptTheNullTests) {
    const TDASchema schema = ReportSchema();
    const TDARow row = Row(1, "x", true, false, 0, TDAValue::Null());
    for (const char* text : {"ContactId = 5", "ContactId <> 5", "ContactId < 5", "ContactId > 5"})
        EXPECT_FALSE(TFilterExpression::Parse(text, &schema)->Evaluate(row, schema)) << text;
    EXPECT_TRUE(TFilterExpression::Parse("ContactId IS NULL", &schema)->Evaluate(row, schema));
    EXPECT_TRUE(TFilterExpression::Parse("ContactId = Null", &schema)->Evaluate(row, schema));
    EXPECT_FALSE(TFilterExpression::Parse("ContactId IS NOT NULL", &schema)->Evaluate(row, schema));
}

TEST(FilterExpression, TextThatDoesNotParseRaises) {
    for (const char* text : {"", "IsVisible =", "IsVisible True", "(IsVisible = True", "IsVisible = True)",
                             "Description = 'open", "Id = 1 AND", "Id = 1 OR OR Id = 2", "Id ; 1", "1 = 1",
                             "Id = 12abc", "Id IS 5", "Id = 1; DROP TABLE x"}) {
        EXPECT_THROW(TFilterExpression::Parse(text), EDatabaseError) << text;
    }
}

TEST(FilterExpression, UnknownFieldRaisesAtParseWithSchemaOrAtEvaluation) {
    const TDASchema schema = ReportSchema();
    try {
        TFilterExpression::Parse("Missing = 1", &schema);
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Missing' not found");
    }
    const auto unbound = TFilterExpression::Parse("Missing = 1");
    EXPECT_THROW(unbound->Evaluate(Row(1, "x", true, false, 0, TDAValue::Null()), schema), EDatabaseError);
}

TEST(FilterExpression, TextComparedWithNumberIsATypeMismatchOnceBound) {
    const TDASchema schema = ReportSchema();
    EXPECT_THROW(TFilterExpression::Parse("Description = 5", &schema), EDatabaseError);
    EXPECT_THROW(TFilterExpression::Parse("ContactId = 'five'", &schema), EDatabaseError);
}

TEST(FilterExpression, UnboundNamesResolveAgainstTheSchemaGiven) {
    // The same text used with two schemas that place the field differently.
    const auto expression = TFilterExpression::Parse("ContactId = 5");
    const TDASchema first{{{"ContactId", TDAFieldType::Integer, 0}}};
    const TDASchema second{{{"Id", TDAFieldType::Integer, 0}, {"CONTACTID", TDAFieldType::Integer, 0}}};
    EXPECT_TRUE(expression->Evaluate({TDAValue::Integer(5)}, first));
    EXPECT_TRUE(expression->Evaluate({TDAValue::Integer(1), TDAValue::Integer(5)}, second));
    EXPECT_FALSE(expression->Evaluate({TDAValue::Integer(5), TDAValue::Integer(1)}, second));
    EXPECT_EQ(expression->FieldNames(), std::vector<std::string>{"ContactId"});
}

} // namespace
} // namespace vardell
