// The program-wide change messages: every connected receiver sees each posted message later, from
// the event loop, with its parameter, in posting order.
#include "forms/framework/AppNotifier.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vardell;

// Two receivers listen to the one shared notifier and note what reaches them; the queue is then
// run by hand, so the test can look both before and after delivery.
TEST(AppNotifier, EveryReceiverSeesEachPostedMessageLaterInPostingOrder) {
    std::vector<std::pair<int, qint64>> first;
    std::vector<std::pair<int, qint64>> second;
    // Declared after the vectors, so destroyed before them: the connections to the shared notifier
    // end while the vectors the lambdas write to still exist.
    QObject receiverA;
    QObject receiverB;
    QObject::connect(&TAppNotifier::Instance(), &TAppNotifier::Changed, &receiverA,
                     [&](int AMessage, qint64 AWParam) { first.emplace_back(AMessage, AWParam); });
    QObject::connect(&TAppNotifier::Instance(), &TAppNotifier::Changed, &receiverB,
                     [&](int AMessage, qint64 AWParam) { second.emplace_back(AMessage, AWParam); });

    PostAppMessage(cMsgCustomersChanged, 7);
    PostAppMessage(cMsgJobsChanged, cJobsNoFocusedRow);
    EXPECT_TRUE(first.empty()) << "posted, not sent";

    QCoreApplication::processEvents();
    // Written as plain numbers, so a changed constant fails here.
    const std::vector<std::pair<int, qint64>> expected = {{1225, 7}, {1226, 999999998}};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}
