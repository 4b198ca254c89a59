/*
 * Moves, lines, points and text pass their point through PreparePoint (relative offset, conversion
 * to Cartesian, transform) and then WorldToPixel (projection of 3D points, scaling into the
 * viewport), and the IJ methods put the pixel on the canvas. A vector of size 3 is a 2D point, one
 * of size 4 a 3D point. The current position is held twice, as the transformed point uSaveX and as
 * the pixel iSave, jSave, and LineTo relies on both. WorldCoordinatesRange and ViewPort share the
 * scales xPixel and yPixel and send the current position back to the south-west corner, so they
 * belong before the drawing.
 */
#include "geometry/unitWFPantograph.h"

#include "core/Logging.h"

#include <cmath>
#include <sstream>
#include <locale>
#include <utility>

namespace vardell {

namespace {

// A function-local static, built on first use; the one callback serves all plotters.
TPantoGraph::TErrorCallback& ErrorCallback() {
    static TPantoGraph::TErrorCallback callback;
    return callback;
}

// Pixel values beyond this are treated as unplottable, so jMax - j can never overflow.
constexpr double kMaxPixel = 1.0E9;

// Round half to even into an int; false for a non-finite or out-of-range value.
bool ToPixel(double AValue, int& AResult) {
    const double r = std::nearbyint(AValue);
    // Tested before the cast, because converting a NaN or a double too large for int is undefined
    // behaviour.
    if (!std::isfinite(r) || std::fabs(r) > kMaxPixel) {
        return false;
    }
    AResult = static_cast<int>(r);
    return true;
}

// "0.00", with "." whatever the user's locale; halves round away from zero (0.125 gives "0.13").
std::string FormatValue(double AValue) {
    const double hundredths = std::round(AValue * 100.0);
    // A huge value can overflow to infinity when multiplied by 100; it is then printed without
    // this rounding.
    if (std::isfinite(hundredths)) {
        AValue = hundredths / 100.0;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(2);
    out << AValue;
    return out.str();
}

[[noreturn]] void RaiseWindowError(const std::string& ATitle, double a, double b, double c, double d) {
    const std::string text = ATitle + "\rxMin =" + FormatValue(a) + "  xMax =" + FormatValue(b) + "  \ryMin =" +
                             FormatValue(c) + "  yMax =" + FormatValue(d);
    Log().Error(text);
    // Calling an empty std::function throws, hence the test. Log and callback run before the
    // throw, so the text is out even if a caller swallows the exception.
    if (ErrorCallback()) {
        ErrorCallback()(text);
    }
    throw EGraphicsError("Window/Viewport Error");
}

// Cohen-Sutherland gives up after this many boundary crossings (a NaN coordinate can otherwise
// never settle).
constexpr int kMaxClipSteps = 16;

} // namespace

void TPantoGraph::SetErrorCallback(TErrorCallback ACallback) { ErrorCallback() = std::move(ACallback); }

TPantoGraph::TPantoGraph(IWFPixelCanvas* PantoCanvas, int aiWidth, int aiHeight)
    : Canvas(PantoCanvas), iMax(aiWidth), jMax(aiHeight) {
    ClearTransform(TDimension::dimen2D);
    ClearTransform(TDimension::dimen3D);
    // Relies on iMax, jMax and the default window of 0..1, which the member initialisers have set
    // by now.
    ViewPort(0, 1, 0, 1);
    uSaveW = MakeVector3(0, 0, 0);
}

void TPantoGraph::SetColor(TWFColor AColor) { Canvas->SetPenColor(AColor); }

void TPantoGraph::SetRelativeBase(const TVector& v) {
    uSaveW = v;
    int x = 0;
    int y = 0;
    MoveTo(v, x, y);
}

// Size 1 marks a slot as unset: VectorTransform then passes points of that dimension on unchanged.
// The matrix elements are not touched.
void TPantoGraph::ClearTransform(TDimension d) {
    if (d == TDimension::dimen2D) {
        xform2D.size = 1;
    } else {
        xform3D.size = 1;
    }
}

void TPantoGraph::GetTransform(TDimension d, TMatrix& a) const { a = d == TDimension::dimen2D ? xform2D : xform3D; }

// The size picks the slot and other sizes are ignored, so handing back a cleared matrix from
// GetTransform changes nothing; clearing takes ClearTransform.
void TPantoGraph::SetTransform(const TMatrix& a) {
    if (a.size == 3) {
        xform2D = a;
    } else if (a.size == 4) {
        xform3D = a;
    }
}

// With an unexpected size v keeps its old value, which is why PreparePoint fills its result with
// the input before calling.
void TPantoGraph::VectorTransform(const TVector& u, TVector& v) const {
    switch (u.size) {
    case 1:
        v = TVector{};
        break;
    case 3:
        v = xform2D.size == 3 ? TransformVector(u, xform2D) : u;
        break;
    case 4:
        v = xform3D.size == 4 ? TransformVector(u, xform3D) : u;
        break;
    default:
        break;
    }
}

void TPantoGraph::Project(const TVector& u, TVector& v) const {
    if (u.size != 4) {
        v = TVector{};
        return;
    }
    switch (projection) {
    case TProjection::pOrthoXY:
        v = MakeVector2(u[1], u[2]);
        break;
    case TProjection::pOrthoXZ:
        v = MakeVector2(u[1], u[3]);
        break;
    case TProjection::pOrthoYZ:
        v = MakeVector2(u[2], u[3]);
        break;
    case TProjection::pPerspective:
        // Divides by the depth u[3], scales by half the window and adds the window's centre. For a
        // window of 0..10, vsx and vcx are 5, so x = 2 at depth 4 gives 5 * 2 / 4 + 5 = 7.5. A
        // depth that snaps to zero lands on the centre, which avoids the division.
        if (SnapToZero(u[3]) != 0.0) {
            v = MakeVector2(vsx * u[1] / u[3] + vcx, vsy * u[2] / u[3] + vcy);
        } else {
            v = MakeVector2(vcx, vcy);
        }
        break;
    }
}

void TPantoGraph::WorldCoordinatesRange(double xMin, double xMax, double yMin, double yMax) {
    // Negated comparisons, so that a NaN bound fails too. A rejected window leaves the old one in
    // force, as nothing has been assigned yet.
    if (!(xMin < xMax) || !(yMin < yMax)) {
        RaiseWindowError("Window parameter error(s):", xMin, xMax, yMin, yMax);
    }
    xWest = xMin;
    xEast = xMax;
    ySouth = yMin;
    yNorth = yMax;
    vcx = (xMin + xMax) / 2;
    vcy = (yMin + yMax) / 2;
    vsx = (xMax - xMin) / 2;
    vsy = (yMax - yMin) / 2;
    xPixel = (iEast - iWest) / (xMax - xMin);
    yPixel = (jNorth - jSouth) / (yMax - yMin);
    // World point and pixel are reset together, because LineTo takes iSave, jSave as the pixel of
    // uSaveX when clipping leaves the start alone.
    uSaveX = MakeVector2(xMin, yMin);
    MoveToIJ(iWest, jSouth);
}

void TPantoGraph::ViewPort(double xFractionMin, double xFractionMax, double yFractionMin, double yFractionMax) {
    const bool valid = 0 <= xFractionMin && xFractionMin < xFractionMax && xFractionMax <= 1 && 0 <= yFractionMin &&
                       yFractionMin < yFractionMax && yFractionMax <= 1;
    if (!valid) {
        RaiseWindowError("View parameter error(s):", xFractionMin, xFractionMax, yFractionMin, yFractionMax);
    }
    // The fractions lie within 0..1, so the products fit the canvas size.
    iWest = static_cast<int>(std::nearbyint(xFractionMin * iMax));
    iEast = static_cast<int>(std::nearbyint(xFractionMax * iMax));
    jSouth = static_cast<int>(std::nearbyint(yFractionMin * jMax));
    jNorth = static_cast<int>(std::nearbyint(yFractionMax * jMax));
    // Pixels per world unit, recomputed here and in WorldCoordinatesRange since either change
    // makes them stale. Fractions 0.25 and 0.75 of an 800 wide canvas give 200 and 600; with a
    // window of 0..10, xPixel is 400 / 10 = 40.
    xPixel = (iEast - iWest) / (xEast - xWest);
    yPixel = (jNorth - jSouth) / (yNorth - ySouth);
    uSaveX = MakeVector2(xWest, ySouth);
    MoveToIJ(iWest, jSouth);
}

// Draws straight in pixels, past the clipping. The pen ends in the south-west corner while uSaveX
// keeps its value, so a MoveTo belongs before the next LineTo.
void TPantoGraph::ShowViewPortOutline() {
    MoveToIJ(iWest, jSouth);
    LineToIJ(iEast, jSouth);
    LineToIJ(iEast, jNorth);
    LineToIJ(iWest, jNorth);
    LineToIJ(iWest, jSouth);
}

bool TPantoGraph::WorldToPixel(const TVector& v, int& i, int& j) const {
    TVector p = v;
    if (p.size == 4) {
        Project(v, p);
    }
    if (p.size != 3) {
        return false;
    }
    // Locals keep i and j untouched when only the second conversion fails. With iWest = 200, xWest
    // = 0 and xPixel = 40, x = 2.5 gives 300.
    int pi = 0;
    int pj = 0;
    if (!ToPixel((p[1] - xWest) * xPixel + iWest, pi) || !ToPixel((p[2] - ySouth) * yPixel + jSouth, pj)) {
        Log().Warning("Wire frame: a point has no pixel (" + FormatValue(p[1]) + ", " + FormatValue(p[2]) +
                      "); skipped");
        return false;
    }
    i = pi;
    j = pj;
    return true;
}

void TPantoGraph::PixelToWorld(int i, int j, bool& visible, double& x, double& y) const {
    // This j is a canvas row counted from the top, unlike the one WorldToPixel returns: with jMax
    // = 600, row 150 becomes 450.
    const int up = jMax - j;
    visible = iWest <= i && i <= iEast && jSouth <= up && up <= jNorth;
    if (visible) {
        x = (i - iWest) / xPixel + xWest;
        y = (up - jSouth) / yPixel + ySouth;
    } else {
        x = 0;
        y = 0;
    }
}

TVector TPantoGraph::PreparePoint(const TVector& v) {
    TVector p = v;
    // Offsets accumulate in uSaveW before the conversion to Cartesian, so a point must be prepared
    // just once. From base (1, 1), the offsets (2, 0) and (0, 3) give (3, 1) and then (3, 4).
    if (positioning == TPositioning::positionRelative) {
        p = AddVectors(uSaveW, v);
        uSaveW = p;
    }
    p = ToCartesian(coordinate, p);
    TVector result = p;
    VectorTransform(p, result);
    return result;
}

bool TPantoGraph::InViewPort(int i, int j) const { return iWest <= i && i <= iEast && jSouth <= j && j <= jNorth; }

void TPantoGraph::MoveTo(const TVector& v, int& x, int& y) {
    // Saved even when the point has no pixel or lies outside the viewport, so that the next LineTo
    // clips from the true start.
    uSaveX = PreparePoint(v);
    int i = 0;
    int j = 0;
    if (!WorldToPixel(uSaveX, i, j)) {
        return;
    }
    x = i;
    y = j;
    if (!ClipFlag || InViewPort(i, j)) {
        MoveToIJ(i, j);
    }
}

void TPantoGraph::LineTo(const TVector& v, int& x, int& y) {
    const TVector point = PreparePoint(v);
    if (!ClipFlag) {
        uSaveX = point;
        int i = 0;
        int j = 0;
        if (WorldToPixel(point, i, j)) {
            x = i;
            y = j;
            LineToIJ(i, j);
        }
        return;
    }
    // Clip overwrites its arguments, so it works on copies.
    TVector u1 = uSaveX;
    TVector u2 = point;
    bool visible = false;
    Clip(u1, u2, visible);
    if (visible) {
        // An unchanged start already has its pixel in iSave, jSave. A start that clipping has
        // shifted to the border needs a new pixel and a move there.
        bool moved = u1[1] != uSaveX[1] || u1[2] != uSaveX[2];
        if (u1.size == 4 && uSaveX.size == 4) {
            moved = moved || u1[3] != uSaveX[3];
        }
        int i1 = iSave;
        int j1 = jSave;
        int i2 = 0;
        int j2 = 0;
        // Both ends must have a pixel before the pen moves, so a failure leaves no half-finished
        // step.
        const bool startOk = !moved || WorldToPixel(u1, i1, j1);
        if (startOk && WorldToPixel(u2, i2, j2)) {
            if (moved) {
                MoveToIJ(i1, j1);
            }
            x = i2;
            y = j2;
            LineToIJ(i2, j2);
        }
    }
    // The unclipped end is kept; otherwise the next segment would start at the border and run in a
    // wrong direction.
    uSaveX = point;
}

void TPantoGraph::PointAt(const TVector& v) {
    uSaveX = PreparePoint(v);
    int i = 0;
    int j = 0;
    if (WorldToPixel(uSaveX, i, j) && (!ClipFlag || InViewPort(i, j))) {
        PointAtIJ(i, j);
    }
}

void TPantoGraph::Rectangle(const TVector& v1, const TVector& v2) {
    TVector a = v1;
    TVector b = v2;
    // In relative mode the second corner counts from the first, and the base moves on to it. No
    // clipping is applied here, and uSaveX stays as it was.
    if (positioning == TPositioning::positionRelative) {
        a = AddVectors(uSaveW, v1);
        b = AddVectors(a, v2);
        uSaveW = b;
    }
    TVector ta = a;
    TVector tb = b;
    VectorTransform(ToCartesian(coordinate, a), ta);
    VectorTransform(ToCartesian(coordinate, b), tb);
    int i1 = 0;
    int j1 = 0;
    int i2 = 0;
    int j2 = 0;
    if (WorldToPixel(ta, i1, j1) && WorldToPixel(tb, i2, j2)) {
        RectangleIJ(i1, i2, j1, j2);
    }
}

void TPantoGraph::TextOut(const TVector& v, const std::string& Text) {
    const TWFBrushStyle saved = Canvas->BrushStyle();
    Canvas->SetBrushStyle(TWFBrushStyle::bsClear);
    Canvas->SetFontSize(8);
    Canvas->SetFontStyle(TWFFontStyle{});
    uSaveX = PreparePoint(v);
    int i = 0;
    int j = 0;
    if (WorldToPixel(uSaveX, i, j) && (!ClipFlag || InViewPort(i, j))) {
        // Lifted by the text height, so the text stands above its point: jMax = 100, j = 20 and a
        // height of 12 give row 68.
        Canvas->TextOut(i, jMax - j - Canvas->TextHeight(Text), Text);
    }
    Canvas->SetBrushStyle(saved);
}

// One bit per side: 8 west, 4 east, 2 south, 1 north; 0 means inside. In a window of 0..10 both
// ways, (-2, 12) gives 8 + 1 = 9. A 2D NaN compares false with everything and would pass as inside
// without the isnan tests.
int TPantoGraph::OutCode(const TVector& u) const {
    int code = 0;
    if (u.size == 3) {
        if (u[1] < xWest || std::isnan(u[1])) {
            code |= 8;
        } else if (u[1] > xEast) {
            code |= 4;
        }
        if (u[2] < ySouth || std::isnan(u[2])) {
            code |= 2;
        } else if (u[2] > yNorth) {
            code |= 1;
        }
    } else if (u.size == 4) {
        // 3D points are tested against the pyramid |x| <= z, |y| <= z, which the perspective
        // projection maps onto the window.
        const double z = u[3];
        if (u[1] < -z) {
            code |= 8;
        } else if (u[1] > z) {
            code |= 4;
        }
        if (u[2] < -z) {
            code |= 2;
        } else if (u[2] > z) {
            code |= 1;
        }
    }
    return code;
}

void TPantoGraph::Clip(TVector& u1, TVector& u2, bool& visible) const {
    int c1 = OutCode(u1);
    int c2 = OutCode(u2);
    for (int step = 0;; ++step) {
        // A shared bit means both ends lie beyond the same side, so no part of the line can show.
        visible = (c1 & c2) == 0;
        if ((c1 == 0 && c2 == 0) || !visible) {
            return;
        }
        if (step == kMaxClipSteps) {
            Log().Warning("Wire frame: a line could not be clipped; skipped");
            visible = false;
            return;
        }
        const int c = c1 != 0 ? c1 : c2;
        TVector p;
        if (u1.size == 3) {
            double x = 0;
            double y = 0;
            if ((c & 8) != 0 || (c & 4) != 0) {
                x = (c & 8) != 0 ? xWest : xEast;
                // In a window of 0..10, the line (-5, 0) to (5, 10) meets the west side at y = 0 +
                // 10 * 5 / 10 = 5. The ends differ in x here, as just one of them has this bit.
                y = u1[2] + (u2[2] - u1[2]) * (x - u1[1]) / (u2[1] - u1[1]);
            } else {
                y = (c & 2) != 0 ? ySouth : yNorth;
                x = u1[1] + (u2[1] - u1[1]) * (y - u1[2]) / (u2[2] - u1[2]);
            }
            p = MakeVector2(x, y);
        } else {
            const double dz = u2[3] - u1[3];
            double t = 0;
            if ((c & 8) != 0) {
                // Solves x = -z along the line for the fraction t; the other three sides follow
                // the same pattern. From (-4, 0, 2) to (0, 0, 2), t = (2 - 4) / (-4 - 0 - 0) =
                // 0.5, which gives (-2, 0, 2).
                t = (u1[3] + u1[1]) / (u1[1] - u2[1] - dz);
            } else if ((c & 4) != 0) {
                t = (u1[3] - u1[1]) / (u2[1] - u1[1] - dz);
            } else if ((c & 2) != 0) {
                t = (u1[3] + u1[2]) / (u1[2] - u2[2] - dz);
            } else {
                t = (u1[3] - u1[2]) / (u2[2] - u1[2] - dz);
            }
            const double zP = u1[3] + t * dz;
            if ((c & 8) != 0 || (c & 4) != 0) {
                const double y = u1[2] + t * (u2[2] - u1[2]);
                // The clipped coordinate is set from zP instead of interpolated, so rounding
                // cannot leave the point just outside the side it was moved to.
                p = MakeVector3((c & 8) != 0 ? -zP : zP, y, zP);
            } else {
                const double x = u1[1] + t * (u2[1] - u1[1]);
                p = MakeVector3(x, (c & 2) != 0 ? -zP : zP, zP);
            }
        }
        if (c1 != 0) {
            u1 = p;
            c1 = OutCode(p);
        } else {
            u2 = p;
            c2 = OutCode(p);
        }
    }
}

void TPantoGraph::MoveToIJ(int i, int j) {
    iSave = i;
    jSave = j;
}

// The pen moves along to the end, so successive calls draw a connected line.
void TPantoGraph::LineToIJ(int i, int j) {
    Canvas->Line(iSave, jMax - jSave, i, jMax - j);
    iSave = i;
    jSave = j;
}

void TPantoGraph::PointAtIJ(int i, int j) {
    Canvas->SetPixel(i, jMax - j, Canvas->PenColor());
    iSave = i;
    jSave = j;
}

// Takes both i values first, then both j values. The j pair swaps on the way to canvas rows: with
// jMax = 100, 10 and 30 become rows 70 to 90.
void TPantoGraph::RectangleIJ(int i1, int i2, int j1, int j2) { Canvas->Rectangle(i1, jMax - j2, i2, jMax - j1); }

void TPantoGraph::TextOutIJ(int i, int j, const std::string& Text) {
    const TWFBrushStyle saved = Canvas->BrushStyle();
    Canvas->SetBrushStyle(TWFBrushStyle::bsClear);
    Canvas->TextOut(i, jMax - j - Canvas->TextHeight(Text), Text);
    Canvas->SetBrushStyle(saved);
}

} // namespace vardell
