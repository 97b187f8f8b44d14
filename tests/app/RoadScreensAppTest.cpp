// What the screens of the roads show, in the running program on a copy of
// the sample installation: every section page of the units the roads make
// (the Pradel with its options, the Korvin, the Duo, the Brenvik M from the
// wizard and from its templates, the sample offer 2026-3), read as a user
// reads them: the accessory grid headed with the section's name, no text
// shown as a format or a placeholder, no text cut off in its field.

#include "TemplateUnitFixture.h"

#include "core/ui/DAOCombo.h"
#include "sections/framework/ui/SectionGrid.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTextDocument>
#include <QTreeWidget>

namespace {

using namespace qv::test;

// The faults a user sees in a window: an accessory grid without its heading,
// a text shown as a format ("%s", "%1", "(V1)"), a label or button whose text
// is wider than the room it has.
QStringList screenFaults(QWidget *window, const QString &where)
{
    QStringList found;
    static const QRegularExpression format(QStringLiteral("%[0-9]*\\.?[0-9]*[sdfg]|%[1-9]|\\(V[0-9]\\)"));
    const auto shown = [window](QWidget *w) { return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0; };
    const auto say = [&](QWidget *w, const QString &what, const QString &text) {
        found << QStringLiteral("%1: %2 %3 \"%4\"").arg(where, QString::fromLatin1(w->metaObject()->className()),
                                                      what, text);
    };
    for (CSectionGrid *g : window->findChildren<CSectionGrid *>()) {
        if (!shown(g) || g->columnCount() == 0 || g->rowCount() == 0)
            continue;
        const QTableWidgetItem *head = g->horizontalHeaderItem(0);
        if (!head || head->text().trimmed().isEmpty())
            say(g, QStringLiteral("without its heading"), QString());
    }
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (!shown(l) || l->text().isEmpty())
            continue;
        QString text = l->text();
        if (Qt::mightBeRichText(text)) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        }
        if (format.match(text).hasMatch())
            say(l, QStringLiteral("shows a format"), text);
        if (!l->wordWrap() && !text.contains(QLatin1Char('\n')) && l->pixmap().isNull()) {
            const int need = l->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&')));
            if (need > l->contentsRect().width() + 2)
                say(l, QStringLiteral("cut (%1 of %2 px)").arg(l->contentsRect().width()).arg(need), text);
        }
    }
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!shown(b) || b->text().isEmpty())
            continue;
        if (format.match(b->text()).hasMatch())
            say(b, QStringLiteral("shows a format"), b->text());
        // The text itself (and a check box's box) wider than the button.
        QString text = b->text();
        const int need = b->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&')))
                         + (qobject_cast<QCheckBox *>(b) ? b->iconSize().width() + 4 : 0);
        if (!b->icon().isNull() || !(qobject_cast<QCheckBox *>(b) || qobject_cast<QPushButton *>(b)))
            continue;
        if (need > b->contentsRect().width())
            say(b, QStringLiteral("cut (%1 of %2 px)").arg(b->contentsRect().width()).arg(need), b->text());
    }
    for (QGroupBox *g : window->findChildren<QGroupBox *>())
        if (shown(g) && format.match(g->title()).hasMatch())
            say(g, QStringLiteral("shows a format"), g->title());
    for (QTabWidget *t : window->findChildren<QTabWidget *>())
        for (int i = 0; shown(t) && i < t->count(); ++i)
            if (t->tabText(i).trimmed().isEmpty() || format.match(t->tabText(i)).hasMatch())
                say(t, QStringLiteral("tab %1").arg(i), t->tabText(i));
    return found;
}

enum class Road { Pradel, Korvin, Duo, BrenvikWizard, Template, SampleOffer };

struct RoadCase {
    const char *name;
    Road road;
    const char *templateName = nullptr;
};

class RoadScreensAppTest : public TemplateUnitTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    void startProgram()
    {
        start([](Installation &inst) {
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
        frame->resize(1600, 1000);
        frame->show();
    }
    void makeUnit(const RoadCase &c)
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        switch (c.road) {
        case Road::Pradel:
            // 2000 m3/h, PRA-021 with four pipes; BEL, SXS mandata, SUD-V
            // and Plenum in "Accessori".
            newUnitFromStart(1037, WizardAnswer()
                                       .series(9)
                                       .beforeSearch([](CSelAHUDlgPage1 *page) {
                                           chooseData(page->controlAs<CDAOCombo>(1044), 40); // "4 tubi"
                                       })
                                       .flow(QStringLiteral("2000"))
                                       .size(QStringLiteral("PRA-021")));
            ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
            ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
                for (int control : {1720, 1139})
                    d->box(control)->click();
                for (QCheckBox *b : d->findChildren<QCheckBox *>())
                    if (b->text().startsWith(QStringLiteral("SUD-V")) || b->text() == QStringLiteral("Plenum"))
                        b->click();
            }));
            ASSERT_NE(sectionOf<CBaseSect>(20), nullptr) << boxes().toStdString(); // the silencer
            break;
        case Road::Korvin:
            newUnitFromStart(1038, WizardAnswer().series(10).flow(QStringLiteral("2000")));
            ASSERT_EQ(unit().SERIEMAC, 10);
            break;
        case Road::Duo:
            newUnitFromStart(1636, WizardAnswer().series(8).flow(QStringLiteral("2000")));
            ASSERT_EQ(unit().SERIEMAC, 8);
            break;
        case Road::BrenvikWizard: {
            // 6000 m3/h at 3 m/s, BRM-060, the wizard's "Apri template" and
            // the supply template.
            bool button = false;
            whenModal<CDlgSelectTemplate>([](CDlgSelectTemplate *d) {
                for (QTreeWidgetItem *item :
                     d->tree()->findItems(QStringLiteral("Brenvik M mandata"), Qt::MatchExactly | Qt::MatchRecursive))
                    d->tree()->setCurrentItem(item);
                d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                if (d->isVisible())
                    d->reject();
            });
            newUnitFromStart(1043, WizardAnswer()
                                       .series(1)
                                       .flow(QStringLiteral("6000"))
                                       .velocity(QStringLiteral("3"))
                                       .size(QStringLiteral("060"))
                                       .beforeOk([&button](CSelAHUDlgSheet *w) {
                                           button = w->templateButton()->isVisible();
                                           if (button)
                                               w->templateButton()->click();
                                       }));
            QCoreApplication::processEvents();
            ASSERT_TRUE(button);
            ASSERT_EQ(unit().SERIEMAC, 1) << boxes().toStdString();
            break;
        }
        case Road::Template: {
            bool seen = false;
            answerTemplateDialog(QString::fromLatin1(c.templateName), QStringLiteral("6000"), QStringLiteral("5"), &seen);
            m_boxes.clear();
            command(32866);
            ASSERT_TRUE(seen);
            break;
        }
        case Road::SampleOffer:
            frame->chooseOffer = [](int *row) {
                *row = -1;
                return 4;
            };
            command(32775);
            ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
            break;
        }
        ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
    }
    template <class T> T *sectionOf(int kind)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                return dynamic_cast<T *>(s);
        return nullptr;
    }
};

// Every section page of the road's unit, and every tab of a page with tabs.
TEST_P(RoadScreensAppTest, EverySectionPageShowsWholeTextsUnderItsHeading)
{
    const RoadCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    QStringList found;
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        CBaseSect *s = unit().GetSezione(i);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
        QCoreApplication::processEvents();
        auto *page = static_cast<QWidget *>(s->m_pPagina);
        if (!page)
            continue;
        const QString where = QStringLiteral("section %1 (kind %2)").arg(s->m_nPosizione).arg(s->m_nTipo);
        QList<QTabWidget *> tabs = page->findChildren<QTabWidget *>();
        if (auto *own = qobject_cast<QTabWidget *>(page))
            tabs.prepend(own);
        found << screenFaults(page, where);
        for (QTabWidget *t : tabs)
            for (int k = 0; k < t->count(); ++k) {
                t->setCurrentIndex(k);
                QCoreApplication::processEvents();
                found << screenFaults(t->widget(k), where + QStringLiteral(" tab ") + t->tabText(k));
            }
    }
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1String("\n")).toStdString();
}

std::string roadName(const ::testing::TestParamInfo<RoadCase> &i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(Roads, RoadScreensAppTest,
                         ::testing::Values(RoadCase{"Pradel", Road::Pradel}, RoadCase{"Korvin", Road::Korvin},
                                           RoadCase{"Duo", Road::Duo}, RoadCase{"BrenvikWizard", Road::BrenvikWizard},
                                           RoadCase{"Multizone", Road::Template, "Brenvik M multizona"},
                                           RoadCase{"GasHeater", Road::Template, "Brenvik M bruciatore a gas"},
                                           RoadCase{"Humidifier", Road::Template, "Brenvik M umidificazione"},
                                           RoadCase{"Mixing", Road::Template, "Brenvik M miscela"},
                                           RoadCase{"Wheel", Road::Template, "Brenvik M recupero rotativo"},
                                           RoadCase{"DirectExpansion", Road::Template, "Brenvik M espansione diretta"},
                                           RoadCase{"SampleOffer", Road::SampleOffer}),
                         roadName);

} // namespace
