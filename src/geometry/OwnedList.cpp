/*
 * Puts together the message texts for the two failed checks of the list templates, nil item and
 * bad index, and raises them as developer errors.
 */
#include "geometry/OwnedList.h"

#include "core/Raise.h"

#include <string>

namespace vardell {

void RaiseOwnedListNilItem(const char* AList) {
    RaiseDeveloperError(std::string(AList) + ": nil item");
}

void RaiseOwnedListIndex(const char* AList, std::size_t AIndex, std::size_t ACount) {
    RaiseDeveloperError(std::string(AList) + ": index " + std::to_string(AIndex) + " out of range (count " +
                        std::to_string(ACount) + ")");
}

} // namespace vardell
