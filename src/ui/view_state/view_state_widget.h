#pragma once

#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "view_model/view_state/view_state.h"

#include <QPointer>

#include <functional>
#include <optional>

class BaseModel;

// The standard views that a page shows in place of its content: busy, error
// with a retry button, empty list, search without hits, not signed in.
using ViewStateAction = std::function<void()>;

// A centred circular progress indicator.
class ViewStateBusyWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ViewStateBusyWidget(QWidget *parent = nullptr);
};

// The indeterminate ring itself; screen readers see a busy progress bar.
class ViewStateSpinner final : public QProgressBar
{
    Q_OBJECT
public:
    explicit ViewStateSpinner(QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 36, 36 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_timer = 0;
    int m_angle = 0;
};

// An outlined button labelled with the text.
class ViewStateButton final : public QPushButton
{
    Q_OBJECT
public:
    ViewStateButton(const QString &text, ViewStateAction onPressed, QWidget *parent = nullptr);
};

// The common layout: image, title, and a button unless its text is empty.
// Without an image a grey mark shows; without a title "加载失败"; without a
// button text "重试".
class ViewStateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ViewStateWidget(std::optional<QString> title = std::nullopt, QWidget *image = nullptr,
        std::optional<QString> buttonText = std::nullopt, ViewStateAction onPressed = {}, QWidget *parent = nullptr);
};

// An empty list: the given text or "暂无数据", no button.
class ViewStateEmptyWidget final : public ViewStateWidget
{
    Q_OBJECT
public:
    explicit ViewStateEmptyWidget(std::optional<QString> message = std::nullopt, QWidget *image = nullptr,
        ViewStateAction onPressed = {}, QWidget *parent = nullptr);
};

// A search without hits: "无查询结果", no button.
class ViewStateNoSearchWidget final : public ViewStateWidget
{
    Q_OBJECT
public:
    explicit ViewStateNoSearchWidget(ViewStateAction onPressed = {}, QWidget *parent = nullptr);
};

// The tinted application logo.
class ViewStateUnAuthImage final : public QWidget
{
    Q_OBJECT
public:
    explicit ViewStateUnAuthImage(QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 100, 100 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Not signed in: the logo, "未登录" and a "登录" button.
class ViewStateUnAuthWidget final : public ViewStateWidget
{
    Q_OBJECT
public:
    explicit ViewStateUnAuthWidget(ViewStateAction onPressed = {}, QWidget *parent = nullptr);
};

// A failed load, chosen by the error's kind: "网络异常" for a time-out,
// "加载失败" by default, "暂无数据" for an empty error, each with "重试"; the
// not-signed-in view for an unauthorised error. The error's message is not
// shown here.
class ViewStateErrorWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ViewStateErrorWidget(
        std::optional<ViewStateError> error = std::nullopt, ViewStateAction onPressed = {}, QWidget *parent = nullptr);
    // The view of the model's failure.
    explicit ViewStateErrorWidget(const BaseModel *model, ViewStateAction onPressed = {}, QWidget *parent = nullptr);

private:
    void showView(const std::optional<ViewStateError> &error, ViewStateAction onPressed);
};

// An image of the view states, drawn from one of the application's assets.
QWidget *viewStateImage(const QString &assetPath);
