// The program's form factory opens the jobs area's windows under their navigation codes.

#include "forms/FormsFixture.h"

#include "app/Services.h"
#include "forms/framework/Editors.h"
#include "forms/jobs/ListDataSource.h"
#include "forms/jobs/ufrmCustomerList.h"
#include "forms/jobs/ufrmJobStatusList.h"
#include "forms/shell/FormFactory.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardell {
namespace {

// Drives a form factory, filled by RegisterFormMakers, along two ways of showing a window. One
// test queues an action that inspects and closes a modal dialog while the load call runs; the
// other hands over a parent widget and finds the page among its children. Both check that the
// navigation code is registered before loading, and compare the row count with the shared list's
// size.
class JobsNavigation : public TFormsTest {};

TEST_F(JobsNavigation, JobStatusesOpensTheJobStatusListAsAModalDialogWithItsCloseButton) {
    TFormFactory factory(Cache);
    RegisterFormMakers(factory, FContainer);
    ASSERT_TRUE(factory.IsRegistered(ncJobStatuses));
    std::string shownClass;
    bool closeVisible = false;
    // No list size equals -1, so the row check fails if the action never reads the grid.
    int rows = -1;
    Asked->ModalActions.push_back([&](QWidget* AForm) {
        auto* list = dynamic_cast<TfrmJobStatusList*>(AForm);
        if (!list)
            return static_cast<int>(mrNone);
        list->show();
        RunPending();
        shownClass = list->ClassName();
        closeVisible = list->btnClose->isVisible();
        rows = list->tvData->VisibleRecordCount();
        QTest::mouseClick(list->btnClose, Qt::LeftButton);
        return list->ModalResult();
    });
    factory.LoadFormJobStatusList();
    EXPECT_EQ(shownClass, "TfrmJobStatusList");
    EXPECT_TRUE(closeVisible);
    EXPECT_EQ(rows, static_cast<int>(JobStatusList()->size()));
    EXPECT_GT(rows, 0);
    // An empty queue shows that the load call took the action.
    EXPECT_TRUE(Asked->ModalActions.empty());
}

TEST_F(JobsNavigation, CustomersOpensTheCustomerPageInTheGivenPlace) {
    TFormFactory factory(Cache);
    RegisterFormMakers(factory, FContainer);
    ASSERT_TRUE(factory.IsRegistered(ncCustomers));
    QWidget place;
    place.resize(900, 600);
    factory.LoadFormCustomerList(&place);
    RunPending();
    auto* page = place.findChild<TfrmCustomerList*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "Customer Maintenance");
    EXPECT_EQ(page->ListDataSource()->RecordCount(), static_cast<int>(CustomerList()->size()));
    // The forms are closed while place still exists; declared after factory, it is destroyed
    // first.
    factory.CloseAllForms();
    RunPending();
}

} // namespace
} // namespace vardell
