#pragma once

#include "model/entity/case_annex.h"
#include "model/entity/case_litigation_status.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class FileBulkUploadWidgetController;
class QLayout;
class QPainter;
class QVBoxLayout;

// The kinds of status badge; a badge may also have none.
enum class StatusButtonType { warning, success, fail, cancel };

QColor returnTextColor(std::optional<StatusButtonType> type);
QColor returnBgColor(std::optional<StatusButtonType> type);

// A status badge: at least minWidth wide, at most maxHeight high, growing
// with its text, 10 px side padding, corners rounded by 12, the text centred
// in the type's colours.
class StatusButton : public QWidget
{
    Q_OBJECT
public:
    StatusButton(std::optional<QString> text, std::optional<StatusButtonType> type, int minWidth,
        int maxHeight = 24, qreal fontSize = 12, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    std::optional<StatusButtonType> type() const { return m_type; }
    QSize sizeHint() const override;

    // The badge painted where no widget stands (a painted card).
    static int widthFor(const QString &text, int minWidth, qreal fontSize);
    static void paint(QPainter &painter, const QRect &box, const QString &text, std::optional<StatusButtonType> type,
        qreal fontSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    std::optional<StatusButtonType> m_type;
    int m_minWidth;
    int m_maxHeight;
    qreal m_fontSize;
};

// The review badge's label and type; none for no status.
QString caseReviewStatusLabel(CaseReviewStatus status);
StatusButtonType caseReviewStatusButtonType(CaseReviewStatus status);
// The review badge, or for no status an empty box that takes no space.
QWidget *buildCaseReviewStatusWidget(std::optional<CaseReviewStatus> status, int minWidth,
    std::optional<qreal> fontSize = std::nullopt, std::optional<int> maxHeight = std::nullopt);

// A full-width white card (12/10 inner padding) with an outer margin of 14
// left and right and 12 above; it takes the content layout.
QWidget *buildCardWidget(QLayout *content);

// A 90 x 44 choice of the status-update menus, checkable; it looks chosen
// while it is checked. Its menu checks the chosen one (a click does not
// toggle it), so the choices stay as they are.
QAbstractButton *buildSelectStatusItem(const QString &text, std::function<void()> onTap, bool selected);

// A labelled multi-file upload section of the status-update forms.
QWidget *buildFileUpdateItem(const QString &title, FileBulkUploadWidgetController *controller, bool mustInput = true);

// A round check box that keeps no state: a tap asks the owner (onChanged
// with the negation of value); the owner stores the value and sets it back.
class NoStateRoundCheckBox : public QAbstractButton
{
    Q_OBJECT
public:
    NoStateRoundCheckBox(std::function<void(bool)> onChanged, bool value, QWidget *label = nullptr,
        QWidget *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    // The round tick painted where no widget stands (a painted card).
    static constexpr int tickSize = 24;
    static void paintTick(QPainter &painter, const QRect &box, bool value, qreal dpr);
    QWidget *label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The whole box (picture and label) takes the tap.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // The owner decides: a click ticks nothing by itself, so a reader hears
    // the one change the owner makes (setValue), not a tick and its undoing.
    void nextCheckState() override { }

private:
    std::function<void(bool)> m_onChanged;
    bool m_value;
    QWidget *m_label;
};

// An underlined link text in 0xFF586B90; a tap runs onTap.
class LinkText : public QAbstractButton
{
    Q_OBJECT
public:
    LinkText(const QString &text, std::function<void()> onTap, qreal fontSize, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_fontSize;
};

// A line of a submitted status step as its completion card lists it: the key
// with its text, or with the files of an upload block.
struct SubmittedEntry
{
    QString key;
    QString text;
    std::optional<QList<CaseAnnex>> annexes; // the upload block
};

void addSubmittedEntries(QVBoxLayout *rows, const QList<SubmittedEntry> &entries);
