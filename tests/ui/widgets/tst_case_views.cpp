/*
 * Checks small case widgets through their text, size hints, painted pixels and clicks: status
 * badges, the review badge built from a case status, a check box whose owner holds the state, an
 * underlined link, a status entry and a file upload row. A slot ending in _data fills the table
 * that the slot of the same name fetches from, so column names and types must agree in both.
 * Painted widgets are rendered into an image filled beforehand, and single pixels are compared
 * exactly, so a shade off by one fails.
 */
#include "support/test_main.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/file_bulk_upload_widget.h"

#include <QLabel>
#include <QTest>

// addColumn and QFETCH carry their values as metatypes, which the optionals need declared. The
// macro specialises a Qt template, so it has to stay outside the test's namespace.
Q_DECLARE_METATYPE(std::optional<StatusButtonType>)
Q_DECLARE_METATYPE(std::optional<CaseReviewStatus>)

namespace tst_case_views {

class TstCaseViews : public QObject
{
    Q_OBJECT

private slots:
    void statusButton_coloursByType_data();
    void statusButton_coloursByType();
    void statusButton_withoutTextKeepsMinWidth();
    void reviewBadge_labelsAndTypes_data();
    void reviewBadge_labelsAndTypes();
    void checkBox_keepsNoStateAndIsNamedByLabel();
    void linkText_underlinedInLinkColour();
    void selectStatusItem_selectedAndNot_data();
    void selectStatusItem_selectedAndNot();
    void fileUpdateItem_starOnlyWhenRequired();
};

void TstCaseViews::statusButton_coloursByType_data()
{
    QTest::addColumn<std::optional<StatusButtonType>>("type");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    // Colours read as 0xAARRGGBB: an alpha of 0x19 is 25 of 255, about a tenth. The ground's blue
    // is 0x15 while the text's is 0x16, so the ground is not just the text colour made
    // translucent.
    QTest::newRow("warning") << std::optional(StatusButtonType::warning) << QColor::fromRgba(0xFFFA8C16)
                             << QColor::fromRgba(0x19FA8C15);
    QTest::newRow("success") << std::optional(StatusButtonType::success) << QColor::fromRgba(0xFF52C41A)
                             << QColor::fromRgba(0x1952C41A);
    QTest::newRow("fail") << std::optional(StatusButtonType::fail) << QColor::fromRgba(0xFFFF4D4F)
                          << QColor::fromRgba(0x19FF4D4F);
    QTest::newRow("cancel") << std::optional(StatusButtonType::cancel) << QColor::fromRgba(0xFF999999)
                            << QColor::fromRgba(0xFFF8F8F8);
    // An empty optional is a case of its own, with a solid ground where the coloured types above
    // have a translucent one.
    QTest::newRow("no type: teal on opaque") << std::optional<StatusButtonType>() << QColor::fromRgba(0xFF13C2C2)
                                             << QColor::fromRgba(0xFFE7F9F9);
}

void TstCaseViews::statusButton_coloursByType()
{
    QFETCH(std::optional<StatusButtonType>, type);
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QCOMPARE(returnTextColor(type), text);
    QCOMPARE(returnBgColor(type), ground);
    // The painted badge: an opaque ground shows as it is.
    StatusButton badge(QStringLiteral("待处理"), type, 60);
    // No layout sizes the badge here, so it takes its own hint before the image is made to match.
    badge.resize(badge.sizeHint());
    QImage image(badge.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    badge.render(&image);
    // Two pixels in from the left at half height: the sample has to meet the ground beside the
    // text, not a glyph.
    const QColor corner = image.pixelColor(2, badge.height() / 2);
    // A translucent ground blends with what lies under it: over white, the success green's red
    // channel 0x52 at alpha 25 comes out near 238, not 0x52. So just the cancel and no type rows
    // compare the pixel; the others rest on returnBgColor above.
    if (ground.alpha() == 255)
        QCOMPARE(corner, ground);
}

void TstCaseViews::statusButton_withoutTextKeepsMinWidth()
{
    // With no text to widen it, the badge is exactly its minimum of 70 wide and has the default
    // height of 24. The missing text reads back as an empty string.
    StatusButton badge(std::nullopt, StatusButtonType::warning, 70);
    QCOMPARE(badge.sizeHint(), QSize(70, 24));
    QCOMPARE(badge.text(), QString());
    // Now the minimum of 10 is too narrow for the text, so the text sets the width, while the
    // fourth argument replaces the default height of 24 with 18.
    StatusButton wide(QStringLiteral("一段很长很长很长的状态文字"), std::nullopt, 10, 18, 10);
    QVERIFY(wide.sizeHint().width() > 10);
    QCOMPARE(wide.sizeHint().height(), 18);
}

void TstCaseViews::reviewBadge_labelsAndTypes_data()
{
    QTest::addColumn<std::optional<CaseReviewStatus>>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<std::optional<StatusButtonType>>("type");
    QTest::newRow("under review") << std::optional(CaseReviewStatus::underReview) << "审核中"
                                  << std::optional(StatusButtonType::warning);
    QTest::newRow("passed") << std::optional(CaseReviewStatus::passed) << "审核成功"
                            << std::optional(StatusButtonType::success);
    QTest::newRow("rejected") << std::optional(CaseReviewStatus::rejected) << "审核驳回"
                              << std::optional(StatusButtonType::fail);
    QTest::newRow("cancelled") << std::optional(CaseReviewStatus::cancelled) << "已取消"
                               << std::optional(StatusButtonType::cancel);
    // A row has to fill each column, but the test returns before it compares the label and type of
    // this one.
    QTest::newRow("none") << std::optional<CaseReviewStatus>() << QString() << std::optional<StatusButtonType>();
}

void TstCaseViews::reviewBadge_labelsAndTypes()
{
    QFETCH(std::optional<CaseReviewStatus>, status);
    QFETCH(QString, label);
    QFETCH(std::optional<StatusButtonType>, type);
    // 54 is the least width and 18 the height, as the last checks show. The pointer owns the
    // parentless widget through the early return too.
    std::unique_ptr<QWidget> badge(buildCaseReviewStatusWidget(status, 54, 10, 18));
    auto *button = qobject_cast<StatusButton *>(badge.get());
    // Without a status the builder still hands back a widget, so a caller can put it in a layout
    // unchecked; it is no StatusButton and its maximum size of 0 by 0 makes it take no room.
    if (!status) {
        QVERIFY(!button);
        // A plain widget without a layout hints -1 by -1; expandedTo lifts that to 0 by 0, so
        // either form of an empty hint passes.
        QCOMPARE(badge->sizeHint().expandedTo(QSize(0, 0)), QSize(0, 0));
        QCOMPARE(badge->maximumSize(), QSize(0, 0));
        return;
    }
    QVERIFY(button);
    QCOMPARE(button->text(), label);
    QCOMPARE(button->type(), type);
    QCOMPARE(button->accessibleName(), label);
    QCOMPARE(button->sizeHint().height(), 18);
    QVERIFY(button->sizeHint().width() >= 54);
}

void TstCaseViews::checkBox_keepsNoStateAndIsNamedByLabel()
{
    QList<bool> asked;
    // The callback gets the value the click asks for, the opposite of the one now set, and the box
    // leaves it to the owner to call setValue.
    NoStateRoundCheckBox box([&](bool value) { asked.append(value); }, false, new QLabel(QStringLiteral("全选")));
    box.resize(box.sizeHint());
    box.show();
    QCOMPARE(box.accessibleName(), QStringLiteral("全选"));
    QVERIFY(!box.isChecked());
    // A tap on the label asks too.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.label()->geometry().center());
    QCOMPARE(asked, QList<bool> { true });
    // The owner did not set it: it stays as it was.
    QVERIFY(!box.value());
    // Both are read because the button's own checked state must not drift from the value when a
    // click comes in.
    QVERIFY(!box.isChecked());
    box.setValue(true);
    // With true set by the owner, the next click asks for false, and the box again stays as it
    // was.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
    QCOMPARE(asked, (QList<bool> { true, false }));
    QVERIFY(box.isChecked());
}

void TstCaseViews::linkText_underlinedInLinkColour()
{
    int taps = 0;
    LinkText link(QStringLiteral("查看协议"), [&] { ++taps; }, 13);
    link.resize(link.sizeHint());
    QImage image(link.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    link.render(&image);
    // The lowest pixel row at half width is where the underline runs; a link without one, or with
    // room left below it, fails here.
    QCOMPARE(image.pixelColor(link.width() / 2, link.height() - 1), QColor::fromRgba(0xFF586B90));
    // render paints a widget that was not shown yet, so showing can wait for the click.
    link.show();
    QTest::mouseClick(&link, Qt::LeftButton);
    QCOMPARE(taps, 1);
    QCOMPARE(link.text(), QStringLiteral("查看协议"));
}

void TstCaseViews::selectStatusItem_selectedAndNot_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("selected") << true << QColor(Qt::white);
    QTest::newRow("not selected") << false << QColor::fromRgba(0xFFEDEDED);
}

void TstCaseViews::selectStatusItem_selectedAndNot()
{
    QFETCH(bool, selected);
    QFETCH(QColor, ground);
    int taps = 0;
    std::unique_ptr<QAbstractButton> item(buildSelectStatusItem(QStringLiteral("已立案"), [&] { ++taps; }, selected));
    QCOMPARE(item->size(), QSize(90, 44));
    QCOMPARE(item->text(), QStringLiteral("已立案"));
    QImage image(item->size(), QImage::Format_ARGB32);
    // Magenta is neither of the two grounds, so a pixel left unpainted cannot pass for one.
    image.fill(Qt::magenta);
    item->render(&image);
    // Half of the 90 px width and 3 px from the top, which keeps the sample above the text.
    QCOMPARE(image.pixelColor(45, 3), ground);
    // Left corners rounded only when selected.
    QCOMPARE(image.pixelColor(0, 0) == ground, !selected);
    item->show();
    // Near the bottom right corner of the 90 by 44 item, away from the text, so the click shows
    // that the item's outer area answers too. The tap may come after the click has returned, hence
    // the wait.
    QTest::mouseClick(item.get(), Qt::LeftButton, {}, QPoint(80, 40));
    QTRY_COMPARE(taps, 1);
}

void TstCaseViews::fileUpdateItem_starOnlyWhenRequired()
{
    // Both rows get a pointer to this one controller. Declared first, it is destroyed last and
    // outlives them.
    FileBulkUploadWidgetController controller;
    std::unique_ptr<QWidget> required(buildFileUpdateItem(QStringLiteral("判决书"), &controller));
    std::unique_ptr<QWidget> optional(buildFileUpdateItem(QStringLiteral("其他材料"), &controller, false));
    // findChild returns a single label even if the row holds several, so the checks need the title
    // to be the one it finds first.
    auto *requiredTitle = required->findChild<QLabel *>();
    auto *optionalTitle = optional->findChild<QLabel *>();
    // The required title is matched by its parts, which leaves room for markup around the star;
    // the optional one must be the bare name.
    QVERIFY(requiredTitle->text().contains(QStringLiteral("* ")));
    QVERIFY(requiredTitle->text().contains(QStringLiteral("判决书")));
    QVERIFY(!optionalTitle->text().contains(QStringLiteral("*")));
    QCOMPARE(optionalTitle->text(), QStringLiteral("其他材料"));
    QVERIFY(required->findChild<FileBulkUploadWidget *>());
}

} // namespace tst_case_views

CHENGXI_TEST(tst_case_views::TstCaseViews);
#include "tst_case_views.moc"
