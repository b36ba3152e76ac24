/*
 * Builds a plain page with one centred line, the reminder's label followed by its day, and keeps
 * no state.
 */
#include "ui/pages/home/litigation_todo_list.h"

#include "ui/pages/home/home_view_data.h"
#include "ui/widgets/app_style.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget *createLitigationTodoList(TodoType type, QDate day)
{
    // Has no parent, so the caller must take ownership; the layout and the label go with the page.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("LitigationTodoListPage"));
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(getTodoTypeDesc(type) + u' ' + day.toString(QStringLiteral("yyyy-MM-dd")));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(AppStyle::textStyle(AppStyle::secondaryText, 14));
    column->addWidget(label);
    return page;
}
