/*
 * Lists repayments as painted cards under a search strip that is a real text field in the list's
 * first row. StripThenRows puts the strip's row before the model's rows and shifts row numbers
 * between the two. When the model changes, followStrip() shows or hides that row and builds the
 * field if the row has none. Submitting the field runs search(), which stores the name in the
 * model and reloads. The typed text is kept in the page, because the field is lost whenever its
 * row goes.
 */
#include "ui/pages/mine/company/company_repayment_detail_page.h"

#include "ui/pages/mine/company/view_model/company_repayment_detail_model.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace company_repayment_detail_page {

constexpr int kSearchHeight = 50;
// Fixed, while paintCard() measures its blocks from the fonts. Gaps and insets take 67 of it (10
// above, 24 in the title, 1 between, 32 in the body), which leaves 121 for the five lines of text;
// a new line or gap needs a new height here.
constexpr int kCardHeight = 188;

// Takes a guarded copy of the pointer, since the retry callback can outlast the model.
QCoro::Task<void> refresh(QPointer<CompanyRepaymentDetailModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

// A card: two white blocks 1 apart, inset 16 at the sides and 10 below the
// card above; their contents 14 and 10 in.
constexpr int kSide = 16;
constexpr int kAbove = 10;
constexpr int kInsetX = 14;
constexpr int kInsetY = 10;

// Measured from the font itself, so the blocks grow with the font the platform provides.
int lineHeight(qreal size, bool bold = false)
{
    return QFontMetrics(AppStyle::font(size, bold)).height();
}

// Two insets, the bold debtor line, a gap of 4 and the creditor line: with lines of 20 and 16 that
// is 20 + 20 + 4 + 16 = 60.
int titleBlockHeight()
{
    return 2 * kInsetY + lineHeight(15, true) + 4 + lineHeight(12);
}

// Three amount lines with two gaps of 6: with lines of 18 that is 20 + 54 + 12 = 86. The step of
// line + 6 in paintCard() must match.
int bodyBlockHeight()
{
    return 2 * kInsetY + 3 * lineHeight(13) + 2 * 6;
}

// Returns labels and values in turn, so pair i sits at 2 * i and 2 * i + 1. Both the painted card
// and its accessible description use it, which keeps them the same. An amount that does not
// convert counts as 0.
QStringList amountLines(const RepaymentInfo &repayment)
{
    const std::pair<QString, double> items[3] = { { QStringLiteral("起诉金额"), repayment.disposalAmount.toDouble() },
        { QStringLiteral("约定还款金额"), repayment.agreedRepaymentAmount.toDouble() },
        { QStringLiteral("已还金额"), repayment.repaymentAmount.toDouble() } };
    QStringList lines;
    for (const auto &[label, amount] : items)
        lines << label << StringUtils::formatAmount(amount) + QStringLiteral("元");
    return lines;
}

// Works from the top down: the two blocks, the tag, then the names in the width the tag leaves,
// then the amounts. The painter's state is saved and restored, so pens, brushes and fonts do not
// reach the next row.
void paintCard(QPainter &painter, const QRect &rect, const RepaymentInfo &repayment)
{
    painter.save();
    const int left = rect.left() + kSide;
    const int width = rect.width() - 2 * kSide;
    const QRect title(left, rect.top() + kAbove, width, titleBlockHeight());
    // QRect::bottom() is the last row inside the rectangle, so + 2 leaves a gap of exactly 1.
    const QRect body(left, title.bottom() + 2, width, bodyBlockHeight());
    painter.fillRect(title, Qt::white);
    painter.fillRect(body, Qt::white);

    // The status tag at the top right: its label on a pale tint of its colour.
    const QString status = CompanyRepaymentDetailPage::statusLabel(repayment.repaymentStatus);
    const QColor colour = CompanyRepaymentDetailPage::statusColor(repayment.repaymentStatus);
    const QFontMetrics tagFont(AppStyle::font(12));
    const QRect inTitle = title.adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);
    // The text gets 6 on either side and 2 above and below.
    const QSize tagSize(tagFont.horizontalAdvance(status) + 12, tagFont.height() + 4);
    // right() is the last column inside, hence the + 1: with right() at 329 and a tag 48 wide, the
    // tag runs from 282 to 329.
    const QRect tag(QPoint(inTitle.right() - tagSize.width() + 1, inTitle.top()), tagSize);
    // A copy, so the lowered alpha touches the background and the label keeps the full colour.
    QColor tint = colour;
    tint.setAlphaF(0.12);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(tag), 3, 3);
    painter.setFont(AppStyle::font(12));
    painter.setPen(colour);
    painter.drawText(tag, Qt::AlignCenter, status);

    // The debtor over the creditor, left of the tag.
    const int namesWidth = std::max(0, tag.left() - 6 - inTitle.left());
    painter.setFont(AppStyle::font(15, true));
    painter.setPen(Qt::black);
    // Made after setFont(), or the text would be measured and cut with the previous font.
    const QFontMetrics debtor(painter.font());
    painter.drawText(QRect(inTitle.left(), inTitle.top(), namesWidth, debtor.height()), Qt::AlignLeft | Qt::AlignVCenter,
        debtor.elidedText(QStringLiteral("债务人：") + repayment.debtorName, Qt::ElideRight, namesWidth));
    painter.setFont(AppStyle::font(12));
    painter.setPen(AppStyle::primary);
    const QFontMetrics creditor(painter.font());
    painter.drawText(QRect(inTitle.left(), inTitle.top() + debtor.height() + 4, namesWidth, creditor.height()),
        Qt::AlignLeft | Qt::AlignVCenter, creditor.elidedText(repayment.creditorName, Qt::ElideRight, namesWidth));

    // The amounts: the label on the left, the value on the right.
    const QStringList lines = amountLines(repayment);
    const QRect inBody = body.adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);
    painter.setFont(AppStyle::font(13));
    const int line = lineHeight(13);
    for (int i = 0; i < 3; ++i) {
        const QRect box(inBody.left(), inBody.top() + i * (line + 6), inBody.width(), line);
        painter.setPen(AppStyle::secondaryText);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, lines.at(2 * i));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, lines.at(2 * i + 1));
    }
    painter.restore();
}

// The strip's row, while it shows, then the repayments' rows. A reset of
// the repayments (page 1 again, a search) is told as their rows removed and
// inserted: the strip's row stays, and with it its field and the keys in it.
class StripThenRows final : public QAbstractListModel
{
public:
    // Passes on each change of the source with its rows shifted by m_strip. The begin call goes
    // out while the old count still holds, and the count changes before the end call, as views ask
    // for rowCount() in between and after.
    StripThenRows(QAbstractItemModel *rows, QObject *parent)
        : QAbstractListModel(parent)
        , m_rows(rows)
    {
        connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            // No rows means no valid range to remove: the last row would come before the first.
            if (m_count == 0)
                return;
            // With the strip and 20 repayments this removes rows 1 to 20 and leaves row 0 alone.
            beginRemoveRows({}, m_strip, m_strip + m_count - 1);
            m_count = 0;
            endRemoveRows();
        });
        connect(rows, &QAbstractItemModel::modelReset, this, [this] {
            // The new count can be read only now that the reset is over; an empty result inserts
            // nothing.
            if (const int count = m_rows->rowCount(); count > 0) {
                beginInsertRows({}, m_strip, m_strip + count - 1);
                m_count = count;
                endInsertRows();
            }
        });
        // Source rows 20 to 39, a second page, become 21 to 40 while the strip shows.
        connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows({}, m_strip + first, m_strip + last); });
        connect(rows, &QAbstractItemModel::rowsInserted, this, [this] {
            // Updated before endInsertRows(), whose signal makes views ask for the new count.
            m_count = m_rows->rowCount();
            endInsertRows();
        });
        connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, m_strip + first, m_strip + last); });
        connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] {
            m_count = m_rows->rowCount();
            endRemoveRows();
        });
        connect(rows, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                // The destination is shifted like the moved rows. A move leaves the count as it
                // is, so its end handler has nothing to update.
                beginMoveRows({}, m_strip + first, m_strip + last, {}, m_strip + to);
            });
        connect(rows, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); });
        connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                Q_EMIT dataChanged(index(m_strip + from.row()), index(m_strip + to.row()), roles);
            });
        // Takes in rows the source already had, for which no signal will come.
        m_count = rows->rowCount();
    }

    // Does nothing if the state is already right, so it can be called after every change. m_strip
    // switches between begin and end, and from then on all repayments sit one row lower or higher.
    // It must not run between the two halves of a source change, whose begin call used the old
    // offset.
    void setStripShown(bool shown)
    {
        if (shown == (m_strip == 1))
            return;
        if (shown)
            beginInsertRows({}, 0, 0);
        else
            beginRemoveRows({}, 0, 0);
        m_strip = shown ? 1 : 0;
        if (shown)
            endInsertRows();
        else
            endRemoveRows();
    }
    bool isStrip(const QModelIndex &index) const { return m_strip == 1 && index.row() == 0; }
    // With the strip shown, row 5 here is row 4 of the source; not meant for the strip's own row.
    QModelIndex sourceIndex(const QModelIndex &index) const { return m_rows->index(index.row() - m_strip, 0); }

    // A flat list: a valid parent has no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_strip + m_count; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!isStrip(index))
            return sourceIndex(index).data(role);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QStringLiteral("债务人姓名");
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Enabled, so the field can be used, but not selectable as the cards may be.
        return isStrip(index) ? Qt::ItemIsEnabled : m_rows->flags(sourceIndex(index));
    }

private:
    QAbstractItemModel *m_rows;
    // Either 0 or 1: both the flag for the strip and the offset added to source rows.
    int m_strip = 0;
    // The number of rows views have been told of, kept apart from the source's count, which
    // already differs in the middle of a change.
    int m_count = 0;
};

} // namespace company_repayment_detail_page

CompanyRepaymentDetailPage::CompanyRepaymentDetailPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CompanyRepaymentDetailModel(this))
    , m_list(new RefreshListView)
{
    using namespace company_repayment_detail_page;
    setObjectName(QStringLiteral("CompanyRepaymentDetailPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("还款明细")));
    m_list->listView()->setAccessibleName(QStringLiteral("还款明细"));
    m_list->setObjectName(QStringLiteral("repayments"));
    // The list shows the search strip, then the repayments' model: a
    // concatenation of the two, the strip there while there are rows. The
    // strip holds a real field; the cards are painted and do nothing on a tap.
    m_model->setItemText([](const RepaymentInfo &one) {
        return QStringLiteral("债务人：") + one.debtorName + QLatin1Char(' ') + one.creditorName + QLatin1Char(' ')
            + statusLabel(one.repaymentStatus);
    });
    // The amounts are painted, so without this role assistive tools would not get them.
    m_model->setItemRole(Qt::AccessibleDescriptionRole,
        [](const RepaymentInfo &one) { return QVariant(amountLines(one).join(QLatin1Char(' '))); });
    m_rows = new StripThenRows(m_model, this);
    QListView *rows = RowDelegate::newList(m_rows);
    RowDelegate::Options options;
    options.height = [this](const QModelIndex &index, int) {
        return isStrip(index) ? kSearchHeight : kCardHeight;
    };
    // The strip's row is left unpainted, as the field set on it covers it.
    options.paint = [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        if (!isStrip(index))
            paintCard(painter, rect, CompanyRepaymentDetailModel::itemAt(m_rows->sourceIndex(index)));
    };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    connect(m_model, &BaseModel::changed, this, &CompanyRepaymentDetailPage::followStrip);
    RefreshListStates states;
    QPointer<CompanyRepaymentDetailModel> model(m_model);
    // Chosen when the list turns out empty: after a search by name it says nothing was found,
    // otherwise that there is nothing yet.
    states.empty = [model]() -> QWidget * {
        if (model && !model->debtorName().isEmpty())
            return new ViewStateNoSearchWidget;
        return new ViewStateEmptyWidget;
    };
    states.retry = [model] { startDetached(refresh(model)); };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
    startDetached(m_model->initData());
}

bool CompanyRepaymentDetailPage::isStrip(const QModelIndex &index) const
{
    return m_rows->isStrip(index);
}

void CompanyRepaymentDetailPage::followStrip()
{
    const bool shown = !m_model->list().isEmpty();
    // Has to come first: without the strip's row, index(0, 0) is the first repayment, and the
    // field would be laid over a card.
    m_rows->setStripShown(shown);
    QListView *view = m_list->listView();
    // Made when its row comes, with the text as typed; it stays while the
    // rows change beneath it.
    if (shown && !view->indexWidget(m_rows->index(0, 0)))
        view->setIndexWidget(m_rows->index(0, 0), buildSearchBar());
}

// Makes a new field for the strip's row; the view owns it once it is set there.
QWidget *CompanyRepaymentDetailPage::buildSearchBar()
{
    LivePage<CompanyRepaymentDetailPage> self(this);
    auto *strip = new CommonSearchView(
        [self](const QString &text) {
            if (self)
                self->search(text);
        },
        QStringLiteral("债务人姓名"));
    strip->setObjectName(QStringLiteral("searchBar"));
    // Filled before textChanged is connected, so restoring the text does not count as typing.
    strip->edit()->setText(m_typed);
    // Stores unsubmitted text as well, so a field built later starts with what was last typed.
    connect(strip->edit(), &QLineEdit::textChanged, this, [self](const QString &text) {
        if (self)
            self->m_typed = text;
    });
    return strip;
}

// The model gets the name before the refresh, which loads with it. m_typed is set too, because a
// caller other than the field may start the search.
void CompanyRepaymentDetailPage::search(const QString &debtorName)
{
    m_typed = debtorName;
    m_model->setDebtorName(debtorName);
    startDetached(company_repayment_detail_page::refresh(m_model));
}

// Any value other than "0" and "1", an empty one included, reads as settled.
QString CompanyRepaymentDetailPage::statusLabel(const QString &status)
{
    if (status == u"0")
        return QStringLiteral("未还款");
    if (status == u"1")
        return QStringLiteral("还款中");
    return QStringLiteral("已结清");
}

// Splits the values just as statusLabel() does; a new status needs a case in both, or its label
// and colour will disagree.
QColor CompanyRepaymentDetailPage::statusColor(const QString &status)
{
    if (status == u"0")
        return QColor::fromRgba(0xFF999999);
    if (status == u"1")
        return QColor::fromRgba(0xFFFA8C16);
    return QColor::fromRgba(0xFF5DDBD3);
}

#include "moc_company_repayment_detail_page.cpp"
