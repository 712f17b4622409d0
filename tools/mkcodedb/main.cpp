// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the Code database from data/: the kinds of punishment and one text file
// per article. Every severity is computed with the program's own rule, so the shipped
// database says what the program would say after saving each sanction. Also writes the
// report of that rule over the Code, and the record of what a version delivered.

#include "codebuild.h"
#include "severityreport.h"

#include "db/deliveredrecord.h"
#include "platform/data/apperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace {

void report(const QString &dataFolder, const QString &target)
{
    const CodeText code = readCode(dataFolder);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(severityReport(code.articles, code.kinds).toUtf8()) < 0 || !out.commit())
        throw AppError(QStringLiteral("не удалось записать %1: %2").arg(target, out.errorString()));
}

// One version's record of what it delivered (DeliveredRecord), from data/ folders as the
// project's history held them, oldest first; each is named after its folder.
void record(const QString &version, const QString &target, const QStringList &stateFolders)
{
    QList<DeliveredState> states;
    for (const QString &folder : stateFolders) {
        DeliveredState state =
            deliveredState(folder, version, QFileInfo(QDir::cleanPath(folder)).fileName());
        // A state the history came back to is the same state.
        const bool seen = std::any_of(states.cbegin(), states.cend(), [&](const DeliveredState &s) {
            return s.digest == state.digest;
        });
        if (!seen)
            states.append(std::move(state));
    }
    const QString header =
        QStringLiteral(
            "SPDX-License-Identifier: GPL-3.0-or-later\n"
            "What version %1 of the program delivered: every state of data/ while the project was\n"
            "version %1, in the order of its history, and each article's fingerprint with the\n"
            "states that held it. Written by tools/deliveredrecord/record-from-git; not edited "
            "by hand.")
            .arg(version);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(DeliveredRecord::format(version, states, header)) < 0 || !out.commit())
        throw AppError(QStringLiteral("не удалось записать %1: %2").arg(target, out.errorString()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto usage = [] {
        QTextStream(stderr) << "usage: mkcodedb --version VERSION DATA_FOLDER DATABASE_FILE\n"
                               "       mkcodedb --report DATA_FOLDER REPORT_FILE\n"
                               "       mkcodedb --record VERSION RECORD_FILE DATA_FOLDER...\n";
        return 2;
    };
    try {
        if (args.size() == 4 && args[0] == QStringLiteral("--version"))
            buildCodeFile(args[2], args[3], args[1]);
        else if (args.size() == 3 && args[0] == QStringLiteral("--report"))
            report(args[1], args[2]);
        else if (args.size() >= 4 && args[0] == QStringLiteral("--record"))
            record(args[1], args[2], args.mid(3));
        else
            return usage();
    } catch (const AppError &e) {
        QTextStream(stderr) << "mkcodedb: " << e.text() << '\n';
        return 1;
    }
    return 0;
}
