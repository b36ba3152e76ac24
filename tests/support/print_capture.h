#pragma once

#include "ui/util/document_printer.h"

#include <QPrinter>
#include <QString>

#include <memory>

namespace testsupport {

// Answers every print dialog with "print into this PDF file" and counts the
// dialogs; DocumentPrinter::setDialogRunner({}) puts the real dialog back.
inline void printIntoFile(const QString &path, int *dialogs)
{
    DocumentPrinter::setDialogRunner([path, dialogs](std::shared_ptr<QPrinter> printer) -> QCoro::Task<bool> {
        ++*dialogs;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        co_return true;
    });
}

} // namespace testsupport
