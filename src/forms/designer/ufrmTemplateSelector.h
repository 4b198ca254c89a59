#pragma once
// The dialog in which the user picks a template: the template browser fills it, without its
// toolbar and without the dialog's own OK/Cancel row. "Choose Template" or a double-click on a
// card or on the preview ends it with OK, "Close" with Cancel. The browser is shown a moment
// after the dialog, so the dialog is on the screen before the first cards are rendered.

#include "forms/framework/ufrmCustomDataEditor.h"

#include <string>

class QTimer;
class QWidget;

namespace vardell {

class TTemplate;
class TfrmTemplates;

class TfrmTemplateSelector : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    explicit TfrmTemplateSelector(QWidget* AOwner = nullptr);
    ~TfrmTemplateSelector() override;
    static std::string StaticClassName() { return "TfrmTemplateSelector"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The browser's selected template (with the chosen shower type), or nullptr.
    TTemplate* Template();
    TfrmTemplates* Templates() const noexcept { return FfrmTemplates; }

    QWidget* pnlMain = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool AutoSizeToContent() const override { return false; }
    void AfterConstruction() override;
    void FormShow(QObject* ASender) override;

private:
    void TimerFired();

    TfrmTemplates* FfrmTemplates = nullptr;
};

} // namespace vardell
