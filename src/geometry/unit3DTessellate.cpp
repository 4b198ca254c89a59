#include "geometry/unit3DTessellate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vardell {

namespace {

// The larger side of the points' bounding box, at least 1, so that tolerances scale with the
// outline whether it is measured in millimetres or inches.
double Extent(const std::vector<T3DContourPoint>& APoints) {
    if (APoints.empty()) {
        return 1;
    }
    double MinX = APoints[0].X;
    double MaxX = MinX;
    double MinY = APoints[0].Y;
    double MaxY = MinY;
    for (const T3DContourPoint& Point : APoints) {
        MinX = std::min(MinX, Point.X);
        MaxX = std::max(MaxX, Point.X);
        MinY = std::min(MinY, Point.Y);
        MaxY = std::max(MaxY, Point.Y);
    }
    return std::max({1.0, MaxX - MinX, MaxY - MinY});
}

bool SamePoint(const T3DContourPoint& A, const T3DContourPoint& B, double ATolerance) {
    return std::abs(A.X - B.X) <= ATolerance && std::abs(A.Y - B.Y) <= ATolerance;
}

// Twice the signed area of the triangle A, B, C.
double Cross(const T3DContourPoint& A, const T3DContourPoint& B, const T3DContourPoint& C) {
    return (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
}

void DistinctPoints(const std::vector<T3DContourPoint>& APoints, double ATolerance,
                    std::vector<std::uint32_t>& ADistinct) {
    ADistinct.clear();
    ADistinct.reserve(APoints.size());
    for (std::uint32_t Index = 0; Index < APoints.size(); ++Index) {
        if (ADistinct.empty() || !SamePoint(APoints[ADistinct.back()], APoints[Index], ATolerance)) {
            ADistinct.push_back(Index);
        }
    }
    while (ADistinct.size() > 1 &&
           SamePoint(APoints[ADistinct.back()], APoints[ADistinct.front()], ATolerance)) {
        ADistinct.pop_back();
    }
}

// Drops the tips of spikes without width from the ring of indices ARing: a corner whose two
// edges run out and straight back covers nothing, and left in it can make an ear that reaches
// out along the spike over the outline's outside. Where the two neighbours of a dropped tip
// are one point, the second goes too, and the corner they leave is looked at again, so that a
// spike of several points goes entirely.
void DropSpikes(const std::vector<T3DContourPoint>& APoints, double ATolerance, double AFlat,
                std::vector<std::uint32_t>& ARing) {
    std::size_t K = 0;
    // Corners looked at in a row without a drop: a whole round ends the search.
    std::size_t Kept = 0;
    while (ARing.size() >= 3 && Kept < ARing.size()) {
        const std::size_t Count = ARing.size();
        K %= Count;
        const T3DContourPoint& A = APoints[ARing[(K + Count - 1) % Count]];
        const T3DContourPoint& B = APoints[ARing[K]];
        const T3DContourPoint& C = APoints[ARing[(K + 1) % Count]];
        const double Along = (B.X - A.X) * (C.X - B.X) + (B.Y - A.Y) * (C.Y - B.Y);
        if (std::abs(Cross(A, B, C)) > AFlat || Along >= 0) {
            ++K;
            ++Kept;
            continue;
        }
        ARing.erase(ARing.begin() + static_cast<std::ptrdiff_t>(K));
        Kept = 0;
        // The tip's neighbours now sit at K - 1 and K, cyclically.
        std::size_t Before = (K + ARing.size() - 1) % ARing.size();
        const std::size_t After = K % ARing.size();
        if (ARing.size() >= 2 && SamePoint(APoints[ARing[Before]], APoints[ARing[After]], ATolerance)) {
            ARing.erase(ARing.begin() + static_cast<std::ptrdiff_t>(After));
            if (After < Before) {
                --Before;
            }
        }
        K = ARing.empty() ? 0 : Before;
    }
}

} // namespace

double DoubleSignedArea(const std::vector<T3DContourPoint>& APoints,
                        const std::vector<std::uint32_t>& AOrder) {
    double Sum = 0;
    const std::size_t Count = AOrder.size();
    for (std::size_t K = 0; K < Count; ++K) {
        const T3DContourPoint& A = APoints[AOrder[K]];
        const T3DContourPoint& B = APoints[AOrder[(K + 1) % Count]];
        Sum += A.X * B.Y - B.X * A.Y;
    }
    return Sum;
}

double TessellateOutline(const std::vector<T3DContourPoint>& APoints, std::vector<std::uint32_t>& ATriangles,
                         std::vector<std::uint32_t>* ARing) {
    const double Size = Extent(APoints);
    std::vector<std::uint32_t> Ring;
    DistinctPoints(APoints, 1e-9 * Size, Ring);
    // Areas below this are taken as zero: a straight run, or a corner that is not one.
    const double Flat = 1e-12 * Size * Size;
    DropSpikes(APoints, 1e-9 * Size, Flat, Ring);
    if (ARing != nullptr) {
        *ARing = Ring;
    }
    const std::size_t Count = Ring.size();
    if (Count < 3) {
        return 0;
    }
    const double Area = DoubleSignedArea(APoints, Ring);
    if (std::abs(Area) <= Flat) {
        return 0;
    }
    // Every cross product is multiplied by Sign, so that a convex corner is positive whichever
    // way the outline runs.
    const double Sign = Area > 0 ? 1.0 : -1.0;

    // The outline still to be cut, as a ring of positions in Ring.
    std::vector<std::uint32_t> Prev(Count);
    std::vector<std::uint32_t> Next(Count);
    for (std::uint32_t K = 0; K < Count; ++K) {
        Prev[K] = K == 0 ? static_cast<std::uint32_t>(Count - 1) : K - 1;
        Next[K] = K + 1 == Count ? 0 : K + 1;
    }
    const auto At = [&](std::uint32_t AK) -> const T3DContourPoint& { return APoints[Ring[AK]]; };
    const auto Turn = [&](std::uint32_t AK) { return Sign * Cross(At(Prev[AK]), At(AK), At(Next[AK])); };
    // The area still to be covered, twice over. An outline that touches itself can leave spikes
    // without area once its area is covered; they are not cut into triangles.
    double Left = std::abs(Area);
    const double Covered = std::max(Flat, 1e-9 * Left);
    const auto Emit = [&](std::uint32_t A, std::uint32_t B, std::uint32_t C) {
        Left -= Sign * Cross(At(A), At(B), At(C));
        if (Sign > 0) {
            ATriangles.insert(ATriangles.end(), {Ring[A], Ring[B], Ring[C]});
        } else {
            ATriangles.insert(ATriangles.end(), {Ring[C], Ring[B], Ring[A]});
        }
    };
    const auto Unlink = [&](std::uint32_t AK) {
        Next[Prev[AK]] = Next[AK];
        Prev[Next[AK]] = Prev[AK];
    };
    // The corner at AK is an ear when it is convex and no other corner lies in or on the
    // triangle it cuts off. Only corners that are not convex can lie in an ear of a simple
    // outline; points at one of the triangle's own corners (an outline touching itself) do not
    // count.
    const auto IsEar = [&](std::uint32_t AK) {
        if (Turn(AK) <= Flat) {
            return false;
        }
        const std::uint32_t P = Prev[AK];
        const std::uint32_t Q = Next[AK];
        const T3DContourPoint& A = At(P);
        const T3DContourPoint& B = At(AK);
        const T3DContourPoint& C = At(Q);
        const double MinX = std::min({A.X, B.X, C.X});
        const double MaxX = std::max({A.X, B.X, C.X});
        const double MinY = std::min({A.Y, B.Y, C.Y});
        const double MaxY = std::max({A.Y, B.Y, C.Y});
        for (std::uint32_t V = Next[Q]; V != P; V = Next[V]) {
            const T3DContourPoint& Point = At(V);
            if (Point.X < MinX || Point.X > MaxX || Point.Y < MinY || Point.Y > MaxY) {
                continue;
            }
            if (Turn(V) > Flat) {
                continue;
            }
            const double Tolerance = 1e-9 * Size;
            if (SamePoint(Point, A, Tolerance) || SamePoint(Point, B, Tolerance) ||
                SamePoint(Point, C, Tolerance)) {
                continue;
            }
            if (Sign * Cross(A, B, Point) >= -Flat && Sign * Cross(B, C, Point) >= -Flat &&
                Sign * Cross(C, A, Point) >= -Flat) {
                return false;
            }
        }
        return true;
    };

    ATriangles.reserve(ATriangles.size() + 3 * (Count - 2));
    std::size_t Remaining = Count;
    std::uint32_t Current = 0;
    std::size_t Tried = 0;
    while (Remaining > 3 && Left > Covered) {
        if (IsEar(Current)) {
            Emit(Prev[Current], Current, Next[Current]);
            Unlink(Current);
            --Remaining;
            Current = Next[Current];
            Tried = 0;
            continue;
        }
        Current = Next[Current];
        if (++Tried < Remaining) {
            continue;
        }
        // A whole round without an ear: only rounding can cause this on a simple outline.
        // Drop a corner on a straight run (it covers no area), else cut off the most convex
        // corner anyway, so that the loop always ends.
        Tried = 0;
        std::uint32_t Best = Current;
        double BestTurn = Turn(Current);
        bool Dropped = false;
        std::uint32_t K = Current;
        do {
            const double Value = Turn(K);
            if (std::abs(Value) <= Flat) {
                Current = Next[K];
                Unlink(K);
                --Remaining;
                Dropped = true;
                break;
            }
            if (Value > BestTurn) {
                BestTurn = Value;
                Best = K;
            }
            K = Next[K];
        } while (K != Current);
        if (Dropped) {
            continue;
        }
        if (BestTurn <= 0) {
            break;
        }
        Emit(Prev[Best], Best, Next[Best]);
        Current = Next[Best];
        Unlink(Best);
        --Remaining;
    }
    if (Remaining == 3 && Left > Covered && Turn(Current) > Flat) {
        Emit(Prev[Current], Current, Next[Current]);
    }
    return Area;
}

} // namespace vardell
