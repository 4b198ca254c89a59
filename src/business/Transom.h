#pragma once
// The glass above one door or two doors side by side: a fixed or operable transom panel, or
// only a gap up to the head.

#include "core/DBObjects.h"
#include "core/Types.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

class TGlassPanel;
class TShower;

inline constexpr const char* rsTransomRequiresClamps = "%s requires at least 2 Clamps on Side or Top";

class TTransom : public TIndexedDBObject {
public:
    explicit TTransom(TShower* AParent = nullptr);
    TTransom(const TTransom&) = delete;
    TTransom& operator=(const TTransom&) = delete;
    ~TTransom() override;

    std::string ClassName() const override { return "TTransom"; }

    TShower* Parent() const noexcept { return FParent; }
    TTransomType TransomType() const noexcept { return FTransomType; }
    // Type None also clears Panel (the panel is not freed here).
    void SetTransomType(TTransomType AValue);

    TGlassPanel* Panel() const noexcept { return FPanel; }
    void SetPanel(TGlassPanel* AValue) noexcept { FPanel = AValue; }
    TGlassPanel* LeftDoor() const noexcept { return FLeftDoor; }
    TGlassPanel* RightDoor() const noexcept { return FRightDoor; }
    // A door finds its transom through the design's transom list (HasTransom,
    // IsTransomLeftDoor, ...), so setting a door links it and nullptr unlinks the old one.
    void SetLeftDoor(TGlassPanel* AValue);
    void SetRightDoor(TGlassPanel* AValue);

    bool IsGap() const noexcept { return FTransomType == TTransomType::HeadGap; }
    bool IsFixed() const noexcept { return FTransomType == TTransomType::FixedTransom; }
    bool IsDouble() const noexcept { return FRightDoor != nullptr; }

    // Adds a failure alert when the transom panel is not held by enough clamps.
    void Validate() override;

    // The Index values read from "PanelIndex", "LeftDoorIndex" and "RightDoorIndex" until
    // the shower links the real panels.
    std::optional<int> PanelIndexRead() const noexcept { return FPanelIndexRead; }
    std::optional<int> LeftDoorIndexRead() const noexcept { return FLeftDoorIndexRead; }
    std::optional<int> RightDoorIndexRead() const noexcept { return FRightDoorIndexRead; }
    void ForgetIndexesRead() noexcept;

    // "Id", "Index", "TransomType" (required, range-checked), "PanelIndex",
    // "LeftDoorIndex", "RightDoorIndex" (each only with that link).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TShower* FParent;
    TTransomType FTransomType = TTransomType::None;
    TGlassPanel* FPanel = nullptr;
    TGlassPanel* FLeftDoor = nullptr;
    TGlassPanel* FRightDoor = nullptr;
    std::optional<int> FPanelIndexRead;
    std::optional<int> FLeftDoorIndexRead;
    std::optional<int> FRightDoorIndexRead;
};

class TShowerTransomList : public TIndexedDBObjectList<TTransom> {
public:
    explicit TShowerTransomList(TShower* AParent);

    TShower* Parent() const noexcept { return FParent; }

    // One "Transom" child per transom.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::unique_ptr<TTransom> CreateItem(TXmlNode AChild) override;

private:
    TShower* FParent;
};

} // namespace vardell
