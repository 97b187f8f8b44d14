#pragma once
// A Brenvik M template unit as a user makes it: "Apri template" with the
// flow, velocity, size and template chosen in the dialog, the plate
// calculated on its page, the coils and the fans on theirs, then F3 and OK
// on the price sheet. Used by the tests of the casing of template units.

#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "app/TabView.h"
#include "offer/SectionRoles.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/coils/ui/BatteriaRecuperoView.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/MultizonaSect.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/other/ui/MultizonaTabView.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <QTreeWidget>

namespace qv::test {

// The supply and extract template (row 20) on one level, on the copy of the
// installation: the filters before the plate on the return path and every
// section after it on the supply path. The casing of a one-level plate unit
// (one module around the plate, its outer dampers in the end walls) is worked
// by hand on this layout.
inline void oneLevelPlateTemplate(Installation &inst)
{
    inst.exec(QStringLiteral("template"), {QStringLiteral("UPDATE offerta_sezioni SET TOPVV = 0 WHERE IDOfferRighe = 20")});
}

class TemplateUnitTest : public RunningProgramTest {
protected:
    // "Apri template": Brenvik M at 2.8 m/s; by default 12,000 m3/h, size
    // key 7, the supply and extract template.
    void openTemplate(const QString &flow = QStringLiteral("12000"), const QString &sizeKey = QStringLiteral("7"),
                      const QString &name = QStringLiteral("Brenvik M mandata e ripresa"), int row = 20,
                      const std::function<void(Installation &)> &change = {})
    {
        start([&change](Installation &inst) {
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
        frame->resize(1400, 900);
        frame->show();
        bool seen = false;
        whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, flow}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == sizeKey)
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, row);
        QCoreApplication::processEvents();
    }
    CRecupStaticoSect *plate()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *p = dynamic_cast<CRecupStaticoSect *>(s))
                return p;
        return nullptr;
    }
    int indexOf(const CBaseSect *section)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i) == section)
                return i;
        return -1;
    }
    // A double click on the plate in the unit drawing opens its tab view.
    CRecupTabView *openPlate()
    {
        CRecupStaticoSect *p = plate();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!p || !view)
            return nullptr;
        view->viewport()->grab();
        const QRect r = p->m_rcPicture.normalized();
        if (r.width() > 0 && r.height() > 0)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        else
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(indexOf(p)), 0);
        QCoreApplication::processEvents();
        return qobject_cast<CRecupTabView *>(static_cast<QWidget *>(p->m_pPagina));
    }
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        // A page built when first shown is shown, as the user does to reach it.
        if (COffer *o = frame->offer(); o && section && o->Sezioni().contains(section)) {
            const int index = int(o->Sezioni().indexOf(section));
            if (index < frame->m_sectionViews.size() && !frame->m_sectionViews.at(index)) {
                frame->ShowSectionView(index, 0);
                QCoreApplication::processEvents();
            }
        }
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section)
                return p;
        return nullptr;
    }
    // The plate on its page, then the coils and the fans on theirs.
    // A unit without a plate (row 19) has its coils and fans calculated.
    void calculateEverything()
    {
        if (plate()) {
            CRecupTabView *tabs = openPlate();
            ASSERT_NE(tabs, nullptr);
            platePage = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
            ASSERT_NE(platePage, nullptr);
            platePage->CalcButton()->click();
            ASSERT_TRUE(plate()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        }
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo == 3 || s->m_nTipo == 4) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
                auto *page = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(page, nullptr);
                page->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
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
    // A section shown in its page (the section view of the main frame), as
    // the user opens it: a double click on the section in the unit drawing.
    // A section the drawing does not show where it can be clicked (no
    // length, beyond the visible part) is shown through the frame's message.
    QWidget *showSection(CBaseSect *s)
    {
        const int index = indexOf(s);
        if (auto *view = qobject_cast<CCTAView *>(frame->unitView()); view && frame->isVisible()) {
            view->viewport()->grab();
            const QRect r = s->m_rcPicture.normalized();
            if (!r.isEmpty() && view->viewport()->rect().contains(r.center())) {
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
                QCoreApplication::processEvents();
            }
        }
        QWidget *page = frame->m_sectionViews.value(index);
        if (!page || frame->viewStack()->currentWidget() != page) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
            QCoreApplication::processEvents();
        }
        return frame->m_sectionViews.value(indexOf(s));
    }
    // The rotary wheel calculated on its page by the maker's program.
    void calculateWheel(CRecupRotativoSect *wheel, int maker)
    {
        auto *tabs = qobject_cast<CRecupTabView *>(showSection(wheel));
        ASSERT_NE(tabs, nullptr);
        auto *page = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
        ASSERT_NE(page, nullptr);
        QComboBox *makers = page->MakerCombo();
        const int item = makers->findData(maker);
        ASSERT_GE(item, 0) << maker;
        makers->setCurrentIndex(item);
        emit makers->activated(item);
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(wheel->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    // "Calcolo" on a coil's page (water, steam or refrigerant coil).
    template <class Page> void calculateCoil(CBaseSect *coil)
    {
        auto *page = pageOf<Page>(coil);
        ASSERT_NE(page, nullptr) << "coil " << coil->m_nPosizione << " kind " << coil->m_nTipo;
        page->CalcButton()->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(coil->IsCalcolata()) << "coil " << coil->m_nPosizione << " kind " << coil->m_nTipo << ": "
                                         << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    // Every section the user calculates on its page, as a user does it: each
    // page's "Calcolo" with the template's own inputs (the inlet conditions
    // typed where the page asks for them), composite members and multizone
    // decks on their tabs, the fans last since they read the pressure drops.
    // The wheel takes the RECUPERATOR program; a filter left uncalculated
    // gets its page's "Calcola"; the other sections (dampers, mixing boxes,
    // plenums) calculate themselves. `fans` false leaves the fans' pages alone.
    void calculateOnPages(bool fans = true)
    {
        frame->show();
        const QList<CBaseSect *> sections = unit().Sezioni();
        for (CBaseSect *s : sections) {
            if (s->m_nTipo == 21 || s->IsCalcolata())
                continue;
            ASSERT_NO_FATAL_FAILURE(calculateOnPage(s));
        }
        for (CBaseSect *s : sections)
            if (s->m_nTipo == 21 && fans)
                ASSERT_NO_FATAL_FAILURE(calculateFan(s));
    }
    // One section other than a fan calculated on its page, as above.
    void calculateOnPage(CBaseSect *s)
    {
        const QList<CBaseSect *> sections = unit().Sezioni();
        SCOPED_TRACE(testing::Message() << "section " << s->m_nPosizione << " kind " << s->m_nTipo);
        if (auto *p = dynamic_cast<CRecupStaticoSect *>(s)) {
            CRecupTabView *tabs = openPlate();
            ASSERT_NE(tabs, nullptr);
            platePage = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
            ASSERT_NE(platePage, nullptr);
            platePage->CalcButton()->click();
            ASSERT_TRUE(p->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        } else if (auto *w = dynamic_cast<CRecupRotativoSect *>(s)) {
            ASSERT_NO_FATAL_FAILURE(calculateWheel(w, CRecupRotativoSect::RECUPERATOR));
        } else if (auto *pair = dynamic_cast<CBatteriaRecuperoSect *>(s)) {
            // The pair from the exhaust coil's page: outdoor -5 C / 80 %,
            // extract 20 C / 50 %, 20 % ethylene glycol.
            CBatteriaRecuperoSect *exhaust = pair;
            for (CBaseSect *o : sections)
                if (auto *c = dynamic_cast<CBatteriaRecuperoSect *>(o); c && c->TipoRecupero == 1)
                    exhaust = c;
            showSection(exhaust);
            auto *page = pageOf<CBatteriaRecuperoView>(exhaust);
            ASSERT_NE(page, nullptr);
            for (const auto &[id, text] : {std::pair{10100, "20"}, std::pair{10120, "50"}, std::pair{10110, "-5"},
                                           std::pair{10210, "80"}, std::pair{10170, "20"}})
                typeInto(page->Edit(id), QLatin1String(text));
            chooseData(page->Combo(10480), 0);
            QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            ASSERT_TRUE(pair->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        } else if (s->m_nTipo == 1) {
            showSection(s);
            ASSERT_NO_FATAL_FAILURE(calculateCoil<CBatteriaEvapView>(s));
        } else if (s->m_nTipo == 2) {
            showSection(s);
            ASSERT_NO_FATAL_FAILURE(calculateCoil<CBatteriaCondView>(s));
        } else if (s->m_nTipo == 3 || s->m_nTipo == 4) {
            showSection(s);
            ASSERT_NO_FATAL_FAILURE(calculateCoil<CBatteriaBaseView>(s));
        } else if (auto *spray = dynamic_cast<CUmidifUgelli *>(s)) {
            showSection(s);
            auto *page = pageOf<CUmidificatoriView>(s);
            ASSERT_NE(page, nullptr);
            typeInto(qobject_cast<QLineEdit *>(page->control(1010)), QStringLiteral("18"));
            typeInto(qobject_cast<QLineEdit *>(page->control(1011)), QStringLiteral("20"));
            QTest::mouseClick(page->ConditionsButton(), Qt::LeftButton);
            ASSERT_TRUE(spray->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        } else if (auto *steam = dynamic_cast<CUmidifVapore *>(s)) {
            // The template's 22 kg/h as the standard humidifier, inlet 22 C / 12 %.
            showSection(s);
            auto *page = pageOf<CUmidifVaporeView>(s);
            ASSERT_NE(page, nullptr);
            // (A unit whose list lacks it keeps the humidifier its page chose.)
            if (const int i = page->StandardList()->findText(QStringLiteral("22 kg/h")); i >= 0) {
                page->StandardList()->setCurrentIndex(i);
                emit page->StandardList()->activated(i);
            }
            typeInto(page->InletTempEdit(), QStringLiteral("22"));
            typeInto(page->InletHumidityEdit(), QStringLiteral("12"));
            QWidget *calc = page->control(1080);
            QTest::mouseClick(calc && calc->isVisible() ? calc : page->CalcButton(), Qt::LeftButton);
            ASSERT_TRUE(steam->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        } else if (auto *multi = dynamic_cast<CMultizonaSect *>(s)) {
            auto *tabs = qobject_cast<CMultizonaTabView *>(showSection(s));
            ASSERT_NE(tabs, nullptr);
            for (int i : {0, 1}) {
                tabs->SetActiveTab(i);
                auto *page = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(i));
                ASSERT_NE(page, nullptr) << i;
                QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(multi->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        } else if (auto *gas = dynamic_cast<CGasHeater *>(s)) {
            auto *tabs = qobject_cast<CTabFormView *>(showSection(s));
            auto *page = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
            ASSERT_NE(page, nullptr);
            QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        } else if (dynamic_cast<CFiltri *>(s)) {
            // A filter that did not choose its cells by itself: "Calcola"
            // on its page, where the page has one.
            showSection(s);
            if (auto *page = pageOf<CFiltriView>(s); page && page->CalcButton() && page->CalcButton()->isEnabled())
                QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
        } else if (auto *composite = dynamic_cast<qv::CompositeSection *>(s)) {
            showSection(s);
            for (int m = 0; m < composite->MemberCount(); ++m) {
                CBaseSect *member = composite->Member(m);
                if (!member->IsCalcolata() && (member->m_nTipo == 3 || member->m_nTipo == 4)) {
                    ASSERT_NO_FATAL_FAILURE(calculateCoil<CBatteriaBaseView>(member));
                }
            }
        }
    }
    // A fan computed on its page and its first candidate chosen.
    void calculateFan(CBaseSect *s)
    {
        showSection(s);
        auto *page = pageOf<CVentilView>(s);
        ASSERT_NE(page, nullptr);
        page->ComputeButton()->click();
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
        page->Results()->cellClicked(0, CVentilView::ColDescr);
        ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
    }
    // F3 and OK, as the user prices the unit.
    // The wheel template (row 29, two levels side by side with the wheel
    // at the return start) at 6000 m3/h, size 6: its wheel calculated by
    // the maker's program, everything else on its pages, priced; the wheel,
    // or null when a step failed.
    CRecupRotativoSect *priceWheelTemplate(const std::function<void(Installation &)> &change = {})
    {
        openTemplate(QStringLiteral("6000"), QStringLiteral("6"), QStringLiteral("Brenvik M recupero rotativo"), 29,
                     [&change](Installation &inst) {
                         for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                             ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                     inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                         if (change)
                             change(inst);
                     });
        if (HasFatalFailure())
            return nullptr;
        CRecupRotativoSect *wheel = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (!wheel)
                wheel = dynamic_cast<CRecupRotativoSect *>(s);
        EXPECT_NE(wheel, nullptr);
        if (!wheel)
            return nullptr;
        calculateWheel(wheel, CRecupRotativoSect::RECUPERATOR);
        if (HasFatalFailure())
            return nullptr;
        calculateEverything();
        if (HasFatalFailure())
            return nullptr;
        m_boxes.clear();
        price();
        EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        return unit().HasPrice() && wheel->IsCalcolata() ? wheel : nullptr;
    }
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    QList<const infoPannelliSezione *> modulesOf(const CBaseSect *s)
    {
        QList<const infoPannelliSezione *> r;
        for (const infoPannelliSezione &m : unit().m_moduli)
            if (m.sezioni.contains(const_cast<CBaseSect *>(s)))
                r.append(&m);
        return r;
    }
    CRecupStaticoView *platePage = nullptr;
};

} // namespace qv::test
