// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QUrl>

class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

// The program's help: the contents on the left (taken from the contents list of the
// folder's index.html, so that the pages and their order are kept in one place), the
// page on the right, back and forward, and a search over every page of the folder.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(const QString &folder, QWidget *parent = nullptr);

    QString folder() const { return m_folder; }
    // Shows `page` (a file name in the folder, with an optional #anchor).
    void open(const QString &page);
    // The file name of the page shown, without its anchor.
    QString currentPage() const;

    // The pages whose text holds every word of `words`, letter case aside, as file
    // names in the order of the contents.
    QStringList search(const QString &words);

    QTextBrowser *browser() const { return m_browser; }
    QTreeWidget *contents() const { return m_contents; }

private:
    void loadContents();
    void runSearch();
    void followCurrentPage(const QUrl &url);
    // A page as the search reads it: its title, and its text folded for matching.
    struct Searched {
        QString title;
        QString text;
    };
    const Searched &searched(const QString &page);

    QString m_folder;
    QTextBrowser *m_browser;
    QTreeWidget *m_contents;
    QListWidget *m_results;
    QLineEdit *m_searchBox;
    QStackedWidget *m_left;
    QStringList m_pages; // every page of the contents, in its order
    QHash<QString, Searched> m_searched;
};
