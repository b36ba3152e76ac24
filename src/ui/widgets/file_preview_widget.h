#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class FileLoader;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QStackedLayout;

// The preview of one stored file by its suffix: PDF and Word documents as
// pages (Word converted by the service), "txt" as text, anything else as an
// image. "文件不存在" without a file id, "加载失败" when it cannot be shown.
class FilePreviewWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { missing, document, text, image };
    enum class State { loading, shown, failed };

    // Fetches through loader, which outlives the widget.
    FilePreviewWidget(FileLoader &loader, const std::optional<QString> &caseId, const std::optional<QString> &fileId,
        const std::optional<QString> &suffix, QWidget *parent = nullptr);
    // Fetches through the installed loader (fileLoader()).
    FilePreviewWidget(const std::optional<QString> &caseId, const std::optional<QString> &fileId,
        const std::optional<QString> &suffix, QWidget *parent = nullptr);

    static Kind kindOf(const std::optional<QString> &fileId, const std::optional<QString> &suffix);

    Kind kind() const { return m_kind; }
    State state() const { return m_state; }
    QPdfDocument *document() const { return m_document; }
    QString shownText() const;

signals:
    void stateChanged(FilePreviewWidget::State state);

private:
    QCoro::Task<void> loadDocument(QString fileId, std::optional<QString> caseId, bool isWord);
    QCoro::Task<void> loadText(QString fileId);
    void setState(State state);
    void showFailure();

    FileLoader *m_loader;
    Kind m_kind;
    State m_state = State::loading;
    QStackedLayout *m_stack;
    QLabel *m_message = nullptr;
    QPdfDocument *m_document = nullptr;
    QPdfView *m_pdfView = nullptr;
    QPlainTextEdit *m_text = nullptr;
};
