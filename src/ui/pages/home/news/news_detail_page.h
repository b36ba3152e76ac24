#pragma once

#include "model/entity/information_info.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

class HelpHtmlView;
class InformationModel;
class QLabel;
class QStackedLayout;
class ViewStateSpinner;

// The like button: the praise picture, blue while the user likes the item,
// light grey otherwise; a spinner while its request runs. To assistive
// technology a checkable button, checked while liked.
class PraiseButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PraiseButton(QWidget *parent = nullptr);

    void setLiked(bool liked);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_busy = false;
    ViewStateSpinner *m_spinner;
};

// The news page's detail: the item last sent to it, its reads and likes,
// its HTML body and the like button. Empty until an item is set. Shows the
// newest selection only: a late record of an earlier one is dropped.
class NewsDetailPage final : public QWidget
{
    Q_OBJECT
public:
    explicit NewsDetailPage(QWidget *parent = nullptr);
    ~NewsDetailPage() override;

    // Shows the item, then fetches its full record and counts a read.
    void setInfo(const InformationInfo &info);
    const std::optional<InformationInfo> &currentInfo() const { return m_currentInfo; }

    InformationModel *model() const { return m_model; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *metaLabel() const { return m_meta; }
    HelpHtmlView *htmlView() const { return m_html; }
    PraiseButton *praiseButton() const { return m_praise; }

    // "yyyy-MM-dd" + 3 blanks + reads + "阅读   " + likes + "赞".
    static QString metaText(const InformationInfo &info);

private:
    void redraw();
    void praise();

    InformationModel *m_model;
    std::optional<InformationInfo> m_currentInfo;
    QStackedLayout *m_stack;
    QWidget *m_empty;
    QWidget *m_content;
    QLabel *m_title;
    QLabel *m_meta;
    QWidget *m_htmlHolder;
    HelpHtmlView *m_html = nullptr;
    QString m_htmlShown;
    PraiseButton *m_praise;
};
