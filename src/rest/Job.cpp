/*
 * Keeps a job record and its design, which lives in two forms: the text in FDesignData and a
 * TShower built from that text on demand. SetDesignData only stores text and marks it changed;
 * GetDesign makes the object and reads changed text into it. While the object is current, the JSON
 * properties take the design text and description from it, otherwise from the stored fields. A
 * change of type normally saves a current design back to text before dropping the object, so the
 * next GetDesign can rebuild it.
 */
#include "rest/Job.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/SessionLookups.h"
#include "entities/UserIntf.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ShowerDefaultsIntf.h"
#include "rest/Customer.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <functional>
#include <iomanip>
#include <locale>
#include <sstream>

namespace vardell {

namespace {

// Passes a pointer through the constructor's initialiser list and raises on null, so the other
// methods can use the factory and both addresses without testing them.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> AObject) {
    if (!AObject) {
        RaiseDeveloperError("A job was made without its design factory or addresses");
    }
    return AObject;
}

// An unset id or one with no matching user gives "". The name is looked up on each call, not
// stored in the job.
std::string UserNameOf(const std::optional<int>& AUserId) {
    if (!AUserId) {
        return {};
    }
    const auto user = UserById(TVariant(*AUserId));
    return user ? user->GetDisplayName() : std::string();
}

// The date of ADateTime as a short date in the user's locale.
std::string ShortDate(TDateTime ADateTime) {
    using namespace std::chrono;
    // floor rounds down, so times before 1970 also fall on their own day. std::tm counts years
    // from 1900 and months from 0: 5 March 2024 becomes 124, 2 and 5.
    const year_month_day date{floor<days>(ADateTime)};
    std::tm parts{};
    parts.tm_year = static_cast<int>(date.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    std::ostringstream text;
    text.imbue(std::locale());
    text << std::put_time(&parts, "%x");
    return text.str();
}

} // namespace

// The address is resolved twice to give delivery and invoice an object each. This needs IAddress
// to yield a new object every time; with a shared one, a change to either address would show in
// both.
TJob::TJob(TContainer& AContainer)
    : TJob(AContainer.Resolve<IDesignFactory>(), AContainer.Resolve<IAddress>(),
           AContainer.Resolve<IAddress>()) {}

TJob::TJob(std::shared_ptr<IDesignFactory> ADesignFactory, std::shared_ptr<IAddress> ADeliveryAddress,
           std::shared_ptr<IAddress> AInvoiceAddress)
    : FDesignFactory(Required(std::move(ADesignFactory)))
    , FDeliveryAddress(Required(std::move(ADeliveryAddress)))
    , FInvoiceAddress(Required(std::move(AInvoiceAddress)))
    , FDateEntered(Now()) {}

TJob::~TJob() = default;

// Returns null when no design is held and the type is neither dtShower nor dtSlider. The job keeps
// ownership, and the pointer dies when SetDesignType or ClearDesign drops the design.
TShower* TJob::GetDesign() {
    if (!FDesign && (FDesignType == TDesignType::dtShower || FDesignType == TDesignType::dtSlider)) {
        FDesign = FDesignFactory->GetShower();
    }
    if (FDesign && FDesignDataChanged) {
        // Cleared before reading, so text that cannot be read is tried once and not on every call.
        // The object is still returned after a failure; FErrorReadingDesign records it until a
        // later read succeeds or the design is dropped.
        FDesignDataChanged = false;
        try {
            FDesign->FromString(FDesignData);
            FErrorReadingDesign = false;
        } catch (const std::exception&) {
            FErrorReadingDesign = true;
        }
    }
    return FDesign.get();
}

// A held design counts as dtShower even when FDesignType is dtSlider, since both types are built
// as a TShower.
TDesignType TJob::GetDesignType() const {
    return FDesign ? TDesignType::dtShower : FDesignType;
}

void TJob::DropDesign() {
    if (!FDesign) {
        return;
    }
    // Edits live only in the object, so they are saved before the reset. If it is not current, the
    // stored text and description are left as they are.
    if (DesignIsCurrent()) {
        FDesignData = FDesign->ToString();
        FDescription = FDesign->Description();
    }
    FDesign.reset();
    FErrorReadingDesign = false;
    // Makes the next GetDesign fill its new object from the stored text; otherwise that object
    // would stay as the factory made it.
    FDesignDataChanged = true;
}

void TJob::SetDesignType(TDesignType AValue) {
    if (AValue == FDesignType) {
        return;
    }
    // A job holding its design reports that design's type and is written with it, so the
    // server's answer to a save names it: taking it back keeps the design being edited.
    if (FDesign && AValue == GetDesignType()) {
        // For example, a dtSlider job with a built design is written as dtShower; reading dtShower
        // back changes only this field.
        FDesignType = AValue;
        return;
    }
    DropDesign();
    FDesignType = AValue;
}

// Looks only at a design already built and does not build one, so before GetDesign has made the
// object there is no template id.
std::optional<int> TJob::GetTemplateId() const {
    return FDesign ? FDesign->TemplateId() : std::nullopt;
}

void TJob::AppendQuoteNotes(const std::string& AText) {
    const std::string_view text = Trim(AText);
    if (text.empty()) {
        return;
    }
    if (!FNotes.empty()) {
        FNotes += '\r';
    }
    FNotes += text;
}

void TJob::ClearDesign() {
    SetDesignType(TDesignType::dtNone);
    // SetDesignType returns early when the type is already dtNone, so a design still held is
    // dropped here. The description and text are emptied last because dropping a current design
    // writes both fields.
    FDesign.reset();
    FErrorReadingDesign = false;
    FDescription.clear();
    SetDesignData({});
}

std::string TJob::DatesAsString(bool ADateEntered, bool ADateGlassDue, bool ADateDelivered,
                                bool ADateCompleted) const {
    struct TLine {
        bool Wanted;
        const TNullableDateTime& Date;
        const char* Label;
    };
    // The order of the rows is the order of the output. The rows refer to the job's own dates, and
    // a date that is wanted but unset is left out with its label.
    const TLine lines[] = {{ADateEntered, FDateEntered, "Entered Date"},
                           {ADateGlassDue, FDateGlassDue, "Glass Due Date"},
                           {ADateDelivered, FDateDelivered, "Delivered Date"},
                           {ADateCompleted, FDateCompleted, "Completed Date"}};
    std::string result;
    for (const auto& line : lines) {
        if (!line.Wanted || !line.Date) {
            continue;
        }
        if (!result.empty()) {
            result += '\r';
        }
        result += std::string(line.Label) + ": " + ShortDate(*line.Date);
    }
    return result;
}

// With a design held, an unreadable text gives the error message, and text changed but not yet
// read gives the stored description; otherwise the design describes itself.
std::string TJob::GetDescription() const {
    if (!FDesign) {
        return FDescription;
    }
    if (FErrorReadingDesign) {
        return rsErrorReadingDesignData;
    }
    return FDesignDataChanged ? FDescription : FDesign->Description();
}

// Unlike GetDescription, this does not return the reading error message, so that message is not
// saved as the job's description. DesignIsCurrent must be true only while a design is held, as the
// pointer is used untested.
std::string TJob::SentDescription() const {
    return DesignIsCurrent() ? FDesign->Description() : FDescription;
}

std::string TJob::GetDesignData() const {
    return DesignIsCurrent() ? FDesign->ToString() : FDesignData;
}

// Nothing is parsed here, so bad text raises no error at this point; it shows up at the next
// GetDesign that has an object to fill.
void TJob::SetDesignData(const std::string& AValue) {
    FDesignData = AValue;
    FDesignDataChanged = true;
}

std::string TJob::GetEnteredByUserName() const {
    return UserNameOf(FEnteredByUserId);
}

std::string TJob::GetSalesRepUserName() const {
    return UserNameOf(FSalesRepId);
}

void TJob::Clear() {
    TDBEntity::Clear();
    FJobName.clear();
    FDescription.clear();
    FReferenceNumber.clear();
    FPurchaseOrderNumber.clear();
    FNotes.clear();
    FLocation.clear();
    FInternalNotes.clear();
    FGlassOrderNotes.clear();
    FInstallationNotes.clear();
    FQuoteNotes.clear();
    FJobNumber.reset();
    FVersion = 0;
    FStatusId = 0;
    FCustomerId.reset();
    FEnteredByUserId.reset();
    FSalesRepId.reset();
    FDateEntered.reset();
    FDateDelivered.reset();
    FDateCompleted.reset();
    FDateGlassDue.reset();
    // The address objects are emptied in place, not replaced, so the two pointers stay non-null
    // and pointers handed out earlier remain valid.
    FDeliveryAddress->Clear();
    FInvoiceAddress->Clear();
}

// Binds each JSON name to a member or to a pair of functions, one to write and one to read. The
// functions capture this, so AProps must not be used after the job is gone.
void TJob::DeclareJsonProperties(TJsonProperties& AProps) {
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("accountId", this, &TJob::FAccountId, &TJob::FAccountId);
    AProps.Add("tenantId", this, &TJob::FTenantId, &TJob::FTenantId);
    AProps.Add("statusId", this, &TJob::FStatusId, &TJob::FStatusId);
    AProps.Add("customerId", this, &TJob::FCustomerId, &TJob::FCustomerId);
    AProps.Add("enteredByUserId", this, &TJob::FEnteredByUserId, &TJob::FEnteredByUserId);
    AProps.Add("salesRepId", this, &TJob::FSalesRepId, &TJob::FSalesRepId);
    AProps.Add("version", this, &TJob::FVersion, &TJob::FVersion);
    AProps.Add("jobName", this, &TJob::FJobName, &TJob::FJobName);
    AProps.Add("jobNumber", this, &TJob::FJobNumber, &TJob::FJobNumber);
    AProps.Add(
        "designDescription", [this] { return SentDescription(); },
        [this](const std::string& AValue) { FDescription = AValue; });
    AProps.Add("referenceNumber", this, &TJob::FReferenceNumber, &TJob::FReferenceNumber);
    AProps.Add("purchaseOrderNumber", this, &TJob::FPurchaseOrderNumber, &TJob::FPurchaseOrderNumber);
    AProps.Add("location", this, &TJob::FLocation, &TJob::FLocation);
    AProps.Add("notes", this, &TJob::FNotes, &TJob::FNotes);
    AProps.Add("internalNotes", this, &TJob::FInternalNotes, &TJob::FInternalNotes);
    AProps.Add("glassOrderNotes", this, &TJob::FGlassOrderNotes, &TJob::FGlassOrderNotes);
    AProps.Add("installationNotes", this, &TJob::FInstallationNotes, &TJob::FInstallationNotes);
    AProps.Add("quoteNotes", this, &TJob::FQuoteNotes, &TJob::FQuoteNotes);
    // Incoming text goes through SetDesignData to set the changed mark; stored directly, it would
    // leave a built design showing the old text.
    AProps.Add(
        "designData", [this] { return GetDesignData(); },
        [this](const std::string& AValue) { SetDesignData(AValue); });
    AProps.Add(
        "designTypeId", [this] { return GetDesignTypeId(); },
        [this](int AValue) { SetDesignTypeId(AValue); });
    // Given no function for reading, so an incoming value is not assigned; the id comes from the
    // design itself.
    AProps.Add("templateId", [this] { return GetTemplateId(); });
    AProps.Add("dateEntered", this, &TJob::FDateEntered, &TJob::FDateEntered);
    AProps.Add("dateDelivered", this, &TJob::FDateDelivered, &TJob::FDateDelivered);
    AProps.Add("dateCompleted", this, &TJob::FDateCompleted, &TJob::FDateCompleted);
    AProps.Add("dateGlassDue", this, &TJob::FDateGlassDue, &TJob::FDateGlassDue);
    AProps.Add("deliveryAddressId", [this] { return AddressKey(*FDeliveryAddress); });
    AProps.Add("deliveryAddress", [this] { return FDeliveryAddress.get(); });
    AProps.Add("invoiceAddressId", [this] { return AddressKey(*FInvoiceAddress); });
    AProps.Add("invoiceAddress", [this] { return FInvoiceAddress.get(); });
}

// Makes a new TShower on each call, owned by the caller, with the defaults resolved at that
// moment.
std::unique_ptr<TShower> TPlainDesignFactory::GetShower() {
    return std::make_unique<TShower>(FContainer->Resolve<IShowerDefaults>(),
                                     FContainer->Resolve<IQuoteDefaults>());
}

void RegisterJobEntities(TContainer& AContainer) {
    // The function keeps this pointer, so the container must stay at the same address for as long
    // as jobs are resolved. The design factory and addresses are looked up when a job is made, so
    // they may be registered after this call.
    TContainer* container = &AContainer;
    AContainer.Register<IJob>(
        std::function<std::shared_ptr<IJob>()>([container] { return std::make_shared<TJob>(*container); }),
        TLifetime::Transient);
}

} // namespace vardell
