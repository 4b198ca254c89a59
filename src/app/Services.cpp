/*
 * Fills the dependency container with the classes, factories and lifetimes the program runs on,
 * and the form factory with its windows. RegisterServices has RegisterServiceTypes call one helper
 * per group and then builds the container. The factory functions stored here run when something is
 * resolved, and ask the container for their own dependencies at that moment. The form factory is
 * made this way too: its factory function calls RegisterFormMakers, so the pages, dialogs and
 * design editor tabs are set up when it is first made. The factory functions hold a bare pointer
 * to the container, which must therefore outlive them.
 */
#include "app/Services.h"

#include "app/ufrmOpenDesign.h"
#include "business/PartMasterList.h"
#include "configuration/AppConfig.h"
#include "core/Cipher.h"
#include "core/Container.h"
#include "core/HttpResponse.h"
#include "core/ProgressCounter.h"
#include "core/Registry.h"
#include "core/UserSecuritySettings.h"
#include "data_access/Storage.h"
#include "forms/designer/Templates.h"
#include "forms/designer/ufrmBOAlerts.h"
#include "forms/designer/ufrmBOFittings.h"
#include "forms/designer/ufrmBODebug.h"
#include "forms/designer/ufrmBOPartSeries.h"
#include "forms/designer/ufrmBOShowerDesigner.h"
#include "forms/designer/ufrmBOQuote.h"
#include "forms/designer/ufrmBOShowerEditor.h"
#include "forms/designer/ufrmPP.h"
#include "forms/designer/ufrmPlanView.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "forms/designer/ufrmView3DShower.h"
#include "forms/designer/unitStyleSheet.h"
#include "forms/designer/ufrmBOCutoutEditor.h"
#include "forms/designer/ufrmBOCutouts.h"
#include "forms/shell/FormFactory.h"
#include "forms/shell/ufrmDXFAllowanceEditor.h"
#include "forms/shell/ufrmEmail.h"
#include "forms/shell/ufrmEmailSettingsEditor.h"
#include "forms/shell/ufrmLocalData.h"
#include "forms/shell/ufrmMyAccountEditor.h"
#include "forms/shell/ufrmQuoteDefaultsEditor.h"
#include "forms/shell/ufrmReportSettingsEditor.h"
#include "forms/shell/ufrmShowerDefaultsEditor.h"
#include "forms/shell/ufrmSplashScreen.h"
#include "forms/shell/ufrmStandardLookups.h"
#include "forms/shell/ufrmUserSecuritySettingsEditor.h"
#include "models/Authenticate.h"
#include "models/AuthenticateResult.h"
#include "models/Cache.h"
#include "models/CatalogueSettings.h"
#include "models/DXFAllowances.h"
#include "models/DesignFactory.h"
#include "models/EmailSettings.h"
#include "models/Memento.h"
#include "models/PageResult.h"
#include "models/QuoteDefaults.h"
#include "models/ReportSettings.h"
#include "models/ShowerDefaults.h"
#include "rest/Account.h"
#include "rest/AppConfigService.h"
#include "rest/AuthenticationService.h"
#include "rest/Catalogue.h"
#include "rest/CrudService.h"
#include "rest/Customer.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/Image.h"
#include "rest/Job.h"
#include "rest/JobStatus.h"
#include "rest/ProxySettings.h"
#include "rest/TimeZone.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"
#include "startup/AppInitialise.h"
#include "forms/jobs/ufrmCustomerList.h"
#include "forms/jobs/ufrmJobStatusList.h"

#include <functional>
#include <memory>

namespace vardell {

namespace {

// Naming the function type turns a lambda into a std::function that returns the interface's shared
// pointer, so a factory may return a pointer to the derived class and have it converted.
template <class I>
using TFactory = std::function<std::shared_ptr<I>()>;

void RegisterEntities(TContainer& AContainer) {
    RegisterAccountEntities(AContainer);
    RegisterImageEntities(AContainer);
    RegisterCustomerEntities(AContainer);
    RegisterJobEntities(AContainer);
    RegisterJobStatusEntities(AContainer);
    RegisterCatalogueEntities(AContainer);
    RegisterTimeZoneEntities(AContainer);
    RegisterUserEntities(AContainer);
    // Transient gives each Resolve its own memento, so two holders cannot overwrite each other's
    // saved state.
    AContainer.Register<IMemento, TMemento>(TLifetime::Transient);
    RegisterHttpResponses(AContainer);
    RegisterPageResult(AContainer);
}

void RegisterSettingsModels(TContainer& AContainer) {
    RegisterReportSettings(AContainer);
    RegisterPartMasterLists(AContainer);
    RegisterShowerDefaults(AContainer);
    RegisterGlassCatalogueSettings(AContainer);
    RegisterPartCatalogueSettings(AContainer);
    RegisterQuoteDefaults(AContainer);
    RegisterDXFAllowances(AContainer);
    RegisterEmailSettings(AContainer);
    RegisterUserSecuritySettings(AContainer);
    RegisterDesignFactory(AContainer);
}

// The REST services, the login, the configuration and the transport under them.
void RegisterCloudServices(TContainer& AContainer) {
    // The lambdas below run after this function has returned, so they copy this pointer instead of
    // referring to a local variable.
    TContainer* container = &AContainer;
    RegisterRestServices(AContainer);
    AContainer.Register<IAppConfigService>(TFactory<IAppConfigService>(
        [container] { return std::make_shared<TAppConfigService>(NewServiceTransport(*container)); }));
    // A singleton because the login is shared: TAppInitialise, the user configuration service and
    // the quote tab must see the same session. A second instance would know nothing of the first
    // one's login.
    AContainer.Register<IAuthenticationService>(TFactory<IAuthenticationService>([container] {
                                                    return std::make_shared<TAuthenticationService>(
                                                        NewServiceTransport(*container),
                                                        container->Resolve<IAppConfig>());
                                                }),
                                                TLifetime::Singleton);
    // The four arguments are resolved in no fixed order, so none of these services may count on
    // another having been made first.
    AContainer.Register<IUserConfigService>(TFactory<IUserConfigService>([container] {
        return std::make_shared<TUserConfigService>(
            container->Resolve<IAuthenticationService>(), NewServiceTransport(*container),
            container->Resolve<IAppConfig>(), container->Resolve<IUserConfig>());
    }));
    // One object has to serve the whole run, because main calls Initialise and, after the event
    // loop, Finalise on the instance it resolved.
    AContainer.Register<TAppInitialise>(
        TFactory<TAppInitialise>([container] {
            auto initialise = std::make_shared<TAppInitialise>(
                container->Resolve<IAppConfig>(), container->Resolve<IDataCache>(),
                container->Resolve<IAppConfigService>(), container->Resolve<IAuthenticationService>());
            // The container is handed over after construction but before the object leaves the
            // factory, so whoever resolves it can call Initialise straight away.
            initialise->SetServiceContainer(container);
            return initialise;
        }),
        TLifetime::Singleton);
    AContainer.Register<IAppConfig, TAppConfig>(TLifetime::Singleton);
    // The IUser is resolved once, when the configuration is first asked for; later requests get
    // the same configuration with that same user object.
    AContainer.Register<IUserConfig>(TFactory<IUserConfig>([container] {
                                         return std::make_shared<TUserConfig>(container->Resolve<IUser>());
                                     }),
                                     TLifetime::Singleton);
    RegisterDataCache(AContainer);
    // The login's request and result are transient, so values left in one object cannot turn up in
    // the next login.
    AContainer.Register<IAuthenticateModel, TAuthenticateModel>(TLifetime::Transient);
    AContainer.Register<IAuthenticateResultModel, TAuthenticateResultModel>(TLifetime::Transient);
    // Gives code that resolves IHttp the same kind of transport that the service factories above
    // obtain by calling NewServiceTransport directly.
    AContainer.Register<IHttp>(TFactory<IHttp>([container] { return NewServiceTransport(*container); }));
    AContainer.Register<IHttpClient>(TFactory<IHttpClient>(
        [container] { return std::make_shared<TQvHttpClient>(container->Resolve<IProxySettings>()); }));
    AContainer.Register<IStringCipher, TStringCipher>(TLifetime::Singleton);
    // SettingsStore() is called when the proxy settings are first resolved, not here. The store
    // must be set by then; main does so before it registers the services.
    AContainer.Register<IProxySettings>(TFactory<IProxySettings>([container] {
                                            return std::make_shared<TProxySettings>(
                                                container->Resolve<IAppConfig>(), SettingsStore(),
                                                container->Resolve<IStringCipher>());
                                        }),
                                        TLifetime::Singleton);
}

// The form factory with the pages and dialogs of the program registered under their navigation
// codes.
void RegisterForms(TContainer& AContainer) {
    TContainer* container = &AContainer;
    // The makers are registered inside the factory function, so whoever resolves TFormFactory gets
    // it already filled. As a singleton it is filled once.
    AContainer.Register<TFormFactory>(
        TFactory<TFormFactory>([container] {
            auto factory = std::make_shared<TFormFactory>(container->Resolve<IDataCache>());
            RegisterFormMakers(*factory, *container);
            return factory;
        }),
        TLifetime::Singleton);
}

// A dialog that edits the account or one of its settings, made on AContainer.
template <class T>
void RegisterAccountDialog(TFormFactory& AFactory, TNavigationCode ACode, TContainer* AContainer) {
    // T must derive from TfrmCustom and take the container as its first constructor argument.
    // Dialogs that expect an owner first, such as the About window, are registered by hand in
    // RegisterFormMakers. The dialog is made anew on each call, and the returned TFormPtr owns it.
    AFactory.RegisterDialog(ACode, [AContainer] { return TFormPtr<TfrmCustom>(TfrmCustom::Create<T>(AContainer)); });
}

} // namespace

// Two kinds of registration are mixed here. Dialogs and pages go into AFactory under a navigation
// code; the editor tabs, the part property frames and the cutout chooser do not take AFactory, so
// they are set for the whole program whichever factory is passed.
void RegisterFormMakers(TFormFactory& AFactory, TContainer& AContainer) {
    TContainer* container = &AContainer;
    // Dialogs are made with no owner (nullptr) and returned in a TFormPtr, so the caller decides
    // how long they live.
    AFactory.RegisterDialog(ncAbout, [container] {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmAbout>(nullptr, container));
    });
    RegisterAccountDialog<TfrmMyAccountEditor>(AFactory, ncAccountSettings, container);
    RegisterAccountDialog<TfrmShowerDefaultsEditor>(AFactory, ncShowerDefaults, container);
    RegisterAccountDialog<TfrmQuoteDefaultsEditor>(AFactory, ncQuoteDefaults, container);
    RegisterAccountDialog<TfrmReportSettingsEditor>(AFactory, ncReportSettings, container);
    RegisterAccountDialog<TfrmUserSecuritySettingsEditor>(AFactory, ncSecuritySettings, container);
    RegisterAccountDialog<TfrmDXFAllowanceEditor>(AFactory, ncDXFAllowances, container);
    AFactory.RegisterDialog(ncLocalData,
                            [] { return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmLocalData>(nullptr)); });
    AFactory.RegisterDialog(ncStandardLookups, [] {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmStandardLookups>(nullptr));
    });
    // A page is made for the widget that will hold it and returned as a bare pointer. Without
    // release() the TFormPtr would destroy the form at the end of the lambda, and the caller would
    // receive a dangling pointer.
    AFactory.RegisterPage(ncEmailHistory, [](QWidget* AOwner) -> TfrmCustom* {
        return TfrmCustom::Create<TfrmEmail>(AOwner, &DAStorage().Email()).release();
    });
    RegisterAccountDialog<TfrmEmailSettingsEditor>(AFactory, ncEmailSettings, container);
    AFactory.RegisterDialog(ncOpenDesign, [container] {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmOpenDesign>(container));
    });
    // The part property frames by part type.
    RegisterPartPropertiesFrames();
    // The design editor's "Builder" tab.
    RegisterShowerEditorForm(TShowerEditorForm::sefDesigner, [](TShower& AShower) {
        // The tab receives the address of the editor's design, not a copy. Its edits therefore
        // reach the same object the other tabs show, and the design must outlive the tab.
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmBOShowerDesigner>(nullptr, &AShower));
    });
    RegisterShowerEditorForm(TShowerEditorForm::sefAlerts, [](TShower& AShower) {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmBOAlerts>(nullptr, &AShower));
    });
    RegisterShowerEditorForm(TShowerEditorForm::sefDebug, [](TShower& AShower) {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmBODebug>(nullptr, &AShower));
    });
    // The "Hardware Selector" tab.
    RegisterShowerEditorForm(TShowerEditorForm::sefPartSeries, [](TShower& AShower) {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmBOPartSeries>(nullptr, &AShower));
    });
    RegisterShowerEditorForm(TShowerEditorForm::sefView3DShower, [](TShower& AShower) {
        // The view is made without a design and given it by SetShower before anyone else sees it.
        // The pointer keeps its concrete type for that call and is converted to TfrmCustom on
        // return.
        TFormPtr<TfrmView3DShower> view = TfrmCustom::Create<TfrmView3DShower>(nullptr, true);
        view->SetShower(&AShower);
        return TFormPtr<TfrmCustom>(std::move(view));
    });
    RegisterShowerEditorForm(TShowerEditorForm::sefView2DPanel, [](TShower& AShower) {
        TFormPtr<TfrmView2DPanel> view = TfrmCustom::Create<TfrmView2DPanel>(nullptr, true, true);
        view->SetShower(&AShower);
        return TFormPtr<TfrmCustom>(std::move(view));
    });
    RegisterShowerEditorForm(TShowerEditorForm::sefFittings, [](TShower& AShower) {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmBOFittings>(nullptr, &AShower));
    });
    // The login service is resolved when the tab is made, so registering the tab does not create
    // it.
    RegisterShowerEditorForm(TShowerEditorForm::sefQuote, [container](TShower& AShower) {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmBOQuote>(
            nullptr, &AShower, container->Resolve<IAuthenticationService>()));
    });
    RegisterShowerEditorForm(TShowerEditorForm::sefPlanView, [](TShower& AShower) {
        TFormPtr<TPlanViewForm> view = TfrmCustom::Create<TPlanViewForm>(nullptr);
        view->SetShower(&AShower);
        return TFormPtr<TfrmCustom>(std::move(view));
    });
    // The "Cutouts" tab; its cutout editor and the part frames' library buttons take library
    // shapes from the shell's cutout selector.
    RegisterShowerEditorForm(TShowerEditorForm::sefCutouts, [](TShower& AShower) {
        return TFormPtr<TfrmCustom>(TfrmCustom::Create<TfrmBOCutouts>(nullptr, &AShower));
    });
    // FormFactory() is called when a shape is chosen, not now: this function can be running inside
    // the factory function that is still building the form factory.
    SetCutoutLibraryChooser([] { return FormFactory().GetCutoutFromLibrary(); });
    // The job status list, a modal dialog with its Close button.
    AFactory.RegisterDialog(ncJobStatuses, [container] {
        // The Close group is made visible before the move, because `list` is empty once its form
        // has been moved into the returned pointer.
        TFormPtr<TfrmJobStatusList> list = TfrmCustom::Create<TfrmJobStatusList>(nullptr, container);
        list->grpClose->setVisible(true);
        return TFormPtr<TfrmCustom>(std::move(list));
    });
    AFactory.RegisterPage(ncCustomers, [container](QWidget* AOwner) -> TfrmCustom* {
        return TfrmCustom::Create<TfrmCustomerList>(AOwner, container).release();
    });
}

// The design editor's program-wide objects: the templates and the schematic's style sheet.
void RegisterDesignerSingletons(TContainer& AContainer) {
    // Both are registered under their own class, with no interface between, so callers resolve
    // them by class and share one instance.
    AContainer.Register<TTemplateList, TTemplateList>(TLifetime::Singleton);
    AContainer.Register<TssBuildViewStyle, TssBuildViewStyle>(TLifetime::Singleton);
}

// A group may name a service that a later line registers, since the factories look it up when they
// run. For example, the TAppInitialise factory asks for IDataCache, which is registered a few
// lines after it.
void RegisterServiceTypes(TContainer& AContainer) {
    RegisterEntities(AContainer);
    RegisterSettingsModels(AContainer);
    RegisterCloudServices(AContainer);
    RegisterForms(AContainer);
    RegisterProgressCounter(AContainer);
    RegisterDesignerSingletons(AContainer);
}

void RegisterServices(TContainer& AContainer) {
    RegisterServiceTypes(AContainer);
    // Build has to come last, after all the groups have made their registrations.
    AContainer.Build();
}

} // namespace vardell
