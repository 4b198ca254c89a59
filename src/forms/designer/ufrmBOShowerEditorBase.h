#pragma once
// The base of the design editor's tabs: a form over the editor window's shower (not owned) that
// observes it from construction to destruction and rebuilds itself from it after every
// completed change (Update runs LoadData). A tab changes the shower directly, inside an update
// bracket, and so also receives the notification its own change causes; it detaches its control
// handlers while it fills its controls (DisableEventHandlers / EnableEventHandlers), so that
// filling them writes nothing back.
//
// DataChanged with OnDataChange tells the editor window that the tab changed something of its
// own (the quote tab's figures); setting it while the tab is being made, shown or loaded is
// ignored.

#include "business/Observer.h"
#include "forms/framework/Events.h"
#include "forms/framework/ufrmCustom.h"

#include <string>

namespace vardell {

class TShower;

class TfrmBOShowerEditorBase : public TfrmCustom, public IqvObserver {
    Q_OBJECT
public:
    TfrmBOShowerEditorBase(QWidget* AOwner, TShower* AShower);
    ~TfrmBOShowerEditorBase() override;

    static std::string StaticClassName() { return "TfrmBOShowerEditorBase"; }
    std::string ClassName() const override { return StaticClassName(); }

    TShower* Shower() const noexcept { return FShower; }

    bool DataChanged() const noexcept { return FDataChanged; }
    // Ignored while the form is being made, shown or loaded; otherwise stores AValue and fires
    // OnDataChange.
    void SetDataChanged(bool AValue);
    const TNotifyEvent& OnDataChange() const { return FOnDataChange; }
    void SetOnDataChange(TNotifyEvent AValue) { FOnDataChange = std::move(AValue); }

    // The observer entry: the tab's Update.
    void Update(TkwInterfacedObject* ASubject) override;
    // Runs LoadData.
    virtual void Update();
    // Rebuilds the tab from the shower; empty in the base.
    virtual void LoadData() {}

protected:
    // The inherited steps; the form counts as being made until they end.
    void CreateSteps() override;
    // The inherited step, then the tab attaches itself to the shower.
    void AfterConstruction() override;
    // The inherited show with the Showing flag set.
    void FormShow(QObject* ASender) override;

    TShower* FShower;
    TNotifyEvent FOnDataChange;
    bool FDataChanged = false;

private:
    bool FLoading = false;
    bool FAttached = false;
};

} // namespace vardell
