/*
 * Shows a measurement as an imperial and a metric text, and lets either be recalculated from the
 * other. The texts are filled from FValue when the dialog is shown and are then the working copy:
 * the two glyph buttons rewrite only texts, and FValue changes only on OK. The buttons and OK
 * share the two reading methods, which throw on a text they cannot read; the buttons answer that
 * with a beep, while OK lets the exception out and stays open. Conversion and formatting functions
 * come from FValue, so this code holds no factors of its own.
 */
#include "forms/framework/ufrmZRValueEdit.h"

#include "core/Exceptions.h"
#include "core/Types.h"
#include "core/UserLocale.h"
#include "core/ZRValue.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>

namespace vardell {

namespace {

const char* const cWholeMmMessage = rsWholeMmMessage;
const char* const cSixteenthsMessage = rsSixteenthsMessage;
const char* const cCalculateHint = "Calculate default value";

// The measuring system's name followed by the unit's long name in brackets. Both texts go in with
// one arg call, so a percent sign in the first cannot be taken for the place of the second.
QString Caption(int AMeasuringSystem, TUnitType AUnitType) {
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(MeasuringSystemText(AMeasuringSystem)),
                                         QString::fromStdString(UnitLongText(AMeasuringSystem, AUnitType)));
}

// A value edit with one glyph button that derives its value from the other system's text.
TButtonEdit* NewValueEdit(const QString& AName, QWidget* AParent) {
    auto* edit = new TButtonEdit(AParent);
    edit->setObjectName(AName);
    QToolButton* button = edit->Buttons(0).Button();
    button->setToolTip(QString::fromLatin1(cCalculateHint));
    button->setIcon(edit->style()->standardIcon(QStyle::SP_BrowserReload));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    edit->LayoutButtons();
    return edit;
}

// Stays silent when there is no dialog service.
void Beep() {
    if (const std::shared_ptr<IDialogs> dialogs = Dialogs())
        dialogs->Beep();
}

} // namespace

TfrmZRValueEdit::TfrmZRValueEdit(QWidget* AOwner, TZRValue* AValue)
    : QDialog(AOwner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , FValue(AValue) {
    // Tested before any widget is made, since the rest of the class uses FValue without asking
    // again.
    if (FValue == nullptr)
        throw EkwDeveloperException("The measurement dialog was made without a value.");
    setObjectName(QStringLiteral("frmZRValueEdit"));
    setWindowTitle(QStringLiteral("Edit Imperial & Metric"));

    // The look-and-feel with root borders of the program's forms.
    lafSkinWithRootBorders = new TLayoutLookAndFeel(QStringLiteral("lafSkinWithRootBorders"), this);
    lafSkinWithRootBorders->GroupCaptionBold = true;
    lafSkinWithRootBorders->GroupColor = Qt::white;
    lafSkinWithRootBorders->ItemCaptionColor = ColorFromTColor(12615680);
    lafSkinWithRootBorders->ControlOffsetHorz = 2;
    lafSkinWithRootBorders->ControlOffsetVert = 2;
    lafSkinWithRootBorders->ItemOffset = 1;
    lafSkinWithRootBorders->RootItemsAreaOffsetHorz = 2;
    lafSkinWithRootBorders->RootItemsAreaOffsetVert = 2;

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The window follows the layout's size hint and cannot be resized by the user.
    box->setSizeConstraint(QLayout::SetFixedSize);
    LayoutControl = new TLayoutControl(QStringLiteral("LayoutControl"), this);
    box->addWidget(LayoutControl);

    const TUnitType unitType = FValue->UnitType();
    edtValueImperial = NewValueEdit(QStringLiteral("edtValueImperial"), this);
    edtValueMetric = NewValueEdit(QStringLiteral("edtValueMetric"), this);
    TLayoutGroup* root = LayoutControl->Root();
    lciImperial = root->CreateItem(QStringLiteral("lciImperial"), Caption(cMeasuringSystemImperial, unitType),
                                   edtValueImperial);
    lciMetric = root->CreateItem(QStringLiteral("lciMetric"), Caption(cMeasuringSystemMetric, unitType),
                                 edtValueMetric);
    root->CreateSeparator(QStringLiteral("lciSeparator"));

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter presses OK.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    TLayoutGroup* buttons = root->CreateGroup(QStringLiteral("grpButtons"), TLayoutDirection::ldHorizontal);
    buttons->SetHidden(true);
    buttons->SetAlignHorz(TLayoutAlignHorz::ahRight);
    buttons->CreateItem(QStringLiteral("lciOK"), QString(), btnOk)->SetCaptionVisible(false);
    buttons->CreateItem(QStringLiteral("lciCancel"), QString(), btnCancel)->SetCaptionVisible(false);

    // The creation step: the look-and-feel and the masks.
    LayoutControl->SetAutoSize(true);
    LayoutControl->SetLookAndFeel(lafSkinWithRootBorders);
    // The mask depends on both the system and the unit type, so each edit gets its own.
    SetUnitEditMask(*edtValueMetric, UnitEditMask(cMeasuringSystemMetric, unitType));
    SetUnitEditMask(*edtValueImperial, UnitEditMask(cMeasuringSystemImperial, unitType));

    edtValueImperial->Buttons(0).OnClick = [this](QObject*) { edtValueImperialButtonClick(); };
    edtValueMetric->Buttons(0).OnClick = [this](QObject*) { edtValueMetricButtonClick(); };
    // OK goes to btnOkClick and not straight to accept, so the dialog closes only after both texts
    // have been read. Cancel rejects without touching FValue.
    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

TfrmZRValueEdit::~TfrmZRValueEdit() = default;

void TfrmZRValueEdit::showEvent(QShowEvent* AEvent) {
    QDialog::showEvent(AEvent);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Filling the edits then would overwrite what the user has typed.
    if (!AEvent->spontaneous())
        RunGuarded([this] { FormShow(); });
}

void TfrmZRValueEdit::FormShow() {
    // Each text comes from its own stored part and neither is derived from the other, so a pair
    // that was set independently appears exactly as stored.
    edtValueMetric->setText(QString::fromStdString(FValue->MetricToStr()(FValue->ValueMetric())));
    edtValueImperial->setText(QString::fromStdString(FValue->ImperialToStr()(FValue->ValueImperial())));
}

// A blank text counts as 0. Any other text that does not parse throws with the metric message,
// which btnOkClick passes on to the user's click handler.
double TfrmZRValueEdit::ReadMetricText() const {
    const std::string text = edtValueMetric->text().trimmed().toStdString();
    if (text.empty())
        return 0;
    const std::optional<double> value = TryUserStrToFloat(text);
    if (!value)
        throw EkwValidationException(cWholeMmMessage);
    return *value;
}

// Replaces the parser's own error with the message meant for this edit. The text is passed on
// untrimmed, and what an empty text means is left to StrToInches.
double TfrmZRValueEdit::ReadImperialText() const {
    double value = 0;
    try {
        value = StrToInches(edtValueImperial->text().toStdString());
    } catch (const EkwException&) {
        throw EkwValidationException(cSixteenthsMessage);
    }
    return value;
}

void TfrmZRValueEdit::edtValueImperialButtonClick() {
    try {
        const double imperial = FValue->MetricToImperial()(ReadMetricText());
        // A result that is infinite or not a number is refused before it is formatted, so the
        // imperial text keeps its former content.
        if (!std::isfinite(imperial)) {
            Beep();
            return;
        }
        // Only the text changes. OK later parses this text again, so what gets stored is the
        // figure as formatted here, including any rounding by the formatter.
        edtValueImperial->setText(QString::fromStdString(FValue->ImperialToStr()(imperial)));
    } catch (const EkwException&) {
        Beep();
    }
}

void TfrmZRValueEdit::edtValueMetricButtonClick() {
    try {
        // The mirror of the imperial button: reads the imperial text and replaces the metric one.
        // Neither button starts the other, so a conversion never bounces back and alters its
        // source.
        const double metric = FValue->ImperialToMetric()(ReadImperialText());
        if (!std::isfinite(metric)) {
            Beep();
            return;
        }
        edtValueMetric->setText(QString::fromStdString(FValue->MetricToStr()(metric)));
    } catch (const EkwException&) {
        Beep();
    }
}

void TfrmZRValueEdit::btnOkClick() {
    // Both texts are read before anything is written, so a failure leaves the value as it was.
    const double metric = ReadMetricText();
    // Read second, so when both texts are unreadable the user sees the metric message first.
    const double imperial = ReadImperialText();
    // Assign takes the imperial part first, the reverse of the reading order above. Both are
    // doubles, so swapped arguments would compile without complaint.
    FValue->Assign(imperial, metric);
    // Closes last, so a caller that sees the accepted result finds both parts already written.
    accept();
}

} // namespace vardell
