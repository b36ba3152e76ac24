/*
 * Builds the certificate form from a table and sends it once its checks pass. The table's order
 * fixes the index of each line edit in m_fields, and the picker, the checks and the submission all
 * address fields by that index. The chosen photo is kept as a path, from which its card is
 * rebuilt. Code after a wait first checks that the page still exists.
 */
#include "ui/pages/mine/auth_qualification_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/keyboard_util.h"
#include "ui/dialog/date_picker_dialog.h"
#include "ui/pages/mine/auth_qualification_status_page.h"
#include "ui/pages/mine/view_model/auth_qualification_model.h"
#include "ui/pages/mine/widget/auth_widgets.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "util/date_util.h"
#include "util/event_bus.h"
#include "util/start_detached.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QColor kCertificateGround = QColor::fromRgba(0xFFF5F5F5);

// The label titles the field and the hint serves twice: as the placeholder and as the message when
// the field is empty.
struct CertificateField
{
    const char16_t *label;
    const char16_t *hint;
};

// In the order of the form and of the checks after the photo.
const CertificateField kCertificateFields[] = {
    { u"执业机构", u"请输入执业机构" },
    { u"执业证类别", u"请输入执业证类别" },
    { u"执业证号", u"请输入执业证号" },
    { u"发证机关", u"请输入发证机关" },
    { u"发证日期", u"请选择发证日期" },
};
// The index of the date's entry in the table above; it has to move with that entry, or the picker
// opens on another field.
constexpr int kAuthorTimeField = 4;

} // namespace

AuthQualificationPage::AuthQualificationPage(
    std::optional<QString> cardImageFrontUrl, std::optional<QString> cardImageAfterUrl, QWidget *parent)
    : QWidget(parent)
    , m_cardImageFrontUrl(std::move(cardImageFrontUrl))
    , m_cardImageAfterUrl(std::move(cardImageAfterUrl))
    , m_model(new AuthQualificationModel(this))
{
    setObjectName(QStringLiteral("AuthQualificationPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kCertificateGround));
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(12, 0, 12, 12);
    rows->setSpacing(12);
    rows->addWidget(AuthWidgets::buildProgressBar(2, QStringLiteral("上传执业资格证"), list));
    // A layout for the photo card alone, so a rebuilt card stays above the fields.
    m_photoHost = new QVBoxLayout;
    rows->addLayout(m_photoHost);

    auto *card = new RoundedCard(Qt::white, 5, list);
    auto *cells = new QVBoxLayout(card);
    cells->setContentsMargins(16, 0, 16, 8);
    cells->setSpacing(4);
    for (int i = 0; i < 5; ++i) {
        FormFieldOptions options;
        options.hint = QString::fromUtf16(kCertificateFields[i].hint);
        options.showStar = false;
        options.inputType = InputType::text;
        options.textLength = kFieldLength;
        // The date is chosen in a dialog; a tap on its field opens the picker.
        if (i == kAuthorTimeField)
            options.onTap = [this] { startDetached(chooseAuthorTime()); };
        const FormFieldItem item
            = buildVerticalTitleTextFieldItem(QString::fromUtf16(kCertificateFields[i].label), options);
        for (QWidget *view : item.views)
            cells->addWidget(view);
        // Appended in table order, so m_fields.at(i) belongs to kCertificateFields[i].
        m_fields.append(item.field);
    }
    rows->addWidget(card);
    auto *bottom = new AppBottomButton(QStringLiteral("提交"), true, [this] { startDetached(submit()); });
    m_submit = bottom->button();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MyScrollView({ list }, {}, bottom, this));
    KeyboardFocus::submitOnEnter(this, m_submit);
    buildAddBook();
}

AuthQualificationPage::~AuthQualificationPage()
{
    m_model->dispose();
}

void AuthQualificationPage::buildAddBook()
{
    // Null on the first call from the constructor, where delete does nothing; afterwards it
    // removes the old card before a new one shows the current path.
    delete m_photo;
    m_photo = AuthWidgets::buildPhotoCard(
        QStringLiteral("执业资格证书"), m_certificationImagePath, [this] { startDetached(chooseAuthBook()); });
    m_photoHost->addWidget(m_photo);
}

QCoro::Task<void> AuthQualificationPage::chooseAuthBook()
{
    LivePage<AuthQualificationPage> self(this);
    const std::optional<QString> path = co_await AuthWidgets::pickShrunkPhoto();
    if (!self || !path)
        co_return;
    m_certificationImagePath = path;
    buildAddBook();
}

QCoro::Task<void> AuthQualificationPage::chooseAuthorTime()
{
    // The keyboard is closed before the picker opens over the page.
    KeyboardUtil::closeKeyboard(this);
    LivePage<AuthQualificationPage> self(this);
    const std::optional<QDateTime> picked
        = co_await showCupertinoDatePicker(this, QString::fromUtf16(kCertificateFields[kAuthorTimeField].label));
    // Leaving the picker without a date keeps the text already in the field.
    if (!self || !picked)
        co_return;
    m_fields.at(kAuthorTimeField)->setText(DateUtil::formatDate(*picked, QStringLiteral("yyyy-MM-dd")));
}

// Stops at the first failure, so one message appears at a time. With a photo chosen, the first two
// fields filled and the next two empty, it shows "请输入执业证号" and returns false.
bool AuthQualificationPage::verifyParams() const
{
    if (!m_certificationImagePath) {
        LoadingOverlay::showInfo(QStringLiteral("请上传执业资格证书"));
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        // Blanks count as text: only an empty field fails.
        if (m_fields.at(i)->text().isEmpty()) {
            LoadingOverlay::showInfo(QString::fromUtf16(kCertificateFields[i].hint));
            return false;
        }
    }
    return true;
}

QCoro::Task<void> AuthQualificationPage::submit()
{
    // The pending test comes first, so a repeated tap during a submission neither checks the form
    // again nor shows a message.
    if (PendingSubmit::isPending(this) || !verifyParams())
        co_return;
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<AuthQualificationPage> self(this);
    // The arguments follow the model's order, not the form's: authority, date, the card's after
    // and front ids, number, photo, organisation and type. The photo path can be dereferenced
    // because verifyParams has passed and nothing was awaited since.
    const bool added = co_await m_model->addCertification(m_fields.at(3)->text(), m_fields.at(4)->text(),
        m_cardImageAfterUrl, m_cardImageFrontUrl, m_fields.at(2)->text(), *m_certificationImagePath,
        m_fields.at(0)->text(), m_fields.at(1)->text());
    // Ended before the checks below, so a failed submission leaves the form open to another try.
    submit->end();
    if (!self || !added)
        co_return;
    EventBus::instance().commit(QStringLiteral("userInfo"));
    // Listeners to the event may close this page while it is being announced, so it is checked
    // once more before it is replaced.
    if (!self)
        co_return;
    MinePanels::replace(this, new AuthQualificationStatusPage, MinePanels::kQualificationTitle.toString());
}

#include "moc_auth_qualification_page.cpp"
