#pragma once
// The parent interface of every entity read from or written to the REST API.
//
// Entity interfaces derive from it virtually, and so does the common entity base class, so
// that a class built on the base and implementing an entity interface has one IDBEntity
// whose operations the base implements.

#include "core/Variant.h"

namespace vardell {

class IDBEntity {
public:
    virtual ~IDBEntity() = default;

    // The record's server key: Null for a record the server has not stored yet, otherwise
    // its integer key.
    virtual TVariant GetId() const = 0;
    // Resets the entity to the state of a new record.
    virtual void Clear() = 0;
    virtual void SetId(const TVariant& AValue) = 0;
};

} // namespace vardell
