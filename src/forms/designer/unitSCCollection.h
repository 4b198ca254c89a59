#pragma once
// The schematic's screen controls: the list owns them (clearing it frees them) and finds the
// control that shows a given junction, panel or measure.

#include <QPointer>

#include <memory>
#include <vector>

namespace vardell {

class TGlassPanel;
class TJunction;
class TSCCustom;
class TSCGlassPanel;
class TSCJunction;
class TSCTightMeasure;
class TSCTightMeasureHorz;
class TSCTightMeasureVert;
class TTightMeasureBase;

class TBuilderControls {
public:
    TBuilderControls() = default;
    TBuilderControls(const TBuilderControls&) = delete;
    TBuilderControls& operator=(const TBuilderControls&) = delete;
    ~TBuilderControls();

    // Takes the control; a measure control gets the list as its ParentCollection. Answers the
    // control. Insert places it at AIndex (0 .. Count).
    template <class T>
    T* Add(std::unique_ptr<T> AObject) {
        T* control = AObject.get();
        Insert(Count(), std::unique_ptr<TSCCustom>(std::move(AObject)));
        return control;
    }
    TSCCustom* Insert(int AIndex, std::unique_ptr<TSCCustom> AObject);

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // The control at AIndex (0 .. Count - 1); nullptr once Qt freed it with its parent.
    TSCCustom* Items(int AIndex) const;

    // Frees every control still alive and empties the list.
    void Clear();

    // The first control in list order that shows the object; nullptr when none does.
    TSCJunction* GetScreenJunction(const TJunction* AJunction) const;
    TSCGlassPanel* GetScreenPanel(const TGlassPanel* APanel) const;
    TSCTightMeasure* GetScreenMeasure(const TTightMeasureBase* AMeasure) const;
    // The measure control whose measure has that Index.
    TSCTightMeasure* GetScreenMeasure(int AIndex) const;
    TSCTightMeasureHorz* GetScreenMeasureHorz(const TTightMeasureBase* AMeasure) const;
    TSCTightMeasureVert* GetScreenMeasureVert(const TTightMeasureBase* AMeasure) const;

private:
    template <class T, class P>
    T* FindFirst(P AMatches) const;

    // A control parented to a widget may be freed by Qt with that widget; the list then holds
    // an empty pointer instead of a dangling one.
    std::vector<QPointer<TSCCustom>> FItems;
};

} // namespace vardell
