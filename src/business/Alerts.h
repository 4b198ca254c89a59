#pragma once
// The findings that validation raises on a design: hints, warnings, critical alerts and
// failures, and the kinds with texts and actions of their own (missing hardware finishes,
// stock panels). The shower owns one TAlertList; it decides whether the design may be saved.
//
// The alerts tab fills a TAlertPopupMenu through AddToPopupMenu and shows it with whatever
// menu the user interface has; the items' actions call back the tab. The alert must outlive
// the menu it filled.

#include "business/AlertsIntf.h"
#include "core/BaseObjects.h"
#include "core/Types.h"
#include "core/Variant.h"
#include "models/CacheIntf.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

// Stored as its ordinal. asNone is only held by an alert made with the parameterless
// constructor until it has read its element.
enum class TAlertSeverity : int { asNone, asHint, asWarning, asCritical };

template <>
struct TEnumRange<TAlertSeverity> {
    static constexpr int First = static_cast<int>(TAlertSeverity::asNone);
    static constexpr int Last = static_cast<int>(TAlertSeverity::asCritical);
};

class TAlertBase;

// The alerts tab's callback, called by an alert after one of its actions.
using TAlertCallBackEvent = std::function<void(TAlertBase* Sender)>;
// Asks the user a Yes/No question in a warning dialog; true for Yes.
using TAlertConfirmEvent = std::function<bool(const std::string& AText)>;

struct TAlertMenuItem {
    std::string Caption;
    bool Enabled = true;
    bool Checked = false;
    bool Separator = false;
    int Tag = 0;
    // Empty for an item without an action.
    std::function<void()> OnClick;
};

// The popup menu of one alert, without any user-interface toolkit. Confirm answers the
// confirmation an action asks for; without it the answer is No.
struct TAlertPopupMenu {
    std::vector<TAlertMenuItem> Items;
    TAlertConfirmEvent Confirm;

    TAlertMenuItem& Add(std::string ACaption, std::function<void()> AOnClick = {});
    void AddSeparator();
};

inline constexpr const char* rsAlertIgnored = "Ignored";
inline constexpr const char* rsAlertNoActionsAvailable = "No actions available yet";
inline constexpr const char* rsAlertIgnoreAlert = "Ignore Alert";
inline constexpr const char* rsAlertIgnoredBy = "Ignored by %s";
inline constexpr const char* rsAlertConfirmIgnore =
    "Are you sure you want to ignore this alert?\r\rContinue at your own risk";
inline constexpr const char* rsAlertShowerFinishNotAssigned = "You have not selected a Hardware Finish";
inline constexpr const char* rsAlertNoPartFinishesAvailable = "No Part Finishes available";
inline constexpr const char* rsAlertDoNotUseStockPanel = "DO NOT use Stock Panel";
inline constexpr const char* rsAlertShowerParentNotAShower = "ShowerParent not a TShower!";

class TAlertBase : public TkwBusinessObjectBase {
public:
    // Severity asNone and an empty message, as before reading a stored alert.
    TAlertBase() = default;

    // Only the kinds below are stored and read back.
    std::string ClassName() const override { return "TAlertBase"; }
    // The message the user sees.
    std::string Message() const { return GetMessage(); }
    // The message given when the alert was raised; the kinds that build their text keep it empty.
    const std::string& StoredMessage() const noexcept { return FMessage; }
    TAlertSeverity Severity() const noexcept { return FSeverity; }
    bool Completed() const noexcept { return FCompleted; }
    bool Ignored() const noexcept { return FIgnored; }
    const TVariant& IgnoredByUserId() const noexcept { return FIgnoredByUserId; }
    const std::string& IgnoredByUserName() const noexcept { return FIgnoredByUserName; }

    virtual std::string GetMessage() const;
    virtual bool AllowSave() const;
    // Stores the callback and adds the alert's items to the menu.
    virtual void AddToPopupMenu(TAlertPopupMenu& APopupMenu, TAlertCallBackEvent ACallBackEvent);
    // Whether the menu gets the item "No actions available yet".
    virtual bool CreateNoActionsAvailableMenu() const;
    // Whether the tab notifies the shower's observers after the callback (the action changed
    // the design) rather than refreshing the alert's own row.
    virtual bool NotifyAfterCallBack() const;

    // Marks the alert ignored by the session's current user.
    void Ignore();

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TAlertBase(std::string AMessage, TAlertSeverity ASeverity);

    // Calls the stored callback, when there is one.
    void DoCallBack();
    // The shower that owns AParent; raises EkwDeveloperException when it is no shower.
    static IAlertShower* ShowerParent(TkwBusinessObjectBase* AParent);

    bool FCompleted = false;
    std::string FMessage;
    TAlertCallBackEvent FCallBackEvent;
    bool FIgnored = false;
    TVariant FIgnoredByUserId;
    std::string FIgnoredByUserName;
    TAlertSeverity FSeverity = TAlertSeverity::asNone;
};

class TAlertHint : public TAlertBase {
public:
    TAlertHint() = default;
    explicit TAlertHint(std::string AMessage);
    std::string ClassName() const override { return "TAlertHint"; }
};

class TAlertWarning : public TAlertBase {
public:
    TAlertWarning() = default;
    explicit TAlertWarning(std::string AMessage);
    std::string ClassName() const override { return "TAlertWarning"; }
};

// Blocks saving until a user ignores it.
class TAlertCritical : public TAlertBase {
public:
    TAlertCritical() = default;
    explicit TAlertCritical(std::string AMessage);
    std::string ClassName() const override { return "TAlertCritical"; }
    bool AllowSave() const override;
    void AddToPopupMenu(TAlertPopupMenu& APopupMenu, TAlertCallBackEvent ACallBackEvent) override;
    bool CreateNoActionsAvailableMenu() const override;
};

// Blocks saving until the design is corrected.
class TAlertFailure : public TAlertBase {
public:
    TAlertFailure() = default;
    explicit TAlertFailure(std::string AMessage);
    std::string ClassName() const override { return "TAlertFailure"; }
    bool AllowSave() const override;
};

class TShowerFinishNotAssignedAlert : public TAlertBase {
public:
    TShowerFinishNotAssignedAlert() = default;
    explicit TShowerFinishNotAssignedAlert(TAlertDefaultSeverity ADefaultSeverity);
    std::string ClassName() const override { return "TShowerFinishNotAssignedAlert"; }
    std::string GetMessage() const override;
};

// A part of the design that offers finishes but has none; the menu applies one.
class TPartFinishNotAssignedAlert : public TAlertBase {
public:
    TPartFinishNotAssignedAlert() = default;
    TPartFinishNotAssignedAlert(TAlertDefaultSeverity ADefaultSeverity, IAlertPart* APart);
    std::string ClassName() const override { return "TPartFinishNotAssignedAlert"; }

    IAlertPart* Part() const noexcept { return FPart; }
    void SetPart(IAlertPart* AValue) noexcept { FPart = AValue; }
    // The part's Index as read from XML, for linking the part after reading.
    int PartIndex() const noexcept { return FPartIndex; }

    std::string GetMessage() const override;
    bool AllowSave() const override;
    void AddToPopupMenu(TAlertPopupMenu& APopupMenu, TAlertCallBackEvent ACallBackEvent) override;
    bool CreateNoActionsAvailableMenu() const override;
    bool NotifyAfterCallBack() const override;
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    void ApplyFinish(int AFinishId);

    IAlertPart* FPart = nullptr;
    int FPartIndex = 0;
};

// Stock panels fit a panel; the menu chooses one or none.
class TStockPanelAvailableAlert : public TAlertHint {
public:
    TStockPanelAvailableAlert() = default;
    explicit TStockPanelAvailableAlert(IAlertPanel* APanel);
    std::string ClassName() const override { return "TStockPanelAvailableAlert"; }

    IAlertPanel* Panel() const noexcept { return FPanel; }
    void SetPanel(IAlertPanel* AValue) noexcept { FPanel = AValue; }
    int PanelIndex() const noexcept { return FPanelIndex; }

    std::string GetMessage() const override;
    void AddToPopupMenu(TAlertPopupMenu& APopupMenu, TAlertCallBackEvent ACallBackEvent) override;
    bool CreateNoActionsAvailableMenu() const override;
    bool NotifyAfterCallBack() const override;
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    void UseStockPanel(std::optional<int> APartId);

    IAlertPanel* FPanel = nullptr;
    int FPanelIndex = 0;
};

// A part of a kind that does not suit the stock panel it is on. APartType names the kind in
// the message ("Door Handle", "Hinge", ...) and is stored as it is.
class TStockPanelPartMismatchAlert : public TAlertFailure {
public:
    TStockPanelPartMismatchAlert() = default;
    TStockPanelPartMismatchAlert(IAlertPart* APart, std::string APartType);
    std::string ClassName() const override { return "TStockPanelPartMismatchAlert"; }

    IAlertPart* Part() const noexcept { return FPart; }
    void SetPart(IAlertPart* AValue) noexcept { FPart = AValue; }
    int PartIndex() const noexcept { return FPartIndex; }
    const std::string& PartType() const noexcept { return FPartType; }

    std::string GetMessage() const override;
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    IAlertPart* FPart = nullptr;
    int FPartIndex = 0;
    std::string FPartType;
};

// A stock panel lacks a part of the kind it needs; APartType names the kind ("Handle",
// "Hinges", ...) and is stored as it is.
class TStockPanelPartMissingAlert : public TAlertFailure {
public:
    TStockPanelPartMissingAlert() = default;
    TStockPanelPartMissingAlert(IAlertPanel* APanel, std::string APartType);
    std::string ClassName() const override { return "TStockPanelPartMissingAlert"; }

    IAlertPanel* Panel() const noexcept { return FPanel; }
    void SetPanel(IAlertPanel* AValue) noexcept { FPanel = AValue; }
    int PanelIndex() const noexcept { return FPanelIndex; }
    const std::string& PartType() const noexcept { return FPartType; }

    std::string GetMessage() const override;
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    IAlertPanel* FPanel = nullptr;
    int FPanelIndex = 0;
    std::string FPartType;
};

// The design's alerts in the order they were raised.
class TAlertList : public TkwBusinessObjectBaseList<TAlertBase> {
public:
    using TkwBusinessObjectBaseList<TAlertBase>::IndexOf;
    using TkwBusinessObjectBaseList<TAlertBase>::Remove;

    // Appends the alert, unless its stored message is not empty and an alert with that
    // message is already listed: then the alert is freed and nullptr is returned.
    TAlertBase* Add(std::unique_ptr<TAlertBase> AValue) override;
    // The position of the first alert whose Message is exactly AMessage; -1 when none.
    int IndexOf(const std::string& AMessage) const;
    // Removes and frees every alert whose Message is AMessage.
    void Remove(const std::string& AMessage);

    // True when every alert allows saving or is completed.
    bool AllowSave() const;
    // True when an alert is not completed.
    bool ShowAlerts() const;
    // The alerts numbered from 1, one per line, lines separated by "\r".
    std::string ToString() const;

    // One "Alert" element per alert that is not completed.
    void ToXml(TXmlNode ANode) const override;
    // Reads every child element, whatever its name, as the alert class its "ClassName" names;
    // a class that is no alert class fails the read.
    void FromXml(TXmlNode ANode) override;

protected:
    std::unique_ptr<TAlertBase> CreateItem(TXmlNode AChild) override;
};

// The program-wide services the alerts use. The composition root (or a test) installs them;
// an empty member is resolved from the service container when it is needed.
struct TAlertServices {
    std::shared_ptr<IAlertPartMasterList> PartMasterList;
    std::shared_ptr<IAlertFinishMasterList> FinishMasterList;
};
void SetAlertServices(TAlertServices AServices);

} // namespace vardell
