#pragma once
// The editor of one job status (OK / Cancel): its description, sort order and the active and
// completed flags. The status is the caller's object, edited in place; a snapshot taken at
// construction restores it on Cancel. OK inserts a new status (and adds it to the program-wide
// list) or updates a stored one, sorts the list by sort order and announces the change with the
// status's index in the sorted list.

#include "entities/JobStatusIntf.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <memory>
#include <string>

namespace vardell {

class TContainer;
class TCheckBox;
class TSpinEdit;
class TTextEdit;

class TfrmJobStatusEditor : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    // AContainer: where the services come from (nullptr: the program's).
    TfrmJobStatusEditor(QWidget* AOwner, std::shared_ptr<IJobStatus> AJobStatus,
                        TContainer* AContainer = nullptr);
    ~TfrmJobStatusEditor() override;

    static std::string StaticClassName() { return "TfrmJobStatusEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // --- components ---
    TLayoutGroup* grpDetails;
    TTextEdit* edtDescription;
    TSpinEdit* edtSortOrder;
    TCheckBox* chkActive;
    TCheckBox* chkCompleted;
    // Hidden: the value passes through unchanged.
    TCheckBox* chkAllowJobChanges;
    TLayoutItem* lciAllowJobChanges;

    QWidget* GetControlForField(const std::string& AFieldName) override;
    void mLoadData() override;
    void mSaveData() override;
    void PersistData() override;
    void RevertChanges() override;

protected:
    void AfterConstruction() override;

private:
    std::shared_ptr<IJobStatus> FJobStatus;
    TContainer& FContainer;
};

} // namespace vardell
