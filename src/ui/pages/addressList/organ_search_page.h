#pragma once

#include <QWidget>

class CommonSearchView;
class QLineEdit;
class QListView;
class QToolButton;
class RefreshListView;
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
    QLineEdit *searchField() const;
    QToolButton *closeButton() const { return m_close; }
    // The result list (pull down to refresh, up for more).
    RefreshListView *listView() const { return m_list; }
    // The results: a list over the model, each row one button.
    QListView *rows() const { return m_rows; }
    // The view in the result area (busy, error, no result or the list).
    QWidget *resultView() const;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void search(const QString &keyword);
    void choose(const QString &id);

    SearchOrganizationModel *m_model;
    CommonSearchView *m_searchView;
    QToolButton *m_close = nullptr;
    RefreshListView *m_list;
    QListView *m_rows = nullptr;
    bool m_ready = false;
};
