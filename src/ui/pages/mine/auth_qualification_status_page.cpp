/*
 * Shows the state of a certification record and offers a way to start over. A provider widget
 * holds the model, starts its load and calls buildBody for the content, while a state view around
 * it offers the retry. The body is put together from the loaded record: status line, uploaded
 * items, data cells, an optional reason and an optional button. The button replaces this panel
 * with the first step of the qualification.
 */
#include "ui/pages/mine/auth_qualification_status_page.h"

#include "manager/sp_helper.h"
#include "ui/pages/mine/view_data/certification_status.h"
#include "ui/pages/mine/view_model/auth_qualification_model.h"
#include "ui/pages/mine/widget/auth_widgets.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/list_cell_title.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/date_util.h"
#include "util/start_detached.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kStatusGround = QColor::fromRgba(0xFFF5F5F5);
} // namespace

AuthQualificationStatusPage::AuthQualificationStatusPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AuthQualificationStatusPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The provider has to be made before the state view below, which takes both it and its model.
    m_provider = new ProviderWidget<AuthQualificationModel>(
        new AuthQualificationModel, [this](AuthQualificationModel *model, QWidget *) { return buildBody(model); },
        [](AuthQualificationModel *model) { startDetached(model->loadCertificationStatus()); });
    ViewStateOptions states;
    // The guarded pointer becomes null when the model is deleted, so a late retry does nothing.
    states.retry = [target = QPointer<AuthQualificationModel>(m_provider->model())] {
        if (target)
            startDetached(target->loadCertificationStatus());
    };
    states.hasContent = [] { return true; };
    column->addWidget(new ViewStateView(m_provider->model(), m_provider, std::move(states)));
}

AuthQualificationModel *AuthQualificationStatusPage::model() const
{
    return m_provider->model();
}

QWidget *AuthQualificationStatusPage::buildBody(AuthQualificationModel *model)
{
    // No record to show yet: the state view covers the page.
    if (model->isBusy() || model->isError())
        return new QWidget;
    const CertificationInfo &record = model->certificationInfo();
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(12, 0, 12, 12);
    rows->setSpacing(12);
    rows->addWidget(AuthWidgets::buildProgressBar(3, QStringLiteral("上传执业资格证"), list));
    rows->addWidget(buildAuthStatus(model));

    // These two values are constant texts; the record is not consulted for them.
    auto *uploaded = new RoundedCard(Qt::white, 5, list);
    auto *uploadedRows = new QVBoxLayout(uploaded);
    uploadedRows->setContentsMargins(0, 0, 0, 0);
    uploadedRows->setSpacing(0);
    uploadedRows->addWidget(buildCell(QStringLiteral("身份证号"), QStringLiteral("已上传"), true));
    uploadedRows->addWidget(buildCell(QStringLiteral("执业资格证"), QStringLiteral("已上传"), false));
    rows->addWidget(uploaded);

    auto *data = new RoundedCard(Qt::white, 5, list);
    auto *dataRows = new QVBoxLayout(data);
    dataRows->setContentsMargins(0, 0, 0, 0);
    dataRows->setSpacing(0);
    dataRows->addWidget(buildCell(QStringLiteral("执业机构"), record.lawyerCoName, true));
    dataRows->addWidget(buildCell(QStringLiteral("执业证类别"), record.type, true));
    dataRows->addWidget(buildCell(QStringLiteral("执业证号"), record.certificateId, true));
    dataRows->addWidget(buildCell(QStringLiteral("发证机关"), record.authorName, true));
    // The last cell of the card has no divider under it.
    dataRows->addWidget(buildCell(
        QStringLiteral("发证日期"), DateUtil::formatDateStr(record.authorTime, QStringLiteral("yyyy-MM-dd")), false));
    rows->addWidget(data);
    // The reason card depends on the text alone, not on the status: a missing or empty reason
    // leaves it out.
    if (record.refuseReason && !record.refuseReason->isEmpty())
        rows->addWidget(buildFailReason(*record.refuseReason));
    // buildSubmit returns null for a pending record, and the scroll view is then given no bottom
    // widget.
    auto *body = new MyScrollView({ list }, {}, buildSubmit(model));
    body->setAutoFillBackground(true);
    body->setPalette(QPalette(kStatusGround));
    return body;
}

// Turns the record's raw status into the enum first, then takes both icon and label from it, so
// the two agree. The stretches on either side keep the pair in the middle.
QWidget *AuthQualificationStatusPage::buildAuthStatus(AuthQualificationModel *model)
{
    const CertificationStatus status = convertCertificationStatus(model->certificationInfo().status);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addStretch(1);
    auto *icon = new QLabel(row);
    // The prefix makes the icon name a Qt resource path. The pixel ratio is passed along so that
    // the 28 by 28 icon can be drawn sharply on a dense screen.
    icon->setPixmap(svgIcon(QStringLiteral(":/") + convertCertificationStatusIcon(status), QSize(28, 28), std::nullopt,
        devicePixelRatioF()));
    layout->addWidget(icon);
    auto *label = new QLabel(convertCertificationStatusLabel(status), row);
    label->setObjectName(QStringLiteral("authStatus"));
    AppStyle::setTextLook(label, Qt::black, 16, true);
    layout->addWidget(label);
    layout->addStretch(1);
    return row;
}

// The divider flag is false for the last cell of a card.
QWidget *AuthQualificationStatusPage::buildCell(const QString &label, const QString &value, bool divider)
{
    ListCellTitle::Options options;
    options.title = ListCellTitle::label(label);
    auto *shown = ListCellTitle::label(value, true);
    shown->setObjectName(QStringLiteral("cellValue"));
    // A small minimum lets a long value give way to its label instead of widening the page.
    shown->setMinimumWidth(20);
    // The value is read out together with its label, since alone it would not tell which cell it
    // belongs to.
    shown->setAccessibleName(label + QStringLiteral("：") + value);
    options.subtitle = shown;
    options.divider = divider;
    options.dividerInsets = QMargins(16, 0, 16, 0);
    return new ListCellTitle(options);
}

// The caller passes a reason that is not empty. The text wraps, so a long one makes the card
// taller, not wider.
QWidget *AuthQualificationStatusPage::buildFailReason(const QString &reason)
{
    auto *card = new RoundedCard(Qt::white, 5);
    card->setObjectName(QStringLiteral("reasonCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    auto *title = new QLabel(QStringLiteral("原因"), card);
    AppStyle::setTextLook(title, Qt::black, 14, true);
    column->addWidget(title);
    auto *text = new QLabel(reason, card);
    text->setObjectName(QStringLiteral("reason"));
    text->setWordWrap(true);
    AppStyle::setTextLook(text, AppStyle::secondaryText, 13);
    column->addWidget(text);
    return card;
}

// A pending record gets no button. A successful one may be changed and gets "变更认证"; each other
// status gets "重新认证". Both buttons do the same on a tap.
QWidget *AuthQualificationStatusPage::buildSubmit(AuthQualificationModel *model)
{
    const CertificationStatus status = convertCertificationStatus(model->certificationInfo().status);
    if (status == CertificationStatus::pending)
        return nullptr;
    auto *bar = new AppBottomButton(
        status == CertificationStatus::succeed ? QStringLiteral("变更认证") : QStringLiteral("重新认证"), true, [this] {
            // Read at the tap and not when the button is built, so a change to the stored user in
            // between counts. Without a stored user a default UserInfo stands in, and its field
            // goes to firstQualificationStep, which supplies the panel to open.
            const QString realName = SpHelper::getUserInfo().value_or(UserInfo {}).isRealNameAuthentication;
            MinePanels::replace(
                this, MinePanels::firstQualificationStep(realName), MinePanels::kQualificationTitle.toString());
        });
    bar->button()->setObjectName(QStringLiteral("reauth"));
    return bar;
}

#include "moc_auth_qualification_status_page.cpp"
