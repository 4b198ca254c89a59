/*
 * Builds the frames that edit one inset object, from a shared base and one small class per inset
 * kind. The base constructor makes the group for the edits and the group for the picture; each
 * member constructor then only adds its measurements to the first, each bound through a lambda
 * that fetches the value from the inset when called. Loading and saving run over those bindings in
 * the base, so the members have no load or save of their own. The two switches at the end map a
 * kind to its frame maker and to its class name, and must cover the same kinds.
 */
#include "forms/designer/ufrmCutoutInsetBase.h"

#include "business/CutoutShape.h"
#include "core/Raise.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"

#include <QLabel>

namespace vardell {

namespace {

// Pixel size of the picture label, fixed so that the frame takes the same room with a picture or
// with the fallback text.
constexpr int cInsetImageWidth = 188;
constexpr int cInsetImageHeight = 133;

} // namespace

// AInset is only stored here, null included; its class is first checked when a binding asks for it
// through InsetAs.
TfrmCutoutInsetBase::TfrmCutoutInsetBase(QWidget* AOwner, TCutoutInsetBase* AInset)
    : TfrmCustomData(AOwner)
    , FInset(AInset) {
    setObjectName(QStringLiteral("frmCutoutInsetBase"));
    LayoutControlGroup_Root->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    grpInset = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpInset"));
    grpInset->SetCaption(QStringLiteral("Cutout Properties"));
    grpInset->SetShowBorder(false);
    grpInset->SetAlignVert(TLayoutAlignVert::avTop);
    grpInsetImage = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpInsetImage"));
    grpInsetImage->SetShowCaption(false);
    grpInsetImage->SetShowBorder(false);
    grpInsetImage->SetAlignVert(TLayoutAlignVert::avTop);
    imgInset = new QLabel;
    imgInset->setObjectName(QStringLiteral("imgInset"));
    imgInset->setFixedSize(cInsetImageWidth, cInsetImageHeight);
    imgInset->setAlignment(Qt::AlignCenter);
    imgInset->setFocusPolicy(Qt::NoFocus);
    // The fallback text stands from the start and remains when there is no inset to show a picture
    // of.
    imgInset->setText(QString::fromLatin1(rsNoImageAvailable));
    grpInsetImage->CreatePlainItem(QStringLiteral("lciInsetImage"), imgInset);
}

void TfrmCutoutInsetBase::AfterConstruction() {
    TfrmCustomData::AfterConstruction();
    // The units are reloaded here and not in the base constructor, because the member constructors
    // add their edits only after the base constructor has ended.
    ReloadDefaultUnits();
    if (FInset != nullptr) {
        try {
            ShowPicture(*imgInset, FInset->ClassName());
        } catch (const std::exception&) {
            // A picture that cannot be shown must not keep the frame from opening, so the error
            // ends here and the text is put back.
            imgInset->setText(QString::fromLatin1(rsNoImageAvailable));
        }
    }
}

// The body stands in this source file, so only frames defined here can use it; a member frame in
// another file would need it in the header.
template <class AClass>
AClass& TfrmCutoutInsetBase::InsetAs() const {
    // A cast of a null pointer gives null, so a missing inset and one of another class both end in
    // the developer error, the first reported as "nil". The dereference below relies on that call
    // not returning.
    auto* inset = dynamic_cast<AClass*>(FInset);
    if (inset == nullptr)
        RaiseDeveloperError("Invalid class typecast: the frame " + ClassName() + " cannot edit " +
                            (FInset != nullptr ? FInset->ClassName() : std::string("nil")));
    return *inset;
}

void TfrmCutoutInsetBase::mLoadData() {
    LoadBindings();
    TfrmCustomData::mLoadData();
}

void TfrmCutoutInsetBase::mSaveData() {
    TfrmCustomData::mSaveData();
    // The check stands before the write: when it or the inherited save throws, SaveBindings is not
    // reached and no binding has been stored by it.
    CheckPlainTextEdits(*this);
    SaveBindings();
}

namespace {

const char* const cLetterR2 = rsCutoutLegendR2;
const char* const cLetterX = rsCutoutLegendX;
const char* const cLetterY = rsCutoutLegendY;

// Yields a maker for TFrame that captures nothing, so it can be kept and called repeatedly; each
// call makes a new frame through the form factory and hands it over as a base frame pointer.
template <class TFrame>
TCutoutInsetFrameMaker InsetFrameOf() {
    return [](QWidget* AOwner, TCutoutInsetBase* AInset) {
        return TFormPtr<TfrmCutoutInsetBase>(TfrmCustom::Create<TFrame>(AOwner, AInset));
    };
}

} // namespace

TfrmCutoutInsetRadius::TfrmCutoutInsetRadius(QWidget* AOwner, TCutoutInsetBase* AInset)
    : TfrmCutoutInsetBase(AOwner, AInset) {
    setObjectName(QStringLiteral("frmCutoutInsetRadius"));
    // The lambda holds the frame and not the value, so the inset is looked up and its class
    // checked at each call.
    AddMeasure(*grpInset, QStringLiteral("Radius"), QString::fromLatin1(cLetterR2),
               [this]() -> TZRValue& { return InsetRadius().Radius(); });
}
TCutoutInsetRadius& TfrmCutoutInsetRadius::InsetRadius() const {
    return InsetAs<TCutoutInsetRadius>();
}

TfrmCutoutInsetRound::TfrmCutoutInsetRound(QWidget* AOwner, TCutoutInsetBase* AInset)
    : TfrmCutoutInsetBase(AOwner, AInset) {
    setObjectName(QStringLiteral("frmCutoutInsetRound"));
    AddMeasure(*grpInset, QStringLiteral("InsetInwards"), QString::fromLatin1(cLetterX),
               [this]() -> TZRValue& { return InsetRound().InsetInwards(); });
    AddMeasure(*grpInset, QStringLiteral("InsetAlong"), QString::fromLatin1(cLetterY),
               [this]() -> TZRValue& { return InsetRound().InsetAlong(); });
    AddMeasure(*grpInset, QStringLiteral("Radius"), QString::fromLatin1(cLetterR2),
               [this]() -> TZRValue& { return InsetRound().Radius(); });
}
TCutoutInsetRound& TfrmCutoutInsetRound::InsetRound() const {
    return InsetAs<TCutoutInsetRound>();
}

TfrmCutoutInsetSquare::TfrmCutoutInsetSquare(QWidget* AOwner, TCutoutInsetBase* AInset)
    : TfrmCutoutInsetBase(AOwner, AInset) {
    setObjectName(QStringLiteral("frmCutoutInsetSquare"));
    AddMeasure(*grpInset, QStringLiteral("InsetInwards"), QString::fromLatin1(cLetterX),
               [this]() -> TZRValue& { return InsetSquare().InsetInwards(); });
    AddMeasure(*grpInset, QStringLiteral("InsetAlong"), QString::fromLatin1(cLetterY),
               [this]() -> TZRValue& { return InsetSquare().InsetAlong(); });
}
TCutoutInsetSquare& TfrmCutoutInsetSquare::InsetSquare() const {
    return InsetAs<TCutoutInsetSquare>();
}

// Asks for the same two lettered measurements as the square frame, but reads them through its own
// inset class.
TfrmCutoutInsetRake::TfrmCutoutInsetRake(QWidget* AOwner, TCutoutInsetBase* AInset)
    : TfrmCutoutInsetBase(AOwner, AInset) {
    setObjectName(QStringLiteral("frmCutoutInsetRake"));
    AddMeasure(*grpInset, QStringLiteral("InsetInwards"), QString::fromLatin1(cLetterX),
               [this]() -> TZRValue& { return InsetRake().InsetInwards(); });
    AddMeasure(*grpInset, QStringLiteral("InsetAlong"), QString::fromLatin1(cLetterY),
               [this]() -> TZRValue& { return InsetRake().InsetAlong(); });
}
TCutoutInsetRake& TfrmCutoutInsetRake::InsetRake() const {
    return InsetAs<TCutoutInsetRake>();
}

TCutoutInsetFrameMaker TfrmCutoutInsetBase::GetFormClassForInsetType(TCutoutInsetType AType) {
    switch (AType) {
    case TCutoutInsetType::citRadius:
        return InsetFrameOf<TfrmCutoutInsetRadius>();
    case TCutoutInsetType::citRound:
        return InsetFrameOf<TfrmCutoutInsetRound>();
    case TCutoutInsetType::citSquare:
        return InsetFrameOf<TfrmCutoutInsetSquare>();
    case TCutoutInsetType::citRake:
        return InsetFrameOf<TfrmCutoutInsetRake>();
    default:
        // An empty function: callers must test it first, since calling an empty std::function
        // throws std::bad_function_call.
        return {};
    }
}

// Repeats the cases of GetFormClassForInsetType. A kind added to only one of them would have a
// frame without a name or a name without a frame; citRake, for example, must give
// TfrmCutoutInsetRake in both.
std::string TfrmCutoutInsetBase::FormClassNameForInsetType(TCutoutInsetType AType) {
    switch (AType) {
    case TCutoutInsetType::citRadius:
        return TfrmCutoutInsetRadius::StaticClassName();
    case TCutoutInsetType::citRound:
        return TfrmCutoutInsetRound::StaticClassName();
    case TCutoutInsetType::citSquare:
        return TfrmCutoutInsetSquare::StaticClassName();
    case TCutoutInsetType::citRake:
        return TfrmCutoutInsetRake::StaticClassName();
    default:
        return {};
    }
}

} // namespace vardell
