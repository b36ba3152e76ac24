#include "ui/pages/addressList/selector/address_selector_dialog_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/dialog/center_dialog.h"
#include "ui/pages/addressList/view_model/address_model.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace address_selector_dialog {

constexpr int rowHeight = 36;
constexpr int arrowWidth = 24;
constexpr int checkSize = 18;
constexpr int checkGap = 8;

const QPixmap &areaIcon(const char *name, int size, bool grey = false)
{
    // Rendered once: a tree of thousands of rows paints the same four pictures.
    static QHash<QByteArray, QPixmap> cache;
    auto found = cache.find(name);
    if (found == cache.end()) {
        const QString path = QStringLiteral(":/assets/images/") + QLatin1String(name) + QStringLiteral(".svg");
        found = cache.insert(name,
            svgIcon(path, QSize(size, size), grey ? std::optional<QColor>(AppStyle::argb(0xFFBBBBBB)) : std::nullopt));
    }
    return *found;
}

// The indentation and the arrow of a row: a tap opens or closes it. A leaf
// has the same space without an arrow and takes no taps.
class Expander final : public QAbstractButton
{
public:
    Expander(int depth, bool hasChildren, const QString &area)
        : m_hasChildren(hasChildren)
    {
        setObjectName(QStringLiteral("expander"));
        setFixedSize(14 + 20 * depth + arrowWidth, rowHeight);
        setEnabled(hasChildren);
        setFocusPolicy(hasChildren ? Qt::TabFocus : Qt::NoFocus);
        setAccessibleDescription(area);
        setExpanded(false);
    }

    void setExpanded(bool expanded)
    {
        m_expanded = expanded;
        setText(m_hasChildren ? (expanded ? QStringLiteral("收起") : QStringLiteral("展开")) : QString());
        if (m_hasChildren)
            PressAction::setExpanded(this, expanded);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_hasChildren)
            return;
        QPainter painter(this);
        painter.drawPixmap(width() - arrowWidth, (height() - arrowWidth) / 2,
            areaIcon(m_expanded ? "icon_arrow_down" : "icon_arrow_right", arrowWidth, true));
    }

private:
    bool m_hasChildren;
    bool m_expanded = false;
};

// The round check box with the area's name; a check box to assistive
// technology, named by the area.
class CheckRow final : public QAbstractButton
{
public:
    explicit CheckRow(const QString &area)
    {
        setObjectName(QStringLiteral("areaCheck"));
        setCheckable(true);
        setText(area);
        setFont(AppStyle::font(13));
        setFixedHeight(rowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return { checkSize + checkGap + fontMetrics().horizontalAdvance(text()), rowHeight };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, (height() - checkSize) / 2, areaIcon(isChecked() ? "icon_checked" : "icon_check_round", checkSize));
        painter.setPen(Qt::black);
        const QRect textRect(checkSize + checkGap, 0, width() - checkSize - checkGap, height());
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
            fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    }
};

// One node's row and, once it has been opened, its children's items.
class TreeItem final : public QWidget
{
public:
    TreeItem(AddressSelectorDialogPage *page, QList<int> path)
        : m_page(page)
        , m_path(std::move(path))
    {
        // Read through the const model: a read must not copy a tree that the opener shares.
        const AddressInfo &node = std::as_const(*page->m_model).node(m_path);
        const QString area = node.text.value_or(QString());
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        m_expander = new Expander(int(m_path.size()) - 1, !node.nodes.isEmpty(), area);
        m_check = new CheckRow(area);
        m_check->setChecked(node.isSelect);
        row->addWidget(m_expander);
        row->addWidget(m_check, 1);
        column->addLayout(row);
        page->m_items.append(this);

        QObject::connect(m_expander, &QAbstractButton::clicked, this, [this] {
            setExpanded(!std::as_const(*m_page->m_model).node(m_path).expanded);
        });
        QObject::connect(m_check, &QAbstractButton::clicked, this, [this] { m_page->changeSelection(m_path); });
        if (node.expanded && !node.nodes.isEmpty())
            setExpanded(true);
    }

    void syncCheck() { m_check->setChecked(std::as_const(*m_page->m_model).node(m_path).isSelect); }

private:
    void setExpanded(bool expanded)
    {
        AddressInfo &node = m_page->m_model->node(m_path);
        node.expanded = expanded;
        m_expander->setExpanded(expanded);
        if (expanded && !m_children) {
            // Children get rows only when they first come into view.
            m_children = new QWidget;
            auto *column = new QVBoxLayout(m_children);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            for (int i = 0; i < node.nodes.size(); ++i)
                column->addWidget(new TreeItem(m_page, m_path + QList<int> { i }));
            static_cast<QVBoxLayout *>(layout())->addWidget(m_children);
            // Made after the rows below it, the children's stops would come
            // after theirs: Tab meets them right after this row.
            KeyboardFocus::placeStopsWhereTheyStand(m_children);
        }
        if (m_children)
            m_children->setVisible(expanded);
    }

    AddressSelectorDialogPage *m_page;
    QList<int> m_path;
    Expander *m_expander;
    CheckRow *m_check;
    QWidget *m_children = nullptr;
};

// The highest ticked nodes, each with its whole subtree.
void collectHighest(const QList<AddressInfo> &nodes, QList<AddressInfo> &out)
{
    for (const AddressInfo &node : nodes) {
        if (node.isSelect)
            out.append(node);
        else
            collectHighest(node.nodes, out);
    }
}

// Copies of the node's ticked branches: a ticked node alone, or one copy of
// the node per child that holds a ticked branch.
QList<AddressInfo> tickedBranches(const AddressInfo &node)
{
    if (node.isSelect)
        return { AddressInfo(node.id, node.text, {}, true) };
    QList<AddressInfo> answer;
    for (const AddressInfo &child : node.nodes) {
        QList<AddressInfo> below = tickedBranches(child);
        if (!below.isEmpty())
            answer.append(AddressInfo(node.id, node.text, std::move(below), true));
    }
    return answer;
}

// One chain per ticked node below each top-level node, in tree order.
QList<AddressInfo> tickedChains(const QList<AddressInfo> &topLevel)
{
    QList<AddressInfo> result;
    for (const AddressInfo &top : topLevel) {
        for (const AddressInfo &element : tickedBranches(top)) {
            if (element.nodes.size() < 2) {
                result.append(element);
                continue;
            }
            for (const AddressInfo &child : element.nodes)
                result.append(AddressInfo(element.id, element.text, { child }, true));
        }
    }
    return result;
}

} // namespace address_selector_dialog

using address_selector_dialog::TreeItem;

AddressSelectorDialogPage::AddressSelectorDialogPage(Handover handover, AddressModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model ? model : new AddressModel)
    , m_handover(std::move(handover))
    , m_layout(new QVBoxLayout(this))
{
    m_model->setParent(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    ViewStateOptions states;
    states.retry = [model = QPointer<AddressModel>(m_model)] {
        if (model)
            startDetached(model->getAddressInfo());
    };
    states.hasContent = [this] { return !m_model->list().isEmpty(); };
    new ViewStateSwitch(
        m_model, [this](QWidget *view) { setBody(view); }, std::move(states), this);
}

AddressSelectorDialogPage::~AddressSelectorDialogPage()
{
    m_model->dispose();
}

void AddressSelectorDialogPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    startDetached(m_model->getAddressInfo());
}

void AddressSelectorDialogPage::setBody(QWidget *body)
{
    m_items.clear();
    if (m_body) {
        // Deleted later: the retry button that asked for this may still be busy with its click.
        m_body->hide();
        m_body->deleteLater();
    }
    // The tree's items list themselves as they are built.
    m_body = body ? body : buildTree();
    m_layout->addWidget(m_body);
}

QWidget *AddressSelectorDialogPage::buildTree()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("areaTree"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < m_model->list().size(); ++i)
        column->addWidget(new TreeItem(this, { i }));
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

void AddressSelectorDialogPage::changeSelection(const QList<int> &path)
{
    m_model->toggleSelection(path);
    for (TreeItem *item : std::as_const(m_items))
        item->syncCheck();
    if (m_handover)
        m_handover(m_model->list());
}

QCoro::Task<std::optional<QList<AddressInfo>>> showAddressSelectDialog(QWidget *host, bool isWithParent)
{
    // What the page handed over last: nothing until a tick changed.
    auto handed = std::make_shared<QList<AddressInfo>>();
    auto answer = std::make_shared<std::optional<QList<AddressInfo>>>();
    auto *page = new AddressSelectorDialogPage([handed](const QList<AddressInfo> &topLevel) { *handed = topLevel; });
    CenterDialog::Confirm confirm = [handed, answer, isWithParent](CenterDialog *dialog) {
        QList<AddressInfo> chosen;
        if (isWithParent)
            chosen = address_selector_dialog::tickedChains(*handed);
        else
            address_selector_dialog::collectHighest(*handed, chosen);
        *answer = std::move(chosen);
        dialog->finish(true);
    };
    const QVariant closed = co_await showCenterDialog(page, host, std::move(confirm));
    Q_UNUSED(closed)
    co_return *answer;
}

#include "moc_address_selector_dialog_page.cpp"
