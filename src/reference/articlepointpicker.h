// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/severity.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <optional>

class Dataset;
class DatasetModel;
class QComboBox;
class QFormLayout;
class QLabel;
class QSortFilterProxyModel;
class QWidget;
class TDM;

// One article-and-point group: an article picker, a point picker with its "Пункт"
// label and a read-only severity display, over a private pair of DM datasets (the
// articles and the points that follow the current article). The display shows the
// severity of the chosen point, or of the article itself when it has no points, and
// stays empty until an article is chosen here. Whenever the Code is edited the group
// reloads its datasets and keeps the article and point it had chosen.
class ArticlePointPicker : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString articleName;    // the article picker's objectName
        QString pointName;      // the point picker's objectName
        QString pointLabelName; // the "Пункт" label's; empty: pointName + "Label"
        QString displayName;    // the severity display's objectName
        // The dialog's group: a label as the display, "Тяжесть преступления :" as its
        // caption, and the point picker enabled before the first choice.
        bool inDialog = false;
        // Rows of the drop-down lists grow to show their whole text.
        bool growingRows = true;
    };

    // The widgets are made as children of `owner`; the caller lays them out.
    ArticlePointPicker(TDM *dm, Dataset *articles, Dataset *points, const Options &options,
                       QWidget *owner);

    QComboBox *articleBox() const { return m_articleBox; }
    QComboBox *pointBox() const { return m_pointBox; }
    QLabel *articleLabel() const { return m_articleLabel; }
    QLabel *pointLabel() const { return m_pointLabel; }
    QLabel *severityLabel() const { return m_severityLabel; }
    QWidget *severityDisplay() const { return m_display; }
    // The three rows "Статья", "Пункт", "Тяжесть преступления" of a form.
    void addRows(QFormLayout *form) const;

    // What the calculators and the conviction dialog's callers read.
    QString severityText() const;
    QString articleText() const;
    QString pointText() const;
    bool hasArticle() const { return m_chosen; }

    // The chosen crime as the Code states it, for the rules by edition: the sanctions of
    // the chosen point (or of the article when it has no points) read as the severity
    // rule reads them, and that point's or article's own text. Nothing until an article
    // is chosen.
    struct ChosenCrime {
        SanctionReading sanctions;
        QString text;
    };
    std::optional<ChosenCrime> chosenCrime() const;

    // Choose as the user would: the first article whose number is `number`, then the
    // point of that article whose number is `number`. An article not offered clears the
    // choice; a point not found leaves the current one.
    void setArticleByText(const QString &number);
    void setPointByText(const QString &number);

public Q_SLOTS:
    // Reloads both datasets and chooses again, by key, what was chosen.
    void reload();

Q_SIGNALS:
    // After the article-change rule has run (also when a choice is set or lost).
    void articleChanged();
    // After another point of the chosen article was chosen.
    void pointChanged();
    // After a reload changed what the display shows (a severity edited in the Code).
    void severityRefreshed();

private:
    void articleChosen(int boxIndex);
    void pointChosen(int boxIndex);
    void applyArticleRule();
    void clearChoice();
    void showSeverity();
    int boxIndexOfCurrentArticle() const;
    void setBoxIndex(QComboBox *box, int index);

    TDM *m_dm; // outlives every page and its pickers
    QPointer<Dataset> m_articles;
    QPointer<Dataset> m_points;
    bool m_inDialog;
    bool m_chosen = false;
    bool m_boundToPoints = true;
    bool m_syncing = false;

    DatasetModel *m_articleModel;
    QSortFilterProxyModel *m_offered;
    DatasetModel *m_pointModel;
    QComboBox *m_articleBox;
    QComboBox *m_pointBox;
    QLabel *m_articleLabel;
    QLabel *m_pointLabel;
    QLabel *m_severityLabel;
    QWidget *m_display;
};
