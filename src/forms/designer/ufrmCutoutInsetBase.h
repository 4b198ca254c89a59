#pragma once
// The frames that edit the inset of an edge cutout: the base frame TfrmCutoutInsetBase over the
// inset object, and one member frame per inset kind, each with the inset's legend picture beside
// its lettered measurement edits. A host makes the member of the cutout's inset kind through
// GetFormClassForInsetType, moves its layout into its own and loads it; saving checks, then
// writes every measurement (both systems).

#include "core/Types.h"
#include "forms/designer/ufrmCP.h"
#include "forms/framework/ufrmCustomData.h"

#include <functional>
#include <string>

class QLabel;

namespace vardell {

class TCutoutInsetBase;
class TCutoutInsetRadius;
class TCutoutInsetRake;
class TCutoutInsetRound;
class TCutoutInsetSquare;
class TfrmCutoutInsetBase;

// Makes the member frame of one inset kind on the cutout's inset.
using TCutoutInsetFrameMaker = std::function<TFormPtr<TfrmCutoutInsetBase>(QWidget* AOwner, TCutoutInsetBase* AInset)>;

class TfrmCutoutInsetBase : public TfrmCustomData, public TCutoutFrameItems {
    Q_OBJECT
public:
    // AInset is not owned; it must outlive the frame.
    TfrmCutoutInsetBase(QWidget* AOwner, TCutoutInsetBase* AInset);

    static std::string StaticClassName() { return "TfrmCutoutInsetBase"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The maker of the member frame for citRadius, citRound, citSquare and citRake; empty for
    // every other value.
    static TCutoutInsetFrameMaker GetFormClassForInsetType(TCutoutInsetType AType);
    // The member frame's class name for AType, "" when it has none.
    static std::string FormClassNameForInsetType(TCutoutInsetType AType);

    TCutoutInsetBase* Inset() const noexcept { return FInset; }
    bool AutoSizeToContent() const override { return true; }

    void mLoadData() override;
    void mSaveData() override;

    // --- components ---
    TLayoutGroup* grpInset;
    TLayoutGroup* grpInsetImage;
    QLabel* imgInset;

protected:
    // The inherited steps, then the units reloaded and the picture of the inset's class.
    void AfterConstruction() override;
    template <class AClass>
    AClass& InsetAs() const;

    TCutoutInsetBase* FInset;
};

class TfrmCutoutInsetRadius : public TfrmCutoutInsetBase {
    Q_OBJECT
public:
    TfrmCutoutInsetRadius(QWidget* AOwner, TCutoutInsetBase* AInset);
    static std::string StaticClassName() { return "TfrmCutoutInsetRadius"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCutoutInsetRadius& InsetRadius() const;
};

class TfrmCutoutInsetRound : public TfrmCutoutInsetBase {
    Q_OBJECT
public:
    TfrmCutoutInsetRound(QWidget* AOwner, TCutoutInsetBase* AInset);
    static std::string StaticClassName() { return "TfrmCutoutInsetRound"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCutoutInsetRound& InsetRound() const;
};

class TfrmCutoutInsetSquare : public TfrmCutoutInsetBase {
    Q_OBJECT
public:
    TfrmCutoutInsetSquare(QWidget* AOwner, TCutoutInsetBase* AInset);
    static std::string StaticClassName() { return "TfrmCutoutInsetSquare"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCutoutInsetSquare& InsetSquare() const;
};

class TfrmCutoutInsetRake : public TfrmCutoutInsetBase {
    Q_OBJECT
public:
    TfrmCutoutInsetRake(QWidget* AOwner, TCutoutInsetBase* AInset);
    static std::string StaticClassName() { return "TfrmCutoutInsetRake"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCutoutInsetRake& InsetRake() const;
};

} // namespace vardell
