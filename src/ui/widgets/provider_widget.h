#pragma once

#include "view_model/base/base_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

// Binds a page to its view model: owns the model, calls the on-ready
// callback once before the first build (when first shown), on every change
// notification changes the body in place where the page can (else builds it
// again: a focus held in the old body goes to the new one), and disposes the
// model when it goes.
class ProviderWidgetBase : public QWidget
{
    Q_OBJECT
public:
    ~ProviderWidgetBase() override;

    BaseModel *boundModel() const { return m_model; }
    QWidget *body() const { return m_body; }
    int buildCount() const { return m_builds; }

    // The nearest bound model of a type above the widget, or null.
    template<typename M> static M *of(const QWidget *context)
    {
        for (const QWidget *w = context; w; w = w->parentWidget()) {
            if (auto *provider = qobject_cast<const ProviderWidgetBase *>(w)) {
                if (auto *model = qobject_cast<M *>(provider->m_model))
                    return model;
            }
        }
        return nullptr;
    }

protected:
    ProviderWidgetBase(BaseModel *model, bool disposeModel, QWidget *parent);
    virtual void ready() = 0;
    virtual QWidget *build() = 0;
    virtual bool changeInPlace(QWidget *body) = 0;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    BaseModel *m_model;
    QStackedLayout *m_stack;
    bool m_disposeModel;
    bool m_ready = false;
    int m_builds = 0;
    QPointer<QWidget> m_body;
};

template<typename M> class ProviderWidget final : public ProviderWidgetBase
{
public:
    using Builder = std::function<QWidget *(M *model, QWidget *child)>;
    using OnReady = std::function<void(M *model)>;
    // Shows the model's new state in the body it built; false: build it again.
    using Updater = std::function<bool(M *model, QWidget *body)>;

    // Takes ownership of the model.
    ProviderWidget(M *model, Builder builder, OnReady onModelReady = {}, QWidget *child = nullptr,
        bool disposeModel = true, QWidget *parent = nullptr)
        : ProviderWidgetBase(model, disposeModel, parent)
        , m_builder(std::move(builder))
        , m_onReady(std::move(onModelReady))
        , m_child(child)
    {
    }

    M *model() const { return static_cast<M *>(boundModel()); }
    // A body changed in place keeps its controls, and the focus in them.
    void setUpdater(Updater updater) { m_updater = std::move(updater); }

protected:
    void ready() override
    {
        if (m_onReady)
            m_onReady(model());
    }
    QWidget *build() override { return m_builder(model(), m_child); }
    bool changeInPlace(QWidget *body) override { return m_updater && m_updater(model(), body); }

private:
    Builder m_builder;
    Updater m_updater;
    OnReady m_onReady;
    QWidget *m_child;
};
