#include "offer/AirPath.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "sections/framework/BaseSect.h"

#include <QSet>

namespace qv {

namespace {

// The electric anti-freeze heater at the outdoor intake: listed after the
// unit's sections, it heats the outdoor air before anything else.
constexpr int kIntakeHeaterAccessory = 226;

bool isIntakeHeater(const CBaseSect *s) { return s->m_nTipo == 5 && s->m_nAccType == kIntakeHeaterAccessory; }
bool isRecovery(const CBaseSect *s) { return s->m_nTipo == 22 || s->m_nTipo == 23; }

QString sectionName(const CBaseSect *s)
{
    const QString name = s->m_strDescr.trimmed().isEmpty() ? QStringLiteral("%1").arg(s->m_nTipo) : s->m_strDescr.trimmed();
    return QStringLiteral("%1 (%2)").arg(name).arg(s->m_nPosizione);
}

QString text(int id, const QString &fallback)
{
    const QString t = InterfaceLanguage().IsOpen() ? InterfaceLanguage().GetText(id) : QString();
    return t.trimmed().isEmpty() ? fallback : t;
}

QList<CBaseSect *> reversed(QList<CBaseSect *> list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

AirPath AirPath::Of(const COffer &unit)
{
    AirPath path;
    path.m_unit = &unit;
    const QList<CBaseSect *> &list = unit.Sezioni();
    // The section where the return branch meets the supply: a heat recovery
    // or a three-damper box at PosRipresa. Branches that stand apart (a
    // run-around pair joins them through its water only) do not meet.
    CBaseSect *joint = nullptr;
    if (unit.PosRipresa >= 0 && unit.PosRipresa < list.size() && !unit.IsRipresaSeparate()) {
        CBaseSect *j = list.at(unit.PosRipresa);
        if (j && (isRecovery(j) || j->m_nTipo == 8))
            joint = j;
    }
    const bool twoBranches = unit.PosRipresa >= 0 && unit.GetSezione(unit.PosRipresa);
    const auto onReturn = [&](const CBaseSect *s) {
        return twoBranches && unit.GetBranchValue(5, s->m_nPosizione) != 0;
    };

    QList<CBaseSect *> intake, supplyBefore, supplyAfter, returnBefore, returnAfter, otherRecoveries;
    bool afterJoint = false;
    for (CBaseSect *s : list) {
        if (!s)
            continue;
        if (s == joint) {
            afterJoint = true;
            continue;
        }
        if (isIntakeHeater(s)) {
            intake << s;
            continue;
        }
        if (isRecovery(s)) {
            // A recovery that is not where the branches meet stands on both
            // branches too: on the supply where it is, and on the return air
            // on its way to the joint.
            otherRecoveries << s;
        }
        if (onReturn(s))
            (afterJoint ? returnAfter : returnBefore) << s;
        else
            (afterJoint ? supplyAfter : supplyBefore) << s;
    }

    // The supply: the air leaves the joint towards the supply outlet. When
    // supply sections follow the joint in the list, those before it are the
    // intake's; when none follows (the supply runs back under the return
    // level), the sections before it are crossed from the joint backwards.
    if (!joint)
        path.m_supply = intake + supplyBefore;
    else if (!supplyAfter.isEmpty())
        path.m_supply = intake + supplyBefore + QList<CBaseSect *>{joint} + supplyAfter;
    else
        path.m_supply = intake + QList<CBaseSect *>{joint} + reversed(supplyBefore);
    // The return: from the room to the joint, then out as exhaust. Return
    // sections before the joint in the list take the room air towards it;
    // when there are none, the return sections after it are crossed from
    // the far end towards the joint.
    QList<CBaseSect *> toJoint, fromJoint;
    if (!returnBefore.isEmpty()) {
        toJoint = returnBefore;
        fromJoint = returnAfter;
    } else {
        toJoint = reversed(returnAfter);
    }
    if (joint) {
        // Recoveries elsewhere take the return air before the joint does.
        for (CBaseSect *r : std::as_const(otherRecoveries))
            if (!toJoint.contains(r))
                toJoint << r;
        path.m_return = toJoint + QList<CBaseSect *>{joint} + fromJoint;
    } else {
        path.m_return = toJoint + fromJoint;
    }

    // Links: each section takes the air of the one before it on each way.
    QHash<const CBaseSect *, QList<CBaseSect *>> &from = path.m_from;
    for (const QList<CBaseSect *> *way : {&path.m_supply, &path.m_return})
        for (int i = 1; i < way->size(); ++i) {
            QList<CBaseSect *> &in = from[way->at(i)];
            if (!in.contains(way->at(i - 1)))
                in << way->at(i - 1);
        }

    // A recovery with no return air: nothing reaches its exhaust side.
    for (CBaseSect *s : list)
        if (s && isRecovery(s) && !path.m_return.contains(s)) {
            path.m_refused = s;
            path.m_refusal = text(3491001, QStringLiteral("La sezione %1 non può essere calcolata: nessuna aria di ripresa "
                                                         "raggiunge il suo lato di espulsione."))
                                 .arg(sectionName(s));
            path.m_supply.clear();
            path.m_return.clear();
            from.clear();
            return path;
        }

    // The order the air crosses them: a section once all the sections whose
    // air reaches it are placed. What cannot be placed lies on a loop or
    // after one.
    QList<CBaseSect *> nodes;
    for (CBaseSect *s : list)
        if (s && (path.m_supply.contains(s) || path.m_return.contains(s)))
            nodes << s;
    QSet<const CBaseSect *> placed;
    bool progress = true;
    while (progress && path.m_order.size() < nodes.size()) {
        progress = false;
        // The supply's way first, then the return's, each in its order.
        for (const QList<CBaseSect *> *way : {&path.m_supply, &path.m_return})
            for (CBaseSect *s : *way) {
                if (placed.contains(s))
                    continue;
                bool ready = true;
                for (const CBaseSect *u : from.value(s))
                    ready = ready && placed.contains(u);
                if (ready) {
                    placed.insert(s);
                    path.m_order << s;
                    progress = true;
                }
            }
    }
    if (path.m_order.size() < nodes.size()) {
        // Walk back from an unplaced section through unplaced ones until a
        // section comes round again: that one takes its own air.
        CBaseSect *s = nullptr;
        for (CBaseSect *n : std::as_const(nodes))
            if (!placed.contains(n)) {
                s = n;
                break;
            }
        QList<CBaseSect *> walked;
        while (s && !walked.contains(s)) {
            walked << s;
            CBaseSect *next = nullptr;
            for (CBaseSect *u : from.value(s))
                if (!placed.contains(u)) {
                    next = u;
                    break;
                }
            s = next;
        }
        // Of the loop, name the section that stands on both branches
        // (other than the joint): the one whose place makes the loop.
        QList<CBaseSect *> loop = s ? walked.mid(int(walked.indexOf(s))) : walked;
        CBaseSect *named = loop.isEmpty() ? nodes.first() : loop.first();
        for (CBaseSect *n : std::as_const(loop))
            if (n != joint && isRecovery(n)) {
                named = n;
                break;
            }
        path.m_refused = named;
        path.m_refusal = text(3491002, QStringLiteral("La sezione %1 non può essere calcolata: l'aria che la raggiunge "
                                                     "l'ha già attraversata."))
                             .arg(sectionName(named));
        path.m_order.clear();
    }
    return path;
}

QList<CBaseSect *> AirPath::Before(const CBaseSect *section, bool *found) const
{
    QList<CBaseSect *> out;
    if (found)
        *found = false;
    const auto members = [](CBaseSect *s) {
        QList<CBaseSect *> m;
        if (auto *c = dynamic_cast<CompositeSection *>(s))
            for (int i = 0; i < c->MemberCount(); ++i)
                m << c->Member(i);
        return m;
    };
    for (const QList<CBaseSect *> *way : {&m_supply, &m_return}) {
        qsizetype at = -1, member = -1;
        for (qsizetype i = 0; i < way->size() && at < 0; ++i) {
            if (way->at(i) == section) {
                at = i;
            } else {
                const QList<CBaseSect *> m = members(way->at(i));
                if (const qsizetype k = m.indexOf(const_cast<CBaseSect *>(section)); k >= 0) {
                    at = i;
                    member = k;
                }
            }
        }
        if (at < 0)
            continue;
        if (found)
            *found = true;
        if (member >= 0) {
            const QList<CBaseSect *> m = members(way->at(at));
            for (qsizetype k = member - 1; k >= 0; --k)
                out << m.at(k);
        }
        for (qsizetype i = at - 1; i >= 0; --i) {
            const QList<CBaseSect *> m = members(way->at(i));
            if (m.isEmpty())
                out << way->at(i);
            for (qsizetype k = m.size() - 1; k >= 0; --k)
                out << m.at(k);
        }
        return out;
    }
    return out;
}

int AirPath::FlowOf(const CBaseSect *section, bool returnSide) const
{
    if (!m_unit || !section)
        return 0;
    const bool supply = m_supply.contains(const_cast<CBaseSect *>(section));
    const bool ret = m_return.contains(const_cast<CBaseSect *>(section));
    if (ret && (returnSide || !supply))
        return m_unit->GetPortataAt(-1);
    return m_unit->GetPortataAt(99);
}

} // namespace qv
