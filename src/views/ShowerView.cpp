/*
 * Keeps a picture as a tree: containers own their children through a list, and by default a child
 * starts where the one before it ends, so positions are computed on demand and not stored.
 * Drawing, extents, overlap tests and XML all walk this tree. A root view measures the shared text
 * sizes before its children draw; code that reads them earlier gets the last measured or the start
 * values. Changes to a root are bracketed by BeginUpdate and EndUpdate, and observers are told
 * when the outermost bracket closes.
 */
#include "views/ShowerView.h"

#include "business/Shower.h"
#include "core/Raise.h"

#include <algorithm>
#include <cmath>

namespace vardell {

namespace {

// The values every program start has, already on their grids.
const TkwDualModeValue cStartTextWidthM{0, 0};
const TkwDualModeValue cStartTextHeightM{0, 0};
const TkwDualModeValue cStartArrowSize{0.75, 19};
// Half of 19 is 9.5, held here as the whole number 10.
const TkwDualModeValue cStartHalfArrowSize{0.375, 10};
const TkwDualModeValue cStartDoubleTextHeight{1.5, 38};

} // namespace

// These globals copy the constants above, which are initialised first because they stand earlier
// in the same file.
TkwDualModeValue TextWidthM = cStartTextWidthM;
TkwDualModeValue TextHeightM = cStartTextHeightM;
TkwDualModeValue ArrowSize = cStartArrowSize;
TkwDualModeValue HalfArrowSize = cStartHalfArrowSize;
TkwDualModeValue DoubleTextHeight = cStartDoubleTextHeight;

// One infinite or NaN coordinate, Z included, is enough to keep a point out of the extents.
bool IsFinitePoint(const TPointDouble& APoint) {
    return std::isfinite(APoint.X) && std::isfinite(APoint.Y) && std::isfinite(APoint.Z);
}

// --- TkwViewObjectBase -------------------------------------------------------------------

TkwViewObjectBase::TkwViewObjectBase(TkwViewObjectBase* AOwner)
    : FOwner(AOwner) {}

// Takes the outermost of each pair, since an override may give corners that are not level: tops at
// 5 and 7 with bottoms at 1 and 2 give 7 - 1 = 6.
double TkwViewObjectBase::BoundsHeight() const {
    return std::max(TopLeft().Y, TopRight().Y) - std::min(BottomLeft().Y, BottomRight().Y);
}

double TkwViewObjectBase::BoundsWidth() const {
    return std::max(TopRight().X, BottomRight().X) - std::min(TopLeft().X, BottomLeft().X);
}

// Climbs the owners given at construction and not the list parents, so it also works before the
// view is in a list. The answer is kept after the first call.
TAbstractViewBase* TkwViewObjectBase::ShowerViewOwner() const {
    if (!FShowerViewOwnerAssigned) {
        if (FOwner == nullptr) {
            // Without an owner the view itself is the only candidate: a root answers itself,
            // anything else nullptr.
            FShowerViewOwner = dynamic_cast<TAbstractViewBase*>(const_cast<TkwViewObjectBase*>(this));
        } else if (auto* root = dynamic_cast<TAbstractViewBase*>(FOwner)) {
            FShowerViewOwner = root;
        } else {
            FShowerViewOwner = FOwner->ShowerViewOwner();
        }
        // A flag of its own is needed because nullptr is a valid answer that should not be
        // searched for again.
        FShowerViewOwnerAssigned = true;
    }
    return FShowerViewOwner;
}

// Climbs through the parents until a container names its own layer. The raise must not return, as
// the parent is used right after it.
TLayerType TkwViewObjectBase::LayerType() const {
    const TkwViewObjectContainer* parent = Parent();
    if (parent == nullptr) {
        RaiseDeveloperError(ClassName() + ": Layer has not been defined!");
    }
    return parent->LayerType();
}

TkwViewObjectBase* TkwViewObjectBase::GetObjectUnderMe(IVirtual2DCanvas& ACanvas,
                                                       TkwViewObjectBase* AObject) {
    // The object being tested never finds itself, and a view on a hidden layer is never found.
    if (AObject == this || AObject == nullptr || !ACanvas.LayerVisible(LayerType())) {
        return nullptr;
    }
    const TRectDouble other = AObject->GetMaxExtents(ACanvas).Rect();
    const TRectDouble mine = GetMaxExtents(ACanvas).Rect();
    // Compares upright boxes and not the drawn shapes, so two slanted lines can overlap here
    // without touching.
    return mine.OverlapsWith(other) ? this : nullptr;
}

// Needs a resolvable layer: a view that has neither its own layer nor a parent raises here, and so
// does ToString.
void TkwViewObjectBase::WriteXml(TXmlNode ANode) const {
    ANode.SetAttribute("MyIndex", MyIndex());
    ANode.SetAttribute("Layer", LayerTypeName(LayerType()));
    ANode.SetAttribute("Length", Length());
    ANode.SetAttribute("Height", Height());
    ANode.SetAttribute("Rotation", Rotation());
    ANode.SetAttribute("LengthRotation", LengthRotation());
    ANode.SetAttribute("HeightRotation", HeightRotation());
    ANode.SetAttribute("IsFirst", IsFirst());
    ANode.SetAttribute("IsLast", IsLast());
    StartPoint().ToXml(ANode.AddChild("StartPoint"));
    EndPoint().ToXml(ANode.AddChild("EndPoint"));
    BottomLeft().ToXml(ANode.AddChild("BottomLeft"));
    BottomRight().ToXml(ANode.AddChild("BottomRight"));
    TopLeft().ToXml(ANode.AddChild("TopLeft"));
    TopRight().ToXml(ANode.AddChild("TopRight"));
}

// HitTest answers false in this class, so a view is found only if its class overrides one of the
// two.
TkwViewObjectBase* TkwViewObjectBase::GetObjectAtXY(double AX, double AY) {
    return HitTest(AX, AY) ? this : nullptr;
}

// Follows the chain back through the siblings: with lengths 10, 20 and 30 laid along 0 degrees
// from the origin, the third view starts at X = 30. Inserting or deleting a view therefore moves
// its followers without further work.
TPointDouble TkwViewObjectBase::StartPoint() const {
    if (FInList == nullptr) {
        return TPointDouble{};
    }
    const int index = MyIndex();
    if (index == 0) {
        const TkwViewObjectContainer* parent = Parent();
        return parent != nullptr ? parent->StartPoint() : TPointDouble{};
    }
    return FInList->Items(index - 1)->EndPoint();
}

void TkwViewObjectBase::Draw2D(IVirtual2DCanvas& /*ACanvas*/) {}

// The parent is the container whose list holds the view; it need not be the owner passed to the
// constructor.
TkwViewObjectContainer* TkwViewObjectBase::Parent() const {
    return FInList != nullptr ? FInList->Owner() : nullptr;
}

bool TkwViewObjectBase::HitTest(double /*AX*/, double /*AY*/) const {
    return false;
}

// Searched for on each call, so the list never has to renumber its items; -1 means the view is in
// no list.
int TkwViewObjectBase::MyIndex() const {
    return FInList != nullptr ? FInList->IndexOf(this) : -1;
}

bool TkwViewObjectBase::IsLast() const {
    return FInList != nullptr && MyIndex() == FInList->Count() - 1;
}

// Wraps round from the last view to the first, and a sole view is its own neighbour. The count
// cannot be 0 here, as the list holds at least this view.
TkwViewObjectBase* TkwViewObjectBase::Next() const {
    if (FInList == nullptr) {
        return nullptr;
    }
    return FInList->Items((MyIndex() + 1) % FInList->Count());
}

TkwViewObjectBase* TkwViewObjectBase::Prev() const {
    if (FInList == nullptr) {
        return nullptr;
    }
    const int count = FInList->Count();
    // Adding the count first keeps the left operand from going negative: for index 0 of 4 it gives
    // 3 % 4 = 3, whereas -1 % 4 is -1 in C++.
    return FInList->Items((MyIndex() + count - 1) % count);
}

std::string TkwViewObjectBase::ToString() const {
    return TXmlDocument::TextOf(
        [this](TXmlDocument& ADocument) { WriteXml(ADocument.CreateDocumentElement(ClassName())); });
}

// --- TkwViewObjectList -------------------------------------------------------------------

int TkwViewObjectList::IndexOf(const TkwViewObjectBase* AValue) const {
    for (size_t index = 0; index < FItems.size(); ++index) {
        if (FItems[index].get() == AValue) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Takes ownership and answers a plain pointer to the stored view. An index equal to Count appends;
// with an index out of range the view is freed as the exception leaves.
TkwViewObjectBase* TkwViewObjectList::Insert(int AIndex, std::unique_ptr<TkwViewObjectBase> AValue) {
    if (!AValue) {
        RaiseDeveloperError("A view object list cannot hold nil");
    }
    if (AValue->FInList != nullptr) {
        // The list that holds it owns it: the second owner handed in lets go.
        const std::string className = AValue->ClassName();
        // Without the release, unwinding would delete a view that the other list still holds.
        static_cast<void>(AValue.release());
        RaiseDeveloperError(className + " is already in a list");
    }
    if (AIndex < 0 || AIndex > Count()) {
        RaiseDeveloperError("View object list index out of bounds (" + std::to_string(AIndex) + ")");
    }
    // Fetched before the move, which leaves AValue empty.
    TkwViewObjectBase* value = AValue.get();
    FItems.insert(FItems.begin() + AIndex, std::move(AValue));
    value->FInList = this;
    return value;
}

void TkwViewObjectList::Clear() {
    // Freed last to first, so no child outlives the siblings it may refer back to.
    while (!FItems.empty()) {
        // Popped one by one because std::vector does not promise an order of destruction for its
        // own clear.
        FItems.pop_back();
    }
}

// Frees the view, so pointers to it become invalid. Unlike Insert, it does not accept Count as an
// index.
void TkwViewObjectList::Delete(int AIndex) {
    if (AIndex < 0 || AIndex >= Count()) {
        RaiseDeveloperError("View object list index out of bounds (" + std::to_string(AIndex) + ")");
    }
    FItems.erase(FItems.begin() + AIndex);
}

// --- TkwViewObject -----------------------------------------------------------------------

TPointDouble TkwViewObject::BottomLeft() const {
    // The four corners are those of the upright box around start and end, whichever way the view
    // runs: from (4, 1) to (0, 3) the bottom left is (0, 1) and the top right (4, 3).
    const TPointDouble start = StartPoint();
    const TPointDouble end = EndPoint();
    return PointDouble(std::min(start.X, end.X), std::min(start.Y, end.Y));
}

TPointDouble TkwViewObject::BottomRight() const {
    const TPointDouble start = StartPoint();
    const TPointDouble end = EndPoint();
    return PointDouble(std::max(start.X, end.X), std::min(start.Y, end.Y));
}

TPointDouble TkwViewObject::TopLeft() const {
    const TPointDouble start = StartPoint();
    const TPointDouble end = EndPoint();
    return PointDouble(std::min(start.X, end.X), std::max(start.Y, end.Y));
}

TPointDouble TkwViewObject::TopRight() const {
    const TPointDouble start = StartPoint();
    const TPointDouble end = EndPoint();
    return PointDouble(std::max(start.X, end.X), std::max(start.Y, end.Y));
}

// The owner takes precedence over the list parent, and a view with neither is not turned.
double TkwViewObject::Rotation() const {
    if (Owner() != nullptr) {
        return Owner()->Rotation();
    }
    if (Parent() != nullptr) {
        return Parent()->Rotation();
    }
    return 0;
}

// Goes along the length and then, if the height counts, across it: from (0, 0) with length 10 at 0
// degrees and height 2 at 90 degrees it ends at (10, 2), otherwise at (10, 0). The next sibling
// starts there by default.
TPointDouble TkwViewObject::EndPoint() const {
    TPointDouble result = StartPoint();
    result.Translate(Length(), LengthRotation());
    if (EndPointIncludesHeight()) {
        result.Translate(Height(), HeightRotation());
    }
    return result;
}

TkwWorldExtents TkwViewObject::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result;
    if (ACanvas.LayerVisible(LayerType())) {
        for (const TPointDouble& point : {StartPoint(), EndPoint()}) {
            // Each point is judged alone, so one that cannot be computed does not discard the
            // other.
            if (IsFinitePoint(point)) {
                result.Update(point);
            }
        }
    }
    result.Finalise();
    return result;
}

// --- TkwViewObjectContainer --------------------------------------------------------------

TkwViewObjectContainer::TkwViewObjectContainer(TkwViewObjectBase* AOwner)
    : TkwViewObjectBase(AOwner)
    , FChildren(std::make_unique<TkwViewObjectList>(this)) {}

TkwViewObjectContainer::~TkwViewObjectContainer() {
    // Frees the children while the list and the container are still there for their destructors.
    FChildren->Clear();
}

TPointDouble TkwViewObjectContainer::BottomLeft() const {
    if (FChildren->Count() == 0) {
        return TPointDouble{};
    }
    // Seeded with the first child and not with the origin, which would stretch the box of a
    // picture lying away from (0, 0). Children at (2, 5) and (4, 1) give (2, 1), a corner that
    // neither has.
    TPointDouble result = FChildren->Items(0)->BottomLeft();
    for (int index = 1; index < FChildren->Count(); ++index) {
        const TPointDouble corner = FChildren->Items(index)->BottomLeft();
        result.X = std::min(result.X, corner.X);
        result.Y = std::min(result.Y, corner.Y);
    }
    return PointDouble(result.X, result.Y);
}

TPointDouble TkwViewObjectContainer::BottomRight() const {
    if (FChildren->Count() == 0) {
        return TPointDouble{};
    }
    TPointDouble result = FChildren->Items(0)->BottomRight();
    for (int index = 1; index < FChildren->Count(); ++index) {
        const TPointDouble corner = FChildren->Items(index)->BottomRight();
        result.X = std::max(result.X, corner.X);
        result.Y = std::min(result.Y, corner.Y);
    }
    return PointDouble(result.X, result.Y);
}

TPointDouble TkwViewObjectContainer::TopLeft() const {
    if (FChildren->Count() == 0) {
        return TPointDouble{};
    }
    TPointDouble result = FChildren->Items(0)->TopLeft();
    for (int index = 1; index < FChildren->Count(); ++index) {
        const TPointDouble corner = FChildren->Items(index)->TopLeft();
        result.X = std::min(result.X, corner.X);
        result.Y = std::max(result.Y, corner.Y);
    }
    return PointDouble(result.X, result.Y);
}

TPointDouble TkwViewObjectContainer::TopRight() const {
    if (FChildren->Count() == 0) {
        return TPointDouble{};
    }
    TPointDouble result = FChildren->Items(0)->TopRight();
    for (int index = 1; index < FChildren->Count(); ++index) {
        const TPointDouble corner = FChildren->Items(index)->TopRight();
        result.X = std::max(result.X, corner.X);
        result.Y = std::max(result.Y, corner.Y);
    }
    return PointDouble(result.X, result.Y);
}

// Adds up the children whatever their direction: two of length 10 at a right angle still give 20.
double TkwViewObjectContainer::Length() const {
    double result = 0;
    for (int index = 0; index < FChildren->Count(); ++index) {
        result += FChildren->Items(index)->Length();
    }
    return result;
}

double TkwViewObjectContainer::Height() const {
    double result = 0;
    for (int index = 0; index < FChildren->Count(); ++index) {
        result += FChildren->Items(index)->Height();
    }
    return result;
}

// Asks the list parent only, unlike TkwViewObject, which tries its owner first.
double TkwViewObjectContainer::Rotation() const {
    return Parent() != nullptr ? Parent()->Rotation() : 0;
}

// An empty container ends where it starts, so it takes no room between its siblings.
TPointDouble TkwViewObjectContainer::EndPoint() const {
    if (FChildren->Count() == 0) {
        return StartPoint();
    }
    return FChildren->Items(FChildren->Count() - 1)->EndPoint();
}

// A hidden layer leaves out the whole subtree, even children whose own layers are visible.
TkwWorldExtents TkwViewObjectContainer::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result;
    OnLayer(ACanvas, LayerType(), [&] {
        for (int index = 0; index < FChildren->Count(); ++index) {
            result.Update(FChildren->Items(index)->GetMaxExtents(ACanvas));
        }
    });
    result.Finalise();
    return result;
}

TkwViewObjectBase* TkwViewObjectContainer::GetObjectUnderMe(IVirtual2DCanvas& ACanvas,
                                                            TkwViewObjectBase* AObject) {
    // As a whole, the container's own box is tested and the container is the answer; otherwise the
    // search goes down and answers the first match in list order.
    if (OverlapAsWhole()) {
        return TkwViewObjectBase::GetObjectUnderMe(ACanvas, AObject);
    }
    if (!ACanvas.LayerVisible(LayerType())) {
        return nullptr;
    }
    for (int index = 0; index < FChildren->Count(); ++index) {
        if (TkwViewObjectBase* found = FChildren->Items(index)->GetObjectUnderMe(ACanvas, AObject)) {
            return found;
        }
    }
    return nullptr;
}

void TkwViewObjectContainer::WriteXml(TXmlNode ANode) const {
    TkwViewObjectBase::WriteXml(ANode);
    TXmlNode children = ANode.AddChild("Children");
    children.SetAttribute("Count", FChildren->Count());
    for (int index = 0; index < FChildren->Count(); ++index) {
        const TkwViewObjectBase* child = FChildren->Items(index);
        // Each child writes itself under its class name, so nested containers repeat this layout
        // at every depth.
        child->WriteXml(children.AddChild(child->ClassName()));
    }
}

// List order is drawing order, so later children lie over earlier ones.
void TkwViewObjectContainer::Draw2D(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, LayerType(), [&] {
        for (int index = 0; index < FChildren->Count(); ++index) {
            FChildren->Items(index)->Draw2D(ACanvas);
        }
    });
}

// --- TAbstractViewBase -------------------------------------------------------------------

TkwWorldExtents TAbstractViewBase::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result = TkwViewObjectContainer::GetMaxExtents(ACanvas);
    if (ACanvas.LayerVisible(LayerType())) {
        // Both sizes are read before an edge moves. A width of 200 gains 10 on either side; read
        // again after the left edge had moved, it would give 10.5 on the right.
        const double width = result.Width();
        const double height = result.Height();
        result.Left -= width * 0.05;
        result.Right += width * 0.05;
        result.Bottom -= height * 0.05;
        result.Top += height * 0.05;
    }
    return result;
}

// Measuring comes first because the children may take their text and arrow sizes from the globals
// it sets.
void TAbstractViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    MeasureTextMetrics(ACanvas);
    TkwViewObjectContainer::Draw2D(ACanvas);
}

// A derived view that calls this inside its own BeginUpdate and EndUpdate does not trigger a
// notification here, as the count stays above 0.
void TAbstractViewBase::Update(TkwInterfacedObject* /*ASubject*/) {
    BeginUpdate();
    try {
        Children().Clear();
    } catch (...) {
        // Closes the bracket on failure too; otherwise the count would never return to 0 and the
        // observers would hear nothing more.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Attaching twice has no further effect, so an observer is told once per change. The view does not
// own it: it must detach before it is destroyed.
void TAbstractViewBase::Attach(IqvObserver* AObserver) {
    if (std::find(FObservers.begin(), FObservers.end(), AObserver) == FObservers.end()) {
        FObservers.push_back(AObserver);
    }
}

void TAbstractViewBase::Detach(IqvObserver* AObserver) {
    // Detaching an observer that is not attached changes nothing.
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), AObserver), FObservers.end());
    if (FObservers.empty()) {
        FObservers.shrink_to_fit();
    }
}

void TAbstractViewBase::EndUpdate() {
    --FUpdateCount;
    // Only the outermost EndUpdate notifies, so every call needs its matching BeginUpdate.
    if (FUpdateCount == 0) {
        Notify();
    }
}

void TAbstractViewBase::Notify() {
    // A copy: an observer may detach itself while it is told.
    const std::vector<IqvObserver*> observers = FObservers;
    // One attached during the round is first told in the next; one detached during it may still be
    // told, so it must live until the round ends.
    for (IqvObserver* observer : observers) {
        observer->Update(this);
    }
}

// --- Unit functions ----------------------------------------------------------------------

void MeasureTextMetrics(IVirtual2DCanvas& ACanvas) {
    // Uses the font the canvas has at this moment, so it must be set before measuring.
    const double heightM = ACanvas.TextHeight("M");
    const double widthM = ACanvas.TextWidth("M");
    const double heightSlash = ACanvas.TextHeight("/");
    const double heightZero = ACanvas.TextHeight("0");
    TextHeightM = TkwDualModeValue::Create(heightM, heightM);
    TextWidthM = TkwDualModeValue::Create(widthM, widthM);
    // Imperial sizes follow the height of the slash, metric ones that of the zero. If both are 10,
    // the arrow is created from 3 and the double height from 20.
    ArrowSize = TkwDualModeValue::Create(0.3 * heightSlash, 0.3 * heightZero);
    // Reads the ArrowSize just stored, so this line has to follow the one above.
    HalfArrowSize = TkwDualModeValue::Create(ArrowSize.FValueImperial / 2, ArrowSize.FValueMetric / 2);
    DoubleTextHeight = TkwDualModeValue::Create(2 * heightSlash, 2 * heightZero);
}

// The sizes outlive the canvas they were measured on; this makes later results independent of
// earlier drawings.
void ResetTextMetrics() {
    TextWidthM = cStartTextWidthM;
    TextHeightM = cStartTextHeightM;
    ArrowSize = cStartArrowSize;
    HalfArrowSize = cStartHalfArrowSize;
    DoubleTextHeight = cStartDoubleTextHeight;
}

// Gives callers a reference they need not test: nullptr and objects of another class raise
// separate errors.
TShower& ShowerParent(TkwInterfacedObject* AObject) {
    if (AObject == nullptr) {
        RaiseDeveloperError("ShowerParent nil!");
    }
    auto* shower = dynamic_cast<TShower*>(AObject);
    if (shower == nullptr) {
        RaiseDeveloperError("ShowerParent not a TShower!");
    }
    return *shower;
}

} // namespace vardell
