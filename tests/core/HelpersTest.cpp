#include "core/Helpers.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

namespace vardell {
namespace {

using namespace std::chrono_literals;

TEST(HelpersTest, FloatToFixedStrWritesTheFixedFormat) {
    struct {
        double Value;
        const char* Text;
    } const Cases[] = {
        {1200, "1200.0"},
        {0.0625, "0.0625"},
        {1.0 / 3, "0.333333"},
        {2.0 / 3, "0.666667"},
        {-12.5, "-12.5"},
        {0, "0.0"},
        {-0.0, "0.0"},
        {0.1234567, "0.123457"},
        {-0.0000001, "0.0"},
        {0.0000001, "0.0"},
        {0.9999996, "1.0"},
        {-999.9999996, "-1000.0"},
        {1.5e-6, "0.000002"},
        // Exact halves of the sixth decimal go away from zero.
        {0.0078125, "0.007813"},
        {-0.0078125, "-0.007813"},
        // The double nearest 0.0000005 lies below it.
        {0.0000005, "0.0"},
        {129809.495, "129809.495"},
        {1e20, "100000000000000000000.0"},
        {std::nan(""), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(FloatToFixedStr(Case.Value), Case.Text) << Case.Text;
}

TEST(HelpersTest, FixedStrToFloatReadsPointNumbers) {
    struct {
        const char* Text;
        double Value;
    } const Cases[] = {
        {"47.25", 47.25},  {" 47.25\t", 47.25}, {"-12.5", -12.5}, {"+3", 3.0}, {"1e3", 1000.0},
        {"1.5E-2", 0.015}, {".5", 0.5},         {"5.", 5.0},      {"0", 0.0},  {"0.333333", 0.333333},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(FixedStrToFloat(Case.Text), Case.Value) << Case.Text;
}

TEST(HelpersTest, FixedStrToFloatRejectsAnythingElse) {
    for (const char* Text : {"47,25", "", "  ", "abc", "1.2.3", "1e", "e5", ".", "-", "+-1", "nan", "INF",
                             "infinity", "1e400", "0x10", "12a", "- 1", "1 000", "1,000.5"})
        EXPECT_THROW(FixedStrToFloat(Text), EConvertError) << Text;

    try {
        FixedStrToFloat("47,25");
        FAIL() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "'47,25' is not a valid floating point value");
    }
}

TEST(HelpersTest, FixedTextRoundTrips) {
    for (const double Value : {0.0, 1200.0, -12.5, 0.0625, 123456.789012, -0.000001})
        EXPECT_EQ(FixedStrToFloat(FloatToFixedStr(Value)), Value) << Value;
}

// Under a locale whose decimal separator is "," the fixed text still uses ".".
class HelpersCommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedCLocale = std::setlocale(LC_ALL, nullptr);
        try {
            FSavedLocale = std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
        }
        FChanged = true;
    }
    void TearDown() override {
        if (FChanged) {
            std::locale::global(FSavedLocale);
            std::setlocale(LC_ALL, FSavedCLocale.c_str());
        }
    }

private:
    std::string FSavedCLocale;
    std::locale FSavedLocale;
    bool FChanged = false;
};

TEST_F(HelpersCommaLocaleTest, FixedTextIgnoresTheLocale) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FixedStrToFloat("47.25"), 47.25);
    EXPECT_THROW(FixedStrToFloat("47,25"), EConvertError);
    EXPECT_EQ(FloatToFixedStr(-12.5), "-12.5");
    EXPECT_EQ(FloatToFixedStr(1234567.25), "1234567.25");
    EXPECT_EQ(Currency(1234.5).ToString(), "1234.5");
}

TEST(HelpersTest, DateTimeToJsonStrQuotesTheIsoForm) {
    const auto Local = std::chrono::local_days{std::chrono::year{2021} / 3 / 4} + 9h + 5min;
    EXPECT_EQ(DateTimeToJsonStr(Local), "\"2021-03-04T09:05:00\"");
    const auto Utc = std::chrono::sys_days{std::chrono::year{1999} / 12 / 31} + 23h + 59min + 59s;
    EXPECT_EQ(DateTimeToJsonStr(Utc), "\"1999-12-31T23:59:59\"");
    const auto Early = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30} + 0s;
    EXPECT_EQ(DateTimeToJsonStr(Early), "\"1899-12-30T00:00:00\"");
}

TEST(HelpersTest, VarToIntegerTreatsNullAsZero) {
    EXPECT_EQ(VarToInteger(std::nullopt), 0);
    EXPECT_EQ(VarToInteger(42), 42);
    EXPECT_EQ(VarToInteger(-7), -7);
}

TEST(HelpersTest, FormatNameAndAddressTrimsBoth) {
    EXPECT_EQ(FormatNameAndAddress("  Jo  ", " mailbox "), "Jo <mailbox>");
    EXPECT_EQ(FormatNameAndAddress("", " mailbox "), "mailbox");
    EXPECT_EQ(FormatNameAndAddress(" \t ", "jo@example.com"), "jo@example.com");
    EXPECT_EQ(FormatNameAndAddress("\tJo Smith\r\n", "jo@example.com "), "Jo Smith <jo@example.com>");
}

TEST(HelpersTest, UrlEncodeEscapesAllButUnreserved) {
    struct {
        const char* Text;
        const char* Encoded;
    } const Cases[] = {
        {"a b/c~", "a%20b%2Fc~"},      {"http://x", "http%3A%2F%2Fx"},
        {"AZaz09-._~", "AZaz09-._~"},  {"100%", "100%25"},
        {"\xC3\xA9", "%C3%A9"},        // é
        {"\xE2\x82\xAC", "%E2%82%AC"}, // €
        {"\x01\x7F", "%01%7F"},        {"", ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(UrlEncode(Case.Text), Case.Encoded) << Case.Text;
}

TEST(HelpersTest, JoinUrlPutsOneSlashBetween) {
    struct {
        const char* Base;
        const char* Path;
        const char* Url;
    } const Cases[] = {
        {" base/api/ ", "/jobs", "base/api/jobs"},
        {"base/api", "jobs", "base/api/jobs"},
        {"base/api/", "jobs", "base/api/jobs"},
        {"base/api", " /jobs/1 ", "base/api/jobs/1"},
        {"", "jobs", "/jobs"},
        {"base", "", "base/"},
        // At most one slash is dropped or added on each side.
        {"base//", "//jobs", "base///jobs"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(JoinUrl(Case.Base, Case.Path), Case.Url) << Case.Base << " + " << Case.Path;
}

TEST(HelpersTest, SlashHelpers) {
    EXPECT_EQ(IncludeTrailingSlash(""), "/");
    EXPECT_EQ(IncludeTrailingSlash("a"), "a/");
    EXPECT_EQ(IncludeTrailingSlash("a/"), "a/");
    EXPECT_EQ(ExcludeLeadingSlash("/a"), "a");
    EXPECT_EQ(ExcludeLeadingSlash("//a"), "/a");
    EXPECT_EQ(ExcludeLeadingSlash("a/"), "a/");
    EXPECT_EQ(ExcludeLeadingSlash(""), "");

    struct {
        const char* Text;
        int Position;
        bool Slash;
    } const Cases[] = {
        {"a/b", 2, true},  {"a/b", 1, false},  {"a/b", 3, false}, {"a/b", 4, false},
        {"a/b", 0, false}, {"a/b", -1, false}, {"", 1, false},    {"/", 1, true},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(IsSlashAt(Case.Text, Case.Position), Case.Slash) << Case.Text << " @" << Case.Position;

    EXPECT_EQ(JoinPath("/tmp", "x.pdf"), "/tmp/x.pdf");
    EXPECT_EQ(JoinPath("/tmp/", "x.pdf"), "/tmp/x.pdf");
    EXPECT_EQ(JoinPath("", "x.pdf"), "/x.pdf");
}

TEST(HelpersTest, MoneyArithmetic) {
    struct {
        const char* Name;
        Currency Result;
        double Expected;
    } const Cases[] = {
        {"AddMarkup(100, 25)", AddMarkup(Currency(100), 25), 125},
        {"AddMargin(75, 25)", AddMargin(Currency(75), 25), 100},
        {"AddMargin(75, 100)", AddMargin(Currency(75), 100), 0},
        {"AddMargin(75, 150)", AddMargin(Currency(75), 150), 0},
        {"AddMargin(75, -25)", AddMargin(Currency(75), -25), 60},
        {"TaxAmount(true, 110, 10)", TaxAmount(true, Currency(110), 10), 10},
        {"TaxAmount(false, 100, 10)", TaxAmount(false, Currency(100), 10), 10},
        {"TaxAmount(false, 100, 0)", TaxAmount(false, Currency(100), 0), 0},
        {"TaxAmount(true, 100, 0)", TaxAmount(true, Currency(100), 0), 0},
        {"TaxAmount(false, 19.99, 7.5)", TaxAmount(false, Currency(19.99), 7.5), 1.5},
        {"TaxAmount(true, 100, 15)", TaxAmount(true, Currency(100), 15), 13.04},
        {"LessPercentage(80, 25)", LessPercentage(Currency(80), 25), 60},
        {"AddPercentage(100, 10)", AddPercentage(Currency(100), 10), 110},
        {"AddPercentage(100, -10)", AddPercentage(Currency(100), -10), 90},
        // Exact half cents go to the even cent.
        {"AddMarkup(0.01, 50)", AddMarkup(Currency(0.01), 50), 0.02},
        {"AddMarkup(0.03, 50)", AddMarkup(Currency(0.03), 50), 0.04},
        {"AddMarkup(-0.03, 50)", AddMarkup(Currency(-0.03), 50), -0.04},
        {"AddPercentage(0.15, 10)", AddPercentage(Currency(0.15), 10), 0.16},
        {"TaxAmount(false, 0.25, 10)", TaxAmount(false, Currency(0.25), 10), 0.02},
        {"TaxAmount(true, 0.055, 10)", TaxAmount(true, Currency(0.055), 10), 0.0},
        {"LessPercentage(0.05, 50)", LessPercentage(Currency(0.05), 50), 0.02},
        {"AddMargin(0.0125, 50)", AddMargin(Currency(0.0125), 50), 0.02},
        {"AddMargin(0.0175, 50)", AddMargin(Currency(0.0175), 50), 0.04},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Case.Result, Currency(Case.Expected)) << Case.Name << " gave " << Case.Result.ToString();
}

TEST(HelpersTest, MoneyArithmeticOutOfRangeRaises) {
    const Currency Max = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(AddMarkup(Max, 100), EkwException);
    EXPECT_THROW(AddMargin(Max, 99), EkwException);
    EXPECT_THROW(TaxAmount(false, Currency(100), std::nan("")), EkwException);
    EXPECT_THROW(AddPercentage(Currency(100), std::numeric_limits<double>::infinity()), EkwException);
}

TEST(HelpersTest, CompareVersionsComparesFourParts) {
    struct {
        const char* Version1;
        const char* Version2;
        int Sign;
    } const Cases[] = {
        {"2023.7.1.0", "2023.10.0.0", -1},
        {"2023.10.0.0", "2023.7.1.0", 1},
        {"2023.7", "2023.7.0.0", 0},
        {"1.2.3.5", "1.2.3.4", 1},
        {"", "0.0.0.0", 0},
        {"1.x.3", "1.0.3", 0},
        {"1..3", "1.0.3", 0},
        {"1.2.3.4.9", "1.2.3.4", 0},
        {"2147483647", "-2147483648", 1},
        {"-2147483648", "2147483647", -1},
    };
    for (const auto& Case : Cases) {
        const int Result = CompareVersions(Case.Version1, Case.Version2);
        EXPECT_EQ((Result > 0) - (Result < 0), Case.Sign) << Case.Version1 << " vs " << Case.Version2;
    }
    EXPECT_EQ(CompareVersions("3.1", "1.1"), 2);
}

} // namespace
} // namespace vardell

namespace vardell {
namespace {

TEST(CommaText, WritesAndReadsBackNamesWithBlanksCommasAndQuotes) {
    struct TCase {
        std::vector<std::string> Entries;
        std::string Text;
    };
    const std::vector<TCase> cases = {
        {{}, ""},
        {{"Frosted"}, "Frosted"},
        {{"Frosted", "Low Iron"}, "Frosted,\"Low Iron\""},
        {{"a,b", "say \"hi\""}, "\"a,b\",\"say \"\"hi\"\"\""},
        {{""}, "\"\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ToCommaText(c.Entries), c.Text);
        EXPECT_EQ(FromCommaText(c.Text), c.Entries);
    }
    // Blanks outside quotes separate entries, and a comma at the very end adds an empty one.
    EXPECT_EQ(FromCommaText(" Frosted  Clear,"), (std::vector<std::string>{"Frosted", "Clear", ""}));
}

TEST(HelpersTest, LowerCaseFoldsOnlyAsciiLetters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"LocalHost", "localhost"},
        {"AZaz09-_@[`{", "azaz09-_@[`{"},
        {"\xC3\x89T\xC3\xA9", "\xC3\x89t\xC3\xA9"}, // UTF-8 bytes are left as they are
        {std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LowerCase(text), expected) << text;
    }
}

} // namespace
} // namespace vardell
