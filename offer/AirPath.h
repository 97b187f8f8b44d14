#pragma once

#include <QHash>
#include <QList>
#include <QString>

class COffer;
class CBaseSect;

namespace qv {

// The way the air takes through a unit, worked out from its arrangement:
// the sections of each branch in the order the air crosses them (the supply
// from the outdoor intake to the supply outlet; the return from the room to
// the exhaust), with the heat-recovery sections and the three-damper box
// that join the branches standing on both. The recalculation follows the
// air in order(): every section comes after all the sections whose air
// reaches it. An arrangement in which a section would take air that has
// already crossed it (a loop), or a section whose air cannot come from
// anywhere (a heat recovery without return air), has no order: refusal()
// names that section.
class AirPath {
public:
    static AirPath Of(const COffer &unit);

    bool IsValid() const { return m_refused == nullptr; }
    // The section the arrangement cannot rate, and why; null when valid.
    CBaseSect *RefusedSection() const { return m_refused; }
    // The refusal, in the user-interface language, naming the section.
    QString Refusal() const { return m_refusal; }

    // The supply air's way, from the intake to the outlet.
    const QList<CBaseSect *> &Supply() const { return m_supply; }
    // The return air's way, from the room to the exhaust (empty without a
    // return branch).
    const QList<CBaseSect *> &Return() const { return m_return; }
    // Every section once, each after the sections whose air reaches it
    // (empty when the arrangement is refused).
    const QList<CBaseSect *> &Order() const { return m_order; }
    // The sections right before a section on the air's way (two for a
    // section on both branches); empty for the first section of a branch.
    QList<CBaseSect *> Upstream(const CBaseSect *section) const { return m_from.value(section); }
    // The sections the air crosses before it reaches `section` on its way
    // (the supply's for a section on both), the nearest first, the members
    // of a section made of several one by one, the last first; a member
    // starts from the members before it. `found` tells whether the path
    // holds the section (or the section made of several that holds it).
    QList<CBaseSect *> Before(const CBaseSect *section, bool *found = nullptr) const;
    // The flow of the branch a section's air belongs to, m3/h (a section on
    // both branches: the supply's when `returnSide` is false).
    int FlowOf(const CBaseSect *section, bool returnSide = false) const;
    bool OnReturn(const CBaseSect *section) const { return m_return.contains(const_cast<CBaseSect *>(section)); }
    bool OnSupply(const CBaseSect *section) const { return m_supply.contains(const_cast<CBaseSect *>(section)); }

private:
    const COffer *m_unit = nullptr;
    QList<CBaseSect *> m_supply, m_return, m_order;
    QHash<const CBaseSect *, QList<CBaseSect *>> m_from;
    CBaseSect *m_refused = nullptr;
    QString m_refusal;
};

} // namespace qv
