#pragma once
// The create-read-update-delete service of one REST entity type, with paged lists.

#include "core/Variant.h"
#include "entities/DBEntityIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

// Each operation is one request to the entity's route below the private API, with the session's
// bearer; failures are the transport's EHttpException classes, passed on unchanged.
template <class T>
class ICRUDService {
public:
    using TEntityList = std::vector<std::shared_ptr<T>>;

    virtual ~ICRUDService() = default;

    // A new entity read from route/AId (the route itself where the service addresses no Id).
    virtual std::shared_ptr<T> Read(const TVariant& AId) = 0;
    // One page of the route's records: ATake records after ASkip (ATake 0 or less: all, and
    // ASkip is not sent), narrowed by the filter expression and the search text. The records are
    // appended to AList, which is not emptied first; ACount gets the total the server reports.
    virtual void ReadList(TEntityList& AList, int ATake, int ASkip, int& ACount, const std::string& AFilter,
                          const std::string& ASearch) = 0;
    // The same for the records that AParent owns: parent route/parent id/route.
    virtual void ReadList(TEntityList& AList, const std::shared_ptr<IDBEntity>& AParent, int ATake, int ASkip,
                          int& ACount, const std::string& AFilter, const std::string& ASearch) = 0;
    // Stores a new entity (its Id Null) and reads the server's record back into it. An entity
    // with an Id raises EkwException and sends nothing; a failed request leaves the Id Null.
    virtual void Insert(const std::shared_ptr<T>& AEntity) = 0;
    // Stores an existing entity and reads the server's record back into it. An entity without
    // an Id raises EkwException and sends nothing; a failed request changes nothing.
    virtual void Update(const std::shared_ptr<T>& AEntity) = 0;
    // Deletes route/id. An entity without an Id raises EkwException and sends nothing.
    virtual void Delete(const std::shared_ptr<T>& AEntity) = 0;
};

} // namespace vardell
