#pragma once
// A water-coil page on a coil of a sample unit, driven as a user drives it:
// the unit sized for 3000 m³/h with its outdoor design air, message boxes
// answered OK and recorded.

#include "kinds/KindsFixture.h"

#include "core/Language.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class CoilPageFixture : public kindstest::KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        sizeUnit();
        m_previousHandler = qv::setMessageBoxHandler([this](const qv::MessageBoxRequest &r) {
            messages.append(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        page.reset();
        qv::setMessageBoxHandler(m_previousHandler);
        KindsTest::TearDown();
    }
    // The unit's flows, branch sizes and outdoor design air; an offer row
    // already stored.
    void sizeUnit()
    {
        unit->Portata = unit->Portatarip = 3000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 490;
        unit->Base1 = unit->Base1Rip = 700;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->m_bNuovaOfferta = false;
        unit->m_bNuovaUnita = false;
        unit->TEMPESTESTERNA = 31.0;
        unit->UMESTESTERNA = 45.0;
        unit->TEMPINVESTERNA = -6.0;
        unit->UMINVESTERNA = 85.0;
    }
    // A coil of the unit, sized by the unit, on its page as the frame shows it.
    CBatteriaSect *open(int code)
    {
        auto *c = add<CBatteriaSect>(code);
        renumber();
        c->CalcLunghezza(3);
        page = std::make_unique<CBatteriaBaseView>(nullptr, c);
        page->OnInitialUpdate();
        page->OnUpdate(nullptr, 4, nullptr);
        page->show();
        return c;
    }
    void type(int id, const QString &text)
    {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void choose(int id, int data)
    {
        QComboBox *c = page->Combo(id);
        c->setCurrentIndex(c->findData(data));
        emit c->activated(c->currentIndex());
    }
    void calculate() { QTest::mouseClick(page->CalcButton(), Qt::LeftButton); }
    double shown(int id) const { return page->Label(id)->text().toDouble(); }
    static QString text(int id) { return InterfaceLanguage().GetText(id); }

    std::unique_ptr<CBatteriaBaseView> page;
    QStringList messages;

private:
    qv::MessageBoxHandler m_previousHandler;
};
