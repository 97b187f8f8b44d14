// The rotary wheel's module in the running program: a Brenvik M supply and
// extract template whose recovery is a rotary wheel (the sample template row
// 20 with its recovery stored as a wheel, at 5,000 m3/h so that a wheel fits)
// opened through "Apri template"; the wheel calculated on its page with the
// RECUPERATOR program, the coils and the fans on theirs; F3 divides the unit
// into transport modules, whose wheel part takes the wheel's parts, and the
// production pass draws the wheel in its module.

#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class WheelModuleAppTest : public qv::test::RunningProgramTest {
protected:
    // "Apri template": the Brenvik M supply and extract template (size 7,
    // 12,000 m3/h) of an installation whose template keeps a rotary wheel
    // where the sample keeps its plate exchanger.
    void openWheelTemplate()
    {
        start([](qv::test::Installation &inst) {
            for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
            inst.exec(QStringLiteral("template"),
                      {QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 23 WHERE IDSezOfferta = 2003"),
                       QStringLiteral("DELETE FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = 2003")});
        });
        frame->resize(1400, 900);
        frame->show();
        bool seen = false;
        qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("5000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("7"))
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item :
                 d->tree()->findItems(QStringLiteral("Brenvik M mandata e ripresa"), Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().SERIEMAC, 1);
        ASSERT_EQ(unit().m_idTemplate, 20);
        QCoreApplication::processEvents();
    }
    int indexOf(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    CRecupRotativoSect *wheel() { return dynamic_cast<CRecupRotativoSect *>(unit().GetSezione(indexOf(23))); }
    QString boxes() const { return m_boxes.texts().join(QLatin1Char('|')); }
    // The wheel's page, its Calculate pressed with the HEATEX selection.
    void calculateWheel()
    {
        CRecupRotativoSect *w = wheel();
        ASSERT_NE(w, nullptr);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(indexOf(23)), 0);
        QCoreApplication::processEvents();
        auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(w->m_pPagina));
        ASSERT_NE(tabs, nullptr);
        auto *page = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
        ASSERT_NE(page, nullptr);
        QComboBox *c = page->MakerCombo();
        const int item = c->findData(int(CRecupRotativoSect::RECUPERATOR));
        ASSERT_GE(item, 0);
        c->setCurrentIndex(item);
        emit c->activated(item);
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_GE(page->Results()->rowCount(), 1) << boxes().toStdString();
        ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    }
    // Calculate on the coil pages and on both fans' pages, the first candidate chosen.
    void calculateTheOtherSections()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                auto *page = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
            }
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 21)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            auto *page = pageOf<CVentilView>(s);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
};

TEST_F(WheelModuleAppTest, TheWheelModuleGetsItsPartsOpeningsAndDrawing)
{
    openWheelTemplate();
    CRecupRotativoSect *w = wheel();
    ASSERT_NE(w, nullptr);
    calculateWheel();
    calculateTheOtherSections();
    price();
    // F3 has divided the unit into its transport modules (the sample's fan
    // and sheet rows leave the price itself incomplete at this flow).
    QList<const infoPannelliSezione *> parts;
    for (const infoPannelliSezione &m : unit().m_moduli)
        if (m.sezioni.contains(w))
            parts.append(&m);
    ASSERT_FALSE(parts.isEmpty());
    const infoPannelliSezione &M = *parts.first();
    EXPECT_EQ(M.pezzo, 0);
    EXPECT_TRUE(M.inUso);
    // The wheel's parts: its door flag, and the unit's first recovery width.
    EXPECT_TRUE(w->m_bConPorta);
    EXPECT_GT(unit().m_lunghezzeRecuperatore[0], 0);
    if (!(w->wheelHeight > unit().GetBaseSect(99)))
        EXPECT_DOUBLE_EQ(unit().m_lunghezzeRecuperatore[0], unit().GetNetBaseAt(99));
    // The casing formulas read the chosen wheel.
    EXPECT_DOUBLE_EQ(w->GetParametro(QStringLiteral("SPESSREC")), w->result.length);
    EXPECT_DOUBLE_EQ(w->GetParametro(QStringLiteral("ALTRECROT")), w->result.height);

    // The production pass over the modules draws the wheel.
    unit().BuildModuleCadObjects();
    const infoPannelliSezione *D = nullptr;
    for (const infoPannelliSezione &m : unit().m_moduli)
        if (m.sezioni.contains(w) && m.pezzo == 0)
            D = &m;
    ASSERT_NE(D, nullptr);
    const auto records = [&](int view, int kind) {
        QList<infoOggettiCad> r;
        for (const infoOggettiCad &o : D->oggettiCad)
            if (o.vista == view && o.tipo == kind && o.posSezione == w->m_nPosizione)
                r.append(o);
        return r;
    };
    const QList<infoOggettiCad> front = records(1, 2);
    ASSERT_EQ(front.size(), 1);
    const double side = w->wheelHeightCopy > 0 ? w->wheelHeightCopy : w->result.height;
    EXPECT_DOUBLE_EQ(front.first().x2, w->result.length);
    EXPECT_DOUBLE_EQ(front.first().y2 - front.first().y1, side);
    const int n = std::max<int>(1, w->result.quantity);
    const QList<infoOggettiCad> sideView = records(4, 2);
    ASSERT_EQ(sideView.size(), n);
    const double t = unit().GetPanelThickness2x(-1) / 2;
    const double S = D->larghezza > 0 ? D->larghezza + 2 * unit().GetProfileOffset() - 2 * t : unit().GetBaseSect(99);
    EXPECT_DOUBLE_EQ((sideView.first().y2 + sideView.last().y1) * 0.5, S * 0.5 + t);
    int partition = 0;
    for (const infoOggettiCad &o : records(1, 1))
        if (o.y1 == w->GetPartitionY() && o.y2 == w->GetPartitionY())
            ++partition;
    EXPECT_EQ(partition, unit().FIANCO ? 0 : 2);
    EXPECT_DOUBLE_EQ(w->drawSide, 0);
    EXPECT_DOUBLE_EQ(w->drawDepth, 0);
}

} // namespace
