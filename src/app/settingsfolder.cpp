// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsfolder.h"

#include "platform/data/appfolder.h"
#include "platform/widgets/listlayoutview.h"
#include "platform/widgets/messages.h"

#include <QAbstractItemView>
#include <QHeaderView>

namespace SettingsFolder {

QString path()
{
    return AppFolder() + QStringLiteral("settings/");
}

QStringList historyFiles()
{
    return {path() + QStringLiteral("qr1.ini"), path() + QStringLiteral("qr2.ini"),
            path() + QStringLiteral("qr3.ini")};
}

QStringList layoutLists()
{
    return {
        QStringLiteral("cxGrid9cxGridDBTableView2"), // articles
        QStringLiteral("cxGrid1DBTableView1"),       // points
        QStringLiteral("cxGridTableView2"),          // the profile's convictions
        QStringLiteral("cxGridDBTableView1"),        // sanctions
        QStringLiteral("TableView1"),                // the profile's characteristics
        QStringLiteral("cxGrid4TableView1"),         // evasion from liability
        QStringLiteral("cxGridTableView1"),          // evasion from serving
        QStringLiteral("cxGrid6TableView1"),         // recidivism convictions
    };
}

QString layoutFile(int index)
{
    return path() + QStringLiteral("view%1.ini").arg(index + 1);
}

void restoreLayouts(const QObject *window)
{
    const QStringList lists = layoutLists();
    for (int i = 0; i < lists.size(); ++i) {
        QAbstractItemView *view = ListLayoutView::find(window, lists.at(i));
        if (!view)
            continue;
        guarded([&] {
            const int columns = ListLayoutView::columnHeader(view)->count();
            if (const auto layout = ListLayoutFile::read(layoutFile(i), columns))
                ListLayoutView::apply(view, *layout);
        });
    }
}

void storeLayouts(const QObject *window)
{
    const QStringList lists = layoutLists();
    for (int i = 0; i < lists.size(); ++i) {
        const QAbstractItemView *view = ListLayoutView::find(window, lists.at(i));
        if (view)
            guarded([&] { ListLayoutFile::write(layoutFile(i), ListLayoutView::capture(view)); });
    }
}

} // namespace SettingsFolder
