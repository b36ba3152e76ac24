#pragma once

#include "model/entity/address_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AddressModel;
class QVBoxLayout;

namespace address_selector_dialog {
class AreaView;
}

// The area tree with round check boxes: a tick spreads to every descendant
// and up to each ancestor whose children are then all ticked. One item view
// over the model's tree, which reads a node only once its row is on show (the
// top level and the children of expanded nodes), so a tree of thousands of
// areas opens at once. One Tab stop: ↑ ↓ go by row, → and ← open and close a
// row (or go to its first child and its parent), Enter opens or closes it,
// Space ticks it. Loads the tree when first shown; a failed load offers "重试".
class AddressSelectorDialogPage final : public QWidget
{
    Q_OBJECT
public:
    // Receives the top-level nodes after every change of a selection.
    using Handover = std::function<void(const QList<AddressInfo> &topLevel)>;

    // Takes the model; without one, a model of the area service's tree.
    explicit AddressSelectorDialogPage(Handover handover, AddressModel *model = nullptr, QWidget *parent = nullptr);
    ~AddressSelectorDialogPage() override;

    AddressModel *model() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class address_selector_dialog::AreaView;

    // Puts body (nullptr: the tree) in place of the one on show.
    void setBody(QWidget *body);
    QWidget *buildTree();
    void changeSelection(const QList<int> &path);

    AddressModel *m_model;
    Handover m_handover;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    address_selector_dialog::AreaView *m_view = nullptr;
    bool m_loadStarted = false;
};

// Opens the area selector in a centre dialog over the host (the nearest
// navigator), named `name` (what the areas are for). "确认" answers the
// chosen areas, possibly none: the highest ticked nodes, or with
// isWithParent one chain per ticked node (province → city → district, one
// node per level). "取消" or a click beside it: nothing.
[[nodiscard]] QCoro::Task<std::optional<QList<AddressInfo>>> showAddressSelectDialog(
    QWidget *host, const QString &name, bool isWithParent = false);
