#include "app/Services.h"

#include "core/Container.h"

namespace vardell {

void RegisterServices(TContainer& AContainer) {
    AContainer.Build();
}

} // namespace vardell
