/*
 * Checks the records for bank cards, bills, withdrawals, rankings and totals: their code
 * conversions, defaults, written form and the JSON they refuse. Input goes through recordtest's
 * parse into a record's fromJson, then fields are compared, or the record is written back and its
 * dumped text compared. The records differ in how strictly they take amounts: some accept text or
 * whole numbers, others insist on a real number. The lenient cases sit in lenientAmounts and
 * totals, the strict ones in malformed_data, so a change to a shared number reader should be
 * checked against both.
 */
#include "support/test_main.h"
#include "model/entity/bank_card_info.h"
#include "model/entity/bank_organ.h"
#include "model/entity/bill_annex_info.h"
#include "model/entity/expenditure_bill.h"
#include "model/entity/income_expenses_statistics.h"
#include "model/entity/organ_bill_rank_info.h"
#include "model/entity/withdraw_bill_other_info.h"
#include "model/entity/withdrawal_bill_info.h"

#include "record_test.h"

#include <QTest>

namespace tst_money_records {

using namespace recordtest;

class TestMoneyRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cardTypes_data();
    void cardTypes();
    void writers_data();
    void writers();
    void billDefaults();
    void billLists_data();
    void billLists();
    void lenientAmounts();
    void totals();
    void malformed_data();
    void malformed();
};

void TestMoneyRecords::cardTypes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("person");
    QTest::addColumn<QString>("label");
    QTest::newRow("person") << "1" << true << "个人账户";
    QTest::newRow("company") << "2" << false << "机构账户";
    // An empty code counts as a company account; the person type needs the exact code "1".
    QTest::newRow("empty") << "" << false << "机构账户";
}

void TestMoneyRecords::cardTypes()
{
    QFETCH(QString, code);
    QFETCH(bool, person);
    QFETCH(QString, label);
    // The label and the icon are looked up from the raw code, while the value is made from the
    // converted type. So the empty code comes back as "2", and converting there and back does not
    // restore it.
    const BankCardType type = convertBankCardType(code);
    QCOMPARE(type == BankCardType::person, person);
    QCOMPARE(convertBankCardTypeValue(type), person ? "1" : "2");
    QCOMPARE(convertBankCardTypeLabel(code), label);
    QCOMPARE(convertBankCardTypeIcon(code),
        person ? "assets/images/icon_bank_person.svg" : "assets/images/icon_bank_company.svg");
}

void TestMoneyRecords::writers_data()
{
    // A Rewriter reads a record and writes it again, so a row shows input and output side by side.
    QTest::addColumn<Rewriter>("rewrite");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // The input keys are shuffled and the output follows the writer's own order. The absent mobile
    // is written as null and the absent isDefault as false, so both keys appear in the output.
    QTest::newRow("card without mobile and default")
        << rewriter<BankCardInfo>()
        << QByteArray(
               R"({"bankCardNo":"6222","bankName":"b","bankAccountName":"a","employeeId":"e","type":"1","id":"c"})")
        << QByteArray(R"({"id":"c","type":"1","employeeId":"e","bankAccountName":"a","bankName":"b",)"
                      R"("bankCardNo":"6222","mobile":null,"isDefault":false})");
    QTest::newRow("bill annex") << rewriter<BillAnnexInfo>()
                                << QByteArray(R"({"fileSize":2048,"fileUrl":"u","fileSuffix":"pdf","fileName":"n",)"
                                              R"("fileId":"f","billId":"b","id":"a"})")
                                << QByteArray(
                                       R"({"id":"a","billId":"b","fileId":"f","fileName":"n","fileSuffix":"pdf",)"
                                       R"("fileUrl":"u","fileSize":2048})");
    // This record is read but has nothing to write: even with a name and a list given, the output
    // is an empty object.
    QTest::newRow("rank writes nothing") << rewriter<OrganBillRankInfo>()
                                         << QByteArray(R"({"companyName":"c","list":[]})") << QByteArray("{}");
}

void TestMoneyRecords::writers()
{
    QFETCH(Rewriter, rewrite);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(dump(rewrite(parse(input))), output);
}

void TestMoneyRecords::billDefaults()
{
    // An empty object is a valid bill. Its id then defaults to "1", so that id does not show that
    // the JSON had one.
    const auto bill = ExpenditureBill::fromJson(parse("{}"));
    QCOMPARE(bill.id, "1");
    QCOMPARE(bill.costName, "");
    QCOMPARE(bill.payableAmount, 0.0);
    QVERIFY(bill.billAnnexList.isEmpty());
    QVERIFY(!bill.isChecked);
    // The annexes are read from the key areaIdAndName although the field is called billAnnexList.
    // The amount 12.50 is a real number; a whole 12 would throw here.
    const auto withAnnex = ExpenditureBill::fromJson(
        parse(R"({"payableAmount":12.50,"areaIdAndName":[{"id":"a","billId":"b","fileId":"f","fileName":"n",)"
              R"("fileSuffix":"png","fileUrl":"u","fileSize":1}]})"));
    QCOMPARE(withAnnex.payableAmount, 12.5);
    QCOMPARE(withAnnex.billAnnexList.size(), 1);
    QCOMPARE(withAnnex.billAnnexList[0].fileId, "f");
}

void TestMoneyRecords::billLists_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("bills");
    QTest::newRow("neither") << QByteArray("{}") << 0;
    // A null billList falls back to expenditureBillList, which gives its two bills.
    QTest::newRow("billList null, other two") << QByteArray(R"({"billList":null,"expenditureBillList":[{},{}]})") << 2;
    // An empty list is still a given list, so the two bills under the other key are ignored.
    QTest::newRow("billList empty wins") << QByteArray(R"({"billList":[],"expenditureBillList":[{},{}]})") << 0;
    QTest::newRow("billList one") << QByteArray(R"({"billList":[{}],"expenditureBillList":[{},{}]})") << 1;
    // Text under billList neither throws nor falls back: it counts as given and yields no bills.
    QTest::newRow("billList text") << QByteArray(R"({"billList":"x","expenditureBillList":[{}]})") << 0;
}

void TestMoneyRecords::billLists()
{
    QFETCH(QByteArray, json);
    QFETCH(int, bills);
    const auto info = WithdrawalBillInfo::fromJson(parse(json));
    QCOMPARE(info.billList.size(), bills);
    // The two view flags start as false whatever the JSON holds in these rows.
    QVERIFY(!info.isExpanded && !info.isChecked);
}

void TestMoneyRecords::lenientAmounts()
{
    // This amount may be text: "3.5" is read as 3.5. ExpenditureBill refuses the same form for
    // payableAmount.
    const auto other = WithdrawBillOtherInfo::fromJson(parse(R"({"amount":"3.5","time":"t"})"));
    QCOMPARE(other.amount, 3.5);
    QVERIFY(other.billList.isEmpty());
    // The bills sit one level deeper here, in the content of a billList object. An amount of true
    // is tolerated as well and does not stop the bills from being read.
    QCOMPARE(
        WithdrawBillOtherInfo::fromJson(parse(R"({"amount":true,"billList":{"content":[{}]}})")).billList.size(), 1);
    // For ranking members, text that is no number gives 0.0 and a whole 10 is accepted as 10.0, so
    // one bad amount does not lose the whole ranking.
    const auto rank = OrganBillRankInfo::fromJson(parse(
        R"({"companyName":"c","list":[{"employeeName":"a","totalAmount":"x"},{"employeeName":"b","totalAmount":10}]})"));
    QCOMPARE(rank.list[0].totalAmount, 0.0);
    QCOMPARE(rank.list[1].totalAmount, 10.0);
    QCOMPARE(rank.list[1].headImgUrl, "");
    QVERIFY(!rank.isExpanded);
}

void TestMoneyRecords::totals()
{
    const auto empty = IncomeExpensesStatistics::fromJson(parse("{}"));
    // One sum covers three fields; with nothing in the JSON they start at 0.0.
    QCOMPARE(empty.settle + empty.repaymentAmount + empty.applyAmount, 0.0);
    // Both a whole 12 and a real 3.25 are read, unlike the bill amounts that must be real.
    const auto totals = IncomeExpensesStatistics::fromJson(parse(R"({"settle":12,"repaymentAmount":3.25})"));
    QCOMPARE(totals.settle, 12.0);
    QCOMPARE(totals.repaymentAmount, 3.25);
}

void TestMoneyRecords::malformed_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    // The inside of a card object without braces and without bankName, so a row can add keys
    // before closing it.
    const QByteArray card = R"("id":"c","type":"1","employeeId":"e","bankAccountName":"a","bankCardNo":"6")";
    QTest::newRow("card without bank name") << reader<BankCardInfo>() << "{" + card + "}";
    // bankName is supplied here, which leaves the text in isDefault as the reason for the
    // exception.
    QTest::newRow("card default as text")
        << reader<BankCardInfo>() << "{" + card + R"(,"bankName":"b","isDefault":"1"})";
    QTest::newRow("bank organ without code") << reader<BankOrgan>() << QByteArray(R"({"bankName":"b"})");
    // The size must be an integer, so 1.0 is refused; writers_data reads 2048 from the same key.
    QTest::newRow("annex size real") << reader<BillAnnexInfo>()
                                     << QByteArray(R"({"id":"a","billId":"b","fileId":"f","fileName":"n",)"
                                                   R"("fileSuffix":"s","fileUrl":"u","fileSize":1.0})");
    QTest::newRow("annex without size") << reader<BillAnnexInfo>()
                                        << QByteArray(R"({"id":"a","billId":"b","fileId":"f","fileName":"n",)"
                                                      R"("fileSuffix":"s","fileUrl":"u"})");
    // The amount must be a real number in the JSON: 12 and "12.5" both throw, while 12.50 is read
    // in billDefaults.
    QTest::newRow("bill amount whole") << reader<ExpenditureBill>() << QByteArray(R"({"payableAmount":12})");
    QTest::newRow("bill amount text") << reader<ExpenditureBill>() << QByteArray(R"({"payableAmount":"12.5"})");
    QTest::newRow("bill unkept key typed") << reader<ExpenditureBill>() << QByteArray(R"({"payer":1})");
    QTest::newRow("bill annex not an object") << reader<ExpenditureBill>() << QByteArray(R"({"areaIdAndName":["a"]})");
    QTest::newRow("application amount whole") << reader<WithdrawalBillInfo>() << QByteArray(R"({"applyAmount":100})");
    QTest::newRow("application unkept key typed") << reader<WithdrawalBillInfo>() << QByteArray(R"({"feeParty":2})");
    // A bare list is refused because this record expects an object with the list under content.
    QTest::newRow("other bills as list") << reader<WithdrawBillOtherInfo>() << QByteArray(R"({"billList":[]})");
    QTest::newRow("rank without name") << reader<OrganBillRankInfo>() << QByteArray(R"({"list":[]})");
    // The ranking itself is valid here; one member without employeeName makes the whole record
    // throw.
    QTest::newRow("rank member without name")
        << reader<OrganBillRankInfo>() << QByteArray(R"({"companyName":"c","list":[{"totalAmount":1}]})");
    // Whole and real numbers are read for the totals, but text is not converted.
    QTest::newRow("totals text") << reader<IncomeExpensesStatistics>() << QByteArray(R"({"settle":"12"})");
}

void TestMoneyRecords::malformed()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    // Passes just when JsonReadError or a type derived from it is thrown; another exception, or
    // none, fails the row.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read(parse(json)));
}

} // namespace tst_money_records

CHENGXI_TEST(tst_money_records::TestMoneyRecords);
#include "tst_money_records.moc"
