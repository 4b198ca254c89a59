/*
 * Keeps the schematic's screen controls in order and finds one by the business object it shows.
 * Each control enters through Insert, which turns unique_ptr ownership into a list of QPointers
 * and links measure controls to the list. The object lookups share FindFirst and differ in the
 * control type and the test they pass. Clear does the freeing, for the destructor as well.
 */
#include "forms/designer/unitSCCollection.h"

#include "business/TightMeasure.h"
#include "core/Exceptions.h"
#include "forms/designer/unitSCGlassPanel.h"
#include "forms/designer/unitSCJunction.h"
#include "forms/designer/unitSCTightMeasure.h"

#include <string>

namespace vardell {

TBuilderControls::~TBuilderControls() {
    Clear();
}

TSCCustom* TBuilderControls::Insert(int AIndex, std::unique_ptr<TSCCustom> AObject) {
    // AIndex equal to Count() is allowed and appends: with 3 controls, 0 to 3 are valid and 4
    // throws. The check comes before release(), so a rejected control is still freed by its
    // unique_ptr.
    if (AIndex < 0 || AIndex > Count())
        throw EkwDeveloperException("List index out of bounds (" + std::to_string(AIndex) + ")");
    TSCCustom* control = AObject.release();
    if (auto* measure = dynamic_cast<TSCTightMeasure*>(control))
        measure->SetParentCollection(this);
    FItems.insert(FItems.begin() + AIndex, QPointer<TSCCustom>(control));
    return control;
}

TSCCustom* TBuilderControls::Items(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        throw EkwDeveloperException("List index out of bounds (" + std::to_string(AIndex) + ")");
    return FItems[static_cast<std::size_t>(AIndex)].data();
}

void TBuilderControls::Clear() {
    // The entries move to a local list first, so code that runs while a control is destroyed finds
    // this list already empty. Entries Qt has freed are null, and deleting null does nothing.
    std::vector<QPointer<TSCCustom>> items;
    items.swap(FItems);
    for (const QPointer<TSCCustom>& control : items)
        delete control.data();
}

template <class T, class P>
T* TBuilderControls::FindFirst(P AMatches) const {
    for (const QPointer<TSCCustom>& item : FItems) {
        // A dynamic_cast of null gives null, so entries Qt has emptied are skipped together with
        // controls of another type.
        if (auto* control = dynamic_cast<T*>(item.data()); control != nullptr && AMatches(*control))
            return control;
    }
    return nullptr;
}

TSCJunction* TBuilderControls::GetScreenJunction(const TJunction* AJunction) const {
    return FindFirst<TSCJunction>(
        [AJunction](const TSCJunction& AControl) { return AControl.Junction() == AJunction; });
}

TSCGlassPanel* TBuilderControls::GetScreenPanel(const TGlassPanel* APanel) const {
    return FindFirst<TSCGlassPanel>(
        [APanel](const TSCGlassPanel& AControl) { return AControl.Panel() == APanel; });
}

TSCTightMeasure* TBuilderControls::GetScreenMeasure(const TTightMeasureBase* AMeasure) const {
    return FindFirst<TSCTightMeasure>(
        [AMeasure](const TSCTightMeasure& AControl) { return AControl.TightMeasure() == AMeasure; });
}

// Compares the Index of the measure itself, not the control's position in this list.
TSCTightMeasure* TBuilderControls::GetScreenMeasure(int AIndex) const {
    return FindFirst<TSCTightMeasure>(
        [AIndex](const TSCTightMeasure& AControl) { return AControl.TightMeasure()->Index() == AIndex; });
}

TSCTightMeasureHorz* TBuilderControls::GetScreenMeasureHorz(const TTightMeasureBase* AMeasure) const {
    return FindFirst<TSCTightMeasureHorz>(
        [AMeasure](const TSCTightMeasureHorz& AControl) { return AControl.TightMeasure() == AMeasure; });
}

TSCTightMeasureVert* TBuilderControls::GetScreenMeasureVert(const TTightMeasureBase* AMeasure) const {
    return FindFirst<TSCTightMeasureVert>(
        [AMeasure](const TSCTightMeasureVert& AControl) { return AControl.TightMeasure() == AMeasure; });
}

} // namespace vardell
