/*
 * Exercises the JSON serialiser with small classes that declare their members in
 * DeclareJsonProperties, covering writing, reading back, mistyped values, nested objects, lists,
 * wrappers and classes that lay out their own JSON. The JsonTest fixture owns a built container,
 * from which interface-typed members and list elements are made during reading, and its Write and
 * Read helpers call the serialiser for ITestEntity. Many tests first fill an object with
 * non-default values, so that a member that was reset can be told from one left alone. The last
 * tests compare the written text byte for byte with the JSON library's dump of separately built
 * values.
 */
#include "core/Json.h"

#include "TestLocale.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

using namespace vardell;
using nlohmann::json;

namespace {

// Written to JSON as a number, so the order matters: tsDraft is 0, tsSent 1 and tsAccepted 2. The
// tests rely on these numbers.
enum class TTestStatus { tsDraft, tsSent, tsAccepted };

class ITestLine {
public:
    virtual ~ITestLine() = default;
    virtual std::string Description() const = 0;
};

// The interface says nothing about JSON, so the serialiser has to find the declared properties on
// the concrete object behind an ITestLine pointer.
class TTestLine : public ITestLine, public IJsonProperties {
public:
    std::string Description() const override { return FDescription; }
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("description", this, &TTestLine::FDescription, &TTestLine::FDescription);
        AProps.Add("quantity", this, &TTestLine::FQuantity, &TTestLine::FQuantity);
    }
    std::string FDescription;
    int FQuantity = 0;
};

class ITestContact {
public:
    virtual ~ITestContact() = default;
    virtual std::string Name() const = 0;
    virtual void SetName(const std::string& AValue) = 0;
};

class TTestContact : public ITestContact, public IJsonProperties {
public:
    std::string Name() const override { return FName; }
    void SetName(const std::string& AValue) override { FName = AValue; }
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        // Goes through the getter and setter methods, where TTestLine passes the same field
        // pointer for both directions.
        AProps.Add("name", this, &TTestContact::Name, &TTestContact::SetName);
    }

private:
    std::string FName;
};

// Held by value in TTestEntity, so it has no interface, needs no registration and cannot be null.
class TTestAddress : public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("street", this, &TTestAddress::FStreet, &TTestAddress::FStreet);
    }
    std::string FStreet;
};

class ITestEntity {
public:
    virtual ~ITestEntity() = default;
};

// An entity with a property of every kind, declared both through member pointers and lambdas.
class TTestEntity : public ITestEntity, public IJsonProperties {
public:
    int64_t Big() const { return FBig; }
    void SetBig(int64_t AValue) { FBig = AValue; }

    // The last argument gives the write access. Without it a scalar such as "version" is written
    // but not read, whereas "address" and "lines" are still read, into the object or list that is
    // already there.
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("id", this, &TTestEntity::FId, &TTestEntity::FId);
        AProps.Add("count", this, &TTestEntity::FCount, &TTestEntity::FCount);
        AProps.Add("big", this, &TTestEntity::Big, &TTestEntity::SetBig);
        AProps.Add("active", this, &TTestEntity::FActive, &TTestEntity::FActive);
        AProps.Add("status", this, &TTestEntity::FStatus, &TTestEntity::FStatus);
        // A date-time that cannot be empty: reading text without "created" raises, so each text
        // read into this class has to supply it.
        AProps.Add("created", this, &TTestEntity::FCreated, &TTestEntity::FCreated);
        AProps.Add("ratio", this, &TTestEntity::FRatio, &TTestEntity::FRatio);
        AProps.Add("price", this, &TTestEntity::FPrice, &TTestEntity::FPrice);
        // The lambdas capture this, so the declared properties must not be used after the entity
        // is gone.
        AProps.Add(
            "name", [this] { return FName; }, [this](const std::string& AValue) { FName = AValue; });
        AProps.Add("parentId", this, &TTestEntity::FParentId, &TTestEntity::FParentId);
        AProps.Add("note", this, &TTestEntity::FNote, &TTestEntity::FNote);
        AProps.Add("due", this, &TTestEntity::FDue, &TTestEntity::FDue);
        AProps.Add("address", this, &TTestEntity::FAddress);
        AProps.Add("contact", this, &TTestEntity::FContact, &TTestEntity::FContact);
        AProps.Add("lines", this, &TTestEntity::FLines);
        AProps.Add("version", this, &TTestEntity::FVersion);
    }

    TVariant FId;
    int32_t FCount = 0;
    int64_t FBig = 0;
    bool FActive = false;
    TTestStatus FStatus = TTestStatus::tsDraft;
    TDateTime FCreated = EncodeDateTime(2000, 1, 1);
    double FRatio = 0;
    Currency FPrice;
    std::string FName;
    std::optional<int> FParentId;
    std::optional<std::string> FNote;
    TNullableDateTime FDue;
    TTestAddress FAddress;
    std::shared_ptr<ITestContact> FContact;
    std::vector<std::shared_ptr<ITestLine>> FLines;
    int FVersion = 0; // read-only
    int FNotJson = 0; // not declared
};

// Scalars only, with no writable non-nullable date-time, for the tables of conversions.
class TScalars : public ITestEntity, public IJsonProperties {
public:
    // With no mandatory date-time among the members, a text may name a single member, or none, and
    // still be read without raising.
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("id", this, &TScalars::FId, &TScalars::FId);
        AProps.Add("count", this, &TScalars::FCount, &TScalars::FCount);
        AProps.Add("big", this, &TScalars::FBig, &TScalars::FBig);
        AProps.Add("small", this, &TScalars::FSmall, &TScalars::FSmall);
        AProps.Add("active", this, &TScalars::FActive, &TScalars::FActive);
        AProps.Add("status", this, &TScalars::FStatus, &TScalars::FStatus);
        AProps.Add("ratio", this, &TScalars::FRatio, &TScalars::FRatio);
        AProps.Add("price", this, &TScalars::FPrice, &TScalars::FPrice);
        AProps.Add("name", this, &TScalars::FName, &TScalars::FName);
        AProps.Add("parentId", this, &TScalars::FParentId, &TScalars::FParentId);
        AProps.Add("note", this, &TScalars::FNote, &TScalars::FNote);
        AProps.Add("due", this, &TScalars::FDue, &TScalars::FDue);
        AProps.Add("version", this, &TScalars::FVersion);
        // A getter alone makes the member read-only, as the missing setter does for "version".
        AProps.Add("title", [this] { return FTitle; });
    }
    // Gives each member a value that differs from its default. A test can then see whether reading
    // reset it or kept it.
    void Fill() {
        FId = TVariant(int64_t{12});
        FCount = 3;
        FBig = 4;
        FSmall = 5;
        FActive = true;
        FStatus = TTestStatus::tsSent;
        FRatio = 1.5;
        FPrice = Currency(2.25);
        FName = "n";
        FParentId = 6;
        FNote = "x";
        FDue = EncodeDateTime(2020, 2, 2);
        FVersion = 9;
        FTitle = "kept";
    }

    TVariant FId;
    int32_t FCount = 0;
    int64_t FBig = 0;
    // One byte wide, so that the range check has a small target: 255 fits and 256 does not.
    uint8_t FSmall = 0;
    bool FActive = false;
    TTestStatus FStatus = TTestStatus::tsDraft;
    double FRatio = 0;
    Currency FPrice;
    std::string FName;
    std::optional<int> FParentId;
    std::optional<std::string> FNote;
    TNullableDateTime FDue;
    int FVersion = 0;
    std::string FTitle;
};

class JsonTest : public ::testing::Test {
protected:
    // Covers the interfaces that reading has to create objects for. GoogleTest constructs a new
    // fixture for each test, so no test sees another's container.
    JsonTest() {
        FContainer.Register<ITestLine, TTestLine>();
        FContainer.Register<ITestContact, TTestContact>();
        FContainer.Register<ITestEntity, TTestEntity>();
        FContainer.Build();
    }

    // An entity whose values are easily damaged on the way through JSON: large integers, four
    // decimals, quotes, a non-ASCII letter and a leap day. The tests change the result freely,
    // since each call builds new objects.
    static std::shared_ptr<TTestEntity> Filled() {
        auto entity = std::make_shared<TTestEntity>();
        // Above the largest 32-bit integer, so a narrowing conversion would show.
        entity->FId = TVariant(int64_t{5000000000});
        entity->FCount = -7;
        // This is 2 to the power 53 plus 1; passing through a double would turn it into
        // 9007199254740992.
        entity->FBig = 9007199254740993; // not exact as a double
        entity->FActive = true;
        entity->FStatus = TTestStatus::tsAccepted;
        entity->FCreated = EncodeDateTime(2024, 1, 5, 9, 7, 3);
        entity->FRatio = 0.125;
        entity->FPrice = Currency::FromRaw(123456); // 12.3456
        // The double quotes must be escaped in the JSON text, and the last two bytes are one UTF-8
        // letter that must come back unchanged.
        entity->FName = "O'Brien \"Glass\" \xc3\xa9";
        entity->FParentId = 42;
        entity->FNote = "note";
        entity->FDue = EncodeDateTime(2024, 2, 29, 23, 59, 59);
        entity->FAddress.FStreet = "1 Main St";
        auto contact = std::make_shared<TTestContact>();
        contact->SetName("Ann");
        entity->FContact = contact;
        for (const char* description : {"panel", "hinge"}) {
            auto line = std::make_shared<TTestLine>();
            line->FDescription = description;
            line->FQuantity = 2;
            entity->FLines.push_back(line);
        }
        entity->FVersion = 3;
        return entity;
    }

    // Templated so that tests can pass a pointer to a concrete class while the serialiser is still
    // the one for the interface.
    template <class C>
    std::string Write(const std::shared_ptr<C>& AObject) {
        return TJsonSerialiser<ITestEntity>::SerialiseObject(AObject);
    }
    // Reads into the existing object; the container serves for the members and elements that have
    // to be created.
    template <class C>
    void Read(const std::shared_ptr<C>& AObject, const std::string& AText) {
        TJsonSerialiser<ITestEntity>::DeserialiseObject(AObject, AText, FContainer);
    }

    TContainer FContainer;
};

TEST_F(JsonTest, EntityRoundTripsThroughItsText) {
    const auto source = Filled();
    const std::string text = Write(source);
    // Raw control characters inside strings must be escaped in JSON, so any of these found here
    // would be layout between the members.
    EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos);

    const json written = json::parse(text);
    EXPECT_EQ(written.at("id"), 5000000000);
    EXPECT_EQ(written.at("big"), 9007199254740993);
    EXPECT_EQ(written.at("status"), 2);
    EXPECT_EQ(written.at("created"), "2024-01-05T09:07:03");
    EXPECT_EQ(written.at("price"), 12.3456);
    EXPECT_EQ(written.at("address"), json({{"street", "1 Main St"}}));
    EXPECT_EQ(written.at("lines").size(), 2u);
    EXPECT_FALSE(written.contains("notJson"));

    auto target = std::make_shared<TTestEntity>();
    Read(target, text);
    // The target writes the same text apart from the read-only version, which stayed at its
    // default. The replaced piece, "version":3 with its quotes, is 11 characters long.
    EXPECT_EQ(Write(target), std::string(text).replace(text.find("\"version\":3"), 11, "\"version\":0"));
    EXPECT_EQ(target->FId.AsInteger(), 5000000000);
    EXPECT_EQ(target->FName, source->FName);
    EXPECT_EQ(target->FPrice, source->FPrice);
    EXPECT_EQ(target->FDue, source->FDue);
    ASSERT_NE(target->FContact, nullptr);
    EXPECT_EQ(target->FContact->Name(), "Ann");
    ASSERT_EQ(target->FLines.size(), 2u);
    EXPECT_EQ(target->FLines[1]->Description(), "hinge");
    EXPECT_EQ(target->FVersion, 0); // read-only
}

TEST_F(JsonTest, EmptyNullablesAndReferencesWriteNull) {
    const json written = json::parse(Write(std::make_shared<TTestEntity>()));
    // Empty members are written as null and not left out; at() would throw for a missing name.
    for (const char* name : {"id", "parentId", "note", "due", "contact"}) {
        EXPECT_TRUE(written.at(name).is_null()) << name;
    }
    EXPECT_EQ(written.at("lines"), json::array());
    // The address is part of the entity, so an untouched one is written as an object with an empty
    // street and not as null.
    EXPECT_EQ(written.at("address"), json({{"street", ""}}));
}

TEST_F(JsonTest, EmptyObjectResetsWritableScalarsAndKeepsReadOnlyOnes) {
    auto scalars = std::make_shared<TScalars>();
    scalars->Fill();
    // Reading replaces and does not merge: a writable member that the text lacks goes back to its
    // empty value.
    Read(scalars, "{}");
    EXPECT_TRUE(scalars->FId.IsNull());
    EXPECT_EQ(scalars->FCount, 0);
    EXPECT_EQ(scalars->FBig, 0);
    EXPECT_EQ(scalars->FSmall, 0);
    EXPECT_FALSE(scalars->FActive);
    EXPECT_EQ(scalars->FStatus, TTestStatus::tsDraft);
    EXPECT_EQ(scalars->FRatio, 0);
    EXPECT_EQ(scalars->FPrice, Currency());
    EXPECT_EQ(scalars->FName, "");
    EXPECT_FALSE(scalars->FParentId.has_value());
    EXPECT_FALSE(scalars->FNote.has_value());
    EXPECT_FALSE(scalars->FDue.has_value());
    EXPECT_EQ(scalars->FVersion, 9);
    EXPECT_EQ(scalars->FTitle, "kept");
}

TEST_F(JsonTest, EmptyObjectWithAWritableDateTimeRaisesNamingTheMember) {
    auto entity = Filled();
    try {
        // All members are missing, but for "created" there is no empty value to fall back on, so
        // the conversion raises with the member's name in the message.
        Read(entity, "{}");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_NE(e.Message().find("\"created\""), std::string::npos) << e.Message();
    }
}

TEST_F(JsonTest, TextThatIsEmptyOrNotJsonChangesNothing) {
    // Besides plain rubbish there are objects that break off early and bytes that are not UTF-8,
    // one of them inside an otherwise complete object. Parsing has to succeed as a whole before
    // any member is touched.
    for (const std::string text : {"", "not json", "{", "{\"count\":1", "\xff\xfe", "{\"name\":\"\xff\"}"}) {
        auto scalars = std::make_shared<TScalars>();
        scalars->Fill();
        // Comparing the written text before and after covers all declared members at once, the
        // read-only ones included.
        const std::string before = Write(scalars);
        Read(scalars, text);
        EXPECT_EQ(Write(scalars), before) << text;
    }
}

TEST_F(JsonTest, MembersOfTheWrongTypeAreConverted) {
    struct TCase {
        const char* Input;
        const char* Member;
        // A json value, so that one table can hold numbers, texts, booleans and null.
        json Expected;
    };
    // Values that cannot be converted or do not fit give zero, false or an empty text and no
    // exception. A number is cut, so 7.9 gives 7, but the text "4.5" is no integer and gives 0.
    // Money is rounded to four decimals: 1.23456 becomes 1.2346. An unreadable nullable integer
    // becomes 0, not null. An id that is neither a 64-bit integer nor null is kept as text, as
    // with 1.5.
    const TCase cases[] = {
        {R"({"count":"42"})", "count", 42},
        {R"({"count":"-3"})", "count", -3},
        {R"({"count":"4x"})", "count", 0},
        {R"({"count":"4.5"})", "count", 0},
        {R"({"count":7.9})", "count", 7},
        {R"({"count":true})", "count", 1},
        {R"({"count":[1]})", "count", 0},
        {R"({"count":null})", "count", 0},
        {R"({"count":5000000000})", "count", 0},       // beyond 32 bits
        {R"({"small":256})", "small", 0},              // beyond the unsigned byte
        {R"({"big":18446744073709551615})", "big", 0}, // beyond 64 bits
        {R"({"big":1e300})", "big", 0},
        {R"({"big":-9223372036854775808})", "big", INT64_MIN},
        {R"({"status":1})", "status", 1},
        {R"({"status":"2"})", "status", 2},
        {R"({"active":1})", "active", true},
        {R"({"active":0.0})", "active", false},
        {R"({"active":"TRUE"})", "active", true},
        {R"({"active":"no"})", "active", false},
        {R"({"active":{}})", "active", false},
        {R"({"ratio":"2.5"})", "ratio", 2.5},
        {R"({"ratio":"x"})", "ratio", 0},
        {R"({"ratio":false})", "ratio", 0},
        {R"({"price":1.23456})", "price", 1.2346},
        {R"({"price":1e300})", "price", 0},
        {R"({"name":12})", "name", "12"},
        {R"({"name":true})", "name", "true"},
        {R"({"name":{"a":1}})", "name", ""},
        {R"({"id":7})", "id", 7},
        {R"({"id":"abc"})", "id", "abc"},
        {R"({"id":1.5})", "id", "1.5"},
        {R"({"id":18446744073709551615})", "id", "18446744073709551615"},
        {R"({"id":false})", "id", "false"},
        {R"({"parentId":"x"})", "parentId", 0},
        {R"({"parentId":"8"})", "parentId", 8},
        {R"({"note":3})", "note", "3"},
        {R"({"note":null})", "note", nullptr},
        {R"({"due":"2024-01-05"})", "due", "2024-01-05T00:00:00"},
    };
    for (const TCase& c : cases) {
        auto scalars = std::make_shared<TScalars>();
        Read(scalars, c.Input);
        // The value is checked after being written again. The library compares integers and
        // floating-point numbers by value, so an expected 0 matches a written 0.0.
        EXPECT_EQ(json::parse(Write(scalars)).at(c.Member), c.Expected) << c.Input;
    }
}

TEST_F(JsonTest, TextThatIsNotAnObjectReadsLikeAnObjectWithoutMembers) {
    // Each of these is valid JSON whose root is not an object, so the writable members are reset
    // just as for "{}".
    for (const std::string text : {"5", "[]", "\"text\""}) {
        auto scalars = std::make_shared<TScalars>();
        scalars->Fill();
        Read(scalars, text);
        EXPECT_EQ(scalars->FCount, 0) << text;
        EXPECT_EQ(scalars->FVersion, 9) << text;
    }
    auto scalars = std::make_shared<TScalars>();
    scalars->Fill();
    // A null root is the exception: it leaves the object as it was, so the count is still 3 from
    // Fill.
    Read(scalars, "null");
    EXPECT_EQ(scalars->FCount, 3);
}

TEST_F(JsonTest, DateTimesIgnoreTheLocaleAndDropMilliseconds) {
    const TDateTime value = EncodeDateTime(2024, 1, 5, 9, 7, 3, 450);
    EXPECT_EQ(TJsonSerialiserCore::DateTimeToIsoStr(value), "2024-01-05T09:07:03");
    {
        // The braces end this object's life before the parsing checks. A locale with its own
        // number format must not change the digits or separators.
        TScopedLocale locale(CommaLocale);
        EXPECT_EQ(TJsonSerialiserCore::DateTimeToIsoStr(value), "2024-01-05T09:07:03");
        auto entity = std::make_shared<TTestEntity>();
        entity->FCreated = value;
        EXPECT_EQ(json::parse(Write(entity)).at("created"), "2024-01-05T09:07:03");
    }
    EXPECT_EQ(TJsonSerialiserCore::IsoStrToDateTime("2024-01-05T09:07:03"),
              EncodeDateTime(2024, 1, 5, 9, 7, 3));
    // A fraction is cut after three digits: .4567 gives 456 milliseconds, where rounding would
    // give 457.
    EXPECT_EQ(TJsonSerialiserCore::IsoStrToDateTime("2024-01-05T09:07:03.4567"),
              EncodeDateTime(2024, 1, 5, 9, 7, 3, 456));
    // Parsing is more lenient than writing: single-digit months and days are accepted, and the
    // seconds may be missing.
    EXPECT_EQ(TJsonSerialiserCore::IsoStrToDateTime("2024-1-5T9:07"), EncodeDateTime(2024, 1, 5, 9, 7));
}

TEST_F(JsonTest, InvalidDateTimesRaise) {
    // Covers fields out of range, a leap day in a common year, a zone letter, a space in place of
    // the T, year zero, a point without digits and a year of five digits. None may be silently
    // adjusted to a nearby date.
    for (const char* text :
         {"", "yesterday", "2024-13-01T00:00:00", "2023-02-29T00:00:00", "2024-01-05T24:00:00",
          "2024-01-05T09:60:00", "2024-01-05T09:07:03Z", "2024-01-05 09:07:03", "0000-01-01T00:00:00",
          "2024-01-05T09:07:03.", "12024-01-05"}) {
        EXPECT_THROW(TJsonSerialiserCore::IsoStrToDateTime(text, "due"), EConvertError) << text;
    }
    auto scalars = std::make_shared<TScalars>();
    try {
        // The member may be empty, yet a text that names no real day still raises. Clearing is for
        // null and missing values.
        Read(scalars, R"({"due":"2024-02-30T00:00:00"})");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_NE(e.Message().find("\"due\""), std::string::npos) << e.Message();
    }
}

TEST_F(JsonTest, NullOrMissingNullableDateTimeClearsIt) {
    // Fill has set the date, so a reader that skips the member would leave it in place and fail
    // here.
    for (const char* text : {R"({"due":null})", "{}"}) {
        auto scalars = std::make_shared<TScalars>();
        scalars->Fill();
        Read(scalars, text);
        EXPECT_FALSE(scalars->FDue.has_value()) << text;
    }
}

TEST_F(JsonTest, VariantsKeepTheirKind) {
    struct TCase {
        TVariant Value;
        json Written;
    };
    const TCase cases[] = {{TVariant(), nullptr},
                           {TVariant(7), 7},
                           {TVariant(int64_t{-5000000000}), -5000000000},
                           {TVariant("abc"), "abc"}};
    for (const TCase& c : cases) {
        auto scalars = std::make_shared<TScalars>();
        scalars->FId = c.Value;
        const std::string text = Write(scalars);
        EXPECT_EQ(json::parse(text).at("id"), c.Written);
        auto read = std::make_shared<TScalars>();
        Read(read, text);
        EXPECT_EQ(read->FId.IsNull(), c.Value.IsNull());
        // Comparing the texts alone could miss an integer that came back as text, so the kind is
        // checked as well.
        EXPECT_EQ(read->FId.IsInteger(), c.Value.IsInteger());
        EXPECT_EQ(read->FId.AsString(), c.Value.AsString());
    }
}

TEST_F(JsonTest, WritableInterfaceMemberIsReplacedOrEmptied) {
    auto entity = Filled();
    // Holding the old contact keeps it alive, so the new one cannot get the same address and make
    // the comparison below fail by chance.
    const auto original = entity->FContact;
    std::string text = Write(entity);

    Read(entity, text);
    ASSERT_NE(entity->FContact, nullptr);
    EXPECT_NE(entity->FContact, original); // a new object from the container
    EXPECT_EQ(entity->FContact->Name(), "Ann");

    json withNull = json::parse(text);
    withNull["contact"] = nullptr;
    Read(entity, withNull.dump());
    EXPECT_EQ(entity->FContact, nullptr);

    // Put back so that the missing member starts from a contact that is set; otherwise null would
    // prove nothing.
    entity->FContact = original;
    withNull.erase("contact");
    Read(entity, withNull.dump());
    EXPECT_EQ(entity->FContact, nullptr);
}

TEST_F(JsonTest, ListIsClearedAndRefilledAndLeftEmptyWhenMissing) {
    auto entity = Filled();
    json text = json::parse(Write(entity));
    text["lines"] = json::array({{{"description", "clamp"}, {"quantity", 4}}});
    // The entity held two lines before; one remains, so the list is replaced and not appended to.
    Read(entity, text.dump());
    ASSERT_EQ(entity->FLines.size(), 1u);
    EXPECT_EQ(entity->FLines[0]->Description(), "clamp");

    // None of these is an array, and each leaves the list empty, the same outcome as a missing
    // member.
    for (const json& value : {json(nullptr), json("x"), json::object()}) {
        // The previous read emptied the list, so each value needs a freshly filled entity.
        entity = Filled();
        text["lines"] = value;
        Read(entity, text.dump());
        EXPECT_TRUE(entity->FLines.empty()) << value;
    }
    entity = Filled();
    text.erase("lines");
    Read(entity, text.dump());
    EXPECT_TRUE(entity->FLines.empty());
}

// Read-only and factory-made references, and an object that nests itself.
class TNode : public ITestEntity, public IJsonProperties {
public:
    // The counter is optional; without one the node works the same but counts nothing.
    explicit TNode(int* AMade = nullptr)
        : FMade(AMade) {}
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("name", this, &TNode::FName, &TNode::FName);
        AProps.Add("fixed", this, &TNode::FFixed);
        // The factory passes the counter on to each child, so nodes made at any depth add to the
        // same total.
        AProps.Add("child", this, &TNode::FChild, &TNode::FChild, [this] {
            if (FMade != nullptr) {
                ++*FMade;
            }
            return std::make_shared<TNode>(FMade);
        });
        // No setter is needed for a list, as the elements go into the existing vector. The factory
        // makes each element without asking the container.
        AProps.Add("items", this, &TNode::FItems, nullptr, [] { return std::make_shared<TTestLine>(); });
    }
    // Not owned: the integer has to outlive the nodes that count into it.
    int* FMade;
    std::string FName;
    std::shared_ptr<TTestContact> FFixed = std::make_shared<TTestContact>();
    // Starts out null. Creating a child here, as FFixed does for its contact, would make
    // construction recurse without end.
    std::shared_ptr<TNode> FChild;
    std::vector<std::shared_ptr<ITestLine>> FItems;
};

TEST_F(JsonTest, ReadOnlyInterfaceMemberKeepsItsObjectAndReadsIntoIt) {
    auto node = std::make_shared<TNode>();
    const auto fixed = node->FFixed;
    Read(node, R"({"fixed":{"name":"Bo"}})");
    EXPECT_EQ(node->FFixed, fixed);
    EXPECT_EQ(fixed->Name(), "Bo");
    // The member has no setter, so null can neither replace the object nor clear what is in it.
    Read(node, R"({"fixed":null})");
    EXPECT_EQ(node->FFixed, fixed);
    EXPECT_EQ(fixed->Name(), "Bo");
}

TEST_F(JsonTest, DeclarationFactoriesMakeMembersAndElements) {
    int made = 0;
    auto node = std::make_shared<TNode>(&made);
    TContainer empty; // nothing registered: the factories must be used
    empty.Build();
    TJsonSerialiser<ITestEntity>::DeserialiseObject(
        node, R"({"child":{"name":"b","child":{"name":"c"}},"items":[{"description":"d"}]})", empty);
    // One count for the child "b" and one for the child "c" inside it. The outer node was made by
    // the test itself.
    EXPECT_EQ(made, 2);
    ASSERT_NE(node->FChild, nullptr);
    ASSERT_NE(node->FChild->FChild, nullptr);
    EXPECT_EQ(node->FChild->FChild->FName, "c");
    ASSERT_EQ(node->FItems.size(), 1u);
    EXPECT_EQ(node->FItems[0]->Description(), "d");
}

TEST_F(JsonTest, DeeplyNestedTextNeitherCrashesNorReadsWithoutLimit) {
    int made = 0;
    auto node = std::make_shared<TNode>(&made);
    // Deep enough that one recursive call per level could exhaust the stack.
    const int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"child":)";
    }
    text += "{}" + std::string(depth, '}');
    Read(node, text);
    // The bounds leave the exact depth limit open: ordinary nesting must be read, but far fewer
    // than the 100000 levels in the text.
    EXPECT_GT(made, 10);
    EXPECT_LT(made, 1000);
    // The brackets are not closed, so parsing has to get through all of them before the text is
    // rejected.
    Read(node, std::string(depth, '[')); // not JSON
}

TEST_F(JsonTest, DeserialiseListAppendsNewItemsAfterTheOldOnes) {
    std::vector<std::shared_ptr<ITestEntity>> list{Filled()};
    const auto first = list[0];
    // Both items carry "created", because a new TTestEntity cannot be read without it.
    TJsonSerialiser<ITestEntity>::DeserialiseList(list,
                                                  R"([{"created":"2024-01-01T00:00:00","name":"a"},)"
                                                  R"({"created":"2024-01-02T00:00:00","name":"b"}])",
                                                  FContainer);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(std::dynamic_pointer_cast<TTestEntity>(list[2])->FName, "b");

    // Text that is not an array adds nothing and removes nothing, unlike a list member of an
    // object, which is emptied by a value of the wrong type.
    for (const char* text : {"", "  \r\n", "{}", "not json", "7"}) {
        TJsonSerialiser<ITestEntity>::DeserialiseList(list, text, FContainer);
        EXPECT_EQ(list.size(), 3u) << text;
    }
    TContainer empty;
    empty.Build();
    // The array has one item, but the empty container cannot make an ITestEntity for it. This is
    // reported as a developer's mistake and not as bad data.
    EXPECT_THROW(TJsonSerialiser<ITestEntity>::DeserialiseList(list, "[{}]", empty), EkwDeveloperException);
}

TEST_F(JsonTest, DateTimesAreWrittenWithFourDigitYearsAndTwoDigitFields) {
    struct TCase {
        TDateTime Value;
        const char* Expected;
    };
    // The year is padded to four digits, so year 5 is written as 0005. The 999 milliseconds are
    // dropped, not rounded; rounding up would carry 23:59:59 on the leap day into March.
    const TCase cases[] = {
        {EncodeDateTime(5, 3, 4, 0, 0, 0), "0005-03-04T00:00:00"},
        {EncodeDateTime(987, 11, 30, 1, 2, 3), "0987-11-30T01:02:03"},
        {EncodeDateTime(1899, 12, 30), "1899-12-30T00:00:00"},
        {EncodeDateTime(2024, 2, 29, 23, 59, 59, 999), "2024-02-29T23:59:59"},
        {EncodeDateTime(9999, 12, 31, 12, 30, 45), "9999-12-31T12:30:45"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TJsonSerialiserCore::DateTimeToIsoStr(c.Value), c.Expected);
    }
}

// A subclass that declares a member of its parent's name again.
class TRenamedScalars : public TScalars {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        // The parent's members are declared first, because the later declaration of a name is the
        // one that counts. "count" even changes from a number to a text.
        TScalars::DeclareJsonProperties(AProps);
        AProps.Add("name", [this] { return FTitle; });
        AProps.Add("count", [this] { return std::string("many"); });
    }
};

TEST_F(JsonTest, AMemberDeclaredTwiceIsWrittenWithTheLaterValue) {
    auto scalars = std::make_shared<TRenamedScalars>();
    scalars->Fill();
    // Parsing keeps the last of repeated names, so this does not show whether "name" is written
    // once. The byte comparison in TheTextIsTheLibrarysDumpOfTheSameMembers settles that.
    const json written = json::parse(Write(scalars));
    EXPECT_EQ(written.at("name"), "kept");
    EXPECT_EQ(written.at("count"), "many");
    EXPECT_EQ(written.at("small"), 5);
}

TEST_F(JsonTest, AListIsTheTextsOfItsObjectsBetweenBracketsJoinedByCommas) {
    auto first = Filled();
    // The byte FF cannot occur in UTF-8, so it has to be replaced for the text to be valid JSON.
    first->FName = std::string("bad \xFF byte");
    auto second = std::make_shared<TTestEntity>();
    const std::vector<std::shared_ptr<ITestEntity>> list{first, second, first};
    const std::string one = TJsonSerialiser<ITestEntity>::SerialiseObject(first);
    const std::string two = TJsonSerialiser<ITestEntity>::SerialiseObject(second);
    EXPECT_NE(one.find("\xEF\xBF\xBD"), std::string::npos); // the replacement character
    // The list text must equal the single texts put together, also when one object appears twice.
    EXPECT_EQ(TJsonSerialiser<ITestEntity>::SerialiseList(list), "[" + one + "," + two + "," + one + "]");
    EXPECT_EQ(TJsonSerialiser<ITestEntity>::SerialiseList({second}), "[" + two + "]");
}

TEST_F(JsonTest, SerialiseListRoundTrips) {
    auto first = Filled();
    first->FVersion = 0; // read-only, so not read back
    const std::vector<std::shared_ptr<ITestEntity>> list{first, std::make_shared<TTestEntity>()};
    const std::string text = TJsonSerialiser<ITestEntity>::SerialiseList(list);
    EXPECT_EQ(text.front(), '[');
    std::vector<std::shared_ptr<ITestEntity>> read;
    TJsonSerialiser<ITestEntity>::DeserialiseList(read, text, FContainer);
    ASSERT_EQ(read.size(), 2u);
    // Compared as parsed values, so this checks the content of both entities and not the exact
    // bytes.
    EXPECT_EQ(json::parse(TJsonSerialiser<ITestEntity>::SerialiseList(read)), json::parse(text));
    EXPECT_EQ(TJsonSerialiser<ITestEntity>::SerialiseList({}), "[]");
}

// Wrapper markers.
class TWrappedResult : public ITestEntity, public IJsonProperties, public IJsonWrapped {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("name", this, &TWrappedResult::FName, &TWrappedResult::FName);
    }
    TJsonClassMarkers JsonClassMarkers() const override {
        // The markers name the class they were declared for, which lets the serialiser tell a
        // class's own markers from inherited ones.
        return JsonClassMarkersOf<TWrappedResult, TJsonAbpWrappedResult>();
    }
    // A text that no answer contains, so it shows when reading left the object alone.
    std::string FName = "unchanged";
};

// Inherits the method, but the markers it returns still name TWrappedResult. They do not count for
// this class, and it reads from the top level.
class TUnmarkedChild : public TWrappedResult {};

class TBothMarkers : public TWrappedResult {
public:
    TJsonClassMarkers JsonClassMarkers() const override {
        return JsonClassMarkersOf<TBothMarkers, TJsonAbpWrappedResult, TJsonAbpWrappedError>();
    }
};

TEST_F(JsonTest, WrapperMarkersCountOnlyOnTheOwnClass) {
    const std::string answer = R"({"name":"top","result":{"name":"inner"},"error":{"name":"failed"}})";
    struct TCase {
        std::shared_ptr<TWrappedResult> Object;
        const char* Expected;
    };
    // Each class takes its name from a different place in the same answer: inside "result", at the
    // top, or inside "error". With both markers and both members present, "error" wins.
    const TCase cases[] = {{std::make_shared<TWrappedResult>(), "inner"},
                           {std::make_shared<TUnmarkedChild>(), "top"},
                           {std::make_shared<TBothMarkers>(), "failed"}};
    for (const TCase& c : cases) {
        Read(c.Object, answer);
        EXPECT_EQ(c.Object->FName, c.Expected);
    }
    auto wrapped = std::make_shared<TWrappedResult>();
    // Without a "result" the object is not read at all, so the name is not even reset, as it would
    // be for a member missing from a plain object.
    Read(wrapped, R"({"name":"top"})");
    EXPECT_EQ(wrapped->FName, "unchanged");
    EXPECT_EQ(json::parse(Write(wrapped)), json({{"name", "unchanged"}})); // writing adds no wrapper
}

// Has both ways of describing its JSON, to show that FromJson and ToJson take precedence over the
// declared properties.
class TSelfWriting : public ITestEntity, public IJsonSerialisable, public IJsonProperties {
public:
    void FromJson(const json& AJson) override { FText = JsonMemberAsString(AJson, "t"); }
    void ToJson(json& AJson) const override { AJson["t"] = FText; }
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        // Must appear in no output and have no effect when read.
        AProps.Add("never", this, &TSelfWriting::FText, &TSelfWriting::FText);
    }
    std::string FText;
};

TEST_F(JsonTest, SelfSerialisingObjectsLayOutTheirOwnJson) {
    auto object = std::make_shared<TSelfWriting>();
    object->FText = "a";
    EXPECT_EQ(Write(object), R"({"t":"a"})");
    // The number 5 arrives as the text "5" through JsonMemberAsString, and the "never" member is
    // passed over.
    Read(object, R"({"t":5,"never":"x"})");
    EXPECT_EQ(object->FText, "5");
}

TEST_F(JsonTest, TextThatIsNotUtf8IsWrittenAsValidJson) {
    auto scalars = std::make_shared<TScalars>();
    scalars->FName = "bad \xff byte";
    const std::string text = Write(scalars);
    // With exceptions turned off, the library marks text it cannot parse as discarded, which the
    // test can check directly.
    EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded());
}

} // namespace

// The written text must be byte for byte the library's compact dump of the same members.
namespace {

// An indent of -1 gives the compact form, and non-ASCII letters stay unescaped. The replace
// handler puts the replacement character in place of bytes that are not UTF-8, where the default
// handler would throw.
std::string LibraryDump(const json& AJson) {
    return AJson.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Builds the expected members by hand, without the declared properties, so a new property in
// TScalars has to be added here too. The order of the assignments does not matter, since the
// library keeps object members sorted by name.
json ScalarsJson(const TScalars& AScalars) {
    json result = json::object();
    if (AScalars.FId.IsNull()) {
        result["id"] = nullptr;
    } else if (AScalars.FId.IsInteger()) {
        result["id"] = AScalars.FId.AsInteger();
    } else {
        result["id"] = AScalars.FId.AsString();
    }
    result["count"] = AScalars.FCount;
    result["big"] = AScalars.FBig;
    result["small"] = AScalars.FSmall;
    result["active"] = AScalars.FActive;
    // The library knows no names for this enum, so the number is put in explicitly to match how
    // the serialiser writes it.
    result["status"] = static_cast<int>(AScalars.FStatus);
    result["ratio"] = AScalars.FRatio;
    result["price"] = AScalars.FPrice.ToDouble();
    result["name"] = AScalars.FName;
    result["parentId"] = AScalars.FParentId ? json(*AScalars.FParentId) : json(nullptr);
    result["note"] = AScalars.FNote ? json(*AScalars.FNote) : json(nullptr);
    result["due"] =
        AScalars.FDue ? json(TJsonSerialiserCore::DateTimeToIsoStr(*AScalars.FDue)) : json(nullptr);
    result["version"] = AScalars.FVersion;
    result["title"] = AScalars.FTitle;
    return result;
}

// Member names that sort differently as bytes than as letters, one that needs escaping, and a
// self-writing object and an empty list inside.
class TOddNames : public ITestEntity, public IJsonProperties {
public:
    // Declared out of order on purpose, as the output has to be sorted by the bytes of the names.
    // The empty name comes first, then "B" before "a", and the accented name comes after "z"
    // because its first byte is C3. A comparison with signed characters would put that name in
    // front.
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("z", this, &TOddNames::FNumber, &TOddNames::FNumber);
        AProps.Add("a\"q\\", this, &TOddNames::FText, &TOddNames::FText);
        AProps.Add("\xc3\xa9t\xc3\xa9", this, &TOddNames::FNumber, &TOddNames::FNumber);
        AProps.Add("B", this, &TOddNames::FText, &TOddNames::FText);
        AProps.Add("", this, &TOddNames::FNumber, &TOddNames::FNumber);
        AProps.Add("self", this, &TOddNames::FSelf);
        AProps.Add("lines", this, &TOddNames::FLines);
        AProps.Add("a", this, &TOddNames::FText, &TOddNames::FText);
    }
    int FNumber = 7;
    std::string FText = "t";
    TSelfWriting FSelf;
    std::vector<std::shared_ptr<ITestLine>> FLines;
};

} // namespace

TEST_F(JsonTest, TheTextIsTheLibrarysDumpOfTheSameMembers) {
    struct TCase {
        const char* Label;
        // A plain function pointer is enough, because the lambdas capture nothing and work on the
        // object they are given.
        void (*Change)(TScalars&);
    };
    // The cases aim at escaping, UTF-8 repair, integer limits and the formatting of doubles. JSON
    // has no form for NaN or infinity, and the library dumps both as null, so the serialiser must
    // do the same.
    const TCase cases[] = {
        {"filled", [](TScalars&) {}},
        {"empty", [](TScalars& s) { s = TScalars(); }},
        {"quotes and backslashes", [](TScalars& s) { s.FName = "say \"hi\" \\ bye /"; }},
        {"control characters",
         [](TScalars& s) { s.FName = std::string("a\x01\b\f\n\r\t\x1f\x7f", 10) + '\0'; }},
        {"every ASCII byte",
         [](TScalars& s) {
             s.FName.clear();
             // Starts at the zero byte, which std::string can hold, and goes through 127, so each
             // character that needs an escape is included.
             for (int c = 0; c < 0x80; ++c) {
                 s.FName += static_cast<char>(c);
             }
         }},
        {"an XML document",
         [](TScalars& s) { s.FName = "<?xml version=\"1.0\"?><R A=\"x&amp;y\" B=\"\\\">\ttext\r\n</R>"; }},
        {"UTF-8", [](TScalars& s) { s.FName = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xbf"; }},
        {"not UTF-8", [](TScalars& s) { s.FNote = "bad \xff\xfe, cut \xe2\x82"; }},
        {"text id", [](TScalars& s) { s.FId = TVariant(std::string("A-1\t")); }},
        {"extreme integers",
         [](TScalars& s) {
             s.FId = TVariant(std::numeric_limits<int64_t>::min());
             s.FBig = std::numeric_limits<int64_t>::max();
             s.FCount = std::numeric_limits<int32_t>::min();
             s.FSmall = 255;
         }},
        {"whole ratio", [](TScalars& s) { s.FRatio = 1; }},
        {"tenth", [](TScalars& s) { s.FRatio = 0.1; }},
        {"huge", [](TScalars& s) { s.FRatio = 1e300; }},
        {"tiny", [](TScalars& s) { s.FRatio = 5e-324; }},
        {"negative zero", [](TScalars& s) { s.FRatio = -0.0; }},
        {"not a number", [](TScalars& s) { s.FRatio = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite", [](TScalars& s) { s.FRatio = -std::numeric_limits<double>::infinity(); }},
        {"money", [](TScalars& s) { s.FPrice = Currency::FromRaw(-123456789); }},
    };
    for (const TCase& c : cases) {
        auto scalars = std::make_shared<TScalars>();
        scalars->Fill();
        c.Change(*scalars);
        // The expectation is computed from the object after the change, so a case states its
        // change and no expected text.
        EXPECT_EQ(Write(scalars), LibraryDump(ScalarsJson(*scalars))) << c.Label;
    }

    auto renamed = std::make_shared<TRenamedScalars>();
    renamed->Fill();
    json expected = ScalarsJson(*renamed);
    // The subclass declares these two names again, so the values from ScalarsJson have to be
    // overwritten: the name now shows the title, and the count is a text.
    expected["name"] = "kept";
    expected["count"] = "many";
    EXPECT_EQ(Write(renamed), LibraryDump(expected));

    auto odd = std::make_shared<TOddNames>();
    odd->FSelf.FText = "s\xc3\xa9";
    // The order in this list is irrelevant because the library sorts the members; the serialiser
    // must reach the same order by itself.
    EXPECT_EQ(Write(odd), LibraryDump(json{{"z", 7},
                                           {"a\"q\\", "t"},
                                           {"\xc3\xa9t\xc3\xa9", 7},
                                           {"B", "t"},
                                           {"", 7},
                                           {"self", {{"t", "s\xc3\xa9"}}},
                                           {"lines", json::array()},
                                           {"a", "t"}}));
}

TEST_F(JsonTest, NestedObjectsAndListsAreWrittenAsTheLibraryDumpsThem) {
    const auto entity = Filled();
    const auto lineJson = [](const TTestLine& ALine) {
        return json{{"description", ALine.FDescription}, {"quantity", ALine.FQuantity}};
    };
    json expected = {{"id", 5000000000},
                     {"count", -7},
                     {"big", 9007199254740993},
                     {"active", true},
                     {"status", 2},
                     {"created", "2024-01-05T09:07:03"},
                     {"ratio", 0.125},
                     {"price", 12.3456},
                     {"name", entity->FName},
                     {"parentId", 42},
                     {"note", "note"},
                     {"due", "2024-02-29T23:59:59"},
                     {"address", {{"street", "1 Main St"}}},
                     {"contact", {{"name", "Ann"}}},
                     {"lines", json::array()},
                     {"version", 3}};
    for (const auto& line : entity->FLines) {
        // The cast is unchecked and relies on Filled adding nothing but TTestLine objects.
        expected["lines"].push_back(lineJson(static_cast<const TTestLine&>(*line)));
    }
    EXPECT_EQ(Write(entity), LibraryDump(expected));

    auto empty = std::make_shared<TTestEntity>();
    empty->FLines.push_back(nullptr);
    // Takes the text of an untouched entity as the base, so that just the effect of the null line
    // is compared here.
    json emptyJson = json::parse(Write(std::make_shared<TTestEntity>()));
    emptyJson["lines"] = json::array({json::object()}); // no object writes "{}"
    EXPECT_EQ(Write(empty), LibraryDump(emptyJson));
    // A null pointer between two entities must be written as an empty object, which keeps the
    // positions of the others in the array.
    const std::vector<std::shared_ptr<ITestEntity>> list{entity, nullptr, empty};
    EXPECT_EQ(TJsonSerialiser<ITestEntity>::SerialiseList(list),
              LibraryDump(json::array({expected, json::object(), emptyJson})));
}
