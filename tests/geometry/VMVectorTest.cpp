/*
 * Exercises single vectors, pairs of vectors, vector lists and lists of faces, checking both
 * coordinates and object identity. Two helpers compare one vector or a whole list with plain
 * numbers, and the tests pass them the state after each step. Lists built by ListOf own their
 * vectors, while a TVMFace or a list constructed with false holds pointers to vectors that live
 * elsewhere. Many tests chain calls on one object, so an expected value depends on the calls
 * before it.
 */
#include "geometry/unitVMVector.h"
#include "geometry/VMVectorListOf.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace vardell;

namespace {

// Absolute tolerance, far above the rounding that trigonometry leaves at these magnitudes: the
// cosine of a quarter turn comes out near 6e-17, not 0.
constexpr double Eps = 1e-12;

void ExpectAt(const TVMVector& AVector, double AX, double AY, double AZ) {
    EXPECT_NEAR(AVector.X(), AX, Eps);
    EXPECT_NEAR(AVector.Y(), AY, Eps);
    EXPECT_NEAR(AVector.Z(), AZ, Eps);
}


// The count is a fatal assertion, so a list of the wrong length ends this helper before mGetItem
// is asked for an index that may not exist. It returns from the helper only; the calling test runs
// on.
void ExpectList(const TVMVectorList& AList, const std::vector<TPoint3>& APoints) {
    ASSERT_EQ(AList.Count(), APoints.size());
    for (std::size_t I = 0; I < APoints.size(); ++I) {
        SCOPED_TRACE(I);
        ExpectAt(*AList.mGetItem(I), APoints[I].X, APoints[I].Y, APoints[I].Z);
    }
}

} // namespace

TEST(VMVectorTest, ConstructorsSetTheirCoordinates) {
    ExpectAt(TVMVector(), 0, 0, 0);
    ExpectAt(TVMVector(3, -4), 3, -4, 0);
    ExpectAt(TVMVector(3, -4, 7.5), 3, -4, 7.5);
    const TVMVector Source(1, 2, 3);
    TVMVector Copy(Source);
    ExpectAt(Copy, 1, 2, 3);
    // Writing to the copy and then reading Source shows that the two share no storage.
    Copy.SetX(9);
    Copy.SetY(8);
    Copy.SetZ(7);
    ExpectAt(Copy, 9, 8, 7);
    ExpectAt(Source, 1, 2, 3);
}

TEST(VMVectorTest, AssignOfTwoValuesClearsZ) {
    TVMVector V(1, 2, 5);
    // Z starts at 5, so the 0 expected next can only come from the two-value overload writing it.
    V.Assign(6, 7);
    ExpectAt(V, 6, 7, 0);
    V.Assign(1, 2, 3);
    ExpectAt(V, 1, 2, 3);
    V.Assign(TVMVector(4, 5, 6));
    ExpectAt(V, 4, 5, 6);
}

TEST(VMVectorTest, AsPointDoubleLeavesZBehind) {
    // The point type has a Z too, so the 9 must be dropped rather than carried over.
    const TPointDouble P = TVMVector(1.5, -2.5, 9).AsPointDouble();
    EXPECT_EQ(P.X, 1.5);
    EXPECT_EQ(P.Y, -2.5);
    EXPECT_EQ(P.Z, 0);
}

TEST(VMVectorTest, MoveNeverChangesZAndTranslateAddsAllThree) {
    TVMVector V(1, 2, 3);
    // X becomes 1 + 10 and Y 2 + 20, while the 30 is ignored and Z stays 3. Translate then takes Z
    // from 3 to 0.
    V.Move(TPointDouble::Create(10, 20, 30));
    ExpectAt(V, 11, 22, 3);
    V.Translate(-1, -2, -3);
    ExpectAt(V, 10, 20, 0);
}

TEST(VMVectorTest, Rotations) {
    struct TCase {
        bool XY;
        TPoint3 From;
        double Angle;
        TPoint3 To;
    };
    // In XY, X' = X cos + Y sin and Y' = -X sin + Y cos: (2, 3) by -90 gives (-3, 2). In XZ the
    // sine signs are the other way round, X' = X cos - Z sin and Z' = X sin + Z cos, so (0, 7, 1)
    // by 90 gives (-1, 7, 0). The coordinate outside the plane is kept.
    const std::vector<TCase> Cases = {
        {true, {1, 0, 0}, 90, {0, -1, 0}},
        {true, {0, 1, 0}, 90, {1, 0, 0}},
        {true, {1, 0, 4}, 180, {-1, 0, 4}},
        {true, {2, 3, 5}, -90, {-3, 2, 5}},
        {true, {1, 1, 0}, 45, {std::sqrt(2.0), 0, 0}},
        {true, {2, 3, 5}, 360, {2, 3, 5}},
        {false, {1, 0, 0}, 90, {0, 0, 1}},
        {false, {0, 7, 1}, 90, {-1, 7, 0}},
        {false, {1, 7, 1}, 180, {-1, 7, -1}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << (C.XY ? "XY " : "XZ ") << C.Angle << " of (" << C.From.X << ", "
                                        << C.From.Y << ", " << C.From.Z << ")");
        TVMVector V(C.From.X, C.From.Y, C.From.Z);
        if (C.XY) {
            V.RotateXY(C.Angle);
        } else {
            V.RotateXZ(C.Angle);
        }
        ExpectAt(V, C.To.X, C.To.Y, C.To.Z);
    }
}

TEST(VMVectorTest, FlipsNegateOneCoordinate) {
    TVMVector V(2, -3, 4);
    V.FlipHorizontal();
    ExpectAt(V, -2, -3, 4);
    V.FlipVertical();
    ExpectAt(V, -2, 3, 4);
}

TEST(VMVectorTest, PairOwnsCopiesOfItsVectors) {
    TVMVector A(1, 2, 3);
    TVMVector B(4, 5, 6);
    TVMVectorPair Pair(A, B);
    // Clearing A after construction tells a stored copy from a stored reference.
    A.Assign(0, 0, 0);
    ExpectAt(Pair.P1(), 1, 2, 3);
    ExpectAt(Pair.P2(), 4, 5, 6);

    const TVMVectorPair Zero;
    ExpectAt(Zero.P1(), 0, 0, 0);
    ExpectAt(Zero.P2(), 0, 0, 0);
}

TEST(VMVectorTest, AssigningAPairCopiesValuesAndKeepsItsOwnVectors) {
    TVMVectorPair Source(TVMVector(1, 2, 3), TVMVector(4, 5, 6));
    TVMVectorPair Target;
    // The addresses are taken before Assign, so finding them unchanged proves that the values are
    // written in place. A pointer to one of a pair's vectors therefore survives an assignment to
    // that pair.
    const TVMVector* Own1 = &Target.P1();
    const TVMVector* Own2 = &Target.P2();
    Target.Assign(Source);
    EXPECT_EQ(&Target.P1(), Own1);
    EXPECT_EQ(&Target.P2(), Own2);
    ExpectAt(Target.P1(), 1, 2, 3);
    ExpectAt(Target.P2(), 4, 5, 6);
    Source.P1().Assign(9, 9, 9);
    Source.P2().Translate(1, 1, 1);
    ExpectAt(Target.P1(), 1, 2, 3);
    ExpectAt(Target.P2(), 4, 5, 6);
}

TEST(VMVectorTest, FrontBackReadsFirstAsFrontAndSecondAsBack) {
    TVMVectorFrontBack Pair(TVMVector(1, 2, 0), TVMVector(1, 2, -10));
    // Comparing addresses shows that front and back are other names for P1 and P2, not further
    // copies.
    EXPECT_EQ(&Pair.front(), &Pair.P1());
    EXPECT_EQ(&Pair.back(), &Pair.P2());
    ExpectAt(Pair.front(), 1, 2, 0);
    ExpectAt(Pair.back(), 1, 2, -10);
}

TEST(VMVectorTest, ListFlipHorizontalMirrorsAboutTheFirstVector) {
    auto List = ListOf({{2, 0, 1}, {5, 1, 2}, {-1, 3, 3}});
    // Each X becomes twice the first X less itself: 2 x 2 - 5 = -1 and 2 x 2 + 1 = 5. The first
    // vector maps to itself.
    List->FlipHorizontal();
    ExpectList(*List, {{2, 0, 1}, {-1, 1, 2}, {5, 3, 3}});
}

TEST(VMVectorTest, ListFlipVerticalMirrorsAboutTheFirstVector) {
    auto List = ListOf({{2, 1, 1}, {5, 4, 2}, {-1, -3, 3}});
    // The same rule on Y, about 1: 4 becomes -2 and -3 becomes 5.
    List->FlipVertical();
    ExpectList(*List, {{2, 1, 1}, {5, -2, 2}, {-1, 5, 3}});
}

// A lone vector is its own mirror image, 2 x 3 - 3 = 3, and an empty list has no first vector to
// mirror about, so the flips must cope without one.
TEST(VMVectorTest, ListFlipsOfOneOrNoVectorChangeNothing) {
    auto One = ListOf({{3, 4, 5}});
    One->FlipHorizontal();
    One->FlipVertical();
    ExpectList(*One, {{3, 4, 5}});
    TVMVectorList Empty;
    Empty.FlipHorizontal();
    Empty.FlipVertical();
    EXPECT_EQ(Empty.Count(), 0u);
}

TEST(VMVectorTest, ListMoveAndRotateApplyToEveryItemInOrder) {
    auto List = ListOf({{1, 0, 7}, {0, 1, 8}});
    List->Move(TPointDouble::Create(1, 2, 100));
    ExpectList(*List, {{2, 2, 7}, {1, 3, 8}});
    // A quarter turn takes (X, Y) to (Y, -X), so (1, 3) becomes (3, -1).
    List->RotateXY(90);
    ExpectList(*List, {{2, -2, 7}, {3, -1, 8}});
}

TEST(VMVectorTest, ListWithoutOwnershipRefersToVectorsOwnedElsewhere) {
    TVMVectorFrontBack Pair(TVMVector(1, 1, 0), TVMVector(1, 1, -8));
    {
        TVMFace Face;
        EXPECT_FALSE(Face.OwnsObjects());
        EXPECT_EQ(Face.Add(&Pair.front()), 0u);
        EXPECT_EQ(Face.Add(&Pair.back()), 1u);
        // The move writes through the stored pointers, so it changes the pair itself.
        Face.Move(TPointDouble::Create(2, 3));
        EXPECT_EQ(Face.mGetItem(1), &Pair.back());
    }
    // The face is gone; the pair's vectors are alive and moved.
    ExpectAt(Pair.front(), 3, 4, 0);
    ExpectAt(Pair.back(), 3, 4, -8);
}

TEST(VMVectorTest, ListWithoutOwnershipNeverFreesItsItems) {
    // Vectors on the stack: freeing any of them through the list would fail at once.
    TVMVector A(1, 2, 3);
    TVMVector B(4, 5, 6);
    {
        TVMVectorList Refs(false);
        Refs.Add(&A);
        Refs.Add(&B);
        // Replaces A by a second reference to B. An owning list would have to delete A here, and
        // would later delete B twice.
        Refs.mSetItem(0, &B);
        EXPECT_EQ(Refs.mGetItem(0), &B);
        Refs.Clear();
        EXPECT_EQ(Refs.Count(), 0u);
        // Leaves an item in the list, so that its destructor is tested as well as Clear.
        Refs.Add(&A);
    }
    ExpectAt(A, 1, 2, 3);
    ExpectAt(B, 4, 5, 6);
}

TEST(VMVectorTest, OwningListReplacesAndClearsItsItems) {
    auto List = ListOf({{1, 0, 0}, {2, 0, 0}});
    TVMVector* First = List->mGetItem(0);
    // Storing the pointer a slot already holds must not delete it first, or the reads through
    // First below would touch freed memory.
    List->mSetItem(0, First);
    EXPECT_EQ(List->mGetItem(0), First);
    ExpectAt(*First, 1, 0, 0);
    // The list takes over the new vector, so the test never deletes it.
    List->mSetItem(1, new TVMVector(7, 8, 9));
    ExpectList(*List, {{1, 0, 0}, {7, 8, 9}});
    List->Clear();
    EXPECT_EQ(List->Count(), 0u);
    EXPECT_EQ(List->Add(new TVMVector(5, 5, 5)), 0u);
    ExpectList(*List, {{5, 5, 5}});
}

TEST(VMVectorTest, ListRefusesBadIndexNilAndOwnershipOnARefList) {
    auto List = ListOf({{1, 2, 3}});
    EXPECT_THROW(List->mGetItem(1), EkwDeveloperException);
    EXPECT_THROW(List->mSetItem(1, nullptr), EkwDeveloperException);
    EXPECT_THROW(List->mSetItem(0, nullptr), EkwDeveloperException);
    // The cast selects the raw pointer overload; Add also accepts a unique_ptr, which a bare
    // nullptr could convert to.
    EXPECT_THROW(List->Add(static_cast<TVMVector*>(nullptr)), EkwDeveloperException);
    EXPECT_EQ(List->Count(), 1u);
    ExpectAt(*List->mGetItem(0), 1, 2, 3);

    TVMFace Face;
    // A list that only refers to its items has nobody to free a vector handed over to it, so it
    // refuses one and stays empty.
    EXPECT_THROW(Face.Add(std::make_unique<TVMVector>()), EkwDeveloperException);
    EXPECT_EQ(Face.Count(), 0u);
}

TEST(VMVectorTest, FaceListOwnsItsFaces) {
    TVMVector A(1, 0, 0);
    TVMFaceList Faces;
    auto First = std::make_unique<TVMFace>();
    First->Add(&A);
    // Taken before the move, which leaves First null.
    TVMFace* FirstRaw = First.get();
    EXPECT_EQ(Faces.Add(std::move(First)), 0u);
    EXPECT_EQ(Faces.Add(std::make_unique<TVMFace>()), 1u);
    EXPECT_EQ(Faces.Count(), 2u);
    EXPECT_EQ(Faces.mGetItem(0), FirstRaw);
    EXPECT_EQ(Faces.mGetItem(0)->mGetItem(0), &A);
    Faces.mSetItem(1, std::make_unique<TVMFace>());
    EXPECT_EQ(Faces.mGetItem(1)->Count(), 0u);
    EXPECT_THROW(Faces.mGetItem(2), EkwDeveloperException);
    EXPECT_THROW(Faces.mSetItem(0, nullptr), EkwDeveloperException);
    EXPECT_THROW(Faces.Add(nullptr), EkwDeveloperException);
    Faces.Clear();
    EXPECT_EQ(Faces.Count(), 0u);
    // Clearing destroys the faces, but they only referred to A, which is still intact.
    ExpectAt(A, 1, 0, 0);
}
