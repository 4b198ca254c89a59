/*
 * Implements the alerts raised about a design: what each says, whether it blocks saving, what the
 * user can do about it from a popup menu, and how it is stored as XML. An alert's AddToPopupMenu
 * keeps the caller's callback and adds menu items; a confirmed click changes the alert or the
 * design and then runs that callback. The alert list drops repeated messages, combines the save
 * decision over its uncompleted alerts and recreates stored alerts by class name. Alerts point at
 * parts and panels they do not resolve themselves: after reading they hold just an index.
 * Catalogue lookups go through replaceable services that fall back to the global container.
 */
#include "business/Alerts.h"

#include "core/SessionLookups.h"
#include "core/XmlValues.h"

#include "core/ClassRegistry.h"
#include "core/Container.h"
#include "core/Raise.h"

#include <utility>

namespace vardell {

namespace {

// Built on first call, so use during static initialisation elsewhere does not depend on the order
// of source files.
TAlertServices& Services() {
    static TAlertServices services;
    return services;
}

// An installed service wins. The choice is made again on each call, so a service installed later
// takes effect at once and a container result is not kept here.
template <class I>
std::shared_ptr<I> ServiceOrContainer(const std::shared_ptr<I>& AInstalled) {
    if (AInstalled) {
        return AInstalled;
    }
    return GlobalContainer().Resolve<I>();
}

std::shared_ptr<IAlertPartMasterList> PartMasterList() {
    return ServiceOrContainer(Services().PartMasterList);
}

std::shared_ptr<IAlertFinishMasterList> FinishMasterList() {
    return ServiceOrContainer(Services().FinishMasterList);
}

// The classes a stored alert may name.
const TClassRegistry<TAlertBase>& AlertClasses() {
    // Each name must equal what ClassName() writes in TAlertBase::ToXml, because CreateItem looks
    // the stored text up here. A new kind of alert that can be saved needs an entry too.
    static const TClassRegistry<TAlertBase> registry = [] {
        TClassRegistry<TAlertBase> result;
        result.Register<TAlertHint>("TAlertHint");
        result.Register<TAlertWarning>("TAlertWarning");
        result.Register<TAlertCritical>("TAlertCritical");
        result.Register<TAlertFailure>("TAlertFailure");
        result.Register<TStockPanelAvailableAlert>("TStockPanelAvailableAlert");
        result.Register<TStockPanelPartMismatchAlert>("TStockPanelPartMismatchAlert");
        result.Register<TStockPanelPartMissingAlert>("TStockPanelPartMissingAlert");
        result.Register<TShowerFinishNotAssignedAlert>("TShowerFinishNotAssignedAlert");
        result.Register<TPartFinishNotAssignedAlert>("TPartFinishNotAssignedAlert");
        return result;
    }();
    return registry;
}

// A configured failure becomes asCritical, a warning asWarning, and every other value falls to
// asHint. For a missing part finish this decides whether saving is blocked, see
// TPartFinishNotAssignedAlert::AllowSave.
TAlertSeverity SeverityOfDefault(TAlertDefaultSeverity ADefaultSeverity) {
    switch (ADefaultSeverity) {
    case TAlertDefaultSeverity::adsWarning:
        return TAlertSeverity::asWarning;
    case TAlertDefaultSeverity::adsFailure:
        return TAlertSeverity::asCritical;
    default:
        return TAlertSeverity::asHint;
    }
}

// Answers an empty name for no panel, so an alert that was read but not yet linked to its panel
// can still build its message.
std::string PanelName(const IAlertPanel* APanel) {
    return APanel == nullptr ? std::string() : APanel->AsString(true);
}

} // namespace

// Replaces the whole set: a service left empty in AServices goes back to the container, even if
// one was installed before.
void SetAlertServices(TAlertServices AServices) {
    Services() = std::move(AServices);
}

// ---------------------------------------------------------------------------------------
// TAlertPopupMenu
// ---------------------------------------------------------------------------------------

TAlertMenuItem& TAlertPopupMenu::Add(std::string ACaption, std::function<void()> AOnClick) {
    TAlertMenuItem item;
    item.Caption = std::move(ACaption);
    // An item without a handler is disabled, which is how the purely informative lines are made.
    // This has to be read before the handler is moved away on the next line.
    item.Enabled = static_cast<bool>(AOnClick);
    item.OnClick = std::move(AOnClick);
    Items.push_back(std::move(item));
    return Items.back();
}

void TAlertPopupMenu::AddSeparator() {
    TAlertMenuItem item;
    item.Caption = "-";
    item.Separator = true;
    item.Enabled = false;
    Items.push_back(std::move(item));
}

// ---------------------------------------------------------------------------------------
// TAlertBase
// ---------------------------------------------------------------------------------------

TAlertBase::TAlertBase(std::string AMessage, TAlertSeverity ASeverity)
    : FMessage(std::move(AMessage))
    , FSeverity(ASeverity) {}

// The suffix is added on the fly and FMessage stays bare. ToXml writes FMessage, so saving and
// reading an ignored alert does not pile up suffixes.
std::string TAlertBase::GetMessage() const {
    if (FIgnored) {
        return FMessage + " (" + rsAlertIgnored + ")";
    }
    return FMessage;
}

bool TAlertBase::AllowSave() const {
    return true;
}

// Stores the callback even when no line is added, so overrides call this first; without it
// DoCallBack would do nothing after their actions. The virtual CreateNoActionsAvailableMenu lets
// kinds with their own items suppress the line.
void TAlertBase::AddToPopupMenu(TAlertPopupMenu& APopupMenu, TAlertCallBackEvent ACallBackEvent) {
    FCallBackEvent = std::move(ACallBackEvent);
    if (CreateNoActionsAvailableMenu()) {
        APopupMenu.Add(rsAlertNoActionsAvailable);
    }
}

bool TAlertBase::CreateNoActionsAvailableMenu() const {
    return true;
}

bool TAlertBase::NotifyAfterCallBack() const {
    return false;
}

void TAlertBase::Ignore() {
    // Ask for the user first, so that a cache that cannot answer leaves the alert as it was.
    const std::shared_ptr<IUser> user = SessionDataCache()->GetCurrentUser();
    FIgnored = true;
    // With no current user the alert is still ignored, with a null id and an empty name.
    FIgnoredByUserId = user ? user->GetId() : TVariant();
    FIgnoredByUserName = user ? user->GetDisplayName() : std::string();
}

void TAlertBase::DoCallBack() {
    if (FCallBackEvent) {
        FCallBackEvent(this);
    }
}

// A null parent fails the cast as well and raises the same error, so callers may pass nullptr for
// a missing part or panel and need no check of their own.
IAlertShower* TAlertBase::ShowerParent(TkwBusinessObjectBase* AParent) {
    auto* shower = dynamic_cast<IAlertShower*>(AParent);
    if (shower == nullptr) {
        RaiseDeveloperError(rsAlertShowerParentNotAShower);
    }
    return shower;
}

void TAlertBase::FromXml(TXmlNode ANode) {
    TkwBusinessObjectBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // Read everything before changing anything, so that a failed read leaves the alert as it was.
    std::string message = ANode.AttributeText("Message");
    TAlertSeverity severity = FSeverity;
    if (ANode.HasAttribute("Severity")) {
        severity = ReadXmlOrdinal<TAlertSeverity>(ANode, "Severity");
    }
    // Without "Ignored" the ignore state stays as it was, and the user attributes are not looked
    // at.
    if (ANode.HasAttribute("Ignored")) {
        const bool ignored = ANode.AttributeAsBoolean("Ignored");
        TVariant userId;
        if (const auto idText = ANode.FindAttribute("IgnoredByUserId")) {
            // The id is stored as text, so its type is worked out again here: "42" becomes the
            // number 42, while "u42" stays text. A missing attribute leaves the id null, matching
            // ToXml, which omits a null id.
            if (const auto number = XmlStrToInt64(*idText)) {
                userId = *number;
            } else {
                userId = *idText;
            }
        }
        std::string userName = ANode.AttributeText("IgnoredByUserName");
        FIgnored = ignored;
        FIgnoredByUserId = std::move(userId);
        FIgnoredByUserName = std::move(userName);
    }
    FMessage = std::move(message);
    FSeverity = severity;
}

void TAlertBase::ToXml(TXmlNode ANode) const {
    TkwBusinessObjectBase::ToXml(ANode);
    // CreateItem picks the class to build from this attribute when the list is read back.
    ANode.SetAttribute("ClassName", ClassName());
    ANode.SetAttribute("Severity", static_cast<int>(FSeverity));
    ANode.SetAttribute("Message", FMessage);
    ANode.SetAttribute("Ignored", FIgnored);
    if (!FIgnoredByUserId.IsNull()) {
        ANode.SetAttribute("IgnoredByUserId", FIgnoredByUserId.AsString());
    }
    ANode.SetAttribute("IgnoredByUserName", FIgnoredByUserName);
}

// ---------------------------------------------------------------------------------------
// The general kinds
// ---------------------------------------------------------------------------------------

TAlertHint::TAlertHint(std::string AMessage)
    : TAlertBase(std::move(AMessage), TAlertSeverity::asHint) {}

TAlertWarning::TAlertWarning(std::string AMessage)
    : TAlertBase(std::move(AMessage), TAlertSeverity::asWarning) {}

TAlertCritical::TAlertCritical(std::string AMessage)
    : TAlertBase(std::move(AMessage), TAlertSeverity::asCritical) {}

// Blocks saving until the user ignores the alert; Ignore sets the flag tested here.
bool TAlertCritical::AllowSave() const {
    return FIgnored;
}

bool TAlertCritical::CreateNoActionsAvailableMenu() const {
    return false;
}

void TAlertCritical::AddToPopupMenu(TAlertPopupMenu& APopupMenu, TAlertCallBackEvent ACallBackEvent) {
    TAlertBase::AddToPopupMenu(APopupMenu, std::move(ACallBackEvent));
    if (FIgnored) {
        std::string caption = rsAlertIgnoredBy;
        // The caption text must contain "%s": otherwise find answers npos and replace throws
        // std::out_of_range.
        caption.replace(caption.find("%s"), 2, FIgnoredByUserName);
        APopupMenu.Add(std::move(caption));
        return;
    }
    // The confirm function is copied into the handler, so the click does not need the menu object,
    // but the alert itself is captured by pointer and must outlive the menu item. With no confirm
    // function, or a refusal, the click changes nothing and no callback runs.
    APopupMenu.Add(rsAlertIgnoreAlert, [this, confirm = APopupMenu.Confirm] {
        if (!confirm || !confirm(rsAlertConfirmIgnore)) {
            return;
        }
        Ignore();
        DoCallBack();
    });
}

TAlertFailure::TAlertFailure(std::string AMessage)
    : TAlertBase(std::move(AMessage), TAlertSeverity::asCritical) {}

// Ignoring does not help here, unlike for TAlertCritical. In TAlertList::AllowSave such an alert
// stops counting only once it is completed or gone from the list.
bool TAlertFailure::AllowSave() const {
    return false;
}

// ---------------------------------------------------------------------------------------
// Hardware finishes
// ---------------------------------------------------------------------------------------

TShowerFinishNotAssignedAlert::TShowerFinishNotAssignedAlert(TAlertDefaultSeverity ADefaultSeverity)
    : TAlertBase(std::string(), SeverityOfDefault(ADefaultSeverity)) {}

// Replaces the base message altogether, so an ignored alert shows no suffix. The stored message is
// empty, which also exempts this kind from the duplicate check in TAlertList::Add.
std::string TShowerFinishNotAssignedAlert::GetMessage() const {
    return rsAlertShowerFinishNotAssigned;
}

TPartFinishNotAssignedAlert::TPartFinishNotAssignedAlert(TAlertDefaultSeverity ADefaultSeverity,
                                                         IAlertPart* APart)
    : TAlertBase(std::string(), SeverityOfDefault(ADefaultSeverity))
    , FPart(APart) {}

// The count is looked up on each call, so it follows the catalogue. Without a part, or when the
// master list has no finish ids for it, the text says 0 available.
std::string TPartFinishNotAssignedAlert::GetMessage() const {
    size_t available = 0;
    std::string itemCode;
    if (FPart != nullptr) {
        itemCode = FPart->ItemCode();
        if (const auto finishIds = PartMasterList()->PartFinishIds(FPart->Id())) {
            available = finishIds->size();
        }
    }
    return "No Finish selected for " + itemCode + " (" + std::to_string(available) + " available)";
}

// Depends on severity alone: built with adsWarning the alert lets the design be saved, with
// adsFailure it is asCritical and blocks. Ignoring it makes no difference.
bool TPartFinishNotAssignedAlert::AllowSave() const {
    return FSeverity < TAlertSeverity::asCritical;
}

bool TPartFinishNotAssignedAlert::CreateNoActionsAvailableMenu() const {
    return false;
}

bool TPartFinishNotAssignedAlert::NotifyAfterCallBack() const {
    return true;
}

void TPartFinishNotAssignedAlert::AddToPopupMenu(TAlertPopupMenu& APopupMenu,
                                                 TAlertCallBackEvent ACallBackEvent) {
    TAlertBase::AddToPopupMenu(APopupMenu, std::move(ACallBackEvent));
    if (FPart != nullptr) {
        if (const auto finishIds = PartMasterList()->PartFinishIds(FPart->Id())) {
            for (const IAlertFinish* finish : FinishMasterList()->FinishesWithIds(*finishIds)) {
                // The id is copied into the handler because the click comes later, and the finish
                // is looked up by id then rather than through this pointer.
                const int finishId = finish->Id();
                TAlertMenuItem& item = APopupMenu.Add("Apply Finish \"" + finish->FinishCode() + "\" (" +
                                                          finish->Description() + ")",
                                                      [this, finishId] { ApplyFinish(finishId); });
                item.Tag = finishId;
            }
        }
    }
    // Tests the whole menu, not just the finishes added above, so the line appears only when the
    // menu would otherwise be empty.
    if (APopupMenu.Items.empty()) {
        APopupMenu.Add(rsAlertNoPartFinishesAvailable);
    }
}

void TPartFinishNotAssignedAlert::ApplyFinish(int AFinishId) {
    // ShowerParent raises for a missing part, so FPart can be used without a check below, and
    // nothing has changed yet if the part lies outside a shower.
    IAlertShower* shower = ShowerParent(FPart == nullptr ? nullptr : FPart->Parent());
    shower->SetPartCatalogueFinishId(FPart->Id(), AFinishId);
    shower->GenerateQuote();
    // Set only after the finish is applied and the quote rebuilt, so an exception in either leaves
    // the alert open. It precedes the callback so that code run from there already sees the alert
    // as completed and the list no longer counts it.
    FCompleted = true;
    DoCallBack();
}

void TPartFinishNotAssignedAlert::FromXml(TXmlNode ANode) {
    TAlertBase::FromXml(ANode);
    if (!ANode.IsNil()) {
        FPartIndex = ANode.AttributeAsInteger("PartIndex");
    }
}

void TPartFinishNotAssignedAlert::ToXml(TXmlNode ANode) const {
    TAlertBase::ToXml(ANode);
    // A linked part gives its current index, which may differ from the one read; an unlinked alert
    // writes back the index it was read with.
    ANode.SetAttribute("PartIndex", FPart != nullptr ? FPart->Index() : FPartIndex);
}

// ---------------------------------------------------------------------------------------
// Stock panels
// ---------------------------------------------------------------------------------------

TStockPanelAvailableAlert::TStockPanelAvailableAlert(IAlertPanel* APanel)
    : TAlertHint(std::string())
    , FPanel(APanel) {}

// Has two forms: with item code SP1 chosen and three panels on offer it reads "Stock Panel SP1
// used for ... (3 available)", with none chosen "3 Stock Panel/s available for ... (None
// Selected)".
std::string TStockPanelAvailableAlert::GetMessage() const {
    const IAlertPart* stockPanel = FPanel == nullptr ? nullptr : FPanel->StockPanel();
    const std::string available =
        std::to_string(FPanel == nullptr ? size_t{0} : FPanel->AvailableStockPanels().size());
    if (stockPanel != nullptr) {
        return "Stock Panel " + stockPanel->ItemCode() + " used for " + PanelName(FPanel) + " (" + available +
               " available)";
    }
    return available + " Stock Panel/s available for " + PanelName(FPanel) + " (None Selected)";
}

bool TStockPanelAvailableAlert::CreateNoActionsAvailableMenu() const {
    return false;
}

bool TStockPanelAvailableAlert::NotifyAfterCallBack() const {
    return true;
}

void TStockPanelAvailableAlert::AddToPopupMenu(TAlertPopupMenu& APopupMenu,
                                               TAlertCallBackEvent ACallBackEvent) {
    TAlertHint::AddToPopupMenu(APopupMenu, std::move(ACallBackEvent));
    const IAlertPart* current = FPanel == nullptr ? nullptr : FPanel->StockPanel();
    if (FPanel != nullptr) {
        for (const IAlertPart* part : FPanel->AvailableStockPanels()) {
            const int partId = part->Id();
            TAlertMenuItem& item =
                APopupMenu.Add("Use Stock Panel " + part->ItemCode() + " (" + part->Description() + ")",
                               [this, partId] { UseStockPanel(partId); });
            // Compares ids rather than pointers, so the tick does not depend on both calls
            // answering the same object.
            item.Checked = current != nullptr && current->Id() == partId;
            item.Tag = partId;
        }
    }
    APopupMenu.AddSeparator();
    // Passes no id, which stands for using no stock panel. The item is added even when there are
    // no panels to offer, and is ticked when none is chosen.
    TAlertMenuItem& none = APopupMenu.Add(rsAlertDoNotUseStockPanel, [this] { UseStockPanel(std::nullopt); });
    none.Checked = current == nullptr;
}

// An empty APartId clears the choice. The panel is validated before the quote is generated, so the
// quote is made from the validated panel. The alert is not marked completed: it stays in the list
// and its message then shows the new choice.
void TStockPanelAvailableAlert::UseStockPanel(std::optional<int> APartId) {
    // Find the shower before the panel changes, so that a panel outside a shower is left alone.
    IAlertShower* shower = ShowerParent(FPanel == nullptr ? nullptr : FPanel->Parent());
    FPanel->UseStockPanel(APartId);
    FPanel->Validate();
    shower->GenerateQuote();
    DoCallBack();
}

void TStockPanelAvailableAlert::FromXml(TXmlNode ANode) {
    TAlertHint::FromXml(ANode);
    if (!ANode.IsNil()) {
        FPanelIndex = ANode.AttributeAsInteger("PanelIndex");
    }
}

void TStockPanelAvailableAlert::ToXml(TXmlNode ANode) const {
    TAlertHint::ToXml(ANode);
    ANode.SetAttribute("PanelIndex", FPanel != nullptr ? FPanel->Index() : FPanelIndex);
}

TStockPanelPartMismatchAlert::TStockPanelPartMismatchAlert(IAlertPart* APart, std::string APartType)
    : TAlertFailure(std::string())
    , FPart(APart)
    , FPartType(std::move(APartType)) {}

std::string TStockPanelPartMismatchAlert::GetMessage() const {
    const std::string itemCode = FPart == nullptr ? std::string() : FPart->ItemCode();
    const IAlertPanel* panel = FPart == nullptr ? nullptr : FPart->Panel();
    return FPartType + " \"" + itemCode + "\" not suitable for " + PanelName(panel) + " (Stock Panel)";
}

void TStockPanelPartMismatchAlert::FromXml(TXmlNode ANode) {
    TAlertFailure::FromXml(ANode);
    if (!ANode.IsNil()) {
        // Read into a local before FPartType is assigned, so that if this read throws, the two
        // fields of this class keep their old values together.
        const int partIndex = ANode.AttributeAsInteger("PartIndex");
        FPartType = ANode.AttributeText("PartType");
        FPartIndex = partIndex;
    }
}

void TStockPanelPartMismatchAlert::ToXml(TXmlNode ANode) const {
    TAlertFailure::ToXml(ANode);
    ANode.SetAttribute("PartIndex", FPart != nullptr ? FPart->Index() : FPartIndex);
    ANode.SetAttribute("PartType", FPartType);
}

TStockPanelPartMissingAlert::TStockPanelPartMissingAlert(IAlertPanel* APanel, std::string APartType)
    : TAlertFailure(std::string())
    , FPanel(APanel)
    , FPartType(std::move(APartType)) {}

std::string TStockPanelPartMissingAlert::GetMessage() const {
    return "Please select matching " + FPartType + " for " + PanelName(FPanel) + " (Stock Panel)";
}

void TStockPanelPartMissingAlert::FromXml(TXmlNode ANode) {
    TAlertFailure::FromXml(ANode);
    if (!ANode.IsNil()) {
        const int panelIndex = ANode.AttributeAsInteger("PanelIndex");
        FPartType = ANode.AttributeText("PartType");
        FPanelIndex = panelIndex;
    }
}

void TStockPanelPartMissingAlert::ToXml(TXmlNode ANode) const {
    TAlertFailure::ToXml(ANode);
    // Keeps the index that was read for as long as no panel is linked, so reading and saving again
    // loses nothing.
    ANode.SetAttribute("PanelIndex", FPanel != nullptr ? FPanel->Index() : FPanelIndex);
    ANode.SetAttribute("PartType", FPartType);
}

// ---------------------------------------------------------------------------------------
// TAlertList
// ---------------------------------------------------------------------------------------

TAlertBase* TAlertList::Add(std::unique_ptr<TAlertBase> AValue) {
    if (!AValue) {
        return nullptr;
    }
    if (!AValue->StoredMessage().empty() && IndexOf(AValue->StoredMessage()) >= 0) {
        return nullptr;
    }
    return TkwBusinessObjectBaseList<TAlertBase>::Add(std::move(AValue));
}

// Compares the text as shown, not the stored message, and answers the first match or -1.
int TAlertList::IndexOf(const std::string& AMessage) const {
    for (int i = 0; i < Count(); ++i) {
        if ((*this)[i]->Message() == AMessage) {
            return i;
        }
    }
    return -1;
}

void TAlertList::Remove(const std::string& AMessage) {
    // Walks backwards so that erasing an item does not shift those still to be visited; all
    // matching alerts are removed, not just the first.
    for (int i = Count() - 1; i >= 0; --i) {
        if (FItems[static_cast<size_t>(i)]->Message() == AMessage) {
            FItems.erase(FItems.begin() + i);
        }
    }
}

// One uncompleted alert that refuses is enough to block; an empty list allows saving.
bool TAlertList::AllowSave() const {
    for (const auto& alert : FItems) {
        if (!alert->Completed() && !alert->AllowSave()) {
            return false;
        }
    }
    return true;
}

bool TAlertList::ShowAlerts() const {
    for (const auto& alert : FItems) {
        if (!alert->Completed()) {
            return true;
        }
    }
    return false;
}

// Numbers from 1 and separates with a carriage return alone: alerts "A" and "B" give "1. A", '\r',
// "2. B". Completed alerts are included, unlike in ToXml.
std::string TAlertList::ToString() const {
    std::string result;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) {
            result += '\r';
        }
        result += std::to_string(i + 1) + ". " + (*this)[i]->Message();
    }
    return result;
}

// Completed alerts are left out, so they do not come back when the design is read again.
void TAlertList::ToXml(TXmlNode ANode) const {
    for (const auto& alert : FItems) {
        if (!alert->Completed()) {
            alert->ToXml(ANode.AddChild("Alert"));
        }
    }
}

void TAlertList::FromXml(TXmlNode ANode) {
    // Reading replaces the list, and a nil node therefore leaves it empty.
    Clear();
    if (ANode.IsNil()) {
        return;
    }
    // Stored alerts are kept as they were written, duplicates included.
    for (const TXmlNode& child : ANode.Children()) {
        // Goes straight into FItems because Add would refuse repeated messages. The object is
        // created from the child's class name first, then fills itself from the same element
        // through its own FromXml.
        FItems.push_back(CreateItem(child));
        FItems.back()->FromXml(child);
    }
}

std::unique_ptr<TAlertBase> TAlertList::CreateItem(TXmlNode AChild) {
    return AlertClasses().Create(AChild.AttributeText("ClassName"));
}

} // namespace vardell
