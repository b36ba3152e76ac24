/*
 * Builds the two white cards that show how an application stands. One sets the state's title over
 * a time, with a picture at the right; the other sets a caption over the reason text. Title and
 * picture come from two switches on the same status, and both treat cancelled and revoked as one
 * state, as does the choice of time. Each card owns its labels and goes to the caller under the
 * parent it passed.
 */
#include "ui/pages/addressList/widget/review_status_card.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/timer_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ReviewCards {

QString statusTitle(CompanyReviewStatus status)
{
    switch (status) {
    case CompanyReviewStatus::underReview:
        return QStringLiteral("审核中");
    case CompanyReviewStatus::passed:
        return QStringLiteral("审核通过");
    case CompanyReviewStatus::rejected:
        return QStringLiteral("审核不通过");
    case CompanyReviewStatus::cancelled:
    case CompanyReviewStatus::revoked:
        break;
    }
    // Cancelled and revoked share this title. With no default case, a compiler can warn when a new
    // state is left out.
    return QStringLiteral("已取消");
}

namespace {

QString statusPicture(CompanyReviewStatus status)
{
    switch (status) {
    case CompanyReviewStatus::underReview:
        return QStringLiteral(":/assets/images/review_under.svg");
    case CompanyReviewStatus::passed:
        return QStringLiteral(":/assets/images/review_passed.svg");
    case CompanyReviewStatus::rejected:
        return QStringLiteral(":/assets/images/review_rejected.svg");
    case CompanyReviewStatus::cancelled:
    case CompanyReviewStatus::revoked:
        break;
    }
    // The grouping has to match statusTitle, or a card would pair one state's title with another's
    // picture.
    return QStringLiteral(":/assets/images/review_cancelled.svg");
}

RoundedCard *whiteResultCard(QWidget *parent)
{
    return new RoundedCard(Qt::white, 5, parent);
}

} // namespace

QWidget *buildStatusCard(CompanyReviewStatus status, const Times &times, QWidget *parent)
{
    auto *card = whiteResultCard(parent);
    card->setObjectName(QStringLiteral("statusCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 16, 20, 16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(15);
    const QString title = statusTitle(status);
    auto *titleLabel = new QLabel(title, card);
    titleLabel->setObjectName(QStringLiteral("statusTitle"));
    AppStyle::setTextLook(titleLabel, Qt::black, 16);
    // Equal stretches above and below keep the two texts centred against the taller picture.
    texts->addStretch(1);
    texts->addWidget(titleLabel);
    QLabel *time = nullptr;
    if (status == CompanyReviewStatus::underReview) {
        auto *waiting = new TimerText(QStringLiteral("等待时间："), times.created, card);
        // Refreshed before the card's accessible name reads the label's text further down.
        waiting->refresh();
        time = waiting;
    } else {
        const bool cancelled = status == CompanyReviewStatus::cancelled || status == CompanyReviewStatus::revoked;
        const QString label = cancelled ? QStringLiteral("取消时间：") : QStringLiteral("审核时间：");
        // A missing time leaves the caption alone: passed without a reviewed time shows just
        // "审核时间：".
        time = new QLabel(label + (cancelled ? times.cancelled : times.reviewed).value_or(QString()), card);
    }
    time->setObjectName(QStringLiteral("statusTime"));
    AppStyle::setTextLook(time, AppStyle::secondaryText, 13);
    texts->addWidget(time);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto *picture = new QLabel(card);
    picture->setPixmap(svgIcon(statusPicture(status), QSize(92, 92), std::nullopt, 2));
    picture->setFixedSize(92, 92);
    row->addWidget(picture);
    // Built last, since it joins the title to the finished time text, as in "审核通过，审核时间：" and the
    // time.
    card->setAccessibleName(title + QStringLiteral("，") + time->text());
    return card;
}

QWidget *buildReasonCard(const std::optional<QString> &reason, QWidget *parent)
{
    auto *card = whiteResultCard(parent);
    card->setObjectName(QStringLiteral("reasonCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(8);
    auto *caption = new QLabel(QStringLiteral("原因"), card);
    AppStyle::setTextLook(caption, AppStyle::secondaryText, 13);
    // Without a reason the card still appears, its caption over an empty text.
    auto *text = new QLabel(reason.value_or(QString()), card);
    text->setObjectName(QStringLiteral("reason"));
    AppStyle::setTextLook(text, Qt::black, 13);
    // Wrapping lets a long reason grow downwards instead of widening the card.
    text->setWordWrap(true);
    column->addWidget(caption);
    column->addWidget(text);
    return card;
}

} // namespace ReviewCards
