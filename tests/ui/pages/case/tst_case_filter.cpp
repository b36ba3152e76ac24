/*
 * Exercises the case filter: the toolbar with its status chips, and the panel with creditors,
 * amounts and mediation states that opens from it. Both work on one shared CaseSearchCondition,
 * where ticks are written at once, while confirming hands a separate query to a callback. The
 * first tests check those values; the later ones send keys, clicks and accessibility actions to
 * see where the focus stays and what a screen reader is told. Each test gets a fresh window that
 * also hosts the toasts.
 */
#include "../../click_through.h"
#include "support/accessibility_events.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/filter/case_filter_widget.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/underline_edit_style.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

namespace tst_case_filter {

namespace {

// A mediation list in progress with the given number of creditors, named 债权方0, 债权方1 and so on,
// with nothing ticked. The counts sit at the edges of what a chip can show: 100 is over the limit
// of 99, 99 is on it, and the last one is missing.
std::shared_ptr<CaseSearchCondition> mediationOptions(int creditors)
{
    auto condition = std::make_shared<CaseSearchCondition>();
    condition->isLitigation = false;
    condition->caseStatus = CaseStatus::doing;
    condition->total = 130;
    for (int i = 0; i < creditors; ++i) {
        Creditor creditor;
        creditor.partyACoId = QString::number(i);
        creditor.partyACoName = QStringLiteral("债权方") + QString::number(i);
        condition->creditors.append(creditor);
    }
    for (auto [status, count] : { std::pair { MediateStatus::inProgress, std::optional<qint64>(100) },
             std::pair { MediateStatus::noResult, std::optional<qint64>(99) },
             std::pair { MediateStatus::mediated, std::optional<qint64>() } }) {
        MediateStatusAndNumber item;
        item.status = status;
        item.count = count;
        condition->mediateStatusNumbers.append(item);
    }
    return condition;
}

// The chip labels in the order given, so a single comparison checks both text and order.
QStringList texts(const QList<QAbstractButton *> &buttons)
{
    QStringList list;
    for (QAbstractButton *button : buttons)
        list << button->text();
    return list;
}

// Looks the toast up by object name anywhere below the window. Without a toast the result is a
// null string, which compares equal to an empty one.
QString toastText(QWidget *window)
{
    auto *toast = window->findChild<QLabel *>(QStringLiteral("toast"));
    return toast ? toast->text() : QString();
}

} // namespace

class TestCaseFilter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Panels and toolbars created with this window as parent are deleted together with it, so
        // the tests do not delete them.
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get());
        MyToast::setHost(m_window.get());
    }
    void cleanup()
    {
        // The host is cleared before the window goes, so the toast code is not left pointing to a
        // deleted widget.
        MyToast::setHost(nullptr);
        m_window.reset();
    }

    void toolbarChips();
    void toolbarWithoutOptions();
    void chipSendsOnlyItsStatus();
    void rangeChecks_data();
    void rangeChecks();
    void sectionsPerList_data();
    void sectionsPerList();
    void longListsFold();
    void ticksOutlastTheCloseIcon();
    void resetThenConfirm();
    void enterInAPriceConfirms_data();
    void enterInAPriceConfirms();
    void tickKeepsTheKeys_data();
    void tickKeepsTheKeys();
    void foldKeepsTheKeys();
    void aClickLeavesTheKeysOnANamedStop_data();
    void aClickLeavesTheKeysOnANamedStop();
    void amountFieldsNameTheirRange_data();
    void amountFieldsNameTheirRange();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestCaseFilter::toolbarChips()
{
    CaseFilterToolbar toolbar(mediationOptions(1), {}, {}, true);
    // The total of 130 and the count of 100 are cut to 99+, 99 is written out, and a missing count
    // reads as 0.
    QCOMPARE(texts(toolbar.chips()), (QStringList { "全部(99+)", "调解中(99+)", "调解未果(99)", "已调解(0)" }));
}

void TestCaseFilter::toolbarWithoutOptions()
{
    // A null condition is allowed: it leaves the single chip for all cases with a count of 0, and
    // the filter button answers with a toast.
    auto *toolbar = new CaseFilterToolbar(nullptr, {}, {}, true, m_window.get());
    toolbar->show();
    QCOMPARE(texts(toolbar->chips()), QStringList { "全部(0)" });
    toolbar->filterButton()->click();
    QCOMPARE(toastText(m_window.get()), QStringLiteral("无案件可供筛选"));
}

void TestCaseFilter::chipSendsOnlyItsStatus()
{
    QList<CaseSearchCondition> sent;
    CaseFilterToolbar toolbar(mediationOptions(2), [&sent](const CaseSearchCondition &c) { sent.append(c); });
    // Chip 0 stands for all cases, so chip 2 is the second status of the list, noResult.
    toolbar.chips().at(2)->click();
    QCOMPARE(toolbar.selectedChipIndex(), 2);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().mediateStatusNumbers.size(), 1);
    QCOMPARE(sent.first().mediateStatusNumbers.first().status, MediateStatus::noResult);
    // The condition has two creditors and a case status, yet the query sent by a chip carries
    // neither.
    QVERIFY(sent.first().creditors.isEmpty());
    QVERIFY(!sent.first().caseStatus);
    // The chip for all cases is expressed by an empty status list, not by listing every status.
    toolbar.chips().at(0)->click();
    QVERIFY(sent.last().mediateStatusNumbers.isEmpty());
    // New counts keep the chosen chip.
    toolbar.chips().at(1)->click();
    // The new condition is a different object with the same statuses; the choice is kept by
    // position.
    toolbar.setCondition(mediationOptions(3));
    QCOMPARE(toolbar.selectedChipIndex(), 1);
}

void TestCaseFilter::rangeChecks_data()
{
    QTest::addColumn<bool>("pendingLitigation");
    QTest::addColumn<QStringList>("values"); // min, max of each pair shown
    QTest::addColumn<bool>("accepted");
    // 99.5 is below 100 as a number but above it as text, so this row fails if the fields are
    // compared as strings.
    QTest::newRow("min above max") << false << QStringList { "100", "99.5" } << false;
    // An empty bound leaves that side open, so there is nothing to compare.
    QTest::newRow("empty max") << false << QStringList { "100", "" } << true;
    QTest::newRow("empty min") << false << QStringList { "", "5" } << true;
    QTest::newRow("equal") << false << QStringList { "100", "100" } << true;
    QTest::newRow("average bid refused") << true << QStringList { "9", "8", "", "" } << false;
    // The first pair, 1 to 8, is fine and the second, 30 to 20.5, is not: one bad pair is enough
    // to refuse the whole filter.
    QTest::newRow("agency fee refused") << true << QStringList { "1", "8", "30", "20.5" } << false;
    QTest::newRow("both ranges fine") << true << QStringList { "1", "8", "20", "30" } << true;
}

void TestCaseFilter::rangeChecks()
{
    QFETCH(bool, pendingLitigation);
    QFETCH(QStringList, values);
    QFETCH(bool, accepted);
    auto condition = mediationOptions(1);
    // Pending litigation shows average bid and agency fee in place of the sued amount, so it is
    // the list with two pairs to check.
    if (pendingLitigation) {
        condition->isLitigation = true;
        condition->caseStatus = CaseStatus::pending;
    }
    int confirmed = 0;
    auto *panel = new CaseFilterWidget(
        condition, [&confirmed](const CaseSearchCondition &) { ++confirmed; }, m_window.get());
    panel->show();
    // The order matches the `values` column: minimum then maximum, average bid before agency fee.
    const QList<QLineEdit *> fields = pendingLitigation
        ? QList<QLineEdit *> { panel->minAverageBidField(), panel->maxAverageBidField(), panel->minAgencyFeeField(),
              panel->maxAgencyFeeField() }
        : QList<QLineEdit *> { panel->minSueAmountField(), panel->maxSueAmountField() };
    for (qsizetype i = 0; i < values.size(); ++i)
        fields.at(i)->setText(values.at(i));
    // onFilter() reports whether the ranges were accepted. The callback must have run exactly in
    // that case, and the toast must show in the other.
    QCOMPARE(panel->onFilter(), accepted);
    QCOMPARE(confirmed, accepted ? 1 : 0);
    QCOMPARE(toastText(m_window.get()), accepted ? QString() : QStringLiteral("最低价不能大于最高价"));
}

void TestCaseFilter::sectionsPerList_data()
{
    QTest::addColumn<bool>("isLitigation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("litigation pending") << true << int(CaseStatus::pending)
                                        << QStringList { "债权方", "件均标的额", "代理费区间" };
    QTest::newRow("litigation doing") << true << int(CaseStatus::doing) << QStringList { "债权方", "起诉金额" };
    QTest::newRow("mediation pending") << false << int(CaseStatus::pending)
                                       << QStringList { "债权方", "起诉金额", "案件状态" };
}

void TestCaseFilter::sectionsPerList()
{
    QFETCH(bool, isLitigation);
    QFETCH(int, status);
    QFETCH(QStringList, titles);
    // Built without creditors on purpose of the case: the creditor section is expected in all
    // three rows even when it has no options.
    auto condition = mediationOptions(0);
    condition->isLitigation = isLitigation;
    condition->caseStatus = CaseStatus(status);
    CaseFilterWidget panel(condition, {});
    QCOMPARE(panel.sectionTitles(), titles);
}

void TestCaseFilter::longListsFold()
{
    // Six options still fit without folding, so all six chips are creditors.
    CaseFilterWidget six(mediationOptions(6), {});
    QCOMPARE(six.chipsOf(QStringLiteral("债权方")).size(), 6);
    CaseFilterWidget seven(mediationOptions(7), {});
    QList<QAbstractButton *> chips = seven.chipsOf(QStringLiteral("债权方"));
    // Seven are folded to five creditors and the button that unfolds them, six chips in all.
    QCOMPARE(chips.size(), 6);
    QCOMPARE(chips.last()->text(), QStringLiteral("展开全部"));
    chips.last()->click();
    // The list is read again after the click: seven creditors and the fold button make eight.
    chips = seven.chipsOf(QStringLiteral("债权方"));
    QCOMPARE(chips.size(), 8);
    QCOMPARE(chips.last()->text(), QStringLiteral("收起"));
}

void TestCaseFilter::ticksOutlastTheCloseIcon()
{
    auto condition = mediationOptions(3);
    int confirmed = 0;
    auto onConfirm = [&confirmed](const CaseSearchCondition &) { ++confirmed; };
    // Closing through the icon is not confirming: the callback must stay silent, yet the ticks
    // remain in the shared condition.
    auto panel = showCaseFilterDialog(m_window.get(), condition, onConfirm);
    auto *widget = m_window->findChild<CaseFilterWidget *>();
    QVERIFY(widget);
    widget->chipsOf(QStringLiteral("债权方")).at(0)->click();
    widget->chipsOf(QStringLiteral("债权方")).at(2)->click();
    widget->minSueAmountField()->setText(QStringLiteral("10"));
    auto *window = qobject_cast<RightWindow *>(ModalOverlay::enclosing(widget));
    window->closeButton()->click();
    // The closed panel may be deleted some time after the click, so its disappearance is waited
    // for.
    QTRY_VERIFY(!m_window->findChild<CaseFilterWidget *>() || m_window->findChild<CaseFilterWidget *>() != widget);
    QCOMPARE(confirmed, 0);
    // Creditors 0 and 2 were ticked and 1 was not, which shows that each click reached its own
    // entry.
    QVERIFY(condition->creditors.at(0).selected);
    QVERIFY(!condition->creditors.at(1).selected);
    QVERIFY(condition->creditors.at(2).selected);

    auto again = showCaseFilterDialog(m_window.get(), condition, onConfirm);
    CaseFilterWidget *reopened = nullptr;
    // A closed panel can still be among the children of the window, so the visible one is taken.
    for (CaseFilterWidget *candidate : m_window->findChildren<CaseFilterWidget *>()) {
        if (candidate->isVisible())
            reopened = candidate;
    }
    QVERIFY(reopened);
    // The typed 10 is gone because an amount lives in the panel's field until it is confirmed,
    // unlike the ticks.
    QCOMPARE(reopened->minSueAmountField()->text(), QString());
    QVERIFY(reopened->chipsOf(QStringLiteral("债权方")).at(0)->isChecked());
    QVERIFY(reopened->chipsOf(QStringLiteral("债权方")).at(2)->isChecked());
}

void TestCaseFilter::resetThenConfirm()
{
    auto condition = mediationOptions(2);
    // Ticks set before the panel opens, one in each kind of list, so that the reset has something
    // to clear in both.
    condition->creditors[1].selected = true;
    condition->mediateStatusNumbers[0].selected = true;
    QList<CaseSearchCondition> reported;
    auto *toolbar = new CaseFilterToolbar(
        condition, {}, [&reported](const CaseSearchCondition &c) { reported.append(c); }, true, m_window.get());
    toolbar->show();
    // Moves the toolbar off chip 0; otherwise the last check, that confirming brings it back
    // there, would prove nothing.
    toolbar->chips().at(1)->click();
    toolbar->filterButton()->click();
    CaseFilterWidget *panel = nullptr;
    // The assignment sits inside the condition so that each retry looks again and the panel found
    // is kept.
    QTRY_VERIFY((panel = m_window->findChild<CaseFilterWidget *>()) != nullptr);
    panel->minSueAmountField()->setText(QStringLiteral("5"));
    // Reset clears the shared condition and the fields at once, but reports nothing: the one
    // report expected below comes from the confirm button.
    panel->findChild<AppBottomButtons *>()->leftButton()->click(); // 重置
    QVERIFY(!condition->creditors.at(1).selected);
    QVERIFY(!condition->mediateStatusNumbers.at(0).selected);
    QCOMPARE(panel->minSueAmountField()->text(), QString());
    panel->findChild<AppBottomButtons *>()->rightButton()->click(); // 确认
    QTRY_COMPARE(reported.size(), 1);
    const CaseSearchCondition &query = reported.first();
    QVERIFY(query.creditors.isEmpty() && query.areas.isEmpty() && query.mediateStatusNumbers.isEmpty());
    // The fallback "none" tells a missing amount from an empty one. The query must hold an empty
    // string here, as a missing value would yield "none".
    QCOMPARE(query.minSueAmount.value_or(QStringLiteral("none")), QString());
    QCOMPARE(query.maxSueAmount.value_or(QStringLiteral("none")), QString());
    QCOMPARE(toolbar->selectedChipIndex(), 0);
}

void TestCaseFilter::enterInAPriceConfirms_data()
{
    QTest::addColumn<bool>("inMax");
    QTest::addColumn<QString>("max");
    QTest::addColumn<int>("confirmed");
    QTest::newRow("最低价, fine") << false << QStringLiteral("8") << 1;
    QTest::newRow("最高价, fine") << true << QStringLiteral("8") << 1;
    // The minimum is set to 5 in all rows, so a maximum of 4 is refused and 8 is accepted.
    QTest::newRow("最高价, below 最低价") << true << QStringLiteral("4") << 0;
}

// Enter in a price field confirms the filter as a click on 确认 does.
void TestCaseFilter::enterInAPriceConfirms()
{
    QFETCH(bool, inMax);
    QFETCH(QString, max);
    QFETCH(int, confirmed);
    auto condition = mediationOptions(1);
    QList<CaseSearchCondition> reported;
    auto *panel = new CaseFilterWidget(
        condition, [&reported](const CaseSearchCondition &c) { reported.append(c); }, m_window.get());
    panel->resize(400, 600);
    panel->show();
    QLineEdit *field = inMax ? panel->maxSueAmountField() : panel->minSueAmountField();
    // The field must have the keyboard focus before Return is sent; the texts are set directly,
    // which does not move the focus.
    QVERIFY(testsupport::tabTo(field));
    panel->minSueAmountField()->setText(QStringLiteral("5"));
    panel->maxSueAmountField()->setText(max);
    QVERIFY(testsupport::key(field, Qt::Key_Return));
    // When 0 is expected this passes at once. The toast awaited below is then what shows that
    // Return was handled.
    QTRY_COMPARE(reported.size(), confirmed);
    if (confirmed)
        QCOMPARE(reported.first().maxSueAmount.value_or(QString()), max);
    else
        QTRY_COMPARE(toastText(m_window.get()), QStringLiteral("最低价不能大于最高价"));
}

void TestCaseFilter::tickKeepsTheKeys_data()
{
    // The two accessibility rows carry the action's own name, which is later handed to doAction()
    // unchanged.
    QTest::addColumn<QString>("how"); // "Space", "click", or the reader's action
    QTest::newRow("Space") << QStringLiteral("Space");
    QTest::newRow("a click") << QStringLiteral("click");
    QTest::newRow("a reader's press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("a reader's toggle") << QAccessibleActionInterface::toggleAction();
}

// An option ticked by keys, the mouse or a reader changes in place: the keys
// stay on it, a reader hears its check change on the same node and no move,
// and the next Space unticks it, leaving the other ticks as they were.
void TestCaseFilter::tickKeepsTheKeys()
{
    QFETCH(QString, how);
    KeyboardFocus::install();
    auto condition = mediationOptions(3);
    // Ticked beforehand so that the end of the test can show that changing creditor 1 leaves
    // creditor 0 alone.
    condition->creditors[0].selected = true;
    auto panel = showCaseFilterDialog(m_window.get(), condition, {});
    auto *widget = m_window->findChild<CaseFilterWidget *>();
    QVERIFY(widget);
    // Made again, the option would go: held so, the test reads that it stayed.
    QPointer<QAbstractButton> option = widget->chipsOf(QStringLiteral("债权方")).at(1);
    QVERIFY(testsupport::settle(option));
    if (how == u"Space")
        QVERIFY(testsupport::tabTo(option));
    // Recording starts after the tabbing above, so the focus moves made to get here are not
    // counted.
    testsupport::AccessibilityEvents events;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(option);
    // The id is taken before the change; comparing it with the events proves that they come from
    // the same node and not from a replacement.
    const QAccessible::Id id = QAccessible::uniqueId(node);
    if (how == u"Space")
        QVERIFY(testsupport::keyClick(option, Qt::Key_Space));
    else if (how == u"click")
        QVERIFY(testsupport::click(option));
    else
        node->actionInterface()->doAction(how);
    // Carries out pending deleteLater() calls now. An option that had been replaced would really
    // be gone, and the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::focusWidget(), option.data());
    // Needed besides the comparison above, which would also hold if both the focus widget and the
    // option were null.
    QVERIFY(option);
    QVERIFY(option->isChecked());
    QVERIFY(condition->creditors.at(1).selected);
    QCOMPARE(widget->chipsOf(QStringLiteral("债权方")).at(1), option);
    bool toldChecked = false;
    for (const auto &told : events.told(QAccessible::StateChanged))
        toldChecked = toldChecked || (told.id == id && told.changed.checked);
    QVERIFY(toldChecked);
    QVERIFY(node->state().checked);
    // A focus event on the option itself is fine; one on any other node would make the reader
    // announce a move.
    for (const auto &told : events.moves())
        QVERIFY2(told.id == id, qPrintable(told.name));

    // This goes to the same widget without tabbing again, so it works just when the focus has
    // truly stayed.
    QVERIFY(testsupport::keyClick(option, Qt::Key_Space));
    QCOMPARE(QApplication::focusWidget(), option.data());
    QVERIFY(!option->isChecked());
    QVERIFY(!condition->creditors.at(1).selected);
    QVERIFY(condition->creditors.at(0).selected);
    QVERIFY(widget->chipsOf(QStringLiteral("债权方")).at(0)->isChecked());
}

// "展开全部" turns into "收起" under the keys, and back.
void TestCaseFilter::foldKeepsTheKeys()
{
    KeyboardFocus::install();
    auto panel = showCaseFilterDialog(m_window.get(), mediationOptions(8), {});
    auto *widget = m_window->findChild<CaseFilterWidget *>();
    QVERIFY(widget);
    // Held as a QPointer so that a rebuilt fold button shows up as null instead of as a dangling
    // pointer.
    QPointer<QAbstractButton> fold = widget->chipsOf(QStringLiteral("债权方")).last();
    QCOMPARE(fold->text(), QStringLiteral("展开全部"));
    QVERIFY(testsupport::tabTo(fold));
    QVERIFY(testsupport::keyClick(fold, Qt::Key_Space));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::focusWidget(), fold.data());
    QVERIFY(fold);
    QCOMPARE(fold->text(), QStringLiteral("收起"));
    // Eight creditors and the fold button; index 7 is the last creditor, hidden until now.
    QCOMPARE(widget->chipsOf(QStringLiteral("债权方")).size(), 9);
    QVERIFY(widget->chipsOf(QStringLiteral("债权方")).at(7)->isVisible());
    QVERIFY(testsupport::keyClick(fold, Qt::Key_Space));
    QCOMPARE(QApplication::focusWidget(), fold.data());
    QCOMPARE(fold->text(), QStringLiteral("展开全部"));
    // Folded again to five creditors and the button, the same count as before unfolding.
    QCOMPARE(widget->chipsOf(QStringLiteral("债权方")).size(), 6);
}

void TestCaseFilter::aClickLeavesTheKeysOnANamedStop_data()
{
    QTest::addColumn<QString>("from"); // where the keys are: an option's text, or "amount"
    QTest::addColumn<QString>("clicked"); // an option's text, or "ground" (a section's title)
    QTest::addColumn<QString>("keysOn"); // as `from`, or "panel"
    QTest::addColumn<QString>("tabbedTo"); // the next Tab's stop
    QTest::newRow("an option, the keys on another") << QStringLiteral("债权方0") << QStringLiteral("债权方2")
                                                    << QStringLiteral("债权方0") << QStringLiteral("债权方1");
    // The empty last column leaves out the Tab step for this row.
    QTest::newRow("an option, the keys in an amount")
        << QStringLiteral("amount") << QStringLiteral("债权方1") << QStringLiteral("amount") << QString();
    // With the focus on the panel itself, Tab enters at the first option, 债权方0. In the row below
    // the focus stays on 债权方1, so Tab goes on to 债权方2.
    QTest::newRow("the ground, the keys in an amount")
        << QStringLiteral("amount") << QStringLiteral("ground") << QStringLiteral("panel") << QStringLiteral("债权方0");
    QTest::newRow("the ground, the keys on an option") << QStringLiteral("债权方1") << QStringLiteral("ground")
                                                       << QStringLiteral("债权方1") << QStringLiteral("债权方2");
}

// With the app's style, whose buttons take the keys from Tab only: a click
// on an option ticks it and leaves the keys where they were; a click on the
// ground takes them out of an amount field to the panel, told by its
// title. Never onto a stop without a name, from which Tab would start over.
void TestCaseFilter::aClickLeavesTheKeysOnANamedStop()
{
    QFETCH(QString, from);
    QFETCH(QString, clicked);
    QFETCH(QString, keysOn);
    QFETCH(QString, tabbedTo);
    // The name is kept and not the pointer, since setStyle() may delete the style it replaces.
    const QString styleBefore = QApplication::style()->name();
    QApplication::setStyle(new UnderlineEditStyle(InputDecorationTheme()));
    // A guard is used because a failed check returns early; the style is application-wide and
    // would otherwise carry over into the following tests.
    const auto restore = qScopeGuard([&styleBefore] { QApplication::setStyle(QStyleFactory::create(styleBefore)); });
    KeyboardFocus::install();
    auto condition = mediationOptions(3);
    auto panel = showCaseFilterDialog(m_window.get(), condition, {});
    auto *widget = m_window->findChild<CaseFilterWidget *>();
    QVERIFY(widget);
    // Fetched once and reused after the click, which relies on ticking an option in place without
    // rebuilding it.
    const QList<QAbstractButton *> options = widget->chipsOf(QStringLiteral("债权方"));
    // Turns the names used in the table into widgets. An unknown name gives null.
    const auto named = [&](const QString &name) -> QWidget * {
        if (name == u"amount")
            return widget->minSueAmountField();
        if (name == u"panel")
            return ModalOverlay::enclosing(widget);
        for (QAbstractButton *option : options) {
            if (option->text() == name)
                return option;
        }
        return nullptr;
    };
    QVERIFY(testsupport::settle(widget));
    QVERIFY(testsupport::tabTo(named(from)));
    if (clicked == u"ground") {
        QLabel *title = nullptr;
        // The section title stands for the ground: a label that is neither an option nor a field.
        for (QLabel *label : widget->findChildren<QLabel *>()) {
            if (label->text() == QStringLiteral("起诉金额"))
                title = label;
        }
        QVERIFY(title);
        QVERIFY(testsupport::click(title));
    } else {
        QVERIFY(testsupport::click(named(clicked)));
        // The last digit of the option's text is its creditor index: 债权方2 checks creditors[2].
        QVERIFY(condition->creditors.at(clicked.back().digitValue()).selected);
    }
    QCOMPARE(QApplication::focusWidget(), named(keysOn));
    // Focus on the panel must be announced with a name, so that a reader says where the keys have
    // gone.
    if (keysOn == u"panel")
        QCOMPARE(
            QAccessible::queryAccessibleInterface(named(keysOn))->text(QAccessible::Name), QStringLiteral("筛选条件"));
    if (tabbedTo.isEmpty())
        return;
    QVERIFY(testsupport::key(widget, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), named(tabbedTo));
}

void TestCaseFilter::amountFieldsNameTheirRange_data()
{
    QTest::addColumn<bool>("pendingLitigation");
    QTest::addColumn<QStringList>("names"); // of the fields on show, in Tab order
    // Pending litigation has two ranges and so four fields; the other row uses a case in progress,
    // which has one range.
    QTest::newRow("two ranges") << true
                                << QStringList { "件均标的额 最低价", "件均标的额 最高价", "代理费区间 最低价",
                                       "代理费区间 最高价" };
    QTest::newRow("one range") << false << QStringList { "起诉金额 最低价", "起诉金额 最高价" };
}

// Each amount field is named by its range for a reader; it shows only its bound.
void TestCaseFilter::amountFieldsNameTheirRange()
{
    QFETCH(bool, pendingLitigation);
    QFETCH(QStringList, names);
    KeyboardFocus::install();
    auto condition = mediationOptions(1);
    condition->isLitigation = pendingLitigation;
    condition->caseStatus = pendingLitigation ? CaseStatus::pending : CaseStatus::doing;
    auto panel = showCaseFilterDialog(m_window.get(), condition, {});
    auto *widget = m_window->findChild<CaseFilterWidget *>();
    QVERIFY(widget);
    QStringList heard;
    QStringList shown;
    for (auto *field : widget->findChildren<QLineEdit *>()) {
        // Fields that are not on show are passed over; they cannot be reached by Tab.
        if (!field->isVisible())
            continue;
        QVERIFY(testsupport::tabTo(field));
        heard << QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
        shown << field->placeholderText();
    }
    QCOMPARE(heard, names);
    // Fields come in pairs, so even positions show the lower bound and odd ones the upper. The
    // name of the range is in the accessible name alone.
    for (qsizetype i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), i % 2 ? QStringLiteral("最高价") : QStringLiteral("最低价"));
}

} // namespace tst_case_filter

CHENGXI_TEST(tst_case_filter::TestCaseFilter);
#include "tst_case_filter.moc"
