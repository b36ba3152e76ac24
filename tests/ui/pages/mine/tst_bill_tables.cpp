/*
 * Checks the tables that turn bill codes, held as strings, into the labels and colours shown for
 * them. Qt Test runs a _data method first and then calls the method of the same name once per row,
 * so a new code is covered by adding a row. The rows also pin down codes outside the tables:
 * matching is on the exact string, and a fallback answers for the rest.
 */
#include "support/test_main.h"
#include "ui/pages/mine/view_data/bill_status.h"
#include "ui/pages/mine/view_data/bill_type.h"
#include "ui/pages/mine/view_data/cost_type.h"

#include <QTest>

namespace tst_bill_tables {

class TestBillTables : public QObject
{
    Q_OBJECT
private slots:
    void billTypeCodes()
    {
        QCOMPARE(billTypeCode(BillType::court), QStringLiteral("1"));
        QCOMPARE(billTypeCode(BillType::agent), QStringLiteral("2"));
    }

    void cashStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("payable");
        // Colours are written as 0xAARRGGBB, the form QColor::rgba() returns, so the leading FF
        // means fully opaque.
        QTest::newRow("0") << "0" << "等待付款" << 0xFFFA8C16u << "等待支付";
        QTest::newRow("1") << "1" << "等待付款" << 0xFFFA8C16u << "等待支付";
        QTest::newRow("2") << "2" << "提现失败" << 0xFFFF4D4Fu << "支付失败";
        QTest::newRow("3") << "3" << "等待付款" << 0xFFFA8C16u << "已付款";
        QTest::newRow("5") << "5" << "等待付款" << 0xFFFA8C16u << "已付款";
        QTest::newRow("6") << "6" << "提现失败" << 0xFFFF4D4Fu << "支付失败";
        QTest::newRow("7") << "7" << "提现失败" << 0xFFFF4D4Fu << "支付失败";
        QTest::newRow("8") << "8" << "提现成功" << 0xFF52C41Au << "已付款";
        QTest::newRow("9") << "9" << "提现成功" << 0xFF52C41Au << "已付款";
        // From here on the codes are unknown ones. The two fallbacks differ: the cash label says
        // 等待付款 while the payable label says 已付款.
        QTest::newRow("empty") << "" << "等待付款" << 0xFFFA8C16u << "已付款";
        QTest::newRow("null") << QString() << "等待付款" << 0xFFFA8C16u << "已付款";
        // Codes are neither trimmed nor parsed as numbers: " 2", "02" and "2.0" take the
        // fallbacks, not the 提现失败 and 支付失败 of "2".
        QTest::newRow("blank 2") << " 2" << "等待付款" << 0xFFFA8C16u << "已付款";
        QTest::newRow("02") << "02" << "等待付款" << 0xFFFA8C16u << "已付款";
        QTest::newRow("2.0") << "2.0" << "等待付款" << 0xFFFA8C16u << "已付款";
    }
    void cashStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(quint32, colour);
        QFETCH(QString, payable);
        QCOMPARE(convertBillCashStatusLabel(status), label);
        QCOMPARE(convertBillCashStatusColor(status).rgba(), colour);
        QCOMPARE(convertPayableStatusLabel(status), payable);
    }

    void costType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("label");
        QTest::newRow("court 1") << "1" << "1" << "立案费";
        QTest::newRow("court 2") << "1" << "2" << "公告费";
        QTest::newRow("court 3") << "1" << "3" << "保全费";
        QTest::newRow("court 4") << "1" << "4" << "执行立案费";
        // Under type "1" an unknown sub type gives an empty label, not the 激励金 that an unknown
        // type gives.
        QTest::newRow("court 5") << "1" << "5" << "";
        QTest::newRow("court empty") << "1" << "" << "";
        QTest::newRow("basic") << "2" << "1" << "基础费用";
        QTest::newRow("risk") << "3" << "" << "风险提成";
        QTest::newRow("4") << "4" << "1" << "激励金";
        QTest::newRow("empty") << "" << "1" << "激励金";
        // The leading blank stops this matching type "1", so sub type "1" does not make it 立案费.
        QTest::newRow("blank 1") << " 1" << "1" << "激励金";
    }
    void costType()
    {
        QFETCH(QString, type);
        QFETCH(QString, sub);
        QFETCH(QString, label);
        QCOMPARE(convertBillSubTypeLabel(type, sub), label);
    }
};

} // namespace tst_bill_tables

// The class has Q_OBJECT inside a .cpp, so the .moc include below is needed to supply its
// meta-object code.
CHENGXI_TEST(tst_bill_tables::TestBillTables);
#include "tst_bill_tables.moc"
