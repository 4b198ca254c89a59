#pragma once
// "Edit Imperial & Metric": the dialog of the dual-unit measurement edit, where a value's metric and
// imperial parts are set independently or derived from each other. It edits the caller's value
// and writes both parts on OK, or neither when one of the texts cannot be read.

#include <QDialog>

class QPushButton;
class QShowEvent;

namespace vardell {

class TButtonEdit;
class TLayoutControl;
class TLayoutItem;
class TLayoutLookAndFeel;
class TZRValue;

class TfrmZRValueEdit : public QDialog {
    Q_OBJECT
public:
    // AValue is the caller's value (not owned); it must outlive the dialog.
    TfrmZRValueEdit(QWidget* AOwner, TZRValue* AValue);
    ~TfrmZRValueEdit() override;

    TLayoutLookAndFeel* lafSkinWithRootBorders;
    TLayoutControl* LayoutControl;
    TLayoutItem* lciImperial;
    TLayoutItem* lciMetric;
    TButtonEdit* edtValueImperial;
    TButtonEdit* edtValueMetric;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // The imperial edit's button: the imperial text derived from the metric text. A text that
    // cannot be read only beeps.
    void edtValueImperialButtonClick();
    // The metric edit's button: the metric text derived from the imperial text.
    void edtValueMetricButtonClick();
    // Reads both texts, metric first (EkwValidationException "Please enter a value in whole MM",
    // then "Please enter a value in 1/16 of an inch"); only when both are read are both written
    // and the dialog closed with OK.
    void btnOkClick();

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();
    double ReadMetricText() const;
    double ReadImperialText() const;

    TZRValue* FValue;
};

} // namespace vardell
