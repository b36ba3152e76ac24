#include "support/test_main.h"
#include "ui/widgets/shrinking_text.h"

#include <QTest>

namespace tst_shrinking_text {

// The text view that shrinks its type to stay within its lines, then cuts.
class TestShrinkingText : public QObject
{
    Q_OBJECT
private slots:
    void fitsAtItsOwnSize()
    {
        ShrinkingText text(QStringLiteral("短句"), 16, 2);
        QCOMPARE(text.fittedFontSize(300), 16.0);
        QCOMPARE(text.shownLines(300), QStringList { QStringLiteral("短句") });
        QCOMPARE(text.accessibleName(), QStringLiteral("短句"));
    }

    void shrinksBeforeCutting()
    {
        // Two lines at 16 px are too few for this at 100 px; smaller type fits.
        const QString words = QString(14, QChar(0x5B57));
        ShrinkingText text(words, 16, 2);
        const qreal fitted = text.fittedFontSize(100);
        QVERIFY(fitted < 16);
        QVERIFY(fitted >= ShrinkingText::kMinFontSize);
        QCOMPARE(text.shownLines(100).join(QString()), words);
    }

    void cutsWithAnEllipsisAtTheSmallestSize()
    {
        const QString words = QString(200, QChar(0x5B57));
        ShrinkingText text(words, 16, 2);
        QCOMPARE(text.fittedFontSize(100), ShrinkingText::kMinFontSize);
        const QStringList lines = text.shownLines(100);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QVERIFY(text.heightForWidth(100) > 0);
    }
};

} // namespace tst_shrinking_text

CHENGXI_TEST(tst_shrinking_text::TestShrinkingText);
#include "tst_shrinking_text.moc"
