// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// What earlier versions of the program delivered: every state their Code was ever built
// in, each as the numbers and fingerprints of its articles (DeliveredCode). An article of
// a user's database whose fingerprint is one of these is an article as the program
// delivered it, which the user never changed.
//
// Each version's record is one text file, "<version>.txt", written by mkcodedb from the
// states of data/ in the project's history and installed with the program:
//
//   # comments
//   version 2.0
//   state <n> <digest> <where it comes from>
//   article <fingerprint> <states holding it: 1-7,9> <article number>
//
// States are numbered from 1 within their file, in the order they were built.
struct DeliveredState {
    QString version;
    QString digest;
    QString origin;
    QHash<QString, QString> fingerprints; // by article number
};

class DeliveredRecord {
public:
    // Every "*.txt" of `folder`, the versions in ascending order; nothing when the folder
    // is missing. Throws AppError naming the file and line of a fault.
    static DeliveredRecord load(const QString &folder);
    // One version's file. Throws AppError naming `origin` and the line of a fault.
    static DeliveredRecord parse(const QByteArray &text, const QString &origin);
    // The text of one version's file; `header` becomes its comment lines.
    static QByteArray format(const QString &version, const QList<DeliveredState> &states,
                             const QString &header);

    void append(const DeliveredRecord &other);
    const QList<DeliveredState> &states() const { return m_states; }
    bool isEmpty() const { return m_states.isEmpty(); }
    // Some state held the article `number` exactly as `fingerprint` says.
    bool delivered(const QString &number, const QString &fingerprint) const;
    // Every article number some state held.
    QSet<QString> numbers() const;
    // The state whose Code has this digest, or null.
    const DeliveredState *stateWithDigest(const QString &digest) const;

private:
    QList<DeliveredState> m_states;
    QSet<QString> m_delivered; // number + '\t' + fingerprint
};
