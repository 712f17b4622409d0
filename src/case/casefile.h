// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casedata.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The case file: one JSON document in UTF-8 whose "format" is "zorvant-case" and whose
// "version" says which form it has (FORMAT.md beside this file). A reader never takes
// part of a file: a file it cannot read whole gives a Russian message and no case.

constexpr int kCaseFileVersion = 1;
// A case is a few kilobytes; anything past this is no case of ours.
constexpr qint64 kCaseFileMaxBytes = 1024 * 1024;

struct CaseReadResult {
    std::optional<CaseData> data;
    QString error; // empty when `data` holds the case
};

// The bytes of a case file. No file system, no widget, no state kept between calls.
CaseReadResult readCase(const QByteArray &bytes);
QByteArray writeCase(const CaseData &data);

// The file `fileName`, read only up to the size limit; the message names the file.
CaseReadResult readCaseFile(const QString &fileName);

// Writes through a temporary file renamed over `fileName` once complete, so that a save
// that fails or stops half way leaves the old file whole. Throws AppError with a Russian
// text. `beforeRename`, for tests, runs once every byte is written; when it returns false
// the save stops there, as if the program had been killed.
void saveCaseFile(const QString &fileName, const CaseData &data,
                  const std::function<bool()> &beforeRename = {});
