#pragma once
// The create-read-update-delete service of one REST entity type. The generic part only picks the
// entity type; headers, addresses, the page query and the reading of a page are the
// non-template TCRUDServiceBase, compiled once.

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "core/Json.h"
#include "core/Logging.h"
#include "core/Variant.h"
#include "entities/DBEntityIntf.h"
#include "rest/AuthenticationServiceIntf.h"
#include "rest/CrudServiceIntf.h"
#include "rest/HttpIntf.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vardell {

class TCRUDServiceBase {
public:
    // The page query of a list request: "take=ATake&skip=ASkip" when ATake > 0, then
    // "search=..." and "filter=..." for texts that are not blank, each trimmed and
    // percent-encoded; "?" before the first part, "&" between parts, "" when there is none.
    static std::string BuildQuery(int ATake, int ASkip, const std::string& AFilter,
                                  const std::string& ASearch);
    // The Id as address text: an integer's decimal digits, "" for Null.
    static std::string IdText(const TVariant& AId);

protected:
    TCRUDServiceBase(std::shared_ptr<IAuthenticationService> AAuthService, std::shared_ptr<IHttp> AHttp,
                     std::shared_ptr<IAppConfig> AAppConfig, TContainer& AContainer);
    ~TCRUDServiceBase() = default;
    TCRUDServiceBase(const TCRUDServiceBase&) = delete;
    TCRUDServiceBase& operator=(const TCRUDServiceBase&) = delete;

    // The four headers of every request; before any login this raises and sets nothing.
    void SetHeaders();
    // The private API base joined with the route of ARouted's class.
    std::string RouteUrl(const IDBEntity& ARouted) const;
    // ABaseUrl joined with the Id text.
    static std::string IdUrl(const std::string& ABaseUrl, const TVariant& AId);
    // The private API base joined with "parent route/parent id/route of AListed".
    std::string ParentUrl(const IDBEntity* AParent, const IDBEntity& AListed) const;
    // The last answer read as a page: ACount gets its count; the result is the items' text.
    std::string ReadPage(int& ACount) const;

    // The Id checks, before anything is set or sent.
    static void CheckInsertable(const IDBEntity& AEntity);
    static void CheckUpdatable(const IDBEntity& AEntity);
    static void CheckDeletable(const IDBEntity& AEntity);

    std::shared_ptr<IHttp> FHttp;
    TContainer& FContainer;

private:
    std::shared_ptr<IAuthenticationService> FAuthService;
    std::shared_ptr<IAppConfig> FAppConfig;
};

// T is the entity interface; I the service interface, ICRUDService<T> or one derived from it.
template <class T, class I = ICRUDService<T>>
class TCRUDService : public I, protected TCRUDServiceBase {
public:
    using typename ICRUDService<T>::TEntityList;
    // Keeps a service interface's own Read overloads (the my-account's Read()) in sight.
    using I::Read;

    // The entities this service makes (results, list items, route probes) come from AContainer.
    TCRUDService(std::shared_ptr<IAuthenticationService> AAuthService, std::shared_ptr<IHttp> AHttp,
                 std::shared_ptr<IAppConfig> AAppConfig, TContainer& AContainer = GlobalContainer())
        : TCRUDServiceBase(std::move(AAuthService), std::move(AHttp), std::move(AAppConfig), AContainer) {}

    std::shared_ptr<T> Read(const TVariant& AId) override {
        TLogMethod trace(TraceName("Read"));
        std::shared_ptr<T> result = FContainer.Resolve<T>();
        SetHeaders();
        FHttp->Get(UseIdInUrl() ? IdUrl(GetBaseUrl(), AId) : GetBaseUrl());
        TJsonSerialiser<T>::DeserialiseObject(result, FHttp->TransferredData(), FContainer);
        return result;
    }

    void ReadList(TEntityList& AList, int ATake, int ASkip, int& ACount, const std::string& AFilter,
                  const std::string& ASearch) override {
        TLogMethod trace(TraceName("ReadList"));
        SetHeaders();
        FHttp->Get(GetBaseUrl() + BuildQuery(ATake, ASkip, AFilter, ASearch));
        ReadItems(AList, ACount);
    }

    void ReadList(TEntityList& AList, const std::shared_ptr<IDBEntity>& AParent, int ATake, int ASkip,
                  int& ACount, const std::string& AFilter, const std::string& ASearch) override {
        TLogMethod trace(TraceName("ReadList"));
        SetHeaders();
        FHttp->Get(ParentUrl(AParent.get(), *FContainer.Resolve<T>()) +
                   BuildQuery(ATake, ASkip, AFilter, ASearch));
        ReadItems(AList, ACount);
    }

    void Insert(const std::shared_ptr<T>& AEntity) override {
        TLogMethod trace(TraceName("Insert"));
        CheckInsertable(*AEntity);
        try {
            SetHeaders();
            const std::string url = GetBaseUrl();
            FHttp->SetPostData(TJsonSerialiser<T>::SerialiseObject(AEntity));
            FHttp->Post(url);
            TJsonSerialiser<T>::DeserialiseObject(AEntity, FHttp->TransferredData(), FContainer);
        } catch (...) {
            AEntity->SetId(TVariant());
            throw;
        }
    }

    void Update(const std::shared_ptr<T>& AEntity) override {
        TLogMethod trace(TraceName("Update"));
        CheckUpdatable(*AEntity);
        SetHeaders();
        const std::string url = UseIdInUrl() ? IdUrl(GetBaseUrl(), AEntity->GetId()) : GetBaseUrl();
        FHttp->SetPostData(TJsonSerialiser<T>::SerialiseObject(AEntity));
        FHttp->Put(url);
        TJsonSerialiser<T>::DeserialiseObject(AEntity, FHttp->TransferredData(), FContainer);
    }

    void Delete(const std::shared_ptr<T>& AEntity) override {
        TLogMethod trace(TraceName("Delete"));
        CheckDeletable(*AEntity);
        SetHeaders();
        FHttp->Delete(IdUrl(GetBaseUrl(), AEntity->GetId()));
    }

protected:
    // True: Read and Update address route/id; False: the route itself.
    virtual bool UseIdInUrl() const { return true; }
    // The class name the method traces carry ("TJobService.ReadList").
    virtual const char* ServiceClassName() const { return "TCRUDService"; }

    // The route's address, learnt from a new entity of the container.
    std::string GetBaseUrl() const { return RouteUrl(*FContainer.Resolve<T>()); }

private:
    std::string TraceName(const char* AOperation) const {
        return std::string(ServiceClassName()) + "." + AOperation;
    }
    void ReadItems(TEntityList& AList, int& ACount) {
        const std::string items = ReadPage(ACount);
        TJsonSerialiser<T>::DeserialiseList(AList, items, FContainer);
    }
};

} // namespace vardell

namespace vardell {

// A transport of its own for one service object, with the container's proxy settings when it
// has them.
std::shared_ptr<IHttp> NewServiceTransport(TContainer& AContainer);

// Registers TService under I, transient: each Resolve makes a new service with the container's
// login and configuration and a new transport.
template <class I, class TService>
void RegisterCRUDService(TContainer& AContainer) {
    TContainer* container = &AContainer;
    AContainer.Register<I>(std::function<std::shared_ptr<I>()>([container] {
        return std::make_shared<TService>(container->Resolve<IAuthenticationService>(),
                                          NewServiceTransport(*container), container->Resolve<IAppConfig>(),
                                          *container);
    }));
}

// Every entity service and the page of a list answer, transient. The login
// (IAuthenticationService) and the configuration (IAppConfig) are registered by the caller.
void RegisterRestServices(TContainer& AContainer);

} // namespace vardell
