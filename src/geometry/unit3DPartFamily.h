#pragma once
// The hardware a 3D part builds as solids from its part properties: handles of each kind, door
// rollers, door guides, slider tracks, slider glass brackets and standoff fittings. Each member
// of the family is a grouping object in the part's frame (see unit3DPart.h) holding its solids,
// all in the one material of the part, and reads the part's properties as its own class T.
//
// A member is made through T3DBasePart<T>::Create, which builds it once it is fully made (a
// constructor cannot reach the overrides of the class being made, so no member builds itself).

#include "geometry/unit3DObjects.h"
#include "geometry/unitVMConst.h"

#include <memory>
#include <string>
#include <utility>

namespace vardell {

class TCutout;
class TGlassPanel;
class TPart;
class TPPDoorGuide;
class TPPDoorRoller;
class TPPHandle;
class TPPSliderGlassBracket;
class TPPSliderTrack;
class TPPStandoffFitting;

// Fixed sizes of the family, read in the current measuring system.
inline constexpr TDualConst KnobRadius = DualConst(1, 25);
// The bar of pull, towel-bar and combo handles.
inline constexpr TDualConst PipeDiameter = DualConst(1, 25);
// Rectangular pulls, bottom-track plates and rectangular standoff plates.
inline constexpr TDualConst BarWidth = DualConst(0.5, 12);

// Plain numbers, the same in both systems: the length of a slider track's wall bracket block,
// and how far a door guide without a cutout stands from the panel's end.
inline constexpr double cWallBracketLength = 1.5;
inline constexpr double cDoorGuideInset = 0.25;

// Raises EkwDeveloperException: AMember was made for a part whose properties are not of
// class AExpected.
[[noreturn]] void RaiseWrongPartProperties(const char* AMember, const char* AExpected, const TPart& APart);

template <class T>
class T3DBasePart : public T3DDummyCube {
public:
    // A new TMember (a class of the family over T) for APart, built.
    template <class TMember>
    static std::unique_ptr<TMember> Create(TPart& APart, const T3DMaterialLibrary& AMatLib,
                                           const std::string& AMatName) {
        std::unique_ptr<TMember> Result(new TMember(APart, AMatLib, AMatName));
        static_cast<T3DBasePart&>(*Result).BuildPart();
        return Result;
    }

    TPart& Part() const { return FPart; }
    const T3DMaterialLibrary& MatLib() const { return FMatLib; }
    const std::string& MatName() const { return FMatName; }
    // The part's properties.
    T& Properties() const { return FProperties; }

protected:
    // APart's properties must be of class T: otherwise EkwDeveloperException naming AMember
    // and AExpected (T's class name).
    T3DBasePart(TPart& APart, const T3DMaterialLibrary& AMatLib, std::string AMatName, const char* AMember,
                const char* AExpected)
        : FPart(APart)
        , FMatLib(AMatLib)
        , FMatName(std::move(AMatName))
        , FProperties(PropertiesOf(APart, AMember, AExpected)) {}

    // Makes the solids; nothing in the base.
    virtual void BuildPart() {}

    // The glass thickness of the part's panel; 0 without a panel.
    double GlassThickness() const;
    // The part's panel faces the inside of a slider.
    bool IsInner() const;
    TGlassPanel* Panel() const;

private:
    static T& PropertiesOf(TPart& APart, const char* AMember, const char* AExpected);

    TPart& FPart;
    const T3DMaterialLibrary& FMatLib;
    std::string FMatName;
    T& FProperties;
};

// The handles share the reading of their cutout.
class T3DHandleBase : public T3DBasePart<TPPHandle> {
protected:
    T3DHandleBase(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName,
                  const char* AMember);

    TCutout& Cutout() const;
    // The hole sizes of the cutout, 0 for a hole the cutout does not have.
    double HoleDiameter() const;
    double HoleOffsetInwards() const;
    double Hole2OffsetAlong() const;
    double Hole2OffsetInwards() const;
    double Hole3OffsetInwards() const;
    // The drawing rotation of the cutout's edge; 0 without an edge.
    double EdgeRotation() const;
    // The pipe-handle body of a pull, towel bar or combo.
    std::unique_ptr<T3DSceneObject> NewPipeHandle(double ALength) const;
    // Adds the body AMake makes to AParent on the front face; on the back face instead for an
    // inner panel's single-sided handle, on both faces for a double-sided one. A body on the back
    // face is pitched 180 and set to Z = -t.
    template <class TMake>
    void AddBodies(T3DSceneObject& AParent, TMake AMake) const;
    // Pitched 180 and set to Z = -t: the copy of a body on the back face.
    void ToBackFace(T3DSceneObject& AObject) const;
};

class T3DKnobHandle : public T3DHandleBase {
    friend class T3DBasePart<TPPHandle>;

protected:
    T3DKnobHandle(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DHandleBase(APart, AMatLib, AMatName, "T3DKnobHandle") {}
    void BuildPart() override;

private:
    // A knob standing out of the front face.
    T3DPipe* AddKnob();
};

class T3DPullHandle : public T3DHandleBase {
    friend class T3DBasePart<TPPHandle>;

protected:
    T3DPullHandle(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DHandleBase(APart, AMatLib, AMatName, "T3DPullHandle") {}
    void BuildPart() override;
};

class T3DTowelBarHandle : public T3DHandleBase {
    friend class T3DBasePart<TPPHandle>;

protected:
    T3DTowelBarHandle(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DHandleBase(APart, AMatLib, AMatName, "T3DTowelBarHandle") {}
    void BuildPart() override;
};

class T3DComboHandle : public T3DHandleBase {
    friend class T3DBasePart<TPPHandle>;

protected:
    T3DComboHandle(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DHandleBase(APart, AMatLib, AMatName, "T3DComboHandle") {}
    void BuildPart() override;
};

class T3DThruGlassPullHandle : public T3DHandleBase {
    friend class T3DBasePart<TPPHandle>;

protected:
    T3DThruGlassPullHandle(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DHandleBase(APart, AMatLib, AMatName, "T3DThruGlassPullHandle") {}
    void BuildPart() override;
};

class T3DDoorRoller : public T3DBasePart<TPPDoorRoller> {
    friend class T3DBasePart<TPPDoorRoller>;

protected:
    T3DDoorRoller(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DBasePart(APart, AMatLib, AMatName, "T3DDoorRoller", "TPPDoorRoller") {}
    void BuildPart() override;

private:
    // A bolt through the glass with a clamp disc on each face and a grooved wheel, at Y.
    void AddRoundRoller(double AY);
    void BuildCarriage();
    void BuildHanging();
    void BuildBottomTrackRect();
};

class T3DDoorGuide : public T3DBasePart<TPPDoorGuide> {
    friend class T3DBasePart<TPPDoorGuide>;

protected:
    T3DDoorGuide(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DBasePart(APart, AMatLib, AMatName, "T3DDoorGuide", "TPPDoorGuide") {}
    void BuildPart() override;
};

class T3DSliderTrack : public T3DBasePart<TPPSliderTrack> {
    friend class T3DBasePart<TPPSliderTrack>;

protected:
    T3DSliderTrack(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DBasePart(APart, AMatLib, AMatName, "T3DSliderTrack", "TPPSliderTrack") {}
    void BuildPart() override;
};

class T3DSliderGlassBracket : public T3DBasePart<TPPSliderGlassBracket> {
    friend class T3DBasePart<TPPSliderGlassBracket>;

protected:
    T3DSliderGlassBracket(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DBasePart(APart, AMatLib, AMatName, "T3DSliderGlassBracket", "TPPSliderGlassBracket") {}
    void BuildPart() override;
};

class T3DStandoffFitting : public T3DBasePart<TPPStandoffFitting> {
    friend class T3DBasePart<TPPStandoffFitting>;

protected:
    T3DStandoffFitting(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName)
        : T3DBasePart(APart, AMatLib, AMatName, "T3DStandoffFitting", "TPPStandoffFitting") {}
    void BuildPart() override;
};

} // namespace vardell
