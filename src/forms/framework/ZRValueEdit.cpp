#include "forms/framework/ZRValueEdit.h"

#include "core/Exceptions.h"
#include "forms/framework/ufrmZRValueEdit.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <array>
#include <string_view>

namespace vardell {

namespace {

// The masks, by measuring system (metric, imperial) and unit type (linear, area, weight).
constexpr std::string_view cMaskWholeNumber = R"(\d+)";
constexpr std::string_view cMaskDecimal = R"(\d+(\x2e(\d+)?)?)";
// The sixteenths an imperial length may end in, as fractions and as decimals.
constexpr std::string_view cImperialFractions =
    R"((1\x2f2)|(1\x2f4)|(3\x2f4)|(1\x2f8)|(3\x2f8)|(5\x2f8)|(7\x2f8)|(1\x2f16)|(3\x2f16)|(5\x2f16)|(7\x2f16)|(9\x2f16)|(11\x2f16)|(13\x2f16)|(15\x2f16))";
constexpr std::string_view cImperialDecimals =
    R"((0625)|(125)|(1875)|(25)|(3125)|(375)|(4375)|(5)|(5625)|(625)|(6875)|(75)|(8125)|(875)|(9375))";

// Whole inches with a fraction (after a blank or a hyphen) or a decimal sixteenth, or either
// alone; ASigned allows a minus sign before the whole number, the fraction alone and the decimal
// alone.
std::string ImperialLinearMask(bool ASigned) {
    const std::string fractions(cImperialFractions);
    const std::string decimals(cImperialDecimals);
    const std::string sign = ASigned ? "-?" : "";
    const std::string fractionAlone = ASigned ? "(" + sign + "(" + fractions + "))?" : "(" + fractions + ")?";
    return "((" + sign + R"([0-9]+(((\x20)|(\x2d))()" + fractions + R"()?|(\x2e()" + decimals + "))?)?)?|" +
           fractionAlone + "|(" + sign + R"(\x2e()" + decimals + "))?)";
}

// By measuring system (metric, imperial) and unit type (linear, area, weight); empty: the
// imperial linear mask.
constexpr std::array<std::array<std::string_view, 3>, 2> cUnitEditMasks{{
    {cMaskWholeNumber, cMaskDecimal, cMaskDecimal},
    {std::string_view(), cMaskDecimal, cMaskDecimal},
}};

// Sets AFlag for the lifetime of the guard and gives it back its old value, also on an exception.
class TFlagScope {
public:
    explicit TFlagScope(bool& AFlag)
        : FFlag(AFlag)
        , FOld(AFlag) {
        FFlag = true;
    }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

int CurrentMeasuringSystem() {
    return DefaultMeasuringSystem().Metric() ? cMeasuringSystemMetric : cMeasuringSystemImperial;
}

} // namespace

std::string UnitEditMask(int AMeasuringSystem, TUnitType AUnitType) {
    const int unit = Ord(AUnitType);
    if ((AMeasuringSystem != cMeasuringSystemMetric && AMeasuringSystem != cMeasuringSystemImperial) ||
        unit < 0 || unit >= static_cast<int>(cUnitEditMasks[0].size()))
        return {};
    const std::string_view mask =
        cUnitEditMasks[static_cast<size_t>(AMeasuringSystem - 1)][static_cast<size_t>(unit)];
    return mask.empty() ? ImperialLinearMask(false) : std::string(mask);
}

std::string SignedLinearEditMask(int AMeasuringSystem) {
    if (AMeasuringSystem == cMeasuringSystemMetric)
        return "-?" + std::string(cMaskWholeNumber);
    if (AMeasuringSystem == cMeasuringSystemImperial)
        return ImperialLinearMask(true);
    return {};
}

std::string UnitEditErrorText() {
    return DefaultMeasuringSystem().Imperial() ? rsSixteenthsMessage : rsWholeMmMessage;
}

void SetUnitEditMask(QLineEdit& AEdit, const std::string& AMask) {
    const QValidator* old = AEdit.validator();
    // The validator anchors the expression over the whole text and takes a partial match as
    // input that may still become valid.
    auto* validator =
        new QRegularExpressionValidator(QRegularExpression(QString::fromStdString(AMask)), &AEdit);
    AEdit.setValidator(validator);
    if (old != nullptr && old->parent() == &AEdit)
        delete old;
}

// --- TZRValueEdit -------------------------------------------------------------------------

TZRValueEdit::TZRValueEdit(QWidget* AParent)
    : TButtonEdit(AParent) {
    // The inherited change notification (the page's change event) runs first: it was connected
    // by the text edit's constructor.
    ConnectGuarded(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    Buttons(0).OnClick = [this](QObject*) { ButtonClick(); };
    ReloadDefaultUnits();
}

TZRValueEdit::~TZRValueEdit() = default;

void TZRValueEdit::SetUnitType(TUnitType AValue) {
    FValue.SetUnitType(AValue);
    ReloadDefaultUnits();
}

void TZRValueEdit::SetValue(double AValue) {
    TFlagScope setting(FSettingValue);
    FValue.SetValue(AValue);
    WriteText();
}

void TZRValueEdit::SetValue(double AValueImperial, double AValueMetric) {
    TFlagScope setting(FSettingValue);
    // Both are checked before either is written, so a refused pair changes nothing.
    FValue.Assign(AValueImperial, AValueMetric);
    WriteText();
}

void TZRValueEdit::SetValue(const TZRValue& AZRValue) {
    SetValue(AZRValue.ValueImperial(), AZRValue.ValueMetric());
}

void TZRValueEdit::ReloadDefaultUnits() {
    TFlagScope updating(FUpdatingEditMask);
    if (ButtonCount() == 0)
        AddButton(QString());
    TEditButton& button = Buttons(0);
    button.SetEnabled(true);
    button.SetVisible(true);
    button.SetCaption(QString::fromStdString(DefaultMeasuringSystem().GetUnitDisplayString(UnitType())));
    FLoadedSystem = CurrentMeasuringSystem();
    SetUnitEditMask(*this, UnitEditMask(FLoadedSystem, UnitType()));
    SetValue(FValue.GetValue());
}

void TZRValueEdit::ResetOtherDualModeValue() {
    if (DefaultMeasuringSystem().Imperial())
        FValue.SetValueMetric(FValue.ImperialToMetric()(FValue.ValueImperial()));
    else
        FValue.SetValueImperial(FValue.MetricToImperial()(FValue.ValueMetric()));
}

void TZRValueEdit::ButtonClick() {
    if (!DefaultMeasuringSystem().DualMode())
        return;
    const std::shared_ptr<IDialogs> dialogs = Dialogs();
    if (!dialogs)
        throw EkwDeveloperException("The measurement dialog cannot be shown: no dialogs are installed.");
    int result = mrNone;
    {
        TfrmZRValueEdit dialog(nullptr, &FValue);
        result = dialogs->ShowModalOver(&dialog, window());
    }
    if (result != mrOk)
        return;
    // As if the user had typed it: the change event and the parse run, also when the text stays.
    const QString text = QString::fromStdString(FValue.AsString(false, false));
    if (text != this->text()) {
        setText(text);
    } else {
        DoChange();
        TextChanged();
    }
}

void TZRValueEdit::keyPressEvent(QKeyEvent* AEvent) {
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        AEvent->accept();
        focusNextChild();
        return;
    }
    TButtonEdit::keyPressEvent(AEvent);
}

void TZRValueEdit::TextChanged() {
    if (FUpdatingEditMask || FSettingValue)
        return;
    const bool imperial = FLoadedSystem == cMeasuringSystemImperial;
    std::string text = this->text().toStdString();
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const bool valid = imperial ? FValue.ValidImperialStr()(text) : FValue.ValidMetricStr()(text);
    if (!valid)
        return;
    try {
        const double value = imperial ? FValue.StrToImperial()(text) : FValue.StrToMetric()(text);
        if (imperial)
            FValue.SetValueImperial(negative ? -value : value);
        else
            FValue.SetValueMetric(negative ? -value : value);
    } catch (const EkwException&) {
        // Text on its way to a value ("." before "5"): the stored value stays as it was.
    }
}

void TZRValueEdit::WriteText() {
    // A negative length is written as a minus sign before the text of its size, the form the
    // signed masks take ("-1 1/2", not the whole and the fraction each negated).
    if (FValue.GetValue() < 0) {
        const TZRValue size(FValue.UnitType(), -FValue.ValueImperial(), -FValue.ValueMetric());
        setText(QStringLiteral("-") + QString::fromStdString(size.AsString(false, false)));
        return;
    }
    setText(QString::fromStdString(FValue.AsString(false, false)));
}

} // namespace vardell
