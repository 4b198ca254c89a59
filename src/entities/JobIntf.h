#pragma once
// A job: one design for one customer, with its dates, notes and addresses.

#include "core/DateTime.h"
#include "core/Types.h"
#include "entities/AddressIntf.h"
#include "entities/DBEntityIntf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class TShower;

class IJob : public virtual IDBEntity {
public:
    // The key of the job's status; 0 when it has none.
    virtual int GetStatusId() const = 0;
    // The job's customer; no value when the job has none.
    virtual std::optional<int> GetCustomerId() const = 0;
    virtual std::optional<int> GetEnteredByUserId() const = 0;
    // The display name of the user who entered the job; empty when there is none.
    virtual std::string GetEnteredByUserName() const = 0;
    virtual std::optional<int> GetSalesRepId() const = 0;
    // The display name of the sales rep; empty when there is none.
    virtual std::string GetSalesRepUserName() const = 0;
    virtual std::string GetJobName() const = 0;
    virtual std::optional<std::string> GetJobNumber() const = 0;
    // The description of the loaded design, or the stored one.
    virtual std::string GetDescription() const = 0;
    virtual std::string GetReferenceNumber() const = 0;
    virtual std::string GetPurchaseOrderNumber() const = 0;
    virtual std::string GetLocation() const = 0;
    virtual std::string GetNotes() const = 0;
    virtual TNullableDateTime GetDateEntered() const = 0;
    virtual TNullableDateTime GetDateDelivered() const = 0;
    virtual TNullableDateTime GetDateCompleted() const = 0;
    virtual TNullableDateTime GetDateGlassDue() const = 0;
    // The delivery and invoice addresses as formatted text.
    virtual std::string GetDeliveryFormattedAddress() const = 0;
    virtual std::string GetInvoiceFormattedAddress() const = 0;

    // The job's design, built on first use and read again after each change of the stored
    // text; nullptr for a job without a design. The job owns it.
    virtual TShower* GetDesign() = 0;
    // dtShower once the design is built, else the stored type.
    virtual TDesignType GetDesignType() const = 0;
    // Another type than the stored one drops the built design.
    virtual void SetDesignType(TDesignType AValue) = 0;
    // The built design's template; no value before the design is built.
    virtual std::optional<int> GetTemplateId() const = 0;
    // Adds the text, trimmed, to the notes on a line of its own; a blank text adds nothing.
    virtual void AppendQuoteNotes(const std::string& AText) = 0;
    // Leaves the job without a design, description or design text.
    virtual void ClearDesign() = 0;
    // "Label: date" lines (short dates of the user's locale) of the chosen dates that are set,
    // separated by a carriage return alone.
    virtual std::string DatesAsString(bool ADateEntered, bool ADateGlassDue, bool ADateDelivered,
                                      bool ADateCompleted) const = 0;
    virtual std::string GetInternalNotes() const = 0;
    virtual std::string GetGlassOrderNotes() const = 0;
    virtual std::string GetInstallationNotes() const = 0;
    virtual std::string GetQuoteNotes() const = 0;
    // The built design's text form when it is current, else the stored text.
    virtual std::string GetDesignData() const = 0;
    virtual int GetDesignTypeId() const = 0;
    // The held addresses, the same objects for the job's lifetime.
    virtual std::shared_ptr<IAddress> GetDeliveryAddress() const = 0;
    virtual std::shared_ptr<IAddress> GetInvoiceAddress() const = 0;

    virtual void SetStatusId(int AValue) = 0;
    virtual void SetCustomerId(std::optional<int> AValue) = 0;
    virtual void SetEnteredByUserId(std::optional<int> AValue) = 0;
    virtual void SetSalesRepId(std::optional<int> AValue) = 0;
    virtual void SetJobName(const std::string& AValue) = 0;
    virtual void SetJobNumber(const std::optional<std::string>& AValue) = 0;
    // The stored description only; a built design keeps its own.
    virtual void SetDescription(const std::string& AValue) = 0;
    virtual void SetReferenceNumber(const std::string& AValue) = 0;
    virtual void SetPurchaseOrderNumber(const std::string& AValue) = 0;
    virtual void SetLocation(const std::string& AValue) = 0;
    virtual void SetNotes(const std::string& AValue) = 0;
    virtual void SetInternalNotes(const std::string& AValue) = 0;
    virtual void SetGlassOrderNotes(const std::string& AValue) = 0;
    virtual void SetInstallationNotes(const std::string& AValue) = 0;
    virtual void SetQuoteNotes(const std::string& AValue) = 0;
    // Stores the design text; the built design reads it the next time it is asked for.
    virtual void SetDesignData(const std::string& AValue) = 0;
    virtual void SetDesignTypeId(int AValue) = 0;
    virtual void SetDateEntered(TNullableDateTime AValue) = 0;
    virtual void SetDateDelivered(TNullableDateTime AValue) = 0;
    virtual void SetDateCompleted(TNullableDateTime AValue) = 0;
    virtual void SetDateGlassDue(TNullableDateTime AValue) = 0;

    virtual int GetTenantId() const = 0;
    virtual void SetTenantId(int AValue) = 0;
    virtual int GetAccountId() const = 0;
    virtual void SetAccountId(int AValue) = 0;
};

using TJobList = std::vector<std::shared_ptr<IJob>>;

} // namespace vardell
