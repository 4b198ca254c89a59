/*
 * Describes to the JSON layer how the glass and part catalogue headers are laid out, and registers
 * both with the container. Each header takes its settings model when it is made and keeps that
 * same object for life, so reading JSON fills the model and does not replace it. The shared
 * members are declared in two halves around each catalogue's own, which puts the settings after
 * "notes" and before "version" in both.
 */
#include "rest/Catalogue.h"

#include "core/Raise.h"

#include <functional>

namespace vardell {

namespace {

// Runs in the constructors' initialiser lists, so a container that yields no settings stops the
// header from being made. FSettings is const and could not be supplied later.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> AObject) {
    if (!AObject) {
        RaiseDeveloperError("A catalogue header was made without its settings");
    }
    return AObject;
}

} // namespace

void TCatalogueHeader::DeclareLeadingProperties(TJsonProperties& AProps) {
    // The qualified name matters: a virtual call would reach the derived class's override, which
    // calls this method again without end.
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("accountId", this, &TCatalogueHeader::FAccountId, &TCatalogueHeader::FAccountId);
    AProps.Add("description", this, &TCatalogueHeader::FDescription, &TCatalogueHeader::FDescription);
    AProps.Add("isPartner", this, &TCatalogueHeader::FIsPartner, &TCatalogueHeader::FIsPartner);
    AProps.Add("notes", this, &TCatalogueHeader::FNotes, &TCatalogueHeader::FNotes);
}

void TCatalogueHeader::DeclareTrailingProperties(TJsonProperties& AProps) {
    AProps.Add("version", this, &TCatalogueHeader::FVersion, &TCatalogueHeader::FVersion);
    AProps.Add("accountContactEmail", this, &TCatalogueHeader::FAccountContactEmail,
               &TCatalogueHeader::FAccountContactEmail);
    AProps.Add("accountImage", this, &TCatalogueHeader::FAccountImage, &TCatalogueHeader::FAccountImage);
    AProps.Add("accountName", this, &TCatalogueHeader::FAccountName, &TCatalogueHeader::FAccountName);
    AProps.Add("accountWeb", this, &TCatalogueHeader::FAccountWeb, &TCatalogueHeader::FAccountWeb);
}

TGlassCatalogue::TGlassCatalogue(TContainer& AContainer)
    : FSettings(Required(AContainer.Resolve<IGlassCatalogueSettings>())) {}

void TGlassCatalogue::DeclareJsonProperties(TJsonProperties& AProps) {
    DeclareLeadingProperties(AProps);
    // The lambda captures this, so the declarations may be used only while the header lives. It
    // hands out the existing model, and there is no setter to go with it.
    AProps.Add("settings", [this] { return FSettings.get(); });
    DeclareTrailingProperties(AProps);
}

TPartCatalogue::TPartCatalogue(TContainer& AContainer)
    : FSettings(Required(AContainer.Resolve<IPartCatalogueSettings>())) {}

void TPartCatalogue::DeclareJsonProperties(TJsonProperties& AProps) {
    DeclareLeadingProperties(AProps);
    AProps.Add("settings", [this] { return FSettings.get(); });
    AProps.Add("useImperial", this, &TPartCatalogue::FUseImperial, &TPartCatalogue::FUseImperial);
    AProps.Add("useMetric", this, &TPartCatalogue::FUseMetric, &TPartCatalogue::FUseMetric);
    DeclareTrailingProperties(AProps);
}

void RegisterCatalogueEntities(TContainer& AContainer) {
    // The factories copy this pointer and not the container, so the container must still exist
    // whenever a header is resolved.
    TContainer* container = &AContainer;
    AContainer.Register<IGlassCatalogue>(std::function<std::shared_ptr<IGlassCatalogue>()>([container] {
                                             return std::make_shared<TGlassCatalogue>(*container);
                                         }),
                                         TLifetime::Transient);
    // Passing the container on keeps the settings from coming out of GlobalContainer(), the
    // constructor's default. The settings model is looked up when a header is made, not during
    // this registration.
    AContainer.Register<IPartCatalogue>(std::function<std::shared_ptr<IPartCatalogue>()>([container] {
                                            return std::make_shared<TPartCatalogue>(*container);
                                        }),
                                        TLifetime::Transient);
}

} // namespace vardell
