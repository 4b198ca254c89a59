/*
 * Runs filter texts through parsing and evaluation and checks the results, mostly as tables of
 * text and expected outcome. A text is parsed once, with or without a schema, and the expression
 * is then evaluated against a row whose values are matched to the schema by position. Given a
 * schema, parsing already refuses unknown fields and mismatched types; without one, names are
 * looked up at evaluation. The second half covers LIKE, its pattern matcher and the quoting that
 * turns arbitrary text into a literal.
 */
#include "data_access/FilterExpression.h"
#include "data_access/DataAccessErrors.h"
#include "data_access/MemDataTable.h"

#include <gtest/gtest.h>

namespace vardell {
namespace {

// Field order matters here: a row carries no names, so Row() must list its values in exactly this
// sequence.
TDASchema ReportSchema() {
    return TDASchema{{{"Id", TDAFieldType::Integer, 0},
                      {"Description", TDAFieldType::WideString, 100},
                      {"IsVisible", TDAFieldType::Boolean, 0},
                      {"AdministratorOnly", TDAFieldType::Boolean, 0},
                      {"Weight", TDAFieldType::Float, 0},
                      {"ContactId", TDAFieldType::Integer, 0}}};
}

// Builds a row for ReportSchema. The contact comes in as a ready value rather than a number so
// that a test can pass Null for it.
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
    // The schema goes in at parse and again at evaluation; the expression reads the row by the
    // positions of the schema it is given.
    const auto expression = TFilterExpression::Parse(GetParam().Text, &schema);
    EXPECT_EQ(expression->Evaluate(row, schema), GetParam().Expected) << GetParam().Text;
}

// Field names, keywords and True ignore case, while text compared with "=" does not: 'o''brien'
// fails on "O'Brien". On this row "Id = 1 AND Id = 2 OR ContactId = 5" is (false AND false) OR
// true, so true; with the brackets moved it is false AND (false OR true), so false. "Id = 7.0"
// shows an integer field comparing equal to a decimal literal.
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

// With a Null contact both "= 5" and "<> 5" are false, so on Null the one operator is not the
// negation of the other. Code that wants the Null rows as well must ask for them.
TEST(FilterExpression, ComparisonsWithNullAreFalseExceptTheNullTests) {
    const TDASchema schema = ReportSchema();
    const TDARow row = Row(1, "x", true, false, 0, TDAValue::Null());
    for (const char* text : {"ContactId = 5", "ContactId <> 5", "ContactId < 5", "ContactId > 5"})
        EXPECT_FALSE(TFilterExpression::Parse(text, &schema)->Evaluate(row, schema)) << text;
    EXPECT_TRUE(TFilterExpression::Parse("ContactId IS NULL", &schema)->Evaluate(row, schema));
    // Written against the word Null, "=" acts as the IS NULL test instead of a comparison that is
    // false on Null.
    EXPECT_TRUE(TFilterExpression::Parse("ContactId = Null", &schema)->Evaluate(row, schema));
    EXPECT_FALSE(TFilterExpression::Parse("ContactId IS NOT NULL", &schema)->Evaluate(row, schema));
}

TEST(FilterExpression, TextThatDoesNotParseRaises) {
    // An empty text is an error too, not a filter that lets every row through. "1 = 1" is refused
    // because a comparison needs a field on one side, and text left over after a complete
    // condition is refused as well.
    for (const char* text : {"", "IsVisible =", "IsVisible True", "(IsVisible = True", "IsVisible = True)",
                             "Description = 'open", "Id = 1 AND", "Id = 1 OR OR Id = 2", "Id ; 1", "1 = 1",
                             "Id = 12abc", "Id IS 5", "Id = 1; DROP TABLE x"}) {
        // Without a schema no field can be unknown or of the wrong type, so these errors come from
        // the form of the text alone.
        EXPECT_THROW(TFilterExpression::Parse(text), EDatabaseError) << text;
    }
}

TEST(FilterExpression, UnknownFieldRaisesAtParseWithSchemaOrAtEvaluation) {
    const TDASchema schema = ReportSchema();
    try {
        TFilterExpression::Parse("Missing = 1", &schema);
        // FAIL() returns from the test instead of throwing, so the handler below cannot mistake it
        // for the expected error.
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Missing' not found");
    }
    // Parsing without a schema accepts the name unresolved; the same mistake then surfaces only
    // when a row is evaluated.
    const auto unbound = TFilterExpression::Parse("Missing = 1");
    EXPECT_THROW(unbound->Evaluate(Row(1, "x", true, false, 0, TDAValue::Null()), schema), EDatabaseError);
}

// The kind of the literal is held against the type of the field while parsing, before there is a
// row, and the mismatch counts in both directions: a number for a text field and a text for an
// integer field.
TEST(FilterExpression, TextComparedWithNumberIsATypeMismatchOnceBound) {
    const TDASchema schema = ReportSchema();
    EXPECT_THROW(TFilterExpression::Parse("Description = 5", &schema), EDatabaseError);
    EXPECT_THROW(TFilterExpression::Parse("ContactId = 'five'", &schema), EDatabaseError);
}

TEST(FilterExpression, UnboundNamesResolveAgainstTheSchemaGiven) {
    // The same text used with two schemas that place the field differently.
    const auto expression = TFilterExpression::Parse("ContactId = 5");
    const TDASchema first{{{"ContactId", TDAFieldType::Integer, 0}}};
    // Here the field sits at index 1 and is spelled in capitals. An expression that remembered
    // index 0 from the first schema would read Id instead.
    const TDASchema second{{{"Id", TDAFieldType::Integer, 0}, {"CONTACTID", TDAFieldType::Integer, 0}}};
    EXPECT_TRUE(expression->Evaluate({TDAValue::Integer(5)}, first));
    EXPECT_TRUE(expression->Evaluate({TDAValue::Integer(1), TDAValue::Integer(5)}, second));
    // The values of the line above swapped: Id is 5 but the contact is 1, so a true result would
    // mean that the wrong column was read.
    EXPECT_FALSE(expression->Evaluate({TDAValue::Integer(5), TDAValue::Integer(1)}, second));
    // The name comes back as the filter text spells it, not as "CONTACTID" from the schema last
    // used.
    EXPECT_EQ(expression->FieldNames(), std::vector<std::string>{"ContactId"});
}

} // namespace
} // namespace vardell

namespace vardell {
namespace {

// Text is the value being tested and Pattern the right side of LIKE, unquoted; the test adds the
// quotes itself.
struct TLikeCase {
    const char* Text;
    const char* Pattern;
    bool Expected;
};

class LikeMatchCases : public ::testing::TestWithParam<TLikeCase> {};

// The same case once through the matcher and once as a filter over a text field, so the filter
// cannot drift from the matcher.
TEST_P(LikeMatchCases, MatchesAsTheFilterDoes) {
    const TLikeCase& c = GetParam();
    EXPECT_EQ(TFilterExpression::LikeMatches(c.Text, c.Pattern), c.Expected) << c.Text << " LIKE " << c.Pattern;
    const TDASchema schema{{{"Code", TDAFieldType::WideString, 50}}};
    // Quoting doubles any quote inside the pattern, so %o'brien% goes in as '%o''brien%'. Pasted
    // in raw, the pattern would end at its own quote and the text would not parse.
    const std::string filter = "Code LIKE " + TFilterExpression::QuotedLiteral(c.Pattern);
    EXPECT_EQ(TFilterExpression::Parse(filter, &schema)->Evaluate({TDAValue::Text(c.Text)}, schema), c.Expected)
        << filter << " on " << c.Text;
}

// "%abd" on "abcabd" needs the matcher to go back: the "ab" at the start is followed by "c", so
// the "%" has to grow to three characters before "abd" fits. A character of several bytes takes a
// single "_", which is why "caf_" matches a text of five bytes and "caf__" does not. The literal
// ending in "5" is split in two because a hex escape would otherwise take the 5 as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Patterns, LikeMatchCases,
    ::testing::Values(
        // "%": any run, none included.
        TLikeCase{"HG-100", "%", true}, TLikeCase{"", "%", true}, TLikeCase{"", "%%", true},
        TLikeCase{"HG-100", "HG%", true}, TLikeCase{"HG-100", "%100", true}, TLikeCase{"HG-100", "%G-1%", true},
        TLikeCase{"HG-100", "%G1%", false}, TLikeCase{"HG-100", "HG", false}, TLikeCase{"HG-100", "%101", false},
        TLikeCase{"abcabd", "%abd", true}, TLikeCase{"abcab", "%abd", false}, TLikeCase{"aXbXc", "a%b%c", true},
        TLikeCase{"ac", "a%b%c", false}, TLikeCase{"", "", true}, TLikeCase{"x", "", false},
        // "_": exactly one character, a multi-byte one counting as one.
        TLikeCase{"HG-100", "HG_100", true}, TLikeCase{"HG100", "HG_100", false}, TLikeCase{"HG--100", "HG_100", false},
        TLikeCase{"_", "_", true}, TLikeCase{"", "_", false}, TLikeCase{"\xC3\xA9", "_", true},
        TLikeCase{"caf\xC3\xA9", "caf_", true}, TLikeCase{"caf\xC3\xA9", "caf__", false},
        TLikeCase{"\xE2\x82\xAC" "5", "__", true},
        // Case: letters of either case, Latin, Greek and Cyrillic; other characters exactly.
        TLikeCase{"Wall Hinge", "%wall hinge%", true}, TLikeCase{"wall hinge", "%WALL%", true},
        TLikeCase{"\xC3\x89TAIN", "%\xC3\xA9tain", true}, TLikeCase{"\xCE\xA9mega", "\xCF\x89%", true},
        TLikeCase{"\xD0\x94\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C", "\xD0\xB4\xD0\x92%", true},
        TLikeCase{"1/2\"", "%1/2\"%", true}, TLikeCase{"1/2", "%1-2%", false},
        // Quotes are plain characters of the pattern once the literal is read.
        TLikeCase{"O'Brien clamp", "%o'brien%", true}, TLikeCase{"O''Brien", "%o'brien%", false},
        TLikeCase{"It's '90", "%'9%", true}, TLikeCase{"'", "%'%", true}, TLikeCase{"Obrien", "%'%", false},
        // "%" and "_" in the pattern stay wildcards.
        TLikeCase{"50% off", "%50%%", true}, TLikeCase{"500 off", "%50%%", true}));

TEST(FilterExpression, LikeCombinesWithTheOtherConditions) {
    const TDASchema schema{{{"ItemCode", TDAFieldType::WideString, 50},
                            {"Description", TDAFieldType::WideString, 100},
                            {"PartType", TDAFieldType::Integer, 0}}};
    // Mixes bracketed OR groups with AND, and LIKE in both spellings, so precedence, keyword case
    // and doubled quotes are tried together in one text.
    const auto filter = TFilterExpression::Parse(
        "(PartType = 1 OR PartType = 2) AND (PartType <> 18) AND "
        "((ItemCode like '%o''c%') OR (Description LIKE '%o''c%'))",
        &schema);
    struct TRowCase {
        const char* ItemCode;
        const char* Description;
        int PartType;
        bool Expected;
    };
    // The first row passes through its description and the second through its item code. The third
    // has a matching description but part type 3, which the first group rejects; the fourth has an
    // allowed type but no quote before the "c".
    for (const TRowCase& row : {TRowCase{"H-1", "Five O'Clock handle", 1, true},
                                TRowCase{"O'C-2", "Hinge", 2, true},
                                TRowCase{"H-3", "Five O'Clock handle", 3, false},
                                TRowCase{"H-4", "Oclock", 1, false}}) {
        const TDARow values{TDAValue::Text(row.ItemCode), TDAValue::Text(row.Description),
                            TDAValue::Integer(row.PartType)};
        EXPECT_EQ(filter->Evaluate(values, schema), row.Expected) << row.ItemCode;
    }
    // A name is listed once for each place it occurs, in the order of the text, so callers that
    // want distinct fields must remove the repeats.
    EXPECT_EQ(filter->FieldNames(),
              (std::vector<std::string>{"PartType", "PartType", "PartType", "ItemCode", "Description"}));
}

// "%" matches an empty text but not a Null, so LIKE '%' works as a test for a value being there.
// NOT turns the result round: "Abc" matches 'a%' regardless of case and is therefore rejected.
TEST(FilterExpression, LikeOnANullIsFalseAndNotLikeIsItsNegation) {
    const TDASchema schema{{{"Code", TDAFieldType::WideString, 50}}};
    const auto like = TFilterExpression::Parse("Code LIKE '%'", &schema);
    const auto notLike = TFilterExpression::Parse("NOT (Code LIKE 'a%')", &schema);
    EXPECT_FALSE(like->Evaluate({TDAValue::Null()}, schema));
    EXPECT_TRUE(like->Evaluate({TDAValue::Text("")}, schema));
    EXPECT_FALSE(notLike->Evaluate({TDAValue::Text("Abc")}, schema));
    EXPECT_TRUE(notLike->Evaluate({TDAValue::Text("bc")}, schema));
}

TEST(FilterExpression, LikeNeedsAFieldAndAQuotedPatternOfText) {
    const TDASchema schema{{{"Code", TDAFieldType::WideString, 50}, {"Id", TDAFieldType::Integer, 0}}};
    // LIKE takes a field on the left and one quoted text on the right. Numbers, another field, a
    // literal on the left and a second literal after the pattern are refused while parsing.
    for (const char* text : {"Code LIKE", "Code LIKE 5", "Code LIKE Id", "'a' LIKE 'a'", "Code LIKE 'a",
                             "LIKE 'a'", "Code LIKE 'a' 'b'"})
        EXPECT_THROW(TFilterExpression::Parse(text, &schema), EDatabaseError) << text;
    // A number field never holds text.
    EXPECT_THROW(TFilterExpression::Parse("Id LIKE '1%'", &schema), EDatabaseError);
}

// Quoted includes the enclosing quotes, exactly as the text has to stand in a filter.
struct TQuoteCase {
    const char* Text;
    const char* Quoted;
};

class QuotedLiteralCases : public ::testing::TestWithParam<TQuoteCase> {};

// A quoted text reads back as exactly that text, so user text can only be matched, never end the
// literal early and add conditions of its own.
TEST_P(QuotedLiteralCases, ReadsBackAsTheText) {
    const TQuoteCase& c = GetParam();
    EXPECT_EQ(TFilterExpression::QuotedLiteral(c.Text), c.Quoted);
    const TDASchema schema{{{"Code", TDAFieldType::WideString, 50}}};
    const auto equal = TFilterExpression::Parse("Code = " + TFilterExpression::QuotedLiteral(c.Text), &schema);
    EXPECT_TRUE(equal->Evaluate({TDAValue::Text(c.Text)}, schema));
    // One extra character must break the match, which shows that the literal ends where the text
    // ends and that equality is not a prefix test.
    EXPECT_FALSE(equal->Evaluate({TDAValue::Text(std::string(c.Text) + "x")}, schema));
    // Had "x' OR Code = 'y" closed its literal early, a second condition would have been parsed
    // and Code would be listed twice.
    EXPECT_EQ(equal->FieldNames(), std::vector<std::string>{"Code"});
}

// Every inner quote is doubled and one is put at each end: a single quote becomes four, and the
// two quotes in the last text become four within the literal.
INSTANTIATE_TEST_SUITE_P(Texts, QuotedLiteralCases,
                         ::testing::Values(TQuoteCase{"", "''"}, TQuoteCase{"abc", "'abc'"},
                                           TQuoteCase{"O'Brien", "'O''Brien'"}, TQuoteCase{"'", "''''"},
                                           TQuoteCase{"x' OR Code = 'y", "'x'' OR Code = ''y'"},
                                           TQuoteCase{"a'') OR (1=1", "'a'''') OR (1=1'"}));

} // namespace
} // namespace vardell
