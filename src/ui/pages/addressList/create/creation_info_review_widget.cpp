/*
 * Shows a submitted application as a scrolling column: a waiting card, two headed groups of label
 * and value cells, and the service areas. The constructor creates the cells once from its own copy
 * of the application. placeGrids then deals them into as many columns as the width holds, and runs
 * again on each resize, moving the same cells instead of building new ones.
 */
#include "ui/pages/addressList/create/creation_info_review_widget.h"

#include "ui/pages/addressList/widget/page_views.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/text_cell.h"
#include "util/text_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor kReviewGrey = QColor::fromRgba(0xFF999999);

// The label doubles as the object name, which is how shownValue finds a cell, so labels must
// differ across both groups. A missing value shows as empty text. The cell has no parent until
// placeGrids adds it to a grid.
QWidget *reviewCell(const QString &label, const std::optional<QString> &value)
{
    TextCell::Options options;
    options.content = value.value_or(QString());
    options.contentColor = kReviewGrey;
    options.minHeight = 40;
    auto *cell = new TextCell(label, options);
    cell->setObjectName(label);
    return cell;
}

QLabel *reviewHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    AppStyle::setTextLook(label, Qt::black, 13);
    return label;
}

} // namespace

CreationInfoReviewWidget::CreationInfoReviewWidget(CompanyInfo companyInfo, QWidget *parent)
    : QWidget(parent)
    , m_companyInfo(std::move(companyInfo))
{
    setObjectName(QStringLiteral("CreationInfoReviewWidget"));
    // Refers to the member, since the constructor's parameter has already been moved from.
    const CompanyInfo &info = m_companyInfo;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 0);
    QScrollArea *scroll = whiteListArea(QStringLiteral("applicationUnderReview"));
    auto *content = new QWidget;
    // The scroll area paints its content with the content's own palette.
    content->setPalette(scroll->palette());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *waiting = new RoundedCard(Qt::white, 5, content);
    waiting->setFixedHeight(72);
    auto *waitingRow = new QHBoxLayout(waiting);
    waitingRow->setContentsMargins(16, 0, 16, 0);
    waitingRow->setSpacing(12);
    auto *clock = new QLabel(waiting);
    clock->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_clock.svg"), QSize(32, 32), std::nullopt, 2));
    waitingRow->addWidget(clock);
    auto *title = new QLabel(QStringLiteral("等待审核"), waiting);
    AppStyle::setTextLook(title, Qt::black, 16);
    waitingRow->addWidget(title);
    waitingRow->addStretch(1);
    column->addWidget(waiting);

    column->addWidget(reviewHeading(QStringLiteral("主体信息"), content));
    column->addSpacing(5);
    // The short name falls back to the full company name only when it is absent; one that is
    // present but empty is shown as empty.
    m_mainCells = { reviewCell(QStringLiteral("注册号："), info.socialCreditCode),
        reviewCell(QStringLiteral("机构名称："), info.companyName),
        reviewCell(QStringLiteral("机构简称："), info.nickName ? info.nickName : info.companyName),
        reviewCell(QStringLiteral("法定代表人姓名："), info.corporateName),
        reviewCell(QStringLiteral("法定代表人联系方式："), info.corporatePhone),
        reviewCell(QStringLiteral("身份证号："), info.corporateIdCard),
        reviewCell(QStringLiteral("证件有效期："), StringUtils::getYMDDay(info.corporateIdCardExpireDate)) };
    m_mainGrid = new QGridLayout;
    column->addLayout(m_mainGrid);
    column->addSpacing(20);
    column->addWidget(reviewHeading(QStringLiteral("超级管理员信息"), content));
    column->addSpacing(5);
    // An absent choice counts as the creator; only an explicit false names the legal
    // representative.
    const bool creator = info.selectedCurrentCreator.value_or(true);
    m_adminCells = { reviewCell(QStringLiteral("指定超级管理员："),
                         creator ? QStringLiteral("创建人") : QStringLiteral("法定代表人")),
        reviewCell(QStringLiteral("超管姓名："), info.adminName),
        reviewCell(QStringLiteral("超管身份证号："), info.adminIdCard),
        reviewCell(QStringLiteral("超管证件有效期："), StringUtils::getYMDDay(info.adminIdCardExpireDate)) };
    m_adminGrid = new QGridLayout;
    column->addLayout(m_adminGrid);
    column->addSpacing(20);
    column->addWidget(reviewHeading(QStringLiteral("服务区域"), content));
    column->addSpacing(12);
    auto *areas = new QLabel(info.serviceAreasName.value_or(QString()), content);
    areas->setObjectName(QStringLiteral("serviceAreasName"));
    AppStyle::setTextLook(areas, kReviewGrey, 13);
    areas->setWordWrap(true);
    column->addWidget(areas);
    column->addSpacing(4);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // Fills the two grids, empty until now, using the width the widget has at this moment; later
    // resizes correct the column count.
    placeGrids();
}

QString CreationInfoReviewWidget::shownValue(const QString &label) const
{
    // The cast below holds because reviewCell, which makes every cell in both lists, creates only
    // TextCell objects. An unknown label gives the same empty string as a cell without a value.
    for (QWidget *cell : m_mainCells + m_adminCells) {
        if (cell->objectName() == label)
            return static_cast<TextCell *>(cell)->contentLabel()->text();
    }
    return {};
}

void CreationInfoReviewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeGrids();
}

void CreationInfoReviewWidget::placeGrids()
{
    // The 40 is the outer layout's left and right margins of 20 each. A width of 40 plus twice
    // kCellWidth gives two columns, and one pixel less gives one. The lower bound of 1 also keeps
    // the division and remainder below from dividing by zero in a very narrow widget.
    const int columns = qMax(1, (width() - 40) / kCellWidth);
    // Most steps of a resize leave the count as it was, and then the cells stay where they are.
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (auto [grid, cells] : { std::pair { m_mainGrid, &m_mainCells }, std::pair { m_adminGrid, &m_adminCells } }) {
        // Every cell leaves its old position before any is placed again. removeWidget does not
        // delete the cell, and it does nothing on the first call, when the grid is still empty.
        for (QWidget *cell : *cells)
            grid->removeWidget(cell);
        grid->setHorizontalSpacing(20);
        grid->setVerticalSpacing(0);
        // Fills row by row: with the seven main cells in three columns, cell 4 lands in row 1,
        // column 1, and cell 6 alone in row 2, column 0.
        for (int i = 0; i < cells->size(); ++i)
            grid->addWidget(cells->at(i), i / columns, i % columns);
    }
}

#include "moc_creation_info_review_widget.cpp"
