#include "server/EntityRoutes.h"

#include "server/AccountRights.h"
#include "server/BackendDatabase.h"
#include "server/BackendErrors.h"
#include "server/Sqlite.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Json.h"
#include "core/Logging.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace vardell {

namespace {

using nlohmann::json;

// How a member travels and is stored.
enum class TKind {
    Text,            // string; a Null column answers ""
    NullableText,    // string or null
    Integer,         // 32-bit integer
    NullableInteger, // 32-bit integer or null
    Boolean,
    Date,    // date-time text or null, in the serialiser's form
    Object,  // any JSON object, kept as its text (the settings documents); null answers {}
    Address, // an address object: its five texts, answered with "id" 0
    Logo,    // the logo of the account in the member's column, or null; never written
};

// Where a member's value comes from.
enum class TRole {
    Data,          // the body's, stored in the member's column
    Version,       // the back end's: 0 when inserted, one more on every update
    Account,       // the owning account, never taken from a body
    Tenant,        // the tenant the back end serves
    AccountColumn, // a column of the owning account's row ("Account"), never written
};

// The checks of a member's value; a failure is a 422 error of its property.
enum TCheck : unsigned {
    cRequired = 1,      // a text that is not blank
    cEmail = 2,         // an e-mail address (when not blank)
    cUnique = 4,        // no other record of the account has the same non-blank value
    cNextNumber = 8,    // an insert with null takes the account's next job number
    cKeepWhenNull = 16, // an update with null keeps the stored value
    cExclusive = 32,    // a record set true takes the mark from the account's others
    cParentRequired = 64,
    // With cExclusive: while the account has records, one of them holds the mark. The first
    // record takes it, an update cannot clear it and the record that holds it is not deleted
    // while the account has others; the table's mark action moves it.
    cKeepOne = 128,
    // A reference whose parent's route lists the records that name it:
    // "<parent route>/<id>/<route>".
    cListedUnder = 256,
};

struct TMember {
    const char* Json;
    const char* Column = nullptr;
    TKind Kind = TKind::Text;
    TRole Role = TRole::Data;
    unsigned Checks = 0;
    // Integers: the range taken; texts: their longest length (0 for any).
    int64_t Min = std::numeric_limits<int32_t>::min();
    int64_t Max = std::numeric_limits<int32_t>::max();
    size_t Length = 0;
    int64_t Default = 0; // integers and Booleans of a new record
    // An integer naming a record of this table of the same account (none when below 1).
    const char* Parent = nullptr;
};

enum TOperation : unsigned { cList = 1, cInsert = 2, cUpdate = 4, cDelete = 8 };

struct TErrors;
using TValues = std::vector<json>;

struct TTable {
    const char* Route;
    const char* Table;
    // The column of the owning account; nullptr for records every account reads.
    const char* Owner;
    unsigned Operations;
    size_t BodyLimit;
    std::vector<TMember> Members;
    // The caller's own row of the table, addressed without an Id ("Owner" is its "Id").
    bool Single = false;
    // Writes need an administrator.
    bool AdminWrites = false;
    // One record per account at most.
    bool OnePerAccount = false;
    // A table made for the entity (else one of the back end's, which gains the members' columns).
    bool Created = true;
    // Checks of the whole record beside the members' own.
    void (*CheckRecord)(const TTable&, const TValues&, TErrors&) = nullptr;
    // The members a list's "search" looks in; none when the route takes no search.
    std::vector<const char*> Search = {};
    // The members a list's "filter" may name, in the order the filter joins them; none when the
    // route takes no filter.
    std::vector<const char*> Filter = {};
    // The action "<route>/<id>/<MarkAction>" that gives a record the mark of its cKeepOne member.
    const char* MarkAction = nullptr;
    // Writes need the edit right of this area of the account's security settings.
    std::optional<TRightsArea> EditRight = std::nullopt;
};

constexpr size_t KiB = 1024;
constexpr size_t MiB = 1024 * KiB;
// The largest picture a logo holds, as the program's own check has it.
constexpr size_t cMaxLogoBytes = 512000;
// The deepest nesting of arrays and objects a body may have.
constexpr int cMaxBodyDepth = 64;

TMember Text(const char* AJson, const char* AColumn, unsigned AChecks = 0) {
    return {.Json = AJson, .Column = AColumn, .Checks = AChecks};
}
TMember Of(const char* AJson, const char* AColumn, TKind AKind, unsigned AChecks = 0) {
    return {.Json = AJson, .Column = AColumn, .Kind = AKind, .Checks = AChecks};
}
TMember Flag(const char* AJson, const char* AColumn, bool ADefault = false, unsigned AChecks = 0) {
    return {.Json = AJson, .Column = AColumn, .Kind = TKind::Boolean, .Checks = AChecks, .Default = ADefault};
}
TMember Range(const char* AJson, const char* AColumn, int64_t AMin, int64_t AMax, int64_t ADefault) {
    return {.Json = AJson,
            .Column = AColumn,
            .Kind = TKind::Integer,
            .Min = AMin,
            .Max = AMax,
            .Default = ADefault};
}
TMember Reference(const char* AJson, const char* AColumn, const char* AParent, bool ARequired,
                  unsigned AChecks = 0) {
    return {.Json = AJson,
            .Column = AColumn,
            .Kind = ARequired ? TKind::Integer : TKind::NullableInteger,
            .Checks = (ARequired ? unsigned(cParentRequired) : 0u) | AChecks,
            .Parent = AParent};
}
TMember Version() {
    return {.Json = "version", .Column = "Version", .Kind = TKind::Integer, .Role = TRole::Version};
}
TMember AccountKey() {
    return {.Json = "accountId", .Kind = TKind::Integer, .Role = TRole::Account};
}
TMember OwnerColumn(const char* AJson, const char* AColumn) {
    return {.Json = AJson, .Column = AColumn, .Role = TRole::AccountColumn};
}
TMember OwnerLogo(const char* AJson) {
    return {.Json = AJson, .Kind = TKind::Logo, .Role = TRole::Account};
}

void CheckLogo(const TTable& ATable, const TValues& AValues, TErrors& AErrors);

std::vector<TMember> CatalogueMembers(bool APartCatalogue) {
    std::vector<TMember> members = {
        AccountKey(),
        {.Json = "description", .Column = "Description", .Checks = cRequired, .Length = 100},
        Flag("isPartner", "IsPartner"),
        Text("notes", "Notes"),
        Of("settings", "Settings", TKind::Object)};
    if (APartCatalogue) {
        members.push_back(Flag("useImperial", "IsImperial"));
        members.push_back(Flag("useMetric", "IsMetric"));
    }
    for (TMember member :
         {Version(), OwnerColumn("accountContactEmail", "ContactEmail"), OwnerLogo("accountImage"),
          OwnerColumn("accountName", "CompanyName"), OwnerColumn("accountWeb", "Web")})
        members.push_back(member);
    return members;
}

const std::vector<TTable>& Tables() {
    static const std::vector<TTable> tables = {
        {"customers",
         "Customer",
         "AccountId",
         cList | cInsert | cUpdate | cDelete,
         256 * KiB,
         {Version(), Text("companyName", "Name", cRequired), Text("companyNumber", "CompanyNumber", cUnique),
          Text("contactName", "ContactName"), Range("customerTypeId", "CustomerTypeId", 0, 3, 0),
          Text("phone", "Phone"), Text("fax", "Fax"), Text("mobile", "Mobile"), Text("email", "Email"),
          Text("web", "Web"), Text("notes", "Notes"), Of("mailingAddress", "MailingAddress", TKind::Address),
          Of("streetAddress", "StreetAddress", TKind::Address)},
         false,
         false,
         false,
         false,
         nullptr,
         // The columns of the customer list.
         {"companyNumber", "companyName", "contactName", "phone", "mobile", "fax", "email"},
         {},
         nullptr,
         TRightsArea::Customers},
        // A job carries its whole design text.
        {"jobs",
         "Job",
         "AccountId",
         cList | cInsert | cUpdate | cDelete,
         6 * MiB,
         {AccountKey(),
          {.Json = "tenantId", .Kind = TKind::Integer, .Role = TRole::Tenant},
          Reference("statusId", "StatusId", "JobStatus", true),
          Reference("customerId", "CustomerId", "Customer", false, cListedUnder),
          Reference("enteredByUserId", "EnteredByUserId", "User", false),
          Reference("salesRepId", "SalesRepId", "User", false),
          Version(),
          Text("jobName", "JobName", cRequired),
          Of("jobNumber", "JobNumber", TKind::NullableText, cUnique | cNextNumber),
          Text("designDescription", "DesignDescription"),
          Text("referenceNumber", "ReferenceNumber"),
          Text("purchaseOrderNumber", "PurchaseOrderNumber"),
          Text("location", "Location"),
          Text("notes", "Notes"),
          Text("internalNotes", "InternalNotes"),
          Text("glassOrderNotes", "GlassOrderNotes"),
          Text("installationNotes", "InstallationNotes"),
          Text("quoteNotes", "QuoteNotes"),
          Text("designData", "DesignData"),
          Range("designTypeId", "DesignTypeId", 0, 2, 0),
          Of("dateEntered", "DateEntered", TKind::Date),
          Of("dateDelivered", "DateDelivered", TKind::Date),
          Of("dateCompleted", "DateCompleted", TKind::Date),
          Of("dateGlassDue", "DateGlassDue", TKind::Date),
          Of("deliveryAddress", "DeliveryAddress", TKind::Address),
          Of("invoiceAddress", "InvoiceAddress", TKind::Address)},
         false,
         false,
         false,
         true,
         nullptr,
         // What the job list's search box offers.
         {"jobNumber", "jobName", "location", "purchaseOrderNumber", "referenceNumber"},
         // The job list's period, then its status: DateEntered > "..." and StatusId == n.
         {"dateEntered", "statusId"}},
        {"jobstatuses",
         "JobStatus",
         "AccountId",
         cList | cInsert | cUpdate | cDelete,
         64 * KiB,
         {AccountKey(), Flag("allowJobChanges", "AllowJobChanges", true),
          Text("description", "Description", cRequired), Flag("isActive", "IsActive", true),
          Flag("isCompleted", "IsCompleted"), Flag("isDefault", "IsDefault", false, cExclusive | cKeepOne),
          Range("sortOrder", "SortOrder", 0, std::numeric_limits<int32_t>::max(), 0), Version()},
         false,
         true,
         false,
         true,
         nullptr,
         {},
         {},
         "setdefault"},
        {"myaccount",
         "Account",
         "Id",
         cUpdate,
         4 * MiB,
         {Text("adminNotes", "AdminNotes"),
          Text("companyName", "CompanyName", cRequired),
          Text("companyNumber", "CompanyNumber"),
          Text("contactEmail", "ContactEmail", cRequired | cEmail),
          Range("contactId", "ContactId", std::numeric_limits<int32_t>::min(),
                std::numeric_limits<int32_t>::max(), 0),
          Text("contactName", "ContactName", cRequired),
          Range("defaultMeasureSystem", "DefaultMeasureSystem", 1, 2, 1),
          Text("fax", "Fax"),
          OwnerLogo("image"),
          Of("mailingAddress", "MailingAddress", TKind::Address),
          Text("mobile", "Mobile"),
          Text("phone", "Phone"),
          Of("streetAddress", "StreetAddress", TKind::Address),
          Text("timeZoneId", "TimeZoneId"),
          Flag("useImperialUnits", "UseImperialUnits"),
          Flag("useMetricUnits", "UseMetricUnits", true),
          Version(),
          Text("web", "Web"),
          Of("nextJobNumber", "NextJobNumber", TKind::NullableText, cKeepWhenNull),
          Of("dxfAllowanceSettings", "DxfAllowanceSettings", TKind::Object),
          Of("emailSettings", "EmailSettings", TKind::Object),
          Of("quoteDefaults", "QuoteDefaults", TKind::Object),
          Of("reportSettings", "ReportSettings", TKind::Object),
          Of("showerDefaults", "ShowerDefaults", TKind::Object),
          Of("securitySettings", "SecuritySettings", TKind::Object),
          Of("subAccountSettings", "SubAccountSettings", TKind::Object),
          Of("whmClientId", "WhmClientId", TKind::NullableInteger)},
         true,
         true,
         false,
         false},
        // The Base64 text of a picture of at most cMaxLogoBytes, with room to spare.
        {"accountlogo",
         "AccountLogo",
         "AccountId",
         cInsert | cUpdate | cDelete,
         1 * MiB,
         {Version(), Range("imageFormat", "ImageFormat", 0, 5, 0), Text("imageData", "ImageData")},
         false,
         true,
         true,
         true,
         CheckLogo},
        {"glasscatalogues", "GlassCatalogue", "OwnerAccountId", cList | cUpdate, 1 * MiB,
         CatalogueMembers(false), false, false, false, false},
        {"partcatalogues", "PartCatalogue", "OwnerAccountId", cList | cUpdate, 1 * MiB,
         CatalogueMembers(true), false, false, false, false},
        {"timezones",
         "TimeZone",
         nullptr,
         cList,
         0,
         {Range("offset", "Offset", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                0),
          Text("timeZoneId", "TimeZoneId"), Text("friendlyName", "FriendlyName")}},
        // Only these members of a user ever leave the back end.
        {"users",
         "User",
         "AccountId",
         cList,
         0,
         {AccountKey(), Text("email", "Email"), Text("firstName", "FirstName"), Text("surname", "Surname"),
          Flag("isAdministrator", "IsAdministrator", true), Flag("isActive", "IsActive", true),
          Flag("isInternal", "IsInternal"), Flag("isTempPassword", "IsTempPassword")},
         false,
         false,
         false,
         false},
    };
    return tables;
}

const TTable* TableOfRoute(std::string_view ARoute) {
    for (const TTable& table : Tables())
        if (ARoute == table.Route)
            return &table;
    return nullptr;
}

const TTable& TableNamed(std::string_view ATable) {
    for (const TTable& table : Tables())
        if (ATable == table.Table && !table.Single)
            return table;
    throw EkwDeveloperException("No entity table " + std::string(ATable));
}

bool IsStored(const TMember& AMember) {
    return AMember.Role == TRole::Data || AMember.Role == TRole::Version;
}

// "jobName" as its property "JobName" and its caption "Job Name".
std::string PropertyName(const TMember& AMember) {
    std::string name = AMember.Json;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
std::string Caption(const TMember& AMember) {
    std::string caption;
    for (char c : PropertyName(AMember)) {
        if (std::isupper(static_cast<unsigned char>(c)) && !caption.empty())
            caption += ' ';
        caption += c;
    }
    return caption;
}

// JSON text that never fails on text that is not UTF-8 (a column another route wrote).
std::string Dump(const json& AValue) {
    return AValue.dump(-1, ' ', false, json::error_handler_t::replace);
}

TEntityReply Answer(const json& ABody) {
    return {200, Dump(ABody)};
}

TEntityReply Refusal(int AStatus, const std::string& AMessage) {
    return {AStatus, ErrorBody(AStatus, AMessage)};
}

struct TErrors {
    json Items = json::array();
    void Add(const TMember& AMember, const std::string& AMessage) {
        Items.push_back({{"propertyName", PropertyName(AMember)}, {"errorMessage", AMessage}});
    }
    void Add(const char* AProperty, const std::string& AMessage) {
        Items.push_back({{"propertyName", AProperty}, {"errorMessage", AMessage}});
    }
    TEntityReply Reply() const {
        return {422, Dump({{"message", "The record is not valid."}, {"errors", Items}})};
    }
};

// A body refused before it is looked at as a record.
struct TBadBody {
    std::string Message;
};

bool NestsTooDeep(std::string_view AText) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < AText.size(); ++i) {
        const char c = AText[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > cMaxBodyDepth)
                return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

json ParseBody(const std::string& ABody) {
    if (NestsTooDeep(ABody))
        throw TBadBody{"The body nests too deeply."};
    json body = json::parse(ABody, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw TBadBody{"The body is not a JSON object."};
    return body;
}

bool IsInt32(const json& AValue) {
    if (AValue.is_number_unsigned())
        return AValue.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    return AValue.is_number_integer() && AValue.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           AValue.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

constexpr const char* cAddressMembers[] = {"address1", "city", "state", "postCode", "country"};

// An address of the five texts; "id" is 0: an address is part of its owner's record.
json NormalAddress(const json& AAddress, bool AStrict) {
    json address = {{"id", 0}};
    for (const char* name : cAddressMembers) {
        const json* member = AAddress.is_object() && AAddress.contains(name) ? &AAddress.at(name) : nullptr;
        if (member != nullptr && !member->is_string() && !(member->is_null() && !AStrict))
            throw TBadBody{std::string("The address member \"") + name + "\" is not a text."};
        address[name] = member != nullptr && member->is_string() ? *member : json("");
    }
    return address;
}

bool IsDateText(const std::string& AText) {
    try {
        TJsonSerialiserCore::IsoStrToDateTime(AText);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// A member's value of a body, checked against its kind; raises TBadBody.
json BodyValue(const TMember& AMember, const json& AValue) {
    const bool null = AValue.is_null();
    bool fits = false;
    switch (AMember.Kind) {
    case TKind::Text:
        fits = AValue.is_string();
        break;
    case TKind::NullableText:
        fits = null || AValue.is_string();
        break;
    case TKind::Date:
        fits = null || (AValue.is_string() && IsDateText(AValue.get<std::string>()));
        break;
    case TKind::Integer:
        fits = IsInt32(AValue);
        break;
    case TKind::NullableInteger:
        fits = null || IsInt32(AValue);
        break;
    case TKind::Boolean:
        fits = AValue.is_boolean();
        break;
    case TKind::Object:
        if (null)
            return json::object();
        fits = AValue.is_object();
        break;
    case TKind::Address:
        if (null || AValue.is_object())
            return NormalAddress(AValue, true);
        break;
    case TKind::Logo:
        fits = true;
        break;
    }
    if (!fits)
        throw TBadBody{std::string("The member \"") + AMember.Json +
                       "\" does not have the type of its value."};
    return AValue;
}

json NewValue(const TMember& AMember) {
    switch (AMember.Kind) {
    case TKind::Text:
        return "";
    case TKind::Integer:
        return AMember.Default;
    case TKind::Boolean:
        return AMember.Default != 0;
    case TKind::Object:
        return json::object();
    case TKind::Address:
        return NormalAddress(json::object(), false);
    default:
        return nullptr;
    }
}

void Bind(TStatement& AStatement, int AIndex, const TMember& AMember, const json& AValue) {
    if (AValue.is_null())
        AStatement.BindNull(AIndex);
    else if (AValue.is_boolean())
        AStatement.BindInt(AIndex, AValue.get<bool>() ? 1 : 0);
    else if (AValue.is_number_integer())
        AStatement.BindInt(AIndex, AValue.get<int64_t>());
    else if (AMember.Kind == TKind::Object || AMember.Kind == TKind::Address)
        AStatement.BindText(AIndex, Dump(AValue));
    else
        AStatement.BindText(AIndex, AValue.get_ref<const std::string&>());
}

std::string Column(const TMember& AMember) {
    return "t." + Quote(AMember.Column);
}

// The SELECT of ATable's records as the API answers them: "Id", then one column per member.
std::string SelectList(const TTable& ATable) {
    std::string list = "SELECT t.\"Id\"";
    for (const TMember& member : ATable.Members) {
        list += ", ";
        if (IsStored(member))
            list += Column(member);
        else if (member.Role == TRole::Account)
            list += "t." + Quote(ATable.Owner);
        else if (member.Role == TRole::AccountColumn)
            list += "(SELECT a." + Quote(member.Column) + " FROM \"Account\" AS a WHERE a.\"Id\" = t." +
                    Quote(ATable.Owner) + ")";
        else
            list += "NULL";
    }
    return list + " FROM " + Quote(ATable.Table) + " AS t";
}

json LogoOf(sqlite3* ADb, int64_t AAccountId);

// A record as the API answers it, from a row of SelectList.
json RecordJson(sqlite3* ADb, TStatement& ARow, const TTable& ATable, const TEntityCaller& ACaller) {
    json record = {{"id", ARow.Int(0)}};
    int column = 1;
    for (const TMember& member : ATable.Members) {
        const int at = column++;
        const bool null = ARow.IsNull(at);
        json& value = record[member.Json];
        if (member.Role == TRole::Tenant) {
            value = ACaller.TenantId;
            continue;
        }
        switch (member.Kind) {
        case TKind::Text:
            value = null ? std::string() : ARow.Text(at);
            break;
        case TKind::NullableText:
        case TKind::Date:
            value = null ? json(nullptr) : json(ARow.Text(at));
            break;
        case TKind::Integer:
            value = null ? member.Default : ARow.Int(at);
            break;
        case TKind::NullableInteger:
            value = null ? json(nullptr) : json(ARow.Int(at));
            break;
        case TKind::Boolean:
            value = null ? member.Default != 0 : ARow.Int(at) != 0;
            break;
        case TKind::Object:
        case TKind::Address: {
            json stored = null ? json::object() : json::parse(ARow.Text(at), nullptr, false);
            if (member.Kind == TKind::Address)
                value = NormalAddress(stored, false);
            else
                value = stored.is_object() ? std::move(stored) : json::object();
            break;
        }
        case TKind::Logo:
            value = null ? json(nullptr) : LogoOf(ADb, ARow.Int(at));
            break;
        }
    }
    return record;
}

json LogoOf(sqlite3* ADb, int64_t AAccountId) {
    const TTable& logos = *TableOfRoute("accountlogo");
    TStatement select(ADb, SelectList(logos) + " WHERE t.\"AccountId\" = ?");
    select.BindInt(1, AAccountId);
    if (!select.Step())
        return nullptr;
    return RecordJson(ADb, select, logos, {});
}

// The record AId of the caller's account (the caller's own row of a single table), or null.
json FindRecord(sqlite3* ADb, const TTable& ATable, const TEntityCaller& ACaller, int64_t AId) {
    const bool owned = ATable.Owner != nullptr;
    TStatement select(ADb, SelectList(ATable) + " WHERE t.\"Id\" = ?" +
                               (owned ? " AND t." + Quote(ATable.Owner) + " = ?" : std::string()));
    select.BindInt(1, AId);
    if (owned)
        select.BindInt(2, ACaller.AccountId);
    if (!select.Step())
        return nullptr;
    return RecordJson(ADb, select, ATable, ACaller);
}

// A list's query that does not fit what the route takes: 400.
struct TBadQuery {};

bool IsOwnRecord(sqlite3* ADb, const char* ATable, int64_t AAccountId, int64_t AId);

const TMember& MemberOf(const TTable& ATable, std::string_view AJson) {
    for (const TMember& member : ATable.Members)
        if (AJson == member.Json)
            return member;
    throw EkwDeveloperException("No member " + std::string(AJson));
}

// The one value of the parameter AName, or null when the query has none.
const std::string* QueryValue(const TQueryParams& AQuery, const char* AName) {
    const auto [first, last] = AQuery.equal_range(AName);
    if (first == last)
        return nullptr;
    if (std::next(first) != last)
        throw TBadQuery{};
    return &first->second;
}

// "take" or "skip": decimal digits of at most the largest 32-bit integer; 0 when not given.
int64_t QueryCount(const TQueryParams& AQuery, const char* AName) {
    const std::string* value = QueryValue(AQuery, AName);
    if (value == nullptr)
        return 0;
    if (value->empty() || value->size() > 10 || value->find_first_not_of("0123456789") != std::string::npos)
        throw TBadQuery{};
    const int64_t count = std::stoll(*value);
    if (count > std::numeric_limits<int32_t>::max())
        throw TBadQuery{};
    return count;
}

// What narrows a list: SQL conditions on the columns of "t" and the values bound to them.
struct TConditions {
    std::vector<std::string> Sql;
    std::vector<json> Values;
    void Add(std::string ASql, json AValue) {
        Sql.push_back(std::move(ASql));
        Values.push_back(std::move(AValue));
    }
};

// An integer as "%d" writes one of 32 bits, read from AText at APos.
int64_t ReadFilterInteger(std::string_view AText, size_t& APos) {
    size_t pos = APos;
    const bool negative = pos < AText.size() && AText[pos] == '-';
    if (negative)
        ++pos;
    const size_t start = pos;
    while (pos < AText.size() && std::isdigit(static_cast<unsigned char>(AText[pos])))
        ++pos;
    const size_t digits = pos - start;
    if (digits == 0 || digits > 10 || (AText[start] == '0' && (digits > 1 || negative)))
        throw TBadQuery{};
    int64_t value = std::stoll(std::string(AText.substr(start, digits)));
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw TBadQuery{};
    APos = pos;
    return value;
}

// A date and time as "yyyy-mm-ddThh:mm:ss" in double quotes, read from AText at APos; its
// text with milliseconds, as strftime's "%Y-%m-%dT%H:%M:%f" writes it.
std::string ReadFilterDate(std::string_view AText, size_t& APos) {
    constexpr std::string_view cForm = "\"0000-00-00T00:00:00\"";
    if (AText.size() - APos < cForm.size())
        throw TBadQuery{};
    const std::string_view literal = AText.substr(APos, cForm.size());
    for (size_t i = 0; i < cForm.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(literal[i])) != 0;
        if (cForm[i] == '0' ? !digit : literal[i] != cForm[i])
            throw TBadQuery{};
    }
    const std::string date(literal.substr(1, cForm.size() - 2));
    if (!IsDateText(date))
        throw TBadQuery{};
    APos += cForm.size();
    return date + ".000";
}

// The conditions of a filter: the terms of ATable.Filter, each at most once and in that order,
// joined by " and ": a date member as `Name > "yyyy-mm-ddThh:mm:ss"`, an integer member as
// `Name == n`. Anything else raises TBadQuery.
void AddFilter(const TTable& ATable, std::string_view AText, TConditions& AConditions) {
    if (ATable.Filter.empty())
        throw TBadQuery{};
    size_t pos = 0;
    bool any = false;
    for (const char* name : ATable.Filter) {
        if (pos == AText.size())
            break;
        const TMember& member = MemberOf(ATable, name);
        const bool date = member.Kind == TKind::Date;
        const std::string head = PropertyName(member) + (date ? " > " : " == ");
        if (!AText.substr(pos).starts_with(head))
            continue;
        pos += head.size();
        if (date)
            AConditions.Add("strftime('%Y-%m-%dT%H:%M:%f', " + Column(member) + ") > ?",
                            ReadFilterDate(AText, pos));
        else
            AConditions.Add(Column(member) + " = ?", ReadFilterInteger(AText, pos));
        any = true;
        if (pos == AText.size())
            break;
        constexpr std::string_view cAnd = " and ";
        if (!AText.substr(pos).starts_with(cAnd) || pos + cAnd.size() == AText.size())
            throw TBadQuery{};
        pos += cAnd.size();
    }
    if (!any || pos != AText.size())
        throw TBadQuery{};
}

// The search: one of ATable.Search contains AText (a LIKE whose wildcards in AText are literal).
void AddSearch(const TTable& ATable, const std::string& AText, TConditions& AConditions) {
    if (ATable.Search.empty())
        throw TBadQuery{};
    const std::string pattern = "%" + EscapeLike(AText) + "%";
    std::string any;
    for (const char* name : ATable.Search) {
        any += any.empty() ? "(" : " OR ";
        any += Column(MemberOf(ATable, name)) + " LIKE ? ESCAPE '\\'";
        AConditions.Values.push_back(pattern);
    }
    AConditions.Sql.push_back(any + ")");
}

void BindValues(TStatement& AStatement, const std::vector<json>& AValues) {
    int bind = 1;
    for (const json& value : AValues) {
        if (value.is_number_integer())
            AStatement.BindInt(bind++, value.get<int64_t>());
        else
            AStatement.BindText(bind++, value.get_ref<const std::string&>());
    }
}

// The records of the caller's account, of AParent's record AParentId by AParentKey when
// given, narrowed and paged by AQuery, in the order of their ids.
TEntityReply List(TBackendDatabase& ADb, const TTable& ATable, const TEntityCaller& ACaller,
                  const TQueryParams& AQuery, const TTable* AParent = nullptr,
                  const TMember* AParentKey = nullptr, int64_t AParentId = 0) {
    const int64_t take = QueryCount(AQuery, "take");
    const int64_t skip = QueryCount(AQuery, "skip");
    TConditions conditions;
    if (ATable.Owner != nullptr)
        conditions.Add("t." + Quote(ATable.Owner) + " = ?", ACaller.AccountId);
    if (AParentKey != nullptr)
        conditions.Add(Column(*AParentKey) + " = ?", AParentId);
    if (const std::string* search = QueryValue(AQuery, "search"); search != nullptr && !search->empty())
        AddSearch(ATable, *search, conditions);
    if (const std::string* filter = QueryValue(AQuery, "filter"); filter != nullptr && !filter->empty())
        AddFilter(ATable, *filter, conditions);
    std::string where;
    for (const std::string& condition : conditions.Sql)
        where += (where.empty() ? " WHERE " : " AND ") + condition;

    json items = json::array();
    int64_t count = 0;
    bool parentFound = true;
    ADb.Read([&](sqlite3* AConnection) {
        // The count and the page from one snapshot of the database.
        Exec(AConnection, "BEGIN");
        try {
            if (AParent != nullptr)
                parentFound = IsOwnRecord(AConnection, AParent->Table, ACaller.AccountId, AParentId);
            if (parentFound) {
                TStatement counter(AConnection,
                                   "SELECT COUNT(*) FROM " + Quote(ATable.Table) + " AS t" + where);
                BindValues(counter, conditions.Values);
                count = counter.Step() ? counter.Int(0) : 0;
                TStatement select(AConnection,
                                  SelectList(ATable) + where + " ORDER BY t.\"Id\" LIMIT ? OFFSET ?");
                BindValues(select, conditions.Values);
                const int bound = static_cast<int>(conditions.Values.size());
                select.BindInt(bound + 1, take > 0 ? take : -1);
                select.BindInt(bound + 2, skip);
                while (select.Step())
                    items.push_back(RecordJson(AConnection, select, ATable, ACaller));
            }
            Exec(AConnection, "COMMIT");
        } catch (...) {
            sqlite3_exec(AConnection, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
    if (!parentFound)
        return Refusal(404, "There is no such record.");
    return Answer({{"count", count}, {"items", std::move(items)}});
}

bool IsBlank(const json& AValue) {
    if (!AValue.is_string())
        return AValue.is_null();
    const std::string& text = AValue.get_ref<const std::string&>();
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// One "@" with text on both sides, a point in the domain, and no blank or control character.
bool IsEmailAddress(const std::string& AText) {
    const size_t at = AText.find('@');
    if (at == std::string::npos || at == 0 || AText.find('@', at + 1) != std::string::npos)
        return false;
    const size_t point = AText.find('.', at + 2);
    if (point == std::string::npos || point + 1 >= AText.size())
        return false;
    return std::none_of(AText.begin(), AText.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

// Whether another record of the account than AId has AValue in AMember's column.
bool IsTaken(sqlite3* ADb, const TTable& ATable, const TMember& AMember, int64_t AAccountId, int64_t AId,
             const json& AValue) {
    TStatement select(ADb, "SELECT 1 FROM " + Quote(ATable.Table) + " AS t WHERE " + Column(AMember) +
                               " = ? AND t." + Quote(ATable.Owner) + " = ? AND t.\"Id\" <> ? LIMIT 1");
    Bind(select, 1, AMember, AValue);
    select.BindInt(2, AAccountId);
    select.BindInt(3, AId);
    return select.Step();
}

bool IsOwnRecord(sqlite3* ADb, const char* ATable, int64_t AAccountId, int64_t AId) {
    const TTable& parent = TableNamed(ATable);
    TStatement select(ADb, "SELECT 1 FROM " + Quote(parent.Table) + " AS t WHERE t.\"Id\" = ? AND t." +
                               Quote(parent.Owner) + " = ?");
    select.BindInt(1, AId);
    select.BindInt(2, AAccountId);
    return select.Step();
}

// The 422 errors of a record about to be stored as AId (0 for a new one).
TErrors Check(sqlite3* ADb, const TTable& ATable, const TValues& AValues, int64_t AAccountId, int64_t AId) {
    TErrors errors;
    for (size_t i = 0; i < ATable.Members.size(); ++i) {
        const TMember& member = ATable.Members[i];
        const json& value = AValues[i];
        if (member.Role != TRole::Data)
            continue;
        if ((member.Checks & cRequired) != 0 && IsBlank(value)) {
            errors.Add(member, Caption(member) + " is required.");
            continue;
        }
        if (member.Kind == TKind::NullableText && value.is_string() && IsBlank(value)) {
            errors.Add(member, Caption(member) + " cannot be blank.");
            continue;
        }
        if ((member.Checks & cEmail) != 0 && !IsBlank(value) && !IsEmailAddress(value.get<std::string>()))
            errors.Add(member, Caption(member) + " is not a valid e-mail address.");
        if (member.Length > 0 && value.is_string() &&
            value.get_ref<const std::string&>().size() > member.Length)
            errors.Add(member, Caption(member) + " can have at most " + std::to_string(member.Length) +
                                   " characters.");
        if (member.Parent != nullptr) {
            const bool none = value.is_null() || value.get<int64_t>() < 1;
            if (none ? (member.Checks & cParentRequired) != 0
                     : !IsOwnRecord(ADb, member.Parent, AAccountId, value.get<int64_t>()))
                errors.Add(member, Caption(member) + " does not name a record of the account.");
        } else if (value.is_number_integer() &&
                   (value.get<int64_t>() < member.Min || value.get<int64_t>() > member.Max)) {
            errors.Add(member, Caption(member) + " must be from " + std::to_string(member.Min) + " to " +
                                   std::to_string(member.Max) + ".");
        }
        if ((member.Checks & cUnique) != 0 && !IsBlank(value) &&
            IsTaken(ADb, ATable, member, AAccountId, AId, value))
            errors.Add(member, Caption(member) + " " + value.get<std::string>() + " is already used.");
    }
    if (ATable.CheckRecord != nullptr)
        ATable.CheckRecord(ATable, AValues, errors);
    return errors;
}

const json& ValueOf(const TTable& ATable, const TValues& AValues, std::string_view AJson) {
    for (size_t i = 0; i < ATable.Members.size(); ++i)
        if (AJson == ATable.Members[i].Json)
            return AValues[i];
    throw EkwDeveloperException("No member " + std::string(AJson));
}

// Standard Base64, padded, nothing outside the alphabet; nullopt when it is not.
std::optional<std::string> StrictBase64(const std::string& AText) {
    if (AText.size() % 4 != 0)
        return std::nullopt;
    static constexpr std::string_view cAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    bytes.reserve(AText.size() / 4 * 3);
    for (size_t i = 0; i < AText.size(); i += 4) {
        uint32_t group = 0;
        int padding = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = AText[i + j];
            const size_t digit = cAlphabet.find(c);
            const bool last = i + 4 == AText.size();
            if (c == '=' && last && j >= 2 && (padding > 0 || j == 2 || AText[i + 3] == '=')) {
                ++padding;
            } else if (digit == std::string_view::npos || padding > 0) {
                return std::nullopt;
            }
            group = group << 6 | (c == '=' ? 0u : static_cast<uint32_t>(digit));
        }
        bytes += static_cast<char>(group >> 16 & 0xFF);
        if (padding < 2)
            bytes += static_cast<char>(group >> 8 & 0xFF);
        if (padding < 1)
            bytes += static_cast<char>(group & 0xFF);
    }
    return bytes;
}

// A logo's picture must read as the kind it claims: the program refuses it otherwise, and
// with it the whole account that carries it.
void CheckLogo(const TTable& ATable, const TValues& AValues, TErrors& AErrors) {
    const int64_t format = ValueOf(ATable, AValues, "imageFormat").get<int64_t>();
    const std::optional<std::string> bytes =
        StrictBase64(ValueOf(ATable, AValues, "imageData").get<std::string>());
    using namespace std::string_view_literals;
    std::vector<std::string_view> signatures;
    if (format == 2)
        signatures = {"\xFF\xD8\xFF"sv};
    else if (format == 3)
        signatures = {"GIF87a"sv, "GIF89a"sv};
    else if (format == 4)
        signatures = {"\x89PNG\r\n\x1A\n"sv};
    if (!bytes)
        AErrors.Add("ImageData", "The picture is not Base64 text.");
    else if (bytes->size() > cMaxLogoBytes)
        AErrors.Add("ImageData", "Images must be less than 500 KB.");
    else if (!signatures.empty() && std::none_of(signatures.begin(), signatures.end(),
                                                 [&](std::string_view s) { return bytes->starts_with(s); }))
        AErrors.Add("ImageData", "The picture is not of the kind its format names.");
}

// The text that follows AText: its last run of digits counted up (zeros kept in front, one more
// digit when every digit was 9), or "1" added when it ends in none.
std::string NextNumberText(const std::string& AText) {
    std::string next = AText;
    size_t i = next.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(next[i - 1]))) {
        if (next[i - 1] != '9') {
            ++next[i - 1];
            return next;
        }
        next[--i] = '0';
    }
    if (i == next.size())
        return next + "1";
    next.insert(i, "1");
    return next;
}

// The account's next job number not used by any of its jobs, and the one to store after it.
std::pair<std::string, std::string> NextJobNumber(sqlite3* ADb, const TTable& AJobs, const TMember& ANumber,
                                                  int64_t AAccountId) {
    TStatement select(ADb, R"(SELECT "NextJobNumber" FROM "Account" WHERE "Id" = ?)");
    select.BindInt(1, AAccountId);
    std::string number = select.Step() && !select.IsNull(0) ? select.Text(0) : std::string();
    if (IsBlank(number))
        number = "1";
    while (IsTaken(ADb, AJobs, ANumber, AAccountId, 0, number))
        number = NextNumberText(number);
    return {number, NextNumberText(number)};
}

int64_t InsertRecord(sqlite3* ADb, const TTable& ATable, const TValues& AValues, int64_t AAccountId) {
    std::string columns;
    std::string marks;
    for (const TMember& member : ATable.Members) {
        if (!IsStored(member))
            continue;
        columns += Quote(member.Column) + ", ";
        marks += "?, ";
    }
    // Records every account reads belong to none.
    const bool owned = ATable.Owner != nullptr;
    columns += owned ? Quote(ATable.Owner) : "\"Id\"";
    TStatement insert(ADb,
                      "INSERT INTO " + Quote(ATable.Table) + " (" + columns + ") VALUES (" + marks + "?)");
    int bind = 1;
    for (size_t i = 0; i < ATable.Members.size(); ++i)
        if (IsStored(ATable.Members[i]))
            Bind(insert, bind++, ATable.Members[i], AValues[i]);
    if (owned)
        insert.BindInt(bind, AAccountId);
    else
        insert.BindNull(bind);
    insert.Step();
    const int64_t id = sqlite3_last_insert_rowid(ADb);
    // The wire's integers are 32-bit; the caller rolls the record back.
    if (id > std::numeric_limits<int32_t>::max())
        throw EBackendDatabaseError(std::string("The table '") + ATable.Table + "' has no ids left.");
    return id;
}

void UpdateRecord(sqlite3* ADb, const TTable& ATable, const TValues& AValues, int64_t AId) {
    std::string assignments;
    for (const TMember& member : ATable.Members)
        if (member.Role == TRole::Data)
            assignments += Quote(member.Column) + " = ?, ";
    TStatement update(ADb, "UPDATE " + Quote(ATable.Table) + " SET " + assignments +
                               "\"Version\" = \"Version\" + 1 WHERE \"Id\" = ?");
    int bind = 1;
    for (size_t i = 0; i < ATable.Members.size(); ++i)
        if (ATable.Members[i].Role == TRole::Data)
            Bind(update, bind++, ATable.Members[i], AValues[i]);
    update.BindInt(bind, AId);
    update.Step();
}

// The mark of AMember leaves every record of the account but AId.
void ClearMark(sqlite3* ADb, const TTable& ATable, const TMember& AMember, int64_t AAccountId, int64_t AId) {
    TStatement update(ADb, "UPDATE " + Quote(ATable.Table) + " SET " + Quote(AMember.Column) +
                               " = 0, \"Version\" = \"Version\" + 1 WHERE " + Quote(ATable.Owner) +
                               " = ? AND \"Id\" <> ? AND " + Quote(AMember.Column) + " <> 0");
    update.BindInt(1, AAccountId);
    update.BindInt(2, AId);
    update.Step();
}

// After AId was stored: a member set true takes its mark from the account's other records.
void ClearExclusiveMarks(sqlite3* ADb, const TTable& ATable, const TValues& AValues, int64_t AAccountId,
                         int64_t AId) {
    for (size_t i = 0; i < ATable.Members.size(); ++i) {
        const TMember& member = ATable.Members[i];
        if ((member.Checks & cExclusive) != 0 && AValues[i].get<bool>())
            ClearMark(ADb, ATable, member, AAccountId, AId);
    }
}

// Whether a record of the account other than AId holds the mark of AMember.
bool AnotherHoldsMark(sqlite3* ADb, const TTable& ATable, const TMember& AMember, int64_t AAccountId,
                      int64_t AId) {
    TStatement select(ADb, "SELECT 1 FROM " + Quote(ATable.Table) + " WHERE " + Quote(ATable.Owner) +
                               " = ? AND \"Id\" <> ? AND " + Quote(AMember.Column) + " <> 0 LIMIT 1");
    select.BindInt(1, AAccountId);
    select.BindInt(2, AId);
    return select.Step();
}

// Whether the account has a record of ATable other than AId.
bool HasOtherRecords(sqlite3* ADb, const TTable& ATable, int64_t AAccountId, int64_t AId) {
    TStatement select(ADb, "SELECT 1 FROM " + Quote(ATable.Table) + " WHERE " + Quote(ATable.Owner) +
                               " = ? AND \"Id\" <> ? LIMIT 1");
    select.BindInt(1, AAccountId);
    select.BindInt(2, AId);
    return select.Step();
}

// The member of ATable whose mark the account always has on one record, or null.
const TMember* KeptMark(const TTable& ATable) {
    for (const TMember& member : ATable.Members)
        if ((member.Checks & cKeepOne) != 0)
            return &member;
    return nullptr;
}

// The values of ABody's members over ABase (a stored record's values, or a new record's).
TValues BodyValues(const TTable& ATable, const json& ABody, TValues ABase, bool AUpdate) {
    for (size_t i = 0; i < ATable.Members.size(); ++i) {
        const TMember& member = ATable.Members[i];
        const auto found = ABody.find(member.Json);
        if (member.Role != TRole::Data || found == ABody.end())
            continue;
        json value = BodyValue(member, *found);
        if (AUpdate && value.is_null() && (member.Checks & cKeepWhenNull) != 0)
            continue;
        ABase[i] = std::move(value);
    }
    return ABase;
}

TEntityReply Insert(TBackendDatabase& ADb, const TTable& ATable, const TEntityCaller& ACaller,
                    const json& ABody) {
    TValues base;
    for (const TMember& member : ATable.Members)
        base.push_back(NewValue(member));
    TValues values = BodyValues(ATable, ABody, std::move(base), false);
    return ADb.InSavepoint([&]() -> TEntityReply {
        sqlite3* db = ADb.Handle();
        if (ATable.OnePerAccount) {
            TStatement select(db, "SELECT 1 FROM " + Quote(ATable.Table) + " WHERE " + Quote(ATable.Owner) +
                                      " = ?");
            select.BindInt(1, ACaller.AccountId);
            if (select.Step())
                return Refusal(409, "The account has one already; update it instead.");
        }
        std::optional<std::string> nextNumber;
        for (size_t i = 0; i < ATable.Members.size(); ++i) {
            const TMember& member = ATable.Members[i];
            if ((member.Checks & cNextNumber) != 0 && values[i].is_null()) {
                auto [number, next] = NextJobNumber(db, ATable, member, ACaller.AccountId);
                values[i] = number;
                nextNumber = next;
            }
        }
        for (size_t i = 0; i < ATable.Members.size(); ++i) {
            const TMember& member = ATable.Members[i];
            if ((member.Checks & cKeepOne) != 0 && !values[i].get<bool>() &&
                !AnotherHoldsMark(db, ATable, member, ACaller.AccountId, 0))
                values[i] = true;
        }
        const TErrors errors = Check(db, ATable, values, ACaller.AccountId, 0);
        if (!errors.Items.empty())
            return errors.Reply();
        if (nextNumber) {
            TStatement advance(db, R"(UPDATE "Account" SET "NextJobNumber" = ? WHERE "Id" = ?)");
            advance.BindText(1, *nextNumber);
            advance.BindInt(2, ACaller.AccountId);
            advance.Step();
        }
        const int64_t id = InsertRecord(db, ATable, values, ACaller.AccountId);
        ClearExclusiveMarks(db, ATable, values, ACaller.AccountId, id);
        return Answer(FindRecord(db, ATable, ACaller, id));
    });
}

TValues StoredValues(const TTable& ATable, const json& ARecord) {
    TValues values;
    for (const TMember& member : ATable.Members)
        values.push_back(ARecord.at(member.Json));
    return values;
}

TEntityReply Update(TBackendDatabase& ADb, const TTable& ATable, const TEntityCaller& ACaller, int64_t AId,
                    const json& ABody) {
    const auto version = ABody.find("version");
    if (version == ABody.end() || !IsInt32(*version))
        throw TBadBody{"The member \"version\" must be the record's version."};
    return ADb.InSavepoint([&]() -> TEntityReply {
        sqlite3* db = ADb.Handle();
        const json stored = FindRecord(db, ATable, ACaller, AId);
        if (stored.is_null())
            return Refusal(404, "There is no such record.");
        if (stored.at("version") != *version)
            return Refusal(409, "The record was changed by another user. Read it again.");
        TValues values = BodyValues(ATable, ABody, StoredValues(ATable, stored), true);
        // The mark the account must keep stays where it is until the mark action moves it.
        for (size_t i = 0; i < ATable.Members.size(); ++i)
            if ((ATable.Members[i].Checks & cKeepOne) != 0 && stored.at(ATable.Members[i].Json) == true)
                values[i] = true;
        const TErrors errors = Check(db, ATable, values, ACaller.AccountId, AId);
        if (!errors.Items.empty())
            return errors.Reply();
        UpdateRecord(db, ATable, values, AId);
        ClearExclusiveMarks(db, ATable, values, ACaller.AccountId, AId);
        return Answer(FindRecord(db, ATable, ACaller, AId));
    });
}

TEntityReply Delete(TBackendDatabase& ADb, const TTable& ATable, const TEntityCaller& ACaller, int64_t AId) {
    return ADb.InSavepoint([&]() -> TEntityReply {
        sqlite3* db = ADb.Handle();
        const json stored = FindRecord(db, ATable, ACaller, AId);
        if (stored.is_null())
            return Refusal(404, "There is no such record.");
        // A record that another record of the account names stays.
        for (const TTable& child : Tables()) {
            for (const TMember& member : child.Members) {
                if (member.Parent == nullptr || ATable.Table != std::string_view(member.Parent))
                    continue;
                TStatement select(db, "SELECT 1 FROM " + Quote(child.Table) + " AS t WHERE " +
                                          Column(member) + " = ? AND t." + Quote(child.Owner) +
                                          " = ? LIMIT 1");
                select.BindInt(1, AId);
                select.BindInt(2, ACaller.AccountId);
                if (select.Step())
                    return Refusal(409, std::string("The record is still used by ") + child.Route + ".");
            }
        }
        // So does the one that holds the account's mark, unless it is the account's last record.
        if (const TMember* mark = KeptMark(ATable); mark != nullptr && stored.at(mark->Json) == true &&
                                                    HasOtherRecords(db, ATable, ACaller.AccountId, AId))
            return Refusal(409, "The record is the account's " + LowerCase(Caption(*mark).substr(3)) +
                                    " one and cannot be deleted while the account has others.");
        TStatement remove(db, "DELETE FROM " + Quote(ATable.Table) + " WHERE \"Id\" = ?");
        remove.BindInt(1, AId);
        remove.Step();
        return Answer(json::object());
    });
}

// The record AId takes the mark of the table's cKeepOne member from the account's others.
TEntityReply Mark(TBackendDatabase& ADb, const TTable& ATable, const TEntityCaller& ACaller, int64_t AId) {
    const TMember* mark = KeptMark(ATable);
    if (mark == nullptr)
        throw EkwDeveloperException(std::string("The table ") + ATable.Table + " has no mark to give.");
    return ADb.InSavepoint([&]() -> TEntityReply {
        sqlite3* db = ADb.Handle();
        if (FindRecord(db, ATable, ACaller, AId).is_null())
            return Refusal(404, "There is no such record.");
        TStatement update(db, "UPDATE " + Quote(ATable.Table) + " SET " + Quote(mark->Column) +
                                  " = 1, \"Version\" = \"Version\" + 1 WHERE \"Id\" = ? AND " +
                                  Quote(mark->Column) + " = 0");
        update.BindInt(1, AId);
        update.Step();
        ClearMark(db, ATable, *mark, ACaller.AccountId, AId);
        return Answer(FindRecord(db, ATable, ACaller, AId));
    });
}

// Whether the caller's user may edit AArea by the account's stored security settings. An
// administrator may whatever they say, so their settings are not read.
bool MayEdit(TBackendDatabase& ADb, const TEntityCaller& ACaller, TRightsArea AArea) {
    if (ACaller.IsAdministrator)
        return true;
    bool may = false;
    ADb.Read([&](sqlite3* AConnection) {
        may = ReadAccountRights(AConnection, ACaller.AccountId, ACaller.IsAdministrator).CanEdit(AArea);
    });
    return may;
}

struct TRequestPath {
    const TTable* Table = nullptr;
    bool HasId = false;
    std::string_view Id;
    // "<route>/<id>/<child route>": the child's records that name the record by ChildKey.
    const TTable* Child = nullptr;
    const TMember* ChildKey = nullptr;
    // "<route>/<id>/<mark action>".
    bool Mark = false;
};

// The child table of ARoute whose cListedUnder reference names records of AParent.
void FindChild(const TTable& AParent, std::string_view ARoute, TRequestPath& APath) {
    const TTable* child = TableOfRoute(ARoute);
    if (child == nullptr || child->Owner == nullptr || (child->Operations & cList) == 0)
        return;
    for (const TMember& member : child->Members) {
        if ((member.Checks & cListedUnder) != 0 && member.Parent != nullptr &&
            std::string_view(member.Parent) == AParent.Table) {
            APath.Child = child;
            APath.ChildKey = &member;
        }
    }
}

TRequestPath ParsePath(std::string_view APath) {
    constexpr std::string_view cPrefix = "/privateapi/";
    TRequestPath path;
    if (!APath.starts_with(cPrefix))
        return path;
    std::string_view rest = APath.substr(cPrefix.size());
    const size_t slash = rest.find('/');
    path.Table = TableOfRoute(rest.substr(0, slash));
    if (slash == std::string_view::npos || path.Table == nullptr)
        return path;
    path.HasId = true;
    path.Id = rest.substr(slash + 1);
    const size_t second = path.Id.find('/');
    if (second == std::string_view::npos)
        return path;
    const std::string_view action = path.Id.substr(second + 1);
    path.Id = path.Id.substr(0, second);
    if (path.Table->MarkAction != nullptr && action == path.Table->MarkAction)
        path.Mark = true;
    else
        FindChild(*path.Table, action, path);
    if (!path.Mark && path.Child == nullptr)
        path.Table = nullptr;
    return path;
}

// The record id of an address's last part: 1 to the largest 32-bit integer, else 0.
int64_t RecordId(std::string_view AText) {
    if (AText.empty() || AText.size() > 10 || AText.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    const int64_t id = std::stoll(std::string(AText));
    return id <= std::numeric_limits<int32_t>::max() ? id : 0;
}

} // namespace

std::string ErrorBody(int AStatus, std::string_view AMessage) {
    return Dump({{"error", {{"code", 0}, {"message", AMessage}, {"details", nullptr}}},
                 {"success", false},
                 {"unAuthorizedRequest", AStatus == 401 || AStatus == 419}});
}

int64_t EntityBodyLimit(std::string_view AMethod, std::string_view APath) {
    const TRequestPath path = ParsePath(APath);
    if (path.Table == nullptr)
        return cNoEntityRoute;
    const TTable& table = *path.Table;
    if (path.Child != nullptr)
        return AMethod == "GET" ? 0 : cNoEntityRoute;
    if (path.Mark)
        return AMethod == "POST" ? 0 : cNoEntityRoute;
    const bool byId = path.HasId && !table.Single;
    const bool plain = !path.HasId;
    if (AMethod == "GET" && plain && ((table.Operations & cList) != 0 || table.Single))
        return 0;
    if (AMethod == "POST" && plain && (table.Operations & cInsert) != 0)
        return static_cast<int64_t>(table.BodyLimit);
    if (AMethod == "PUT" && (table.Single ? plain : byId) && (table.Operations & cUpdate) != 0)
        return static_cast<int64_t>(table.BodyLimit);
    if (AMethod == "DELETE" && byId && (table.Operations & cDelete) != 0)
        return 0;
    return cNoEntityRoute;
}

namespace {

// Customers of the types 2 (a sub-account) and 3 (a linked account) come from other accounts:
// requests neither change nor delete them, nor give a customer one of those types.
bool IsForeignCustomerType(const json& AType) {
    return AType.is_number_integer() && (AType.get<int64_t>() == 2 || AType.get<int64_t>() == 3);
}

std::optional<TEntityReply> RefuseForeignCustomers(TBackendDatabase& ADb, const TTable& ATable,
                                                   const TEntityCaller& ACaller, std::string_view AMethod,
                                                   int64_t AId, const std::string& ABody) {
    if ((AMethod == "PUT" || AMethod == "DELETE") && AId != 0) {
        json stored;
        ADb.Read([&](sqlite3* AConnection) { stored = FindRecord(AConnection, ATable, ACaller, AId); });
        if (!stored.is_null() && IsForeignCustomerType(stored.value("customerTypeId", json())))
            return Refusal(403, "Only the account's own customers can be changed.");
    }
    if (AMethod == "POST" || AMethod == "PUT") {
        const json body = ParseBody(ABody);
        if (body.is_object() && IsForeignCustomerType(body.value("customerTypeId", json()))) {
            TErrors errors;
            errors.Add("CustomerTypeId", "Customer Type Id must be 0 or 1.");
            return errors.Reply();
        }
    }
    return std::nullopt;
}

} // namespace

TEntityReply ServeEntity(TBackendDatabase& ADb, const TEntityCaller& ACaller, std::string_view AMethod,
                         std::string_view APath, const std::string& ABody, const TQueryParams& AQuery) {
    const int64_t limit = EntityBodyLimit(AMethod, APath);
    if (limit == cNoEntityRoute)
        return Refusal(404, "Not found");
    if (ABody.size() > static_cast<size_t>(limit))
        return Refusal(413, "Payload too large");
    const TRequestPath path = ParsePath(APath);
    const TTable& table = *path.Table;
    const bool reads = AMethod == "GET";
    if (!reads && table.AdminWrites && !ACaller.IsAdministrator)
        return Refusal(403, "Only an administrator may change this.");
    const int64_t id = table.Single ? ACaller.AccountId : RecordId(path.Id);
    try {
        if (!reads && table.EditRight && !MayEdit(ADb, ACaller, *table.EditRight))
            return Refusal(403, std::string("You do not have the right to change ") + table.Route + ".");
        if (!reads && table.Route == std::string_view("customers"))
            if (auto refusal = RefuseForeignCustomers(ADb, table, ACaller, AMethod, id, ABody))
                return *refusal;
        if (path.Child != nullptr) {
            if (id == 0)
                return Refusal(404, "There is no such record.");
            return List(ADb, *path.Child, ACaller, AQuery, &table, path.ChildKey, id);
        }
        if (path.Mark)
            return id == 0 ? Refusal(404, "There is no such record.") : Mark(ADb, table, ACaller, id);
        if (reads && table.Single) {
            json record;
            ADb.Read([&](sqlite3* AConnection) { record = FindRecord(AConnection, table, ACaller, id); });
            return record.is_null() ? Refusal(404, "There is no such record.") : Answer(record);
        }
        if (reads)
            return List(ADb, table, ACaller, AQuery);
        if (id == 0 && AMethod != "POST")
            return Refusal(404, "There is no such record.");
        if (AMethod == "DELETE")
            return Delete(ADb, table, ACaller, id);
        const json body = ParseBody(ABody);
        if (AMethod == "POST")
            return Insert(ADb, table, ACaller, body);
        return Update(ADb, table, ACaller, id, body);
    } catch (const TBadBody& e) {
        return Refusal(400, e.Message);
    } catch (const TBadQuery&) {
        return Refusal(400, "Bad request");
    } catch (const std::exception& e) {
        Log().Error(std::string("An entity request failed: ") + e.what());
        return Refusal(500, "The server could not complete the request.");
    }
}

int64_t InsertEntity(TBackendDatabase& ADb, std::string_view ARoute, int64_t AAccountId,
                     const std::string& ABody) {
    const TTable* table = TableOfRoute(ARoute);
    if (table == nullptr || table->Single)
        throw EkwException("There is no entity route " + std::string(ARoute) + ".");
    TEntityReply reply;
    try {
        reply = Insert(ADb, *table, {AAccountId, true, 1}, ParseBody(ABody));
    } catch (const TBadBody& e) {
        reply = Refusal(400, e.Message);
    }
    if (reply.Status != 200)
        throw EkwException("The record was refused: " + reply.Body);
    return json::parse(reply.Body).at("id").get<int64_t>();
}

void CreateEntitySchema(sqlite3* ADb) {
    for (const TTable& table : Tables()) {
        if (table.Created) {
            const std::string owner =
                table.Owner != nullptr ? ", " + Quote(table.Owner) + " INTEGER NOT NULL" : "";
            Exec(ADb, "CREATE TABLE IF NOT EXISTS " + Quote(table.Table) +
                          " (\"Id\" INTEGER PRIMARY KEY AUTOINCREMENT" + owner + ")");
            if (table.Owner != nullptr)
                Exec(ADb, "CREATE " + std::string(table.OnePerAccount ? "UNIQUE " : "") +
                              "INDEX IF NOT EXISTS " +
                              Quote(std::string("IX_") + table.Table + "_" + table.Owner) + " ON " +
                              Quote(table.Table) + " (" + Quote(table.Owner) + ")");
        }
        for (const TMember& member : table.Members) {
            if (!IsStored(member))
                continue;
            std::string declaration = "TEXT";
            if (member.Kind == TKind::Integer || member.Kind == TKind::Boolean)
                declaration = "INTEGER NOT NULL DEFAULT " + std::to_string(member.Default);
            else if (member.Kind == TKind::NullableInteger)
                declaration = "INTEGER";
            AddMissingColumn(ADb, table.Table, member.Column, declaration.c_str());
        }
    }
    // An account whose records were stored before one of them had to hold the mark gets it on
    // its first record; one with more than one keeps it on its first.
    for (const TTable& table : Tables()) {
        const TMember* mark = KeptMark(table);
        if (mark == nullptr)
            continue;
        const std::string name = Quote(table.Table);
        const std::string owner = Quote(table.Owner);
        const std::string column = Quote(mark->Column);
        std::string give = "UPDATE ";
        give += name;
        give += " SET ";
        give += column;
        give += R"( = 1, "Version" = "Version" + 1 WHERE "Id" IN (SELECT MIN("Id") FROM )";
        give += name;
        give += " GROUP BY ";
        give += owner;
        give += " HAVING MAX(";
        give += column;
        give += " <> 0) = 0)";
        Exec(ADb, give);
        std::string take = "UPDATE ";
        take += name;
        take += " SET ";
        take += column;
        take += R"( = 0, "Version" = "Version" + 1 WHERE )";
        take += column;
        take += R"( <> 0 AND "Id" <> (SELECT MIN(o."Id") FROM )";
        take += name;
        take += " AS o WHERE o.";
        take += owner;
        take += " = ";
        take += name;
        take += ".";
        take += owner;
        take += " AND o.";
        take += column;
        take += " <> 0)";
        Exec(ADb, take);
    }
    // An account made before it had a company name of its own is known by its description.
    Exec(ADb, R"(UPDATE "Account" SET "CompanyName" = "Description" WHERE "CompanyName" IS NULL)");
}

} // namespace vardell
