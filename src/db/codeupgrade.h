// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// Brings the Code in a user's database up to the Code a newer program delivers, keeping
// whatever the user made of it.
//
// The unit is the article with its parts and sanctions. An article counts as the
// program's when its fingerprint is one that some version delivered for it (the record
// of earlier deliveries, or the delivered Code itself): it is replaced by the delivered
// article, or removed when the delivered Code no longer has it. Any other article is the
// user's and stays exactly as it is, so editions never mix within one article. A
// delivered article the user's database lacks is added, unless the version the database
// came from delivered it too: then the user deleted it, or renumbered it, and it stays
// out. The articles end in the delivered Code's order, the user's own after them.
//
// Which article of the user's is which delivered one: by its key where the database was
// delivered with name-based keys (it carries a stamp), by its number in a database of
// version 2.0. An article whose number the user changed is an article the user changed.
//
// Nothing is written unless an article changes. Then a copy of the database is made
// first, beside it ("Zorvant.mdb.bak-<date>", never replacing an earlier copy), and the
// whole change is one transaction: a failure leaves the database as it was.
struct CodeUpgrade {
    enum class Outcome {
        Current,  // nothing to bring: the same Code, a newer one, or none delivered to compare
        Upgraded, // the database holds the delivered Code now, the user's articles as they were
        Failed,   // the database is as it was
    };
    Outcome outcome = Outcome::Current;
    int added = 0;
    int updated = 0;
    int kept = 0;        // changed by the user, while the delivered Code differs or lacks them
    int notRestored = 0; // delivered before and missing now: deleted or renumbered by the user
    int removed = 0;     // as delivered, and gone from the delivered Code
    QString backup;      // the copy made before the change, when one was made
    QString message;     // what to tell the user, in Russian; empty when there is nothing to tell
};

// `recordFolder` holds the record of earlier deliveries (DeliveredRecord); `today` names
// the copy. Never throws: a failure is an outcome with its message.
CodeUpgrade upgradeCode(const QString &userDatabase, const QString &deliveredDatabase,
                        const QString &recordFolder, const QDate &today);
