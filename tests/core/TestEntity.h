#pragma once
// The smallest entity for tests: an Id and nothing else.

#include "entities/DBEntityIntf.h"

namespace vardell {

class TTestEntity : public virtual IDBEntity {
public:
    TVariant Id;
    TVariant GetId() const override { return Id; }
    void Clear() override { Id = TVariant(); }
    void SetId(const TVariant& AValue) override { Id = AValue; }
};

} // namespace vardell
