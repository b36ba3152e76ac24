#pragma once

#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/refresh_list_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>

namespace uitest {

// The texts of the error view a list shows in place of its rows, as
// "加载失败 重试"; empty while it shows no error view.
inline QString errorViewText(const RefreshListView *list)
{
    auto *error = qobject_cast<ViewStateErrorWidget *>(list->stateView());
    if (!error || !error->isVisible())
        return {};
    QStringList texts;
    for (const QLabel *label : error->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    for (const QAbstractButton *button : error->findChildren<QAbstractButton *>())
        texts << button->text();
    return texts.join(u' ');
}

} // namespace uitest
