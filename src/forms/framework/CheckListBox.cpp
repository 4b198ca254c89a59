/*
 * Builds a check list on a QListWidget and tells the user's ticks from the program's by one shared
 * flag, FSetting. Changed ticks of both kinds come back from the list as itemChanged and end in
 * ItemChanged. The methods that set ticks silently hold the flag up while they work, and
 * ItemChanged then returns at once. ClickCheck leaves the flag alone, so its change reaches
 * OnClickCheck as a click does.
 */
#include "forms/framework/CheckListBox.h"

#include "platform_qt/ErrorGuard.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vardell {

namespace {

// Restores a flag when the scope ends, also by an exception.
class TFlagScope {
public:
    explicit TFlagScope(bool& AFlag)
        : FFlag(AFlag)
        , FOld(AFlag) {
        FFlag = true;
    }
    // Putting back the old value instead of false lets a scope opened inside another one end
    // without lowering the flag for the outer one.
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

constexpr int TagRole = Qt::UserRole + 1;

} // namespace

TCheckListBox::TCheckListBox(QWidget* AParent)
    : QWidget(AParent)
    , FSelectAll(new QToolButton(this))
    , FList(new QListWidget(this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("Header"));
    header->setFrameShape(QFrame::StyledPanel);
    auto* headerBox = new QHBoxLayout(header);
    headerBox->setContentsMargins(2, 1, 2, 1);
    headerBox->setSpacing(2);
    FSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    FSelectAll->setText(QStringLiteral("Select All"));
    FSelectAll->setToolTip(QStringLiteral("Select All"));
    FSelectAll->setAutoRaise(true);
    headerBox->addWidget(FSelectAll);
    headerBox->addStretch(1);
    box->addWidget(header);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    box->addWidget(FList, 1);
    ConnectGuarded(FSelectAll, &QToolButton::clicked, this, [this] { SelectAll(); });
    // A plain connect will do here, because ItemChanged itself runs the handler under RunGuarded.
    connect(FList, &QListWidget::itemChanged, this, [this](QListWidgetItem* AItem) { ItemChanged(AItem); });
}

int TCheckListBox::AddItem(const QString& AText, int ATag, bool AChecked) {
    TFlagScope setting(FSetting);
    // Flags, tag and tick are set while the item belongs to no list yet, so they set off no
    // itemChanged.
    auto* item = new QListWidgetItem(AText);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setData(TagRole, ATag);
    item->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
    FList->addItem(item);
    return FList->count() - 1;
}

void TCheckListBox::Clear() {
    TFlagScope setting(FSetting);
    FList->clear();
}

int TCheckListBox::Count() const {
    return FList->count();
}

// AIndex must lie between 0 and Count() - 1: item() answers nullptr outside that range, and
// Q_ASSERT tests it in debug builds only.
QListWidgetItem* TCheckListBox::ItemAt(int AIndex) const {
    QListWidgetItem* item = FList->item(AIndex);
    Q_ASSERT(item != nullptr);
    return item;
}

QString TCheckListBox::ItemText(int AIndex) const {
    return ItemAt(AIndex)->text();
}

int TCheckListBox::Tag(int AIndex) const {
    return ItemAt(AIndex)->data(TagRole).toInt();
}

bool TCheckListBox::Checked(int AIndex) const {
    return ItemAt(AIndex)->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int AIndex, bool AValue) {
    TFlagScope setting(FSetting);
    ItemAt(AIndex)->setCheckState(AValue ? Qt::Checked : Qt::Unchecked);
}

int TCheckListBox::CheckedCount() const {
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Checked(i))
            ++count;
    return count;
}

int TCheckListBox::IndexOfTag(int ATag) const {
    for (int i = 0; i < Count(); ++i)
        if (Tag(i) == ATag)
            return i;
    return -1;
}

void TCheckListBox::ClickCheck(int AIndex) {
    // The same path as a click on the box: the item's change, with the handler after it.
    QListWidgetItem* item = ItemAt(AIndex);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TCheckListBox::SelectAll() {
    {
        // The scope closes before OnSelectAll runs, so a ClickCheck made by that handler is still
        // reported.
        TFlagScope setting(FSetting);
        for (int i = 0; i < Count(); ++i)
            ItemAt(i)->setCheckState(Qt::Checked);
    }
    if (OnSelectAll)
        OnSelectAll();
}

void TCheckListBox::ItemChanged(QListWidgetItem* AItem) {
    if (FSetting)
        return;
    const int index = FList->row(AItem);
    if (index < 0 || !OnClickCheck)
        return;
    RunGuarded([&] {
        try {
            OnClickCheck(index);
        } catch (...) {
            // Refused: the tick goes back before the error is shown.
            TFlagScope setting(FSetting);
            // Turning the tick back emits itemChanged once more; the raised flag keeps that from
            // calling OnClickCheck again. An unticked item goes to Checked on the click, the
            // handler raises, and it ends Unchecked.
            AItem->setCheckState(AItem->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            throw;
        }
    });
}

} // namespace vardell
