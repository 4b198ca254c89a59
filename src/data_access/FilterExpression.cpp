/*
 * Turns a filter text into a flat list of nodes and tests table rows against it. Tokenise cuts the
 * text into tokens, and TFilterParser reads them by recursive descent, adding each node's children
 * to the list before the node itself. Bind, which is optional, resolves field names to column
 * indexes and checks literals against the field types. Evaluate then walks the nodes from the root
 * for one row. The logic has two values only: a comparison with Null is false, not unknown. Bad
 * texts, missing fields and type mismatches are raised through RaiseDatabaseError.
 */
#include "data_access/FilterExpression.h"

#include "data_access/DataAccessRaise.h"
#include "data_access/MemDataTable.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace vardell {

namespace {

enum class TTokenKind { End, Identifier, Integer, Float, String, LParen, RParen, Operator };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string Text;
    // Zero-based byte offset of the token's first character in the filter text; SyntaxError adds 1
    // for the message.
    size_t Position = 0;
};

bool IsIdentStart(char C) {
    return std::isalpha(static_cast<unsigned char>(C)) != 0 || C == '_';
}

// The dot belongs to a name, so "T.Name" is one identifier. The number branch of Tokenise uses the
// same test to refuse a number that runs straight into a letter, an underscore or another dot.
bool IsIdentChar(char C) {
    return std::isalnum(static_cast<unsigned char>(C)) != 0 || C == '_' || C == '.';
}

bool IsDigit(char C) {
    return std::isdigit(static_cast<unsigned char>(C)) != 0;
}

[[noreturn]] void SyntaxError(std::string_view AText, size_t APosition, const std::string& AWhat) {
    RaiseDatabaseError("Filter expression '" + std::string(AText) + "' is incorrect at position " +
                       std::to_string(APosition + 1) + ": " + AWhat);
}

// Reads the text from left to right, each branch taking one whole token and moving i past it. The
// result always ends with an End token, which the parser relies on to look at the current token
// without a bounds check.
std::vector<TToken> Tokenise(std::string_view AText) {
    std::vector<TToken> tokens;
    size_t i = 0;
    while (i < AText.size()) {
        const char c = AText[i];
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
            continue;
        }
        TToken token;
        token.Position = i;
        if (IsIdentStart(c)) {
            size_t j = i;
            while (j < AText.size() && IsIdentChar(AText[j]))
                ++j;
            token.Kind = TTokenKind::Identifier;
            token.Text = std::string(AText.substr(i, j - i));
            i = j;
        } else if (c == '[') {
            // A bracketed field name may hold spaces.
            const size_t close = AText.find(']', i + 1);
            if (close == std::string_view::npos || close == i + 1)
                SyntaxError(AText, i, "unterminated field name");
            token.Kind = TTokenKind::Identifier;
            token.Text = std::string(AText.substr(i + 1, close - i - 1));
            // A sign is part of the number, as the filter language has no arithmetic; a sign with
            // neither a digit nor a dot after it ends up as an unexpected character.
            i = close + 1;
        } else if (IsDigit(c) ||
                   ((c == '-' || c == '+') && i + 1 < AText.size() &&
                    (IsDigit(AText[i + 1]) || AText[i + 1] == '.')) ||
                   (c == '.' && i + 1 < AText.size() && IsDigit(AText[i + 1]))) {
            size_t j = i + 1;
            bool isFloat = c == '.';
            while (j < AText.size() && IsDigit(AText[j]))
                ++j;
            if (j < AText.size() && AText[j] == '.') {
                isFloat = true;
                ++j;
                while (j < AText.size() && IsDigit(AText[j]))
                    ++j;
            }
            // The exponent is taken only when a digit follows the "e" and its optional sign.
            // "1.5e3" is one Float token, while in "12e" j stays on the "e" and the check below
            // reports an invalid number there.
            if (j < AText.size() && (AText[j] == 'e' || AText[j] == 'E')) {
                size_t k = j + 1;
                if (k < AText.size() && (AText[k] == '+' || AText[k] == '-'))
                    ++k;
                if (k < AText.size() && IsDigit(AText[k])) {
                    isFloat = true;
                    j = k;
                    while (j < AText.size() && IsDigit(AText[j]))
                        ++j;
                }
            }
            if (j < AText.size() && IsIdentChar(AText[j]))
                SyntaxError(AText, j, "invalid number");
            token.Kind = isFloat ? TTokenKind::Float : TTokenKind::Integer;
            token.Text = std::string(AText.substr(i, j - i));
            i = j;
        } else if (c == '\'') {
            std::string value;
            size_t j = i + 1;
            bool closed = false;
            while (j < AText.size()) {
                if (AText[j] == '\'') {
                    // Two quotes in a row stand for one quote inside the string, so 'it''s' yields
                    // it's; a single quote closes it. QuotedLiteral writes the same form.
                    if (j + 1 < AText.size() && AText[j + 1] == '\'') {
                        value += '\'';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += AText[j++];
            }
            if (!closed)
                SyntaxError(AText, i, "unterminated string");
            token.Kind = TTokenKind::String;
            token.Text = std::move(value);
            i = j;
        } else if (c == '(' || c == ')') {
            token.Kind = c == '(' ? TTokenKind::LParen : TTokenKind::RParen;
            token.Text = std::string(1, c);
            ++i;
        } else if (c == '=' || c == '<' || c == '>' || c == '!') {
            std::string op(1, c);
            if (i + 1 < AText.size()) {
                const char n = AText[i + 1];
                // Joins only "<=", "<>", ">=" and "!=". A text such as "A == 5" gives two "="
                // tokens, and ParseOperand refuses the second.
                if ((c == '<' && (n == '=' || n == '>')) || (c == '>' && n == '=') || (c == '!' && n == '='))
                    op += n;
            }
            if (op == "!")
                SyntaxError(AText, i, "unexpected character '!'");
            token.Kind = TTokenKind::Operator;
            token.Text = op;
            i += op.size();
        } else {
            SyntaxError(AText, i, std::string("unexpected character '") + c + "'");
        }
        tokens.push_back(std::move(token));
    }
    TToken end;
    // Placed just past the last character, so an error at the end of "A =" (three characters)
    // names position 4.
    end.Position = AText.size();
    tokens.push_back(end);
    return tokens;
}

bool IsKeyword(const TToken& AToken, std::string_view AKeyword) {
    return AToken.Kind == TTokenKind::Identifier && SameDAName(AToken.Text, AKeyword);
}

// The words that cannot stand as a field name. ParseOperand handles TRUE, FALSE and NULL before it
// asks, so there the test refuses the other five: "AND = 5" fails with "unexpected 'AND'".
bool IsReserved(const TToken& AToken) {
    for (const char* keyword : {"AND", "OR", "NOT", "IS", "NULL", "TRUE", "FALSE", "LIKE"})
        if (IsKeyword(AToken, keyword))
            return true;
    return false;
}

// Booleans count as numbers, so a Boolean field may be compared with 1 or 0 as well as with TRUE
// or FALSE.
bool IsNumeric(const TDAValue& AValue) {
    return AValue.IsInteger() || AValue.IsFloat() || AValue.IsBoolean();
}

// -1, 0, 1 for an ordered pair; nullopt when the values cannot be compared.
std::optional<int> CompareValues(const TDAValue& A, const TDAValue& B) {
    if (A.IsText() && B.IsText()) {
        // Compares the stored characters as they are, so "=" and "<" tell upper from lower case,
        // unlike LIKE, which folds both sides.
        const int c = A.AsText().compare(B.AsText());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (A.IsDateTime() && B.IsDateTime()) {
        const auto a = A.AsDateTime();
        const auto b = B.AsDateTime();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Whole numbers are compared as int64_t and not as double, which cannot hold every integer
    // above 2^53: 9007199254740993 and 9007199254740992 would come out equal there. Only a pair
    // with a float in it goes through double below.
    if ((A.IsInteger() || A.IsBoolean()) && (B.IsInteger() || B.IsBoolean())) {
        const int64_t a = A.AsInteger();
        const int64_t b = B.AsInteger();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if (IsNumeric(A) && IsNumeric(B)) {
        const double a = A.AsFloat();
        const double b = B.AsFloat();
        if (a < b)
            return -1;
        if (a > b)
            return 1;
        if (a == b)
            return 0;
        return std::nullopt; // NaN
    }
    return std::nullopt;
}

// Whether a field of AType can ever be compared with ALiteral.
bool Comparable(TDAFieldType AType, const TDAValue& ALiteral) {
    if (ALiteral.IsNull())
        return true;
    switch (AType) {
    case TDAFieldType::Integer:
    case TDAFieldType::Float:
    case TDAFieldType::Boolean:
        return IsNumeric(ALiteral);
    case TDAFieldType::WideString:
    case TDAFieldType::String:
    case TDAFieldType::Blob:
        return ALiteral.IsText();
    case TDAFieldType::DateTime:
        return ALiteral.IsDateTime();
    }
    return false;
}


// The characters of a UTF-8 text; a byte that does not start a well-formed sequence stands for
// itself.
std::u32string DecodeUtf8(std::string_view AText) {
    std::u32string result;
    result.reserve(AText.size());
    size_t i = 0;
    while (i < AText.size()) {
        const auto b = static_cast<unsigned char>(AText[i]);
        int length = 0;
        char32_t code = 0;
        if (b < 0x80) {
            length = 1;
            code = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            code = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            code = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            code = b & 0x07;
        }
        // The length is checked before any following byte is read, so a sequence cut off at the
        // end of the text is not read past it. For the bytes C3 A9 the lead gives 3, and (3 << 6)
        // | 0x29 is U+00E9.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= AText.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(AText[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (c & 0x3F);
        }
        if (!valid) {
            // Only this one byte is consumed, so decoding picks up again at the next byte and a
            // damaged sequence does not swallow the good characters after it.
            result.push_back(b);
            ++i;
            continue;
        }
        result.push_back(code);
        i += static_cast<size_t>(length);
    }
    return result;
}

// The lower-case partner of a letter with a simple case pair (Basic Latin, Latin-1, Latin
// Extended-A, Greek, Cyrillic); every other character is its own.
char32_t FoldCase(char32_t C) {
    if (C < 0x80)
        return (C >= 'A' && C <= 'Z') ? C + 0x20 : C;
    if (C >= 0xC0 && C <= 0xDE && C != 0xD7)
        return C + 0x20;
    // In these two ranges the capital has the even code and its small letter the next odd one, so
    // setting the lowest bit folds the pair: 0x100 and 0x101 both give 0x101. In the ranges tested
    // with C & 1 the capital is the odd one: 0x139 gives 0x13A.
    if ((C >= 0x100 && C <= 0x137) || (C >= 0x14A && C <= 0x177))
        return C | 1;
    if (C >= 0x139 && C <= 0x148)
        return (C & 1) ? C + 1 : C;
    if (C == 0x178)
        return 0xFF;
    if (C >= 0x179 && C <= 0x17E)
        return (C & 1) ? C + 1 : C;
    if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2)
        return C + 0x20;
    if (C >= 0x410 && C <= 0x42F)
        return C + 0x20;
    if (C >= 0x400 && C <= 0x40F)
        return C + 0x50;
    return C;
}

std::u32string FoldedCharacters(std::string_view AText) {
    std::u32string characters = DecodeUtf8(AText);
    for (char32_t& c : characters)
        c = FoldCase(c);
    return characters;
}

// Whether the folded AText matches the folded APattern: "%" any run, "_" one character. Walks
// both once, going back only to the last "%" seen, so the work is at most the product of the
// two lengths.
bool MatchFolded(const std::u32string& AText, const std::u32string& APattern) {
    size_t t = 0;
    size_t p = 0;
    size_t starPattern = std::u32string::npos;
    size_t starText = 0;
    while (t < AText.size()) {
        // Tested before the literal match, so "%" in the pattern is a wildcard even where the text
        // holds a "%" too. It first stands for an empty run, with the text position kept for a
        // later retry.
        if (p < APattern.size() && APattern[p] == U'%') {
            starPattern = p++;
            starText = t;
        } else if (p < APattern.size() && (APattern[p] == U'_' || APattern[p] == AText[t])) {
            ++p;
            // A mismatch lets the last "%" take one more character and retries the pattern after
            // it. For "abcbd" against "a%bd", the "b" at index 1 matches but "c" is not "d", so
            // the retry starts at index 2, then at 3, where "bd" fits to the end.
            ++t;
        } else if (starPattern != std::u32string::npos) {
            p = starPattern + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up: what is left of the pattern may only be "%", which matches nothing as
    // well. "ab" matches "ab%" but not "ab_".
    while (p < APattern.size() && APattern[p] == U'%')
        ++p;
    return p == APattern.size();
}

} // namespace

// Recursive descent with one method per level of binding, loosest first: OR, AND, NOT, then a
// comparison or a parenthesised expression. "A=1 OR B=2 AND C=3" gives nodes 0 (A=1), 1 (B=2), 2
// (C=3), 3 (And of 1 and 2) and 4 (Or of 0 and 3), with 4 as the root. The parser keeps only a
// view of the text and a reference to the expression, so both must outlive it.
class TFilterParser {
public:
    TFilterParser(std::string_view AText, TFilterExpression& AExpression)
        : FText(AText)
        , FTokens(Tokenise(AText))
        , FExpr(AExpression) {}

    void Run() {
        if (Peek().Kind == TTokenKind::End)
            SyntaxError(FText, 0, "empty expression");
        FExpr.FRoot = ParseOr();
        // ParseOr stops at the first token it cannot use, so without this test the rest of "A = 1
        // B = 2" would be dropped without a word.
        if (Peek().Kind != TTokenKind::End)
            SyntaxError(FText, Peek().Position, "unexpected '" + Peek().Text + "'");
    }

private:
    const TToken& Peek() const { return FTokens[FPos]; }
    // Must not be called on the End token, or FPos would leave the list. The callers first check
    // that the current token is of another kind.
    const TToken& Take() { return FTokens[FPos++]; }

    // Returns the node's index instead of a pointer, because the vector may move its nodes when it
    // grows.
    int Add(TFilterExpression::TNode ANode) {
        FExpr.FNodes.push_back(std::move(ANode));
        return static_cast<int>(FExpr.FNodes.size() - 1);
    }

    int Binary(TFilterExpression::TNodeKind AKind, int ALeft, int ARight) {
        TFilterExpression::TNode node;
        node.Kind = AKind;
        node.Left = ALeft;
        node.Right = ARight;
        return Add(std::move(node));
    }

    int ParseOr() {
        int left = ParseAnd();
        while (IsKeyword(Peek(), "OR")) {
            Take();
            left = Binary(TFilterExpression::TNodeKind::Or, left, ParseAnd());
        }
        return left;
    }

    int ParseAnd() {
        int left = ParseUnary();
        while (IsKeyword(Peek(), "AND")) {
            Take();
            left = Binary(TFilterExpression::TNodeKind::And, left, ParseUnary());
        }
        return left;
    }

    int ParseUnary() {
        if (IsKeyword(Peek(), "NOT")) {
            Take();
            // NOT binds tighter than AND: "NOT A=1 AND B=2" negates only the first comparison. The
            // right side is unused, hence -1.
            return Binary(TFilterExpression::TNodeKind::Not, ParseUnary(), -1);
        }
        if (Peek().Kind == TTokenKind::LParen) {
            Take();
            const int inner = ParseOr();
            if (Peek().Kind != TTokenKind::RParen)
                SyntaxError(FText, Peek().Position, "')' expected");
            Take();
            // Parentheses leave no node of their own; they only decide which node the caller gets.
            return inner;
        }
        return ParseComparison();
    }

    int ParseComparison() {
        TFilterExpression::TNode node;
        node.A = ParseOperand();
        if (IsKeyword(Peek(), "IS")) {
            Take();
            node.Kind = TFilterExpression::TNodeKind::IsNull;
            if (IsKeyword(Peek(), "NOT")) {
                Take();
                node.Negated = true;
            }
            if (!IsKeyword(Peek(), "NULL"))
                SyntaxError(FText, Peek().Position, "NULL expected");
            Take();
            return Add(std::move(node));
        }
        // LIKE is looked for directly after the operand, so a negated match is written "NOT Name
        // LIKE 'a%'"; "Name NOT LIKE 'a%'" fails with "comparison operator expected".
        if (IsKeyword(Peek(), "LIKE")) {
            const size_t position = Take().Position;
            if (!node.A.IsField)
                SyntaxError(FText, position, "LIKE needs a field on its left");
            if (Peek().Kind != TTokenKind::String)
                SyntaxError(FText, Peek().Position, "quoted pattern expected after LIKE");
            node.Kind = TFilterExpression::TNodeKind::Like;
            node.B = ParseOperand();
            // Folded once here, so that EvalNode has only the row's text to fold.
            node.Pattern = FoldedCharacters(node.B.Literal.AsText());
            return Add(std::move(node));
        }
        // The reference stays valid after Take, since the token list does not change once the
        // constructor has filled it.
        const TToken& op = Peek();
        if (op.Kind != TTokenKind::Operator)
            SyntaxError(FText, op.Position, "comparison operator expected");
        Take();
        using Op = TFilterExpression::TCompareOp;
        if (op.Text == "=")
            node.Op = Op::Eq;
        else if (op.Text == "<>" || op.Text == "!=")
            node.Op = Op::Ne;
        else if (op.Text == "<")
            node.Op = Op::Lt;
        else if (op.Text == "<=")
            node.Op = Op::Le;
        else if (op.Text == ">")
            node.Op = Op::Gt;
        else
            node.Op = Op::Ge;
        node.B = ParseOperand();
        // Bind depends on this: it takes whichever side is a field and uses its column index to
        // look up the type.
        if (!node.A.IsField && !node.B.IsField)
            SyntaxError(FText, op.Position, "a comparison needs a field");
        // "X = Null" and "X <> Null" are the Null tests.
        if (node.B.IsField == false && node.B.Literal.IsNull() && (node.Op == Op::Eq || node.Op == Op::Ne)) {
            node.Kind = TFilterExpression::TNodeKind::IsNull;
            node.Negated = node.Op == Op::Ne;
        } else if (node.A.IsField == false && node.A.Literal.IsNull() &&
                   (node.Op == Op::Eq || node.Op == Op::Ne)) {
            node.Kind = TFilterExpression::TNodeKind::IsNull;
            node.Negated = node.Op == Op::Ne;
            // EvalNode reads only A for a Null test, so "Null = X" is turned round to put the
            // field there. With any other operator, as in "X < Null", the node stays a comparison
            // and is false for every row.
            std::swap(node.A, node.B);
        } else {
            node.Kind = TFilterExpression::TNodeKind::Compare;
        }
        return Add(std::move(node));
    }

    TFilterExpression::TOperand ParseOperand() {
        const TToken& token = Peek();
        TFilterExpression::TOperand operand;
        switch (token.Kind) {
        case TTokenKind::Identifier:
            if (IsKeyword(token, "TRUE") || IsKeyword(token, "FALSE")) {
                operand.Literal = TDAValue::Boolean(IsKeyword(token, "TRUE"));
            } else if (IsKeyword(token, "NULL")) {
                operand.Literal = TDAValue::Null();
            } else if (IsReserved(token)) {
                SyntaxError(FText, token.Position, "unexpected '" + token.Text + "'");
            } else {
                operand.IsField = true;
                operand.FieldName = token.Text;
            }
            break;
        case TTokenKind::Integer: {
            int64_t value = 0;
            const char* first = token.Text.data();
            // std::from_chars accepts a leading minus but no plus, so the plus is stepped over. A
            // number outside int64_t, such as 9223372036854775808, comes back with an error and is
            // reported as invalid.
            if (*first == '+')
                ++first;
            const auto [end, error] = std::from_chars(first, token.Text.data() + token.Text.size(), value);
            if (error != std::errc() || end != token.Text.data() + token.Text.size())
                SyntaxError(FText, token.Position, "invalid number");
            operand.Literal = TDAValue::Integer(value);
            break;
        }
        case TTokenKind::Float: {
            char* end = nullptr;
            const double value = std::strtod(token.Text.c_str(), &end);
            // Catches number texts that Tokenise lets through but that are not read to their end,
            // such as "-." or ".5.5", where strtod stops after ".5".
            if (end != token.Text.c_str() + token.Text.size())
                SyntaxError(FText, token.Position, "invalid number");
            operand.Literal = TDAValue::Float(value);
            break;
        }
        case TTokenKind::String:
            operand.Literal = TDAValue::Text(token.Text);
            break;
        default:
            SyntaxError(FText, token.Position,
                        token.Kind == TTokenKind::End ? "unexpected end" : "unexpected '" + token.Text + "'");
        }
        Take();
        return operand;
    }

    std::string_view FText;
    std::vector<TToken> FTokens;
    size_t FPos = 0;
    TFilterExpression& FExpr;
};

bool TFilterExpression::LikeMatches(std::string_view AText, std::string_view APattern) {
    return MatchFolded(FoldedCharacters(AText), FoldedCharacters(APattern));
}

// Makes text into a string literal that Tokenise reads back unchanged: it's becomes 'it''s'. "%"
// and "_" are copied as they are, so in a LIKE pattern they still act as wildcards.
std::string TFilterExpression::QuotedLiteral(std::string_view AText) {
    std::string quoted;
    quoted.reserve(AText.size() + 2);
    quoted += '\'';
    for (const char c : AText) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    quoted += '\'';
    return quoted;
}

// Without a schema the expression comes back unbound: an unknown field is then reported only when
// a row is evaluated, and literals are not checked against field types.
std::shared_ptr<TFilterExpression> TFilterExpression::Parse(std::string_view AText,
                                                            const TDASchema* ASchema) {
    auto expression = std::make_shared<TFilterExpression>();
    TFilterParser(AText, *expression).Run();
    if (ASchema)
        expression->Bind(*ASchema);
    return expression;
}

void TFilterExpression::Bind(const TDASchema& ASchema) {
    // Resolve into a copy first so that a failure leaves the expression as it was.
    std::vector<TNode> nodes = FNodes;
    auto resolve = [&](TOperand& AOperand) {
        if (!AOperand.IsField)
            return;
        AOperand.FieldIndex = ASchema.IndexOf(AOperand.FieldName);
        if (AOperand.FieldIndex < 0)
            RaiseDatabaseError("Field '" + AOperand.FieldName + "' not found");
    };
    for (TNode& node : nodes) {
        if (node.Kind != TNodeKind::Compare && node.Kind != TNodeKind::IsNull && node.Kind != TNodeKind::Like)
            continue;
        resolve(node.A);
        // The parser lets only a field stand left of LIKE, so resolve has set a valid index here.
        // The pattern is text, so this check refuses fields that do not hold text.
        if (node.Kind == TNodeKind::Like) {
            if (!Comparable(ASchema.Fields[static_cast<size_t>(node.A.FieldIndex)].Type, node.B.Literal))
                RaiseDatabaseError("Type mismatch in filter expression for field '" + node.A.FieldName + "'");
            continue;
        }
        if (node.Kind == TNodeKind::Compare) {
            resolve(node.B);
            const TOperand* field = node.A.IsField ? &node.A : &node.B;
            const TOperand* other = node.A.IsField ? &node.B : &node.A;
            // Two fields are not checked against each other; if their values cannot be compared,
            // EvalNode gives false for the row.
            if (!other->IsField &&
                !Comparable(ASchema.Fields[static_cast<size_t>(field->FieldIndex)].Type, other->Literal))
                RaiseDatabaseError("Type mismatch in filter expression for field '" + field->FieldName + "'");
        }
    }
    FNodes = std::move(nodes);
}

// Returns a reference into the row or into this expression, valid only while that object lives
// unchanged. The bound index is used only if the given schema has the same field name at that
// place; otherwise the name is looked up again, so an expression bound to one schema still works
// with another whose columns are ordered differently.
const TDAValue& TFilterExpression::OperandValue(const TOperand& AOperand, const TDARow& ARow,
                                                const TDASchema& ASchema) const {
    if (!AOperand.IsField)
        return AOperand.Literal;
    int index = AOperand.FieldIndex;
    if (index < 0 || static_cast<size_t>(index) >= ASchema.Fields.size() ||
        !SameDAName(ASchema.Fields[static_cast<size_t>(index)].Name, AOperand.FieldName))
        index = ASchema.IndexOf(AOperand.FieldName);
    if (index < 0)
        RaiseDatabaseError("Field '" + AOperand.FieldName + "' not found");
    if (static_cast<size_t>(index) >= ARow.size())
        RaiseDatabaseError("Field '" + AOperand.FieldName + "' not found");
    return ARow[static_cast<size_t>(index)];
}

bool TFilterExpression::EvalNode(int ANode, const TDARow& ARow, const TDASchema& ASchema) const {
    const TNode& node = FNodes[static_cast<size_t>(ANode)];
    switch (node.Kind) {
    case TNodeKind::And:
        // The right side is skipped when the left decides the result, so a missing field there
        // raises no error for that row.
        return EvalNode(node.Left, ARow, ASchema) && EvalNode(node.Right, ARow, ASchema);
    case TNodeKind::Or:
        return EvalNode(node.Left, ARow, ASchema) || EvalNode(node.Right, ARow, ASchema);
    case TNodeKind::Not:
        // Plain negation of a two-valued result: for a row where X is Null, "X = 5" is false and
        // "NOT X = 5" is therefore true, while "X <> 5" is false.
        return !EvalNode(node.Left, ARow, ASchema);
    case TNodeKind::IsNull:
        return OperandValue(node.A, ARow, ASchema).IsNull() != node.Negated;
    case TNodeKind::Like: {
        const TDAValue& value = OperandValue(node.A, ARow, ASchema);
        if (!value.IsText())
            return false;
        return MatchFolded(FoldedCharacters(value.AsText()), node.Pattern);
    }
    case TNodeKind::Compare: {
        const TDAValue& a = OperandValue(node.A, ARow, ASchema);
        const TDAValue& b = OperandValue(node.B, ARow, ASchema);
        if (a.IsNull() || b.IsNull())
            return false;
        const std::optional<int> c = CompareValues(a, b);
        // Values that cannot be ordered, NaN included, fail every operator, even "<>".
        if (!c)
            return false;
        switch (node.Op) {
        case TCompareOp::Eq:
            return *c == 0;
        case TCompareOp::Ne:
            return *c != 0;
        case TCompareOp::Lt:
            return *c < 0;
        case TCompareOp::Le:
            return *c <= 0;
        case TCompareOp::Gt:
            return *c > 0;
        case TCompareOp::Ge:
            return *c >= 0;
        }
        return false;
    }
    }
    return false;
}

bool TFilterExpression::Evaluate(const TDARow& ARow, const TDASchema& ASchema) const {
    // An expression without a root matches no row.
    return FRoot >= 0 && EvalNode(FRoot, ARow, ASchema);
}

// Names come in node order as written in the filter, and a field used twice is listed twice. B is
// read only for comparisons, since LIKE and the Null tests keep their field in A.
std::vector<std::string> TFilterExpression::FieldNames() const {
    std::vector<std::string> names;
    for (const TNode& node : FNodes) {
        if (node.A.IsField)
            names.push_back(node.A.FieldName);
        if (node.Kind == TNodeKind::Compare && node.B.IsField)
            names.push_back(node.B.FieldName);
    }
    return names;
}

} // namespace vardell
