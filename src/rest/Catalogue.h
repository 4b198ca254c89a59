#pragma once
// The headers of the glass and part catalogues an account may use.

#include "core/Container.h"
#include "entities/GlassCatalogueIntf.h"
#include "entities/ImageIntf.h"
#include "entities/PartCatalogueIntf.h"
#include "rest/DBEntity.h"

#include <memory>
#include <string>

namespace vardell {

// What both catalogue headers carry: the owning account's name, contact, web address and logo.
class TCatalogueHeader : public TDBEntity {
public:
    int GetAccountId() const { return FAccountId; }
    std::string GetCatalogueDescription() const { return FDescription; }
    bool GetIsPartner() const { return FIsPartner; }
    std::string GetNotes() const { return FNotes; }
    int GetVersion() const { return FVersion; }
    std::string GetAccountContactEmail() const { return FAccountContactEmail; }
    // The owning account's logo; nullptr without one.
    std::shared_ptr<IAccountLogo> GetAccountImage() const { return FAccountImage; }
    std::string GetAccountName() const { return FAccountName; }
    std::string GetAccountWeb() const { return FAccountWeb; }
    void SetAccountId(int AValue) { FAccountId = AValue; }
    void SetDescription(const std::string& AValue) { FDescription = AValue; }
    void SetIsPartner(bool AValue) { FIsPartner = AValue; }
    void SetNotes(const std::string& AValue) { FNotes = AValue; }
    void SetVersion(int AValue) { FVersion = AValue; }
    void SetAccountContactEmail(const std::string& AValue) { FAccountContactEmail = AValue; }
    void SetAccountImage(std::shared_ptr<IAccountLogo> AValue) { FAccountImage = std::move(AValue); }
    void SetAccountName(const std::string& AValue) { FAccountName = AValue; }
    void SetAccountWeb(const std::string& AValue) { FAccountWeb = AValue; }

protected:
    // "accountId", "description", "isPartner", "notes"; then the settings and the rest.
    void DeclareLeadingProperties(TJsonProperties& AProps);
    // "version" and the owning account's members.
    void DeclareTrailingProperties(TJsonProperties& AProps);

private:
    int FAccountId = 0;
    std::string FDescription;
    bool FIsPartner = false;
    std::string FNotes;
    int FVersion = 0;
    std::string FAccountContactEmail;
    std::shared_ptr<IAccountLogo> FAccountImage;
    std::string FAccountName;
    std::string FAccountWeb;
};

class TGlassCatalogue : public TCatalogueHeader, public IGlassCatalogue, public IAPIRouted {
public:
    // Takes its new settings model from AContainer.
    explicit TGlassCatalogue(TContainer& AContainer = GlobalContainer());

    TAPIRoute APIRoute() const override { return APIRouteOf<TGlassCatalogue>("glasscatalogues"); }

    std::string GetDescription() const { return GetCatalogueDescription(); }
    std::shared_ptr<IGlassCatalogueSettings> GetSettings() const override { return FSettings; }

    // The settings travel as a settings document, read in place.
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    const std::shared_ptr<IGlassCatalogueSettings> FSettings;
};

class TPartCatalogue : public TCatalogueHeader, public IPartCatalogue, public IAPIRouted {
public:
    // Takes its new settings model from AContainer.
    explicit TPartCatalogue(TContainer& AContainer = GlobalContainer());

    TAPIRoute APIRoute() const override { return APIRouteOf<TPartCatalogue>("partcatalogues"); }

    std::string GetDescription() const override { return GetCatalogueDescription(); }
    std::shared_ptr<IPartCatalogueSettings> GetSettings() const override { return FSettings; }
    bool GetUseImperial() const { return FUseImperial; }
    bool GetUseMetric() const { return FUseMetric; }
    void SetUseImperial(bool AValue) { FUseImperial = AValue; }
    void SetUseMetric(bool AValue) { FUseMetric = AValue; }

    // The settings travel as a plain object, read in place.
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    const std::shared_ptr<IPartCatalogueSettings> FSettings;
    bool FUseImperial = false;
    bool FUseMetric = false;
};

// Registers both catalogue headers, transient; they take their settings models from AContainer,
// which must also hold the logo.
void RegisterCatalogueEntities(TContainer& AContainer);

} // namespace vardell
