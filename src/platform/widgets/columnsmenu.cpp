// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/columnsmenu.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QMenu>

void showColumnsMenu(QHeaderView *h, const QPoint &pos)
{
    QAbstractItemModel *model = h->model();
    if (!model)
        return;
    QMenu menu;
    const int count = h->count();
    int visible = 0;
    for (int c = 0; c < count; ++c)
        visible += !h->isSectionHidden(c);
    for (int c = 0; c < count; ++c) {
        QString caption = model->headerData(c, h->orientation()).toString();
        if (caption.isEmpty())
            caption = QStringLiteral("(без заголовка)");
        QAction *a = menu.addAction(caption);
        a->setCheckable(true);
        a->setChecked(!h->isSectionHidden(c));
        a->setEnabled(h->isSectionHidden(c) || visible > 1); // one column always stays
        QObject::connect(a, &QAction::toggled, h, [h, c](bool on) { h->setSectionHidden(c, !on); });
    }
    menu.exec(h->mapToGlobal(pos));
}
