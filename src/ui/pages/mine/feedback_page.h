#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class CountedTextArea;
class HelpFeedbackModel;
class MyButton;

// The feedback form in a right-hand panel: "提交反馈" sends the trimmed text
// and closes the panel on success.
class FeedbackPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAdviceLength = 200;

    explicit FeedbackPage(QWidget *parent = nullptr);
    ~FeedbackPage() override;

    HelpFeedbackModel *model() const { return m_model; }
    CountedTextArea *field() const { return m_field; }
    MyButton *submitButton() const { return m_submit; }

    // Does nothing while its request runs.
    [[nodiscard]] QCoro::Task<void> submit();

private:
    HelpFeedbackModel *m_model;
    CountedTextArea *m_field;
    MyButton *m_submit;
};
