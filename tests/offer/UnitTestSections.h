#pragma once
// Small section kinds for the unit tests: plain sections of a given type code
// and sections with the roles the unit asks of particular kinds. They are
// registered as the constructors of their codes for the length of a test.

#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "sections/framework/BaseSect.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace unittest {

inline int &liveSections()
{
    static int count = 0;
    return count;
}

class PlainSect : public CBaseSect {
public:
    explicit PlainSect(int code)
    {
        m_nTipo = code;
        ++liveSections();
    }
    ~PlainSect() override { --liveSections(); }
    int createdWith = 0;
};

class Composite : public PlainSect, public qv::CompositeSection {
public:
    explicit Composite(int code, int members = 3) : PlainSect(code)
    {
        for (int i = 0; i < members; ++i)
            m_members.push_back(std::make_unique<PlainSect>(100 + i));
    }
    bool IsMulti() override { return true; }
    int MemberCount() const override { return int(m_members.size()); }
    CBaseSect *Member(int index) const override { return m_members.at(size_t(index)).get(); }

private:
    std::vector<std::unique_ptr<PlainSect>> m_members;
};

class Coil : public PlainSect, public qv::CoilHeight {
public:
    using PlainSect::PlainSect;
    double GetPORT() const override { return port; }
    qint16 GetALT() const override { return alt; }
    void SetALT(qint16 h) override { alt = h; }
    void SetRanghi(qint16 r) override { ranghi = r; }
    double port = 0;
    qint16 alt = 0;
    qint16 ranghi = 6;
};

class Fan : public PlainSect, public qv::FanDirection {
public:
    explicit Fan(bool direction = false) : PlainSect(21), direction(direction) {}
    bool GetDirectionFlag() const override { return direction; }
    bool direction;
};

class Junction : public PlainSect, public qv::JunctionOpenings {
public:
    Junction() : PlainSect(25) {}
    int Opening(int index) const override { return openings[index]; }
    qint16 JunctionValue() const override { return 7; }
    quint8 JunctionFlag() const override { return 1; }
    int openings[4] = {0, 0, 0, 0};
};

// The plenum as its constructor leaves it: the empty kind without a status marker.
class Plenum : public PlainSect, public qv::PlenumValues {
public:
    Plenum() : PlainSect(24)
    {
        m_nIdDescr = 10355;
        m_bFlagPlenum = 0;
    }
    int GetPlenumLength() const override { return length; }
    void SetVariant(int v) override { variant = v; }
    int length = 0;
    int variant = 2;
};

class Wheel : public PlainSect, public qv::RotaryWheelOrientation {
public:
    explicit Wheel(bool horizontal) : PlainSect(23), horizontal(horizontal) {}
    bool IsRuotaOrizzontale() const override { return horizontal; }
    bool horizontal;
};

// A section that answers its formula parameters from a table and counts the questions.
class ParamSect : public PlainSect {
public:
    ParamSect() : PlainSect(20) {}
    double GetParametro(const QString &name) override
    {
        ++asked[name];
        return values.value(name, -1);
    }
    QHash<QString, double> values;
    QHash<QString, int> asked;
};

// A section with settable accessory values.
class AccSect : public PlainSect {
public:
    using PlainSect::PlainSect;
    int GetValAccessorio(int id) override { return acc.value(id, -1); }
    QHash<int, int> acc;
};

// Registers constructors for a test and removes every registration afterwards.
class Registry {
public:
    ~Registry()
    {
        for (int code : m_codes)
            COffer::UnregisterSectionClass(code);
    }
    void add(int code, COffer::SectionConstructor make)
    {
        COffer::RegisterSectionClass(code, std::move(make));
        m_codes.append(code);
    }
    // Every code of the section table with a plain section of that code.
    void addPlainKinds()
    {
        for (int code : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 25, 26, 29, 41, 42, 43})
            add(code, [](int c) { return new PlainSect(c); });
        add(24, [](int) { return new Plenum; });
        add(23, [](int) { return new Wheel(true); });
    }

private:
    QList<int> m_codes;
};

// Appends a section of a kind straight to the unit's list.
template<typename T, typename... Args>
T *append(COffer &unit, Args &&...args)
{
    auto *s = new T(std::forward<Args>(args)...);
    s->m_pOffer = &unit;
    unit.InsertSezione(unit.GetNumSezioni(), s);
    return s;
}

} // namespace unittest
