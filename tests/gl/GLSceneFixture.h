#pragma once
// Hand-made scenes for the renderer's tests: boxes and flat quads of known colours seen by a
// camera on the Z axis, with a light under the camera, and the pixel look-ups the tests share.

#include "core/Exceptions.h"
#include "geometry/unit3DObjects.h"
#include "platform_qt/Scene3DRenderer.h"
#include "platform_qt/Scene3DSnapshot.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace vardell::gltest {

// A rectangle AHalfU x AHalfV about ACentre, spanned by AU and AV, wound anticlockwise as seen
// from the side AU x AV points to.
inline void AddQuad(T3DMesh& AMesh, const T3DVector& ACentre, const T3DVector& AU, const T3DVector& AV) {
    const T3DVector Normal = Normalised(Cross(AU, AV));
    const auto First = static_cast<std::uint32_t>(AMesh.Vertices.size());
    AMesh.Vertices.push_back({ACentre - AU - AV, Normal});
    AMesh.Vertices.push_back({ACentre + AU - AV, Normal});
    AMesh.Vertices.push_back({ACentre + AU + AV, Normal});
    AMesh.Vertices.push_back({ACentre - AU + AV, Normal});
    for (std::uint32_t Index : {0U, 1U, 2U, 0U, 2U, 3U}) {
        AMesh.Indices.push_back(First + Index);
    }
}

// A closed box about its origin, seen from outside only.
class TTestBox : public T3DDrawable {
public:
    TTestBox(std::string AName, double AWidth, double AHeight, double ADepth)
        : T3DDrawable(std::move(AName))
        , FHalf{AWidth / 2, AHeight / 2, ADepth / 2} {}

protected:
    void BuildMesh(T3DMesh& AMesh) const override {
        const T3DVector X{FHalf.X, 0, 0};
        const T3DVector Y{0, FHalf.Y, 0};
        const T3DVector Z{0, 0, FHalf.Z};
        AddQuad(AMesh, X, Y, Z);
        AddQuad(AMesh, X * -1.0, Z, Y);
        AddQuad(AMesh, Y, Z, X);
        AddQuad(AMesh, Y * -1.0, X, Z);
        AddQuad(AMesh, Z, X, Y);
        AddQuad(AMesh, Z * -1.0, Y, X);
        AMesh.TwoSided = false;
    }

private:
    T3DVector FHalf;
};

// A flat AWidth x AHeight rectangle in its XY plane, its normal along +Z.
class TTestQuad : public T3DDrawable {
public:
    TTestQuad(std::string AName, double AWidth, double AHeight, bool ATwoSided)
        : T3DDrawable(std::move(AName))
        , FWidth(AWidth)
        , FHeight(AHeight)
        , FTwoSided(ATwoSided) {}

protected:
    void BuildMesh(T3DMesh& AMesh) const override {
        AddQuad(AMesh, T3DVector{}, T3DVector{FWidth / 2, 0, 0}, T3DVector{0, FHeight / 2, 0});
        AMesh.TwoSided = FTwoSided;
    }

private:
    double FWidth;
    double FHeight;
    bool FTwoSided;
};

// A camera at (0, 0, 5000) looking at the origin with a light 2000 behind it in its view. The
// light is all ambient, so a surface shows exactly its material's ambient colour, unless a test
// sets the light otherwise.
struct TTestScene {
    T3DScene Scene;
    T3DMaterialLibrary Library;
    T3DCamera* Camera = nullptr;
    T3DLightSource* Light = nullptr;
    T3DDummyCube* Target = nullptr;

    explicit TTestScene(double AFocalLength = 131.25) {
        Target = Scene.Objects().AddChild(std::make_unique<T3DDummyCube>("target"));
        Camera = Scene.Objects().AddChild(std::make_unique<T3DCamera>("camera"));
        Camera->SetPosition(0, 0, 5000);
        Camera->SetTargetObject(Target);
        Camera->SetDepthOfView(100000);
        Camera->SetFocalLength(AFocalLength);
        Light = Camera->AddChild(std::make_unique<T3DLightSource>("light"));
        Light->SetPosition(0, 0, 2000);
        Light->SetAmbient(T3DColor{1, 1, 1, 1});
        Light->SetDiffuse(T3DColor{0, 0, 0, 1});
    }

    // A material of that ambient colour (front and back) and diffuse alpha.
    T3DMaterial& Material(const std::string& AName, const T3DColor& AAmbient, double AAlpha = 1,
                          bool ATransparent = false) {
        T3DMaterial& Result = Library.AddMaterial(AName);
        for (T3DFaceProperties* Side : {&Result.FrontProperties(), &Result.BackProperties()}) {
            Side->Ambient = AAmbient;
            Side->Diffuse.A = AAlpha;
        }
        Result.SetBlendingMode(ATransparent ? T3DBlendingMode::Transparency : T3DBlendingMode::Opaque);
        return Result;
    }

    template <class T>
    T* Add(std::unique_ptr<T> AObject, const std::string& AMaterial, const T3DVector& APosition,
           T3DSceneObject* AParent = nullptr) {
        T* Result = (AParent ? *AParent : Scene.Objects()).AddChild(std::move(AObject));
        Result->SetPosition(APosition);
        if (!AMaterial.empty()) {
            Result->SetMaterial(Library, AMaterial);
        }
        return Result;
    }

    // Where a scene point shows in a AWidth x AHeight picture at ADpi.
    QPointF Project(const T3DVector& APoint, int AWidth, int AHeight, double ADpi = 96) const {
        double X = 0;
        double Y = 0;
        EXPECT_TRUE(Camera->Project(APoint, AWidth, AHeight, ADpi, X, Y));
        return QPointF(X, Y);
    }
};

inline QColor ToQColor(const T3DColor& AColour) {
    return QColor::fromRgbF(static_cast<float>(AColour.R), static_cast<float>(AColour.G),
                            static_cast<float>(AColour.B));
}

// Whether two colours agree within ATolerance in each of red, green and blue.
inline ::testing::AssertionResult Near(const QColor& AActual, const QColor& AExpected, int ATolerance = 3) {
    if (std::abs(AActual.red() - AExpected.red()) <= ATolerance &&
        std::abs(AActual.green() - AExpected.green()) <= ATolerance &&
        std::abs(AActual.blue() - AExpected.blue()) <= ATolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << AActual.red() << ", " << AActual.green() << ", "
                                         << AActual.blue() << ") instead of (" << AExpected.red() << ", "
                                         << AExpected.green() << ", " << AExpected.blue() << ")";
}

inline QColor PixelAt(const QImage& AImage, const QPointF& APoint) {
    return AImage.pixelColor(static_cast<int>(std::floor(APoint.x())),
                             static_cast<int>(std::floor(APoint.y())));
}

inline bool IsBackground(const QColor& AColour) {
    return AColour.red() == 255 && AColour.green() == 255 && AColour.blue() == 255;
}

// The glass over the white background.
inline bool IsPaleGreen(const QColor& AColour) {
    return AColour.green() > AColour.red() + 8 && AColour.green() > AColour.blue() + 8 && AColour.red() > 150;
}

// The smallest rectangle holding every pixel that passes AWhich; empty when none does.
inline QRect Bounds(const QImage& AImage, const std::function<bool(const QColor&)>& AWhich) {
    QRect Result;
    for (int Y = 0; Y < AImage.height(); ++Y) {
        for (int X = 0; X < AImage.width(); ++X) {
            if (AWhich(AImage.pixelColor(X, Y))) {
                Result |= QRect(X, Y, 1, 1);
            }
        }
    }
    return Result;
}

inline QRect InkBounds(const QImage& AImage) {
    return Bounds(AImage, [](const QColor& AColour) { return !IsBackground(AColour); });
}

} // namespace vardell::gltest
