#pragma once
// The program's shower templates: three per row of the built-in table (one per door type),
// 333 in all, in one list for the whole program. A template turns a design into its layout and
// draws a simple 3D picture of itself for the template browser.

#include "core/BaseObjects.h"
#include "core/DoorType.h"
#include "core/Draw.h"
#include "core/Types.h"
#include "geometry/unit3DObjects.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TShower;
class TTemplate;

// The invisible frame of one drawn template panel; the next panel's frame starts at Width along
// its X axis.
class TGLTemplatePanel : public T3DDummyCube {
public:
    using T3DDummyCube::T3DDummyCube;
    int Width() const noexcept { return FWidth; }
    void SetWidth(int AValue) noexcept { FWidth = AValue; }

private:
    int FWidth = 0;
};

class TTemplateBasePanel {
public:
    explicit TTemplateBasePanel(TTemplate& AParent);
    TTemplateBasePanel(const TTemplateBasePanel&) = delete;
    TTemplateBasePanel& operator=(const TTemplateBasePanel&) = delete;
    virtual ~TTemplateBasePanel() = default;

    // The class name, for the debug text.
    virtual std::string ClassName() const = 0;
    // Builds the panel's picture into AParentFrame and returns its frame; the base makes an empty
    // frame owned by AParentFrame.
    virtual T3DDummyCube& CreateGLPanel(T3DDummyCube& AParentFrame, bool ASwingDoor);
    // The configuration with which the panel joins its left neighbour in a design; the base
    // answers the template's.
    virtual TShowerConfiguration GetJoinConfiguration(TShowerConfiguration AConfiguration) const;
    // The design's panel type for this kind.
    virtual TPanelType GetPanelType() const = 0;
    virtual bool IsDoor() const { return false; }
    virtual bool IsReturn() const { return false; }
    virtual bool IsSide() const { return false; }
    virtual bool HasNib() const { return false; }

    // Keeps the material library and the gap, then CreateGLPanel.
    T3DDummyCube& DrawPanel(T3DDummyCube& AParentFrame, const T3DMaterialLibrary& AMatLib, int APanelGap,
                            bool ASwingDoor);
    bool IsFirst() const;
    bool IsLast() const;
    // nullptr for the last panel.
    TTemplateBasePanel* GetNext() const;
    // Moves APoint by the panel's width in the direction AAngle (degrees, anticlockwise from +X)
    // and returns it.
    TPointDouble TranslateExtents(TPointDouble APoint, double AAngle) const;

    TTemplate& Parent() const noexcept { return FParent; }
    // The values of the last drawing (0 before the first).
    const T3DMaterialLibrary* MatLib() const noexcept { return FMatLib; }
    int PanelGap() const noexcept { return FPanelGap; }
    int Width() const noexcept { return FWidth; }
    double TurnAngle() const noexcept { return FTurnAngle; }

protected:
    // The frame of a drawn panel: a TGLTemplatePanel in AParentFrame at the parent panel's
    // width, AWidth long, turned by ATurnAngle.
    TGLTemplatePanel& AddFrame(T3DDummyCube& AParentFrame, int AWidth, double ATurnAngle);
    // The turn of a return kind: by the template's corner angle.
    double ReturnTurnAngle() const;

    TTemplate& FParent;
    const T3DMaterialLibrary* FMatLib = nullptr;
    int FPanelGap = 0;
    int FWidth = 0;
    double FTurnAngle = 0;
};

class TTemplateList;

class TTemplate : public TkwBusinessObjectBase {
public:
    TTemplate() = default;
    std::string ClassName() const override { return "TTemplate"; }

    TDoorType DoorType() const noexcept { return FDoorType; }
    TShowerConfiguration Configuration() const noexcept { return FConfiguration; }
    const std::vector<std::unique_ptr<TTemplateBasePanel>>& Panels() const noexcept { return FPanels; }
    // -1 for every built-in template.
    int DBTemplateId() const noexcept { return FDBTemplateId; }
    // The sum of the panels' turn angles of the last drawing.
    double TotalAngle() const;
    TShowerType ShowerType() const noexcept { return FShowerType; }
    void SetShowerType(TShowerType AValue) noexcept { FShowerType = AValue; }
    bool IsSliderCompatible() const noexcept { return FIsSliderCompatible; }
    // The turn angles up to and including the first door (all of them without a door).
    double AngleToDoor() const;
    // 90 for a square corner, 45 for a quadrant, else 0.
    double ConfigAngle() const;

    // Replaces the design's content with the template's layout, in one update.
    void GenerateShower(TShower& AShower) const;
    // Replaces AParent's children with the template's picture. AMatLib holds "matGlass" and
    // "matHardware". AScene, when given, is updated once.
    void DrawTo(T3DDummyCube& AParent, const T3DMaterialLibrary& AMatLib, int APanelGap, bool ASwingDoor,
                T3DScene* AScene = nullptr);
    // The plan extents of the last drawing.
    TkwWorldExtents GetMaxExtents() const;
    // The panels' class names, each followed by CR LF.
    std::string GetDebugText() const;

private:
    friend class TTemplateList;

    TDoorType FDoorType = cDoorLeft;
    TShowerConfiguration FConfiguration = TShowerConfiguration::scCustom;
    std::vector<std::unique_ptr<TTemplateBasePanel>> FPanels;
    int FDBTemplateId = -1;
    TShowerType FShowerType = TShowerType::stSwing;
    bool FIsSliderCompatible = false;
};

// The 333 templates: for row r (from 1) and door type d, index 3 x (r - 1) + (d - 1).
class TTemplateList {
public:
    TTemplateList();
    TTemplateList(const TTemplateList&) = delete;
    TTemplateList& operator=(const TTemplateList&) = delete;

    std::size_t Count() const noexcept { return FItems.size(); }
    // EkwDeveloperException outside 0 .. Count - 1.
    TTemplate& Item(std::size_t AIndex) const;

private:
    std::vector<std::unique_ptr<TTemplate>> FItems;
};

// The program's template list, resolved from the service container on first use.
TTemplateList& TemplateList();

// The panel object for a kind of the built-in table, owned by ATemplate.
std::unique_ptr<TTemplateBasePanel> MakeTemplatePanel(TTemplatePanelType AKind, TTemplate& ATemplate);

} // namespace vardell
