#include "models/Memento.h"

namespace vardell {

std::string TMemento::State() const {
    return FState;
}

void TMemento::SetState(const std::string& AValue) {
    FState = AValue;
}

} // namespace vardell
