#include "geometry/unitVMCutout.h"

#include "core/Raise.h"
#include "geometry/unitVMEdge.h"

#include <utility>

namespace vardell {

TVMCutoutEdgeStraight::TVMCutoutEdgeStraight(TVMVector* aStartPoint, TVMVector* aEndPoint)
    : mrStartPoint(aStartPoint)
    , mrEndPoint(aEndPoint) {}

void TVMCutoutEdgeStraight::RotateXY(double /*afAngleInDegrees*/) {}

TVMCutoutEdgeEllipse::TVMCutoutEdgeEllipse(TVMVector* aCenterPoint, double afWidth, double afHeight, double afAngle)
    : mrCenterPoint(aCenterPoint)
    , mfWidth(afWidth)
    , mfHeight(afHeight)
    , mfAngle(afAngle) {}

void TVMCutoutEdgeEllipse::RotateXY(double /*afAngleInDegrees*/) {
    RaiseDeveloperError("TVMCutoutEdgeEllipse::RotateXY is not built yet");
}

TVMCutoutEdgeArc::TVMCutoutEdgeArc(TVMVector* aCenterPoint, double afRadius, double afAngleStart,
                                   double afAngleFinish)
    : mrCenterPoint(aCenterPoint)
    , mfRadius(afRadius)
    , mfAngleStart(afAngleStart)
    , mfAngleFinish(afAngleFinish) {}

void TVMCutoutEdgeArc::RotateXY(double /*afAngleInDegrees*/) {
    RaiseDeveloperError("TVMCutoutEdgeArc::RotateXY is not built yet");
}

std::size_t TVMCutoutEdgeList::Add(std::unique_ptr<TVMCutoutEdge> /*AEdge*/) {
    RaiseDeveloperError("TVMCutoutEdgeList::Add is not built yet");
}

TVMCutoutEdge* TVMCutoutEdgeList::mGetItem(std::size_t /*AIndex*/) const {
    RaiseDeveloperError("TVMCutoutEdgeList::mGetItem is not built yet");
}

void TVMCutoutEdgeList::mSetItem(std::size_t /*AIndex*/, std::unique_ptr<TVMCutoutEdge> /*AEdge*/) {
    RaiseDeveloperError("TVMCutoutEdgeList::mSetItem is not built yet");
}

void TVMCutoutEdgeList::Clear() {
    FItems.clear();
}

void TVMCutoutEdgeList::RotateXY(double /*afAngleInDegrees*/) {
    RaiseDeveloperError("TVMCutoutEdgeList::RotateXY is not built yet");
}

TVMCutout::TVMCutout(TVMEdge* arVMEdge, TCutout* arCutout, const TPointDouble& /*axStartPoint*/)
    : mrVMEdge(arVMEdge)
    , mrEdge(nullptr)
    , mrCutout(arCutout)
    , moStartPoint(std::make_unique<TVMVector>())
    , moEndPoint(std::make_unique<TVMVector>())
    , moCentrePoint(std::make_unique<TVMVector>())
    , moCutoutPoints(std::make_unique<TVMVectorList>(true))
    , moCutoutEdges(std::make_unique<TVMCutoutEdgeList>()) {
    RaiseDeveloperError("TVMCutout::TVMCutout is not built yet");
}

TVMCutout::~TVMCutout() = default;

TVMVector& TVMCutout::centrePoint() {
    RaiseDeveloperError("TVMCutout::centrePoint is not built yet");
}

double TVMCutout::angle() {
    RaiseDeveloperError("TVMCutout::angle is not built yet");
}

bool TVMCutout::breaksEdge() const {
    RaiseDeveloperError("TVMCutout::breaksEdge is not built yet");
}

TVMCutoutList::TVMCutoutList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects) {}

TVMCutoutList::~TVMCutoutList() {
    Clear();
}

std::size_t TVMCutoutList::Add(TVMCutout* /*ACutout*/) {
    RaiseDeveloperError("TVMCutoutList::Add is not built yet");
}

std::size_t TVMCutoutList::Add(std::unique_ptr<TVMCutout> /*ACutout*/) {
    RaiseDeveloperError("TVMCutoutList::Add is not built yet");
}

TVMCutout* TVMCutoutList::mGetItem(std::size_t /*AIndex*/) const {
    RaiseDeveloperError("TVMCutoutList::mGetItem is not built yet");
}

void TVMCutoutList::mSetItem(std::size_t /*AIndex*/, TVMCutout* /*ACutout*/) {
    RaiseDeveloperError("TVMCutoutList::mSetItem is not built yet");
}

void TVMCutoutList::Clear() {
    std::vector<TVMCutout*> Items;
    Items.swap(FItems);
    if (FOwnsObjects) {
        for (TVMCutout* Item : Items) {
            delete Item;
        }
    }
}

TVMCutout* TVMCutoutList::ItemByCutout(const TCutout* /*ACutout*/) const {
    RaiseDeveloperError("TVMCutoutList::ItemByCutout is not built yet");
}

} // namespace vardell
