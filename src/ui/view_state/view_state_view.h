#pragma once

#include "ui/view_state/view_state_widget.h"
#include "view_model/view_state/view_state.h"

#include <QObject>
#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <optional>

class BaseModel;

// What a page shows for its model's state besides the content.
struct ViewStateOptions
{
    // The action of the error view's "重试".
    ViewStateAction retry;
    // The page's own empty view (its text, or ViewStateNoSearchWidget); by
    // default ViewStateEmptyWidget ("暂无数据").
    std::function<QWidget *()> empty;
    // Whether there is content to show once the model is not busy; by
    // default whether the model is not empty. A list: whether it has rows.
    std::function<bool()> hasContent;
    // Whether a failure shows the error view; by default it does. A page
    // whose failed reload keeps its content on show answers false.
    std::function<bool()> showsError;
    // The error view on show stays through a reload someone else started
    // (it answers the same failure, or the page leaves the view) until its
    // "重试" is pressed; by default busy shows the spinner.
    bool errorStaysWhileBusy = false;
    // The model's first load starts when the page is first shown: until the
    // model first tells of its state the content (blank so far) stays in
    // place, so that a body built at first show (a ProviderWidget's) is shown
    // and starts it, and no empty view is put up or announced for a model
    // not loaded yet.
    bool firstLoadOnShow = false;
};

// Follows a model and puts the view its state asks for in place of the
// content: the spinner while busy, the error view of its record with "重试",
// the empty view, or nothing (the content). A state view put in place is
// announced to assistive technology by its text. The same failure again
// keeps the error view on show, so "重试" stays under the mouse; another
// failure gets a view of its own. `place` takes the view (nullptr for the
// content) and owns it; it may delete the view it replaces.
class ViewStateSwitch final : public QObject
{
    Q_OBJECT
public:
    using Place = std::function<void(QWidget *view)>;
    enum class Shown { content, busy, error, empty };

    ViewStateSwitch(const BaseModel *model, Place place, ViewStateOptions options, QObject *parent);

    // Shows what the model's state asks for now; runs on every notification.
    void update();
    Shown shown() const { return m_shown; }
    QWidget *view() const { return m_view; }

private:
    Shown due() const;
    QWidget *make(Shown kind);

    QPointer<const BaseModel> m_model;
    Place m_place;
    ViewStateOptions m_options;
    Shown m_shown = Shown::content;
    QPointer<QWidget> m_view;
    std::optional<ViewStateError> m_shownError;
    bool m_retryPressed = false;
    bool m_awaitingFirstLoad = false;
};

// A page's area bound to its model: the content, or in its place the view of
// the model's state (ViewStateSwitch).
class ViewStateView final : public QStackedWidget
{
    Q_OBJECT
public:
    ViewStateView(const BaseModel *model, QWidget *content, ViewStateOptions options, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    // The view shown in place of the content, or nullptr.
    QWidget *stateView() const { return m_switch->view(); }
    ViewStateSwitch::Shown shown() const { return m_switch->shown(); }
    // Reads the state again (content that changed without a notification).
    void update() { m_switch->update(); }

private:
    void place(QWidget *view);

    QWidget *m_content;
    QPointer<QWidget> m_placed;
    ViewStateSwitch *m_switch;
};

// The text a state view is announced by: its title, or the spinner's name.
QString stateViewText(const QWidget *view);
