// SPDX-License-Identifier: GPL-3.0-or-later
#include "startupoptions.h"

#include "apperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kAutohide = QStringLiteral("autohide");

QString defaultAutostartFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart"));
}

QString refused(const QString &what, const QString &fileName, const QString &reason)
{
    return QStringLiteral("%1: файл \"%2\". %3")
        .arg(what, QDir::toNativeSeparators(fileName), reason);
}
} // namespace

StartupOptions::StartupOptions()
    : StartupOptions(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
{
}

StartupOptions::StartupOptions(const QString &configFolder)
    : StartupOptions(configFolder, defaultAutostartFolder(),
                     QCoreApplication::applicationFilePath())
{
}

StartupOptions::StartupOptions(const QString &configFolder, const QString &autostartFolder,
                               const QString &executable)
    : m_fileName(QDir(configFolder).filePath(QStringLiteral("startup.ini")))
    , m_autostartFileName(QDir(autostartFolder).filePath(QStringLiteral("Zorvant.desktop")))
    , m_executable(executable)
{
}

bool StartupOptions::isOn(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number != 0;
}

bool StartupOptions::autohide() const
{
    const QSettings settings(m_fileName, QSettings::IniFormat);
    // A value that the INI reader splits at commas comes back as a list, whose text is
    // empty: off, as for any other text that is not a number.
    return isOn(settings.value(kAutohide).toString());
}

void StartupOptions::setAutohide(bool on)
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.setValue(kAutohide, on ? QStringLiteral("1") : QStringLiteral("0"));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw AppError(QStringLiteral("Не удалось записать файл \"%1\"").arg(m_fileName));
}

bool StartupOptions::autostart() const
{
    // A broken link or an entry the user cannot read still exists: it is what the
    // desktop will try at the next log-on.
    const QFileInfo entry(m_autostartFileName);
    return entry.exists() || entry.isSymLink();
}

QString StartupOptions::execLine(const QString &executable)
{
    // Inside quotes the desktop takes \ " ` $ literally only when escaped, a percent
    // sign only doubled; the value as a whole then escapes each backslash once more.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$')
            quoted += QStringLiteral("\\\\");
        else if (c == u'\\')
            quoted += QStringLiteral("\\\\\\");
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

void StartupOptions::setAutostart(bool on)
{
    const QString what = on ? QStringLiteral("Не удалось включить автозапуск")
                            : QStringLiteral("Не удалось отключить автозапуск");
    if (!on) {
        if (!autostart())
            return;
        QFile entry(m_autostartFileName);
        if (!entry.remove())
            throw AppError(refused(what, m_autostartFileName, entry.errorString()));
        return;
    }
    if (autostart())
        return;
    // A line break would end the entry's line and let the rest of the path pass for
    // keys of its own.
    if (m_executable.contains(u'\n') || m_executable.contains(u'\r'))
        throw AppError(refused(what, m_autostartFileName,
                               QStringLiteral("Путь к программе содержит перевод строки.")));
    const QString folder = QFileInfo(m_autostartFileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw AppError(refused(what, m_autostartFileName,
                               QStringLiteral("Не удалось создать папку \"%1\".")
                                   .arg(QDir::toNativeSeparators(folder))));
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Zorvant\n"
                                        "Exec=%1\n"
                                        "Terminal=false\n")
                             .arg(execLine(m_executable));
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(m_autostartFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(refused(what, m_autostartFileName, file.errorString()));
}
