#pragma once
// The basic types of the vector model: a point, a pair of points, an ordered list of points and a
// planar face. The model's X runs to the right, Y runs downwards and Z points out of the front
// face of the glass; lengths are in the current measuring system and angles in degrees.

#include "core/Draw.h"
#include "geometry/OwnedList.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {

// One point or direction.
class TVMVector {
public:
    TVMVector() = default;
    TVMVector(double AX, double AY);
    TVMVector(double AX, double AY, double AZ);
    TVMVector(const TVMVector& AVector) = default;
    TVMVector& operator=(const TVMVector& AVector) = default;

    double X() const { return mfX; }
    double Y() const { return mfY; }
    double Z() const { return mfZ; }
    void SetX(double AValue) { mfX = AValue; }
    void SetY(double AValue) { mfY = AValue; }
    void SetZ(double AValue) { mfZ = AValue; }

    // Copies X, Y and Z.
    void Assign(const TVMVector& AVector);
    // Sets X and Y; Z becomes 0.
    void Assign(double AX, double AY);
    void Assign(double AX, double AY, double AZ);

    // X and Y only; Z is not carried over.
    TPointDouble AsPointDouble() const;
    // Adds APoint's X and Y; Z is unchanged.
    void Move(const TPointDouble& APoint);
    void Translate(double ADX, double ADY, double ADZ);
    // Turns the point anticlockwise as seen on screen (Y down): X' = X cos t + Y sin t,
    // Y' = -X sin t + Y cos t. Z is unchanged.
    void RotateXY(double AAngleInDegrees);
    // X' = X cos t - Z sin t, Z' = X sin t + Z cos t. Y is unchanged.
    void RotateXZ(double AAngleInDegrees);
    // X := -X.
    void FlipHorizontal();
    // Y := -Y.
    void FlipVertical();

private:
    double mfX = 0;
    double mfY = 0;
    double mfZ = 0;
};

// Two vectors, owned by the pair. The vectors keep their addresses for the pair's lifetime, so
// lists that refer to them stay valid.
class TVMVectorPair {
public:
    // Two zero vectors.
    TVMVectorPair();
    // Two new vectors copied from AP1 and AP2.
    TVMVectorPair(const TVMVector& AP1, const TVMVector& AP2);
    TVMVectorPair(const TVMVectorPair&) = delete;
    TVMVectorPair& operator=(const TVMVectorPair&) = delete;
    virtual ~TVMVectorPair();

    // Copies the values of APair's vectors into this pair's own vectors.
    void Assign(const TVMVectorPair& APair);

    TVMVector& P1() { return *mo1; }
    TVMVector& P2() { return *mo2; }
    const TVMVector& P1() const { return *mo1; }
    const TVMVector& P2() const { return *mo2; }

protected:
    std::unique_ptr<TVMVector> mo1;
    std::unique_ptr<TVMVector> mo2;
};

// A pair read as the point on the front face of the glass and the matching point on its back
// face.
class TVMVectorFrontBack : public TVMVectorPair {
public:
    TVMVectorFrontBack() = default;
    TVMVectorFrontBack(const TVMVector& AFront, const TVMVector& ABack);

    TVMVector& front() { return *mo1; }
    TVMVector& back() { return *mo2; }
    const TVMVector& front() const { return *mo1; }
    const TVMVector& back() const { return *mo2; }
};

// An ordered list of vectors that either owns its vectors or only refers to vectors another
// object owns, as chosen when it is created. Items are never null.
class TVMVectorList {
public:
    explicit TVMVectorList(bool AOwnsObjects = true);
    TVMVectorList(const TVMVectorList&) = delete;
    TVMVectorList& operator=(const TVMVectorList&) = delete;
    virtual ~TVMVectorList();

    bool OwnsObjects() const { return FOwnsObjects; }
    std::size_t Count() const { return FItems.size(); }

    // Appends AVector (an owning list takes it over) and returns its index.
    std::size_t Add(TVMVector* AVector);
    // Appends a new vector of an owning list and returns its index.
    std::size_t Add(std::unique_ptr<TVMVector> AVector);

    TVMVector* mGetItem(std::size_t AIndex) const;
    // Replaces the item at AIndex; an owning list frees the item it replaces.
    void mSetItem(std::size_t AIndex, TVMVector* AVector);
    // Empties the list, freeing the items of an owning list.
    void Clear();

    // Applies the vector operation to every item in order.
    void Move(const TPointDouble& APoint);
    void RotateXY(double AAngleInDegrees);
    // Mirrors every item about the vertical line through the first item: X := 2 X0 - X, with X0
    // taken before any item changes. An empty list is left alone.
    void FlipHorizontal();
    // Mirrors every item about the horizontal line through the first item: Y := 2 Y0 - Y.
    void FlipVertical();

private:
    void CheckIndex(std::size_t AIndex) const;
    // Each vector moved so that the first lies at the origin, flipped, and moved back.
    void FlipAboutFirst(void (TVMVector::*AFlip)());
    static void CheckItem(const TVMVector* AVector);

    bool FOwnsObjects;
    std::vector<TVMVector*> FItems;
};

// One planar polygon of the model, its corners in drawing order. A face never owns its vectors:
// it refers to vectors held by the part it belongs to.
class TVMFace : public TVMVectorList {
public:
    TVMFace();
};

// The faces of one part, owned.
class TVMFaceList : public TOwnedList<TVMFace> {
public:
    TVMFaceList()
        : TOwnedList("TVMFaceList") {}

    TVMFace* mGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TVMFace> AItem) { SetItem(AIndex, std::move(AItem)); }
};

} // namespace vardell
