#pragma once
// A list of check items with a header above it that holds one button, "Select All". Each item
// has a text, a tag (an integer the owner gives it, a record's id say) and a tick.
//
// A click on an item's box, or Space on the current item, turns its tick and then tells
// OnClickCheck the item's index. The handler may refuse the change by raising: the tick goes back
// to what it was and the exception reaches the application's error handling (the handler runs
// guarded). SetChecked by code tells nobody. The header button ticks every item and then tells
// OnSelectAll (guarded as well).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace vardell {

class TCheckListBox : public QWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* AParent = nullptr);

    // Appends an item; answers its index.
    int AddItem(const QString& AText, int ATag, bool AChecked);
    // Removes every item (nobody is told).
    void Clear();
    int Count() const;
    QString ItemText(int AIndex) const;
    int Tag(int AIndex) const;
    bool Checked(int AIndex) const;
    // Sets the tick without telling anyone.
    void SetChecked(int AIndex, bool AValue);
    // The number of ticked items.
    int CheckedCount() const;
    // The index of the first item with tag ATag, or -1.
    int IndexOfTag(int ATag) const;

    // Turns the tick of item AIndex as the user's click does (tells OnClickCheck, guarded).
    void ClickCheck(int AIndex);
    // Runs the header button's step as its click does.
    void SelectAll();

    // The list and the header button (for looks and tests).
    QListWidget* List() const noexcept { return FList; }
    QToolButton* SelectAllButton() const noexcept { return FSelectAll; }

    // The user turned the tick of the item; raise to refuse it.
    std::function<void(int AIndex)> OnClickCheck;
    // The header button ticked every item.
    std::function<void()> OnSelectAll;

private:
    void ItemChanged(QListWidgetItem* AItem);
    QListWidgetItem* ItemAt(int AIndex) const;

    QToolButton* FSelectAll;
    QListWidget* FList;
    // Set while code changes ticks: those changes tell nobody.
    bool FSetting = false;
};

} // namespace vardell
