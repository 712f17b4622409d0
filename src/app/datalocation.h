// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program keeps the Code database and the settings folder (AppFolder) and
// where it reads its help pages.
//
// A copy whose database lies beside the executable (the build folder, a copy carried
// on a stick) keeps everything there. An installed copy cannot write beside its
// executable, so each user gets a data folder of their own, filled from what was
// installed with the program ("../share/zorvant/" from the executable) and never
// overwritten afterwards: the edited Code and the lists' layouts belong to the user.
// The help pages are read where they were installed.
class DataLocation {
public:
    // The running executable's folder and the user's data folder (~/.local/share/Zorvant).
    DataLocation();
    DataLocation(const QString &executableFolder, const QString &userFolder);

    // The database lies beside the executable.
    bool isPortable() const;
    // With a trailing '/': the executable's folder or the user's data folder.
    QString appFolder() const;
    // With a trailing '/': "help/" beside the executable, or the installed pages.
    QString helpFolder() const;
    // With a trailing '/': what an installed copy was shipped with.
    QString installedFolder() const;

    // For an installed copy: creates the user's data folder and gives it each file of
    // the installed database and settings folder it lacks; a file the user has is never
    // replaced. Each copy reaches its name whole or not at all, so an interrupted first
    // start is simply finished by the next one. Throws AppError saying what failed.
    // A database the user has is brought up to the installed Code (upgradeCode() with the
    // record in "delivered/" beside the installed database), and what was done, or why
    // not, is told in a message box. A portable copy needs nothing.
    void prepare() const;

private:
    QString m_executableFolder;
    QString m_userFolder;
};
