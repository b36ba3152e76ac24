#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>

class ArrowGrid;
class CardDelegate;
class CaseIndexRegisterModel;
class QPainter;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class RefreshListView;
class RippleWidget;
struct CaseIndexInfo;

// The monthly case-index declaration: the entries of the chosen year and
// month as a grid of cards, the add strip for this and later months, and the
// editor in a right-hand panel.
class CaseIndexRegisterPage final : public QWidget
{
    Q_OBJECT
public:
    using Clock = std::function<QDate()>;

    static constexpr int kMonthItemWidth = 52;
    static constexpr int kCardWidth = 296;
    static constexpr int kCardSpacing = 20;
    static constexpr int kCardRatioHeight = 136;

    // The clock decides the first year and month and the add rule (tests fix it).
    explicit CaseIndexRegisterPage(Clock clock = {}, QWidget *parent = nullptr);
    ~CaseIndexRegisterPage() override;

    CaseIndexRegisterModel *model() const { return m_model; }
    int selectedYear() const { return m_selectedYear; }
    int selectedMonth() const { return m_selectedMonth; }
    RippleWidget *addButton() const { return m_add; }
    RippleWidget *yearBox() const { return m_yearBox; }
    QWidget *monthItem(int month) const;
    QScrollArea *monthStrip() const { return m_strip; }
    RefreshListView *listView() const { return m_list; }
    CardDelegate *grid() const { return m_grid; }

    // The year sheet's texts: next year first, down to nine years back.
    static QStringList yearChoices(const QDate &today);
    // Adding: a later year, or this year from the current month on.
    static bool canAdd(int year, int month, const QDate &today);
    // Columns of cards for a width: at least 1.
    static int columnsFor(int width);
    // "province-city" and "-county" when there is one.
    static QString cardTitle(const CaseIndexInfo &entry);
    // What a card reads as: its title, figures and whether it opens.
    static QString cardText(const CaseIndexInfo &entry);
    // A card's height in a grid of that width (less the sides) and columns.
    static int cardHeight(int width, int columns);
    // Where the month strip scrolls for a month at a window width; none when
    // the target is not positive.
    static std::optional<int> stripTarget(int month, int windowWidth);

    [[nodiscard]] QCoro::Task<void> chooseYear();
    void chooseMonth(int month);
    [[nodiscard]] QCoro::Task<void> addEntry();
    [[nodiscard]] QCoro::Task<void> editEntry(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMonthStrip();
    void updateYearBox();
    void scrollToMonth(bool animated);
    // The strip's scroll value nearest to `value` that shows the chosen month whole.
    int monthInView(int value) const;
    void paintCard(QPainter &painter, const QRect &card, int item) const;

    Clock m_clock;
    CaseIndexRegisterModel *m_model;
    int m_selectedYear;
    int m_selectedMonth;
    RippleWidget *m_add = nullptr;
    RippleWidget *m_yearBox = nullptr;
    QLabel *m_yearText = nullptr;
    QScrollArea *m_strip = nullptr;
    QHBoxLayout *m_monthRow = nullptr;
    QList<QWidget *> m_months;
    ArrowGrid *m_monthKeys = nullptr;
    RefreshListView *m_list = nullptr;
    CardDelegate *m_grid = nullptr;
    bool m_shown = false;
};
