#include "business/Transom.h"

#include "business/Alerts.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "core/XmlValues.h"

namespace vardell {

namespace {

// The parts that hold a transom panel at a side edge, and at its top edge.
constexpr TPartTypes cSideClampTypes{TPartType::ptGlassClamp, TPartType::ptWallClamp,
                                     TPartType::ptTransomClamp};
constexpr TPartTypes cTopClampTypes{TPartType::ptWallHinge, TPartType::ptWallClamp,
                                    TPartType::ptTransomClamp};

int PartCount(const TEdge* AEdge, TPartTypes ATypes) {
    return AEdge == nullptr ? 0 : AEdge->PartTypeCount(ATypes);
}

} // namespace

TTransom::TTransom(TShower* AParent)
    : FParent(AParent) {}

TTransom::~TTransom() = default;

void TTransom::SetTransomType(TTransomType AValue) {
    FTransomType = AValue;
    if (AValue == TTransomType::None) {
        FPanel = nullptr;
    }
}

// A door finds its transom through the design's transom list, so storing the door is all
// the linking there is; a door taken off no longer finds this transom.
void TTransom::SetLeftDoor(TGlassPanel* AValue) {
    FLeftDoor = AValue;
}

void TTransom::SetRightDoor(TGlassPanel* AValue) {
    FRightDoor = AValue;
}

void TTransom::Validate() {
    TIndexedDBObject::Validate();
    if (IsGap() || FPanel == nullptr || FParent == nullptr) {
        return;
    }
    const bool heldAtSides = PartCount(FPanel->LeftEdge(), cSideClampTypes) >= 1 &&
                             PartCount(FPanel->RightEdge(), cSideClampTypes) >= 1;
    const bool heldAtTop = PartCount(FPanel->TopEdge(), cTopClampTypes) >= 2;
    if (heldAtSides || heldAtTop) {
        return;
    }
    std::string message = rsTransomRequiresClamps;
    message.replace(message.find("%s"), 2, FPanel->AsString(true));
    FParent->Alerts().Add(std::make_unique<TAlertFailure>(message));
}

void TTransom::ForgetIndexesRead() noexcept {
    FPanelIndexRead.reset();
    FLeftDoorIndexRead.reset();
    FRightDoorIndexRead.reset();
}

void TTransom::FromXml(TXmlNode ANode) {
    TIndexedDBObject::FromXml(ANode);
    const TTransomType transomType = ReadXmlOrdinal<TTransomType>(ANode, "TransomType");
    auto panelIndex = ReadXmlOptionalInteger(ANode, "PanelIndex");
    auto leftDoorIndex = ReadXmlOptionalInteger(ANode, "LeftDoorIndex");
    auto rightDoorIndex = ReadXmlOptionalInteger(ANode, "RightDoorIndex");
    FTransomType = transomType;
    FPanelIndexRead = panelIndex;
    FLeftDoorIndexRead = leftDoorIndex;
    FRightDoorIndexRead = rightDoorIndex;
}

void TTransom::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    ANode.SetAttribute("TransomType", static_cast<int>(FTransomType));
    if (FPanel != nullptr) {
        ANode.SetAttribute("PanelIndex", FPanel->Index());
    }
    if (FLeftDoor != nullptr) {
        ANode.SetAttribute("LeftDoorIndex", FLeftDoor->Index());
    }
    if (FRightDoor != nullptr) {
        ANode.SetAttribute("RightDoorIndex", FRightDoor->Index());
    }
}

TShowerTransomList::TShowerTransomList(TShower* AParent)
    : TIndexedDBObjectList<TTransom>(true, true)
    , FParent(AParent) {}

void TShowerTransomList::FromXml(TXmlNode ANode) {
    TIndexedDBObjectList<TTransom>::FromXml(ANode);
}

void TShowerTransomList::ToXml(TXmlNode ANode) const {
    TIndexedDBObjectList<TTransom>::ToXml(ANode);
}

std::unique_ptr<TTransom> TShowerTransomList::CreateItem(TXmlNode /*AChild*/) {
    return std::make_unique<TTransom>(FParent);
}

} // namespace vardell
