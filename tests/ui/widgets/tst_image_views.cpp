/*
 * Checks how the preview page picks and changes its current entry, and that the fixed-size picture
 * views keep their size and draw the right image. The page tests look at page numbers and child
 * widgets, while the picture test compares grabbed pixels with an image it renders itself.
 */
#include "support/test_main.h"
#include "ui/pages/root/big_image_page.h"
#include "ui/widgets/file_preview_widget.h"
#include "ui/widgets/image_helper.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QVariantMap>

namespace tst_image_views {

// The image preview page and the fixed-size picture views.
class TestImageViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewStartsAtItsIndexAndSwipesBack()
    {
        QVariantMap arguments;
        arguments.insert(QStringLiteral("urls"), QStringList { "f1", "f2", "f3" });
        arguments.insert(QStringLiteral("initialPage"), 2);
        std::unique_ptr<BigImagePage> page(BigImagePage::fromArguments(arguments));
        page->resize(600, 400);
        page->show();
        QCOMPARE(page->pageCount(), 3);
        QCOMPARE(page->currentPage(), 2);
        // Three steps back from page 2 go to 1, then 0, and the last one stays at 0 without
        // wrapping round.
        QTest::keyClick(page.get(), Qt::Key_Left);
        QTest::keyClick(page.get(), Qt::Key_Left);
        QTest::keyClick(page.get(), Qt::Key_Left);
        QCOMPARE(page->currentPage(), 0);
        // Each entry has its own preview widget, including those not on screen.
        QCOMPARE(page->findChildren<FilePreviewWidget *>().size(), 3);
    }

    void previewPastItsEntriesShowsNothing_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<int>("index");
        // An index beyond the entries is not moved to the last one: the page reports -1 and builds
        // no preview, as with an empty list.
        QTest::newRow("index past the end") << QStringList { "f1", "f2" } << 3;
        QTest::newRow("no entries") << QStringList {} << 0;
    }

    void previewPastItsEntriesShowsNothing()
    {
        QFETCH(QStringList, urls);
        QFETCH(int, index);
        BigImagePage page(urls, index, std::nullopt);
        QCOMPARE(page.currentPage(), -1);
        QVERIFY(page.findChildren<FilePreviewWidget *>().isEmpty());
    }

    void pictureViewsKeepTheirSize_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("drawn"); // the picture expected inside; "" for none
        QTest::newRow("default avatar") << QString() << QStringLiteral(":/assets/images/icon_avatar_def.svg");
        // An empty source is passed on as no source at all, which gives the default avatar.
        QTest::newRow("asset") << QStringLiteral("assets/images/login_logo.png")
                               << QStringLiteral(":/assets/images/login_logo.svg");
        QTest::newRow("missing local file") << QStringLiteral("/nonexistent/dir/photo.jpg") << QString();
    }

    void pictureViewsKeepTheirSize()
    {
        QFETCH(QString, source);
        QFETCH(QString, drawn);
        std::unique_ptr<QWidget> view(
            ImageHelper::buildImage(source.isEmpty() ? std::nullopt : std::optional<QString>(source), 32, 40, 16));
        // The height is handed over before the width, so 32 and 40 give a view 40 wide and 32
        // high.
        QCOMPARE(view->size(), QSize(40, 32));
        QCOMPARE(view->minimumSize(), view->maximumSize());

        // The middle of the view (clear of the rounded corners) shows the
        // picture scaled to cover the view, or nothing.
        QWidget blank;
        // A grab of an empty widget supplies the background, so the expected image differs from it
        // only where the picture is drawn.
        blank.setFixedSize(view->size());
        QImage expected = blank.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!drawn.isEmpty()) {
            QSvgRenderer picture(drawn);
            QVERIFY(picture.isValid());
            picture.setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            picture.render(&painter, QRectF(expected.rect()));
        }
        // Centred in 40 by 32, with 12 left over on each side and 8 above and below.
        const QRect middle(12, 8, 16, 16);
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.copy(middle), expected.copy(middle));
        // Guards against a match between two blank areas: the picture must have left something in
        // the middle.
        if (!drawn.isEmpty())
            QVERIFY(shown.copy(middle) != blank.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied).copy(middle));
    }
};

} // namespace tst_image_views

CHENGXI_TEST(tst_image_views::TestImageViews);
#include "tst_image_views.moc"
