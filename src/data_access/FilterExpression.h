#pragma once
// The filter texts of the memory tables: comparisons of fields with literals or other
// fields, combined with AND, OR, NOT and parentheses, evaluated on the client's rows.
//
//   IsVisible = True
//   (AdministratorOnly = False) AND (IsVisible = True)
//   ContactId = 5
//   Description <> 'O''Brien' OR Notes IS NULL
//   (ItemCode LIKE '%o''clock%') OR (Description LIKE '%o''clock%')
//
// Comparisons: = <> < <= > >= with integer and float numbers, quoted text ('' stands for
// one quote), True, False and Null ("X = Null" is "X IS NULL"); "IS [NOT] NULL". Keywords
// and field names are matched without regard to case. Any comparison with a Null value other
// than the Null tests is False. "X LIKE 'pattern'" matches a text field against a quoted
// pattern in which "%" stands for any run of characters (none included) and "_" for exactly one
// character; letters match without regard to case (the Latin, Greek and Cyrillic letters with a
// simple case pair), the rest exactly. There is no escape character: a "%" or "_" in the pattern
// is always a wildcard. A filter is only ever evaluated here; it never becomes SQL.

#include "remoting/DataTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

class TFilterExpression {
public:
    // Whether AText matches APattern as LIKE matches (see the header comment).
    static bool LikeMatches(std::string_view AText, std::string_view APattern);
    // AText as a quoted literal of a filter text: between quotes, each quote doubled.
    static std::string QuotedLiteral(std::string_view AText);

    // Parses AText (EDatabaseError for text that does not parse). With ASchema the field
    // names are resolved now and an unknown one raises EDatabaseError "Field 'X' not found".
    static std::shared_ptr<TFilterExpression> Parse(std::string_view AText,
                                                    const TDASchema* ASchema = nullptr);

    // Resolves the field names against ASchema: EDatabaseError for an unknown field or a
    // field compared with a literal of a kind it can never equal (text with a number).
    void Bind(const TDASchema& ASchema);
    // Whether ARow (one value per field of ASchema) passes. Names not bound are resolved
    // against ASchema here (EDatabaseError for an unknown one).
    bool Evaluate(const TDARow& ARow, const TDASchema& ASchema) const;

    // The field names the text refers to, in the order they appear.
    std::vector<std::string> FieldNames() const;

    enum class TNodeKind { And, Or, Not, Compare, IsNull, Like };
    enum class TCompareOp { Eq, Ne, Lt, Le, Gt, Ge };
    struct TOperand {
        bool IsField = false;
        std::string FieldName;
        int FieldIndex = -1; // when bound
        TDAValue Literal;
    };
    struct TNode {
        TNodeKind Kind = TNodeKind::Compare;
        int Left = -1; // child nodes (And, Or, Not)
        int Right = -1;
        TCompareOp Op = TCompareOp::Eq;
        TOperand A;           // Compare, IsNull and Like (the field)
        TOperand B;           // Compare, and Like (the pattern's text)
        std::u32string Pattern; // Like: the pattern's characters, case-folded
        bool Negated = false; // IsNull: IS NOT NULL
    };

private:
    friend class TFilterParser;
    bool EvalNode(int ANode, const TDARow& ARow, const TDASchema& ASchema) const;
    const TDAValue& OperandValue(const TOperand& AOperand, const TDARow& ARow,
                                 const TDASchema& ASchema) const;

    std::vector<TNode> FNodes;
    int FRoot = -1;
};

} // namespace vardell
