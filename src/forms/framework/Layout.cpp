/*
 * Builds form layouts as a tree of groups, items, separators, splitters and tab pages on top of
 * Qt's own layouts. A group's FElements holds the order and FParentGroup the way back up; Insert
 * and Remove change both together and then call Rebuild, which fills the Qt layout anew from that
 * list. Looks travel downwards: ApplyLookAndFeel starts at the control or a changed element, and
 * each element finds its settings through EffectiveLookAndFeel. An element therefore has to be in
 * a control's tree before the control's look-and-feel can reach it.
 */
#include "forms/framework/Layout.h"

#include "platform_qt/ErrorGuard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace vardell {

// ---- skin ------------------------------------------------------------------------------------

namespace {
// Not owned: whoever sets a controller keeps it alive until another one, or nullptr for the
// default, is set.
const TSkinController* GSkinController = nullptr;

const TSkinController& DefaultSkinController() {
    static const TSkinController controller;
    return controller;
}

// Whether AWidget was hidden on purpose (not merely never shown yet).
bool IsExplicitlyHidden(const QWidget* AWidget) {
    // A new widget already answers isHidden() with true before it is first shown, so the attribute
    // is what tells a deliberate hide() from that starting state.
    return AWidget->isHidden() && AWidget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}
} // namespace

void TSkinController::Apply(QApplication& AApplication) const {
    // The style must be set before the palette is read below, because standardPalette() belongs to
    // the style in force. Where the factory does not know the style it returns null and the
    // current style stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QPalette palette = QApplication::style()->standardPalette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, Qt::white);
    QApplication::setPalette(palette);
    QApplication::setFont(QFont(DefaultFontFamily, DefaultFontPointSize));
    (void)AApplication;
}

void SetSkinController(const TSkinController* AController) {
    GSkinController = AController;
}

const TSkinController& CurrentSkinController() {
    return GSkinController != nullptr ? *GSkinController : DefaultSkinController();
}

// ---- look-and-feels --------------------------------------------------------------------------

QColor ColorFromTColor(int AColor) {
    // The lowest byte is red, then green, then blue. For example 0xFF8000 gives red 0x00, green
    // 0x80 and blue 0xFF; bits above the 24th are ignored.
    return QColor(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}

TLayoutLookAndFeel::TLayoutLookAndFeel(const QString& AName, QObject* AOwner)
    : QObject(AOwner)
    , SkinName(CurrentSkinController().SkinName) {
    setObjectName(AName);
}

// Takes over only the five distances; the skin name, fonts and colours of this look-and-feel stay
// as they are.
void TLayoutLookAndFeel::CopyOffsetsFrom(const TLayoutLookAndFeel& ASource) {
    ControlOffsetHorz = ASource.ControlOffsetHorz;
    ControlOffsetVert = ASource.ControlOffsetVert;
    ItemOffset = ASource.ItemOffset;
    RootItemsAreaOffsetHorz = ASource.RootItemsAreaOffsetHorz;
    RootItemsAreaOffsetVert = ASource.RootItemsAreaOffsetVert;
}

int TLayoutLookAndFeel::GetGroupBorderOffset(const TLayoutGroup* AContainer, TLayoutSide, TLayoutSide) const {
    // The same 6 pixels apply to each side, and only where a frame is drawn, so that the elements
    // keep clear of it. A hidden or borderless group lets its elements reach its edge.
    if (AContainer == nullptr || AContainer->Hidden() || !AContainer->ShowBorder())
        return 0;
    return 6;
}

TkwLayoutSkinLookAndFeel::TkwLayoutSkinLookAndFeel(QObject* AOwner, int AGroupBorder, const QString& AName)
    : TLayoutLookAndFeel(AName, AOwner)
    , FUseGroupBorder(AGroupBorder) {
    NativeStyle = false;
    SkinName = CurrentSkinController().SkinName;
}

int TkwLayoutSkinLookAndFeel::GetGroupBorderOffset(const TLayoutGroup*, TLayoutSide, TLayoutSide) const {
    // The width given at construction applies to each group alike, even a hidden or borderless
    // one, unlike the base class, which looks at the group first.
    return FUseGroupBorder;
}

TLayoutLookAndFeelList::TLayoutLookAndFeelList(QObject* AOwner)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("LayoutLookAndFeelList"));
}

TLayoutLookAndFeel* TLayoutLookAndFeelList::Add(const QString& AName) {
    return new TLayoutLookAndFeel(AName, this);
}

void TLayoutLookAndFeelList::Adopt(TLayoutLookAndFeel* ALookAndFeel) {
    // The list becomes the QObject parent and so the owner: from here on Items and Find see the
    // look-and-feel, and it is deleted with the list.
    if (ALookAndFeel != nullptr)
        ALookAndFeel->setParent(this);
}

std::vector<TLayoutLookAndFeel*> TLayoutLookAndFeelList::Items() const {
    std::vector<TLayoutLookAndFeel*> result;
    // The QObject children are the only storage, so a look-and-feel deleted elsewhere drops out by
    // itself and no second list has to be kept in step.
    for (QObject* child : children())
        if (auto* laf = qobject_cast<TLayoutLookAndFeel*>(child))
            result.push_back(laf);
    return result;
}

TLayoutLookAndFeel* TLayoutLookAndFeelList::Find(const QString& AName) const {
    // With several of the same name the first in child order wins.
    for (TLayoutLookAndFeel* laf : Items())
        if (laf->objectName() == AName)
            return laf;
    return nullptr;
}

// ---- elements --------------------------------------------------------------------------------

TLayoutElement::TLayoutElement(const QString& AName, QWidget* AParent)
    : QFrame(AParent) {
    setObjectName(AName);
    setContentsMargins(0, 0, 0, 0);
}

TLayoutElement::~TLayoutElement() {
    // An element deleted on its own leaves its group's list here, so that the group keeps no
    // dangling pointer. When the group itself is being destroyed, its destructor has already
    // cleared FParentGroup, and this step must not run because FElements is gone by then.
    if (FParentGroup != nullptr) {
        auto& elements = FParentGroup->FElements;
        elements.erase(std::remove(elements.begin(), elements.end(), this), elements.end());
    }
}

TLayoutControl* TLayoutElement::LayoutControl() const {
    // The way up follows FParentGroup and not parentWidget(), since a tab page's parent widget is
    // the frame of the pages rather than the group. The topmost element counts only when it is the
    // control's root; a tree not yet placed in a control gives nullptr.
    const TLayoutElement* element = this;
    while (element->FParentGroup != nullptr)
        element = element->FParentGroup;
    auto* control = qobject_cast<TLayoutControl*>(element->parentWidget());
    return control != nullptr && control->Root() == element ? control : nullptr;
}

void TLayoutElement::SetAlignHorz(TLayoutAlignHorz AValue) {
    FAlignHorz = AValue;
    // Alignments are read only while the parent fills its box, so a change shows through a
    // rebuild. An element without a group just keeps the value until Insert places it.
    if (FParentGroup != nullptr)
        FParentGroup->Rebuild();
}

void TLayoutElement::SetAlignVert(TLayoutAlignVert AValue) {
    FAlignVert = AValue;
    if (FParentGroup != nullptr)
        FParentGroup->Rebuild();
}

void TLayoutElement::SetOffsets(int ALeft, int ATop, int ARight, int ABottom) {
    // The offsets are the widget's own contents margins. They add to the margins which the
    // look-and-feel gives the inner layout, and a group's frame is drawn inside them.
    setContentsMargins(ALeft, ATop, ARight, ABottom);
}

int TLayoutElement::OffsetLeft() const {
    return contentsMargins().left();
}
int TLayoutElement::OffsetTop() const {
    return contentsMargins().top();
}
int TLayoutElement::OffsetRight() const {
    return contentsMargins().right();
}
int TLayoutElement::OffsetBottom() const {
    return contentsMargins().bottom();
}

void TLayoutElement::SetLookAndFeel(TLayoutLookAndFeel* ALookAndFeel) {
    FLookAndFeel = ALookAndFeel;
    ApplyLookAndFeel();
}

TLayoutLookAndFeel* TLayoutElement::EffectiveLookAndFeel() const {
    // An element's own look-and-feel comes first, then the control's. The groups in between are
    // not asked, so one set on a group does not pass to the elements in it.
    if (FLookAndFeel != nullptr)
        return FLookAndFeel.data();
    if (TLayoutControl* control = LayoutControl())
        return control->LookAndFeel();
    return nullptr;
}

void TLayoutElement::ApplyLookAndFeel() {
    update();
}

// ---- groups ----------------------------------------------------------------------------------

namespace {
QBoxLayout::Direction BoxDirection(TLayoutDirection ADirection) {
    return ADirection == TLayoutDirection::ldHorizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}
} // namespace

TLayoutGroup::TLayoutGroup(const QString& AName, TLayoutDirection ADirection, QWidget* AParent)
    : TLayoutElement(AName, AParent)
    , FDirection(ADirection)
    , FCaptionLabel(new QLabel(this))
    , FOuter(new QVBoxLayout(this))
    , FBox(new QBoxLayout(BoxDirection(ADirection))) {
    FCaptionLabel->setObjectName(AName + QStringLiteral("_Caption"));
    // The outer layout stacks the caption above the box and has no margins of its own;
    // UpdateMargins puts the look-and-feel's distances on the inner box only, so the caption is
    // not indented with the elements.
    FOuter->setContentsMargins(0, 0, 0, 0);
    FOuter->setSpacing(2);
    FOuter->addWidget(FCaptionLabel);
    FOuter->addLayout(FBox, 1);
    FCaptionLabel->setVisible(false);
    // With no parent group yet no look-and-feel is found, so the box starts with zero margins and
    // a spacing of 1. The real values come when Insert calls ApplyLookAndFeel.
    UpdateMargins();
}

TLayoutGroup::~TLayoutGroup() {
    // The elements go with the group's children; they must not reach back into it.
    for (TLayoutElement* element : FElements)
        element->FParentGroup = nullptr;
}

void TLayoutGroup::SetLayoutDirection(TLayoutDirection AValue) {
    FDirection = AValue;
    FBox->setDirection(BoxDirection(AValue));
    // Turning the box is not enough: which alignment counts as along and which as across the
    // direction changes too, and with it the stretches. An ahRight element is pushed to the end in
    // a horizontal group but only aligned in its cell in a vertical one.
    Rebuild();
}

void TLayoutGroup::SetHidden(bool AValue) {
    // Hidden takes away the caption and the painted frame, not the elements, which stay laid out
    // and visible.
    FHidden = AValue;
    ApplyLookAndFeel();
}

QString TLayoutGroup::Caption() const {
    return FCaptionLabel->text();
}

void TLayoutGroup::SetCaption(const QString& AValue) {
    FCaptionLabel->setText(AValue);
    ApplyLookAndFeel();
    // A page's caption is shown on its tab and not by its own label, so the tab bar has to be told
    // of the new text.
    if (auto* tabs = qobject_cast<TLayoutTabbedGroup*>(FParentGroup))
        tabs->UpdateTabCaptions();
}

bool TLayoutGroup::IsTabPage() const {
    return qobject_cast<const TLayoutTabbedGroup*>(FParentGroup) != nullptr;
}

void TLayoutGroup::SetShowCaption(bool AValue) {
    FShowCaption = AValue;
    ApplyLookAndFeel();
}

void TLayoutGroup::SetShowBorder(bool AValue) {
    FShowBorder = AValue;
    ApplyLookAndFeel();
}

int TLayoutGroup::IndexOf(const TLayoutElement* AElement) const {
    const auto it = std::find(FElements.begin(), FElements.end(), AElement);
    return it == FElements.end() ? -1 : static_cast<int>(it - FElements.begin());
}

// Places an element at AIndex, taking it out of its former group first; a negative or too large
// index appends. The index counts after the removal: moving A to 2 in A, B, C leaves B, C and then
// gives B, C, A.
void TLayoutGroup::Insert(TLayoutElement* AElement, int AIndex) {
    if (AElement == nullptr || AElement == this)
        return;
    // Read before setParent below, because changing the parent hides a widget and the caller's own
    // choice could no longer be told from that.
    const bool explicitlyHidden = IsExplicitlyHidden(AElement);
    if (TLayoutGroup* old = AElement->FParentGroup) {
        auto& elements = old->FElements;
        elements.erase(std::remove(elements.begin(), elements.end(), AElement), elements.end());
        old->FBox->removeWidget(AElement);
        AElement->FParentGroup = nullptr;
        // A move within the same group waits for the single Rebuild below, once the element is
        // back in the list.
        if (old != this)
            old->Rebuild();
    }
    AElement->setParent(this);
    if (AIndex < 0 || AIndex > Count())
        AIndex = Count();
    FElements.insert(FElements.begin() + AIndex, AElement);
    AElement->FParentGroup = this;
    Rebuild();
    // Needs FParentGroup to be set: only now can the element, and through it a whole subtree built
    // beforehand, find the control's look-and-feel and its group's direction.
    AElement->ApplyLookAndFeel();
    // ElementPlaced is where a tabbed group differs: it shows only the current page instead of
    // every element that is added.
    if (!explicitlyHidden)
        ElementPlaced(AElement);
}

void TLayoutGroup::ElementPlaced(TLayoutElement* AElement) {
    AElement->show();
}

void TLayoutGroup::Remove(TLayoutElement* AElement) {
    if (AElement == nullptr || AElement->FParentGroup != this)
        return;
    FElements.erase(std::remove(FElements.begin(), FElements.end(), AElement), FElements.end());
    FBox->removeWidget(AElement);
    AElement->FParentGroup = nullptr;
    // The element is left without a parent, so neither the group nor the control deletes it any
    // more; the caller has to place it again or delete it.
    AElement->setParent(nullptr);
    Rebuild();
}

TLayoutGroup* TLayoutGroup::CreateGroup(const QString& AName, TLayoutDirection ADirection) {
    auto* group = new TLayoutGroup(AName, ADirection);
    Add(group);
    return group;
}

TLayoutTabbedGroup* TLayoutGroup::CreateTabbedGroup(const QString& AName) {
    auto* group = new TLayoutTabbedGroup(AName);
    Add(group);
    return group;
}

TLayoutGroup* TLayoutGroup::CreatePlainRow(const QString& AName) {
    TLayoutGroup* row = CreateGroup(AName, TLayoutDirection::ldHorizontal);
    row->SetShowCaption(false);
    row->SetShowBorder(false);
    return row;
}

TLayoutItem* TLayoutGroup::CreatePlainItem(const QString& AName, QWidget* AControl) {
    TLayoutItem* item = CreateItem(AName, QString(), AControl);
    item->SetCaptionVisible(false);
    return item;
}

TLayoutItem* TLayoutGroup::CreateItem(const QString& AName, const QString& ACaption, QWidget* AControl) {
    auto* item = new TLayoutItem(AName, ACaption, AControl);
    Add(item);
    return item;
}

TLayoutSeparatorItem* TLayoutGroup::CreateSeparator(const QString& AName) {
    auto* separator = new TLayoutSeparatorItem(AName);
    Add(separator);
    return separator;
}

TLayoutSplitterItem* TLayoutGroup::CreateSplitter(const QString& AName) {
    auto* splitter = new TLayoutSplitterItem(AName);
    Add(splitter);
    return splitter;
}

void TLayoutGroup::DissolveInto(TLayoutGroup* AParentGroup) {
    if (AParentGroup == nullptr || AParentGroup == this)
        return;
    // A copy, because each Insert erases the element from this group's FElements while the loop
    // runs. The elements are appended to the new group in their old order; this group stays in the
    // tree, empty.
    const std::vector<TLayoutElement*> elements = FElements;
    for (TLayoutElement* element : elements)
        AParentGroup->Insert(element, -1);
}

bool TLayoutGroup::IsRoot() const {
    auto* control = qobject_cast<TLayoutControl*>(parentWidget());
    return FParentGroup == nullptr && control != nullptr && control->Root() == this;
}

void TLayoutGroup::Rebuild() {
    // Deletes only the layout's entries and stretches; the element widgets belong to the group and
    // are added again below.
    while (QLayoutItem* item = FBox->takeAt(0))
        delete item;
    const bool vertical = FDirection == TLayoutDirection::ldVertical;
    bool stretchAdded = false;
    for (TLayoutElement* element : FElements) {
        // Along the group's direction: elements aligned to the far end sit after a stretch, and a
        // client-aligned element takes the free space. Across it: the element's alignment.
        const bool far = vertical ? element->AlignVert() == TLayoutAlignVert::avBottom
                                  : element->AlignHorz() == TLayoutAlignHorz::ahRight;
        const bool client = vertical ? element->AlignVert() == TLayoutAlignVert::avClient
                                     : element->AlignHorz() == TLayoutAlignHorz::ahClient;
        // One stretch is enough, and list order is kept after it. In a vertical group with A at
        // the top, B at the bottom and C at the top the box becomes A, stretch, B, C, so C also
        // ends up at the bottom.
        if (far && !stretchAdded) {
            FBox->addStretch(1);
            stretchAdded = true;
        }
        // Left empty for client and the other alignments not listed, which in a box layout means
        // that the element fills the whole width or height across the direction.
        Qt::Alignment across;
        if (vertical) {
            switch (element->AlignHorz()) {
            case TLayoutAlignHorz::ahLeft:
                across = Qt::AlignLeft;
                break;
            case TLayoutAlignHorz::ahCenter:
                across = Qt::AlignHCenter;
                break;
            case TLayoutAlignHorz::ahRight:
                across = Qt::AlignRight;
                break;
            default:
                break;
            }
        } else {
            switch (element->AlignVert()) {
            case TLayoutAlignVert::avTop:
                across = Qt::AlignTop;
                break;
            case TLayoutAlignVert::avCenter:
                across = Qt::AlignVCenter;
                break;
            case TLayoutAlignVert::avBottom:
                across = Qt::AlignBottom;
                break;
            default:
                break;
            }
        }
        FBox->addWidget(element, client ? 1 : 0, across);
    }
}

void TLayoutGroup::UpdateMargins() {
    TLayoutLookAndFeel* laf = EffectiveLookAndFeel();
    int left = 0, top = 0, right = 0, bottom = 0, spacing = 1;
    if (laf != nullptr) {
        spacing = laf->ItemOffset;
        // The root has no frame, so its margins are the distances to the control's edge; for
        // groups further in they come from the border offset.
        if (IsRoot()) {
            left = right = laf->RootItemsAreaOffsetHorz;
            top = bottom = laf->RootItemsAreaOffsetVert;
        } else {
            left = laf->GetGroupBorderOffset(this, TLayoutSide::sdLeft, TLayoutSide::sdTop);
            top = laf->GetGroupBorderOffset(this, TLayoutSide::sdTop, TLayoutSide::sdTop);
            right = laf->GetGroupBorderOffset(this, TLayoutSide::sdRight, TLayoutSide::sdTop);
            bottom = laf->GetGroupBorderOffset(this, TLayoutSide::sdBottom, TLayoutSide::sdTop);
        }
    }
    FBox->setContentsMargins(left, top, right, bottom);
    FBox->setSpacing(spacing);
}

void TLayoutGroup::ApplyLookAndFeel() {
    TLayoutLookAndFeel* laf = EffectiveLookAndFeel();
    UpdateMargins();
    // A tab page never shows its own caption label, as the tab already carries the text. An empty
    // caption takes no space either, since a hidden widget is left out of the layout.
    FCaptionLabel->setVisible(!FHidden && FShowCaption && !FCaptionLabel->text().isEmpty() && !IsTabPage());
    QFont font = FCaptionLabel->font();
    font.setBold(laf != nullptr && laf->GroupCaptionBold);
    FCaptionLabel->setFont(font);
    if (laf != nullptr && laf->GroupColor.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, laf->GroupColor);
        setPalette(palette);
        setAutoFillBackground(true);
    } else {
        // Needed when a look-and-feel with a group colour is replaced by one without: the group
        // stops painting its background and the parent's shows through.
        setAutoFillBackground(false);
    }
    // Elements without a look-and-feel of their own depend on the control's, so the walk must go
    // down to the last one for a change there to be seen everywhere.
    for (TLayoutElement* element : FElements)
        element->ApplyLookAndFeel();
    update();
}

void TLayoutGroup::paintEvent(QPaintEvent* AEvent) {
    QFrame::paintEvent(AEvent);
    if (FHidden || !FShowBorder || IsTabPage())
        return;
    QPainter painter(this);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    // An outline drawn by drawRect with a one-pixel pen is one pixel wider and higher than its
    // rectangle. For a 100 pixel wide area the rectangle must be 99 wide, or the right and bottom
    // lines would fall outside.
    QRect frame = contentsRect().adjusted(0, 0, -1, -1);
    // With a caption the top line runs at half the label's height, so the frame starts beside the
    // text as in a group box.
    if (FCaptionLabel->isVisible())
        frame.setTop(FCaptionLabel->geometry().center().y());
    painter.drawRect(frame);
}

// ---- items -----------------------------------------------------------------------------------

TLayoutItem::TLayoutItem(const QString& AName, const QString& ACaption, QWidget* AControl, QWidget* AParent)
    : TLayoutElement(AName, AParent)
    , FCaptionLabel(new QLabel(ACaption, this))
    , FBox(new QHBoxLayout(this)) {
    FCaptionLabel->setObjectName(AName + QStringLiteral("_Caption"));
    FBox->setContentsMargins(2, 2, 2, 2);
    FBox->addWidget(FCaptionLabel, 0);
    FCaptionLabel->setVisible(!ACaption.isEmpty());
    if (AControl != nullptr)
        SetControl(AControl);
}

// Two passes: the widest caption is found first, then each label gets that width as its minimum.
// Captions of 40, 75 and 60 pixels all become 75 wide and their controls start at the same place.
// The hints depend on the current font, so this belongs after the look-and-feel has been applied.
void AlignItemCaptions(const std::vector<TLayoutItem*>& AItems) {
    int width = 0;
    for (const TLayoutItem* item : AItems)
        width = std::max(width, item->CaptionLabel()->sizeHint().width());
    for (TLayoutItem* item : AItems)
        item->CaptionLabel()->setMinimumWidth(width);
}

void TLayoutItem::SetControl(QWidget* AControl) {
    if (AControl == FControl.data())
        return;
    if (FControl != nullptr) {
        FBox->removeWidget(FControl.data());
        // The former control is let go, not deleted: it has no parent afterwards and its lifetime
        // is the caller's matter.
        FControl->setParent(nullptr);
    }
    FControl = AControl;
    if (AControl == nullptr)
        return;
    // As in TLayoutGroup::Insert, the state has to be read before the new parent hides the widget;
    // a control hidden on purpose stays hidden.
    const bool explicitlyHidden = IsExplicitlyHidden(AControl);
    // The plain widget flags turn a control that was a window of its own into an embedded child.
    AControl->setParent(this, Qt::Widget);
    FBox->addWidget(AControl, 1);
    // As the label's buddy the control gets the focus when the caption's shortcut key is pressed.
    FCaptionLabel->setBuddy(AControl);
    if (!explicitlyHidden)
        AControl->show();
    update();
}

QString TLayoutItem::Caption() const {
    return FCaptionLabel->text();
}

void TLayoutItem::SetCaption(const QString& AValue) {
    FCaptionLabel->setText(AValue);
    FCaptionLabel->setVisible(FCaptionVisible && !AValue.isEmpty());
    if (auto* tabs = qobject_cast<TLayoutTabbedGroup*>(FParentGroup))
        tabs->UpdateTabCaptions();
}

void TLayoutItem::SetCaptionVisible(bool AValue) {
    FCaptionVisible = AValue;
    // The wish is kept apart from the label's state: an empty caption stays hidden even when
    // AValue is true, and SetCaption shows it as soon as there is a text.
    FCaptionLabel->setVisible(AValue && !FCaptionLabel->text().isEmpty());
}

void TLayoutItem::ApplyLookAndFeel() {
    TLayoutLookAndFeel* laf = EffectiveLookAndFeel();
    const int horz = laf != nullptr ? laf->ControlOffsetHorz : 2;
    const int vert = laf != nullptr ? laf->ControlOffsetVert : 2;
    FBox->setContentsMargins(horz, vert, horz, vert);
    // The gap between caption and control grows with the horizontal offset: an offset of 2, also
    // used without a look-and-feel, gives 6 pixels.
    FBox->setSpacing(4 + horz);
    QFont font = FCaptionLabel->font();
    font.setBold(laf != nullptr && laf->ItemCaptionBold);
    FCaptionLabel->setFont(font);
    QPalette palette = FCaptionLabel->palette();
    // The fallback is the application's colour and not the label's present one, which may still be
    // the colour of an earlier look-and-feel.
    const QColor caption = laf != nullptr && laf->ItemCaptionColor.isValid()
                               ? laf->ItemCaptionColor
                               : QApplication::palette(FCaptionLabel).color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, caption);
    FCaptionLabel->setPalette(palette);
    update();
}

void TLayoutItem::paintEvent(QPaintEvent* AEvent) {
    QFrame::paintEvent(AEvent);
    TLayoutLookAndFeel* laf = EffectiveLookAndFeel();
    if (laf == nullptr || !laf->ControlBorderColor.isValid() || FControl == nullptr || FControl->isHidden())
        return;
    QPainter painter(this);
    painter.setPen(laf->ControlBorderColor);
    // The item paints the border in its own margin, one pixel outside the control on each side. A
    // control covering x 10 to 109 gets its lines at 9 and 110. The control offsets must leave at
    // least that pixel, or the lines are covered or cut off.
    painter.drawRect(FControl->geometry().adjusted(-1, -1, 0, 0));
}

TLayoutSeparatorItem::TLayoutSeparatorItem(const QString& AName, QWidget* AParent)
    : TLayoutElement(AName, AParent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

void TLayoutSeparatorItem::ApplyLookAndFeel() {
    // The line lies across the direction in which the elements follow each other: horizontal in a
    // vertical group, upright in a horizontal one. Without a group it counts as vertical.
    const bool vertical =
        ParentGroup() == nullptr || ParentGroup()->LayoutDirection() == TLayoutDirection::ldVertical;
    setFrameShape(vertical ? QFrame::HLine : QFrame::VLine);
    update();
}

// ---- splitter --------------------------------------------------------------------------------

namespace {

constexpr int cSplitterThickness = 6;

bool ClientAligned(const TLayoutElement* AElement, bool AHorizontal) {
    return AHorizontal ? AElement->AlignHorz() == TLayoutAlignHorz::ahClient
                       : AElement->AlignVert() == TLayoutAlignVert::avClient;
}

} // namespace

TLayoutSplitterItem::TLayoutSplitterItem(const QString& AName, QWidget* AParent)
    : TLayoutElement(AName, AParent) {
    setFrameShape(QFrame::NoFrame);
    // Without a group yet this sets up a bar for a vertical group; Insert calls it again once the
    // real direction is known.
    ApplyLookAndFeel();
}

bool TLayoutSplitterItem::Horizontal() const {
    return ParentGroup() != nullptr && ParentGroup()->LayoutDirection() == TLayoutDirection::ldHorizontal;
}

// Decides which neighbour the splitter resizes. A client-aligned one takes the remaining space, so
// the other is sized: with a left-aligned tree before and a client-aligned grid after, the tree is
// sized and the answer is true; with the grid before and a right-aligned panel after, it is false.
// If both or neither are client-aligned, the one before is sized.
bool TLayoutSplitterItem::SizedIsBefore() const {
    const TLayoutGroup* group = ParentGroup();
    if (group == nullptr)
        return true;
    const int at = group->IndexOf(this);
    const auto& elements = group->Elements();
    const TLayoutElement* before = at > 0 ? elements[static_cast<size_t>(at - 1)] : nullptr;
    const TLayoutElement* after = at + 1 < group->Count() ? elements[static_cast<size_t>(at + 1)] : nullptr;
    if (before == nullptr)
        return false;
    if (after == nullptr)
        return true;
    const bool horizontal = Horizontal();
    // The client-aligned neighbour takes what is left; the other one is sized.
    return !(ClientAligned(before, horizontal) && !ClientAligned(after, horizontal));
}

TLayoutElement* TLayoutSplitterItem::SizedElement() const {
    const TLayoutGroup* group = ParentGroup();
    if (group == nullptr)
        return nullptr;
    // The sized neighbour stands one place before or after the splitter. The range check covers a
    // splitter that stands alone in its group, where there is nothing to size.
    const int at = group->IndexOf(this) + (SizedIsBefore() ? -1 : 1);
    return at >= 0 && at < group->Count() ? group->Elements()[static_cast<size_t>(at)] : nullptr;
}

TLayoutElement* TLayoutSplitterItem::OtherElement() const {
    const TLayoutGroup* group = ParentGroup();
    if (group == nullptr)
        return nullptr;
    const int at = group->IndexOf(this) + (SizedIsBefore() ? 1 : -1);
    return at >= 0 && at < group->Count() ? group->Elements()[static_cast<size_t>(at)] : nullptr;
}

int TLayoutSplitterItem::Size() const {
    const TLayoutElement* element = SizedElement();
    if (element == nullptr)
        return 0;
    return Horizontal() ? element->width() : element->height();
}

void TLayoutSplitterItem::SetSize(int AValue) {
    TLayoutElement* element = SizedElement();
    if (element == nullptr)
        return;
    const QSize least = element->minimumSizeHint();
    // The largest of three values wins, so the element never gets smaller than MinSize or its own
    // minimum. With AValue 30, MinSize 20 and a minimum hint of 80 the size becomes 80.
    const int size = std::max({AValue, MinSize, Horizontal() ? least.width() : least.height()});
    // A fixed size along the group's direction keeps the layout from undoing the choice; the other
    // direction stays free.
    if (Horizontal())
        element->setFixedWidth(size);
    else
        element->setFixedHeight(size);
    FSized = true;
}

void TLayoutSplitterItem::ApplyLookAndFeel() {
    const bool horizontal = Horizontal();
    if (horizontal) {
        setFixedWidth(cSplitterThickness);
        // setFixedWidth and setFixedHeight leave both limits behind. A splitter moved from a
        // vertical to a horizontal group would keep its fixed height, so the other direction is
        // opened again here and in the other branch.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setCursor(Qt::SplitHCursor);
    } else {
        setFixedHeight(cSplitterThickness);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::SplitVCursor);
    }
    update();
}

void TLayoutSplitterItem::mousePressEvent(QMouseEvent* AEvent) {
    if (AEvent->button() != Qt::LeftButton || SizedElement() == nullptr) {
        TLayoutElement::mousePressEvent(AEvent);
        return;
    }
    FDragging = true;
    // Global coordinates, because the splitter itself moves while it is dragged and positions
    // relative to it would shift along.
    const QPoint at = AEvent->globalPosition().toPoint();
    FDragStart = Horizontal() ? at.x() : at.y();
    FSizeAtStart = Size();
    AEvent->accept();
}

void TLayoutSplitterItem::mouseMoveEvent(QMouseEvent* AEvent) {
    if (!FDragging) {
        TLayoutElement::mouseMoveEvent(AEvent);
        return;
    }
    const QPoint at = AEvent->globalPosition().toPoint();
    const int delta = (Horizontal() ? at.x() : at.y()) - FDragStart;
    // Reckoned from the size at the start of the drag and not from the last move, so clamped steps
    // do not add up to an offset from the mouse. When the sized element is after the splitter the
    // sign turns: 200 at the start and 30 pixels to the right give 170.
    int size = FSizeAtStart + (SizedIsBefore() ? delta : -delta);
    // The other neighbour keeps at least MinSize (and its own minimum) of what the two share.
    if (const TLayoutElement* other = OtherElement()) {
        const QSize least = other->minimumSizeHint();
        const int shared = FSizeAtStart + (Horizontal() ? other->width() : other->height());
        size = std::min(size, shared - std::max(MinSize, Horizontal() ? least.width() : least.height()));
    }
    SetSize(size);
    RunGuarded([&] {
        if (OnMoved)
            OnMoved(Size());
    });
    AEvent->accept();
}

void TLayoutSplitterItem::mouseReleaseEvent(QMouseEvent* AEvent) {
    if (!FDragging) {
        TLayoutElement::mouseReleaseEvent(AEvent);
        return;
    }
    FDragging = false;
    AEvent->accept();
}

// ---- tabs ------------------------------------------------------------------------------------

TLayoutTabBar::TLayoutTabBar(QWidget* AParent)
    : QTabBar(AParent) {
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
    ConnectGuarded(this, &QTabBar::currentChanged, this, [this](int AIndex) { CurrentChanged(AIndex); });
}

void TLayoutTabBar::SetPosition(TLayoutTabPosition AValue) {
    FPosition = AValue;
    setShape(AValue == TLayoutTabPosition::tpLeft ? QTabBar::RoundedWest : QTabBar::RoundedNorth);
    updateGeometry();
    update();
}

bool TLayoutTabBar::SetItemIndex(int AIndex) {
    if (AIndex < 0 || AIndex >= count())
        return false;
    // setCurrentIndex leads to CurrentChanged, where a handler may refuse the change. The result
    // therefore compares FItemIndex, the last accepted tab, and is false after a refusal.
    if (AIndex != FItemIndex)
        setCurrentIndex(AIndex);
    return FItemIndex == AIndex;
}

// Turns Qt's signal, which comes when the bar has already switched, into a change that can be
// refused. FItemIndex stays on the last accepted tab until OnTabChanging agrees. While tabs are
// added or removed the count differs from FKnownCount, and the new index is taken over without
// asking: the first tab of an empty bar makes the count 1 against a known 0.
void TLayoutTabBar::CurrentChanged(int AIndex) {
    if (count() != FKnownCount) {
        // Tabs were added or removed: the bar moved its current tab itself.
        FItemIndex = AIndex;
        return;
    }
    if (AIndex == FItemIndex)
        return;
    bool allowed = true;
    if (OnTabChanging) {
        try {
            allowed = OnTabChanging(FItemIndex, AIndex);
        } catch (...) {
            // A handler that fails counts as a refusal, so the old page stays.
            allowed = false;
            HandleException(std::current_exception());
        }
    }
    if (!allowed) {
        // Going back must be silent, otherwise the bar would signal a second change and listeners
        // would hear of a switch that did not take place.
        const QSignalBlocker blocker(this);
        setCurrentIndex(FItemIndex);
        return;
    }
    // Set before OnTabChanged is called, since the tabbed group's handler picks the page to show
    // by this index.
    FItemIndex = AIndex;
    if (OnTabChanged)
        RunGuarded([&] { OnTabChanged(AIndex); });
}

void TLayoutTabBar::tabInserted(int AIndex) {
    QTabBar::tabInserted(AIndex);
    // From here the counts agree again, so the next change of tab is put to OnTabChanging.
    FKnownCount = count();
    FItemIndex = currentIndex();
    // A bar not yet shown does not tell its layout that its size changed: its row would keep
    // the height of a bar without tabs.
    updateGeometry();
}

void TLayoutTabBar::tabRemoved(int AIndex) {
    QTabBar::tabRemoved(AIndex);
    FKnownCount = count();
    FItemIndex = currentIndex();
    updateGeometry();
}

QSize TLayoutTabBar::tabSizeHint(int AIndex) const {
    // For tabs on the left Qt reckons with a rotated caption, for example 24 wide and 90 high;
    // swapped, this gives the 90 by 24 that an upright caption needs.
    QSize size = QTabBar::tabSizeHint(AIndex);
    // A tab on the left is as wide as its caption written across.
    if (FPosition == TLayoutTabPosition::tpLeft)
        size.transpose();
    return size;
}

QSize TLayoutTabBar::minimumTabSizeHint(int AIndex) const {
    // The minimum is the full size, so tabs are not squeezed until their captions are shortened;
    // the bar's scroll buttons serve when space runs out.
    return tabSizeHint(AIndex);
}

void TLayoutTabBar::paintEvent(QPaintEvent* AEvent) {
    if (FPosition != TLayoutTabPosition::tpLeft) {
        QTabBar::paintEvent(AEvent);
        return;
    }
    // The tabs' shapes on the left, their captions written across as on tabs on top.
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        // The style turns the caption by the tab's shape. The shape itself has been drawn as a
        // left tab by now, so only the label sees the changed value and is written upright.
        option.shape = QTabBar::RoundedNorth;
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    }
}

TLayoutTabbedGroup::TLayoutTabbedGroup(const QString& AName, QWidget* AParent)
    : TLayoutGroup(AName, TLayoutDirection::ldVertical, AParent)
    , FTabBar(new TLayoutTabBar(this))
    , FPages(new QFrame(this))
    , FStack(new QStackedLayout(FPages)) {
    FTabBar->setObjectName(AName + QStringLiteral("_Tabs"));
    FPages->setObjectName(AName + QStringLiteral("_Pages"));
    FPages->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    FStack->setContentsMargins(4, 4, 4, 4);
    // The pages' frame is the group's border.
    SetShowBorder(false);
    Box()->setSpacing(0);
    // The box permanently holds just the tab bar and the frame of the pages; the group's elements
    // go into the stack inside that frame.
    Box()->addWidget(FTabBar, 0, Qt::AlignLeft);
    Box()->addWidget(FPages, 1);
    FTabBar->OnTabChanging = [this](int AFrom, int ATo) {
        // Without a handler every change is allowed. The handler is looked up at each call, so it
        // can be set or replaced after construction.
        return !OnTabChanging || OnTabChanging(AFrom, ATo);
    };
    FTabBar->OnTabChanged = [this](int AIndex) {
        // The page is switched before the handler runs, so the handler already finds the new page
        // shown.
        ShowCurrentPage();
        if (OnTabChanged)
            OnTabChanged(AIndex);
    };
}

void TLayoutTabbedGroup::SetTabPosition(TLayoutTabPosition AValue) {
    FTabBar->SetPosition(AValue);
    Rebuild();
}

TLayoutElement* TLayoutTabbedGroup::CurrentTab() const {
    const int index = ItemIndex();
    return index >= 0 && index < Count() ? Elements()[static_cast<size_t>(index)] : nullptr;
}

bool TLayoutTabbedGroup::SetItemIndex(int AIndex) {
    return FTabBar->SetItemIndex(AIndex);
}

bool TLayoutTabbedGroup::SetCurrentTab(TLayoutElement* AElement) {
    const int index = IndexOf(AElement);
    return index >= 0 && SetItemIndex(index);
}

namespace {
QString TabCaption(const TLayoutElement* AElement) {
    if (const auto* group = qobject_cast<const TLayoutGroup*>(AElement))
        return group->Caption();
    if (const auto* item = qobject_cast<const TLayoutItem*>(AElement))
        return item->Caption();
    // Elements that have no caption, such as separators, are named by their object name.
    return AElement->objectName();
}
} // namespace

void TLayoutTabbedGroup::UpdateTabCaptions() {
    for (int i = 0; i < Count() && i < FTabBar->count(); ++i)
        FTabBar->setTabText(i, TabCaption(Elements()[static_cast<size_t>(i)]));
}

// Replaces the base version, which would empty the box and so take out the tab bar and the pages'
// frame. Here the box stays and only the stack and the tabs are brought in line with the elements,
// so that element, page and tab share one index.
void TLayoutTabbedGroup::Rebuild() {
    const bool left = TabPosition() == TLayoutTabPosition::tpLeft;
    Box()->setDirection(left ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    Box()->setAlignment(FTabBar, left ? Qt::AlignTop : Qt::AlignLeft);
    while (FStack->count() > 0)
        FStack->removeWidget(FStack->widget(0));
    for (TLayoutElement* element : Elements())
        FStack->addWidget(element);
    // Tabs carry no link to their element, so it is enough to add or drop them at the end until
    // the count fits. Captions and visibility are then set again for each position, as the
    // elements may have moved.
    while (FTabBar->count() > Count())
        FTabBar->removeTab(FTabBar->count() - 1);
    while (FTabBar->count() < Count())
        FTabBar->addTab(QString());
    UpdateTabCaptions();
    for (int i = 0; i < Count(); ++i)
        FTabBar->setTabVisible(i, TabVisible(Elements()[static_cast<size_t>(i)]));
    ShowCurrentPage();
}

void TLayoutTabbedGroup::SetTabVisible(TLayoutElement* AElement, bool AVisible) {
    const int index = IndexOf(AElement);
    if (index < 0)
        return;
    // Hidden tabs are remembered by element and not by index, so they survive a new order and are
    // applied again in Rebuild. Taking the element out first avoids a double entry when it is
    // hidden twice, and entries of deleted elements go at the same time.
    FHiddenTabs.erase(std::remove_if(FHiddenTabs.begin(), FHiddenTabs.end(),
                                     [AElement](const QPointer<TLayoutElement>& AHidden) {
                                         return AHidden.isNull() || AHidden == AElement;
                                     }),
                      FHiddenTabs.end());
    if (!AVisible) {
        // Must come before the search below: TabVisible then passes over the element that is being
        // hidden. The search moves on to the next shown tab when OnTabChanging refuses one.
        FHiddenTabs.emplace_back(AElement);
        // The first shown tab takes over before the tab bar would pick a neighbour.
        if (ItemIndex() == index)
            for (int i = 0; i < Count(); ++i)
                if (TabVisible(Elements()[static_cast<size_t>(i)]) && SetItemIndex(i))
                    break;
    }
    FTabBar->setTabVisible(index, AVisible);
    ShowCurrentPage();
}

bool TLayoutTabbedGroup::TabVisible(const TLayoutElement* AElement) const {
    if (IndexOf(AElement) < 0)
        return false;
    return std::none_of(FHiddenTabs.begin(), FHiddenTabs.end(),
                        [AElement](const QPointer<TLayoutElement>& AHidden) { return AHidden == AElement; });
}

void TLayoutTabbedGroup::ElementPlaced(TLayoutElement*) {
    // Showing the new element, as the base class does, would lay it over the current page.
    ShowCurrentPage();
}

void TLayoutTabbedGroup::ShowCurrentPage() {
    const int index = ItemIndex();
    if (index >= 0 && index < FStack->count())
        FStack->setCurrentIndex(index);
    // Visibility is set for each page and not left to the stack alone. With no current tab the
    // index is -1 and all of them are hidden.
    for (int i = 0; i < Count(); ++i)
        Elements()[static_cast<size_t>(i)]->setVisible(i == index);
}

// ---- the layout control ----------------------------------------------------------------------

TLayoutControl::TLayoutControl(const QString& AName, QWidget* AParent)
    : QWidget(AParent)
    , FRoot(new TLayoutGroup(AName + QStringLiteral("Group_Root")))
    , FBox(new QVBoxLayout(this)) {
    setObjectName(AName);
    FBox->setContentsMargins(0, 0, 0, 0);
    FRoot->setParent(this);
    // The root only carries the content: it shows neither frame nor caption, and its name is made
    // from the control's.
    FRoot->SetHidden(true);
    FRoot->SetShowCaption(false);
    FRoot->SetShowBorder(false);
    FBox->addWidget(FRoot, 1);
}

void TLayoutControl::SetLookAndFeel(TLayoutLookAndFeel* ALookAndFeel) {
    FLookAndFeel = ALookAndFeel;
    ApplyLookAndFeel();
}

void TLayoutControl::ApplyLookAndFeel() {
    TLayoutLookAndFeel* laf = FLookAndFeel.data();
    if (laf != nullptr && laf->GroupColor.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, laf->GroupColor);
        setPalette(palette);
        setAutoFillBackground(true);
    }
    // Runs even without a look-and-feel, so that the elements fall back to their default distances
    // and colours.
    FRoot->ApplyLookAndFeel();
}

TLayoutItem* TLayoutControl::FindItem(const QWidget* AControl) const {
    if (AControl == nullptr)
        return nullptr;
    // Searches the whole tree, tab pages and nested groups included, and collects the items anew
    // on every call.
    for (TLayoutItem* item : Items())
        if (item->Control() == AControl)
            return item;
    return nullptr;
}

namespace {
// Walks depth first in layout order, so a group comes before the groups inside it. A null list
// means that this kind is not wanted; separators and splitters are neither items nor groups and
// are passed over.
void CollectElements(const TLayoutGroup* AGroup, std::vector<TLayoutItem*>* AItems,
                     std::vector<TLayoutGroup*>* AGroups) {
    for (TLayoutElement* element : AGroup->Elements()) {
        if (auto* item = qobject_cast<TLayoutItem*>(element)) {
            if (AItems != nullptr)
                AItems->push_back(item);
        } else if (auto* group = qobject_cast<TLayoutGroup*>(element)) {
            if (AGroups != nullptr)
                AGroups->push_back(group);
            CollectElements(group, AItems, AGroups);
        }
    }
}
} // namespace

std::vector<TLayoutItem*> TLayoutControl::Items() const {
    std::vector<TLayoutItem*> items;
    CollectElements(FRoot, &items, nullptr);
    return items;
}

std::vector<TLayoutGroup*> TLayoutControl::Groups() const {
    // The root is put in by hand, as the walk lists only what lies below the group it is given.
    std::vector<TLayoutGroup*> groups{FRoot};
    CollectElements(FRoot, nullptr, &groups);
    return groups;
}

void TLayoutControl::SetRootAlignment(Qt::Alignment AAlignment) {
    FRootAlignment = AAlignment;
    FBox->setAlignment(FRoot, AAlignment);
    // Without an alignment the root gets the stretch and fills the control; with one it keeps its
    // preferred size at that side or corner.
    FBox->setStretchFactor(FRoot, AAlignment == Qt::Alignment() ? 1 : 0);
}

void TLayoutControl::SetAutoSize(bool AValue) {
    if (FAutoSize == AValue)
        return;
    FAutoSize = AValue;
    if (AValue) {
        FBox->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        FBox->setSizeConstraint(QLayout::SetDefaultConstraint);
        // The fixed-size constraint has left the control with equal minimum and maximum sizes.
        // Changing the constraint does not lift them, so the control would stay at its last size
        // without these two lines.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

} // namespace vardell
