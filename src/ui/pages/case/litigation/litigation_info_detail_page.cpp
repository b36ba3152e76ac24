/*
 * Lays out the particulars of a case as titled sections of label and value cells, in as many
 * columns as the width takes. The case is first flattened into sections that hold just the values
 * present; arrange() then cuts these into lines, a title or one row of cells, and the lazy column
 * asks for the height and the widget of a line by its number. Lines refer to sections by position,
 * so new sections need the lines built anew before a line is asked for. Cells paint themselves and
 * shorten long values to two lines.
 */
#include "ui/pages/case/litigation/litigation_info_detail_page.h"

#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/lazy_column.h"
#include "util/text_util.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace litigation_info_detail {

constexpr int kSideMargin = 20;

using Rows = QList<ReviewMaterialRow>;
using Text = std::optional<QString>;
using Number = std::optional<double>;

// Each kind appends its row only when the value is present.
void text(Rows &rows, const char16_t *label, const Text &value)
{
    // An empty string counts as present and gives a row with the label alone.
    if (value)
        rows.append({ QString::fromUtf16(label), *value });
}

void date(Rows &rows, const char16_t *label, const Text &value)
{
    if (value)
        rows.append({ QString::fromUtf16(label), StringUtils::getYMDDay(value) });
}

void money(Rows &rows, const char16_t *label, const Number &value)
{
    // Shares the list page's amountText(), so a change of format there shows here too.
    if (value)
        rows.append({ QString::fromUtf16(label), LitigationListPage::amountText(*value) });
}

void rate(Rows &rows, const char16_t *label, const Number &value)
{
    // The number goes before the percent sign as it is, not multiplied by 100: 0.05 reads as five
    // hundredths of a percent.
    if (value)
        rows.append({ QString::fromUtf16(label), StringUtils::plainNumber(*value) + u'%' });
}

void suffixed(Rows &rows, const char16_t *label, const Text &value, const QString &suffix)
{
    if (value)
        rows.append({ QString::fromUtf16(label), *value + suffix });
}

void periods(Rows &rows, const char16_t *label, const Text &value)
{
    // A value of "12" reads "12期".
    suffixed(rows, label, value, QStringLiteral("期"));
}

void sex(Rows &rows, const char16_t *label, const Text &value)
{
    // Other codes, and an unset value, give no row at all.
    if (value == QLatin1String("1"))
        rows.append({ QString::fromUtf16(label), QStringLiteral("男") });
    else if (value == QLatin1String("2"))
        rows.append({ QString::fromUtf16(label), QStringLiteral("女") });
}

QFont cellFont()
{
    // Made at first use and then shared by the cells. It can't be a namespace constant, since
    // fonts need the application object, which doesn't exist yet when those are set up.
    static const QFont font = AppStyle::font(12);
    return font;
}

int titleHeight()
{
    // The font size must stay the one sectionTitle() sets, as the line gets its height from here
    // before its label exists. Text 20 high gives 20 + 2 × 20 = 60.
    static const int height = QFontMetrics(AppStyle::font(15)).height() + 2 * kSideMargin;
    return height;
}

QWidget *sectionTitle(const QString &title)
{
    auto *label = new QLabel(title);
    label->setObjectName(QStringLiteral("sectionTitle"));
    label->setTextFormat(Qt::PlainText);
    // The same side margins as the rows in createLine(), so titles and cells start at one edge.
    label->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AppStyle::setTextLook(label, Qt::black, 15);
    return label;
}

} // namespace litigation_info_detail

LitigationInfoDetailPage::LitigationInfoDetailPage(const CaseInfoDetail &infoDetail, QWidget *parent)
    : QWidget(parent)
    , m_infoDetail(infoDetail)
    , m_sections(sections(infoDetail))
{
    setObjectName(QStringLiteral("LitigationInfoDetailPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The three callbacks give a line's height, its widget, and the number of lines after a change
    // of width. The first two read m_lines, so they are good only for line numbers from the latest
    // arrange().
    m_column = new LazyColumn({ [this](int line, int) {
                                   return m_lines.at(line).first < 0 ? litigation_info_detail::titleHeight()
                                                                     : kCellHeight;
                               },
        [this](int line) { return createLine(line); }, [this](int width) { return arrange(width); } });
    m_column->setObjectName(QStringLiteral("detailGrid"));
    // Scrollable at any length, as one would expect of the pane.
    m_column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(m_column);
    redraw();
}

void LitigationInfoDetailPage::setInfoDetail(const CaseInfoDetail &infoDetail)
{
    // Until redraw() has run, m_lines still describes the old sections and may point past the end
    // of the new ones, so nothing may ask for a line in between.
    m_infoDetail = infoDetail;
    m_sections = sections(infoDetail);
    redraw();
}

void LitigationInfoDetailPage::redraw()
{
    // No layout has 0 columns, so arrange() is made to rebuild the lines even at an unchanged
    // width. Otherwise it would return -1 and the lines of the old sections would stay.
    m_columns = 0;
    m_column->reset(arrange(0));
}

int LitigationInfoDetailPage::arrange(int)
{
    // The columns follow the whole width given to the page, scroll bar included.
    const int columns = adaptiveColumnCount(m_column ? m_column->width() : width(), kCellWidth);
    // A change of width that keeps the number of columns needs no new lines, because the row
    // layouts stretch their cells. -1 says so, as against a new line count.
    if (columns == m_columns)
        return -1;
    m_columns = columns;
    m_lines.clear();
    // A section of 7 rows in 3 columns becomes the lines -1 (its title), 0, 3 and 6, each number
    // being the first row on the line. The step needs at least one column, or the inner loop would
    // not end.
    for (qsizetype section = 0; section < m_sections.size(); ++section) {
        m_lines.append({ int(section), -1 });
        for (qsizetype first = 0; first < m_sections.at(section).rows.size(); first += columns)
            m_lines.append({ int(section), int(first) });
    }
    return int(m_lines.size());
}

QWidget *LitigationInfoDetailPage::createLine(int index) const
{
    using namespace litigation_info_detail;
    // The line was cut with the present m_columns, which is why the same number serves below to
    // find where its cells end.
    const Line line = m_lines.at(index);
    const LitigationInfoSection &section = m_sections.at(line.section);
    if (line.first < 0)
        return sectionTitle(section.title);
    auto *row = new QWidget;
    auto *cells = new QHBoxLayout(row);
    cells->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    cells->setSpacing(10);
    // With 7 rows in 3 columns the line starting at 6 gets one filled cell and two blank ones.
    for (int i = line.first; i < line.first + m_columns; ++i) {
        // Empty places keep the last row's cells as wide as the others.
        QWidget *cell = i < section.rows.size()
            ? new LitigationInfoCell(section.rows.at(i).label, section.rows.at(i).value)
            : new QWidget;
        cells->addWidget(cell, 1);
    }
    return row;
}

LitigationInfoCell::LitigationInfoCell(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
{
    setFont(litigation_info_detail::cellFont());
    // The cell paints its text instead of holding labels, so a screen reader has nothing to read
    // unless told here. It gets the value in full, also where the painted one is shortened.
    AppStyle::setAccessible(this, label + value, QAccessible::StaticText);
}

int LitigationInfoCell::labelWidth() const
{
    // Measured once, when first needed. The result stands as long as the label and the font set in
    // the constructor do; a later change of either would have to reset it.
    if (m_labelWidth < 0)
        m_labelWidth = QFontMetrics(font()).horizontalAdvance(m_label);
    return m_labelWidth;
}

// Gives the value as it fits the space beside the label: whole on one line, whole on two, or cut
// with an ellipsis. The result is kept for the width it was worked out for.
QString LitigationInfoCell::shownValue() const
{
    // At least 1, so that the measuring below has a real width even when the label fills the cell.
    const int width = std::max(1, this->width() - labelWidth());
    // A repaint at the same width ends here, which spares the repeated measuring of a long value.
    if (width == m_shownWidth)
        return m_shown;
    m_shownWidth = width;
    const QFontMetrics metrics(font());
    // Most values (dates, amounts) fit on one line: no wrapping to work out.
    if (m_valueWidth < 0)
        m_valueWidth = metrics.horizontalAdvance(m_value);
    if (m_valueWidth <= width) {
        m_shown = m_value;
        return m_shown;
    }
    const int limit = metrics.lineSpacing() * 2;
    const auto fits = [&](const QString &text) {
        // Must wrap as paintEvent() does, or a text found to fit could take a third line when
        // drawn. The great height of the rectangle keeps it from bounding the measure.
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWrapAnywhere, text).height() <= limit;
    };
    if (fits(m_value)) {
        m_shown = m_value;
        return m_shown;
    }
    // The longest start that fits with the ellipsis, found by halving.
    qsizetype low = 0;
    // The whole value has just failed, so at least one character has to go. It can't be empty
    // here, as an empty one fits on one line.
    qsizetype high = m_value.size() - 1;
    while (low < high) {
        // Rounded up, since with low 12 and high 13 rounding down would give 12 again and not end.
        // For 20 characters of which 12 fit, it tries 10 (fits), 15 (no), 12 (fits) and 13 (no),
        // and stops at 12.
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(m_value.left(middle) + QChar(0x2026)))
            low = middle;
        else
            high = middle - 1;
    }
    m_shown = m_value.left(low) + QChar(0x2026);
    return m_shown;
}

void LitigationInfoCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int labelRight = labelWidth();
    painter.setPen(AppStyle::secondaryText);
    painter.drawText(QRect(0, 0, labelRight, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    painter.setPen(Qt::black);
    // Starts right at the label's end, in the width that shownValue() measured for. The painter
    // takes over the widget's font, the one used for measuring.
    painter.drawText(QRect(labelRight, 0, width() - labelRight, height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere, shownValue());
}

QList<LitigationInfoSection> LitigationInfoDetailPage::sections(const CaseInfoDetail &infoDetail)
{
    QList<LitigationInfoSection> all;
    // A section without rows is dropped with its title, so a title line is followed by at least
    // one row of cells.
    const auto add = [&all](const QString &title, const QList<ReviewMaterialRow> &rows) {
        if (!rows.isEmpty())
            all.append({ title, rows });
    };
    add(QStringLiteral("债权方"), creditorInformation(infoDetail));
    const QList<QList<ReviewMaterialRow>> debtors = debtorInformation(infoDetail);
    // The number is the debtor's place in the case, not a count of the sections shown. The first
    // has none and the next is "债务人2", even if the first is left out for want of values.
    for (qsizetype i = 0; i < debtors.size(); ++i)
        add(i == 0 ? QStringLiteral("债务人") : QStringLiteral("债务人") + QString::number(i + 1), debtors.at(i));
    add(QStringLiteral("担保人"), guarantorInformation(infoDetail));
    add(QStringLiteral("债务信息"), debtInformation(infoDetail));
    return all;
}

QList<ReviewMaterialRow> LitigationInfoDetailPage::creditorInformation(const CaseInfoDetail &d)
{
    using namespace litigation_info_detail;
    Rows rows;
    text(rows, u"公司名称：", d.creditorName);
    text(rows, u"公司地址：", d.creditorAddress);
    text(rows, u"法人代表：", d.creditorLegalPerson);
    text(rows, u"法人代表职务：", d.creditorLegalPersonPosition);
    text(rows, u"联系方式：", d.creditorLegalPersonTel);
    return rows;
}

QList<QList<ReviewMaterialRow>> LitigationInfoDetailPage::debtorInformation(const CaseInfoDetail &d)
{
    using namespace litigation_info_detail;
    QList<Rows> all;
    for (const Debtor &debtor : d.debtorDtoList) {
        Rows rows;
        text(rows, u"姓名：", debtor.debtorName);
        sex(rows, u"性别：", debtor.debtorSex);
        text(rows, u"民族：", debtor.debtorNation);
        date(rows, u"出生年月：", debtor.debtorBirthday);
        text(rows, u"身份证号：", debtor.debtorIdCard);
        text(rows, u"身份证地址：", debtor.debtorAddressIdCard);
        text(rows, u"居住地址：", debtor.debtorAddress);
        text(rows, u"联系方式：", debtor.debtorPhone);
        text(rows, u"管辖地：", debtor.debtorDomicile);
        // Added even when empty: sections() numbers the debtors by their place in this list, and
        // leaving one out would renumber those after it.
        all.append(rows);
    }
    return all;
}

// Person and guarantee company share one section. Which of the two shows, or both, follows from
// the values that are set.
QList<ReviewMaterialRow> LitigationInfoDetailPage::guarantorInformation(const CaseInfoDetail &d)
{
    using namespace litigation_info_detail;
    Rows rows;
    text(rows, u"姓名：", d.guarantorName);
    sex(rows, u"性别：", d.guarantorSex);
    date(rows, u"出生年月：", d.guarantorBirthday);
    text(rows, u"民族：", d.guarantorNation);
    text(rows, u"身份证号：", d.guarantorIdCard);
    text(rows, u"身份证地址：", d.guarantorAddress);
    text(rows, u"联系方式：", d.guarantorPhone);
    text(rows, u"担保公司名称：", d.guaranteeCompanyName);
    text(rows, u"企业信用代码：", d.guaranteeCreditCode);
    text(rows, u"担保合同号：", d.guaranteeContractNo);
    text(rows, u"法人代表人姓名：", d.guaranteeLegalPersonName);
    text(rows, u"法人代表人电话：", d.guaranteeLegalPersonMobile);
    text(rows, u"担保公司地址：", d.guaranteeAddress);
    text(rows, u"担保公司电话：", d.guaranteeTelephone);
    return rows;
}

// One list serves loans, credit cards, instalments and vehicle leases. Nothing here looks at the
// kind of case: a row shows if its value is there. The order of the calls is the order of the
// cells, left to right and then down, so a new field goes where it should be read, through the
// helper for its kind of value.
QList<ReviewMaterialRow> LitigationInfoDetailPage::debtInformation(const CaseInfoDetail &d)
{
    using namespace litigation_info_detail;
    Rows rows;
    text(rows, u"债务合同编号：", d.debtContractNo);
    date(rows, u"签约日期：", d.contractSignDate);
    money(rows, u"借款本金：", d.loadAmount);
    money(rows, u"欠款本金：", d.debtAmount);
    money(rows, u"剩余未还本金：", d.remainingOutstandingPrincipal);
    money(rows, u"起诉金额：", d.sueAmount);
    date(rows, u"申请时间：", d.applicationTime);
    date(rows, u"逾期时间：", d.overdueTime);
    date(rows, u"借款日期：", d.borrowingDate);
    date(rows, u"借款到期时间：", d.expirationDate);
    date(rows, u"担保日期：", d.guaranteeDate);
    money(rows, u"减免金额：", d.reduceAmount);
    date(rows, u"债权转让时间：", d.delegationNominalDate);
    date(rows, u"最后一次还款时间：", d.lastRepaymentTime);
    money(rows, u"代偿金额：", d.compensationAmount);
    money(rows, u"代偿利息：", d.compensationInterest);
    money(rows, u"代偿罚息：", d.compensationInterestPenalty);
    date(rows, u"代偿日期：", d.compensationTime);
    rate(rows, u"利息利率：", d.interestRate);
    money(rows, u"利息金额：", d.interestAmount);
    rate(rows, u"罚息利率：", d.penaltyInterestRate);
    money(rows, u"罚息金额：", d.penaltyInterestAmount);
    rate(rows, u"违约金利率：", d.damagesInterestRate);
    money(rows, u"违约金：", d.liquidatedDamages);
    money(rows, u"滞纳金：", d.lateFee);
    rate(rows, u"贷后管理费利率：", d.postLoanManagementFeeInterestRate);
    money(rows, u"贷后管理费金额：", d.postLoanManagementFeeInterestAmount);
    rate(rows, u"复利率：", d.compoundInterestRate);
    money(rows, u"复利：", d.compoundInterest);
    rate(rows, u"融资服务费率：", d.financingServiceRate);
    money(rows, u"融资服务费：", d.financingServiceFee);
    money(rows, u"附加金额：", d.additionalFees);
    text(rows, u"信用卡卡号：", d.creditCardNumber);
    periods(rows, u"分期期数：", d.instalmentsNum);
    money(rows, u"分期总金额：", d.totalInstallmentAmount);
    money(rows, u"首期金额：", d.initialAmount);
    money(rows, u"首期手续费：", d.initialHandlingFee);
    money(rows, u"每期金额：", d.everyPeriodAmount);
    money(rows, u"每期手续费：", d.processingFeePerPeriod);
    rate(rows, u"手续费率：", d.commissionRate);
    money(rows, u"手续费总额：", d.totalHandlingFee);
    periods(rows, u"已还期数：", d.numberOfRepayments);
    money(rows, u"已还金额：", d.paidUpLoan);
    money(rows, u"已还本金：", d.principalRepaid);
    money(rows, u"未付租金：", d.rentArrears);
    // A percentage, as the service's record has always shown it.
    rate(rows, u"车辆残值：", d.vehicleResidualValue);
    money(rows, u"欠款与物品差额：", d.arrearsGoodsBalance);
    money(rows, u"厂商指导价：", d.guidePrice);
    date(rows, u"签订日期：", d.signingDate);
    date(rows, u"截止日期：", d.closingDate);
    // A value of "36" reads "36（月）".
    suffixed(rows, u"租赁期限：", d.leaseTerm, QStringLiteral("（月）"));
    money(rows, u"首付金额：", d.downPaymentAmount);
    money(rows, u"每月租金：", d.periodRental);
    date(rows, u"购买车辆日期：", d.vehiclePurchaseDate);
    date(rows, u"租赁移交清单时间：", d.leaseHandoverListTime);
    periods(rows, u"已支付期数：", d.paidPeriodsNum);
    money(rows, u"支付期数租金：", d.paidPeriodsRent);
    date(rows, u"收回车辆时间：", d.reclaimVehicleTime);
    date(rows, u"处置车辆时间：", d.handleVehicleTime);
    money(rows, u"处置金额：", d.vehicleDisposalAmount);
    money(rows, u"逾期租金：", d.overdueRent);
    text(rows, u"车架号：", d.frameNumber);
    text(rows, u"车牌号：", d.carNumber);
    text(rows, u"车型：", d.carType);
    text(rows, u"发动机号：", d.engineNumber);
    money(rows, u"客户实际租金：", d.clientActualRent);
    // Free text, so the likeliest to be cut to two lines by the cell; its accessible text still
    // has it whole.
    text(rows, u"备注：", d.remark);
    return rows;
}

#include "moc_litigation_info_detail_page.cpp"
