#pragma once
// Filter sections in a real unit of the sample installation: the passage and
// air flow of the unit, filters appended with their page's accessories, the
// user's choices on the page, and the unit saved and read back as the main
// window does.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/filters/FilterKinds.h"
#include "sections/framework/SectAccessoriesGrid.h"

#include <QSqlQuery>
#include <memory>

namespace filtertest {

using kindstest::KindsTest;

class FilterTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->SERIEMAC = 1;
        unit->CRITFILTRI = 1;
        unit->FILTRIMEDI = 1;
        unit->MISUREFISSATE = 0;
        setOption("DIMINTERNEDABATTERIA", 0);
    }
    void TearDown() override
    {
        m_grids.clear();
        KindsTest::TearDown();
    }

    // The passage of the unit (mm) and its air flow (m3/h); the coil face is
    // 60 mm lower and 100 mm narrower.
    void passage(int height, int width, int flow)
    {
        unit->Altezza = unit->ALTEZZA2 = qint16(height);
        unit->Base = unit->BASE2 = qint16(width);
        unit->Alt1 = qint16(height - 60);
        unit->Base1 = qint16(width - 100);
        unit->Portata = flow;
    }
    // A filter of the kind appended to the unit, its accessories loaded from
    // the sample as its page loads them, sized for the unit's size key.
    template <class T> T *addFilter(int code)
    {
        T *f = add<T>(code);
        if (!f)
            return nullptr;
        auto grid = std::make_unique<qv::SectionGridLogic>();
        grid->m_pSection = f;
        grid->LoadAccessori(false);
        m_grids.insert(f, std::shared_ptr<qv::SectionGridLogic>(grid.release()));
        renumber();
        f->CalcLunghezza(unit->IDMacchina);
        return f;
    }
    // The user picks a value of an accessory on the filter's page.
    void choose(CBaseSect *s, int accessory, int value)
    {
        qv::SectionGridLogic &grid = *m_grids.value(s);
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, value);
        grid.OnCommand(row, 1, 1);
        ASSERT_EQ(s->GetValAccessorio(accessory), value);
    }

    QHash<CBaseSect *, std::shared_ptr<qv::SectionGridLogic>> m_grids;
};

class FilterStoreTest : public kindstest::WithOfferStore<FilterTest> {
protected:
    // Reads the unit back as the main window does: each section made, its page
    // loaded, sized, then its stored values read.
    bool load(int idOffer, int idOfferRighe)
    {
        unit->RemoveAllSezioni();
        m_grids.clear();
        if (!qv::LoadOfferta(*unit, m_stored, m_db, idOffer, idOfferRighe, m_env))
            return false;
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(row.IDSezione);
            if (!s)
                return false;
            auto grid = std::make_shared<qv::SectionGridLogic>();
            grid->m_pSection = s;
            grid->LoadAccessori(false);
            m_grids.insert(s, grid);
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->CalcLunghezza(unit->IDMacchina);
            s->LoadFromDB(m_db, unit->IDOfferRighe, row.IDSezOfferta);
        }
        renumber();
        return true;
    }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(qv::sqlFor(q, sql)) || !q.next())
            return {};
        return q.value(0);
    }

    qv::MessageBoxRecorder m_boxes;
};

} // namespace filtertest
