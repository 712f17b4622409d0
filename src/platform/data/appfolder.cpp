// SPDX-License-Identifier: GPL-3.0-or-later
#include "appfolder.h"

namespace {
QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString &folderStore()
{
    static QString folder;
    return folder;
}

QString &helpStore()
{
    static QString folder;
    return folder;
}
} // namespace

const QString &AppFolder()
{
    return folderStore();
}

void setAppFolder(const QString &folder)
{
    folderStore() = withSlash(folder);
}

QString HelpFolder()
{
    return helpStore().isEmpty() ? AppFolder() + QStringLiteral("help/") : helpStore();
}

void setHelpFolder(const QString &folder)
{
    helpStore() = withSlash(folder);
}
