/*
 * Builds a litigation detail page from case JSON, shows it in a window and checks which sections,
 * rows and values end up on screen. Test input goes through the same JSON parsing as a real
 * record, so the parser and the page are checked together. The expected results are mostly read
 * back by walking the lines of the page's lazy column into a plain list of titled sections, which
 * the tests then query by title and label. That walk needs the page shown first and tall enough,
 * since a line without a widget makes it give up.
 */
#include "support/test_main.h"
#include "support/full_case_detail.h"
#include "../../click_through.h"
#include "ui/pages/case/litigation/litigation_info_detail_page.h"
#include "ui/widgets/lazy_column.h"

#include <QLabel>
#include <QSet>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_litigation_info_detail {

CaseInfoDetail caseOf(const Json &json)
{
    return CaseInfoDetail::fromJson(json);
}

// One debtor with nine known fields, each of which should give one cell. The reload test counts on
// that nine, so a field added here changes its expected cell count.
Json debtor(const char *name)
{
    return Json { { "debtorName", name }, { "debtorSex", "1" }, { "debtorNation", "汉" },
        { "debtorBirthday", "1990-05-01 00:00:00" }, { "debtorIdCard", "110101199005010011" },
        { "debtorAddressIdCard", "北京市东城区" }, { "debtorAddress", "北京市西城区" }, { "debtorPhone", "13800000000" },
        { "debtorDomicile", "东城区人民法院" } };
}

// A drawn section: its title and its cells as label → value, in order.
struct Drawn
{
    QString title;
    QList<QPair<QString, QString>> cells;
};

// The page shown tall enough for every line to be on show.
void showAll(LitigationInfoDetailPage &page, int width = 1200)
{
    // The full case with one debtor takes 30 lines at four columns: 4 titles plus 2, 3, 4 and 17
    // rows for its 5, 9, 14 and 67 cells. drawn() needs a widget for each of them.
    uitest::showWindow(&page, QSize(width, 2400));
}

// Rebuilds the sections from the widgets on show. A line whose widget is itself a QLabel starts a
// new section; any other line is a row whose cells join the latest section, so a section wrapped
// over several rows comes back as one.
QList<Drawn> drawn(const LitigationInfoDetailPage &page)
{
    QList<Drawn> all;
    const LazyColumn *column = page.column();
    for (int line = 0; line < column->count(); ++line) {
        QWidget *widget = column->itemWidget(line);
        // One missing line discards the whole result, so a window that is too short fails the
        // comparison instead of passing on a partial list.
        if (!widget)
            return {}; // not on show
        if (auto *title = qobject_cast<QLabel *>(widget)) {
            all.append({ title->text(), {} });
            continue;
        }
        // last() needs a section to be there already, so the column must begin with a title line.
        for (const LitigationInfoCell *cell : widget->findChildren<LitigationInfoCell *>())
            all.last().cells.append({ cell->label(), cell->value() });
    }
    return all;
}

QStringList titlesOf(const QList<Drawn> &sections)
{
    QStringList titles;
    for (const Drawn &section : sections)
        titles << section.title;
    return titles;
}

// The value shown for a label in a section, or none when the row is left out.
std::optional<QString> valueOf(const QList<Drawn> &sections, const QString &title, const QString &label)
{
    // The optional keeps two cases apart: a row drawn with an empty value gives an engaged empty
    // string, a row left out gives nullopt.
    for (const Drawn &section : sections) {
        if (section.title != title)
            continue;
        for (const auto &cell : section.cells) {
            if (cell.first == label)
                return cell.second;
        }
    }
    return std::nullopt;
}

class TestLitigationInfoDetail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so the two must
    // be renamed together.
    void valueKinds_data();
    void valueKinds();
    void leftOutRows_data();
    void leftOutRows();
    void sectionsFollowTheData();
    void everyRowInTableOrder();
    void columnsPerWidth_data();
    void columnsPerWidth();
    void resizeKeepsEveryCell();
    void longValueIsCutAtTwoLines();
    void followsAReloadedCase();
};

void TestLitigationInfoDetail::valueKinds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("json"); // the field's value as JSON text
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << "creditorName" << "\"溪源金融\"" << "债权方" << "公司名称：" << "溪源金融";
    // Empty text still draws its row, whereas the null text in leftOutRows_data draws none.
    QTest::newRow("empty text shown") << "remark" << "\"\"" << "债务信息" << "备注：" << "";
    QTest::newRow("money whole") << "loadAmount" << "10000" << "债务信息" << "借款本金：" << "10000.0元";
    QTest::newRow("money fraction") << "debtAmount" << "1234.56" << "债务信息" << "欠款本金：" << "1234.56元";
    // The quotes are part of the JSON text, so this amount arrives as a string and must be
    // formatted like a number.
    QTest::newRow("money as text") << "sueAmount" << "\"5000\"" << "债务信息" << "起诉金额：" << "5000.0元";
    QTest::newRow("rate") << "interestRate" << "24" << "债务信息" << "利息利率：" << "24.0%";
    QTest::newRow("residual value is a rate") << "vehicleResidualValue" << "3000" << "债务信息" << "车辆残值："
                                              << "3000.0%";
    QTest::newRow("count") << "instalmentsNum" << "\"12\"" << "债务信息" << "分期期数：" << "12期";
    QTest::newRow("months") << "leaseTerm" << "\"36\"" << "债务信息" << "租赁期限：" << "36（月）";
    QTest::newRow("date") << "borrowingDate" << "\"2026-03-05 10:20:00\"" << "债务信息" << "借款日期："
                          << "2026-03-05";
    // A date that is present but can't be parsed keeps its row with an empty value; an absent date
    // has no row at all.
    QTest::newRow("unreadable date") << "borrowingDate" << "\"不详\"" << "债务信息" << "借款日期：" << "";
    QTest::newRow("sex female") << "guarantorSex" << "\"2\"" << "担保人" << "性别：" << "女";
    QTest::newRow("sex male") << "guarantorSex" << "\"1\"" << "担保人" << "性别：" << "男";
}

void TestLitigationInfoDetail::valueKinds()
{
    QFETCH(QString, field);
    QFETCH(QString, json);
    QFETCH(QString, section);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    // The record holds a single field, so exactly one section with one cell proves that the absent
    // fields draw nothing.
    Json record = Json::object();
    record[field.toStdString()] = Json::parse(json.toStdString());
    LitigationInfoDetailPage page(caseOf(record));
    showAll(page);
    const QList<Drawn> sections = drawn(page);
    QCOMPARE(titlesOf(sections), QStringList { section });
    QCOMPARE(sections.first().cells.size(), 1);
    QCOMPARE(valueOf(sections, section, label), std::optional<QString>(shown));
}

void TestLitigationInfoDetail::leftOutRows_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::newRow("debtor sex 0") << R"({"debtorDtoList":[{"debtorName":"张某","debtorSex":"0"}]})" << "债务人"
                                  << "性别：";
    QTest::newRow("debtor sex absent") << R"({"debtorDtoList":[{"debtorName":"张某"}]})" << "债务人" << "性别：";
    // The remark keeps the section alive, so the test sees a missing row and not merely a missing
    // section.
    QTest::newRow("unreadable money") << R"({"remark":"x","loadAmount":"约一万"})" << "债务信息" << "借款本金：";
    QTest::newRow("null text") << R"({"remark":"x","carNumber":null})" << "债务信息" << "车牌号：";
    QTest::newRow("absent date") << R"({"remark":"x"})" << "债务信息" << "签约日期：";
}

void TestLitigationInfoDetail::leftOutRows()
{
    QFETCH(QString, json);
    QFETCH(QString, section);
    QFETCH(QString, label);
    LitigationInfoDetailPage page(caseOf(Json::parse(json.toStdString())));
    showAll(page);
    const QList<Drawn> sections = drawn(page);
    QCOMPARE(titlesOf(sections), QStringList { section });
    // The one cell left is the name or the remark given beside the field under test.
    QCOMPARE(sections.first().cells.size(), 1);
    QVERIFY(!valueOf(sections, section, label));
}

void TestLitigationInfoDetail::sectionsFollowTheData()
{
    // Nothing known: no section, not even a title.
    LitigationInfoDetailPage empty(caseOf(Json::object()));
    showAll(empty);
    // The line count is checked directly because drawn() returns an empty list both for an empty
    // page and for lines not on show.
    QCOMPARE(empty.column()->count(), 0);
    QVERIFY(empty.findChildren<QLabel *>(QStringLiteral("sectionTitle")).isEmpty());

    // Three debtors in list order; no guarantor data, so no "担保人".
    const Json three { { "creditorName", "溪源金融" },
        { "debtorDtoList", Json::array({ debtor("张一"), debtor("张二"), debtor("张三") }) }, { "remark", "" } };
    LitigationInfoDetailPage page(caseOf(three));
    showAll(page);
    const QList<Drawn> sections = drawn(page);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(titlesOf(sections), (QStringList { "债权方", "债务人", "债务人2", "债务人3", "债务信息" }));
    QCOMPARE(valueOf(sections, "债务人", "姓名："), std::optional<QString>("张一"));
    QCOMPARE(valueOf(sections, "债务人3", "姓名："), std::optional<QString>("张三"));
    QCOMPARE(valueOf(sections, "债务人2", "出生年月："), std::optional<QString>("1990-05-01"));
    QCOMPARE(valueOf(sections, "债务人2", "性别："), std::optional<QString>("男"));

    // A debtor without any known field draws no section of its own.
    const Json blank { { "debtorDtoList", Json::array({ Json::object(), debtor("李四") }) } };
    LitigationInfoDetailPage second(caseOf(blank));
    showAll(second);
    // The number in the title follows the position in the JSON list, not the count of drawn
    // sections: the blank first entry is skipped, yet the second stays "债务人2".
    QCOMPARE(titlesOf(drawn(second)), QStringList { "债务人2" });
}

void TestLitigationInfoDetail::everyRowInTableOrder()
{
    const Json full = testsupport::fullCaseDetailJson(1);
    LitigationInfoDetailPage page(caseOf(full));
    showAll(page);
    const QList<Drawn> sections = drawn(page);
    QCOMPARE(titlesOf(sections), (QStringList { "债权方", "债务人", "担保人", "债务信息" }));
    QList<int> sizes;
    for (const Drawn &section : sections)
        sizes << int(section.cells.size());
    QCOMPARE(sizes, (QList<int> { 5, 9, 14, 67 }));
    // The guarantor's birth date comes before the nation, unlike a debtor's.
    QStringList guarantor;
    for (const auto &cell : sections.at(2).cells)
        guarantor << cell.first;
    QCOMPARE(guarantor.mid(0, 4), (QStringList { "姓名：", "性别：", "出生年月：", "民族：" }));
    const auto &debt = sections.at(3).cells;
    // The checks by index pin the row order, so inserting a debt row means shifting the positions
    // below as well as the total of 67.
    QCOMPARE(debt.first().first, QStringLiteral("债务合同编号："));
    QCOMPARE(debt.last().first, QStringLiteral("备注："));
    QCOMPARE(debt.at(45).first, QStringLiteral("车辆残值："));
    QCOMPARE(debt.at(45).second, QStringLiteral("1.0%"));
    QCOMPARE(debt.at(46).second, QStringLiteral("1.0元"));
    QCOMPARE(debt.at(50).first + debt.at(50).second, QStringLiteral("租赁期限：36（月）"));
    // Labels are unique within the debt section, so none is drawn twice.
    QSet<QString> labels;
    for (const auto &cell : debt)
        labels.insert(cell.first);
    QCOMPARE(labels.size(), debt.size());
}

void TestLitigationInfoDetail::columnsPerWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // The widths step by 280 per column: 560 gives 2, 1119 still gives 3 and 1200 gives 4. Below
    // 280 the count stays at one instead of dropping to zero.
    QTest::newRow("below one cell") << 200 << 1;
    QTest::newRow("one cell") << 280 << 1;
    QTest::newRow("two") << 560 << 2;
    QTest::newRow("just under four") << 1119 << 3;
    QTest::newRow("four") << 1200 << 4;
}

void TestLitigationInfoDetail::columnsPerWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    // Five rows of the creditor: the title, then the rows of cells.
    const Json creditor { { "creditorName", "溪源金融" }, { "creditorAddress", "上海市浦东新区世纪大道一号" },
        { "creditorLegalPerson", "王某" }, { "creditorLegalPersonPosition", "董事长" },
        { "creditorLegalPersonTel", "021-12345678" } };
    LitigationInfoDetailPage page(caseOf(creditor));
    uitest::showWindow(&page, QSize(width, 600));
    // The column count may settle only once events have run, so it is polled before anything that
    // depends on it is read.
    QTRY_COMPARE(page.columnCount(), columns);
    // One title line plus the five cells divided by the columns, rounded up: 2 columns give 1 + 6
    // / 2 = 4 lines, 3 columns give 1 + 7 / 3 = 3.
    QCOMPARE(page.column()->count(), 1 + (5 + columns - 1) / columns);
    QWidget *firstRow = page.column()->itemWidget(1);
    QVERIFY(firstRow);
    QCOMPARE(firstRow->height(), LitigationInfoDetailPage::kCellHeight);
    const QList<LitigationInfoCell *> cells = firstRow->findChildren<LitigationInfoCell *>();
    QCOMPARE(cells.size(), qMin(columns, 5));
    QSet<int> lefts;
    for (const LitigationInfoCell *cell : cells)
        lefts.insert(cell->x());
    // Distinct left edges show that no two cells of the row are stacked at the same place.
    QCOMPARE(lefts.size(), cells.size());
    // The outer cells keep 20 from the sides.
    QCOMPARE(cells.first()->x(), 20);
}

void TestLitigationInfoDetail::resizeKeepsEveryCell()
{
    LitigationInfoDetailPage page(caseOf(testsupport::fullCaseDetailJson(2)));
    uitest::showWindow(&page, QSize(1200, 2400));
    const QList<Drawn> wide = drawn(page);
    // Two columns need 59 lines where four needed 34, so the height doubles along with the halved
    // width; otherwise drawn() could come back empty.
    page.resize(600, 4800);
    QTRY_COMPARE(page.columnCount(), 2);
    QCOMPARE(drawn(page).size(), wide.size());
    int cells = 0;
    for (const Drawn &section : drawn(page))
        cells += int(section.cells.size());
    // Two debtors add nine cells each to the creditor, guarantor and debt rows, 104 in all.
    QCOMPARE(cells, 5 + 9 + 9 + 14 + 67);
}

void TestLitigationInfoDetail::longValueIsCutAtTwoLines()
{
    const QString remark = QStringLiteral("浙江省杭州市西湖区文三路溪源大厦十二层").repeated(3);
    LitigationInfoDetailPage page(caseOf(Json { { "remark", remark.toStdString() } }));
    uitest::showWindow(&page, QSize(600, 400));
    // Waits for the cell to exist; a failure here leaves the test before the pointer below is
    // used.
    QTRY_VERIFY(page.findChild<LitigationInfoCell *>());
    auto *cell = page.findChild<LitigationInfoCell *>();
    const QString shown = cell->shownValue();
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // Without its final ellipsis, the shown text must be an unchanged beginning of the remark, so
    // the cut may only drop characters from the end.
    QVERIFY(remark.startsWith(shown.chopped(1)));
    QVERIFY(shown.size() < remark.size());
    // The screen reader gets the whole value.
    QCOMPARE(cell->accessibleName(), QStringLiteral("备注：") + remark);
}

void TestLitigationInfoDetail::followsAReloadedCase()
{
    LitigationInfoDetailPage page(caseOf(Json { { "creditorName", "溪源金融" }, { "loadAmount", 100 } }));
    showAll(page);
    // The new case shares no field with the old one, so any creditor or debt section still drawn
    // would be a leftover.
    page.setInfoDetail(caseOf(Json { { "debtorDtoList", Json::array({ debtor("李四") }) } }));
    const QList<Drawn> sections = drawn(page);
    QCOMPARE(titlesOf(sections), QStringList { "债务人" });
    QCOMPARE(valueOf(sections, "债务人", "姓名："), std::optional<QString>("李四"));
    // Searches the whole page and not just the current lines, so cells of the old case count too
    // until they are gone; hence the polling.
    QTRY_COMPARE(page.findChildren<LitigationInfoCell *>().size(), 9);
}

} // namespace tst_litigation_info_detail

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
CHENGXI_TEST(tst_litigation_info_detail::TestLitigationInfoDetail);
#include "tst_litigation_info_detail.moc"
