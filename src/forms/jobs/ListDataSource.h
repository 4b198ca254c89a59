#pragma once
// The grids' data sources over the program-wide entity lists (jobs, customers, job statuses): the
// list is shared, not copied, so a refill the data cache makes in place shows on the next
// DataChanged. Each data source answers a cell by the entity's getter of a numbered column (the
// first, 0, is the hidden id column of every list page); a page adds its grid columns naming the
// column of the data source each one shows. The values are read-only.
//
// Jobs: 0 Id (Null for a job not yet stored), 1 JobNumber (Null without one), 2 JobName,
// 3 CustomerId (Null without one), 4 StatusId, 5 PurchaseOrderNumber, 6 ReferenceNumber,
// 7 Location, 8 Description, 9 DateEntered (stored in UTC, given in local time; Null without
// one). Customers: 0 Id, 1 the customer type's ordinal, 2 CompanyNumber, 3 CompanyName,
// 4 ContactName, 5 Phone, 6 Mobile, 7 Fax, 8 Email, 9 Notes. Job statuses: 0 Id, 1 SortOrder,
// 2 Description, 3 IsDefault, 4 IsActive, 5 IsCompleted, 6 AllowJobChanges. Any other column, and
// a record outside the list, has no value (Null).

#include "entities/CustomerIntf.h"
#include "entities/JobIntf.h"
#include "entities/JobStatusIntf.h"
#include "forms/framework/GridModels.h"

#include <memory>
#include <vector>

namespace vardell {

template <class T>
class TListDataSource : public TEntityListModel<T> {
public:
    using TList = typename TEntityListModel<T>::TList;

    explicit TListDataSource(std::shared_ptr<TList> AList, QObject* AParent = nullptr)
        : TEntityListModel<T>(AParent) {
        this->SetList(std::move(AList));
    }

    // Adds a grid column that shows the data source's column ASourceColumn.
    int AddSourceColumn(const TGridColumn& AColumn, int ASourceColumn) {
        return this->AddColumn(
            AColumn, [this, ASourceColumn](const T& AEntity) { return ColumnValue(AEntity, ASourceColumn); });
    }

    // The value of the data source's column AColumn for AEntity.
    virtual TDAValue ColumnValue(const T& AEntity, int AColumn) const = 0;
};

class TJobListDataSource : public TListDataSource<IJob> {
public:
    using TListDataSource<IJob>::TListDataSource;
    TDAValue ColumnValue(const IJob& AJob, int AColumn) const override;
};

class TCustomerListDataSource : public TListDataSource<ICustomer> {
public:
    using TListDataSource<ICustomer>::TListDataSource;
    TDAValue ColumnValue(const ICustomer& ACustomer, int AColumn) const override;
};

class TJobStatusListDataSource : public TListDataSource<IJobStatus> {
public:
    using TListDataSource<IJobStatus>::TListDataSource;
    TDAValue ColumnValue(const IJobStatus& AStatus, int AColumn) const override;
};

} // namespace vardell
