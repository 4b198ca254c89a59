// What the design editor's benchmarks share: the demo back end's logged-in session with its
// table store, a paint counter, and a measured design with its hardware placed while it lives.
#pragma once

#include "cloud/SessionFixture.h"
#include "designer/DesignerServices.h"
#include "core/MemorySettingsStore.h"
#include "core/Registry.h"
#include "forms/framework/udtmSS.h"
#include "MeasuredDesign.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <memory>

namespace vardell::bench {

class TBenchSession : public TSessionWithStoreTest {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}
};

// Counts the paints of the watched widget.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget* AWidget) { AWidget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        if (AEvent->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(AWatched, AEvent);
    }
};

// The session, the per-user values, the lookups module and the measured design with hardware
// while it lives; the design's own services (catalogue, prices, part lists) are the benchmark's.
struct TBenchDesign {
    TBenchDesign(int APanels, bool AHeadSupport) {
        Session.Start();
        // The Builder tab's measure form keeps its Auto-Popup tick among the per-user values.
        SetSettingsStore(std::make_shared<TMemorySettingsStore>());
        dtmSS = &Module;
        Lists = std::make_unique<TBenchPartMasterLists>();
        Shower = MakeHardwareDesign(APanels, AHeadSupport);
    }
    ~TBenchDesign() {
        Shower.reset();
        SetDesignServices({});
        Lists.reset();
        dtmSS = nullptr;
        SetSettingsStore(nullptr);
        Session.Stop();
    }
    TBenchDesign(const TBenchDesign&) = delete;
    TBenchDesign& operator=(const TBenchDesign&) = delete;

    TBenchSession Session;
    TdtmSS Module;
    std::unique_ptr<TBenchPartMasterLists> Lists;
    std::unique_ptr<TShower> Shower;
};

} // namespace vardell::bench
