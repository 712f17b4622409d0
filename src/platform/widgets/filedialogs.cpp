// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace {

std::optional<QString> nextFileName;
QString lastQtFilter;
QString lastSuggested;

// The suffix goes to a name typed without an extension; an existing file chosen to be
// opened is taken as it is, whatever its name.
QString chosen(QFileDialog::AcceptMode mode, const QString &name, const QString &defaultSuffix)
{
    if (name.isEmpty() || (mode == QFileDialog::AcceptOpen && QFileInfo(name).isFile()))
        return name;
    return FileDialogs::withDefaultSuffix(name, defaultSuffix);
}

QString run(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter,
            const QString &defaultSuffix)
{
    lastQtFilter = FileDialogs::qtFilter(filter);
    if (nextFileName) {
        const QString name = *nextFileName;
        nextFileName.reset();
        return chosen(mode, name, defaultSuffix);
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(lastQtFilter);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return chosen(mode, dialog.selectedFiles().constFirst(), defaultSuffix);
}

QString withSuffix(const QString &name, const QString &suffix)
{
    if (name.isEmpty() || name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return name;
    return name + QLatin1Char('.') + suffix;
}

} // namespace

namespace FileDialogs {

QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses, so a description that already
        // names them would show them twice.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        filters.append(QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultSuffix(const QString &fileName, const QString &suffix)
{
    if (fileName.isEmpty() || suffix.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}

QString openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    return run(parent, QFileDialog::AcceptOpen, filter, defaultSuffix);
}

QString saveFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    return run(parent, QFileDialog::AcceptSave, filter, defaultSuffix);
}

QString exportFileName(QWidget *parent, const QString &filter, const QString &suffix,
                       const QString &suggested)
{
    lastQtFilter = qtFilter(filter);
    lastSuggested = suggested;
    if (nextFileName) {
        const QString name = *nextFileName;
        nextFileName.reset();
        return withSuffix(name, suffix);
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(lastQtFilter);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked once the suffix is added
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return withSuffix(dialog.selectedFiles().constFirst(), suffix);
}

QString lastSuggestion()
{
    return lastSuggested;
}

void setNextFileName(const QString &fileName)
{
    nextFileName = fileName;
}

QString lastFilter()
{
    return lastQtFilter;
}

} // namespace FileDialogs
