// SPDX-License-Identifier: GPL-3.0-or-later
#include "articledocument.h"

#include "platform/widgets/documentbuilder.h"

namespace {

const QString kCode = QStringLiteral("Уголовный кодекс Российской Федерации");

void sanctionTable(DocumentBuilder &builder, const QList<ArticleSanction> &sanctions)
{
    if (sanctions.isEmpty()) {
        builder.paragraph(QStringLiteral("Санкций нет."));
        return;
    }
    QList<QStringList> rows;
    for (const ArticleSanction &s : sanctions)
        rows.append({s.kind, s.condition, s.punishment});
    builder.table(
        {QStringLiteral("Тип санкции"), QStringLiteral("Условие"), QStringLiteral("Наказание")},
        rows, {24, 24, 52});
}

// `heading` comes first when the article is one of several.
void articleBody(DocumentBuilder &builder, const ArticleContents &article, bool heading)
{
    if (heading)
        builder.heading(articleHeading(article));
    QList<DocumentField> facts = {
        {QStringLiteral("Кодекс"), kCode},
        {QStringLiteral("Дата редакции статьи"),
         article.date.isValid() ? article.date.toString(QStringLiteral("dd.MM.yyyy")) : QString()},
    };
    if (article.parts.isEmpty())
        facts.append({QStringLiteral("Категория преступления"), article.category});
    builder.fields(facts);

    builder.heading(QStringLiteral("Текст статьи"));
    builder.paragraph(article.text.trimmed().isEmpty() ? QStringLiteral("—")
                                                       : article.text.trimmed());

    if (article.parts.isEmpty()) {
        builder.heading(QStringLiteral("Санкции статьи"));
        sanctionTable(builder, article.sanctions);
        return;
    }
    // A part's heading, text and category stay on the page where its sanctions begin.
    for (const ArticlePart &part : article.parts) {
        builder.heading(QStringLiteral("Часть %1").arg(part.number));
        if (!part.text.trimmed().isEmpty())
            builder.paragraph(part.text.trimmed(), true);
        builder.paragraph(QStringLiteral("Категория преступления: %1")
                              .arg(part.category.trimmed().isEmpty() ? QStringLiteral("—")
                                                                     : part.category.trimmed()),
                          true);
        sanctionTable(builder, part.sanctions);
    }
}

} // namespace

QString articleHeading(const ArticleContents &article)
{
    QString heading = QStringLiteral("Статья %1").arg(article.number);
    if (!article.title.trimmed().isEmpty())
        heading += QStringLiteral(". ") + article.title.trimmed();
    return heading;
}

PrintDocument articleDocument(const ArticleContents &article)
{
    DocumentBuilder builder(articleHeading(article),
                            QStringLiteral("Статья %1").arg(article.number));
    articleBody(builder, article, false);
    return builder.take();
}

PrintDocument articlesDocument(const QList<ArticleContents> &articles, const QString &search)
{
    DocumentBuilder builder(QStringLiteral("Статьи УК РФ, найденные поиском"),
                            QStringLiteral("Найденные статьи УК РФ"));
    builder.fields({{QStringLiteral("Условия поиска"), search},
                    {QStringLiteral("Найдено статей"), QString::number(articles.size())}});
    for (const ArticleContents &article : articles)
        articleBody(builder, article, true);
    return builder.take();
}
