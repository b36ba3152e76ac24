#include "ui/view_state/view_state_widget.h"

#include "ui/widgets/app_style.h"
#include "view_model/base/base_model.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {

constexpr int kImageSize = 100;
constexpr int kGapH20 = 20;
const QColor kAccent(0x62, 0xB9, 0xF6);

class SvgImage final : public QWidget
{
public:
    SvgImage(const QString &path, int size)
        : m_renderer(path, this)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_renderer.render(&p, QRectF(rect()));
    }

private:
    QSvgRenderer m_renderer;
};

QString viewStateResource(const QString &assetPath)
{
    // Asset paths come without a leading slash, so "assets/images/logo.svg" becomes
    // ":/assets/images/logo.svg", a path in Qt's resource system.
    return QStringLiteral(":/") + assetPath;
}

} // namespace

QWidget *viewStateImage(const QString &assetPath)
{
    auto *image = new SvgImage(viewStateResource(assetPath), kImageSize);
    image->setAccessibleName(QString());
    return image;
}

ViewStateSpinner::ViewStateSpinner(QWidget *parent)
    : QProgressBar(parent)
{
    // An empty range is Qt's way of marking a progress bar as indeterminate. The ring is painted
    // without reading the bar's value.
    setRange(0, 0);
    setTextVisible(false);
    setAccessibleName(QStringLiteral("加载中"));
    setFixedSize(sizeHint());
}

void ViewStateSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(kAccent, 3.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The 3.5 px pen reaches 1.75 px outside the arc's path, so the inset of 4 keeps the stroke
    // within the widget: 36 px leave a ring 28 px across.
    const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise. Negating the angle makes
    // the ring turn clockwise; the span of 270 degrees leaves a quarter open.
    p.drawArc(ring, -m_angle * 16, 270 * 16);
}

void ViewStateSpinner::timerEvent(QTimerEvent *event)
{
    // Timers other than the ring's own belong to the base class and must still reach it.
    if (event->timerId() != m_timer)
        return QProgressBar::timerEvent(event);
    // Steps of 12 degrees make a full turn in 30 ticks, about half a second at 16 ms each; 348
    // wraps to 0.
    m_angle = (m_angle + 12) % 360;
    update();
}

void ViewStateSpinner::showEvent(QShowEvent *event)
{
    QProgressBar::showEvent(event);
    // The timer runs only while the ring is shown. The check keeps a repeated show event from
    // starting a second timer and losing the id of the first.
    if (!m_timer)
        m_timer = startTimer(16);
}

void ViewStateSpinner::hideEvent(QHideEvent *event)
{
    QProgressBar::hideEvent(event);
    if (m_timer) {
        killTimer(m_timer);
        // Zero stands for "no timer", so the next show event starts one again; the angle is kept
        // and the ring goes on from where it stopped.
        m_timer = 0;
    }
}

ViewStateBusyWidget::ViewStateBusyWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewStateBusyWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ViewStateSpinner(this), 0, Qt::AlignCenter);
}

ViewStateButton::ViewStateButton(const QString &text, ViewStateAction onPressed, QWidget *parent)
    : QPushButton(text, parent)
{
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #9E9E9E; border-radius: 4px; padding: 6px 18px;"
                                 " color: #616161; background: transparent; }"
                                 "QPushButton:hover { border-color: #62B9F6; color: #62B9F6; }"));
    // The lambda keeps its own copy of the action. The check matters because calling an empty
    // std::function throws.
    connect(this, &QPushButton::clicked, this, [onPressed] {
        if (onPressed)
            onPressed();
    });
}

ViewStateWidget::ViewStateWidget(std::optional<QString> title, QWidget *image, std::optional<QString> buttonText,
    ViewStateAction onPressed, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewStateWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    // The fallback picture is drawn at 70 px, smaller than the kImageSize of viewStateImage.
    if (!image)
        image = new SvgImage(QStringLiteral(":/assets/images/加载失败.svg"), 70);
    // From here on the view owns the picture, whether the caller passed it in or it was made
    // above.
    image->setParent(this);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    auto *label = new QLabel(title.value_or(QStringLiteral("加载失败")), this);
    label->setObjectName(QStringLiteral("title"));
    label->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(label, AppStyle::argb(0xFF9E9E9E), 13);
    layout->addWidget(label);
    layout->addSpacing(kGapH20);
    // No value and an empty text differ here: no value gives the default label, while an empty
    // text leaves the button out. Subclasses without a button pass an empty QString for that
    // reason.
    const QString text = buttonText.value_or(QStringLiteral("重试"));
    if (!text.isEmpty())
        layout->addWidget(new ViewStateButton(text, std::move(onPressed), this), 0, Qt::AlignHCenter);
    // This stretch matches the one added first, which keeps the column centred vertically.
    layout->addStretch(1);
}

ViewStateEmptyWidget::ViewStateEmptyWidget(
    std::optional<QString> message, QWidget *image, ViewStateAction onPressed, QWidget *parent)
    : ViewStateWidget(message.value_or(QStringLiteral("暂无数据")),
        image ? image : viewStateImage(QStringLiteral("assets/images/暂无数据.svg")), QString(), std::move(onPressed),
        parent)
{
    // The base constructor has already set its own object name; this replaces it, so lookups and
    // style rules by name see the subclass.
    setObjectName(QStringLiteral("ViewStateEmptyWidget"));
}

ViewStateNoSearchWidget::ViewStateNoSearchWidget(ViewStateAction onPressed, QWidget *parent)
    : ViewStateWidget(QStringLiteral("无查询结果"),
        viewStateImage(QStringLiteral("assets/images/未搜索到相关内容.svg")), QString(), std::move(onPressed), parent)
{
    setObjectName(QStringLiteral("ViewStateNoSearchWidget"));
}

ViewStateUnAuthImage::ViewStateUnAuthImage(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void ViewStateUnAuthImage::paintEvent(QPaintEvent *)
{
    // The logo's shape in the accent colour.
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painting on the image uses the widget's logical coordinates. At a ratio
    // of 2 a 100 by 100 widget gets 200 by 200 pixels, yet rect() still covers it whole.
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn onto the widget.
        QPainter shape(&image);
        QSvgRenderer(QStringLiteral(":/assets/images/logo.svg")).render(&shape, QRectF(rect()));
        // SourceIn keeps the fill only where the image already has opacity, so the logo must be
        // drawn first, and on a transparent image of its own: on an opaque background the fill
        // would cover the whole rectangle.
        shape.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shape.fillRect(rect(), kAccent);
    }
    QPainter p(this);
    p.drawImage(0, 0, image);
}

ViewStateUnAuthWidget::ViewStateUnAuthWidget(ViewStateAction onPressed, QWidget *parent)
    : ViewStateWidget(
        QStringLiteral("未登录"), new ViewStateUnAuthImage, QStringLiteral("登录"), std::move(onPressed), parent)
{
    setObjectName(QStringLiteral("ViewStateUnAuthWidget"));
}

ViewStateErrorWidget::ViewStateErrorWidget(
    std::optional<ViewStateError> error, ViewStateAction onPressed, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewStateErrorWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    showView(error, std::move(onPressed));
}

// A null model is treated like a missing error and gets the default view.
ViewStateErrorWidget::ViewStateErrorWidget(const BaseModel *model, ViewStateAction onPressed, QWidget *parent)
    : ViewStateErrorWidget(model ? model->viewStateError() : std::nullopt, std::move(onPressed), parent)
{
}

void ViewStateErrorWidget::showView(const std::optional<ViewStateError> &error, ViewStateAction onPressed)
{
    // What a first view held (a focused "重试") goes with it.
    while (QLayoutItem *item = layout()->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both are deleted here.
        delete item->widget();
        delete item;
    }
    QWidget *view = nullptr;
    const QString retry = QStringLiteral("重试");
    if (!error) {
        view = new ViewStateWidget(std::nullopt, nullptr, retry, std::move(onPressed));
    } else {
        // Each case has to set the view, because it is added to the layout below without a check;
        // a new error type needs a case here.
        switch (error->errorType) {
        case ViewStateErrorType::networkTimeOutError:
            view = new ViewStateWidget(QStringLiteral("网络异常"),
                viewStateImage(QStringLiteral("assets/images/网络异常.svg")), retry, std::move(onPressed));
            break;
        case ViewStateErrorType::defaultError:
            view = new ViewStateWidget(QStringLiteral("加载失败"),
                viewStateImage(QStringLiteral("assets/images/网络异常.svg")), retry, std::move(onPressed));
            break;
        case ViewStateErrorType::emptyError:
            view = new ViewStateWidget(QStringLiteral("暂无数据"),
                viewStateImage(QStringLiteral("assets/images/暂无数据.svg")), retry, std::move(onPressed));
            break;
        case ViewStateErrorType::unauthorizedError:
            // This view brings its own button text, but a press runs the same action that "重试"
            // would.
            view = new ViewStateUnAuthWidget(std::move(onPressed));
            break;
        }
    }
    layout()->addWidget(view);
}

#include "moc_view_state_widget.cpp"
