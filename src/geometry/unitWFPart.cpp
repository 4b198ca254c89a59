#include "geometry/unitWFPart.h"

#include "core/Raise.h"
#include "geometry/unitVMPart.h"

namespace vardell {

TWFPart::TWFPart(TVMPart* arVMPart) : moVectors(std::make_unique<TVMVectorList>(true)), mrVMPart(arVMPart) {
    RaiseDeveloperError("TWFPart::TWFPart is not built yet");
}

TPart* TWFPart::Part() const { return mrVMPart ? mrVMPart->Part() : nullptr; }

void TWFPart::RotateXY(double) { RaiseDeveloperError("TWFPart::RotateXY is not built yet"); }
void TWFPart::RotateXZ(double) { RaiseDeveloperError("TWFPart::RotateXZ is not built yet"); }
void TWFPart::Translate(double, double, double) { RaiseDeveloperError("TWFPart::Translate is not built yet"); }
void TWFPart::FlipHorizontal() { RaiseDeveloperError("TWFPart::FlipHorizontal is not built yet"); }
void TWFPart::FlipVertical() { RaiseDeveloperError("TWFPart::FlipVertical is not built yet"); }

std::size_t TWFPartList::Add(std::unique_ptr<TWFPart>) {
    RaiseDeveloperError("TWFPartList::Add is not built yet");
}
TWFPart* TWFPartList::mrGetItem(std::size_t) const {
    RaiseDeveloperError("TWFPartList::mrGetItem is not built yet");
}
void TWFPartList::mSetItem(std::size_t, std::unique_ptr<TWFPart>) {
    RaiseDeveloperError("TWFPartList::mSetItem is not built yet");
}

} // namespace vardell
