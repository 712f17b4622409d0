// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "articleindex.h"
#include "severity.h"

#include "platform/data/dataset.h"
#include "platform/data/sqliteconnection.h"

#include <QObject>

#include <memory>

// The data module: the only connection to the Code database and every dataset through
// which the rest of the program reads and writes it.
class TDM : public QObject {
    Q_OBJECT
public:
    // DataModuleCreate: opens AppFolder() + "Zorvant.mdb". A file that cannot be opened
    // is reported in the error box; the program then runs with every list empty.
    explicit TDM(QObject *parent = nullptr);
    // DataModuleDestroy.
    ~TDM() override;

    static QString databaseFileName() { return QStringLiteral("Zorvant.mdb"); }
    static QString mainQuery() { return QStringLiteral("select * from main \r\n"); }
    static QString pickerQuery();

    SqliteConnection ADOConnection1;

    Dataset *adsmain;
    Dataset *adspunkt;
    Dataset *adsSankciy;
    Dataset *adstypesanck;
    Dataset *ADODataSet1;
    Dataset *ADODataSet2;
    Dataset *ADODataSet3;
    Dataset *ADODataSet4;
    Dataset *ADODataSet5;
    Dataset *ADODataSet6;
    Dataset *ADODataSet7;
    Dataset *ADODataSet8;
    // The case section's crime dialog: its articles and their points.
    Dataset *ADODataSet9;
    Dataset *ADODataSet10;

    // Points of one article to its sanctions' owner: adspunkt while the current article
    // has points, adsmain otherwise. Closes and reopens adsSankciy.
    void linkSanctionsTo(Dataset *owner);

    // The sanctions of one owner (a point, or an article without points) as stored now,
    // in their stored order; none when the database is not open.
    QList<SanctionTerms> sanctionsOf(const QString &ownerKey) const;

    static QString NewGUID();
    void adsmainAfterInsert(Dataset &dataset);
    void adspunktAfterInsert(Dataset &dataset);
    void adsSankciyAfterInsert(Dataset &dataset);
    void adsmainAfterPost(Dataset &sanctions);
    // The owner's category follows the sanctions that remain; an owner left with none
    // keeps the category it had.
    void adsSankciyAfterDelete(Dataset &sanctions);

Q_SIGNALS:
    // The Code was edited: a post or delete in adsmain, adspunkt or adsSankciy succeeded.
    // Whoever shows the Code through a dataset of its own reloads it.
    void codeChanged();

private:
    void DataModuleCreate();
    // Answers the article lists' statements from memory; see ArticleIndex.
    ArticleIndex m_articles{&ADOConnection1};
    void ADOConnection1AfterConnect();
    void DataModuleDestroy();

    int m_deriving = 0; // inside a sanction's save, writing its owner's category
};
