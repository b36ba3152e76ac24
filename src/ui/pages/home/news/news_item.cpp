#include "ui/pages/home/news/news_item.h"

#include "ui/util/big_image_preview.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/my_image_widget.h"
#include "util/text_util.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace news_item {

// The picture as a button of its own, so its tap never reaches the row.
class PictureButton final : public QAbstractButton
{
public:
    explicit PictureButton(QWidget *picture)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(picture);
        setText(QStringLiteral("查看图片"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override { }
};

} // namespace news_item

NewsItem::NewsItem(const InformationInfo &info, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewsItem"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 15, 15, 15);
    row->setSpacing(15);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_title = new ElidedLabel(info.title);
    m_title->setMaxLines(2);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AppStyle::setTextLook(m_title, Qt::black, 12);
    texts->addWidget(m_title, 1);
    m_meta = new QLabel(metaText(info));
    AppStyle::setTextLook(m_meta, AppStyle::hint, 11);
    texts->addWidget(m_meta);
    row->addLayout(texts, 1);

    MyImageWidget::Options options;
    options.fit = ImageFit::cover;
    options.radius = 5;
    auto *picture = new MyImageWidget(70, info.imgUrl, 124, options);
    auto *button = new news_item::PictureButton(picture);
    button->setFixedSize(124, 70);
    const QString url = info.imgUrl;
    QPointer<NewsItem> self(this);
    connect(button, &QAbstractButton::clicked, this, [self, url] {
        // Without a picture there is nothing to enlarge.
        if (self && !url.isEmpty())
            startBigImagePreview(self, url);
    });
    m_picture = button;
    row->addWidget(button, 0, Qt::AlignVCenter);
}

QString NewsItem::metaText(const InformationInfo &info)
{
    return StringUtils::getYMDDay(info.createTime) + QStringLiteral("    ") + QString::number(info.readeNum)
        + QStringLiteral("阅读    ") + QString::number(info.likes) + QStringLiteral("赞");
}

void NewsItem::paintEvent(QPaintEvent *)
{
    // The rule under the row, inset by 15 at both ends.
    QPainter painter(this);
    painter.fillRect(QRectF(15, height() - 0.8, width() - 30, 0.8), AppStyle::rule);
}

#include "moc_news_item.cpp"
