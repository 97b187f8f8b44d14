#pragma once
// A unit of the sample installation for the section-kind tests: the master
// databases and both languages open, the section kinds registered, and small
// neighbour sections with settable length and end profiles.

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"
#include "sections/kinds/SectionKinds.h"
#include "support/TestSupport.h"
#include "SampleMasterData.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace kindstest {

// A section of any type code with a fixed length and fixed end profiles.
class Neighbour : public CBaseSect {
public:
    Neighbour(int code, int length)
    {
        m_nTipo = code;
        m_nLunghezza = length;
        m_bCalcolata = 1;
    }
    int GetLunghezza() override { return m_nLunghezza; }
    int GetOmega(int side) override { return side == 1 ? omega1 : omega2; }
    int omega1 = 0;
    int omega2 = 0;
};

class KindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_master.open());
        m_savedOptions = OptionValues;
        m_savedFlags = PrintOfferFlags;
        qv::RegisterSectionKinds();
        unit = std::make_unique<COffer>();
        unit->IDMacchina = 3;
        unit->SERIEMAC = 1;
        unit->m_profilo0 = 40;
        unit->m_lenPorta1 = 500;
    }
    void TearDown() override
    {
        unit.reset();
        OptionValues = m_savedOptions;
        PrintOfferFlags = m_savedFlags;
        m_master.close();
    }

    // A section of a registered kind appended to the unit.
    template <class T> T *add(int code)
    {
        T *s = dynamic_cast<T *>(unit->CreateSezione(code));
        EXPECT_NE(s, nullptr) << code;
        return s;
    }
    Neighbour *addNeighbour(int code, int length)
    {
        auto *s = new Neighbour(code, length);
        s->m_pOffer = unit.get();
        unit->InsertSezione(unit->GetNumSezioni(), s);
        return s;
    }
    void renumber() { unit->RenumSection(false); }
    static void setOption(const char *key, double value) { OptionValues.insert(QString::fromLatin1(key), value); }

    std::unique_ptr<COffer> unit;

private:
    SampleMasterData m_master;
    QHash<QString, double> m_savedOptions;
    QHash<QString, qint32> m_savedFlags;
};

} // namespace kindstest
