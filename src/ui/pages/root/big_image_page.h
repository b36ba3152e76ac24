#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QStackedWidget;

// A full-window preview of one or more stored files or addresses under a
// white app bar. Several entries can be swiped through one whole page at a
// time (drag, wheel or the arrow keys), starting at initialPage.
class BigImagePage final : public QWidget
{
    Q_OBJECT
public:
    BigImagePage(QStringList urls, int initialPage, std::optional<QStringList> fileSuffixes, QWidget *parent = nullptr);
    // From the route's argument: {"urls", "initialPage", "fileSuffixes"}.
    static BigImagePage *fromArguments(const QVariant &arguments);

    // The entry shown, or -1 when the page shows nothing.
    int currentPage() const;
    int pageCount() const;
    void showPage(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildPreview(int index) const;

    QStringList m_urls;
    std::optional<QStringList> m_fileSuffixes;
    QStackedWidget *m_pages = nullptr;
    int m_pressX = 0;
};
