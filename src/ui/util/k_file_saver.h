#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

// The platform's save dialog for one file.
class KFileSaver
{
public:
    // Shows the dialog with a suggested file name and answers the chosen
    // path, "" when cancelled. Replaceable for tests.
    using DialogRunner = std::function<QCoro::Task<QString>(QString suggestedName)>;

    // The chosen path; "" when the user cancels. The suggestion is reduced to
    // a plain file name first, so a name from the service never picks the folder.
    [[nodiscard]] static QCoro::Task<QString> saveFile(QString suggestedName);

    static void setDialogRunner(DialogRunner runner);
};
