/*
 * Takes a copy of a case-index entry, lets the user change its area and count, and sends the
 * result to CaseIndexRegisterModel::saveCaseIndex. chooseArea() fills m_chain, the records from
 * the province downwards, and shows their names in m_address; submit() later takes the area from
 * m_chain, or from the entry when no new one was picked. Both are coroutines started detached from
 * the widgets' callbacks, so they test a LivePage after a co_await before they touch the page
 * again.
 */
#include "ui/pages/mine/case_index/case_index_edit_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/keyboard_util.h"
#include "ui/dialog/progress_dialog.h"
#include "ui/dialog/show_address_selected.h"
#include "ui/pages/mine/view_model/case_index_register_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/router/organisation_scope.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor kEditGroundColor = QColor::fromRgba(0xFFF5F5F5);

// Gives "A-B", or "A-B-C" with a county. Without a province or a city the text is empty, which
// submit() takes as no area chosen.
QString areaText(const CaseIndexInfo &entry)
{
    if (!entry.province || !entry.city)
        return {};
    QString text = *entry.province + QLatin1Char('-') + *entry.city;
    if (entry.county)
        text += QLatin1Char('-') + *entry.county;
    return text;
}

// Digits only as typed, so a lenient reading: leading zeros drop, anything
// else counts as 0.
int leniently(const QString &text)
{
    // Empty text does not parse either, so it reads as 0 and stops at the count check in submit().
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

CaseIndexEditPage::CaseIndexEditPage(CaseIndexInfo caseIndexInfo, QWidget *parent)
    : QWidget(parent)
    , m_caseIndexInfo(std::move(caseIndexInfo))
    , m_model(new CaseIndexRegisterModel({}, {}, this))
{
    // Its requests carry no organisation.
    OrganisationScope::markPersonal(this);
    setObjectName(QStringLiteral("CaseIndexEditPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kEditGroundColor));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(kEditGroundColor));
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(12, 12, 12, 12);
    auto *card = new RoundedCard(Qt::white, 5, content);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 0, 16, 12);
    cardColumn->setSpacing(4);

    FormFieldOptions area;
    area.hint = QStringLiteral("请选择接单地区");
    area.onTap = [this] { startDetached(chooseArea()); };
    const FormFieldItem areaItem = buildVerticalTitleTextFieldItem(QStringLiteral("接单地区"), area);
    for (QWidget *view : areaItem.views)
        cardColumn->addWidget(view);
    m_address = areaItem.field;
    m_address->setText(areaText(m_caseIndexInfo));

    FormFieldOptions amount;
    amount.inputType = InputType::number;
    amount.textLength = kCountLength;
    const FormFieldItem amountItem = buildVerticalTitleTextFieldItem(QStringLiteral("可立案件数"), amount);
    for (QWidget *view : amountItem.views)
        cardColumn->addWidget(view);
    m_amount = amountItem.field;
    // A count of 0 leaves the field empty, since submit() would refuse a 0 anyway.
    if (m_caseIndexInfo.reportNum != 0)
        m_amount->setText(QString::number(m_caseIndexInfo.reportNum));
    contentColumn->addWidget(card);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto *bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(Qt::white));
    auto *barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(16, 10, 16, 10);
    MyButton::Options button;
    button.key = QStringLiteral("confirm");
    button.text = QStringLiteral("确认");
    button.fontSize = 15;
    button.onTap = [this] { startDetached(submit()); };
    m_confirm = new MyButton(button, bar);
    barLayout->addWidget(m_confirm);
    column->addWidget(bar);
    KeyboardFocus::submitOnEnter(this, m_confirm);
}

CaseIndexEditPage::~CaseIndexEditPage()
{
    // The model is a child of this page, so it is still alive here; the base destructor deletes it
    // afterwards.
    m_model->dispose();
}

QCoro::Task<void> CaseIndexEditPage::chooseArea()
{
    // The page can be destroyed while either co_await below is suspended, so self is tested after
    // both, before any member is used.
    LivePage<CaseIndexEditPage> self(this);
    QPointer<CaseIndexRegisterModel> model = m_model;
    QList<AddressInfo> areas;
    try {
        // Captures the model and not the page, so the load itself does not depend on the page's
        // members.
        std::function<QCoro::Task<QList<AddressInfo>>()> load = [model] { return model->getOwnArea(); };
        areas = co_await showProgressDialog<QList<AddressInfo>>(std::move(load));
    } catch (...) {
        // The overlay has closed; nothing more is shown.
        co_return;
    }
    if (!self)
        co_return;
    if (areas.isEmpty()) {
        LoadingOverlay::showError(QStringLiteral("未查询到机构服务区域"));
        co_return;
    }
    const std::optional<QList<AddressInfo>> chosen
        = co_await showAddressSelected(MinePanels::host(this), QStringLiteral("接单地区"), areas);
    // A dismissed or empty choice leaves the earlier chain and text as they were.
    if (!self || !chosen || chosen->isEmpty())
        co_return;
    // The chain and the text change together: submit() checks the text for presence but saves the
    // records.
    m_chain = *chosen;
    QStringList names;
    for (const AddressInfo &record : m_chain)
        names.append(record.text.value_or(QString()));
    m_address->setText(names.join(QLatin1Char('-')));
}

QCoro::Task<void> CaseIndexEditPage::submit()
{
    if (PendingSubmit::isPending(this))
        co_return;
    if (m_address->text().isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请选择接单地址"));
        co_return;
    }
    const int count = leniently(m_amount->text());
    if (count <= 0) {
        LoadingOverlay::showInfo(QStringLiteral("请输入可立案件数"));
        co_return;
    }
    KeyboardUtil::closeKeyboard(this);
    AddressInfo province;
    AddressInfo city;
    std::optional<AddressInfo> county;
    // With no new pick the chain is empty and the entry's own ids and names are sent back, so
    // changing the count alone keeps the area.
    if (m_chain.size() < 2) {
        province = AddressInfo(m_caseIndexInfo.provinceId, m_caseIndexInfo.province);
        city = AddressInfo(m_caseIndexInfo.cityId, m_caseIndexInfo.city);
        // The county stays unset when the entry has neither an id nor a name for it, instead of
        // going out as an empty record.
        if (m_caseIndexInfo.countyId || m_caseIndexInfo.county)
            county = AddressInfo(m_caseIndexInfo.countyId, m_caseIndexInfo.county);
    } else {
        province = m_chain.at(0);
        city = m_chain.at(1);
        // A chain of three gives province, city and county; a chain of two leaves the county
        // unset.
        if (m_chain.size() > 2)
            county = m_chain.at(2);
    }
    LivePage<CaseIndexEditPage> self(this);
    // The spinner through the guard, not showProgressDialog: handing that a
    // lambda that captured the area records freed a captured name twice (GCC 12).
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    // Month, count and year are plain ints here, so swapping them would still compile; the count
    // goes between the other two.
    QCoro::Task<bool> saving = m_model->saveCaseIndex(city, county, m_caseIndexInfo.id, province,
        int(m_caseIndexInfo.reportMonth), count, int(m_caseIndexInfo.reportYear));
    const bool saved = co_await std::move(saving);
    // Ends the spinner before the page is tested, so it also goes when the page has closed
    // meanwhile. The guard sits in the coroutine's frame, not in the page.
    submit->end();
    if (!self)
        co_return;
    if (saved) {
        // Said once the panel has closed, over what stays.
        RightWindow::closeWith(this, true);
        LoadingOverlay::showSuccess(QStringLiteral("登记成功"));
    } else {
        LoadingOverlay::showError(QStringLiteral("登记失败"));
    }
}

#include "moc_case_index_edit_page.cpp"
