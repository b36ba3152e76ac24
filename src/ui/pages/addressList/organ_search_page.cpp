#include "ui/pages/addressList/organ_search_page.h"

#include "ui/pages/addressList/search_organization_model.h"
#include "ui/router/navigator.h"
#include "ui/util/keyboard_util.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "util/device_utils.h"
#include "view_model/user_model.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kPageGround = QColor::fromRgba(0xFFEDEDED);

// One organisation: the icon, its name and "机构ID:" with the id. The whole
// row is one button.
class OrganRow final : public QAbstractButton
{
public:
    OrganRow(const OrganizationItem &item, QWidget *parent)
        : QAbstractButton(parent)
        , m_name(item.companyName.value_or(QString()))
        , m_id(item.id)
    {
        setObjectName(QStringLiteral("organRow"));
        setCursor(Qt::PointingHandCursor);
        setText(m_name);
        setAccessibleName(m_name + QStringLiteral(" 机构ID:") + m_id);
        setFixedHeight(62);
    }

    const QString &organId() const { return m_id; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), isDown() ? AppStyle::selectedGround : QColor(Qt::white));
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer icon(QStringLiteral(":/assets/images/icon_company.svg"));
        const int left = 15;
        icon.render(&p, QRectF(left, (height() - 24) / 2.0, 24, 24));
        const int textLeft = left + 24 + 12;
        QFont nameFont = AppStyle::font(13);
        QFont idFont = AppStyle::font(12);
        const int nameHeight = QFontMetrics(nameFont).height();
        const int idHeight = QFontMetrics(idFont).height();
        const int top = (height() - nameHeight - 4 - idHeight) / 2;
        p.setFont(nameFont);
        p.setPen(Qt::black);
        const int textWidth = width() - textLeft - 15;
        p.drawText(QRect(textLeft, top, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, textWidth));
        p.setFont(idFont);
        p.setPen(AppStyle::secondaryText);
        p.drawText(QRect(textLeft, top + nameHeight + 4, textWidth, idHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("机构ID:") + m_id);
    }

private:
    QString m_name;
    QString m_id;
};

} // namespace

OrganSearchPage::OrganSearchPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new SearchOrganizationModel(UserModel::instance() && UserModel::instance()->isLogin(), this))
    , m_search(new QLineEdit(this))
    , m_resultHost(nullptr)
{
    setObjectName(QStringLiteral("OrganSearchPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kPageGround);
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *strip = new QWidget(this);
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(15, 8, 15, 8);
    stripRow->setSpacing(10);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("机构名称/机构ID"));
    m_search->setAccessibleName(QStringLiteral("机构名称/机构ID"));
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: #F7F7F7; border: none; border-radius: 16px;"
                                           " padding: 6px 14px; font-size: 13px; }"));
    connect(m_search, &QLineEdit::returnPressed, this, [this] { static_cast<void>(search(m_search->text())); });
    stripRow->addWidget(m_search, 1);
    if (Device::isDesktop()) {
        // A desktop has no back gesture: this is the way back without a choice.
        m_close = new QToolButton(strip);
        m_close->setObjectName(QStringLiteral("close"));
        m_close->setText(QStringLiteral("关闭"));
        m_close->setAccessibleName(QStringLiteral("关闭"));
        m_close->setCursor(Qt::PointingHandCursor);
        m_close->setAutoRaise(true);
        m_close->setStyleSheet(
            QStringLiteral("QToolButton { border: none; color: %1; font-size: 13px; }").arg(AppStyle::primary.name()));
        connect(m_close, &QToolButton::clicked, this, [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->maybePop();
        });
        stripRow->addWidget(m_close);
    }
    column->addWidget(strip);
    column->addSpacing(10);
    m_resultHost = new QVBoxLayout;
    m_resultHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_resultHost, 1);

    connect(m_model, &BaseModel::changed, this, &OrganSearchPage::rebuildResult);
    rebuildResult();
}

OrganSearchPage::~OrganSearchPage()
{
    m_model->dispose();
}

void OrganSearchPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    static_cast<void>(m_model->initData());
}

void OrganSearchPage::mousePressEvent(QMouseEvent *event)
{
    KeyboardUtil::closeKeyboard(this);
    QWidget::mousePressEvent(event);
}

QCoro::Task<void> OrganSearchPage::search(QString keyword)
{
    static_cast<void>(co_await m_model->refresh(false, std::move(keyword)));
}

QCoro::Task<void> OrganSearchPage::pullDownRefresh()
{
    QPointer<SearchOrganizationModel> model = m_model;
    static_cast<void>(co_await model->refresh(false, m_search->text()));
    if (model)
        model->showErrorMessage();
}

QCoro::Task<void> OrganSearchPage::pullUpLoadMore()
{
    if (m_loadingMore || m_model->refreshController()->footerState() != RefreshController::FooterState::idle)
        co_return;
    QPointer<OrganSearchPage> self(this);
    m_loadingMore = true;
    static_cast<void>(co_await m_model->loadMore(m_search->text()));
    if (self)
        m_loadingMore = false;
}

void OrganSearchPage::rebuildResult()
{
    // Rows appended by loading more keep the list where the user was.
    const int scrolled = m_listArea ? m_listArea->verticalScrollBar()->value() : 0;
    QWidget *view = nullptr;
    m_listArea = nullptr;
    switch (m_model->viewState()) {
    case ViewState::busy:
        view = new ViewStateBusyWidget;
        break;
    case ViewState::error:
        view = new ViewStateErrorWidget(
            m_model->viewStateError(), [this] { static_cast<void>(m_model->refresh(false, m_search->text())); });
        break;
    case ViewState::empty:
        view = new ViewStateNoSearchWidget;
        break;
    case ViewState::idle:
        view = m_model->list().isEmpty() ? static_cast<QWidget *>(new ViewStateNoSearchWidget) : buildList();
        break;
    }
    if (m_resultView) {
        m_resultHost->removeWidget(m_resultView);
        m_resultView->deleteLater();
    }
    m_resultView = view;
    m_resultHost->addWidget(view);
    if (m_listArea && scrolled > 0) {
        const QSignalBlocker quiet(m_listArea->verticalScrollBar());
        m_listArea->widget()->adjustSize();
        m_listArea->verticalScrollBar()->setValue(scrolled);
    }
}

QWidget *OrganSearchPage::buildList()
{
    m_listArea = new QScrollArea;
    m_listArea->setObjectName(QStringLiteral("organList"));
    m_listArea->setFrameShape(QFrame::NoFrame);
    m_listArea->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    for (const OrganizationItem &item : m_model->list()) {
        auto *row = new OrganRow(item, content);
        const QString id = item.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { choose(id); });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    m_listArea->setWidget(content);
    // Reaching the end of the list loads the next page.
    QScrollBar *bar = m_listArea->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value > 0 && value >= bar->maximum())
            static_cast<void>(pullUpLoadMore());
    });
    return m_listArea;
}

QList<QWidget *> OrganSearchPage::rows() const
{
    QList<QWidget *> found;
    if (!m_listArea || !m_listArea->widget())
        return found;
    for (QObject *child : m_listArea->widget()->children()) {
        if (auto *w = qobject_cast<QWidget *>(child); w && w->objectName() == QLatin1String("organRow"))
            found.append(w);
    }
    return found;
}

void OrganSearchPage::choose(const QString &id)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop(QVariant(id));
}
