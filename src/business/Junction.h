#pragma once
// The joint of two neighbouring panels of a design: its plan angle, how the glass meets and
// the mitre cut on each of the two edges.

#include "core/DBObjects.h"
#include "core/Types.h"
#include "models/ShowerDefaultsIntf.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

class TEdge;
class TGlassPanel;
class TShower;

inline constexpr const char* rsBadIntersectionType = "Bad intersection type!";

class TJunction : public TIndexedDBObject {
public:
    // Without a shower: a placeholder a reader fills. Enabled, no panels, mitres 0, angle 0,
    // intersection 0 until the shower sets them.
    explicit TJunction(TShower* AParent = nullptr,
                       std::shared_ptr<IJunctionDefaults> AJunctionDefaults = nullptr);
    TJunction(const TJunction&) = delete;
    TJunction& operator=(const TJunction&) = delete;
    ~TJunction() override;

    std::string ClassName() const override { return "TJunction"; }

    TShower* Parent() const noexcept { return FParent; }

    double Angle() const noexcept { return FAngle; }
    // Inside a shower update: stores the angle; when it turns the junction from or to
    // straight every other junction is recalculated (seeing the new angle); then this
    // junction is recalculated. Nothing when the angle does not change.
    void SetAngle(double AValue);
    // Stores the angle only (the shower's layout editing and the readers).
    void StoreAngle(double AValue) noexcept { FAngle = AValue; }
    std::string AngleText() const;
    TShowerConfiguration Configuration() const noexcept;

    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool AValue) noexcept { FEnabled = AValue; }

    TGlassPanel* LeftPanel() const noexcept { return FLeftPanel; }
    TGlassPanel* RightPanel() const noexcept { return FRightPanel; }
    // Also links the panel back (its RightJunction / LeftJunction); nullptr stores nullptr.
    void SetLeftPanel(TGlassPanel* AValue);
    void SetRightPanel(TGlassPanel* AValue);

    double LeftPanelMitre() const noexcept { return FLeftPanelMitre; }
    double RightPanelMitre() const noexcept { return FRightPanelMitre; }
    void SetLeftPanelMitre(double AValue);
    void SetRightPanelMitre(double AValue);

    bool SplitDimensions() const noexcept { return FSplitDimensions; }
    void SetSplitDimensions(bool AValue);

    // The stored intersection; 0 (TJunctionIntersection{}) until the shower sets it.
    TJunctionIntersection Intersection() const noexcept { return FIntersection; }
    // Stores it and applies it to the mitres, inside a shower update. An overlap on a
    // straight junction raises EkwException "Bad intersection type!".
    void SetIntersection(TJunctionIntersection AValue);

    bool IsStraight() const noexcept { return FAngle == 180; }
    bool IsSquare() const noexcept { return FAngle == 90 || FAngle == 270; }
    bool IsQuadrant() const noexcept { return FAngle == 135 || FAngle == 225; }
    bool IsBetweenQuadrantAndStraight() const noexcept { return FAngle >= 125 && FAngle <= 235; }
    bool IsInverse() const noexcept { return FAngle > 180; }
    bool IsDoubleDoorJunction() const;
    bool IsDoorJunction() const;
    bool IsGlassJunction() const { return !IsDoorJunction(); }
    bool IsInteresting() const noexcept;
    bool CanModifyMitres() const noexcept { return FIntersection == TJunctionIntersection::NoOverlapMiter; }
    bool CanModifySplitDimensions() const noexcept { return IsStraight(); }

    // Recomputes the default intersection from the panels and applies it.
    void Recalculate();

    // The panel Index values read from "LeftPanelIndex" / "RightPanelIndex" until the
    // shower links the real panels; empty when absent.
    std::optional<int> LeftPanelIndexRead() const noexcept { return FLeftPanelIndexRead; }
    std::optional<int> RightPanelIndexRead() const noexcept { return FRightPanelIndexRead; }
    void ForgetPanelIndexesRead() noexcept;

    // "Id", "Index", "Angle", "Enabled", "Intersection", "LeftPanelMitre",
    // "RightPanelMitre", "SplitDimensions", "LeftPanelIndex", "RightPanelIndex". The six
    // plain attributes are required on reading; the intersection is range-checked (0 allowed),
    // and an overlap on a straight junction is refused as SetIntersection refuses it.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    // The transom panel edge that follows the left panel's right edge / the right panel's
    // left edge; nullptr when there is none.
    TEdge* LeftTransomEdge() const;
    TEdge* RightTransomEdge() const;

    TShower* FParent;
    std::shared_ptr<IJunctionDefaults> FJunctionDefaults;
    bool FEnabled = true;
    bool FSplitDimensions = false;
    double FAngle = 0;
    double FLeftPanelMitre = 0;
    double FRightPanelMitre = 0;
    TJunctionIntersection FIntersection{};
    TGlassPanel* FLeftPanel = nullptr;
    TGlassPanel* FRightPanel = nullptr;
    std::optional<int> FLeftPanelIndexRead;
    std::optional<int> FRightPanelIndexRead;
};

// The shower's owning junction list, in chain order.
class TShowerJunctionList : public TIndexedDBObjectList<TJunction> {
public:
    TShowerJunctionList(TShower* AParent, std::shared_ptr<IJunctionDefaults> AJunctionDefaults);

    TShower* Parent() const noexcept { return FParent; }
    const std::shared_ptr<IJunctionDefaults>& JunctionDefaults() const noexcept { return FJunctionDefaults; }
    int InterestingCount() const;

    // One "Junction" child per junction; reading keeps the document's Index values.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::unique_ptr<TJunction> CreateItem(TXmlNode AChild) override;

private:
    TShower* FParent;
    std::shared_ptr<IJunctionDefaults> FJunctionDefaults;
};

} // namespace vardell
