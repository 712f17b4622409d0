// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalocation.h"

#include "db/codeupgrade.h"
#include "db/dm.h"
#include "platform/data/apperror.h"
#include "platform/widgets/messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <unistd.h>

namespace {

QString withSlash(const QString &folder)
{
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Copies `source` to `target` unless `target` exists. The bytes go to a temporary file
// beside the target, reach the disk, and only then take the target's name, which is
// never taken from a file that appeared meanwhile.
void copyIfMissing(const QString &source, const QString &target)
{
    if (present(target))
        return;
    const QString failed = QStringLiteral("Не удалось скопировать файл \"%1\" в \"%2\": %3");
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(failed.arg(shown(source), shown(target), in.errorString()));
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        throw AppError(failed.arg(shown(source), shown(target), part.errorString()));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                throw AppError(failed.arg(shown(source), shown(target), in.errorString()));
            break;
        }
        if (part.write(chunk) != chunk.size())
            throw AppError(failed.arg(shown(source), shown(target), part.errorString()));
    }
    if (!part.flush() || ::fsync(part.handle()) != 0)
        throw AppError(failed.arg(shown(source), shown(target), part.errorString()));
    // A temporary file left to remove itself would take its new name with it.
    part.setAutoRemove(false);
    if (!part.rename(target)) {
        const QString why = part.errorString();
        part.remove();
        if (!present(target))
            throw AppError(failed.arg(shown(source), shown(target), why));
    }
}

} // namespace

DataLocation::DataLocation()
    : DataLocation(QCoreApplication::applicationDirPath(),
                   QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
{
}

DataLocation::DataLocation(const QString &executableFolder, const QString &userFolder)
    : m_executableFolder(withSlash(executableFolder))
    , m_userFolder(withSlash(userFolder))
{
}

bool DataLocation::isPortable() const
{
    return present(m_executableFolder + TDM::databaseFileName());
}

QString DataLocation::appFolder() const
{
    return isPortable() ? m_executableFolder : m_userFolder;
}

QString DataLocation::helpFolder() const
{
    return (isPortable() ? m_executableFolder : installedFolder()) + QStringLiteral("help/");
}

QString DataLocation::installedFolder() const
{
    return withSlash(m_executableFolder + QStringLiteral("../share/zorvant"));
}

void DataLocation::prepare() const
{
    if (isPortable())
        return;
    const QString settings = QStringLiteral("settings");
    const QDir user(m_userFolder);
    if (!user.mkpath(settings))
        throw AppError(QStringLiteral("Не удалось создать папку данных программы \"%1\"")
                           .arg(shown(user.filePath(settings))));

    const QString installed = installedFolder();
    const QString database = TDM::databaseFileName();
    if (!present(user.filePath(database))) {
        if (!QFileInfo(installed + database).isFile())
            throw AppError(
                QStringLiteral("Не найдена база данных, установленная вместе с программой: "
                               "файл \"%1\"")
                    .arg(shown(installed + database)));
        copyIfMissing(installed + database, user.filePath(database));
    } else {
        // The user's Code came with an earlier program: it takes what this one delivers
        // newer, and keeps what the user made of it.
        const CodeUpgrade upgrade =
            upgradeCode(user.filePath(database), installed + database,
                        installed + QStringLiteral("delivered"), QDate::currentDate());
        if (upgrade.outcome == CodeUpgrade::Outcome::Failed)
            Messages::showError(upgrade.message);
        else if (!upgrade.message.isEmpty())
            Messages::showInfo(upgrade.message);
    }

    QDirIterator files(installed + settings, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString name = QDir(installed).relativeFilePath(source);
        const QString target = user.filePath(name);
        if (!user.mkpath(QFileInfo(name).path()))
            throw AppError(QStringLiteral("Не удалось создать папку данных программы \"%1\"")
                               .arg(shown(QFileInfo(target).absolutePath())));
        copyIfMissing(source, target);
    }
}
