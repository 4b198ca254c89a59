/*
 * Carries what the part property frames share: remembering and disabling their layout items,
 * loading without change events, the dual-unit check on saving, and small makers for controls. The
 * frame's items are recorded in CreateSteps, while they are still in its own layout, because a
 * host may move them later; enabling and saving are written to work after such a move. A separate
 * table maps part types to frame makers, which have to be registered before a lookup can find
 * them. The angle helpers convert between combo text and number.
 */
#include "forms/designer/ufrmPP.h"

#include "business/CutoutShape.h"
#include "business/PartProperties.h"
#include "core/Helpers.h"
#include "core/ZRValue.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ZRValueEdit.h"

#include <QIcon>
#include <QToolButton>

#include <cmath>

namespace vardell {

TfrmPP::TfrmPP(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmCustomData(AOwner)
    , FPartProperties(arPartProperties) {
    setObjectName(QStringLiteral("frmPP"));
    // Refusing null here lets PartProperties and ClassNameOfProperties dereference the pointer
    // without a test.
    if (FPartProperties == nullptr)
        throw EkwDeveloperException("A part property frame needs the properties it edits.");
}

void TfrmPP::CreateSteps() {
    TfrmCustomData::CreateSteps();
    // Only items that exist at this point are recorded; one made later would not be reached by
    // AllowUserEditing.
    for (TLayoutItem* item : LayoutControl->Items())
        FOwnItems.emplace_back(item);
    ReloadDefaultUnits();
}

std::vector<TLayoutItem*> TfrmPP::OwnItems() const {
    std::vector<TLayoutItem*> items;
    // A QPointer turns null when its item is deleted, so items that are gone are skipped.
    for (const QPointer<TLayoutItem>& item : FOwnItems)
        if (item != nullptr)
            items.push_back(item.data());
    return items;
}

void TfrmPP::EnableItem(TLayoutItem* AItem, bool AEnabled) {
    if (AItem != nullptr)
        AItem->setEnabled(AEnabled);
}

void TfrmPP::LoadData() {
    // The earlier value is put back rather than false, on success and on failure alike: a load
    // that starts while FShowing is already true leaves it true for the outer step.
    const bool showing = FShowing;
    FShowing = true;
    try {
        mLoadData();
    } catch (...) {
        FShowing = showing;
        throw;
    }
    FShowing = showing;
}

TZRValueEdit* TfrmPP::NewValueEdit(const char* AName, TUnitType AUnitType) {
    auto* edit = new TZRValueEdit();
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetUnitType(AUnitType);
    edit->setMaximumWidth(130);
    return edit;
}

TLayoutGroup* TfrmPP::NewGroup(TLayoutGroup& AParent, const char* AName, const char* ACaption,
                               TLayoutDirection ADirection) {
    TLayoutGroup* group = AParent.CreateGroup(QString::fromLatin1(AName), ADirection);
    // A null caption means a group used only for arrangement, with neither caption nor border.
    if (ACaption != nullptr) {
        group->SetCaption(QString::fromUtf8(ACaption));
    } else {
        group->SetShowCaption(false);
        group->SetShowBorder(false);
    }
    return group;
}

TLayoutItem* TfrmPP::NewItem(TLayoutGroup& AParent, const char* AName, const char* ACaption, QWidget* AControl) {
    if (ACaption == nullptr)
        return AParent.CreatePlainItem(QString::fromLatin1(AName), AControl);
    return AParent.CreateItem(QString::fromLatin1(AName), QString::fromUtf8(ACaption), AControl);
}

TNotifyEvent TfrmPP::ChangedAfter(std::function<void()> AThen) {
    // AThen runs before the change is reported, so listeners find its effects in place; if it
    // throws, the change is not reported. The handler holds the frame's pointer and must not
    // outlive it.
    return [this, then = std::move(AThen)](QObject* ASender) {
        if (then)
            then();
        EditorChanged(ASender);
    };
}

// The argument is ignored and everything is disabled. A layer must call this before it enables its
// own items, or they would be disabled again.
void TfrmPP::AllowUserEditing(bool) {
    for (TLayoutItem* item : OwnItems())
        item->setEnabled(false);
}

void TfrmPP::mSaveData() {
    TfrmCustomData::mSaveData();
    if (!DefaultMeasuringSystem().DualMode())
        return;
    // Once a host has taken over the layout, the edits are no longer children of the frame, so the
    // host's group is searched as well.
    QList<TZRValueEdit*> edits = findChildren<TZRValueEdit*>();
    if (ParentLayoutGroup() != nullptr)
        edits += ParentLayoutGroup()->findChildren<TZRValueEdit*>();
    // The host's group may also hold edits of other forms; only this frame's own are validated,
    // and the first that fails stops the save.
    for (TZRValueEdit* edit : edits)
        if (OwnerFormOf(edit) == this && !edit->Validate())
            throw EkwException(rsDualValueMissing);
}

std::string TfrmPP::ClassNameOfProperties() const {
    return FPartProperties->ClassName();
}

// --- makers ---------------------------------------------------------------------------------------

namespace {

std::map<TPartType, TPartPropertiesFrameMaker>& FrameMakers() {
    // A static inside the function is built at first use, so registering does not depend on the
    // order in which source files are initialised.
    static std::map<TPartType, TPartPropertiesFrameMaker> makers;
    return makers;
}

} // namespace

void RegisterPartPropertiesFrame(TPartType APartType, TPartPropertiesFrameMaker AMaker) {
    FrameMakers()[APartType] = std::move(AMaker);
}

TPartPropertiesFrameMaker GetFormClassForPartType(TPartType APartType) {
    // Uses find and not the index operator, which would add an empty entry for every unknown type.
    const auto found = FrameMakers().find(APartType);
    return found == FrameMakers().end() ? TPartPropertiesFrameMaker() : found->second;
}

// --- helpers --------------------------------------------------------------------------------------

void SetEditButtonGlyph(TEditButton& AButton, const std::vector<QIcon>& AImages, int AIndex) {
    QToolButton* button = AButton.Button();
    // An index outside the list, such as -1, or 3 with three images, keeps the present icon; size
    // and style are still set.
    if (AIndex >= 0 && static_cast<size_t>(AIndex) < AImages.size())
        button->setIcon(AImages[static_cast<size_t>(AIndex)]);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

double AngleFromText(const std::string& AText) {
    const std::string_view text = Trim(AText);
    if (text.empty())
        return 0;
    try {
        return FixedStrToFloat(std::string(text));
    } catch (const EConvertError&) {
        // The conversion error is turned into a validation message the user can act on. Blank text
        // never gets this far.
        throw EkwValidationException(rsPartAngleIncorrect);
    }
}

TComboBox* NewAngleCombo(const char* AName) {
    auto* combo = new TComboBox();
    combo->setObjectName(QString::fromLatin1(AName));
    combo->setEditable(true);
    combo->addItems({QStringLiteral("90"), QStringLiteral("135"), QStringLiteral("180")});
    // Qt selects the first entry when items are added to an empty combo; without this a new combo
    // would show 90 as if it had been chosen.
    combo->setCurrentIndex(-1);
    combo->setMaximumWidth(100);
    return combo;
}

std::string AngleText(double AAngle) {
    // Whole angles are written without decimals, so 90.0 gives "90" and matches the combo's entry,
    // while 22.5 goes on to FloatToFixedStr. The bound keeps the integer cast in range and turns
    // infinity away; NaN fails the first comparison.
    if (std::floor(AAngle) == AAngle && std::abs(AAngle) < 1e9)
        return std::to_string(static_cast<long long>(AAngle));
    std::string text = FloatToFixedStr(AAngle);
    return text;
}

} // namespace vardell
