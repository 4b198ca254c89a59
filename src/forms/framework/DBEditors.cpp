/*
 * Carries values both ways between table fields and editors. Inward, the binding hears of a change
 * from its data source and calls UpdateDisplay, which hands the field's value to the editor's
 * ShowFieldValue. Outward, an editor's change passes ValueChanged, then PostEditValue, which takes
 * EditFieldValue and gives it to WriteField. Two guards keep the directions from feeding each
 * other: FShowing mutes change events while a value is shown, and FWriting mutes the field notice
 * while one is written.
 */
#include "forms/framework/DBEditors.h"

#include "core/Raise.h"

#include <charconv>
#include <system_error>

namespace vardell {

namespace {

bool IsTextType(TDAFieldType AType) {
    return AType == TDAFieldType::WideString || AType == TDAFieldType::String || AType == TDAFieldType::Blob;
}

QString FieldText(const TDAValue& AValue) {
    return QString::fromStdString(AValue.AsString());
}

// Integer and Boolean fields become integer variants; the other types, floats and dates included,
// become text. Items meant to match a field need values of the same kind.
TVariant FieldToVariant(const TDAValue& AValue) {
    if (AValue.IsNull())
        return TVariant::Null();
    if (AValue.IsInteger() || AValue.IsBoolean())
        return TVariant(AValue.AsInteger());
    return TVariant(AValue.AsString());
}

// Turns a chosen item's value into a field value. An integer key 7 is stored as the text "7" in a
// text field and as the integer 7 in any other; a text key is read by TextToFieldValue and may
// raise.
TDAValue VariantToField(TDAFieldType AType, const TVariant& AValue) {
    if (AValue.IsNull())
        return TDAValue::Null();
    if (AValue.IsInteger()) {
        if (IsTextType(AType))
            return TDAValue::Text(AValue.AsString());
        return TDAValue::Integer(AValue.AsInteger());
    }
    return TextToFieldValue(AType, AValue.AsString());
}

} // namespace

// Text fields return before the trimming, so blanks are kept and an empty text is stored as empty
// text, not as Null. In an Integer field " 42 " gives 42 and "   " gives Null.
TDAValue TextToFieldValue(TDAFieldType AType, const std::string& AText) {
    if (IsTextType(AType))
        return TDAValue::Text(AText);
    const QString trimmed = QString::fromStdString(AText).trimmed();
    if (trimmed.isEmpty())
        return TDAValue::Null();
    const std::string text = trimmed.toStdString();
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (AType) {
    case TDAFieldType::Integer: {
        int64_t value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars stops at the first character it can't use, so "12a" reads 12 but leaves end
        // short of last and is refused. A number too big for int64_t is refused through error, and
        // a leading "+" is not accepted.
        if (error != std::errc() || end != last)
            RaiseConvertError("'" + text + "' is not a valid integer value");
        return TDAValue::Integer(value);
    }
    case TDAFieldType::Float: {
        double value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last)
            RaiseConvertError("'" + text + "' is not a valid floating point value");
        return TDAValue::Float(value);
    }
    case TDAFieldType::Boolean: {
        const QString lower = trimmed.toLower();
        if (lower == QLatin1String("true") || lower == QLatin1String("1"))
            return TDAValue::Boolean(true);
        if (lower == QLatin1String("false") || lower == QLatin1String("0"))
            return TDAValue::Boolean(false);
        RaiseConvertError("'" + text + "' is not a valid boolean value");
    }
    // Types with no text form here end up in this branch. TDBDateEdit doesn't pass through it,
    // since it builds its value from Date().
    default:
        RaiseConvertError("'" + text + "' is not a valid date and time");
    }
}

// --- Data binding ---------------------------------------------------------------------------

TDataBinding::TDataBinding(TDBEditorControl& AControl)
    : FControl(AControl) {}

// The source keeps a pointer to this listener, so it has to be taken off before the binding goes.
// If the source went first, DataSourceDestroying has already cleared FDataSource.
TDataBinding::~TDataBinding() {
    if (FDataSource)
        FDataSource->RemoveListener(this);
}

void TDataBinding::SetDataSource(TDataSource* ASource) {
    // Setting the same source again must not register the listener twice, but the display is still
    // refreshed below.
    if (ASource != FDataSource) {
        if (FDataSource)
            FDataSource->RemoveListener(this);
        FDataSource = ASource;
        if (FDataSource)
            FDataSource->AddListener(this);
    }
    FControl.UpdateDisplay();
}

void TDataBinding::SetDataField(const std::string& AFieldName) {
    FDataField = AFieldName;
    FControl.UpdateDisplay();
}

TMemDataTable* TDataBinding::DataSet() const noexcept {
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

int TDataBinding::FieldIndex() const {
    const TMemDataTable* table = DataSet();
    if (!table || !table->Active() || FDataField.empty())
        return -1;
    return table->Schema().IndexOf(FDataField);
}

// The index test has to come first: an index of 0 or more proves that the table pointer is not
// null.
bool TDataBinding::CanShow() const {
    const TMemDataTable* table = DataSet();
    return FieldIndex() >= 0 && table->RecordCount() > 0;
}

TDAValue TDataBinding::FieldValue() const {
    const int index = FieldIndex();
    const TMemDataTable* table = DataSet();
    if (!CanShow())
        return TDAValue::Null();
    return table->FieldValue(index);
}

TDAFieldType TDataBinding::FieldType() const {
    const int index = FieldIndex();
    if (index < 0)
        return TDAFieldType::Integer;
    return DataSet()->Schema().Fields[static_cast<size_t>(index)].Type;
}

void TDataBinding::WriteField(const TDAValue& AValue) {
    TMemDataTable* table = DataSet();
    if (!table || FDataField.empty())
        return;
    if (table->State() != TDataSetState::Edit && table->State() != TDataSetState::Insert)
        table->Edit();
    const int index = table->FieldIndex(FDataField);
    // Held up around SetFieldValue so that FieldChanged ignores this binding's own write.
    // Otherwise, with immediate post, the text would be set anew while the user is still typing.
    // TReset lowers it also when the write raises.
    FWriting = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FWriting};
    table->SetFieldValue(index, AValue);
}

// Moving to another row shows that row's value and drops a change not yet posted, so post before
// moving if it must be kept. The guard keeps a failure to show from escaping into the code that
// sent the notice.
void TDataBinding::ActiveRowChanged() {
    RunGuarded([this] { FControl.UpdateDisplay(); });
}

void TDataBinding::RowsChanged() {
    RunGuarded([this] { FControl.UpdateDisplay(); });
}

void TDataBinding::FieldChanged(int AFieldIndex) {
    // A change to another field of the row is ignored; showing the value again would drop this
    // editor's pending change for no reason.
    if (FWriting || AFieldIndex != FieldIndex())
        return;
    RunGuarded([this] { FControl.UpdateDisplay(); });
}

void TDataBinding::DataSourceDestroying(TDataSource* ASource) {
    if (ASource != FDataSource)
        return;
    // Cleared before the display is updated, so FieldValue finds no table and the editor shows
    // Null instead of reaching into the dying source.
    FDataSource = nullptr;
    RunGuarded([this] { FControl.UpdateDisplay(); });
}

// --- Data-aware editor ----------------------------------------------------------------------

TDBEditorControl::TDBEditorControl()
    : FDataBinding(*this) {}

TDBEditorControl::~TDBEditorControl() = default;

bool TDBEditorControl::ValueChanged() {
    if (FShowing > 0)
        return false;
    // Has to be set before PostEditValue, which does nothing without it. If the write raises, the
    // exception leaves from here and the caller's change event does not fire; if it succeeds, the
    // event's handler already finds the new value in the row.
    FModified = true;
    if (FImmediatePost)
        PostEditValue();
    return true;
}

void TDBEditorControl::PostEditValue() {
    if (!FModified || !FDataBinding.DataSet() || FDataBinding.DataField().empty())
        return;
    // The value is converted before WriteField touches the table. A text that doesn't convert
    // raises here with FModified still set, so the next post tries again.
    FDataBinding.WriteField(EditFieldValue());
    FModified = false;
}

void TDBEditorControl::UpdateDisplay() {
    // A counter rather than a flag, because showing a value may lead back into this method: it
    // goes 0, 1, 2, 1, 0, and change events stay muted until the outermost call ends. TDone counts
    // down on an exception too.
    ++FShowing;
    struct TDone {
        int& Count;
        ~TDone() { --Count; }
    } done{FShowing};
    FModified = false;
    ShowFieldValue(FDataBinding.FieldValue());
}

// --- Text kinds -----------------------------------------------------------------------------

TDBTextEdit::TDBTextEdit(QWidget* AParent)
    : TDBChangeControl<TTextEdit>(AParent) {}

void TDBTextEdit::ShowFieldValue(const TDAValue& AValue) {
    setText(FieldText(AValue));
}

// FieldType decides what a cleared edit means: Null in a number field, empty text in a text field.
// The mask, button and hyperlink edits and the memo below read their text in the same way.
TDAValue TDBTextEdit::EditFieldValue() const {
    return TextToFieldValue(DataBinding().FieldType(), Text());
}

TDBMaskEdit::TDBMaskEdit(QWidget* AParent)
    : TDBChangeControl<TMaskEdit>(AParent) {}

void TDBMaskEdit::ShowFieldValue(const TDAValue& AValue) {
    setText(FieldText(AValue));
}

TDAValue TDBMaskEdit::EditFieldValue() const {
    return TextToFieldValue(DataBinding().FieldType(), Text());
}

TDBButtonEdit::TDBButtonEdit(QWidget* AParent)
    : TDBChangeControl<TButtonEdit>(AParent) {}

void TDBButtonEdit::ShowFieldValue(const TDAValue& AValue) {
    setText(FieldText(AValue));
}

TDAValue TDBButtonEdit::EditFieldValue() const {
    return TextToFieldValue(DataBinding().FieldType(), Text());
}

TDBHyperlinkEdit::TDBHyperlinkEdit(QWidget* AParent)
    : TDBChangeControl<THyperlinkEdit>(AParent) {}

void TDBHyperlinkEdit::ShowFieldValue(const TDAValue& AValue) {
    setText(FieldText(AValue));
}

TDAValue TDBHyperlinkEdit::EditFieldValue() const {
    return TextToFieldValue(DataBinding().FieldType(), Text());
}

TDBMemo::TDBMemo(QWidget* AParent)
    : TDBChangeControl<TMemo>(AParent) {}

void TDBMemo::ShowFieldValue(const TDAValue& AValue) {
    SetText(AValue.AsString());
}

TDAValue TDBMemo::EditFieldValue() const {
    return TextToFieldValue(DataBinding().FieldType(), Text());
}

// --- Combos ---------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget* AParent)
    : TDBChangeControl<TComboBox>(AParent) {}

void TDBComboBox::ShowFieldValue(const TDAValue& AValue) {
    SetEditValue(AValue.IsNull() ? TVariant::Null() : TVariant(AValue.AsString()));
}

// A Null edit value is stored as Null even in a text field, unlike the text edits, which store
// empty text there.
TDAValue TDBComboBox::EditFieldValue() const {
    const TVariant value = EditValue();
    if (value.IsNull())
        return TDAValue::Null();
    return TextToFieldValue(DataBinding().FieldType(), value.AsString());
}

TDBLookupComboBox::TDBLookupComboBox(QWidget* AParent)
    : TDBChangeControl<TLookupComboBox>(AParent) {}

void TDBLookupComboBox::RebuildItems() {
    TLookupComboBox::RebuildItems();
    // The field's key may have had no matching item before the rebuild, so it is shown again. A
    // change still waiting to be posted is left in place.
    if (!Modified())
        UpdateDisplay();
}

void TDBLookupComboBox::DoChange() {
    // Changes made by the rebuild itself stop here. Passed on, they would mark the editor as
    // modified, which skips the refresh in RebuildItems, and with immediate post they would write
    // the row.
    if (Rebuilding())
        return;
    TDBChangeControl<TLookupComboBox>::DoChange();
}

void TDBLookupComboBox::ShowFieldValue(const TDAValue& AValue) {
    SetEditValue(FieldToVariant(AValue));
}

TDAValue TDBLookupComboBox::EditFieldValue() const {
    return VariantToField(DataBinding().FieldType(), EditValue());
}

TDBImageComboBox::TDBImageComboBox(QWidget* AParent)
    : TDBChangeControl<TImageComboBox>(AParent) {}

void TDBImageComboBox::RebuildItems() {
    TImageComboBox::RebuildItems();
    if (!Modified())
        UpdateDisplay();
}

void TDBImageComboBox::DoChange() {
    // As in the lookup combo, a change caused by refilling the items must not count as the user's.
    if (Rebuilding())
        return;
    TDBChangeControl<TImageComboBox>::DoChange();
}

void TDBImageComboBox::ShowFieldValue(const TDAValue& AValue) {
    SetEditValue(FieldToVariant(AValue));
}

TDAValue TDBImageComboBox::EditFieldValue() const {
    return VariantToField(DataBinding().FieldType(), EditValue());
}

// --- Spin, currency and date edits ----------------------------------------------------------

TDBSpinEdit::TDBSpinEdit(QWidget* AParent)
    : TDBChangeControl<TSpinEdit>(AParent) {}

// Null shows as 0, yet the field stays Null until the value is changed, because PostEditValue
// writes nothing for an unmodified editor. The currency edit does the same.
void TDBSpinEdit::ShowFieldValue(const TDAValue& AValue) {
    setValue(AValue.IsNull() ? 0 : static_cast<int>(AValue.AsInteger()));
}

TDAValue TDBSpinEdit::EditFieldValue() const {
    return TDAValue::Integer(value());
}

TDBCurrencyEdit::TDBCurrencyEdit(QWidget* AParent)
    : TDBChangeControl<TCurrencyEdit>(AParent) {}

void TDBCurrencyEdit::ShowFieldValue(const TDAValue& AValue) {
    setValue(AValue.IsNull() ? 0.0 : AValue.AsFloat());
}

TDAValue TDBCurrencyEdit::EditFieldValue() const {
    return TDAValue::Float(value());
}

TDBDateEdit::TDBDateEdit(QWidget* AParent)
    : TDBChangeControl<TDateEdit>(AParent) {}

void TDBDateEdit::ShowFieldValue(const TDAValue& AValue) {
    if (AValue.IsNull())
        Clear();
    else
        SetDate(AValue.AsDateTime());
}

TDAValue TDBDateEdit::EditFieldValue() const {
    const TNullableDateTime date = Date();
    return date ? TDAValue::DateTime(*date) : TDAValue::Null();
}

// --- Check box, radio group and label -------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget* AParent)
    : TDBChangeControl<TCheckBox>(AParent) {}

TDBCheckBox::TDBCheckBox(const QString& ACaption, QWidget* AParent)
    : TDBChangeControl<TCheckBox>(AParent) {
    setText(ACaption);
}

void TDBCheckBox::ShowFieldValue(const TDAValue& AValue) {
    setChecked(!AValue.IsNull() && AValue.AsBoolean());
}

// Answers True or False, never Null: a Null field that is ticked and then unticked is stored as
// False.
TDAValue TDBCheckBox::EditFieldValue() const {
    return TDAValue::Boolean(isChecked());
}

TDBRadioGroup::TDBRadioGroup(QWidget* AParent)
    : TRadioGroup(AParent) {}

// This class isn't built on TDBChangeControl, so it makes the ValueChanged test itself. The new
// choice must already be in EditValue when DoClick runs, since immediate post reads it from there.
void TDBRadioGroup::DoClick() {
    if (ValueChanged())
        TRadioGroup::DoClick();
}

void TDBRadioGroup::ShowFieldValue(const TDAValue& AValue) {
    SetEditValue(FieldToVariant(AValue));
}

TDAValue TDBRadioGroup::EditFieldValue() const {
    return VariantToField(DataBinding().FieldType(), EditValue());
}

TDBLabel::TDBLabel(QWidget* AParent)
    : TLabel(AParent) {}

void TDBLabel::ShowFieldValue(const TDAValue& AValue) {
    setText(FieldText(AValue));
}

// Hands back the field's own value just to complete the interface; a label reports no changes, so
// PostEditValue returns before asking for it.
TDAValue TDBLabel::EditFieldValue() const {
    return DataBinding().FieldValue();
}

} // namespace vardell
