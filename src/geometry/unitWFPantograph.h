#pragma once
// The wire-frame plotter: carries points from world coordinates through a 2D or 3D transform,
// clipping and a projection onto the pixels of a pixel canvas. Plotter pixels count j upwards
// from the bottom of the canvas; every drawing call turns j into the canvas row jMax - j.

#include "geometry/WFPixelCanvas.h"
#include "geometry/unitWFMathLibrary.h"

#include <functional>
#include <string>

namespace vardell {

class TPantoGraph {
public:
    // Receives the text of a window or viewport error before EGraphicsError is raised; the UI
    // sets it to show an error message box.
    using TErrorCallback = std::function<void(const std::string&)>;
    static void SetErrorCallback(TErrorCallback ACallback);

    // The canvas is not owned.
    TPantoGraph(IWFPixelCanvas* PantoCanvas, int aiWidth, int aiHeight);

    void SetClipping(bool AFlag) { ClipFlag = AFlag; }
    void SetPositioning(TPositioning p) { positioning = p; }
    void SetProjection(TProjection PrjType) { projection = PrjType; }
    void SetCoordinateType(TCoordinate c) { coordinate = c; }
    void SetColor(TWFColor AColor);
    void SetRelativeBase(const TVector& v);

    void ClearTransform(TDimension d);
    void GetTransform(TDimension d, TMatrix& a) const;
    void SetTransform(const TMatrix& a);
    void VectorTransform(const TVector& u, TVector& v) const;
    void Project(const TVector& u, TVector& v) const;

    void WorldCoordinatesRange(double xMin, double xMax, double yMin, double yMax);
    void ViewPort(double xFractionMin, double xFractionMax, double yFractionMin, double yFractionMax);
    void ShowViewPortOutline();
    // False (and i, j unchanged) when the point has no finite pixel within the integer range.
    bool WorldToPixel(const TVector& v, int& i, int& j) const;
    void PixelToWorld(int i, int j, bool& visible, double& x, double& y) const;

    void MoveTo(const TVector& v, int& x, int& y);
    void LineTo(const TVector& v, int& x, int& y);
    void PointAt(const TVector& v);
    void Rectangle(const TVector& v1, const TVector& v2);
    void TextOut(const TVector& v, const std::string& Text);
    void Clip(TVector& u1, TVector& u2, bool& visible) const;

    void MoveToIJ(int i, int j);
    void LineToIJ(int i, int j);
    void PointAtIJ(int i, int j);
    void RectangleIJ(int i1, int i2, int j1, int j2);
    void TextOutIJ(int i, int j, const std::string& Text);

    int IMax() const { return iMax; }
    int JMax() const { return jMax; }
    int IEast() const { return iEast; }
    int IWest() const { return iWest; }
    int JSouth() const { return jSouth; }
    int JNorth() const { return jNorth; }
    double XEast() const { return xEast; }
    double XWest() const { return xWest; }
    double YNorth() const { return yNorth; }
    double YSouth() const { return ySouth; }
    double XPixel() const { return xPixel; }
    double YPixel() const { return yPixel; }

    IWFPixelCanvas* Canvas = nullptr;

private:
    TVector PreparePoint(const TVector& v);
    bool InViewPort(int i, int j) const;
    int OutCode(const TVector& u) const;

    int iSave = 0;
    int jSave = 0;
    double vcx = 0.5;
    double vcy = 0.5;
    double vsx = 0.5;
    double vsy = 0.5;
    TMatrix xform2D;
    TMatrix xform3D;
    TVector uSaveW;
    TVector uSaveX;
    TProjection projection = TProjection::pPerspective;
    bool ClipFlag = true;
    TPositioning positioning = TPositioning::positionAbsolute;
    TCoordinate coordinate = TCoordinate::coordCartesian;
    int iMax = 0;
    int jMax = 0;
    int iEast = 0;
    int iWest = 0;
    int jSouth = 0;
    int jNorth = 0;
    double xEast = 1.0;
    double xWest = 0.0;
    double yNorth = 1.0;
    double ySouth = 0.0;
    double xPixel = 0.0;
    double yPixel = 0.0;
};

} // namespace vardell
