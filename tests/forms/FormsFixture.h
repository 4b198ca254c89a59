#pragma once
// A forms test against the demo back end over loopback: the logged-in session with its data cache
// loaded and the table store initialised, the way start-up makes them, and dialogs that the test
// answers.

#include "cloud/SessionFixture.h"
#include "data_access/MemDataTable.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace vardell {

// Every row of ATable through its filter, the fields AFields of each as text.
inline std::vector<std::vector<std::string>> RowsOf(TMemDataTable& ATable, const std::vector<std::string>& AFields) {
    std::vector<std::vector<std::string>> rows;
    for (ATable.First(); !ATable.Eof(); ATable.Next()) {
        std::vector<std::string> row;
        for (const std::string& field : AFields)
            row.push_back(ATable.FieldByName(field).AsString());
        rows.push_back(row);
    }
    return rows;
}

// An entity's Id as a table value, for the id column of a grid over entities.
inline TDAValue IdValue(const TVariant& AId) {
    const auto id = AId.AsOptionalInteger();
    return id ? TDAValue::Integer(*id) : TDAValue();
}

class TFormsTest : public TSessionWithStoreTest {
protected:
    void SetUp() override {
        TSessionWithStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        Cache->LoadCache();
        Asked = std::make_shared<TScriptedDialogs>();
        SetDialogs(Asked);
    }

    void TearDown() override {
        // What a form queued runs before the session goes.
        QCoreApplication::processEvents();
        SetDialogs(nullptr);
        TSessionWithStoreTest::TearDown();
    }

    // Runs what the event loop holds (queued calls, posted messages, zero timers).
    static void RunPending() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<TScriptedDialogs> Asked;
};

} // namespace vardell
