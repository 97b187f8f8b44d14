#include "GymnasiumFixture.h"

#include "app/InfoBar.h"
#include "core/Language.h"
#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"

#include <iostream>

namespace {

class PanelsAppTest : public qv::test::GymnasiumTest {
protected:
    void calculateCoil()
    {
        openCoilPage();
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        QCoreApplication::processEvents();
    }
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        m_boxes.clear();
        QTest::keyClick(frame, Qt::Key_F3);
    }
};

TEST_F(PanelsAppTest, Dump)
{
    openGymnasium();
    calculateCoil();
    price();
    COffer &u = unit();
    std::cerr << "boxes: " << m_boxes.texts().join('|').toStdString() << "\n";
    std::cerr << "Basamento " << u.Basamento << " Costruzione " << u.Costruzione << " VanoTecnico " << u.VanoTecnico
              << " mat " << u.MatInterno << "/" << u.MatEsterno << " isol " << u.Isolante << "/" << u.m_isolante0 << "/" << u.m_isolante7
              << " spessViteria " << u.SpessViteria << "/" << u.SpessViteriaInt << " te " << u.GetParametroSerie(u.SpessViteria, 0)
              << " ti " << u.GetParametroSerie(u.SpessViteriaInt, 0) << " maxH " << u.m_maxHPannello << " maxL " << u.m_maxLenPannello
              << " red " << u.m_panelValues[0] << "," << u.m_panelValues[1] << "," << u.m_panelValues[2] << "," << u.m_panelValues[3]
              << " lato " << u.latoispezione << " fianco " << u.FIANCO << " mark " << u.m_markProfilo << " second " << u.m_bSecondoProfilo
              << " riduzione " << u.GetRiduzioneProfiloAngolo(0) << "\n";
    for (int i = 0; i < u.m_componentiStruttura.size(); ++i)
        std::cerr << " row " << i << " " << u.m_componentiStruttura[i].codice.toStdString() << " w=" << u.m_componentiStruttura[i].pesoUnitario << "\n";
    for (int m = 0; m < u.m_moduli.size(); ++m) {
        const infoPannelliSezione &M = u.m_moduli[m];
        std::cerr << "module " << m << " L " << M.lunghezza << " H " << M.altezza << " W " << M.larghezza << " peso " << M.peso
                  << " panels " << modulo::pesoPannelli(M) << " profiles " << modulo::pesoProfili(M) << " base " << modulo::pesoBasamento(M)
                  << " walls " << M.pareti.size() << " basamenti " << M.basamenti.size() << "\n";
        for (const infoBasamento &b : M.basamenti)
            std::cerr << "   base " << b.altezzaTelaio << " x " << b.larghezzaTelaio << " amount " << b.valore2 << " sp " << b.spessore << " w " << b.valore3 << "\n";
        for (int w = 0; w < M.pareti.size(); ++w) {
            for (const infoOmega &o : M.pareti[w])
                std::cerr << "   wall " << w << " omega " << o.posXOmega << "/" << o.posYOmega << "/" << o.lunghezza << "/" << o.orizzontale << " tipo " << o.tipoProfilo << " sg " << o.soloDivisione << "\n";
            for (const svilPann &p : M.pareti[w].pannelli)
                std::cerr << "   wall " << w << " panel at " << pann::posx(p) << "," << pann::posy(p) << " luce " << pann::lucex(p) << "x" << pann::lucey(p)
                          << " net " << pann::x(p) << "x" << pann::y(p) << " door " << pann::bDoor(p) << " empty " << pann::bEmpty(p)
                          << " w " << p.e[0] << "+" << p.e[1] << "+" << p.e[2] << "+" << p.e[3] << " kind " << pann::tipopannello(p) << "\n";
        }
    }
    for (const PannelliDim &e : u.m_elencoPannelliArray) {
        std::cerr << "entry " << e.luceX << "x" << e.luceY << " q " << e.numero << " door " << e.bDoor << " code " << e.codice.toStdString() << " faces";
        for (const auto &f : e.etichette) std::cerr << " " << f.testo.toStdString() << ":" << f.codice;
        std::cerr << "\n";
    }
    for (const PannelliDim &e : u.m_elencoPannelliPerDimensione) {
        std::cerr << "size " << e.luceX << "x" << e.luceY << " q " << e.numero << " door " << e.bDoor << " text " << e.testo2.toStdString() << " faces";
        for (const auto &f : e.etichette) std::cerr << " " << f.testo.toStdString() << ":" << f.codice;
        std::cerr << "\n";
    }
    for (int i = 0; i < u.m_componentWeights.size(); ++i) std::cerr << "cw " << i << " " << u.m_componentWeights[i] << "\n";
    std::cerr << "peso totale " << u.CalcPesoTotale(true, false) << " sections " << u.m_pesoSezioni << "\n";
    for (CBaseSect *s : u.Sezioni()) std::cerr << "sect " << s->m_nTipo << " peso " << s->GetPeso() << " L " << s->GetLunghezza() << " door " << s->m_dLargPorta << "x" << s->m_dAltPorta << " posx " << s->m_dPosX << "\n";
}

} // namespace
