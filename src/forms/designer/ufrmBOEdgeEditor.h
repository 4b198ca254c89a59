#pragma once
// One edge of a glass panel in the glass panel editor: its finish, its mitre and its tight gap,
// each taken from the design unless its override box is ticked. The frame's rows are moved into
// the panel editor's "Edges" group; the frame stays the owner of its controls.
//
// The mitre may be overridden only on a vertical edge that meets no other panel (a left edge of
// the first panel, a right edge of the last, the vertical edges of the notches); a disabled entry
// shows the design's own value. Saving checks the finish and the mitre (a number from -60 to 60
// degrees, positive a back mitre) before it stores anything, so a refused edge keeps its values.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomData.h"

#include <string>

namespace vardell {

class TEdge;
class TZRValueEdit;

inline constexpr const char* rsEdgeFinishNotSpecified = " Edge - finish has not been specified";
inline constexpr const char* rsEdgeMitreInvalid = " Edge - Miter is invalid/missing.";
inline constexpr const char* rsEdgeMitreOutOfRange =
    " Edge - Miter is outside of the valid range of 45° (BACK miter) to -45° (FRONT miter).";

// The mitres an edge takes, in degrees.
inline constexpr double cEdgeMitreMinimum = -60;
inline constexpr double cEdgeMitreMaximum = 60;

class TfrmBOEdgeEditor : public TfrmCustomData {
    Q_OBJECT
public:
    // AEdge is not owned; it must outlive the frame.
    TfrmBOEdgeEditor(QWidget* AOwner, TEdge* AEdge);

    static std::string StaticClassName() { return "TfrmBOEdgeEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    TEdge* Edge() const noexcept { return FEdge; }
    // Whether the edge's mitre may be overridden at all.
    bool MitreCanBeOverridden() const;

    void mLoadData() override;
    // The checks, then the finish, the mitre and the tight gap into the edge.
    void mSaveData() override;
    // The inherited reload, then the tight gap's mask, which takes a minus sign.
    void ReloadDefaultUnits() override;

    // --- components ---
    TLayoutGroup* grpEdgeDetails;
    TLabel* lblEdgeName;
    TImageComboBox* cbxEdgeFinish;
    TCheckBox* chkOverrideTightGap;
    TZRValueEdit* edtTightGap;
    TCheckBox* chkOverrideFinish;
    TCheckBox* chkOverrideMitre;
    TTextEdit* edtMitre;

protected:
    void AfterConstruction() override;

private:
    // The enabled states of the three entries and what the disabled ones show.
    void ApplyOverrideRules();
    // A click on an override box: the rules, then the entry it enables takes the focus.
    void OverrideClicked(QWidget* AEntry);

    TEdge* FEdge;
};

} // namespace vardell
