#pragma once

#include <QCoro/QCoroTask>

class CompanySelectModel;
class QWidget;

// Where the organisation menu's top right corner goes: distances from the
// top and the right edge of the context's window.
struct CompanyMenuPosition
{
    int top = 70;
    int right = 20;
};

// The organisation menu of the home and case tabs.
class CompanySelectDialog
{
public:
    // Reloads the model's organisations without waiting, then offers the ones
    // known now as a popup menu; a pick becomes the selected organisation.
    // Ends when the menu has closed, at once when no organisation is known.
    [[nodiscard]] static QCoro::Task<void> show(
        QWidget *context, CompanySelectModel *model, CompanyMenuPosition position = {});
};
