#pragma once
// The data-aware editors: each is a plain editor of the family bound to one field of a table
// through its data binding (a data source and a field name). It shows the field of the current
// row and follows the table through the source's listener. A change by the user (or by code) is
// written to the row, putting the table in edit state: at once when ImmediatePost is on, else
// when the editor is left (or when its form posts it, see PostEditValue).
//
// Showing the field's value is not a change: it neither writes the row nor fires the editor's
// change event.

#include "data_access/MemDataTable.h"
#include "forms/framework/Editors.h"
#include "platform_qt/ErrorGuard.h"

#include <QFocusEvent>

#include <string>

namespace vardell {

class TDBEditorControl;

// What a text typed into an editor stores in a field of AType: the text itself in a text field;
// in any other an empty (or blank) text is Null, else the trimmed text read as an integer, a
// float ("." as the decimal point) or a Boolean ("true", "false", "1", "0", any case). A text that
// does not read raises EConvertError.
TDAValue TextToFieldValue(TDAFieldType AType, const std::string& AText);

// A control's link to one field of the table of a data source.
class TDataBinding : public TDataSourceListener {
public:
    explicit TDataBinding(TDBEditorControl& AControl);
    ~TDataBinding() override;
    TDataBinding(const TDataBinding&) = delete;
    TDataBinding& operator=(const TDataBinding&) = delete;

    TDataSource* DataSource() const noexcept { return FDataSource; }
    // Binds to ASource (not owned) and shows its field.
    void SetDataSource(TDataSource* ASource);
    const std::string& DataField() const noexcept { return FDataField; }
    void SetDataField(const std::string& AFieldName);

    // The source's table, or nullptr.
    TMemDataTable* DataSet() const noexcept;
    // The field's index in the table, -1 when there is no open table or no such field.
    int FieldIndex() const;
    // Whether there is a field of a current row to show.
    bool CanShow() const;
    // The field of the current row, Null when there is none to show.
    TDAValue FieldValue() const;
    // The field's type (Integer when there is no field).
    TDAFieldType FieldType() const;
    // Writes AValue to the field of the current row, putting the table in edit state first
    // (an empty table gets a new row). EDatabaseError when the table is closed or has no such
    // field; nothing when no source or field is set.
    void WriteField(const TDAValue& AValue);

    void ActiveRowChanged() override;
    void RowsChanged() override;
    void FieldChanged(int AFieldIndex) override;
    void DataSourceDestroying(TDataSource* ASource) override;

private:
    TDBEditorControl& FControl;
    TDataSource* FDataSource = nullptr;
    std::string FDataField;
    bool FWriting = false;
};

// What every data-aware editor has: the binding, immediate post and the unposted change.
class TDBEditorControl {
public:
    TDBEditorControl();
    virtual ~TDBEditorControl();
    TDBEditorControl(const TDBEditorControl&) = delete;
    TDBEditorControl& operator=(const TDBEditorControl&) = delete;

    TDataBinding& DataBinding() noexcept { return FDataBinding; }
    const TDataBinding& DataBinding() const noexcept { return FDataBinding; }
    bool ImmediatePost() const noexcept { return FImmediatePost; }
    void SetImmediatePost(bool AValue) noexcept { FImmediatePost = AValue; }

    // The editor as a widget.
    virtual QWidget* BoundWidget() = 0;
    // The editor's change event (OnChange, OnClick for a radio group); nullptr for a label.
    virtual TNotifyEvent* ChangeEvent() = 0;
    // The editor's read-only side; nullptr for a label.
    virtual TEditorControl* Editor() = 0;

    // Whether the editor holds a change not yet written to the row.
    bool Modified() const noexcept { return FModified; }
    // Writes a change not yet written to the row (what leaving the editor does).
    void PostEditValue();
    // Shows the field of the current row, dropping any change not yet written.
    void UpdateDisplay();

protected:
    // Puts AValue (Null when there is nothing to show) into the editor.
    virtual void ShowFieldValue(const TDAValue& AValue) = 0;
    // The editor's value as the field stores it.
    virtual TDAValue EditFieldValue() const = 0;
    // A change of the editor's value: written at once with ImmediatePost, else remembered.
    // False while the field's value is being shown (the change event must not fire then).
    bool ValueChanged();
    bool Showing() const noexcept { return FShowing > 0; }

private:
    TDataBinding FDataBinding;
    bool FImmediatePost = false;
    bool FModified = false;
    int FShowing = 0;
};

// A data-aware kind over a plain editor with OnChange.
template <class TEditor>
class TDBChangeControl : public TEditor, public TDBEditorControl {
public:
    explicit TDBChangeControl(QWidget* AParent = nullptr)
        : TEditor(AParent) {}
    QWidget* BoundWidget() override { return this; }
    TNotifyEvent* ChangeEvent() override { return &this->OnChange; }
    TEditorControl* Editor() override { return this; }

protected:
    void DoChange() override {
        if (ValueChanged())
            TEditor::DoChange();
    }
    void focusOutEvent(QFocusEvent* AEvent) override;
};

class TDBTextEdit : public TDBChangeControl<TTextEdit> {
public:
    explicit TDBTextEdit(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

class TDBMaskEdit : public TDBChangeControl<TMaskEdit> {
public:
    explicit TDBMaskEdit(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

class TDBButtonEdit : public TDBChangeControl<TButtonEdit> {
public:
    explicit TDBButtonEdit(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

class TDBHyperlinkEdit : public TDBChangeControl<THyperlinkEdit> {
public:
    explicit TDBHyperlinkEdit(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

class TDBMemo : public TDBChangeControl<TMemo> {
public:
    explicit TDBMemo(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

// The field holds the text shown.
class TDBComboBox : public TDBChangeControl<TComboBox> {
public:
    explicit TDBComboBox(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

// The field holds the key of the chosen list row. A rebuild of the list never writes the field:
// the editor shows the field again once the items are there.
class TDBLookupComboBox : public TDBChangeControl<TLookupComboBox> {
public:
    explicit TDBLookupComboBox(QWidget* AParent = nullptr);
    void RebuildItems() override;

protected:
    void DoChange() override;
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

// The field holds the value of the chosen item; a rebuild of the items never writes it.
class TDBImageComboBox : public TDBChangeControl<TImageComboBox> {
public:
    explicit TDBImageComboBox(QWidget* AParent = nullptr);
    void RebuildItems() override;

protected:
    void DoChange() override;
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

class TDBSpinEdit : public TDBChangeControl<TSpinEdit> {
public:
    explicit TDBSpinEdit(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

class TDBCurrencyEdit : public TDBChangeControl<TCurrencyEdit> {
public:
    explicit TDBCurrencyEdit(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

// An empty edit is a Null field.
class TDBDateEdit : public TDBChangeControl<TDateEdit> {
public:
    explicit TDBDateEdit(QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

// A Null field shows unchecked.
class TDBCheckBox : public TDBChangeControl<TCheckBox> {
public:
    explicit TDBCheckBox(QWidget* AParent = nullptr);
    explicit TDBCheckBox(const QString& ACaption, QWidget* AParent = nullptr);

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

// The field holds the chosen item's value (its index when it has none); its change event is
// OnClick.
class TDBRadioGroup : public TRadioGroup, public TDBEditorControl {
public:
    explicit TDBRadioGroup(QWidget* AParent = nullptr);
    QWidget* BoundWidget() override { return this; }
    TNotifyEvent* ChangeEvent() override { return &OnClick; }
    TEditorControl* Editor() override { return this; }

protected:
    void DoClick() override;
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

template <class TEditor>
void TDBChangeControl<TEditor>::focusOutEvent(QFocusEvent* AEvent) {
    // Leaving the editor writes its change; a refused value is reported and stays in the editor.
    RunGuarded([this] { PostEditValue(); });
    TEditor::focusOutEvent(AEvent);
}

// Shows the field as text; never writes it.
class TDBLabel : public TLabel, public TDBEditorControl {
public:
    explicit TDBLabel(QWidget* AParent = nullptr);
    QWidget* BoundWidget() override { return this; }
    TNotifyEvent* ChangeEvent() override { return nullptr; }
    TEditorControl* Editor() override { return nullptr; }

protected:
    void ShowFieldValue(const TDAValue& AValue) override;
    TDAValue EditFieldValue() const override;
};

} // namespace vardell
