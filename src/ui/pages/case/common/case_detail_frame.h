#pragma once

#include <QMargins>
#include <QString>

class QVBoxLayout;
class RoundedCard;
class QWidget;
class TextCell;

// The frame of a case's detail page, litigation's or mediation's: the grey
// ground and the app bar "案件详情" over the page's column, which it answers.
QVBoxLayout *buildCaseDetailFrame(QWidget *page);

// A label/value row of a case's overview.
TextCell *caseOverviewRow(const QString &title, const QString &value);

// The overview's column in overview, with margins, opened by its case number,
// creditor and debtor rows; the page adds the rest.
QVBoxLayout *buildCaseOverview(
    QWidget *overview, const QMargins &margins, const QString &caseNo, const QString &creditor, const QString &debtor);

// The loaded case's body: the menu at the left of the white content card in
// a row (rowMargins, rowSpacing), the row in the body's column (margins,
// spacing) above whatever the page adds to it (its bottom action).
struct CaseDetailBody
{
    QWidget *body;
    QVBoxLayout *column;
    RoundedCard *contentCard;
    QVBoxLayout *content;
};
struct CaseDetailBodyLook
{
    QMargins margins;
    int spacing = 0;
    QMargins rowMargins;
    int rowSpacing = 0;
    QMargins contentMargins;
};
CaseDetailBody buildCaseDetailBody(QWidget *menu, const CaseDetailBodyLook &look);
