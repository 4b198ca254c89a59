#pragma once
// The job entity, with its design built on demand by the design factory.

#include "business/Shower.h"
#include "core/Container.h"
#include "entities/JobIntf.h"
#include "models/DesignFactoryIntf.h"
#include "rest/DBEntity.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

// The description a job shows while its design text cannot be read.
inline constexpr const char* rsErrorReadingDesignData = "! ERROR READING DESIGN DATA !";

class TJob : public TDBEntity, public IJob, public IAPIRouted {
public:
    // Takes the design factory and two new addresses from AContainer.
    explicit TJob(TContainer& AContainer = GlobalContainer());
    TJob(std::shared_ptr<IDesignFactory> ADesignFactory, std::shared_ptr<IAddress> ADeliveryAddress,
         std::shared_ptr<IAddress> AInvoiceAddress);
    ~TJob() override;

    TAPIRoute APIRoute() const override { return APIRouteOf<TJob>("jobs"); }

    TShower* GetDesign() override;
    TDesignType GetDesignType() const override;
    void SetDesignType(TDesignType AValue) override;
    std::optional<int> GetTemplateId() const override;
    void AppendQuoteNotes(const std::string& AText) override;
    void ClearDesign() override;
    std::string DatesAsString(bool ADateEntered, bool ADateGlassDue, bool ADateDelivered,
                              bool ADateCompleted) const override;
    // The stored description without a built design; the error text while the design text
    // cannot be read; else the design's own.
    std::string GetDescription() const override;
    std::string GetDesignData() const override;
    int GetDesignTypeId() const override { return static_cast<int>(GetDesignType()); }
    std::string GetEnteredByUserName() const override;
    std::string GetSalesRepUserName() const override;
    std::string GetDeliveryFormattedAddress() const override { return FDeliveryAddress->FormattedAddress(); }
    std::string GetInvoiceFormattedAddress() const override { return FInvoiceAddress->FormattedAddress(); }
    std::shared_ptr<IAddress> GetDeliveryAddress() const override { return FDeliveryAddress; }
    std::shared_ptr<IAddress> GetInvoiceAddress() const override { return FInvoiceAddress; }

    int GetStatusId() const override { return FStatusId; }
    std::optional<int> GetCustomerId() const override { return FCustomerId; }
    std::optional<int> GetEnteredByUserId() const override { return FEnteredByUserId; }
    std::optional<int> GetSalesRepId() const override { return FSalesRepId; }
    std::string GetJobName() const override { return FJobName; }
    std::optional<std::string> GetJobNumber() const override { return FJobNumber; }
    std::string GetReferenceNumber() const override { return FReferenceNumber; }
    std::string GetPurchaseOrderNumber() const override { return FPurchaseOrderNumber; }
    std::string GetLocation() const override { return FLocation; }
    std::string GetNotes() const override { return FNotes; }
    std::string GetInternalNotes() const override { return FInternalNotes; }
    std::string GetGlassOrderNotes() const override { return FGlassOrderNotes; }
    std::string GetInstallationNotes() const override { return FInstallationNotes; }
    std::string GetQuoteNotes() const override { return FQuoteNotes; }
    TNullableDateTime GetDateEntered() const override { return FDateEntered; }
    TNullableDateTime GetDateDelivered() const override { return FDateDelivered; }
    TNullableDateTime GetDateCompleted() const override { return FDateCompleted; }
    TNullableDateTime GetDateGlassDue() const override { return FDateGlassDue; }
    int GetTenantId() const override { return FTenantId; }
    int GetAccountId() const override { return FAccountId; }
    int GetVersion() const { return FVersion; }

    void SetStatusId(int AValue) override { FStatusId = AValue; }
    void SetCustomerId(std::optional<int> AValue) override { FCustomerId = AValue; }
    void SetEnteredByUserId(std::optional<int> AValue) override { FEnteredByUserId = AValue; }
    void SetSalesRepId(std::optional<int> AValue) override { FSalesRepId = AValue; }
    void SetJobName(const std::string& AValue) override { FJobName = AValue; }
    void SetJobNumber(const std::optional<std::string>& AValue) override { FJobNumber = AValue; }
    void SetDescription(const std::string& AValue) override { FDescription = AValue; }
    void SetReferenceNumber(const std::string& AValue) override { FReferenceNumber = AValue; }
    void SetPurchaseOrderNumber(const std::string& AValue) override { FPurchaseOrderNumber = AValue; }
    void SetLocation(const std::string& AValue) override { FLocation = AValue; }
    void SetNotes(const std::string& AValue) override { FNotes = AValue; }
    void SetInternalNotes(const std::string& AValue) override { FInternalNotes = AValue; }
    void SetGlassOrderNotes(const std::string& AValue) override { FGlassOrderNotes = AValue; }
    void SetInstallationNotes(const std::string& AValue) override { FInstallationNotes = AValue; }
    void SetQuoteNotes(const std::string& AValue) override { FQuoteNotes = AValue; }
    void SetDesignData(const std::string& AValue) override;
    void SetDesignTypeId(int AValue) override { SetDesignType(static_cast<TDesignType>(AValue)); }
    void SetDateEntered(TNullableDateTime AValue) override { FDateEntered = AValue; }
    void SetDateDelivered(TNullableDateTime AValue) override { FDateDelivered = AValue; }
    void SetDateCompleted(TNullableDateTime AValue) override { FDateCompleted = AValue; }
    void SetDateGlassDue(TNullableDateTime AValue) override { FDateGlassDue = AValue; }
    void SetTenantId(int AValue) override { FTenantId = AValue; }
    void SetAccountId(int AValue) override { FAccountId = AValue; }
    void SetVersion(int AValue) { FVersion = AValue; }

    // Whether the last reading of the design text failed.
    bool ErrorReadingDesign() const { return FErrorReadingDesign; }

    // Resets the record's values; the design, its type and text, account and tenant stay.
    void Clear() override;

    // The record as the server keeps it. While the built design is current its text and
    // description are sent; otherwise (no design yet, a newer text not yet read, or a text that
    // failed to read) the stored text and description are sent unchanged.
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    // A built design that holds the stored text read without error.
    bool DesignIsCurrent() const { return FDesign && !FDesignDataChanged && !FErrorReadingDesign; }
    std::string SentDescription() const;
    // Frees the built design; its text becomes the stored text, to be read by the next one.
    void DropDesign();

    const std::shared_ptr<IDesignFactory> FDesignFactory;
    int FAccountId = 0;
    int FTenantId = 0;
    const std::shared_ptr<IAddress> FDeliveryAddress;
    const std::shared_ptr<IAddress> FInvoiceAddress;
    std::string FJobName;
    std::optional<std::string> FJobNumber;
    std::string FDescription;
    std::string FReferenceNumber;
    std::string FPurchaseOrderNumber;
    std::string FLocation;
    int FVersion = 0;
    int FStatusId = 0;
    std::string FNotes;
    std::string FInternalNotes;
    std::string FGlassOrderNotes;
    std::string FInstallationNotes;
    std::string FQuoteNotes;
    TDesignType FDesignType = TDesignType::dtNone;
    std::optional<int> FCustomerId;
    std::optional<int> FEnteredByUserId;
    std::optional<int> FSalesRepId;
    TNullableDateTime FDateEntered;
    TNullableDateTime FDateDelivered;
    TNullableDateTime FDateCompleted;
    TNullableDateTime FDateGlassDue;
    std::unique_ptr<TShower> FDesign;
    bool FErrorReadingDesign = false;
    std::string FDesignData;
    bool FDesignDataChanged = false;
};

// A design factory that gives each shower new shower and quote defaults from its container,
// in their construction defaults.
class TPlainDesignFactory : public IDesignFactory {
public:
    explicit TPlainDesignFactory(TContainer& AContainer = GlobalContainer())
        : FContainer(&AContainer) {}
    std::unique_ptr<TShower> GetShower() override;

private:
    TContainer* FContainer;
};

// Registers the job, transient; it takes its design factory and addresses from AContainer,
// which must hold IDesignFactory and IAddress.
void RegisterJobEntities(TContainer& AContainer);

} // namespace vardell
