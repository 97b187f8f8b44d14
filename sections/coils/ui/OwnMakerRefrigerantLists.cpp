// The 3S and ROEN EST lists of the direct-expansion and condensing coil
// pages (3S on both, ROEN EST on the direct-expansion page only), and the
// pages' calls of the 3S library.

#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/coils/ui/RefrigerantMakerCalc.h"

#include "core/Language.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"

#include <QComboBox>
#include <QLabel>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// The 3S geometries: P60 and P40; a stored one of these stays while the
// unit loads, otherwise P40.
template <class Section>
void fill3SGeometries(QComboBox *g, Section *s, bool loading)
{
    g->clear();
    g->addItem(QStringLiteral("P60"), 1);
    g->addItem(QStringLiteral("P40"), 3);
    if (s && !(loading && (s->TipoBatt == 1 || s->TipoBatt == 3)))
        s->TipoBatt = 3;
    if (s)
        g->setCurrentIndex(g->findData(int(s->TipoBatt)));
}

// The 3S tubes, fins and pitches (no item data), kept on the texts they
// showed where the new lists have them.
void fill3STubesFins(QComboBox *tubes, QComboBox *fins, QComboBox *pitch, const QString &tubeText)
{
    const QString oldPitch = pitch->currentIndex() >= 0 ? pitch->currentText() : QString();
    const QString oldFin = fins->currentText(), oldTube = tubes->currentText();
    tubes->clear();
    fins->clear();
    pitch->clear();
    tubes->addItem(tubeText);
    for (int id : {pitch->property("g2").toBool() ? 47172 : 47170, 47190, 47200, 47180})
        fins->addItem(uiText(id));
    for (const char *p : {"2.0 mm", "2.5 mm", "3.0 mm", "4.0 mm"})
        pitch->addItem(QString::fromLatin1(p));
    tubes->setCurrentIndex(0);
    fins->setCurrentIndex(0);
    pitch->setCurrentIndex(1);
    const int p = oldPitch.isEmpty() ? -1 : pitch->findText(oldPitch);
    if (p >= 0)
        pitch->setCurrentIndex(p);
    const int f = oldPitch.isEmpty() ? -1 : fins->findText(oldFin);
    fins->setCurrentIndex(f >= 0 ? f : 0);
    const int t = tubes->findText(oldTube);
    tubes->setCurrentIndex(t >= 0 ? t : 0);
}

} // namespace

// ---- the direct-expansion page --------------------------------------------------------------------

void CBatteriaEvapView::Fill3SLists()
{
    CBatteriaEvapSect *s = coil();
    fill3SGeometries(Combo(1014), s, loading());
    show(1021, false);
    show(1033, false);
    QComboBox *fluid = Combo(1044);
    fluid->clear();
    for (const auto &[name, id] : std::initializer_list<std::pair<const char *, int>>{
             {"R410A", 16}, {"R134a", 4}, {"R407C", 12}, {"R404A", 13}})
        fluid->addItem(QString::fromLatin1(name), id);
    fluid->setCurrentIndex(0);
    Combo(1029)->clear();
    for (int i = 0; i < 4; ++i)
        addItem(1029, 47230 + 10 * i, i);
    Combo(1029)->setCurrentIndex(2);
    Combo(1031)->clear();
    for (int id : {47130, 47150, 47160})
        addItem(1031, id, 0);
    Combo(1031)->setCurrentIndex(0);
    Combo(1048)->clear();
    addItem(1048, 131450, 0);
    Combo(1048)->addItem(QStringLiteral("1"), 1);
    Combo(1048)->addItem(QStringLiteral("2"), 2);
    Combo(1048)->setCurrentIndex(0);
    if (s && fluid->findData(int(s->TipoLiq)) >= 0)
        fluid->setCurrentIndex(fluid->findData(int(s->TipoLiq)));
    Fill3STubesFins();
    enable(1027, true);
    settleChoices();
}

void CBatteriaEvapView::Fill3STubesFins()
{
    const int g = Combo(1014)->currentData().toInt();
    QString tube = uiText(g == 2 ? 47228 : 47220);
    // The R410A coils have tubes of 0.5 mm (the text's wall in either
    // decimal sign).
    if (Combo(1044)->currentData().toInt() == 16)
        for (const QChar sign : {QLatin1Char('.'), QLatin1Char(',')})
            tube.replace(QStringLiteral("0%1%2").arg(sign, g == 2 ? QStringLiteral("35") : QStringLiteral("4")),
                         QStringLiteral("0%1%2").arg(sign, QStringLiteral("5")));
    Combo(1015)->setProperty("g2", g == 2);
    fill3STubesFins(Combo(1016), Combo(1027), Combo(1015), tube);
}

void CBatteriaEvapView::FillRoenEstLists()
{
    CBatteriaEvapSect *s = coil();
    QComboBox *g = Combo(1014);
    g->clear();
    g->addItem(QStringLiteral("S22-10"), 2);
    g->addItem(QStringLiteral("S30.12"), 3);
    if (s && s->TipoBatt != 2 && s->TipoBatt != 3) {
        g->setCurrentIndex(0);
        s->TipoBatt = 2;
    } else if (s) {
        g->setCurrentIndex(g->findData(int(s->TipoBatt)));
    }
    Combo(1016)->clear();
    for (int id : {47664, 47660, 47663})
        Combo(1016)->addItem(uiText(id));
    Combo(1027)->clear();
    for (int id : {47174, 47173, 47176})
        Combo(1027)->addItem(uiText(id));
    if (s && s->TipoTubo > 3)
        s->TipoTubo = 0;
    if (s && s->TipoAletta > 2)
        s->TipoAletta = 0;
    show(1048, false);
    show(1232, false);
    if (s)
        s->NCGAS = 1;
    enable(1016, false);
    enable(1027, false);
    show(1021, false);
    show(1033, false);
    settleChoices();
}

bool CBatteriaEvapView::Calc3S()
{
    CBatteriaEvapSect *s = coil();
    qv::RefrigerantPageContext p;
    p.evaporator = s;
    p.fluid = Combo(1044)->currentData().toInt();
    p.kind = Combo(1029)->currentData().isValid() ? Combo(1029)->currentData().toInt() : -1;
    p.humidityPosition = Combo(1031)->currentIndex();
    p.requested = s ? s->ValoreSelezioneED : 0.0;
    p.message = [](const QString &text) { AfxMessageBox(text, MB_OK); };
    QString refusal;
    const bool ok = qv::CalcRefrigerant3S(p, &refusal);
    setText(1046, refusal);
    return ok;
}

// ---- the condensing page --------------------------------------------------------------------------

void CBatteriaCondView::Fill3SLists()
{
    CBatteriaCondSect *s = coil();
    fill3SGeometries(Combo(1014), s, loading());
    show(1022, false);
    show(1033, false);
    Combo(1044)->clear();
    addItem(1044, 47290, 9);
    Combo(1044)->setCurrentIndex(0);
    Combo(1029)->clear();
    for (int i = 0; i < 4; ++i)
        addItem(1029, 47230 + 10 * i, i);
    Combo(1029)->setCurrentIndex(2);
    Combo(1031)->clear();
    for (int id : {47130, 47150, 47160})
        addItem(1031, id, 0);
    Combo(1031)->setCurrentIndex(0);
    show(1048, false);
    show(1232, false);
    if (s) {
        s->TipoLiq = 9;
        s->NCGAS = 0;
    }
    Fill3STubesFins();
    enable(1027, true);
}

void CBatteriaCondView::Fill3STubesFins()
{
    Combo(1015)->setProperty("g2", Combo(1014)->currentData().toInt() == 2);
    fill3STubesFins(Combo(1016), Combo(1027), Combo(1015), uiText(47210));
}

bool CBatteriaCondView::Calc3S()
{
    CBatteriaCondSect *s = coil();
    qv::RefrigerantPageContext p;
    p.condenser = s;
    p.fluid = 9;
    p.kind = Combo(1029)->currentData().isValid() ? Combo(1029)->currentData().toInt() : -1;
    p.humidityPosition = Combo(1031)->currentIndex();
    p.requested = s ? s->ValoreSelezione : 0.0;
    p.message = [](const QString &text) { AfxMessageBox(text, MB_OK); };
    QString refusal;
    const bool ok = qv::CalcRefrigerant3S(p, &refusal);
    setText(1046, refusal);
    return ok;
}
