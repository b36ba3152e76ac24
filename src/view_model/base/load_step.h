#pragma once

#include <QtGlobal>

// Why a model loads: its first load; a changed query that shows nothing of
// the earlier one (status tab, organisation, kind, user); a reload that keeps
// what is shown until its answer (a pull-down, a silent reload, another
// chip, filter or search text, which the lists load without their busy view).
enum class Reload { first, query, pull };

// One kind of load of a model (its list, one card): the newest load started
// owns it, so the answer of an earlier one is dropped.
class LoadSlot
{
public:
    quint64 begin() { return ++m_generation; }
    bool owns(quint64 load) const { return load == m_generation; }
    // The load now running or last started.
    quint64 current() const { return m_generation; }
    // The answer of a load now running will be ignored.
    void drop() { ++m_generation; }

private:
    quint64 m_generation = 0;
};

// How a load ended: its answer applied, its failure shown, or nothing done
// because a newer load owns the slot or the model is gone or disposed.
enum class LoadEnd { applied, failed, dropped };
