#pragma once
// Snapshots of entities in their JSON text form.

#include "core/Json.h"
#include "models/MementoIntf.h"

#include <memory>
#include <string>

namespace vardell {

class TMemento : public IMemento {
public:
    std::string State() const override;
    void SetState(const std::string& AValue) override;

private:
    std::string FState;
};

// A new memento holding the JSON text of AEntity.
template <class T>
std::shared_ptr<IMemento> CreateMemento(const std::shared_ptr<T>& AEntity) {
    auto memento = std::make_shared<TMemento>();
    memento->SetState(TJsonSerialiser<T>::SerialiseObject(AEntity));
    return memento;
}

// Reads the memento's text back into AEntity: every writable JSON-named property returns to its
// snapshot value and every writable interface member receives a new object from AContainer.
template <class T>
void RestoreMemento(const std::shared_ptr<T>& AEntity, const std::shared_ptr<IMemento>& AMemento,
                    TContainer& AContainer = GlobalContainer()) {
    if (AMemento) {
        TJsonSerialiser<T>::DeserialiseObject(AEntity, AMemento->State(), AContainer);
    }
}

} // namespace vardell
