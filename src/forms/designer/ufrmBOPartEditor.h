#pragma once
// The "Part Properties Editor": the design's selected part with its code, description and type,
// and below them the group that holds the properties frame of the part's type (a part type
// without a frame shows the header fields alone), open to what an account may override. It works
// on a working copy of the design; an edit in the frame enables OK, which stores the frame into
// the copy's part (a failing check of the frame keeps the dialog open), and the base copies the
// design back.

#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/designer/ufrmPP.h"
#include "forms/framework/Editors.h"

#include <string>

namespace vardell {

class TPart;

inline constexpr const char* rsPartEditorCaption = "Part Properties Editor";

class TfrmBOPartEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    TfrmBOPartEditor(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer = nullptr);
    ~TfrmBOPartEditor() override;

    static std::string StaticClassName() { return "TfrmBOPartEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The working copy's selected part.
    TPart* Part() const;

    // The header fields from the part, then the part type's frame made anew on its properties.
    void LoadFromShower() override;
    // The base's check, then the frame's save into the working copy's part.
    void mSaveData() override;

    // The properties frame shown, or nullptr for a part type without one.
    TfrmPP* Frame() const noexcept { return FfrmProperties.get(); }

    // --- components ---
    TTextEdit* edtPartCode;
    TTextEdit* edtDescription;
    TImageComboBox* cbxPartType;
    TLayoutGroup* grpPartProperties;

protected:
    void AfterConstruction() override;

private:
    TFormPtr<TfrmPP> FfrmProperties;
};

} // namespace vardell
