/*
 * Builds the frames that edit the measures of one cutout beside its picture, and picks the frame
 * for a cutout kind. Each member frame's constructor registers edits paired with a function that
 * fetches the matching value from the cutout properties; loading copies the values into the edits
 * and saving copies them back. Values that are not measures, the countersink angle and its front
 * tick, stay outside these pairs, so the two countersunk frames load and save them themselves. The
 * frames write into the caller's properties object directly, so their checks come before the first
 * write. A map at the end leads from a kind to its frame's class name and maker.
 */
#include "forms/designer/ufrmCP.h"

#include "business/CutoutShape.h"
#include "core/Raise.h"
#include "core/UserLocale.h"
#include "core/ZRValue.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

#include <map>
#include <typeinfo>

namespace vardell {

namespace {

// The picture label is fixed at this size, so the frame is laid out the same whether a picture or
// the caption is shown.
constexpr int cImageWidth = 250;
constexpr int cImageHeight = 300;
// Where the legend pictures are built in (assets/cutouts).
const char* const cCutoutPictureFolder = ":/cutouts";

// Text made of blanks alone comes back empty, so the check before a save treats it as not filled
// in.
std::string TrimmedText(const TTextEdit& AEdit) {
    return AEdit.text().trimmed().toStdString();
}

} // namespace

// Looks for the file by comparing names without regard to case, because a direct resource path
// would have to match exactly. For TCPKeyHole the wanted name is PNG_TCPKeyHole.png, and a file
// stored as png_tcpkeyhole.png is found too. An empty class name, no match and a failed load all
// give a null pixmap, which ShowPicture turns into the caption.
QPixmap CutoutPicture(const std::string& AClassName) {
    if (AClassName.empty())
        return {};
    const QString wanted = QStringLiteral("PNG_") + QString::fromStdString(AClassName) + QStringLiteral(".png");
    const QDir folder(QString::fromLatin1(cCutoutPictureFolder));
    for (const QString& file : folder.entryList(QDir::Files))
        if (file.compare(wanted, Qt::CaseInsensitive) == 0) {
            QPixmap picture;
            if (picture.load(folder.filePath(file)))
                return picture;
            // The search ends at the first matching name even when that file does not load; no
            // other file is tried.
            return {};
        }
    return {};
}

// --- TCutoutFrameItems ----------------------------------------------------------------------

TZRValueEdit* TCutoutFrameItems::AddMeasure(TLayoutGroup& AGroup, const QString& AName, const QString& ALetter,
                                            std::function<TZRValue&()> AValue, const QString& AHint) {
    // Makes the edit, its captioned layout item and its binding in one step. The object names
    // derive from the given name: HoleDiameter gives edtHoleDiameter and lciHoleDiameter.
    auto* edit = new TZRValueEdit;
    edit->setObjectName(QStringLiteral("edt") + AName);
    if (!AHint.isEmpty())
        edit->setToolTip(AHint);
    TLayoutItem* item = AGroup.CreateItem(QStringLiteral("lci") + AName, ALetter, edit);
    FItems.push_back(item);
    // The function is stored, not called: the model value is fetched anew at each load and save,
    // so no reference into the properties is kept between them. Bindings are later run in the
    // order they were added.
    FBindings.push_back({edit, std::move(AValue)});
    return edit;
}

// The angle is a plain number without a measuring system, so it gets a TTextEdit and no binding;
// the calling frame must load and save it. The mask pattern describes 12, 12. and 12.5, but
// neither a sign nor a leading point.
TTextEdit* TCutoutFrameItems::AddAngle(TLayoutGroup& AGroup) {
    auto* edit = new TTextEdit;
    edit->setObjectName(QStringLiteral("edtCountersinkAngle"));
    // Only a number can be typed; the check before a save refuses an empty one.
    SetUnitEditMask(*edit, R"(\d+(\x2e(\d+)?)?)");
    FItems.push_back(AGroup.CreateItem(QStringLiteral("lciCountersinkAngle"),
                                       QString::fromUtf8(rsCutoutLegendAngle), edit));
    return edit;
}

// Has no binding either, so the calling frame carries the tick to and from the model. The box
// brings its own text, hence the layout item without a caption.
TCheckBox* TCutoutFrameItems::AddCountersinkFront(TLayoutGroup& AGroup) {
    auto* box = new TCheckBox(QString::fromUtf8(rsCutoutLegendCountersinkFront));
    box->setObjectName(QStringLiteral("chkCountersinkOnFront"));
    FItems.push_back(AGroup.CreatePlainItem(QStringLiteral("lciCountersinkOnFront"), box));
    return box;
}

// Goes one way, from the model to the edits. The plain angle edit and the tick are not touched.
void TCutoutFrameItems::LoadBindings() {
    for (const TBinding& binding : FBindings)
        binding.Edit->SetValue(binding.Value());
}

// Writes value by value and checks nothing itself, so whatever may refuse the save has to run
// before it. An exception halfway would leave the earlier measures already stored.
void TCutoutFrameItems::SaveBindings() {
    for (const TBinding& binding : FBindings) {
        const TZRValue& shown = binding.Edit->Value();
        // Passes on both the imperial and the metric figure as the edit holds them, so nothing is
        // converted here.
        binding.Value().Assign(shown.ValueImperial(), shown.ValueMetric());
    }
}

// The exact type test limits the check to plain TTextEdit objects; classes derived from it, which
// findChildren also returns, are passed over. The search covers all descendants of the form, so an
// edit counts only once it has been placed in it. A frame without plain edits passes.
void TCutoutFrameItems::CheckPlainTextEdits(const QWidget& AForm) {
    for (TTextEdit* edit : AForm.findChildren<TTextEdit*>())
        if (typeid(*edit) == typeid(TTextEdit) && TrimmedText(*edit).empty())
            RaiseException(rsEnterAllCutoutProperties);
}

// Covers what the check for empty edits lets through: text that is filled in but does not read as
// a number is refused with the same message. The dereference below relies on RaiseException not
// returning.
double TCutoutFrameItems::AngleOf(const TTextEdit& AEdit) {
    const std::optional<double> angle = TryUserStrToFloat(TrimmedText(AEdit));
    if (!angle)
        RaiseException(rsEnterAllCutoutProperties);
    return *angle;
}

// A QLabel holds either a text or a pixmap, so setting the picture also removes the caption shown
// until then. The picture is not scaled here.
void TCutoutFrameItems::ShowPicture(QLabel& AImage, const std::string& AClassName) {
    const QPixmap picture = CutoutPicture(AClassName);
    if (picture.isNull()) {
        AImage.setPixmap(QPixmap());
        AImage.setText(QString::fromLatin1(rsNoImageAvailable));
        return;
    }
    AImage.setPixmap(picture);
}

// --- TfrmCP ---------------------------------------------------------------------------------

TfrmCP::TfrmCP(QWidget* AOwner, TCutoutProperties* arCutoutProperties)
    : TfrmCustomData(AOwner)
    , FCutoutProperties(arCutoutProperties) {
    // Creates the two groups side by side, the properties first and the picture second. The
    // properties group must exist when this constructor ends, since the member frames'
    // constructors add their edits to it. They also replace the object name set here with their
    // own.
    setObjectName(QStringLiteral("frmCP"));
    LayoutControlGroup_Root->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    grpCutoutProperties = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpCutoutProperties"));
    grpCutoutProperties->SetCaption(QStringLiteral("Cutout Properties"));
    grpCutoutProperties->SetShowBorder(false);
    grpCutoutProperties->SetAlignVert(TLayoutAlignVert::avTop);
    grpImage = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpImage"));
    grpImage->SetCaption(QStringLiteral("Image"));
    grpImage->SetShowBorder(false);
    grpImage->SetAlignVert(TLayoutAlignVert::avTop);
    imgCutout = new QLabel;
    imgCutout->setObjectName(QStringLiteral("imgCutout"));
    imgCutout->setFixedSize(cImageWidth, cImageHeight);
    imgCutout->setAlignment(Qt::AlignCenter);
    imgCutout->setFocusPolicy(Qt::NoFocus);
    // The caption stands until AfterConstruction finds a picture, and stays for good when there
    // are no properties.
    imgCutout->setText(QString::fromLatin1(rsNoImageAvailable));
    grpImage->CreatePlainItem(QStringLiteral("lciImage"), imgCutout);
}

// Units and picture wait until the whole frame is built: TfrmCPNotchRound's ReloadDefaultUnits
// uses an edit that its own constructor creates.
void TfrmCP::AfterConstruction() {
    TfrmCustomData::AfterConstruction();
    ReloadDefaultUnits();
    // A frame may be built without properties and then simply shows no picture. Loading or saving
    // bound measures in such a frame raises the typecast error of PropertiesAs.
    if (FCutoutProperties != nullptr) {
        try {
            ShowPicture(*imgCutout, FCutoutProperties->ClassName());
        } catch (const std::exception&) {
            // A picture that cannot be shown leaves the caption.
            imgCutout->setText(QString::fromLatin1(rsNoImageAvailable));
        }
    }
}

// Takes the width the finished layout asks for as the minimum of both the layout control and the
// frame, so neither can be made narrower than its content. It is measured after the inherited
// handling, with the member frame's edits in place.
void TfrmCP::FormShow(QObject* ASender) {
    TfrmCustomData::FormShow(ASender);
    const int width = LayoutControl->sizeHint().width();
    LayoutControl->setMinimumWidth(width);
    setMinimumWidth(width);
}

// Ties a member frame to the one properties class it can edit. The cast gives null both for a
// wrong class and for absent properties; the message then names the class found, or nil. The
// return relies on RaiseDeveloperError not coming back.
template <class AClass>
AClass& TfrmCP::PropertiesAs() const {
    auto* properties = dynamic_cast<AClass*>(FCutoutProperties);
    if (properties == nullptr)
        RaiseDeveloperError("Invalid class typecast: the frame " + ClassName() + " cannot edit " +
                            (FCutoutProperties != nullptr ? FCutoutProperties->ClassName() : std::string("nil")));
    return *properties;
}

// The bound edits already show the model's values when the inherited load runs.
void TfrmCP::mLoadData() {
    LoadBindings();
    TfrmCustomData::mLoadData();
}

// The check stands between the inherited save and the first write, so an empty plain edit leaves
// every bound measure as it was.
void TfrmCP::mSaveData() {
    TfrmCustomData::mSaveData();
    CheckPlainTextEdits(*this);
    SaveBindings();
}

// --- the member frames ---------------------------------------------------------------------

namespace {

// Kept as a QString so that the countersunk frames can append 1 and 2 to tell their two diameters
// apart.
const QString cDiameter = QString::fromUtf8(rsCutoutLegendDiameter);
const char* const cHintHoleCentre = "Hole center from edge";
const char* const cHintHoleDiameter = "Hole diameter";
const char* const cHintCornerRadius = "Corner radius";
const char* const cHintHoleFromNotch = "Hole center from notch";

} // namespace

// Usable only inside a member frame's constructor, as it needs this, the properties group and that
// frame's own Properties(). Name and Letter must be string literals because of QStringLiteral; the
// diameter's caption is a variable, so those edits call AddMeasure directly. Getter is pasted into
// the function and evaluated at each load and save, not here, so properties of the wrong class
// show up at the first load and not during construction.
#define VARDELL_MEASURE(Name, Letter, Getter, Hint)                                                             \
    AddMeasure(*grpCutoutProperties, QStringLiteral(Name), QStringLiteral(Letter),                             \
               [this]() -> TZRValue& { return Properties().Getter; }, QString::fromLatin1(Hint))

// The pattern the other member frames repeat: the base constructor makes the groups, then the
// edits are added in the order they are to appear, the diameter after the lettered measures.
TfrmCPHoleSingle::TfrmCPHoleSingle(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPHoleSingle"));
    edtHoleOffsetInwards = VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), cHintHoleCentre);
    edtHoleDiameter = AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
                                 [this]() -> TZRValue& { return Properties().HoleDiameter(); },
                                 QString::fromLatin1(cHintHoleDiameter));
}
// Binds the frame to its model class; the bindings above go through it, so a mismatch is raised
// before a value is read or written.
TCPHoleSingle& TfrmCPHoleSingle::Properties() const {
    return PropertiesAs<TCPHoleSingle>();
}

// A and B are the inward offsets and C is the offset along. One diameter edit serves the whole
// frame.
TfrmCPHoleDouble::TfrmCPHoleDouble(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPHoleDouble"));
    VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetInwards", "B", Hole2OffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetAlong", "C", Hole2OffsetAlong(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
}
TCPHoleDouble& TfrmCPHoleDouble::Properties() const {
    return PropertiesAs<TCPHoleDouble>();
}

// The letters take the three inward offsets first and then the two offsets along, so D belongs to
// hole 2 and E to hole 3.
TfrmCPHoleTriple::TfrmCPHoleTriple(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPHoleTriple"));
    VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetInwards", "B", Hole2OffsetInwards(), "");
    VARDELL_MEASURE("Hole3OffsetInwards", "C", Hole3OffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetAlong", "D", Hole2OffsetAlong(), "");
    VARDELL_MEASURE("Hole3OffsetAlong", "E", Hole3OffsetAlong(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); });
}
TCPHoleTriple& TfrmCPHoleTriple::Properties() const {
    return PropertiesAs<TCPHoleTriple>();
}

// Shows the same four edits as the double hole frame, but fetches them from TCPHoleQuadruple.
TfrmCPHoleQuadruple::TfrmCPHoleQuadruple(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPHoleQuadruple"));
    VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetInwards", "B", Hole2OffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetAlong", "C", Hole2OffsetAlong(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); });
}
TCPHoleQuadruple& TfrmCPHoleQuadruple::Properties() const {
    return PropertiesAs<TCPHoleQuadruple>();
}

// The two diameters share one legend sign, told apart by the suffix: 1 for the hole, 2 for the
// head. The pointers to the angle edit and the tick are kept because both lack a binding.
TfrmCPHoleCounterSunk::TfrmCPHoleCounterSunk(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPHoleCounterSunk"));
    VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), cHintHoleCentre);
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter + QStringLiteral("1"),
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
    AddMeasure(*grpCutoutProperties, QStringLiteral("HeadDiameter"), cDiameter + QStringLiteral("2"),
               [this]() -> TZRValue& { return Properties().HeadDiameter(); }, QStringLiteral("Head diameter"));
    edtCountersinkAngle = AddAngle(*grpCutoutProperties);
    chkCountersinkOnFront = AddCountersinkFront(*grpCutoutProperties);
}
TCPHoleCounterSunk& TfrmCPHoleCounterSunk::Properties() const {
    return PropertiesAs<TCPHoleCounterSunk>();
}
// Fetches the properties first, so a wrong class raises before a control is changed. The two
// unbound controls are filled here and the measures by the inherited load.
void TfrmCPHoleCounterSunk::mLoadData() {
    TCPHoleCounterSunk& properties = Properties();
    edtCountersinkAngle->setText(QString::fromStdString(UserFloatToStr(properties.CountersinkAngle())));
    chkCountersinkOnFront->SetChecked(properties.CountersinkOnFront());
    TfrmCP::mLoadData();
}
void TfrmCPHoleCounterSunk::mSaveData() {
    TCPHoleCounterSunk& properties = Properties();
    // Every check runs before anything is written.
    CheckPlainTextEdits(*this);
    // Read into a local before the inherited save: the check above finds only empty text, and an
    // unreadable angle discovered later would come after the measures had been stored.
    const double angle = AngleOf(*edtCountersinkAngle);
    // Repeats the check for empty edits, which has already passed, and then writes the measures.
    // The angle and the tick follow only when that succeeded.
    TfrmCP::mSaveData();
    properties.SetCountersinkAngle(angle);
    properties.SetCountersinkOnFront(chkCountersinkOnFront->Checked());
}

// Combines the three offsets of the double hole frame with the two diameters, the angle and the
// tick of the countersunk one.
TfrmCPHoleDoubleCounterSunk::TfrmCPHoleDoubleCounterSunk(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPHoleDoubleCounterSunk"));
    VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetInwards", "B", Hole2OffsetInwards(), "");
    VARDELL_MEASURE("Hole2OffsetAlong", "C", Hole2OffsetAlong(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter + QStringLiteral("1"),
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
    AddMeasure(*grpCutoutProperties, QStringLiteral("HeadDiameter"), cDiameter + QStringLiteral("2"),
               [this]() -> TZRValue& { return Properties().HeadDiameter(); }, QStringLiteral("Head diameter"));
    edtCountersinkAngle = AddAngle(*grpCutoutProperties);
    chkCountersinkOnFront = AddCountersinkFront(*grpCutoutProperties);
}
// The model class puts Double before Hole, unlike the frame's name.
TCPDoubleHoleCounterSunk& TfrmCPHoleDoubleCounterSunk::Properties() const {
    return PropertiesAs<TCPDoubleHoleCounterSunk>();
}
// Works as in the single countersunk frame: the angle and the tick here, the five measures through
// the bindings.
void TfrmCPHoleDoubleCounterSunk::mLoadData() {
    TCPDoubleHoleCounterSunk& properties = Properties();
    edtCountersinkAngle->setText(QString::fromStdString(UserFloatToStr(properties.CountersinkAngle())));
    chkCountersinkOnFront->SetChecked(properties.CountersinkOnFront());
    TfrmCP::mLoadData();
}
void TfrmCPHoleDoubleCounterSunk::mSaveData() {
    TCPDoubleHoleCounterSunk& properties = Properties();
    CheckPlainTextEdits(*this);
    // Keeps the same order as the single countersunk frame: the angle must be readable before the
    // inherited save stores the first measure. An empty angle edit stops one line earlier, also
    // with nothing written.
    const double angle = AngleOf(*edtCountersinkAngle);
    TfrmCP::mSaveData();
    properties.SetCountersinkAngle(angle);
    properties.SetCountersinkOnFront(chkCountersinkOnFront->Checked());
}

// The letters alternate between notch and hole: A and B are the inward measures, C and D the ones
// along.
TfrmCPMouseEars::TfrmCPMouseEars(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPMouseEars"));
    VARDELL_MEASURE("NotchInwards", "A", NotchInwards(), "");
    VARDELL_MEASURE("HoleOffsetInwards", "B", HoleOffsetInwards(), "");
    VARDELL_MEASURE("NotchAlong", "C", NotchAlong(), "");
    VARDELL_MEASURE("HoleOffsetAlong", "D", HoleOffsetAlong(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
}
TCPMouseEars& TfrmCPMouseEars::Properties() const {
    return PropertiesAs<TCPMouseEars>();
}

// Matches the mouse ears frame up to D and adds E, a second inward hole offset.
TfrmCPMouseEarsAlt::TfrmCPMouseEarsAlt(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPMouseEarsAlt"));
    VARDELL_MEASURE("NotchInwards", "A", NotchInwards(), "");
    VARDELL_MEASURE("HoleOffsetInwards", "B", HoleOffsetInwards(), "");
    VARDELL_MEASURE("NotchAlong", "C", NotchAlong(), "");
    VARDELL_MEASURE("HoleOffsetAlong", "D", HoleOffsetAlong(), "");
    VARDELL_MEASURE("Hole2OffsetInwards", "E", Hole2OffsetInwards(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
}
TCPMouseEarsAlt& TfrmCPMouseEarsAlt::Properties() const {
    return PropertiesAs<TCPMouseEarsAlt>();
}

// The offset edit is kept in a member because ReloadDefaultUnits gives it a mask of its own.
TfrmCPNotchRound::TfrmCPNotchRound(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPNotchRound"));
    edtHoleOffsetInwards = VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), cHintHoleCentre);
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
}
TCPNotchRound& TfrmCPNotchRound::Properties() const {
    return PropertiesAs<TCPNotchRound>();
}
// The inherited reload goes first, so that the measuring system asked for below is the one the
// edit has just loaded. The signed mask has to be set again at each reload, as it depends on that
// system.
void TfrmCPNotchRound::ReloadDefaultUnits() {
    TfrmCP::ReloadDefaultUnits();
    SetUnitEditMask(*edtHoleOffsetInwards, SignedLinearEditMask(edtHoleOffsetInwards->LoadedMeasuringSystem()));
}

// The model class is TCPRectangle, although the frame is named after a notch.
TfrmCPNotchRect::TfrmCPNotchRect(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPNotchRect"));
    VARDELL_MEASURE("NotchInwards", "A", NotchInwards(), "");
    VARDELL_MEASURE("NotchAlong", "B", NotchAlong(), "");
}
TCPRectangle& TfrmCPNotchRect::Properties() const {
    return PropertiesAs<TCPRectangle>();
}

// The radius is lettered R and not C, as in the other frames that have a corner radius.
TfrmCPRoundedRectangle::TfrmCPRoundedRectangle(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPRoundedRectangle"));
    VARDELL_MEASURE("NotchInwards", "A", NotchInwards(), "");
    VARDELL_MEASURE("NotchAlong", "B", NotchAlong(), "");
    VARDELL_MEASURE("CornerRadius", "R", CornerRadius(), cHintCornerRadius);
}
TCPRoundedRectangle& TfrmCPRoundedRectangle::Properties() const {
    return PropertiesAs<TCPRoundedRectangle>();
}

TfrmCPNotchRectRoundedSingleHole::TfrmCPNotchRectRoundedSingleHole(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPNotchRectRoundedSingleHole"));
    VARDELL_MEASURE("NotchInwards", "A", NotchInwards(), "");
    VARDELL_MEASURE("NotchAlong", "B", NotchAlong(), "");
    VARDELL_MEASURE("HoleOffsetInwards", "C", HoleOffsetInwards(), cHintHoleCentre);
    VARDELL_MEASURE("HoleOffsetAlong", "D", HoleOffsetAlong(), cHintHoleFromNotch);
    VARDELL_MEASURE("CornerRadius", "R", CornerRadius(), cHintCornerRadius);
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
}
TCPNotchRectRoundedSingleHole& TfrmCPNotchRectRoundedSingleHole::Properties() const {
    return PropertiesAs<TCPNotchRectRoundedSingleHole>();
}

// Both holes have an offset along, but only the first has an edit for its inward offset; mSaveData
// deals with the second one's.
TfrmCPNotchRectRoundedDoubleHole::TfrmCPNotchRectRoundedDoubleHole(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPNotchRectRoundedDoubleHole"));
    VARDELL_MEASURE("NotchInwards", "A", NotchInwards(), "");
    VARDELL_MEASURE("NotchAlong", "B", NotchAlong(), "");
    VARDELL_MEASURE("Hole1OffsetInwards", "C", Hole1OffsetInwards(), "");
    VARDELL_MEASURE("Hole1OffsetAlong", "D", Hole1OffsetAlong(), "");
    VARDELL_MEASURE("Hole2OffsetAlong", "E", Hole2OffsetAlong(), "");
    VARDELL_MEASURE("CornerRadius", "R", CornerRadius(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); });
}
TCPNotchRectRoundedDoubleHole& TfrmCPNotchRectRoundedDoubleHole::Properties() const {
    return PropertiesAs<TCPNotchRectRoundedDoubleHole>();
}
// The second hole's inward offset has no edit here, so each save sets it to zero in both measuring
// systems: a stored 0.5 becomes 0 even if the user changed nothing. It comes after the inherited
// save, so a refused save leaves the old value.
void TfrmCPNotchRectRoundedDoubleHole::mSaveData() {
    TfrmCP::mSaveData();
    Properties().Hole2OffsetInwards().Assign(0.0, 0.0);
}

// Has the measures of the single hole frame plus the key width as E.
TfrmCPNotchRectRoundedSingleKeyHole::TfrmCPNotchRectRoundedSingleKeyHole(QWidget* AOwner,
                                                                         TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPNotchRectRoundedSingleKeyHole"));
    VARDELL_MEASURE("NotchInwards", "A", NotchInwards(), "");
    VARDELL_MEASURE("NotchAlong", "B", NotchAlong(), "");
    VARDELL_MEASURE("HoleOffsetInwards", "C", HoleOffsetInwards(), cHintHoleCentre);
    VARDELL_MEASURE("HoleOffsetAlong", "D", HoleOffsetAlong(), cHintHoleFromNotch);
    VARDELL_MEASURE("NotchKeyWidth", "E", NotchKeyWidth(), "Nothch key width");
    VARDELL_MEASURE("CornerRadius", "R", CornerRadius(), cHintCornerRadius);
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
}
TCPNotchRectRoundedSingleKeyHole& TfrmCPNotchRectRoundedSingleKeyHole::Properties() const {
    return PropertiesAs<TCPNotchRectRoundedSingleKeyHole>();
}

// Needs no inward notch measure of its own: A is the hole's inward offset and B the notch's extent
// along.
TfrmCPUNotch::TfrmCPUNotch(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPUNotch"));
    VARDELL_MEASURE("HoleOffsetInwards", "A", HoleOffsetInwards(), cHintHoleCentre);
    VARDELL_MEASURE("NotchAlong", "B", NotchAlong(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); }, QString::fromLatin1(cHintHoleDiameter));
}
TCPUNotch& TfrmCPUNotch::Properties() const {
    return PropertiesAs<TCPUNotch>();
}

TfrmCPKeyHole::TfrmCPKeyHole(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPKeyHole"));
    VARDELL_MEASURE("NotchWidth", "A", NotchWidth(), "");
    VARDELL_MEASURE("HoleOffsetInwards", "B", HoleOffsetInwards(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); });
}
TCPKeyHole& TfrmCPKeyHole::Properties() const {
    return PropertiesAs<TCPKeyHole>();
}

// Extends the key hole frame by the offset C and edits TCPDoubleKeyHole, whose name again has
// another word order.
TfrmCPKeyHoleDouble::TfrmCPKeyHoleDouble(QWidget* AOwner, TCutoutProperties* AProperties)
    : TfrmCP(AOwner, AProperties) {
    setObjectName(QStringLiteral("frmCPKeyHoleDouble"));
    VARDELL_MEASURE("NotchWidth", "A", NotchWidth(), "");
    VARDELL_MEASURE("HoleOffsetInwards", "B", HoleOffsetInwards(), "");
    VARDELL_MEASURE("KeyHoleOffset", "C", KeyHoleOffset(), "");
    AddMeasure(*grpCutoutProperties, QStringLiteral("HoleDiameter"), cDiameter,
               [this]() -> TZRValue& { return Properties().HoleDiameter(); });
}
TCPDoubleKeyHole& TfrmCPKeyHoleDouble::Properties() const {
    return PropertiesAs<TCPDoubleKeyHole>();
}

#undef VARDELL_MEASURE

// --- the map of kinds to frames -------------------------------------------------------------

namespace {

// Holds the name beside the maker, so the class name can be asked for without building a frame.
struct TFrameOfKind {
    std::string ClassName;
    TCutoutPropertiesFrameMaker Maker;
};

// The static class name ties the entry to the frame type, so name and maker cannot drift apart.
// TFrame has to derive from TfrmCP and take the owner and the properties in its constructor.
template <class TFrame>
TFrameOfKind FrameOf() {
    return {TFrame::StaticClassName(), [](QWidget* AOwner, TCutoutProperties* AProperties) {
                // Frames are made through TfrmCustom::Create and handed out as pointers to the
                // common base, so callers need not know the member class.
                return TFormPtr<TfrmCP>(TfrmCustom::Create<TFrame>(AOwner, AProperties));
            }};
}

// Built at the first call and shared unchanged by both lookups below. A new cutout kind needs an
// entry here; without one, both lookups treat it as having no frame.
const std::map<TCutoutType, TFrameOfKind>& FramesOfKinds() {
    static const std::map<TCutoutType, TFrameOfKind> frames{
        {TCutoutType::ctHoleSingle, FrameOf<TfrmCPHoleSingle>()},
        {TCutoutType::ctHoleDouble, FrameOf<TfrmCPHoleDouble>()},
        {TCutoutType::ctHoleTriple, FrameOf<TfrmCPHoleTriple>()},
        {TCutoutType::ctMouseEars, FrameOf<TfrmCPMouseEars>()},
        {TCutoutType::ctRound, FrameOf<TfrmCPNotchRound>()},
        {TCutoutType::ctRectangle, FrameOf<TfrmCPNotchRect>()},
        {TCutoutType::ctRoundedRectangle, FrameOf<TfrmCPRoundedRectangle>()},
        {TCutoutType::ctRoundedRectangleSingleHole, FrameOf<TfrmCPNotchRectRoundedSingleHole>()},
        {TCutoutType::ctRoundedRectangleDoubleHole, FrameOf<TfrmCPNotchRectRoundedDoubleHole>()},
        {TCutoutType::ctUNotch, FrameOf<TfrmCPUNotch>()},
        {TCutoutType::ctHoleCountersunk, FrameOf<TfrmCPHoleCounterSunk>()},
        {TCutoutType::ctHoleQuadruple, FrameOf<TfrmCPHoleQuadruple>()},
        {TCutoutType::ctNotchRectRoundedSingleKeyHole, FrameOf<TfrmCPNotchRectRoundedSingleKeyHole>()},
        {TCutoutType::ctHoleDoubleCountersunk, FrameOf<TfrmCPHoleDoubleCounterSunk>()},
        {TCutoutType::ctMouseEarsAlt, FrameOf<TfrmCPMouseEarsAlt>()},
        {TCutoutType::ctKeyHole, FrameOf<TfrmCPKeyHole>()},
        {TCutoutType::ctDoubleKeyHole, FrameOf<TfrmCPKeyHoleDouble>()},
    };
    return frames;
}

} // namespace

// A kind without an entry gives an empty maker and no exception, so the caller must test the
// result before calling it.
TCutoutPropertiesFrameMaker CutoutPropertiesFrameMaker(TCutoutType AType) {
    const auto& frames = FramesOfKinds();
    const auto found = frames.find(AType);
    return found != frames.end() ? found->second.Maker : TCutoutPropertiesFrameMaker();
}

// Answers from the same map, so a kind has a class name exactly when it has a maker; otherwise the
// result is an empty string.
std::string CutoutPropertiesFrameClassName(TCutoutType AType) {
    const auto& frames = FramesOfKinds();
    const auto found = frames.find(AType);
    return found != frames.end() ? found->second.ClassName : std::string();
}

} // namespace vardell
