#pragma once
// A test fixture that starts every test in the metric system and leaves the program-wide
// measuring system, and the inch-text hyphen choice, as it found them.

#include "core/UnitConversions.h"
#include "core/ZRValue.h"

#include <gtest/gtest.h>

namespace vardell {

class TMeasuringSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSaved.Assign(&DefaultMeasuringSystem());
        FSavedHyphen = HyphenateInches();
        DefaultMeasuringSystem().SetMetric(true);
        SetHyphenateInches(false);
    }
    void TearDown() override {
        DefaultMeasuringSystem().Assign(&FSaved);
        SetHyphenateInches(FSavedHyphen);
    }
    static void UseImperial() { DefaultMeasuringSystem().SetImperial(true); }

private:
    TDefaultMeasuringSystem FSaved;
    bool FSavedHyphen = false;
};

} // namespace vardell
