#pragma once
// A click on the tick box of one item of a check list, where the list's style draws it.

#include "forms/framework/CheckListBox.h"

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace vardell {

inline void ClickCheckBoxOf(TCheckListBox& AList, int AIndex) {
    QListWidget* list = AList.List();
    list->scrollToItem(list->item(AIndex));
    const QRect itemRect = list->visualItemRect(list->item(AIndex));
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = itemRect;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect boxRect =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list->viewport());
    const QPoint at = boxRect.isValid() ? boxRect.center() : QPoint(itemRect.left() + 8, itemRect.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace vardell
