#pragma once
// The design editor's "Hardware Selector" tab: the design's part series (or, for a slider, its
// slider kit), the finish of all its parts and whether the hardware is placed automatically,
// with the design's own series editor below, in which the single positions are changed. Every
// change goes into the design at once; choosing a series, a kit or re-applying the series is
// one update of the design, whose recalculation places the series' parts. A finish only
// requotes the design: it is not recalculated.

#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/designer/ufrmPartSeriesData.h"
#include "forms/framework/Editors.h"

#include <string>

namespace vardell {

inline constexpr const char* rsReapplySeries =
    "Re-applying this series will remove all Auto-Added Hardware.\n\nAre you sure you wish to continue?";

class TfrmBOPartSeries : public TfrmBOShowerEditorBase {
    Q_OBJECT
public:
    TfrmBOPartSeries(QWidget* AOwner, TShower* AShower);
    ~TfrmBOPartSeries() override;

    static std::string StaticClassName() { return "TfrmBOPartSeries"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The controls from the design: the series or the kit, the finish, the automatic hardware
    // and the embedded editor, with the handlers detached.
    void LoadData() override;
    // Nested; the embedded editor's handlers too.
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;

    TfrmBOPartSeriesData* SeriesData() const { return FfrmBOPartSeriesData.get(); }

    // --- components ---
    TButton* btnReapplySeries;
    TButton* btnClearSeries;
    TLookupComboBox* cbxPartSeries;
    TLookupComboBox* cbxSliderKit;
    TLookupComboBox* cbxPartCatalogueFinish;
    TCheckBox* chkAutoPosition;
    TLayoutGroup* grpSeries;
    TLayoutItem* lciPartSeries;
    TLayoutItem* lciSliderKit;
    TLayoutItem* lciAutoPosition;
    TLayoutItem* lciPartCatalogueFinish;
    TLayoutGroup* grpSeriesForm;
    TLayoutItem* lciSeriesData;

protected:
    // The inherited step, then the series editor in its place and the series list set up.
    void AfterConstruction() override;

private:
    void AttachHandlers(bool AAttach);
    void PartSeriesChanged();
    void SliderKitChanged();
    void PartFinishChanged();
    void AutoPositionClicked();
    void ClearSeriesClicked();
    // Asks before the automatically added parts go when the design has parts; then, in one
    // update, removes them and turns the automatic hardware on.
    void ReapplySeries();
    // The kit's compatible fittings to the embedded editor.
    void GiveSliderKitToEditor(int AKitId);
    void FillPartFinishes();

    TFormPtr<TfrmBOPartSeriesData> FfrmBOPartSeriesData;
    int FEventHandleDisabledCount = 0;
};

} // namespace vardell
