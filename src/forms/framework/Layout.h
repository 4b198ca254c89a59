#pragma once
// The layout layer of the forms: a layout control that fills its form, groups that arrange their
// elements horizontally or vertically or show them as tabs, captioned items (a caption label
// beside one control) and separators, all on Qt box layouts. The look of every element comes from a
// look-and-feel, a style value owned by the form: group colour, caption fonts and colours, control border and
// the offsets. An element without a look-and-feel of its own takes its layout control's.
//
// The skin controller is the program's one skin: applying it gives the application the Fusion
// style with a white palette and the default font. The shared lookup module holds the instance and
// installs it with SetSkinController; every look-and-feel takes its skin name from
// CurrentSkinController() when it is made.

#include <QColor>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QApplication;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace vardell {

class TLayoutControl;
class TLayoutGroup;

// ---- skin ------------------------------------------------------------------------------------

class TSkinController {
public:
    std::string SkinName = "Office2013White";
    bool NativeStyle = false;
    bool UseSkins = true;
    // The family of the program's default font (it stands in for Tahoma) and its size in points.
    QString DefaultFontFamily = QStringLiteral("DejaVu Sans");
    int DefaultFontPointSize = 8;

    // Gives AApplication the Fusion style, a white palette and the default font.
    void Apply(QApplication& AApplication) const;
};

// Installs the program's skin controller (nullptr returns to the default one). Not owned: the
// caller keeps it alive while it is installed.
void SetSkinController(const TSkinController* AController);
// The installed skin controller, or a default one ("Office2013White") when none is installed.
const TSkinController& CurrentSkinController();

// ---- look-and-feels --------------------------------------------------------------------------

enum class TLayoutSide { sdLeft, sdTop, sdRight, sdBottom };

// A colour in the form the program stores colours: 0x00BBGGRR (12615680 = RGB 0, 128, 192).
QColor ColorFromTColor(int AColor);

class TLayoutLookAndFeel : public QObject {
    Q_OBJECT
public:
    explicit TLayoutLookAndFeel(const QString& AName, QObject* AOwner = nullptr);

    // The skin this look-and-feel draws with (taken from the skin controller at creation).
    std::string SkinName;
    bool NativeStyle = false;

    // Groups: background colour (invalid = none), caption in bold.
    QColor GroupColor;
    bool GroupCaptionBold = false;
    // Items: caption in bold, caption text colour (invalid = the palette's), the border drawn
    // round the control (invalid = none).
    bool ItemCaptionBold = false;
    QColor ItemCaptionColor;
    QColor ControlBorderColor;
    // Offsets in pixels: between an item's caption and control and round the control
    // (horizontal, vertical), between neighbouring elements, and round the root group's elements.
    int ControlOffsetHorz = 2;
    int ControlOffsetVert = 2;
    int ItemOffset = 1;
    int RootItemsAreaOffsetHorz = 2;
    int RootItemsAreaOffsetVert = 2;

    // Copies the five offsets of ASource.
    void CopyOffsetsFrom(const TLayoutLookAndFeel& ASource);

    // The border offset of a group with a visible border on ASide (ACaptionSide: the side its
    // caption sits on); a group without a border has none.
    virtual int GetGroupBorderOffset(const TLayoutGroup* AContainer, TLayoutSide ASide,
                                     TLayoutSide ACaptionSide) const;
};

// A skinned look-and-feel whose groups report one border offset for every side.
class TkwLayoutSkinLookAndFeel : public TLayoutLookAndFeel {
    Q_OBJECT
public:
    TkwLayoutSkinLookAndFeel(QObject* AOwner, int AGroupBorder, const QString& AName = QString());

    int FUseGroupBorder;

    int GetGroupBorderOffset(const TLayoutGroup* AContainer, TLayoutSide ASide,
                             TLayoutSide ACaptionSide) const override;
};

// The look-and-feels of a form: owns them (as QObject children).
class TLayoutLookAndFeelList : public QObject {
    Q_OBJECT
public:
    explicit TLayoutLookAndFeelList(QObject* AOwner = nullptr);
    // Makes a plain look-and-feel named AName, owned by the list.
    TLayoutLookAndFeel* Add(const QString& AName);
    // Takes ownership of ALookAndFeel.
    void Adopt(TLayoutLookAndFeel* ALookAndFeel);
    std::vector<TLayoutLookAndFeel*> Items() const;
    TLayoutLookAndFeel* Find(const QString& AName) const;
};

// ---- elements --------------------------------------------------------------------------------

enum class TLayoutAlignHorz { ahParentManaged, ahLeft, ahCenter, ahRight, ahClient };
enum class TLayoutAlignVert { avParentManaged, avTop, avCenter, avBottom, avClient };
enum class TLayoutDirection { ldHorizontal, ldVertical };

// What groups, items and separators share: a place in a group, alignment, offsets round the
// element and an optional look-and-feel of their own.
class TLayoutElement : public QFrame {
    Q_OBJECT
public:
    explicit TLayoutElement(const QString& AName, QWidget* AParent = nullptr);
    ~TLayoutElement() override;

    // The group that holds the element, or nullptr (a root group, or an element not placed).
    TLayoutGroup* ParentGroup() const { return FParentGroup; }
    // The layout control the element belongs to (through its groups), or nullptr.
    TLayoutControl* LayoutControl() const;

    TLayoutAlignHorz AlignHorz() const { return FAlignHorz; }
    TLayoutAlignVert AlignVert() const { return FAlignVert; }
    void SetAlignHorz(TLayoutAlignHorz AValue);
    void SetAlignVert(TLayoutAlignVert AValue);

    // Extra space round the element.
    void SetOffsets(int ALeft, int ATop, int ARight, int ABottom);
    int OffsetLeft() const;
    int OffsetTop() const;
    int OffsetRight() const;
    int OffsetBottom() const;

    // The element's own look-and-feel, or nullptr for the layout control's.
    TLayoutLookAndFeel* LookAndFeel() const { return FLookAndFeel.data(); }
    void SetLookAndFeel(TLayoutLookAndFeel* ALookAndFeel);
    // What the element is drawn with: its own, else its layout control's, else nullptr.
    TLayoutLookAndFeel* EffectiveLookAndFeel() const;

    // Restyles the element (and, for a group, everything in it) from its look-and-feel.
    virtual void ApplyLookAndFeel();

protected:
    friend class TLayoutGroup;
    TLayoutGroup* FParentGroup = nullptr;

private:
    TLayoutAlignHorz FAlignHorz = TLayoutAlignHorz::ahParentManaged;
    TLayoutAlignVert FAlignVert = TLayoutAlignVert::avParentManaged;
    QPointer<TLayoutLookAndFeel> FLookAndFeel;
};

class TLayoutItem;

class TLayoutGroup : public TLayoutElement {
    Q_OBJECT
public:
    explicit TLayoutGroup(const QString& AName, TLayoutDirection ADirection = TLayoutDirection::ldVertical,
                          QWidget* AParent = nullptr);
    ~TLayoutGroup() override;

    TLayoutDirection LayoutDirection() const { return FDirection; }
    void SetLayoutDirection(TLayoutDirection AValue);

    // A hidden group draws neither border nor caption; its elements stay visible.
    bool Hidden() const { return FHidden; }
    void SetHidden(bool AValue);
    QString Caption() const;
    void SetCaption(const QString& AValue);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool AValue);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool AValue);

    // The elements in their order.
    const std::vector<TLayoutElement*>& Elements() const { return FElements; }
    int Count() const { return static_cast<int>(FElements.size()); }
    int IndexOf(const TLayoutElement* AElement) const;

    // Places AElement at AIndex (-1: at the end), taking it out of the group that held it.
    void Insert(TLayoutElement* AElement, int AIndex = -1);
    void Add(TLayoutElement* AElement) { Insert(AElement, -1); }
    // Takes AElement out of the group (it becomes an unplaced widget without parent).
    void Remove(TLayoutElement* AElement);

    // Makes and adds an element.
    TLayoutGroup* CreateGroup(const QString& AName,
                              TLayoutDirection ADirection = TLayoutDirection::ldVertical);
    class TLayoutTabbedGroup* CreateTabbedGroup(const QString& AName);
    TLayoutItem* CreateItem(const QString& AName, const QString& ACaption, QWidget* AControl);
    class TLayoutSeparatorItem* CreateSeparator(const QString& AName);
    class TLayoutSplitterItem* CreateSplitter(const QString& AName);
    // A row without caption and border, and an item whose caption is hidden.
    TLayoutGroup* CreatePlainRow(const QString& AName);
    TLayoutItem* CreatePlainItem(const QString& AName, QWidget* AControl);

    // Moves every element of this group to the end of AParentGroup, in order; this group is left
    // empty.
    void DissolveInto(TLayoutGroup* AParentGroup);

    void ApplyLookAndFeel() override;

    // Whether this group is its layout control's root.
    bool IsRoot() const;
    // Whether this group is a tab of a tabbed group (it then draws neither caption nor border: its
    // caption is the tab's).
    bool IsTabPage() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    // Lays the elements out again after a change of the elements or their alignment.
    virtual void Rebuild();
    // Shows an element just placed in the group (unless it was hidden on purpose).
    virtual void ElementPlaced(TLayoutElement* AElement);
    // The box that holds the elements.
    QBoxLayout* Box() const { return FBox; }

private:
    friend class TLayoutElement;
    void UpdateMargins();

    TLayoutDirection FDirection;
    bool FHidden = false;
    bool FShowCaption = true;
    bool FShowBorder = true;
    QLabel* FCaptionLabel;
    QVBoxLayout* FOuter;
    QBoxLayout* FBox;
    std::vector<TLayoutElement*> FElements;
};

// A caption label beside one control.
class TLayoutItem : public TLayoutElement {
    Q_OBJECT
public:
    explicit TLayoutItem(const QString& AName, const QString& ACaption = QString(),
                         QWidget* AControl = nullptr, QWidget* AParent = nullptr);

    // The control the item holds (nullptr: none). Setting one reparents it into the item; the one
    // it replaces becomes an unowned widget without parent.
    QWidget* Control() const { return FControl.data(); }
    void SetControl(QWidget* AControl);

    QString Caption() const;
    void SetCaption(const QString& AValue);
    bool CaptionVisible() const { return FCaptionVisible; }
    void SetCaptionVisible(bool AValue);
    // The caption label (for looks and tests).
    QLabel* CaptionLabel() const { return FCaptionLabel; }

    void ApplyLookAndFeel() override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QLabel* FCaptionLabel;
    QHBoxLayout* FBox;
    QPointer<QWidget> FControl;
    bool FCaptionVisible = true;
};

// Gives the caption labels of AItems one minimum width, the widest caption's, so that the
// controls of items above one another line up. Call it once the items have their look-and-feel
// (a caption's font decides its width).
void AlignItemCaptions(const std::vector<TLayoutItem*>& AItems);

// A line between neighbouring elements (across the group's direction).
class TLayoutSeparatorItem : public TLayoutElement {
    Q_OBJECT
public:
    explicit TLayoutSeparatorItem(const QString& AName, QWidget* AParent = nullptr);
    void ApplyLookAndFeel() override;
};

// A handle between two neighbouring elements of a group that the user drags to share the space
// between them. It sizes one of them along the group's direction (its width in a horizontal
// group, its height in a vertical one): the neighbour that is not client-aligned, the one before
// the handle when both or neither are; the other neighbour takes what is left. A size set by a
// drag or by SetSize stays until the next one; before that the element keeps its own.
class TLayoutSplitterItem : public TLayoutElement {
    Q_OBJECT
public:
    explicit TLayoutSplitterItem(const QString& AName, QWidget* AParent = nullptr);

    // The element the handle sizes, or nullptr while it has no neighbour on that side.
    TLayoutElement* SizedElement() const;
    // The sized element's extent along the group's direction (0 without one).
    int Size() const;
    // Gives the sized element AValue (at least MinSize and its own minimum) along the group's
    // direction.
    void SetSize(int AValue);
    // Whether the handle was dragged or given a size.
    bool Sized() const noexcept { return FSized; }

    // The smallest extent a drag leaves either neighbour.
    int MinSize = 30;
    // Told after a drag moved the handle, with the new size.
    std::function<void(int ASize)> OnMoved;

    void ApplyLookAndFeel() override;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    bool Horizontal() const;
    // The neighbour on the other side of the sized element, or nullptr.
    TLayoutElement* OtherElement() const;
    bool SizedIsBefore() const;

    bool FSized = false;
    bool FDragging = false;
    int FDragStart = 0;
    int FSizeAtStart = 0;
};

// ---- tabs ------------------------------------------------------------------------------------

enum class TLayoutTabPosition { tpTop, tpLeft };

// A tab bar whose change of tab may be refused. Before the current tab changes, by the user or by
// SetItemIndex, OnTabChanging(AFrom, ATo) is asked: false, or an exception (which reaches the
// application's error handling, so the user sees it), keeps the current tab. After a change
// OnTabChanged(AIndex) is told (guarded as well). Adding or removing tabs moves the current tab
// without either; the first tab added becomes current. Tabs on the left keep their captions
// horizontal. The tabbed group shows its pages with one; on its own it suits tabs that switch
// what one shared page shows (one grid showing the lists of the tabs in turn).
class TLayoutTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TLayoutTabBar(QWidget* AParent = nullptr);

    TLayoutTabPosition Position() const noexcept { return FPosition; }
    void SetPosition(TLayoutTabPosition AValue);

    // The current tab, -1 without tabs; while OnTabChanging is asked, still the one being left.
    int ItemIndex() const noexcept { return FItemIndex; }
    // Makes AIndex current, asking OnTabChanging first; whether it is current afterwards.
    bool SetItemIndex(int AIndex);

    std::function<bool(int AFrom, int ATo)> OnTabChanging;
    std::function<void(int AIndex)> OnTabChanged;

protected:
    QSize tabSizeHint(int AIndex) const override;
    QSize minimumTabSizeHint(int AIndex) const override;
    void paintEvent(QPaintEvent* AEvent) override;
    void tabInserted(int AIndex) override;
    void tabRemoved(int AIndex) override;

private:
    void CurrentChanged(int AIndex);
    TLayoutTabPosition FPosition = TLayoutTabPosition::tpTop;
    int FItemIndex = -1;
    int FKnownCount = 0;
};

// A group whose elements are tabs: a tab bar on top or on the left and, beside it, the page of
// the current tab, which is that element. The elements keep their place in the layout tree, so
// the items on every tab are found as any others. A tab's caption is its element's caption (a
// group's, or an item's). The group is as large as its largest page. The tab changes as a
// TLayoutTabBar's does: OnTabChanging(AFrom, ATo) may refuse it, OnTabChanged(AIndex) is told.
class TLayoutTabbedGroup : public TLayoutGroup {
    Q_OBJECT
public:
    explicit TLayoutTabbedGroup(const QString& AName, QWidget* AParent = nullptr);

    TLayoutTabPosition TabPosition() const { return FTabBar->Position(); }
    void SetTabPosition(TLayoutTabPosition AValue);

    // The current tab's index (-1: no tabs) and element (nullptr: none).
    int ItemIndex() const { return FTabBar->ItemIndex(); }
    TLayoutElement* CurrentTab() const;
    // Makes tab AIndex current, asking OnTabChanging first; whether it is current afterwards.
    bool SetItemIndex(int AIndex);
    // Makes AElement's tab current in the same way (false for an element not in the group).
    bool SetCurrentTab(TLayoutElement* AElement);

    TLayoutTabBar* TabBar() const noexcept { return FTabBar; }

    // Takes the tabs' captions from their elements again (their groups and items call it when
    // their caption changes).
    void UpdateTabCaptions();
    // Shows or hides AElement's tab (a hidden tab's page is never current: when it was, the
    // first shown tab becomes current); whether the tab is shown.
    void SetTabVisible(TLayoutElement* AElement, bool AVisible);
    bool TabVisible(const TLayoutElement* AElement) const;

    std::function<bool(int AFrom, int ATo)> OnTabChanging;
    std::function<void(int AIndex)> OnTabChanged;

protected:
    void Rebuild() override;
    void ElementPlaced(TLayoutElement* AElement) override;

private:
    void ShowCurrentPage();

    TLayoutTabBar* FTabBar;
    std::vector<QPointer<TLayoutElement>> FHiddenTabs;
    QFrame* FPages;
    QStackedLayout* FStack;
};

// The layout control: fills its parent with one root group.
class TLayoutControl : public QWidget {
    Q_OBJECT
public:
    explicit TLayoutControl(const QString& AName, QWidget* AParent = nullptr);

    // The root group (hidden, caption invisible, no border).
    TLayoutGroup* Root() const { return FRoot; }

    TLayoutLookAndFeel* LookAndFeel() const { return FLookAndFeel.data(); }
    // Sets the control's look-and-feel and restyles every element.
    void SetLookAndFeel(TLayoutLookAndFeel* ALookAndFeel);
    // Restyles every element from its look-and-feel.
    void ApplyLookAndFeel();

    // The item whose control is AControl, or nullptr.
    TLayoutItem* FindItem(const QWidget* AControl) const;
    // Every item (not group) in layout order, depth first.
    std::vector<TLayoutItem*> Items() const;
    // Every group in layout order, depth first, the root first.
    std::vector<TLayoutGroup*> Groups() const;

    // How the root group is aligned in the control.
    void SetRootAlignment(Qt::Alignment AAlignment);
    Qt::Alignment RootAlignment() const { return FRootAlignment; }

    // Automatic sizing: on, the control keeps the size of its content.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);

private:
    TLayoutGroup* FRoot;
    QVBoxLayout* FBox;
    QPointer<TLayoutLookAndFeel> FLookAndFeel;
    Qt::Alignment FRootAlignment;
    bool FAutoSize = false;
};

} // namespace vardell
