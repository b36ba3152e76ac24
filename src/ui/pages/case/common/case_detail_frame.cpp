/*
 * Builds the parts a case's detail page is put together from and answers the layouts still open,
 * so that what the page adds later lands below the rows placed here.
 */
#include "ui/pages/case/common/case_detail_frame.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"

#include <QVBoxLayout>

QVBoxLayout *buildCaseDetailFrame(QWidget *page)
{
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("案件详情"), Qt::white, page));
    return column;
}

TextCell *caseOverviewRow(const QString &title, const QString &value)
{
    TextCell::Options options;
    options.content = value;
    return new TextCell(title, options);
}

QVBoxLayout *buildCaseOverview(
    QWidget *overview, const QMargins &margins, const QString &caseNo, const QString &creditor, const QString &debtor)
{
    auto *column = new QVBoxLayout(overview);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    column->addWidget(caseOverviewRow(QStringLiteral("案件编号："), caseNo));
    column->addWidget(caseOverviewRow(QStringLiteral("债权人："), creditor));
    column->addWidget(caseOverviewRow(QStringLiteral("债务人："), debtor));
    return column;
}

// The body comes back without a parent, so the page must place it. The content column comes back
// empty.
CaseDetailBody buildCaseDetailBody(QWidget *menu, const CaseDetailBodyLook &look)
{
    CaseDetailBody parts {};
    parts.body = new QWidget;
    parts.column = new QVBoxLayout(parts.body);
    parts.column->setContentsMargins(look.margins);
    parts.column->setSpacing(look.spacing);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(look.rowMargins);
    row->setSpacing(look.rowSpacing);
    row->addWidget(menu);
    parts.contentCard = new RoundedCard(Qt::white, 5);
    parts.content = new QVBoxLayout(parts.contentCard);
    parts.content->setContentsMargins(look.contentMargins);
    // Stretch 1 against the menu's 0: the card takes the width the menu leaves.
    row->addWidget(parts.contentCard, 1);
    // The row gets its parent only here, and with it the menu and the card become children of the
    // body. Stretch 1 gives the row the spare height, so a button added below keeps its own.
    parts.column->addLayout(row, 1);
    return parts;
}
