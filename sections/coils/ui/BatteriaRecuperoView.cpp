#include "sections/coils/ui/BatteriaRecuperoView.h"

#include "app/CTADoc.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/RunAroundCalc.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
QString uiText(int id, const char *fallback)
{
    const QString t = uiText(id);
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The Ecodesign minimum of a run-around pair's efficiency, %.
constexpr double kEcodesignMinimum = 63.0;

// The fin pitches TPS-IMP builds, mm.
const double kTpsPitches[] = {1.6, 1.8, 2.0, 2.1, 2.4, 2.5, 2.8, 3.0, 3.2, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0};

} // namespace

CBatteriaRecuperoView::CBatteriaRecuperoView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CBaseGrid(doc, section, parent)
{
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    const auto combo = [&](int id) {
        auto *c = new QComboBox(box);
        c->setObjectName(QStringLiteral("c%1").arg(id));
        m_combos.insert(id, c);
        return c;
    };
    const auto edit = [&](int id, double lo, double hi) {
        auto *e = new QLineEdit(box);
        auto *v = new QDoubleValidator(lo, hi, 2, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        e->setObjectName(QStringLiteral("e%1").arg(id));
        m_edits.insert(id, e);
        connect(e, &QLineEdit::textEdited, this, &CBatteriaRecuperoView::OnInputChanged);
        return e;
    };
    const auto label = [&](int id, const QString &text = QString()) {
        auto *l = new QLabel(text, box);
        l->setObjectName(QStringLiteral("l%1").arg(id));
        m_labels.insert(id, l);
        return l;
    };

    int r = 0;
    g->addWidget(label(12381, QStringLiteral("Costruttore")), r, 0);
    g->addWidget(combo(12380), r, 1);
    g->addWidget(label(11911, QStringLiteral("Ruolo")), r, 2);
    g->addWidget(combo(11910), r++, 3, 1, 2);
    // Column captions of the two coil rows.
    const int heads[] = {147000, 147010, 147020, 147690, 147700, 147030};
    const char *fallback[] = {"Geometria", "Passo alette", "Ranghi", "Ingresso °C", "Ingresso %", "Portata m³/h"};
    for (int i = 0; i < 6; ++i)
        g->addWidget(label(heads[i], uiText(heads[i], fallback[i])), r, i + 1);
    ++r;
    // Own coil, then the other coil of the pair.
    g->addWidget(label(10630), r, 0);
    g->addWidget(combo(10140), r, 1);
    g->addWidget(combo(10150), r, 2);
    g->addWidget(combo(11920), r, 3);
    g->addWidget(edit(10100, -40, 60), r, 4);
    g->addWidget(edit(10120, 0, 100), r, 5);
    g->addWidget(edit(14680, 0, 1e6), r++, 6);
    g->addWidget(label(10430), r, 0);
    g->addWidget(combo(10180), r, 1);
    g->addWidget(combo(10200), r, 2);
    g->addWidget(combo(11980), r, 3);
    g->addWidget(edit(10110, -40, 60), r, 4);
    g->addWidget(edit(10210, 0, 100), r, 5);
    g->addWidget(edit(10220, 0, 1e6), r++, 6);
    // Sizes.
    g->addWidget(label(10310, uiText(147080, "Base x altezza mm")), r, 0);
    g->addWidget(edit(10810, 0, 6000), r, 1);
    g->addWidget(edit(12660, 0, 6000), r, 2);
    g->addWidget(edit(10290, 0, 6000), r, 3);
    g->addWidget(edit(10300, 0, 6000), r++, 4);
    // The loop.
    g->addWidget(label(10350, uiText(147040, "Liquido")), r, 0);
    g->addWidget(combo(10480), r, 1);
    g->addWidget(edit(10170, 0, 50), r, 2);
    g->addWidget(label(10641, uiText(147075, "Eff. min. % (0=manuale)")), r, 3);
    g->addWidget(edit(10572, 0, 100), r, 4);
    g->addWidget(edit(10320, 0, 1000), r++, 5);
    // Results: air of both coils, the loop, the pair.
    const int resultCaptions[] = {147740, 147750, 147760, 147770, 147771};
    const char *resultFallback[] = {"Uscita °C", "Uscita %", "Vel. m/s", "Dp aria Pa", "Efficienza %"};
    for (int i = 0; i < 5; ++i)
        g->addWidget(label(12020 + i, uiText(resultCaptions[i], resultFallback[i])), r, i + 1);
    ++r;
    g->addWidget(label(10640), r, 0);
    g->addWidget(label(10520), r, 1);
    g->addWidget(label(11460), r, 2);
    g->addWidget(label(11100), r, 3);
    g->addWidget(label(10750), r, 4);
    g->addWidget(label(10681), r++, 5);
    g->addWidget(label(10560), r, 0);
    g->addWidget(label(10610), r, 1);
    g->addWidget(label(11470), r, 2);
    g->addWidget(label(11130), r, 3);
    g->addWidget(label(10760), r++, 4);
    g->addWidget(label(12060, uiText(147780, "Liquido l/h - °C - kPa - m/s")), r, 0);
    g->addWidget(label(11080), r, 1);
    g->addWidget(label(10130), r, 2);
    g->addWidget(label(11120), r, 3);
    g->addWidget(label(11090), r, 4);
    g->addWidget(label(11070), r++, 5);
    g->addWidget(label(12080, uiText(147790, "Potenza kW - m² - S/T")), r, 0);
    g->addWidget(label(10680), r, 1);
    g->addWidget(label(10700), r, 2);
    g->addWidget(label(10690), r++, 3);
    g->addWidget(label(10460), r++, 0, 1, 7);
    g->addWidget(label(10461), r++, 0, 1, 7);
    g->addWidget(label(10174), r++, 0, 1, 7);
    g->addWidget(label(1154), r++, 0, 1, 7);
    g->addWidget(label(10500), r++, 0, 1, 7);
    m_calc = new QPushButton(uiText(147090, "&Calcola"), box);
    m_calc->setObjectName(QStringLiteral("b10450"));
    g->addWidget(m_calc, r, 0);
    layout->addWidget(box, 4, 1);

    Label(1154)->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: rgb(255,255,192);"));
    Label(1154)->hide();
    connect(m_calc, &QPushButton::clicked, this, &CBatteriaRecuperoView::OnCalculate);
    connect(Combo(11910), qOverload<int>(&QComboBox::activated), this, &CBatteriaRecuperoView::OnSelChangeRole);
    connect(Combo(12380), qOverload<int>(&QComboBox::activated), this, &CBatteriaRecuperoView::OnSelChangeMaker);
    for (int id : {10140, 10150, 11920, 10180, 10200, 11980, 10480})
        connect(Combo(id), qOverload<int>(&QComboBox::activated), this, &CBatteriaRecuperoView::OnInputChanged);
}

CBatteriaRecuperoSect *CBatteriaRecuperoView::coil() const { return dynamic_cast<CBatteriaRecuperoSect *>(m_pSezione); }
QComboBox *CBatteriaRecuperoView::Combo(int id) const { return m_combos.value(id); }
QLineEdit *CBatteriaRecuperoView::Edit(int id) const { return m_edits.value(id); }
QLabel *CBatteriaRecuperoView::Label(int id) const { return m_labels.value(id); }

void CBatteriaRecuperoView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    CBatteriaRecuperoSect *s = coil();
    const QSignalBlocker block(Combo(12380));
    Combo(12380)->clear();
    Combo(12380)->addItem(QStringLiteral("DBM"), 1);
    Combo(12380)->addItem(QStringLiteral("TPS-IMP"), 6);
    Combo(11910)->clear();
    Combo(11910)->addItem(uiText(147670, "Mandata"), 0);
    Combo(11910)->addItem(uiText(147680, "Ripresa"), 1);
    Combo(11910)->addItem(uiText(147685, "Nessun recupero"), 2);
    for (int id : {11920, 11980}) {
        Combo(id)->clear();
        for (int rows = 4; rows <= 12; ++rows)
            Combo(id)->addItem(QString::number(rows), rows);
    }
    fillMakerLists();
    if (s)
        m_calc->setEnabled(s->TipoRecupero != 2);
    DoDataExchange(false);
    setRowCaptions();
    ShowResults();
}

void CBatteriaRecuperoView::fillMakerLists()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    m_listMaker = s->COSTRUTTORE;
    fillGeometryRow(Combo(10140), Combo(10150), s->TipoBatt, s->PassoAlette);
    fillGeometryRow(Combo(10180), Combo(10200), s->TipoBattRec, s->PassoAletteRec);
    QComboBox *glycol = Combo(10480);
    const QSignalBlocker block(glycol);
    glycol->clear();
    // The calculation takes a share of glycol without the propylene entry as
    // ethylene glycol: the entry says so.
    glycol->addItem(uiText(47310, "Glicole etilenico"), 0);
    glycol->addItem(uiText(47320, "Glicole propilenico"), 2);
    // The least efficiency only for the makers that choose the rows.
    const bool tps = s->COSTRUTTORE == 6;
    Label(10641)->setVisible(tps);
    Edit(10572)->setVisible(tps);
    Edit(10320)->setVisible(!tps);
}

void CBatteriaRecuperoView::fillGeometryRow(QComboBox *geometry, QComboBox *pitch, int selectedGeometry,
                                            double pitchValue)
{
    CBatteriaRecuperoSect *s = coil();
    const QSignalBlocker b1(geometry), b2(pitch);
    geometry->clear();
    pitch->clear();
    if (s && s->COSTRUTTORE == 6) {
        geometry->addItem(QStringLiteral("6030V"), 1);
        geometry->addItem(QStringLiteral("3329S"), 2);
        for (double p : kTpsPitches)
            pitch->addItem(QStringLiteral("%1 mm").arg(QLocale::c().toString(p, 'f', 1)), p);
    } else {
        geometry->addItem(QStringLiteral("P60"), 1);
        geometry->addItem(QStringLiteral("P3012"), 2);
        geometry->addItem(QStringLiteral("P40"), 94);
        QList<double> pitches = {2.0, 2.5, 3.0, 4.0, 5.0};
        if (selectedGeometry == 1)
            pitches << 6.0 << 8.0 << 10.0;
        else if (selectedGeometry == 94)
            pitches << 6.0;
        for (double p : pitches)
            pitch->addItem(QStringLiteral("%1 mm").arg(QLocale::c().toString(p, 'f', 1)), p);
    }
    const int g = geometry->findData(selectedGeometry);
    geometry->setCurrentIndex(g >= 0 ? g : geometry->count() - 1);
    int p = -1;
    for (int i = 0; i < pitch->count(); ++i)
        if (std::fabs(pitch->itemData(i).toDouble() - pitchValue) < 1e-6)
            p = i;
    pitch->setCurrentIndex(p >= 0 ? p : std::min(2, pitch->count() - 1));
}

double CBatteriaRecuperoView::number(int id) const
{
    bool ok = false;
    const double v = QLocale::c().toDouble(Edit(id)->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

void CBatteriaRecuperoView::setEdit(int id, double value, int decimals)
{
    const QSignalBlocker block(Edit(id));
    Edit(id)->setText(FormatTrimmedNumber(value, decimals));
}

void CBatteriaRecuperoView::selectData(QComboBox *c, int data)
{
    const QSignalBlocker block(c);
    const int i = c->findData(data);
    if (i >= 0)
        c->setCurrentIndex(i);
}

void CBatteriaRecuperoView::DoDataExchange(bool save)
{
    CBaseGrid::DoDataExchange(save);
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    const auto data = [this](int id, int fallback) {
        const QVariant v = Combo(id)->currentData();
        return v.isValid() ? v.toInt() : fallback;
    };
    if (save) {
        s->COSTRUTTORE = data(12380, s->COSTRUTTORE);
        s->TipoRecupero = data(11910, s->TipoRecupero);
        s->TipoBatt = qint16(data(10140, s->TipoBatt));
        s->TipoBattRec = qint16(data(10180, s->TipoBattRec));
        if (Combo(10150)->currentIndex() >= 0)
            s->PassoAlette = Combo(10150)->currentData().toDouble();
        if (Combo(10200)->currentIndex() >= 0)
            s->PassoAletteRec = Combo(10200)->currentData().toDouble();
        s->Ranghi = qint16(data(11920, s->Ranghi));
        s->RanghiRec = qint16(data(11980, s->RanghiRec));
        s->TipoGlic = qint16(data(10480, s->TipoGlic));
        s->Tgin = number(10100);
        s->Umgin = number(10120);
        s->TginRec = number(10110);
        s->UmginRec = number(10210);
        s->PORT = number(14680);
        s->PortataRec = number(10220);
        s->BASE = qint16(number(10810));
        s->ALT = qint16(number(12660));
        s->BaseRec = number(10290);
        s->AltezzaRec = number(10300);
        s->PercGlicole = number(10170);
        s->EFFMIN = number(10572);
        s->CIRCUITIDPMAX = number(10320);
        s->Raffreddamento = s->TipoRecupero == 0 ? 0 : 1;
        return;
    }
    // Lists of another maker than the section's are built again first.
    if (m_listMaker != s->COSTRUTTORE)
        fillMakerLists();
    selectData(Combo(12380), s->COSTRUTTORE);
    selectData(Combo(11910), s->TipoRecupero);
    selectData(Combo(10140), s->TipoBatt);
    selectData(Combo(10180), s->TipoBattRec);
    selectData(Combo(11920), s->Ranghi);
    selectData(Combo(11980), s->RanghiRec);
    selectData(Combo(10480), s->TipoGlic);
    for (auto [id, value] : {std::pair{10150, s->PassoAlette}, std::pair{10200, s->PassoAletteRec}}) {
        QComboBox *c = Combo(id);
        const QSignalBlocker block(c);
        for (int i = 0; i < c->count(); ++i)
            if (std::fabs(c->itemData(i).toDouble() - value) < 1e-6)
                c->setCurrentIndex(i);
    }
    setEdit(10100, s->Tgin);
    setEdit(10120, s->Umgin);
    setEdit(10110, s->TginRec);
    setEdit(10210, s->UmginRec);
    setEdit(14680, s->PORT, 0);
    setEdit(10220, s->PortataRec, 0);
    setEdit(10810, s->BASE, 0);
    setEdit(12660, s->ALT, 0);
    setEdit(10290, s->BaseRec, 0);
    setEdit(10300, s->AltezzaRec, 0);
    setEdit(10170, s->PercGlicole);
    setEdit(10572, s->EFFMIN);
    setEdit(10320, s->CIRCUITIDPMAX);
    Label(10174)->setText(s->AvvisoPagina);
}

void CBatteriaRecuperoView::setRowCaptions()
{
    CBatteriaRecuperoSect *s = coil();
    const bool supply = s && s->TipoRecupero == 0;
    const QString own = uiText(supply ? 147880 : 147890, supply ? "Mandata" : "Ripresa");
    const QString other = uiText(supply ? 147890 : 147880, supply ? "Ripresa" : "Mandata");
    for (int id : {10630, 10640})
        Label(id)->setText(own);
    for (int id : {10430, 10560})
        Label(id)->setText(other);
}

void CBatteriaRecuperoView::recalcUnit() { qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0); }

void CBatteriaRecuperoView::OnInputChanged()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s || m_guard)
        return;
    DoDataExchange(true);
    s->CoppiaCalcolata = false;
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    recalcUnit();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

void CBatteriaRecuperoView::OnSelChangeMaker()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    fillMakerLists();
    DoDataExchange(false);
    OnCalculate();
}

// A role change gives both coils the inlet air of their side and the page's
// default construction.
void CBatteriaRecuperoView::OnSelChangeRole()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    COffer *u = s->m_pOffer;
    const double outdoor = u ? u->TEMPINVESTERNA : -5.0;
    s->CIRCUITIDPMAX = s->DPMAXStd;
    s->Separatore = 0;
    if (s->TipoRecupero == 0) {
        s->Tgin = outdoor;
        s->Umgin = 80.0;
        s->TginRec = 20.0;
        s->UmginRec = 50.0;
        s->CONVASCA = 0;
        s->Raffreddamento = 0;
    } else {
        s->Tgin = 20.0;
        s->Umgin = 50.0;
        s->TginRec = outdoor;
        s->UmginRec = 80.0;
        s->CONVASCA = s->TipoRecupero == 1 ? 1 : 0;
        s->Raffreddamento = 1;
    }
    s->PortataRec = s->PORT;
    s->Ranghi = s->RanghiRec = 8;
    m_calc->setEnabled(s->TipoRecupero != 2);
    s->CoppiaCalcolata = false;
    DoDataExchange(false);
    setRowCaptions();
    OnInputChanged();
}

bool CBatteriaRecuperoView::CheckInputs(CBatteriaRecuperoSect *partner)
{
    CBatteriaRecuperoSect *s = coil();
    Label(10500)->clear();
    if (Combo(10140)->currentIndex() < 0) {
        AfxMessageBox(uiText(1100000, "Scegliere la geometria della batteria"), MB_OK);
        return false;
    }
    DoDataExchange(true);
    if (s->COSTRUTTORE == 1 && s->TipoBatt == 13) {
        AfxMessageBox(uiText(1000001), MB_OK);
        return false;
    }
    if (s->CIRCUITIDPMAX <= 0) {
        AfxMessageBox(uiText(47560), MB_OK);
        return false;
    }
    if (s->PORT <= 0) {
        AfxMessageBox(uiText(47620), MB_OK);
        return false;
    }
    if (s->COSTRUTTORE == 1) {
        // The liquid of the last calculation against the tube's limit of the geometry.
        const double limit = s->TipoBatt == 2 ? 140.0 : 260.0;
        if (s->Tlin > limit || s->Tgin < -40.0) {
            AfxMessageBox(uiText(47490), MB_OK);
            return false;
        }
    }
    if (s->COSTRUTTORE == 6 && s->EFFMIN == 0 &&
        !(s->NCMANDATA > 0 && (partner || s->NCRIPRESA > 0))) {
        AfxMessageBox(uiText(47565), MB_OK);
        return false;
    }
    if (partner && (std::fabs(partner->Tgin - s->Tgin) <= 5.0 || partner->TipoRecupero == s->TipoRecupero)) {
        Label(10500)->setText(uiText(166980));
        return false;
    }
    double tmin = 0, tmax = 0;
    CBatteriaRecuperoSect::TemperatureLimits(tmin, tmax);
    s->SetModified(false);
    const QString range = uiText(90153).replace(QStringLiteral("(V1)"),
                                                QString::asprintf("%.0f/+%.0f °C", tmin, tmax));
    if (s->Tgin < tmin || s->Tgin > tmax) {
        AfxMessageBox(range, MB_OK);
        s->SetModified(true);
        return false;
    }
    const double other = partner ? partner->Tgin : s->TginRec;
    if (other < tmin || other > tmax) {
        if (partner) {
            AfxMessageBox(range, MB_OK);
            partner->CoppiaCalcolata = false;
            partner->SetModified(true);
        } else {
            s->SetModified(true);
        }
        return false;
    }
    return true;
}

void CBatteriaRecuperoView::copyToPartner(CBatteriaRecuperoSect *partner)
{
    CBatteriaRecuperoSect *s = coil();
    if (!partner || s->TipoRecupero == 2 || partner->TipoRecupero != 0)
        return;
    partner->PortataRec = s->PORT;
    partner->TginRec = s->Tgin;
    partner->UmginRec = s->Umgin;
    partner->BaseRec = s->BASE;
    partner->AltezzaRec = s->ALT;
    partner->RanghiRec = s->Ranghi;
    partner->PassoAletteRec = s->PassoAlette;
    partner->TipoBattRec = s->TipoBatt;
    partner->TipoAlettaRec = s->TipoAletta;
    partner->TipoTuboRec = s->TipoTubo;
    partner->TelaioRec = s->TELAIO;
    partner->NCRIPRESA = s->NCMANDATA;
    partner->DIMCOLLRIP = s->DIMCOLLMAN;
}

void CBatteriaRecuperoView::reportMakerError(int code)
{
    const QString text = code == qv::kLibraryMissing ? uiText(1140753) : uiText(qv::TpsErrorTextId(code));
    COffer *u = coil() ? coil()->m_pOffer : nullptr;
    if (!(u && u->m_bTestDb) && !text.isEmpty())
        AfxMessageBox(text, MB_OK);
}

void CBatteriaRecuperoView::OnCalculate()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    s->CoppiaCalcolata = false;
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    CBatteriaRecuperoSect *partner = s->FindPartner();
    if (!CheckInputs(partner)) {
        recalcUnit();
        return;
    }
    if (s->TipoRecupero == 2)
        return;
    bool ok = false;
    int code = 0;
    if (s->TipoRecupero == 1 && partner) {
        // The supply coil's page calculates the pair: this coil goes into
        // its copy of the other coil first.
        copyToPartner(partner);
        if (m_pDoc)
            m_pDoc->UpdateAllViews(this, 1069);
        if (!partner->CoppiaCalcolata && partner->COSTRUTTORE == 6)
            ok = qv::CalculateRunAroundTps(*partner, s, code);
        else
            ok = partner->CoppiaCalcolata;
    } else {
        if (partner)
            partner->COSTRUTTORE = s->COSTRUTTORE;
        switch (s->COSTRUTTORE) {
        case 6: ok = qv::CalculateRunAroundTps(*s, partner, code); break;
        default:
            // DBM has no calculation of the pair: both sections get each
            // other's coil and the user is told.
            if (partner) {
                copyToPartner(partner);
                partner->TipoGlic = s->TipoGlic;
                partner->PercGlicole = s->PercGlicole;
            }
            AfxMessageBox(uiText(47400), MB_OK);
            ok = false;
            break;
        }
    }
    if (!ok && s->COSTRUTTORE == 6)
        reportMakerError(code);
    // Air faster than the section's limit is shown in the warning line.
    s->AvvisoPagina.clear();
    if (ok && !s->IgnoraVelgasMax && (s->Velgas > s->VelgasMax || (!partner && s->VelgasRec > s->VelgasMax)))
        s->AvvisoPagina = uiText(148090).replace(QStringLiteral("(V1)"), FormatTrimmedNumber(s->VelgasMax, 0));
    DoDataExchange(false);
    ShowResults();
    if (ok && partner && m_pDoc)
        m_pDoc->UpdateAllViews(this, 1068);
    recalcUnit();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

void CBatteriaRecuperoView::ShowEcodesignWarning()
{
    CBatteriaRecuperoSect *s = coil();
    COffer *u = s ? s->m_pOffer : nullptr;
    const bool show = s && u && u->ECODESIGN && s->FindPartner() && s->GetEfficienzaTermica() < kEcodesignMinimum;
    Label(1154)->setText(uiText(131018).replace(QStringLiteral("(V1)"), QStringLiteral("63")));
    Label(1154)->setVisible(show);
}

void CBatteriaRecuperoView::ShowResults()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    m_showing = true;
    const bool done = s->CoppiaCalcolata;
    const auto put = [this, done](int id, const char *format, double value) {
        Label(id)->setText(done ? QString::asprintf(format, value) : QString());
    };
    const bool supply = s->TipoRecupero == 0;
    Label(10460)->setText(done ? QStringLiteral("%1%2").arg(supply ? QStringLiteral("H: ") : QStringLiteral("C: "),
                                                            s->DescrizioneBatteria)
                               : QString());
    Label(10461)->setText(done && !s->CodiceRec.isEmpty()
                              ? QStringLiteral("%1%2").arg(supply ? QStringLiteral("C: ") : QStringLiteral("H: "), s->CodiceRec)
                              : QString());
    put(11070, "%.2f", s->Velliq);
    put(11090, "%.1f", s->DpLiq);
    put(11080, "%.0f", s->PortataLiq);
    put(10130, "%.2f", RoundToDecimals(s->Tlin, 2));
    put(11120, "%.2f", RoundToDecimals(s->Tlout, 2));
    put(10520, "%.1f", RoundToDecimals(s->Tgout, 2));
    put(11460, "%.1f", RoundToDecimals(s->Umgout, 2));
    put(11100, "%.2f", s->Velgas);
    put(10750, "%.1f", s->DpAir);
    put(10610, "%.1f", s->TgoutRec);
    put(11470, "%.1f", s->UmgoutRec);
    put(11130, "%.2f", s->VelgasRec);
    put(10760, "%.1f", s->DpAirRec);
    put(10680, "%.2f", s->Potenza / 860.0);
    put(10700, "%.1f", s->Superficie);
    put(10690, "%.1f", RoundToDecimals(s->RappST, 2));
    const double own = (s->TipoRecupero == 1 ? s->EfficienzaLatoRaffr : s->EfficienzaLatoRisc) * 100.0;
    Label(10681)->setText(done ? QString::asprintf("%.0f/%.0f", own, s->GetEfficienzaTermica()) : QString());
    ShowEcodesignWarning();
    // The coil against the room the casing leaves it.
    double freeLength = 0, freeHeight = 0;
    bool reset = false;
    COffer *u = s->m_pOffer;
    if (done && s->GetFreeSpace(freeLength, freeHeight, reset) && freeLength > 0 && freeHeight > 0 &&
        (s->LunghezzaTotale > freeLength || s->AltezzaFuoriTutto > freeHeight) && !(u && u->m_bTestDb)) {
        const QString t = uiText(700130);
        AfxMessageBox(t.isEmpty() ? QStringLiteral("The coil overall dimension is bigger than unit internal size!") : t,
                      MB_OK);
    }
    m_showing = false;
}

void CBatteriaRecuperoView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CBatteriaRecuperoSect *s = coil();
    switch (hint) {
    case 4:
        CBaseGrid::OnUpdate(sender, hint, record);
        if (s)
            m_calc->setEnabled(s->TipoRecupero != 2);
        setRowCaptions();
        ShowEcodesignWarning();
        return;
    case 1068:
        // The supply coil's page calculated the pair: the exhaust page shows it.
        if (s && s->TipoRecupero == 1) {
            DoDataExchange(false);
            ShowResults();
        }
        return;
    case 1069:
        // The exhaust coil's page asks the supply coil's page to calculate.
        if (s && s->TipoRecupero == 0 && sender != this) {
            OnCalculate();
        }
        return;
    default: CBaseGrid::OnUpdate(sender, hint, record); return;
    }
}
