/*
 * Builds shared widgets on the stack, shows them and reads back their texts, sizes, colours and
 * callbacks. The cases share no state: each fills an options struct or passes constructor
 * arguments, then works on the live widget through its accessors. Labels put into the options are
 * kept as pointers, so a case can click or measure them after the cell has laid them out. The
 * expected numbers are worked out from the sizes set in the case itself.
 */
#include "support/test_main.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/list_cell_title.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/text_cell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tst_shared_views {

// Qt Test runs each private slot as a case; a slot ending in _data runs before its namesake and
// fills the table that one fetches from.
class TstSharedViews : public QObject
{
    Q_OBJECT

private slots:
    void searchView_submitsTypedTextAndDropsDeniedCharacters();
    void listCell_defaultHeightAndEmptyRightSide();
    void listCell_tapCallsBackAndDividerFollows();
    void textCell_showsContentText_data();
    void textCell_showsContentText();
    void textCell_cutsAfterMaxLines();
    void textCell_keepsTheLongestTwoLines();
    void scrollView_scrollsChildrenAboveFixedBottom();
};

void TstSharedViews::searchView_submitsTypedTextAndDropsDeniedCharacters()
{
    // Declared before the view because the callback holds it by reference and must not outlive it.
    QStringList submitted;
    CommonSearchView view([&](const QString &text) { submitted << text; }, QStringLiteral("请输入债务方姓名"));
    view.show();
    QCOMPARE(view.edit()->placeholderText(), QStringLiteral("请输入债务方姓名"));
    QCOMPARE(view.edit()->height(), 34);
    // Inserting leaves the cursor behind the new text, so the typed A1 lands after it.
    view.edit()->insert(QStringLiteral("张三"));
    QTest::keyClicks(view.edit(), "A1");
    QTest::keyClick(view.edit(), Qt::Key_Return);
    // A list of exactly one entry also proves that typing alone submits nothing; only Return does.
    QCOMPARE(submitted, QStringList { QStringLiteral("张三A1") });
    // An emoji is among the denied characters of every field.
    view.edit()->clear();
    // The emoji takes two UTF-16 units, and both must go: half of the pair left behind would fail
    // the comparison.
    view.edit()->insert(QStringLiteral("李😀"));
    QCOMPARE(view.edit()->text(), QStringLiteral("李"));
}

void TstSharedViews::listCell_defaultHeightAndEmptyRightSide()
{
    ListCellTitle::Options options;
    options.title = ListCellTitle::label(QStringLiteral("案件"));
    // Zero selects the default: the row measures 56 although the cell is made 100 tall.
    options.height = 0;
    ListCellTitle cell(options);
    cell.resize(516, 100);
    cell.show();
    QCOMPARE(cell.row()->height(), 56);
    // 484 wide inside the padding: 8 gap, the rest shared 3 : 2.
    QVERIFY(qAbs(options.title->width() - 286) <= 1);
    // The 476 left after the gap split into 285.6 and 190.4, hence the tolerance of one pixel. The
    // right group keeps its share even with nothing given for it.
    QVERIFY(qAbs(cell.rightGroup()->width() - 190) <= 1);
    QCOMPARE(cell.groundColor(), QColor(Qt::white));
    // No onTap is set here, so the row must not look clickable.
    QCOMPARE(cell.row()->cursor().shape(), Qt::ArrowCursor);
}

void TstSharedViews::listCell_tapCallsBackAndDividerFollows()
{
    int taps = 0;
    ListCellTitle::Options options;
    options.title = ListCellTitle::label(QStringLiteral("机构"));
    options.subtitle = ListCellTitle::label(QStringLiteral("已选"), true);
    options.selected = true;
    options.divider = true;
    options.onTap = [&] { ++taps; };
    ListCellTitle cell(options);
    cell.resize(400, 100);
    cell.show();
    // The click goes to the title label, not to the row, so it counts only if a tap on a child
    // reaches the cell.
    QTest::mouseClick(options.title, Qt::LeftButton);
    QCOMPARE(taps, 1);
    QCOMPARE(cell.groundColor(), QColor::fromRgba(0xFFF7F7F7));
    QCOMPARE(options.title->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF62B9F6));
    // One more than the default row height of 56: the divider adds its own line below the row
    // instead of taking it from the row.
    QCOMPARE(cell.sizeHint().height(), 57);
    QCOMPARE(cell.row()->accessibleName(), QStringLiteral("机构"));
}

void TstSharedViews::textCell_showsContentText_data()
{
    // A QVariant column keeps the type of each value, which decides how a number is written.
    QTest::addColumn<QVariant>("content");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent") << QVariant() << QString();
    QTest::newRow("whole") << QVariant(12) << QStringLiteral("12");
    // A whole double keeps its ".0", while the integer 12 above is shown without one.
    QTest::newRow("real whole") << QVariant(12000.0) << QStringLiteral("12000.0");
    QTest::newRow("real") << QVariant(0.1) << QStringLiteral("0.1");
    QTest::newRow("text") << QVariant(QStringLiteral("张三")) << QStringLiteral("张三");
}

void TstSharedViews::textCell_showsContentText()
{
    QFETCH(QVariant, content);
    QFETCH(QString, shown);
    TextCell::Options options;
    options.content = content;
    TextCell cell(QStringLiteral("债务人："), options);
    cell.show();
    QCOMPARE(cell.contentLabel()->text(), shown);
    QCOMPARE(cell.titleLabel()->text(), QStringLiteral("债务人："));
    QVERIFY(cell.height() >= 44);
}

void TstSharedViews::textCell_cutsAfterMaxLines()
{
    TextCell::Options options;
    // Five characters repeated 20 times give 100, far too many for one line in a cell 200 wide.
    options.content = QStringLiteral("很长的地址").repeated(20);
    options.contentTextMaxLines = 1;
    options.expand = true;
    TextCell cell(QStringLiteral("地址："), options);
    cell.resize(200, 44);
    cell.show();
    QVERIFY(cell.contentLabel()->text().endsWith(QChar(0x2026)));
    QVERIFY(cell.contentLabel()->text().size() < options.content.toString().size());
    // The alignment combines horizontal and vertical flags, so the horizontal one is picked out
    // with a mask.
    QVERIFY(cell.contentLabel()->alignment() & Qt::AlignRight);
    auto *link = new QPushButton(QStringLiteral("详情"));
    TextCell::Options withView;
    withView.contentWidget = link;
    TextCell viewCell(QStringLiteral("案件状态："), withView);
    QVERIFY(!viewCell.contentLabel());
    // The cell becomes the parent of the widget it is given, so the button is destroyed with it;
    // no content label is made beside it.
    QCOMPARE(link->parentWidget(), &viewCell);
}

void TstSharedViews::textCell_keepsTheLongestTwoLines()
{
    const QString full = QStringLiteral("浙江省杭州市西湖区文三路").repeated(6);
    TextCell::Options options;
    options.content = full;
    options.contentTextMaxLines = 2;
    options.small = true;
    TextCell cell(QStringLiteral("地址："), options);
    cell.resize(240, 44);
    cell.show();
    QLabel *content = cell.contentLabel();
    const QString shown = content->text();
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // The ellipsis is a single QChar, so dropping one leaves the part of the address that was
    // kept.
    const QString kept = shown.chopped(1);
    QVERIFY(full.startsWith(kept));
    // Two lines hold what is kept, and not one character more.
    const QFontMetrics metrics(content->font());
    // The ellipsis is added to every measured text because it needs room on the last line too. The
    // rectangle's huge height leaves only the width to limit the text.
    const auto height = [&](const QString &text) {
        return metrics.boundingRect(QRect(0, 0, content->width(), 1 << 20), Qt::TextWrapAnywhere, text + QChar(0x2026))
            .height();
    };
    QVERIFY(height(kept) <= metrics.lineSpacing() * 2);
    // Checking the limit from both sides catches a cut that comes too early as well as one that
    // comes too late.
    QVERIFY(height(full.left(kept.size() + 1)) > metrics.lineSpacing() * 2);
}

void TstSharedViews::scrollView_scrollsChildrenAboveFixedBottom()
{
    QList<QWidget *> children;
    for (int i = 0; i < 20; ++i) {
        auto *block = new QWidget;
        block->setFixedHeight(100);
        children << block;
    }
    auto *bottom = new QPushButton(QStringLiteral("提交"));
    bottom->setFixedHeight(52);
    MyScrollView view(children, QMargins(16, 16, 16, 16), bottom);
    view.resize(400, 600);
    view.show();
    QCOMPARE(view.scrollArea()->height(), 600 - 52);
    // QRect::bottom() is the last row inside the rectangle: the button covers rows 548 to 599 of a
    // view 600 high.
    QCOMPARE(bottom->geometry().bottom(), 599);
    QCOMPARE(children.first()->geometry().topLeft(), QPoint(16, 16));
    // The contents are 2000 of blocks plus 32 of margins, 2032 in all; less the 548 visible, that
    // leaves 1484 to scroll.
    QCOMPARE(view.scrollArea()->verticalScrollBar()->maximum(), 20 * 100 + 32 - 548);
}

} // namespace tst_shared_views

CHENGXI_TEST(tst_shared_views::TstSharedViews);
#include "tst_shared_views.moc"
