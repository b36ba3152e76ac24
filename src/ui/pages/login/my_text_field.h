#pragma once

#include "ui/widgets/countdown_ticker.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QLineEdit;
class MyButton;

// The underlined input of the sign-in and registration forms, with an
// optional SMS code button (and its countdown), image code box and link
// "查询机构ID" at its right end.
class MyTextField : public QWidget
{
    Q_OBJECT
public:
    using AsyncAction = std::function<QCoro::Task<bool>()>;
    using TickerFactory = CountdownTicker::Factory;

    struct Options
    {
        QString key; // object name of the input
        int maxLength = 32767;
        Qt::InputMethodHints keyboardType = Qt::ImhNone;
        QString hintText;
        bool digitsOnly = false; // the page's filter, before the denied characters
        bool oneTimeCode = false;
        AsyncAction onGetVCode; // shows the SMS code button
        AsyncAction onGetImgCode; // shows the image code box
        bool onSearchOrganId = false; // shows the link "查询机构ID"
    };

    static constexpr int kCountdownSeconds = 60;

    explicit MyTextField(Options options, QWidget *parent = nullptr);
    ~MyTextField() override;

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    // The image code picture; none shows "获取图形验证码".
    void setBytes(const std::optional<QByteArray> &bytes);

    bool canSendCode() const { return m_canSendCode; }
    bool isSending() const { return m_isSending; }
    int seconds() const { return m_seconds; }
    MyButton *smsCodeButton() const { return m_smsButton; }
    QAbstractButton *imageCodeBox() const { return m_imageBox; }
    QAbstractButton *searchOrganLink() const { return m_organLink; }

    // The ticker every field uses from now on; null restores the one-second timer.
    static void setTickerFactory(TickerFactory factory);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<void> getVCode();
    [[nodiscard]] QCoro::Task<void> getNumCode();
    [[nodiscard]] QCoro::Task<void> searchOrganId();
    void onTick(int index);
    void updateSmsButton();
    void updateUnderline();
    void placeExtras();

    Options m_options;
    QLineEdit *m_edit;
    QWidget *m_extras;
    MyButton *m_smsButton = nullptr;
    QAbstractButton *m_imageBox = nullptr;
    QAbstractButton *m_organLink = nullptr;
    bool m_canSendCode = true;
    bool m_isSending = false;
    int m_seconds = 0;
    std::unique_ptr<CountdownTicker> m_subscription;
};
