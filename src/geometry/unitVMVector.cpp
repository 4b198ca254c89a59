/*
 * Does the point arithmetic of the vector model and keeps the pairs and lists that carry its
 * points. A vector changes in place, and a list passes an operation to each of its items in order,
 * so a point held by a pair and referred to by a list moves for both. Whether a list owns its
 * vectors is fixed at construction and decides what replacing, clearing and destruction free. Bad
 * indexes and null vectors are reported before the list is touched.
 */
#include "geometry/unitVMVector.h"

#include "core/Raise.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace vardell {

namespace {

double ToRadians(double AAngleInDegrees) {
    return AAngleInDegrees * std::numbers::pi / 180.0;
}

} // namespace

// --- TVMVector ------------------------------------------------------------------------------

TVMVector::TVMVector(double AX, double AY)
    : mfX(AX)
    , mfY(AY) {}

TVMVector::TVMVector(double AX, double AY, double AZ)
    : mfX(AX)
    , mfY(AY)
    , mfZ(AZ) {}

void TVMVector::Assign(const TVMVector& AVector) {
    mfX = AVector.mfX;
    mfY = AVector.mfY;
    mfZ = AVector.mfZ;
}

void TVMVector::Assign(double AX, double AY) {
    mfX = AX;
    mfY = AY;
    mfZ = 0;
}

void TVMVector::Assign(double AX, double AY, double AZ) {
    mfX = AX;
    mfY = AY;
    mfZ = AZ;
}

TPointDouble TVMVector::AsPointDouble() const {
    return TPointDouble::Create(mfX, mfY);
}

void TVMVector::Move(const TPointDouble& APoint) {
    mfX += APoint.X;
    mfY += APoint.Y;
}

void TVMVector::Translate(double ADX, double ADY, double ADZ) {
    mfX += ADX;
    mfY += ADY;
    mfZ += ADZ;
}

// Both new coordinates are worked out before either is stored, because the second still needs the
// old X. With Y down, (1, 0) turned by 90 becomes (0, -1), one unit up on screen.
void TVMVector::RotateXY(double AAngleInDegrees) {
    const double T = ToRadians(AAngleInDegrees);
    const double C = std::cos(T);
    const double S = std::sin(T);
    const double NewX = mfX * C + mfY * S;
    const double NewY = -mfX * S + mfY * C;
    mfX = NewX;
    mfY = NewY;
}

// Turns about the Y axis through the origin, not about the shape's own position: (1, 0, 0) at 90
// becomes (0, 0, 1).
void TVMVector::RotateXZ(double AAngleInDegrees) {
    const double T = ToRadians(AAngleInDegrees);
    const double C = std::cos(T);
    const double S = std::sin(T);
    const double NewX = mfX * C - mfZ * S;
    const double NewZ = mfX * S + mfZ * C;
    mfX = NewX;
    mfZ = NewZ;
}

void TVMVector::FlipHorizontal() {
    mfX = -mfX;
}

void TVMVector::FlipVertical() {
    mfY = -mfY;
}

// --- TVMVectorPair --------------------------------------------------------------------------

TVMVectorPair::TVMVectorPair()
    : mo1(std::make_unique<TVMVector>())
    , mo2(std::make_unique<TVMVector>()) {}

TVMVectorPair::TVMVectorPair(const TVMVector& AP1, const TVMVector& AP2)
    : mo1(std::make_unique<TVMVector>(AP1))
    , mo2(std::make_unique<TVMVector>(AP2)) {}

TVMVectorPair::~TVMVectorPair() = default;

void TVMVectorPair::Assign(const TVMVectorPair& APair) {
    mo1->Assign(*APair.mo1);
    mo2->Assign(*APair.mo2);
}

TVMVectorFrontBack::TVMVectorFrontBack(const TVMVector& AFront, const TVMVector& ABack)
    : TVMVectorPair(AFront, ABack) {}

// --- TVMVectorList --------------------------------------------------------------------------

TVMVectorList::TVMVectorList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects) {}

TVMVectorList::~TVMVectorList() {
    Clear();
}

std::size_t TVMVectorList::Add(TVMVector* AVector) {
    CheckItem(AVector);
    FItems.push_back(AVector);
    return FItems.size() - 1;
}

std::size_t TVMVectorList::Add(std::unique_ptr<TVMVector> AVector) {
    if (!FOwnsObjects) {
        RaiseDeveloperError("TVMVectorList.Add: a list that does not own its vectors cannot take one over");
    }
    CheckItem(AVector.get());
    // The pointer is released only after the append, so if push_back throws, AVector still owns
    // the vector and frees it.
    FItems.push_back(AVector.get());
    AVector.release();
    return FItems.size() - 1;
}

TVMVector* TVMVectorList::mGetItem(std::size_t AIndex) const {
    CheckIndex(AIndex);
    return FItems[AIndex];
}

// Both checks come first so that a rejected call changes nothing. Putting the same vector back at
// its index must not delete it, hence the comparison with Old.
void TVMVectorList::mSetItem(std::size_t AIndex, TVMVector* AVector) {
    CheckIndex(AIndex);
    CheckItem(AVector);
    TVMVector* Old = FItems[AIndex];
    FItems[AIndex] = AVector;
    if (FOwnsObjects && Old != AVector) {
        delete Old;
    }
}

// The items go to a local vector first, so the list is already empty while they are deleted. An
// owning list must hold each vector once, because the loop deletes once per entry.
void TVMVectorList::Clear() {
    std::vector<TVMVector*> Items;
    Items.swap(FItems);
    if (FOwnsObjects) {
        for (TVMVector* Item : Items) {
            delete Item;
        }
    }
}

void TVMVectorList::Move(const TPointDouble& APoint) {
    for (TVMVector* Item : FItems) {
        Item->Move(APoint);
    }
}

void TVMVectorList::RotateXY(double AAngleInDegrees) {
    for (TVMVector* Item : FItems) {
        Item->RotateXY(AAngleInDegrees);
    }
}

void TVMVectorList::FlipHorizontal() {
    FlipAboutFirst(&TVMVector::FlipHorizontal);
}

void TVMVectorList::FlipVertical() {
    FlipAboutFirst(&TVMVector::FlipVertical);
}

void TVMVectorList::FlipAboutFirst(void (TVMVector::*AFlip)()) {
    if (FItems.empty()) {
        return;
    }
    // Copied by value, because the first item is itself moved and flipped in the loop. X values 10
    // and 14 become 0 and 4, then 0 and -4, then 10 and 6, so the first point ends where it began.
    const TPointDouble Origin = FItems.front()->AsPointDouble();
    const TPointDouble Back = TPointDouble::Create(-Origin.X, -Origin.Y);
    for (TVMVector* Item : FItems) {
        Item->Move(Back);
        (Item->*AFlip)();
        Item->Move(Origin);
    }
}

void TVMVectorList::CheckIndex(std::size_t AIndex) const {
    if (AIndex >= FItems.size()) {
        RaiseDeveloperError("TVMVectorList: index " + std::to_string(AIndex) + " out of range (count " +
                            std::to_string(FItems.size()) + ")");
    }
}

void TVMVectorList::CheckItem(const TVMVector* AVector) {
    if (AVector == nullptr) {
        RaiseDeveloperError("TVMVectorList: nil vector");
    }
}

TVMFace::TVMFace()
    : TVMVectorList(false) {}

} // namespace vardell
