#pragma once
// The form over an object held in memory (an entity, a settings model, a part of a design): it
// loads the object into its controls (mLoadData, on every show) and stores the controls back
// (mSaveData), notices every change the user makes, and can disable all its editors at once.
// Descendants take their object in their own constructor and keep it; they supply the controls
// and the two copy operations, the framework the order in which they run.
//
// Every editor the form made whose change event (text-type edits, check boxes) or click event
// (radio buttons and groups, check groups) is still empty gets the form's change handler when the
// form is made, so any change of its value, also one made by code, marks the data changed.
// Events the descendant assigned itself are left alone. Changes while the form is being made or
// while a show loads the data never mark the data changed.

#include "forms/framework/Events.h"
#include "forms/framework/ufrmCustom.h"
#include "models/Memento.h"

#include <memory>

namespace vardell {

class TfrmCustomData : public TfrmCustom {
    Q_OBJECT
public:
    explicit TfrmCustomData(QWidget* AOwner = nullptr);

    static std::string StaticClassName() { return "TfrmCustomData"; }
    std::string ClassName() const override { return StaticClassName(); }

    bool DataChanged() const { return FDataChanged; }
    // Ignored while the form is being made or a show loads the data; otherwise stores AValue and
    // fires OnDataChange (for true and false alike).
    void SetDataChanged(bool AValue);
    const TNotifyEvent& OnDataChange() const { return mOnDataChange; }
    void SetOnDataChange(TNotifyEvent AValue) { mOnDataChange = std::move(AValue); }
    bool Enabled() const { return FEnabled; }
    bool DataLoaded() const { return FDataLoaded; }

    // --- virtual operations ---
    // Editors restore their object from FMemento.
    virtual void RevertChanges() {}
    // Copies the object into the controls; descendants call the inherited one last.
    virtual void mLoadData();
    // Copies the controls into the object; editors that save to the server call PersistData last.
    virtual void mSaveData() {}
    // Enables or disables every editor and button of the form.
    virtual void SetEnabled(bool AValue);
    // Checks that must pass before OK stores anything.
    virtual bool ValidateData() { return true; }
    // Runs when the data changed (the editor's OnDataChange).
    virtual void DoDataChange(QObject* ASender);
    // False switches the automatic change hooks off.
    virtual bool AutoHookChangeEvents() const { return true; }
    // Removes the validation marking; editors of entities then insert or update them.
    virtual void PersistData();
    // Gives every empty change or click event of the form's own editors the change handler.
    virtual void HookChangeEvents();
    // Reloads the controls from the object.
    virtual void LoadData();

    // Stores the controls into the object, when they were loaded.
    void SaveData();
    // Fires OnDataChange, unless the form is being made or a show loads the data.
    void NotifyDataChange();

protected:
    // HookChangeEvents (when AutoHookChangeEvents), with FCreating true until it ends.
    void CreateSteps() override;
    // The inherited show, then mLoadData with FShowing true (cleared also on an exception).
    void FormShow(QObject* ASender) override;

    // The change handler the hooks install: marks the data changed.
    void EditorChanged(QObject* ASender);

    TNotifyEvent mOnDataChange;
    bool FDataLoaded = false;
    bool FDataChanged = false;
    bool FEnabled = true;
    std::shared_ptr<IMemento> FMemento;
};

} // namespace vardell
