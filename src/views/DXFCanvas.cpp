/*
 * Collects a drawing as DXF text in memory and writes it to disk in one go. Initialise opens the
 * entities section, the shape methods append to it, Finalise closes it, and only then is Text or
 * SaveToFile complete; that order is up to the caller. The shapes go through AddEntity, which
 * leaves out a shape with a number that is not finite and notes it. The layer, brush and font
 * depths only check that pushes and pops match.
 */
#include "views/DXFCanvas.h"

#include "core/Raise.h"
#include "core/SystemUtils.h"
#include "core/ZRValue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace vardell {

namespace {

// The shapes built from a box test their corners with this first, so that centres, distances and
// angles are only worked out from finite numbers.
bool PointsFinite(std::initializer_list<const TPointDouble*> APoints) {
    for (const TPointDouble* point : APoints) {
        if (!std::isfinite(point->X) || !std::isfinite(point->Y)) {
            return false;
        }
    }
    return true;
}

// The midpoint of the diagonal, so it makes no difference which two opposite corners are given.
TPointDouble BoxCentre(const TPointDouble& AP1, const TPointDouble& AP2) {
    return LineMidPoint(LineFromPoints(AP1, AP2));
}

// Keeps the slash: "out/plan.dxf" gives "out/". A bare "plan.dxf" gives an empty string, which
// leaves the temporary file in the current directory.
std::string FolderOf(const std::string& AFileName) {
    const size_t slash = AFileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : AFileName.substr(0, slash + 1);
}

// The error number is passed in because calls made in between, such as the clean-up of the
// temporary file, can change errno.
[[noreturn]] void RaiseSaveError(const std::string& AFileName, int AError) {
    RaiseException("Could not write the DXF file \"" + AFileName + "\": " + std::strerror(AError));
}

// One write call may take only part of the text, so the loop goes on from where it stopped, and a
// call interrupted by a signal is repeated. On false, errno still holds the reason.
bool WriteAll(int AFile, const std::string& AText) {
    size_t written = 0;
    while (written < AText.size()) {
        const ssize_t count = ::write(AFile, AText.data() + written, AText.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

} // namespace

// Writes plain decimals without an exponent. 12.5 is first "1.25000000000000e+01": the digits
// without the point are 125000000000000 and the exponent is 1, so two digits go before the point.
// The zeros at the end are then cut, which leaves "12.5".
std::string DXFRealStr(double AValue) {
    if (!std::isfinite(AValue)) {
        RaiseDeveloperError("TDXFCanvas - a number that is not finite cannot be written");
    }
    // The 15 significant digits, correctly rounded, from the scientific form; then placed by
    // the exponent. to_chars never looks at the locale.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), AValue, std::chars_format::scientific, 14);
    if (ec != std::errc()) {
        RaiseDeveloperError("TDXFCanvas - a number could not be formatted");
    }
    const std::string scientific(buffer, end);
    const size_t ePos = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    const int exponent = std::stoi(scientific.substr(ePos + 1));

    std::string integerPart;
    std::string fraction;
    // A number below 1 gets its leading zeros back: 0.05 has exponent -2, so one zero goes before
    // the digits and the result is "0.05".
    if (exponent < 0) {
        integerPart = "0";
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        // All 15 digits lie before the point, and zeros fill up the rest: exponent 15 needs 16
        // digits, so one zero is added.
        integerPart = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        integerPart = digits.substr(0, static_cast<size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<size_t>(exponent) + 1);
    }
    // Only the fraction is trimmed, so the zeros of 100 stay. When nothing is left of it, the
    // point is dropped too and 3 is written as "3".
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string result = integerPart;
    if (!fraction.empty()) {
        result += "." + fraction;
    }
    // Negative zero, or a value that rounds to nothing, is written without a sign.
    if (negative && result != "0") {
        result.insert(result.begin(), '-');
    }
    return result;
}

TDXFCanvas::TDXFCanvas(TStandardLayer AStandardLayer)
    : FStandardLayer(AStandardLayer) {
    FLayers.InitialiseFromStandard(AStandardLayer);
}

// DXF is read as pairs of lines, a group code and then its value. Adding both here keeps the list
// in step; a single line pushed elsewhere would shift every pair after it.
void TDXFCanvas::Add(int ACode, const std::string& AValue) {
    FExportFile.push_back(std::to_string(ACode));
    FExportFile.push_back(AValue);
}

// Leaves the entities section open for the shapes that follow. $MEASUREMENT tells the reader the
// drawing's units, 0 for imperial and 1 for metric; the coordinates themselves are not converted
// here.
void TDXFCanvas::Initialise() {
    Add(0, "SECTION");
    Add(2, "HEADER");
    Add(9, "$MEASUREMENT");
    Add(70, DefaultMeasuringSystem().UseImperial() ? "0" : "1");
    Add(0, "ENDSEC");
    Add(0, "SECTION");
    Add(2, "ENTITIES");
}

void TDXFCanvas::Finalise() {
    Add(0, "ENDSEC");
    Add(0, "EOF");
}

std::string TDXFCanvas::Text() const {
    std::string result;
    for (const std::string& line : FExportFile) {
        result += line;
        result += "\r\n";
    }
    return result;
}

// Writes a temporary file and renames it over the target. The target keeps its old content until
// the new text is completely written, and a failure before the rename leaves it as it was.
void TDXFCanvas::SaveToFile(const std::string& AFileName) const {
    const std::string text = Text();
    // The temporary file sits beside the target so that the rename stays within one file system.
    std::string tempName;
    int file = -1;
    // A name that is already taken is the only failure worth another try; any other error ends the
    // save at once. Ten taken names in a row are reported as EEXIST.
    for (int attempt = 0; attempt < 10 && file < 0; ++attempt) {
        tempName = FolderOf(AFileName) + ".dxf-" + NewGuidStr() + ".tmp";
        // O_EXCL makes the call fail when the name exists, so another file is never overwritten.
        file = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST) {
            RaiseSaveError(AFileName, errno);
        }
    }
    if (file < 0) {
        RaiseSaveError(AFileName, EEXIST);
    }
    const bool written = WriteAll(file, text);
    // Read before close, which can set errno itself.
    int error = written ? 0 : errno;
    // Some write errors only show when the file is closed, so the result counts. An earlier error
    // is kept, as it is the actual cause.
    if (::close(file) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && std::rename(tempName.c_str(), AFileName.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(tempName.c_str());
        RaiseSaveError(AFileName, error);
    }
}

// A layer type missing from the set counts as hidden.
bool TDXFCanvas::LayerVisible(TLayerType ALayerType) {
    const TLayer* layer = FLayers.GetItem(ALayerType);
    return layer != nullptr && layer->Visible();
}

// The depth grows only for a visible layer, so a caller may call PopLayer only after a true
// result; a pop after false would upset the count or raise an error.
bool TDXFCanvas::PushLayerVisible(TLayerType ALayerType) {
    const bool visible = LayerVisible(ALayerType);
    if (visible) {
        ++FLayerDepth;
    }
    return visible;
}

void TDXFCanvas::PopLayer() {
    if (FLayerDepth == 0) {
        RaiseDeveloperError("TDXFCanvas - PopLayer without a layer pushed!");
    }
    --FLayerDepth;
}

// Like PopLayer and PopFont, this only lowers a count and restores no drawing state. A pop too
// many raises an error.
void TDXFCanvas::PopBrush() {
    if (FBrushDepth == 0) {
        RaiseDeveloperError("TDXFCanvas - PopBrush without a brush pushed!");
    }
    --FBrushDepth;
}

void TDXFCanvas::PopFont() {
    if (FFontDepth == 0) {
        RaiseDeveloperError("TDXFCanvas - PopFont without a font pushed!");
    }
    --FFontDepth;
}

void TDXFCanvas::NoteSkippedEntity(const std::string& AName) {
    NoteSkipped("A " + AName + " was left out of the DXF file: one of its numbers is not finite.");
}

// All numbers are tested before the first Add, so a shape is written whole or not at all. Without
// this DXFRealStr would raise an error halfway and leave a broken entity in the list.
void TDXFCanvas::AddEntity(const std::string& AName, const std::vector<TGroup>& AGroups) {
    for (const TGroup& group : AGroups) {
        if (!std::isfinite(group.Value)) {
            NoteSkippedEntity(AName);
            return;
        }
    }
    Add(0, AName);
    // Group 8 is the layer name. Every entity goes on DXF layer "0", whatever layer is pushed on
    // the canvas.
    Add(8, "0");
    for (const TGroup& group : AGroups) {
        Add(group.Code, DXFRealStr(group.Value));
    }
}

void TDXFCanvas::Line(const TPointDouble& AP1, const TPointDouble& AP2) {
    AddEntity("LINE", {{10, AP1.X}, {20, AP1.Y}, {11, AP2.X}, {21, AP2.Y}});
}

// Takes the corners of the circle's box: (6, 14) and (14, 6) give centre (10, 10) and radius 4.
// The radius comes from the width alone, so the box is expected to be square.
void TDXFCanvas::Ellipse(const TPointDouble& AP1, const TPointDouble& AP2) {
    if (!PointsFinite({&AP1, &AP2})) {
        NoteSkippedEntity("CIRCLE");
        return;
    }
    const TPointDouble centre = BoxCentre(AP1, AP2);
    AddEntity("CIRCLE", {{10, centre.X}, {20, centre.Y}, {40, std::fabs(AP2.X - AP1.X) / 2}});
}

// The second end sets the radius; the first gives only an angle. DXF draws an arc counterclockwise
// from code 50 to code 51, so swapping the ends draws the rest of the circle.
void TDXFCanvas::Arc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                     const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) {
    if (!PointsFinite({&ARectTopLeft, &ARectBottomRight, &ARadius1End, &ARadius2End})) {
        NoteSkippedEntity("ARC");
        return;
    }
    const TPointDouble centre = BoxCentre(ARectTopLeft, ARectBottomRight);
    AddEntity("ARC", {{10, centre.X},
                      {20, centre.Y},
                      {40, DistanceBetweenPoints(centre, ARadius2End)},
                      {50, AngleBetweenPoints(centre, ARadius1End)},
                      {51, AngleBetweenPoints(centre, ARadius2End)}});
}

// DXF wants the major axis as a vector from the centre, and the minor axis as a ratio of at most
// 1, so the longer side must be found first. A box 40 wide and 100 high gives the axis (0, 50),
// the ratio 0.4, and a start angle of 90 becomes 0.
void TDXFCanvas::EllipticArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                             const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) {
    if (!PointsFinite({&ARectTopLeft, &ARectBottomRight, &ARadius1End, &ARadius2End})) {
        NoteSkippedEntity("ELLIPSE");
        return;
    }
    const TPointDouble centre = BoxCentre(ARectTopLeft, ARectBottomRight);
    const double width = std::fabs(ARectBottomRight.X - ARectTopLeft.X);
    const double height = std::fabs(ARectBottomRight.Y - ARectTopLeft.Y);
    double majorX = 0;
    double majorY = 0;
    double ratio = 0;
    double startAngle = AngleBetweenPoints(centre, ARadius1End);
    double endAngle = AngleBetweenPoints(centre, ARadius2End);
    // A square box comes here too, with ratio 1. A box without any size gives 0 / 0, which
    // AddEntity finds not finite and leaves out.
    if (height >= width) {
        // Upright: the major axis points up, so the angles are measured from +Y.
        majorY = height / 2;
        ratio = width / height;
        startAngle = NormaliseAngle(startAngle - 90);
        endAngle = NormaliseAngle(endAngle - 90);
    } else {
        majorX = width / 2;
        ratio = height / width;
    }
    // An ELLIPSE takes its angles in radians, while an ARC takes degrees.
    const double toRadians = std::numbers::pi / 180;
    AddEntity("ELLIPSE", {{10, centre.X},
                          {20, centre.Y},
                          {11, majorX},
                          {21, majorY},
                          {40, ratio},
                          {41, startAngle * toRadians},
                          {42, endAngle * toRadians}});
}

} // namespace vardell
