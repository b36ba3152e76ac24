#pragma once

#include "model/entity/information_info.h"
#include "ui/pages/home/news/news_item.h"
#include "ui/pages/home/view_model/information_model.h"

#include <QWidget>

#include <QHash>

#include <functional>
#include <optional>

class RefreshListView;

// One tab of the news page: a paged list of one type, loaded when first
// shown; its view shows the model, rows painted, each picture asked for once. Its first item is selected when the first page arrives, and the
// selected item is sent again after every refresh or further page.
class InformationList final : public QWidget
{
    Q_OBJECT
public:
    using OnItemSelected = std::function<void(const InformationInfo &)>;

    InformationList(InformationModel::Type type, OnItemSelected onItemSelected, QWidget *parent = nullptr);
    ~InformationList() override;

    InformationModel *model() const { return m_model; }
    RefreshListView *listView() const { return m_list; }
    std::optional<int> selectedItemIndex() const { return m_selectedItemIndex; }
    // What a tap on a row does.
    void selectRow(int row);
    // A row's picture has come (or could not): the rows showing it are painted again.
    void pictureArrived(const QString &image, NewsItem::Picture picture);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onModelChanged();
    // The picture of an item's address as far as it came; asks for it the first time.
    const NewsItem::Picture &picture(const QString &image);

    InformationModel::Type m_type;
    OnItemSelected m_onItemSelected;
    InformationModel *m_model;
    RefreshListView *m_list;
    std::optional<int> m_selectedItemIndex;
    QHash<QString, NewsItem::Picture> m_pictures;
    bool m_ready = false;
};
