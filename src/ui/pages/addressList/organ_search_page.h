#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class SearchOrganizationModel;

// Finds an organisation by name or id and closes with the chosen one's id
// (text), or with nothing when left otherwise. Works before sign-in. On a
// desktop a close control leads back without a choice.
class OrganSearchPage final : public QWidget
{
    Q_OBJECT
public:
    explicit OrganSearchPage(QWidget *parent = nullptr);
    ~OrganSearchPage() override;

    SearchOrganizationModel *model() const { return m_model; }
    QLineEdit *searchField() const { return m_search; }
    QToolButton *closeButton() const { return m_close; }
    // The result rows on show, in order.
    QList<QWidget *> rows() const;
    // The view in the result area (busy, error, no result or the list).
    QWidget *resultView() const { return m_resultView; }

    // What pulling the list down and up does.
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();
    [[nodiscard]] QCoro::Task<void> pullUpLoadMore();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<void> search(QString keyword);
    void rebuildResult();
    QWidget *buildList();
    void choose(const QString &id);

    SearchOrganizationModel *m_model;
    QLineEdit *m_search;
    QToolButton *m_close = nullptr;
    QVBoxLayout *m_resultHost;
    QWidget *m_resultView = nullptr;
    QScrollArea *m_listArea = nullptr;
    bool m_ready = false;
    bool m_loadingMore = false;
};
