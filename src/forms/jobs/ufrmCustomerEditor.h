#pragma once
// The editor of one customer (OK / Cancel), opened from the customer page and the Jobs page. The
// customer is the caller's object, edited in place; a snapshot taken at construction restores it
// on Cancel. OK stores the company number without leading and trailing blanks, inserts a new
// customer (and adds it to the program-wide list) or updates a stored one, and announces the
// change with the customer's index in the list. The customer's type is neither shown nor changed.

#include "entities/CustomerIntf.h"
#include "forms/framework/ufrmCustomDataEditor.h"
#include "forms/jobs/CustomerFields.h"

#include <memory>
#include <string>

namespace vardell {

class TContainer;

class TfrmCustomerEditor : public TfrmCustomDataEditor, public TCustomerFields {
    Q_OBJECT
public:
    // AContainer: where the services come from (nullptr: the program's).
    TfrmCustomerEditor(QWidget* AOwner, std::shared_ptr<ICustomer> ACustomer,
                       TContainer* AContainer = nullptr);
    ~TfrmCustomerEditor() override;

    static std::string StaticClassName() { return "TfrmCustomerEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    QWidget* GetControlForField(const std::string& AFieldName) override;
    void mLoadData() override;
    void mSaveData() override;
    void PersistData() override;
    void RevertChanges() override;

protected:
    void AfterConstruction() override;

private:
    std::shared_ptr<ICustomer> FCustomer;
    TContainer& FContainer;
};

} // namespace vardell
