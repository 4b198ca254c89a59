#pragma once
// The tree of view objects every 2D picture is drawn from. A view object names its layer and
// places itself relative to its neighbours: a child starts where its previous sibling ends, and
// the first child where its parent starts. Containers own their children and draw them in list
// order, only while their own layer is visible; a root view measures the canvas's text metrics
// before it draws and is the subject its windows watch.

#include "business/Observer.h"
#include "core/DualMode.h"
#include "core/InterfacedObject.h"
#include "core/Xml.h"
#include "views/Draw2D.h"
#include "views/Layers.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TAbstractViewBase;
class TCutoutViewBase;
class TEdgeViewBase;
class TGlassPanelViewBase;
class TJunctionViewBase;
class TOutageView;
class TPanelCornerView;
class TPanelEdgeView;
class TkwViewObjectContainer;
class TkwViewObjectList;
class TShower;

// Text metrics measured by each root view from its canvas before it draws, read by the
// dimension, text and outage views in the current measuring system. A drawing measured before
// its root has drawn sees the values of the previous drawing.
extern TkwDualModeValue TextWidthM;
extern TkwDualModeValue TextHeightM;
extern TkwDualModeValue ArrowSize;
extern TkwDualModeValue HalfArrowSize;
extern TkwDualModeValue DoubleTextHeight;

inline constexpr int PlanThicknessScale = 3;

class TkwViewObjectBase : public TkwInterfacedObject, public IDraw2D {
public:
    // AOwner is the logical owner (nullptr for a root); the object belongs to the list it is
    // added to, which may be another object's.
    explicit TkwViewObjectBase(TkwViewObjectBase* AOwner);
    TkwViewObjectBase(const TkwViewObjectBase&) = delete;
    TkwViewObjectBase& operator=(const TkwViewObjectBase&) = delete;
    ~TkwViewObjectBase() override = default;

    virtual std::string ClassName() const { return "TkwViewObjectBase"; }

    virtual TPointDouble BottomLeft() const = 0;
    virtual TPointDouble BottomRight() const = 0;
    virtual TPointDouble TopLeft() const = 0;
    virtual TPointDouble TopRight() const = 0;
    virtual double BoundsHeight() const;
    virtual double BoundsWidth() const;
    // The nearest root view up the owner chain; a root without an owner answers itself.
    virtual TAbstractViewBase* ShowerViewOwner() const;
    // The nearest edge view, outage view or glass panel view up the owner chain, or nullptr.
    virtual TEdgeViewBase* EdgeViewOwner() const;
    virtual TOutageView* OutageViewOwner() const;
    virtual TGlassPanelViewBase* PanelViewOwner() const;
    virtual TCutoutViewBase* CutoutViewOwner() const;
    virtual TPanelCornerView* PanelCornerOwner() const;
    virtual TPanelEdgeView* PanelEdgeOwner() const;
    virtual TJunctionViewBase* JunctionViewOwner() const;
    // The parent's layer; without a parent EkwDeveloperException naming the class.
    virtual TLayerType LayerType() const;
    // Something drawn that lies under AObject, or nullptr.
    virtual TkwViewObjectBase* GetObjectUnderMe(IVirtual2DCanvas& ACanvas, TkwViewObjectBase* AObject);
    virtual bool OverlapAsWhole() const { return false; }
    virtual bool IsScaled() const { return true; }
    virtual void WriteXml(TXmlNode ANode) const;
    virtual TkwViewObjectBase* GetObjectAtXY(double AX, double AY);
    virtual double Length() const = 0;
    virtual double Height() const = 0;
    // (0, 0) in no list; the parent's start when first in its list; else the previous sibling's end.
    virtual TPointDouble StartPoint() const;
    virtual TPointDouble EndPoint() const = 0;
    virtual double Rotation() const = 0;
    virtual TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const = 0;
    virtual double HeightRotation() const { return 0; }
    virtual double LengthRotation() const { return Rotation(); }
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    TkwViewObjectBase* Owner() const { return FOwner; }
    TkwViewObjectList* InList() const { return FInList; }
    TkwViewObjectContainer* Parent() const;

    bool HitTest(double AX, double AY) const;
    // The index in the list that holds the object; -1 in no list.
    int MyIndex() const;
    bool IsFirst() const { return MyIndex() == 0; }
    bool IsLast() const;
    // The siblings around the object, the list taken as a ring; nullptr in no list.
    TkwViewObjectBase* Next() const;
    TkwViewObjectBase* Prev() const;
    // The debug XML of the object and everything below it.
    std::string ToString() const;

protected:
    // The nearest owner of the class T up the owner chain, or nullptr.
    template <class T>
    T* NearestOwner() const {
        for (TkwViewObjectBase* owner = FOwner; owner != nullptr; owner = owner->FOwner) {
            if (auto* found = dynamic_cast<T*>(owner)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class TkwViewObjectList;
    TkwViewObjectBase* FOwner;
    mutable TAbstractViewBase* FShowerViewOwner = nullptr;
    mutable bool FShowerViewOwnerAssigned = false;
    TkwViewObjectList* FInList = nullptr;
};

// The children of a container, owned by the list.
class TkwViewObjectList {
public:
    explicit TkwViewObjectList(TkwViewObjectContainer* AOwner)
        : FOwner(AOwner) {}
    TkwViewObjectList(const TkwViewObjectList&) = delete;
    TkwViewObjectList& operator=(const TkwViewObjectList&) = delete;

    TkwViewObjectContainer* Owner() const { return FOwner; }
    TkwViewObjectContainer* Parent() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TkwViewObjectBase* Items(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)).get(); }
    int IndexOf(const TkwViewObjectBase* AValue) const;

    // Appends the object, which the list then owns, and answers it. An object already in a
    // list raises EkwDeveloperException and stays with the list that holds it.
    template <class T>
    T* Add(std::unique_ptr<T> AValue) {
        T* value = AValue.get();
        Insert(Count(), std::unique_ptr<TkwViewObjectBase>(std::move(AValue)));
        return value;
    }
    TkwViewObjectBase* Insert(int AIndex, std::unique_ptr<TkwViewObjectBase> AValue);
    // Frees every child.
    void Clear();
    void Delete(int AIndex);

private:
    TkwViewObjectContainer* FOwner;
    std::vector<std::unique_ptr<TkwViewObjectBase>> FItems;
};

// A leaf: it spans from its start point by its length and, when it includes its height, by its
// height.
class TkwViewObject : public TkwViewObjectBase {
public:
    using TkwViewObjectBase::TkwViewObjectBase;

    std::string ClassName() const override { return "TkwViewObject"; }
    TPointDouble BottomLeft() const override;
    TPointDouble BottomRight() const override;
    TPointDouble TopLeft() const override;
    TPointDouble TopRight() const override;
    double Length() const override { return 0; }
    double Height() const override { return 0; }
    // The owner's rotation, else the parent's, else 0.
    double Rotation() const override;
    TPointDouble EndPoint() const override;
    // The box of the start and end points when the layer is visible, else the zero box.
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    virtual bool EndPointIncludesHeight() const { return true; }
};

class TkwViewObjectContainer : public TkwViewObjectBase {
public:
    explicit TkwViewObjectContainer(TkwViewObjectBase* AOwner);
    ~TkwViewObjectContainer() override;

    std::string ClassName() const override { return "TkwViewObjectContainer"; }
    TkwViewObjectList& Children() { return *FChildren; }
    const TkwViewObjectList& Children() const { return *FChildren; }

    // The corners of the children's corners; (0, 0) without children, whatever is visible.
    TPointDouble BottomLeft() const override;
    TPointDouble BottomRight() const override;
    TPointDouble TopLeft() const override;
    TPointDouble TopRight() const override;
    double Length() const override;
    double Height() const override;
    // The parent's rotation, 0 without a parent.
    double Rotation() const override;
    TPointDouble EndPoint() const override;
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    TkwViewObjectBase* GetObjectUnderMe(IVirtual2DCanvas& ACanvas, TkwViewObjectBase* AObject) override;
    void WriteXml(TXmlNode ANode) const override;
    // Each child in list order while the container's layer is visible; the layer is popped
    // also when a child raises.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

private:
    std::unique_ptr<TkwViewObjectList> FChildren;
};

// The root of a picture: it watches the design, rebuilds its tree on each notification and
// tells its own observers once the rebuilding is done.
class TAbstractViewBase : public TkwViewObjectContainer, public IqvObserver, public IqvSubject {
public:
    TAbstractViewBase()
        : TkwViewObjectContainer(nullptr) {}

    std::string ClassName() const override { return "TAbstractViewBase"; }
    double Length() const override { return 0; }
    double Rotation() const override { return 0; }
    TPointDouble StartPoint() const override { return TPointDouble{}; }
    TkwViewObjectBase* GetObjectAtXY(double /*AX*/, double /*AY*/) override { return nullptr; }
    // The children's box, widened by 5 % of its width on each side and 5 % of its height at top
    // and bottom while the root's layer is visible.
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    // Measures the text metrics, then draws as a container.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    // Clears the tree; subclasses add their children after calling it.
    void Update(TkwInterfacedObject* ASubject) override;
    void Attach(IqvObserver* AObserver) override;
    void Detach(IqvObserver* AObserver) override;
    void BeginUpdate() override { ++FUpdateCount; }
    void EndUpdate() override;
    void Notify() override;
    int ObserverCount() const { return static_cast<int>(FObservers.size()); }

private:
    std::vector<IqvObserver*> FObservers;
    int FUpdateCount = 0;
};

// Runs ADraw between a successful PushLayerVisible of the layer and its PopLayer, which runs also
// when ADraw raises; on a hidden layer ADraw does not run. Answers whether the layer was visible.
template <class TDraw>
bool OnLayer(IVirtual2DCanvas& ACanvas, TLayerType ALayerType, TDraw&& ADraw) {
    if (!ACanvas.PushLayerVisible(ALayerType)) {
        return false;
    }
    try {
        ADraw();
    } catch (...) {
        ACanvas.PopLayer();
        throw;
    }
    ACanvas.PopLayer();
    return true;
}

// Whether every coordinate of the point is a finite number; extents leave other points out.
bool IsFinitePoint(const TPointDouble& APoint);

// Sets the text metrics from the canvas's text measures.
void MeasureTextMetrics(IVirtual2DCanvas& ACanvas);

// Puts the text metrics back to the values a program starts with. A picture that is measured
// before its root has drawn starts from these, so that it does not depend on the drawings made
// before it.
void ResetTextMetrics();

// AObject as the design; EkwDeveloperException when it is nil or not a design.
TShower& ShowerParent(TkwInterfacedObject* AObject);

} // namespace vardell
