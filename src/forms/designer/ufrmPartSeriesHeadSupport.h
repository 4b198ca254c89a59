#pragma once
// The head support of a part series: whether it is used, its kind (header, clamps, channel,
// support bar, glass lid, slider track) and the catalogue part that does it. The catalogue
// version edits a series in place and marks the data changed; the design version edits the part
// series of an open design, each change one update of the design, which then recalculates (the
// automatic hardware applies the head support). A slider design offers only "Slider Track" and
// nothing done in the frame changes it.
//
// The frame shows three rows ("Use Head Support", "Type", "Fitting", the last two indented);
// SetupHorizontalLayout puts the three controls in one row without captions, as the designer's
// tool bar shows them.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomData.h"

#include "core/Types.h"

#include <functional>
#include <string>

namespace vardell {

class TPartSeries;
class TSeriesHeadSupport;
class TShower;

inline constexpr int cHeadSupportIndent = 21;

class TfrmPartSeriesHeadSupport : public TfrmCustomData {
    Q_OBJECT
public:
    // ASeries is not owned; it must outlive the frame.
    TfrmPartSeriesHeadSupport(QWidget* AOwner, TPartSeries* ASeries);

    static std::string StaticClassName() { return "TfrmPartSeriesHeadSupport"; }
    std::string ClassName() const override { return StaticClassName(); }
    bool AutoSizeToContent() const override { return true; }

    virtual TPartSeries* Series() const { return FSeries; }

    // The box from the position's tick, the type, the fitting list for that type and the
    // position's part (empty when it has none or the list does not offer it).
    void mLoadData() override;
    // The type, then the position from the fitting with the box as its tick.
    void mSaveData() override;

    // The three controls in one row, without captions and indents.
    void SetupHorizontalLayout();

    // The fitting list offers the parts that do the head support type of the series.
    void SetupFittingList();

    // --- components ---
    TCheckBox* chkHeadSupport;
    TImageComboBox* cbxHeadSupportType;
    TLookupComboBox* cbxHeadSupport;
    TLayoutItem* lciHeadSupportBox;
    TLayoutGroup* grpHeadSupportType;
    TLayoutItem* lciHeadSupportTypeIndent;
    TLayoutItem* lciHeadSupportType;
    TLayoutGroup* grpHeadSupportFitting;
    TLayoutItem* lciHeadSupportIndent;
    TLayoutItem* lciHeadSupport;

protected:
    // The inherited steps, then the captions lined up.
    void AfterConstruction() override;
    // The type chosen becomes the series' type; the fitting empties and is disabled for a glass
    // lid and a slider track.
    virtual void cbxHeadSupportTypePropertiesChange();
    // No fitting (empty text or value) clears the position; otherwise the fitting's part is
    // taken and the position becomes ticked when it was not, else takes ASelected.
    virtual void SaveHeadSupport(TSeriesHeadSupport& APosition, TLookupComboBox& AFitting,
                                 TCheckBox* ABox, bool ASelected);

    // What the controls' changes do; the catalogue version marks the data changed (a type
    // change after applying it).
    virtual void HeadSupportBoxChanged();
    virtual void HeadSupportTypeChanged();
    virtual void HeadSupportFittingChanged();
    // Gives the three controls their handlers (AAttach) or takes them away.
    void AttachHandlers(bool AAttach);

    THeadSupportType ChosenType() const;

private:
    TPartSeries* FSeries;
};

// The design version: the series is the design's, every handler one update of the design.
class TfrmBOPartSeriesHeadSupport : public TfrmPartSeriesHeadSupport {
    Q_OBJECT
public:
    // AShower is not owned; it must outlive the frame.
    TfrmBOPartSeriesHeadSupport(QWidget* AOwner, TShower* AShower);

    static std::string StaticClassName() { return "TfrmBOPartSeriesHeadSupport"; }
    std::string ClassName() const override { return StaticClassName(); }

    TPartSeries* Series() const override;
    TShower* Shower() const noexcept { return FShower; }

    // Nested: the handlers come back when the outermost caller is done.
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;
    // The load with the handlers detached.
    void LoadData() override;

protected:
    void AfterConstruction() override;
    void HeadSupportBoxChanged() override;
    void HeadSupportTypeChanged() override;
    void HeadSupportFittingChanged() override;

private:
    // AStep in one update of the design, with the handlers detached around it.
    void DetachedInUpdate(const std::function<void()>& AStep);

    TShower* FShower;
    int FEventHandleDisabledCount = 0;
};

} // namespace vardell
