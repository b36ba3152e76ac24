/*
 * Collects two photo paths and trades them for uploaded file ids, which it passes to the next
 * panel. Choosing a photo stores its path and rebuilds both cards from the stored paths, so the
 * paths are the state and the cards only show it. Both coroutines check that the page still lives
 * after each wait before they touch it.
 */
#include "ui/pages/mine/auth_qualification_id_card_page.h"

#include "ui/pages/mine/auth_qualification_page.h"
#include "ui/pages/mine/view_model/auth_qualification_model.h"
#include "ui/pages/mine/widget/auth_widgets.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
const QColor kIdCardGround = QColor::fromRgba(0xFFF5F5F5);
} // namespace

AuthQualificationIdCardPage::AuthQualificationIdCardPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new AuthQualificationModel(this))
{
    setObjectName(QStringLiteral("AuthQualificationIdCardPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kIdCardGround));
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(12, 0, 12, 12);
    rows->setSpacing(12);
    rows->addWidget(AuthWidgets::buildProgressBar(1, QStringLiteral("上传职业资格证"), list));
    // The cards have a layout of their own, so rebuilt ones return to the place under the progress
    // bar.
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(12);
    rows->addLayout(m_cards);
    auto *bottom = new AppBottomButton(QStringLiteral("下一步"), true, [this] { startDetached(submit()); });
    m_next = bottom->button();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MyScrollView({ list }, {}, bottom, this));
    buildIdCards();
}

AuthQualificationIdCardPage::~AuthQualificationIdCardPage()
{
    m_model->dispose();
}

void AuthQualificationIdCardPage::buildIdCards()
{
    // Both pointers are null on the first call, where delete does nothing. Later a deleted card
    // leaves its layout by itself, and adding front before back restores the order.
    delete m_front;
    delete m_back;
    m_front = AuthWidgets::buildPhotoCard(QStringLiteral("上传身份证正面照片"), m_frontImagePath,
        [this] { startDetached(chooseIdCard(true)); });
    m_back = AuthWidgets::buildPhotoCard(QStringLiteral("上传身份证反面照片"), m_backImagePath,
        [this] { startDetached(chooseIdCard(false)); });
    m_cards->addWidget(m_front);
    m_cards->addWidget(m_back);
}

QCoro::Task<void> AuthQualificationIdCardPage::chooseIdCard(bool isFront)
{
    LivePage<AuthQualificationIdCardPage> self(this);
    const std::optional<QString> path = co_await AuthWidgets::pickShrunkPhoto();
    // The page may be closed while the picker is open. Without a path the earlier photo is kept.
    if (!self || !path)
        co_return;
    (isFront ? m_frontImagePath : m_backImagePath) = path;
    buildIdCards();
}

QCoro::Task<void> AuthQualificationIdCardPage::submit()
{
    // Tested before the photos, so a second tap during an upload shows no message.
    if (PendingSubmit::isPending(this))
        co_return;
    if (!m_frontImagePath) {
        LoadingOverlay::showInfo(QStringLiteral("请上传身份证正面照"));
        co_return;
    }
    if (!m_backImagePath) {
        LoadingOverlay::showInfo(QStringLiteral("请上传身份证背面照"));
        co_return;
    }
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<AuthQualificationIdCardPage> self(this);
    const QStringList ids = co_await m_model->uploadIdCard(*m_backImagePath, *m_frontImagePath);
    // The guard belongs to this coroutine, not to the page, so it can be ended before the page is
    // checked, and it ends whether or not ids came back.
    submit->end();
    if (!self || ids.isEmpty())
        co_return;
    MinePanels::replace(this, new AuthQualificationPage(ids.at(0), ids.at(1)), MinePanels::kQualificationTitle.toString());
}

#include "moc_auth_qualification_id_card_page.cpp"
