#include "ui/dialog/user_agree_dialog.h"

#include "config/build_config.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/rounded_card.h"

#include "ui/util/utils.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QCoro::Task<std::optional<bool>> agreeResult(ModalOverlay *dialog)
{
    const QVariant value = co_await ModalOverlay::wait(dialog);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toBool();
}
} // namespace

UserAgreeDialog::UserAgreeDialog(QWidget *host)
    : ModalOverlay(host)
    , m_sheet(new RoundedCard(Qt::white, 0, this))
{
    // Only its two buttons answer it: a stray click beside the sheet or the
    // back action must not end the program on its first start.
    setDismissible(false);
    m_sheet->setCornerRadii(30, 30, 0, 0);
    const QString name = buildConfig().appName;
    auto *column = new QVBoxLayout(m_sheet);
    column->setContentsMargins(28, 28, 28, 30);
    column->setSpacing(0);

    auto *heading = new QLabel(QStringLiteral("感谢使用") + name + QStringLiteral("APP"));
    setTitle(heading->text());
    AppStyle::setTextLook(heading, Qt::black, 13);
    column->addWidget(heading, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addSpacing(24);

    const QString link = QStringLiteral("<a href=\"%1\" style=\"color:#62B9F6; text-decoration:none\">%2</a>");
    const QString text
        = (QStringLiteral("感谢您使用") + name
              + QStringLiteral("APP，我们将按照法律法规要求，采取严格的安全保护措施，保护你的个人隐私信息。在使用")
              + name + QStringLiteral("提供的服务时，请详细阅读"))
              .toHtmlEscaped()
        + link.arg(QStringLiteral("user"), QStringLiteral("《用户协议》")) + QStringLiteral(" ")
        + link.arg(QStringLiteral("privacy"), QStringLiteral("《隐私政策》。"))
        + QStringLiteral("如您同意我们的政策内容，请点击同意并继续使用我们提供的服务。");
    m_paragraph = new QLabel(text);
    m_paragraph->setObjectName(QStringLiteral("agreementText"));
    m_paragraph->setTextFormat(Qt::RichText);
    m_paragraph->setWordWrap(true);
    m_paragraph->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    AppStyle::setTextLook(m_paragraph, AppStyle::secondaryText, 12);
    connect(m_paragraph, &QLabel::linkActivated, this, [](const QString &which) {
        startDetached(Utils::launchWebURL(
            which == QLatin1String("user") ? buildConfig().userAgreementUrl() : buildConfig().privacyAgreementUrl()));
    });
    column->addWidget(m_paragraph);
    column->addSpacing(24);

    MyButton::Options refuse;
    refuse.text = QStringLiteral("不同意");
    refuse.fontSize = 13;
    refuse.height = 42;
    refuse.radius = 22;
    refuse.textColor = AppStyle::argb(0xFFBBBBBB);
    refuse.backgroundColor = QColor(Qt::white);
    refuse.borderSide = QPen(AppStyle::argb(0x1A000000), 1);
    refuse.onTap = [this] { finish(false); };
    MyButton::Options agree;
    agree.text = QStringLiteral("同意并继续");
    agree.fontSize = 13;
    agree.height = 42;
    agree.radius = 22;
    agree.onTap = [this] { finish(true); };
    m_refuse = new MyButton(std::move(refuse));
    m_agree = new MyButton(std::move(agree));
    auto *row = new QHBoxLayout;
    row->setSpacing(30);
    row->addWidget(m_refuse, 1);
    row->addWidget(m_agree, 1);
    column->addLayout(row);
}

QCoro::Task<std::optional<bool>> UserAgreeDialog::show(QWidget *context)
{
    auto *dialog = new UserAgreeDialog(context->window());
    dialog->open();
    return agreeResult(dialog);
}

void UserAgreeDialog::layoutContent()
{
    const int w = width();
    const int h
        = m_sheet->layout()->hasHeightForWidth() ? m_sheet->layout()->heightForWidth(w) : m_sheet->sizeHint().height();
    m_sheet->setGeometry(0, height() - h, w, h);
}

#include "moc_user_agree_dialog.cpp"
