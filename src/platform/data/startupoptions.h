// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the program does when it starts: whether it hides itself into the tray, and
// whether the desktop starts it when the user logs on. Both belong to the user rather
// than to the installed copy, so they live in the user's own configuration.
class StartupOptions {
public:
    // The user's configuration folder of this program, the desktop's autostart folder
    // and the running executable.
    StartupOptions();
    explicit StartupOptions(const QString &configFolder);
    StartupOptions(const QString &configFolder, const QString &autostartFolder,
                   const QString &executable);

    QString fileName() const { return m_fileName; }
    // The desktop entry whose presence means "start at log-on".
    QString autostartFileName() const { return m_autostartFileName; }

    // A missing file or value, an empty text or a text that is not a whole number all
    // read as off, so a hand-edited or damaged file never hides the window by surprise.
    bool autohide() const;
    // Stores "1" or "0". Throws AppError when the file cannot be written.
    void setAutohide(bool on);

    // On exactly when the autostart entry exists, whatever it holds.
    bool autostart() const;
    // On: writes the entry starting this executable, unless an entry exists already,
    // which is then kept as it is (even when it names an executable moved since).
    // Off: removes the entry; removing a missing one does nothing. Throws AppError with
    // the system's reason when the change is refused.
    void setAutostart(bool on);

    // The rule for the stored text: a whole number, and any number but zero is on.
    static bool isOn(const QString &text);
    // The entry's Exec value that starts `executable`: the path in double quotes,
    // escaped so that the desktop passes it through unchanged.
    static QString execLine(const QString &executable);

private:
    QString m_fileName;
    QString m_autostartFileName;
    QString m_executable;
};
