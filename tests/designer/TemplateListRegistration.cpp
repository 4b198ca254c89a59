// The program's template list in the process-wide container of the designer's tests, registered
// before any fixture builds that container, as the composition root registers it.
#include "core/Container.h"
#include "forms/designer/Templates.h"

namespace vardell {
namespace {

[[maybe_unused]] const bool cTemplateListRegistered = [] {
    GlobalContainer().Register<TTemplateList, TTemplateList>(TLifetime::Singleton);
    return true;
}();

} // namespace
} // namespace vardell
