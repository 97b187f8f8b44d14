// The base frame of the transport modules of a real unit: two modules of one
// cooling coil each, the coils calculated on their pages, divided into
// modules, the base-frame pieces made from the sample's base-frame
// definitions and summed up into the unit's production records.

#include "CoilPageFixture.h"

#include "offer/CasingRecords.h"
#include "offer/OfferPersistence.h"
#include "sections/framework/SectOmegaRows.h"
#include "offer/TechnicalCompartment.h"

namespace {

class BaseFrameRecordsTest : public CoilPageFixture {
protected:
    void SetUp() override
    {
        CoilPageFixture::SetUp();
        ASSERT_TRUE(qv::LoadOmegaSezioni(g_dsMacchine.database()));
        ASSERT_TRUE(qv::LoadVaniTecnici(g_dsMacchine.database()));
    }
    void TearDown() override
    {
        qv::SetOmegaSezioniRows({});
        qv::SetVaniTecnici({});
        CoilPageFixture::TearDown();
    }
    // A cooling coil of the unit calculated on its page with 4 rows.
    CBatteriaSect *calculatedCoil()
    {
        CBatteriaSect *c = open(3);
        choose(1029, 3);   // rows fixed
        type(1010, QStringLiteral("4"));
        calculate();
        EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
        EXPECT_TRUE(c->IsCalcolata());
        return c;
    }
};

// Base 1 (galvanised channel 100 mm). Each module holds one cooling coil
// with its drip tray: it keeps one longitudinal member (the tray rests on the
// cross members), two cross members and four corner plates. The two equal
// modules give one record per kind of piece, with the pieces of both.
TEST_F(BaseFrameRecordsTest, EqualMembersOfTwoModulesMakeOneRecord)
{
    unit->BASE2 = unit->Base;   // the size page keeps the chosen width
    unit->Serie = 1;
    unit->SpessorePannelli = 11;
    unit->LoadCasingValues();
    unit->m_maxLenModulo = 3000;
    unit->Basamento = 1;
    CBatteriaSect *first = calculatedCoil();
    unit->CreateSezione(25)->CalcLunghezza(3);
    CBatteriaSect *second = calculatedCoil();
    renumber();
    ASSERT_TRUE(first->IsCalcolata());
    ASSERT_TRUE(second->IsCalcolata());
    ASSERT_TRUE(unit->HasBacinella(first));
    ASSERT_TRUE(unit->CalcolaProfili());
    ASSERT_EQ(unit->m_moduli.size(), 2);
    const double length = unit->m_moduli.at(0).lunghezza;
    ASSERT_EQ(unit->m_moduli.at(1).lunghezza, length);

    unit->CalcBasamentoModuli();
    for (const infoPannelliSezione &m : unit->m_moduli)
        ASSERT_EQ(m.basamenti.size(), 1 + 2 + 4);
    // The member carries the tray's centre: 2 mm inside the profile offset,
    // the tray from the coil's drip-tray x over half its length.
    const infoBasamento &member = unit->m_moduli.at(0).basamenti.first();
    EXPECT_EQ(member.larghezzaTelaio, length + 2 * 20);
    EXPECT_EQ(member.altezzaTelaio, 100);
    EXPECT_EQ(member.valori,
              (QList<double>{20 - 2.0 + first->GetPosXBacinella() + first->GetLenBacinella() / 2}));

    unit->CalcInfoBasamento();
    ASSERT_EQ(unit->m_basamento.size(), 3);
    const BasamentoInfo &members = unit->m_basamento.at(0);
    EXPECT_EQ(members.nPezzi, 2);
    ASSERT_EQ(members.profili.size(), 2);
    EXPECT_EQ(members.profili.at(0).modulo, 0);
    EXPECT_EQ(members.profili.at(0).pezzi, 1);
    EXPECT_EQ(members.profili.at(1).modulo, 1);
    EXPECT_EQ(members.profili.at(1).pezzi, 1);
    // Cross members (the module's 860 mm net width with its profiles less
    // 200): two in each module; corner plates: four in each.
    EXPECT_EQ(unit->m_basamento.at(1).larghezzaTelaio, 700);
    EXPECT_EQ(unit->m_basamento.at(1).nPezzi, 4);
    EXPECT_EQ(unit->m_basamento.at(1).profili.size(), 2);
    EXPECT_EQ(unit->m_basamento.at(1).profili.at(0).pezzi, 2);
    EXPECT_EQ(unit->m_basamento.at(2).nPezzi, 8);
    EXPECT_TRUE(unit->m_basamento.at(2).rinforzo);

    // A longer second module: its members are a record of their own.
    CBaseSect *plenum = unit->CreateSezione(16);
    plenum->m_nLunghezzaForzata = 500;
    plenum->CalcLunghezza(3);
    renumber();
    ASSERT_TRUE(unit->CalcolaProfili());
    unit->CalcBasamentoModuli();
    unit->CalcInfoBasamento();
    int memberRecords = 0;
    for (const BasamentoInfo &r : unit->m_basamento)
        memberRecords += !r.rinforzo && !r.suBase ? 1 : 0;
    EXPECT_EQ(memberRecords, 2);
}

} // namespace
