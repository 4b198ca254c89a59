#include "geometry/unitVMPart.h"

#include "core/Raise.h"

namespace vardell {

TVMPart::TVMPart(TVMShower* AParent, TPart* arPart, TVMEdge* arVMEdge)
    : FParent(AParent), mrVMEdge(arVMEdge), mrEdge(nullptr), mrPart(arPart),
      moStartPoint(std::make_unique<TVMVector>()), moVMFaces(std::make_unique<TVMFaceList>()),
      moVMVectors(std::make_unique<TVMVectorList>(true)) {
    RaiseDeveloperError("TVMPart::TVMPart is not built yet");
}

TVMPart::TVMPart(TVMShower* AParent, TVMCutout* arVMCutout)
    : FParent(AParent), mrVMEdge(nullptr), mrVMCutout(arVMCutout), mrEdge(nullptr), mrPart(nullptr),
      moStartPoint(std::make_unique<TVMVector>()), moVMFaces(std::make_unique<TVMFaceList>()),
      moVMVectors(std::make_unique<TVMVectorList>(true)) {
    RaiseDeveloperError("TVMPart::TVMPart is not built yet");
}

TVMPart::~TVMPart() = default;

TVMVector& TVMPart::StartPoint() {
    RaiseDeveloperError("TVMPart::StartPoint is not built yet");
}

std::size_t TVMPartList::Add(std::unique_ptr<TVMPart> APart) {
    FItems.push_back(std::move(APart));
    return FItems.size() - 1;
}

TVMPart* TVMPartList::mGetItem(std::size_t AIndex) const {
    return FItems.at(AIndex).get();
}

void TVMPartList::mSetItem(std::size_t AIndex, std::unique_ptr<TVMPart> APart) {
    FItems.at(AIndex) = std::move(APart);
}

void TVMPartList::Clear() {
    FItems.clear();
}

} // namespace vardell
