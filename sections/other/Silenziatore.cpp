#include "sections/other/Silenziatore.h"

#include "sections/framework/Integrator3D.h"
#include "calc/Prezzi.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "sections/framework/Integrator3D.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/other/CustomSect.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

int CSilenziatore::s_anAttenuazione[8] = {5, 9, 18, 31, 39, 40, 32, 24};
std::function<void(CBaseSect *, int)> CSilenziatore::s_updateViews;

namespace {

double option(const char *name) { return GetOptionValue(QLatin1String(name)); }

// Octave-band absorption coefficients of the mineral-wool fill by its
// thickness (mm), 63 Hz ... 8 kHz; thicker fill absorbs the low bands better.
void absorption(double thickness, double alpha[8])
{
    struct Row { double t; double a[8]; };
    static const Row rows[] = {
        {100, {0.05, 0.20, 0.55, 0.85, 0.95, 0.95, 0.90, 0.85}},
        {150, {0.10, 0.30, 0.65, 0.90, 0.95, 0.95, 0.90, 0.85}},
        {200, {0.15, 0.40, 0.75, 0.95, 0.95, 0.95, 0.90, 0.85}},
        {230, {0.18, 0.45, 0.80, 0.95, 0.95, 0.95, 0.90, 0.85}},
        {300, {0.25, 0.55, 0.90, 0.95, 0.95, 0.95, 0.90, 0.85}},
        {400, {0.35, 0.70, 0.95, 0.95, 0.95, 0.95, 0.90, 0.85}},
    };
    const Row *pick = &rows[0];
    for (const Row &r : rows)
        if (thickness >= r.t)
            pick = &r;
    for (int i = 0; i < 8; ++i)
        alpha[i] = pick->a[i];
}

// Coefficients of the pressure-drop regressions by length class.
struct Regression { double k[10]; };
const Regression kRegA{{8099951167.80528, 1.41797522606866, 0.0134607552814027, 0.00231487729064562,
                        -3644978026994.64, 526496826155348.0, -2.42998535150604e16, -145.422771945289,
                        6429.3319302503, 36.7348391717694}};
const Regression kRegB{{-27263111851.1086, 2.46040361641099, -0.00651910626151569, 0.00231480711746457,
                        12268400330518.6, -1772102269788560.0, 8.17893355233621e16, -465.303929716491,
                        27856.9912589053, 41.836739765522}};
const Regression kRegC{{38834591030.512, 2.38670883934518, 0.102323441108042, -0.00115737470781625,
                        -17475565965419.7, 2.5242484175984e15, -1.1650377313575e17, -869.383316130036,
                        59999.7577285268, 44.8979247947754}};
const Regression kRegD{{9600902987.87156, 3.23006804405283, 0.0987809194365473, -0.00231480898514175,
                        -4320406346870.78, 624058694983320.0, -2.88027090160434e16, -1123.98004538968,
                        75000.0084293643, 51.0204243279608}};

double evaluate(const Regression &r, double v, double d)
{
    const double *k = r.k;
    return k[0] + k[1] * v + k[2] * v * v + k[3] * v * v * v + k[4] / d + k[5] / (d * d) + k[6] / (d * d * d)
           + k[7] * v / d + k[8] * v / (d * d) + k[9] * v * v / d;
}

} // namespace

CSilenziatore::CSilenziatore() : CBaseSectGrid(20)
{
    InitData();
    m_nIdDescr = 10390;
    m_strCaption = InterfaceLanguage().GetText(10390);
    m_nFattoreLarghezza = 40;
    m_aPrezzi.clear();
    m_aPrezzi.append(priceInfo());
    m_strTemplate = QStringLiteral("Silenziatore.ogl");
    m_szEmf = QStringLiteral("silenziatore.emf");
}

CSilenziatore::~CSilenziatore() = default;

void CSilenziatore::InitData()
{
    CBaseSectGrid::InitData();
    HSETTO = 0.0;
    DISTINIZIALESETTILAT = 0.0;
    SPESETTO = 100.0;
    NSETTI = 0;
    DISTSETTI = 0.0;
    SPESETTOLAT = 100.0;
    DISTSETTILATMAX = 50.0;
}

double CSilenziatore::W() const { return m_pOffer ? m_pOffer->GetBaseSect(m_nPosizione) : 0.0; }
double CSilenziatore::H() const { return m_pOffer ? m_pOffer->GetAltezzaSect(m_nPosizione) : 0.0; }
double CSilenziatore::Q() const { return m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0.0; }

int CSilenziatore::SelectionMode() { return int(option("SELEZIONESILENZIATORI")); }

double CSilenziatore::GetBaffleLength() const
{
    const auto it = m_mapValAccessori.constFind(const_cast<CSilenziatore *>(this)->GetValAccessorio(AccLunghezza));
    return it == m_mapValAccessori.constEnd() ? 0.0 : it->val1;
}

double CSilenziatore::GetBaffleStartX()
{
    const double start = option("INIZIOXSETTO");
    if (start >= 0)
        return start;
    if (!m_pOffer)
        return std::fabs(start);
    return m_pOffer->GetProfileOffset() - m_pOffer->GetPanelThickness2x(-1) * 0.5 + std::fabs(start);
}

double CSilenziatore::Thickness233(double fallback) const
{
    const auto it = m_mapValAccessori.constFind(const_cast<CSilenziatore *>(this)->GetValAccessorio(AccSpessore));
    if (it != m_mapValAccessori.constEnd() && it->val1 > 0)
        return it->val1;
    return fallback;
}

int CSilenziatore::AttenuationKey(int lengthValue, int thicknessValue) const
{
    const auto l = m_mapValAccessori.constFind(lengthValue);
    const auto t = m_mapValAccessori.constFind(thicknessValue);
    if (l == m_mapValAccessori.constEnd() || t == m_mapValAccessori.constEnd())
        return -1;
    return int(t->val3 * 10 + l->val3);
}

int CSilenziatore::AttenuationKey() const
{
    auto *self = const_cast<CSilenziatore *>(this);
    return AttenuationKey(self->GetValAccessorio(AccLunghezza), self->GetValAccessorio(AccSpessore));
}

bool CSilenziatore::LoadAttenuation(int key)
{
    double bands[8] = {};
    bool found = key != -1 && qv::sectAttenuation(key, bands);
    if (!found) {
        // The first row of the table stands in.
        QSqlDatabase db = qv::sectMachinesDb();
        QSqlQuery q(db);
        if (db.isOpen() && q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [ATTENUAZIONI_SEZ] ORDER BY IDATT")))
            && q.next() && q.record().count() >= 10)
            for (int i = 0; i < 8; ++i)
                bands[i] = q.value(2 + i).toDouble();
    }
    for (int i = 0; i < 8; ++i)
        m_adAttenuazione[i] = bands[i];
    return found;
}

bool CSilenziatore::ReadMasterRow(double thickness)
{
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen() || !m_pOffer)
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [SILENZIATORI] WHERE IDAHU = ? AND SPESSSETTO = ? AND LEN = ?")));
    q.addBindValue(int(m_pOffer->IDMacchina));
    q.addBindValue(std::round(thickness));
    q.addBindValue(std::round(GetBaffleLength()));
    if (!q.exec() || !q.next())
        return false;
    DISTSETTI = q.value(1).toDouble();
    DISTINIZIALESETTILAT = q.value(2).toDouble();
    NSETTI = qint16(q.value(3).toInt());
    HSETTO = H();
    return true;
}

bool CSilenziatore::SelectBaffles(int count, infosilenziatoridb *candidate)
{
    const double w = W();
    SPESETTOLAT = option("LARGSETTOLAT");
    SPESETTO = option("LARGSETTO");
    DISTSETTILATMAX = option("DISTSETTILATMAX");
    DISTSETTI = option("DISTSETTIMAX");
    DISTINIZIALESETTILAT = option("DISTINIZIALESETTILAT");
    HSETTO = H() - option("DIFFALTEZZASETTI");
    const double vmax = option("VELARIAMAX");
    const int layout = int(option("TIPOSILENZIATORE"));
    const int mode = SelectionMode();

    if (!(vmax > 0) && count <= -1) {
        if (layout == 1 || layout == 4) {
            const double t = SPESETTO;
            const int n = int(std::trunc((w - 2 * SPESETTOLAT - 2 * DISTSETTILATMAX) / (t + DISTSETTI)) + 1);
            const double s = (w - 2 * SPESETTOLAT - n * t) / (n + 1);
            DISTSETTI = DISTSETTILATMAX = s;
            HSETTO = H();
            NSETTI = qint16(n + 1);
            if (mode == 2 && !ReadMasterRow(t))
                return false;
        } else if (layout == 2 || layout == 3) {
            const double t = Thickness233(option("LARGSETTO"));
            SPESETTO = t;
            const int n = int(w / (t + DISTSETTI) + 1);
            DISTSETTI = (w - n * t) / n;
            DISTINIZIALESETTILAT = DISTSETTI * 0.5;
            HSETTO = H();
            NSETTI = qint16(n);
            if (mode == 2 && !ReadMasterRow(t))
                return false;
        }
    } else {
        const double dmin = option("DISTSETTIMAX");
        const double t = Thickness233(200.0);
        if (count > -1) {
            const int n = count;
            if (n < 1)
                return false;
            const double s = (w - n * t) / (n + 1);
            if (s <= 0)
                return false;
            DISTSETTI = DISTINIZIALESETTILAT = s;
            NSETTI = qint16(n);
            const double area = (w - n * t) / 1000.0 * HSETTO / 1000.0;
            if (candidate) {
                candidate->distSetti = s;
                candidate->distIniziale = s;
                candidate->nSetti = n;
                candidate->spessore = t;
                candidate->perditaCarico = 0.0;
                candidate->spessoreLat = SPESETTOLAT;
                candidate->distLat = DISTSETTILATMAX;
                candidate->altezza = HSETTO;
                candidate->velocita = area > 0 ? Q() / area / 3600.0 : 0.0;
                return true;
            }
        } else {
            // The count falls one by one until the velocity between the
            // baffles and the spacing are within their limits; one baffle at
            // least: a passage that even one baffle leaves too fast is not
            // calculated.
            int n = int(std::lround(w / (dmin + t)));
            if (n < 1)
                n = 1;
            const auto areaOf = [&](int k) { return (w - k * t) / 1000.0 * HSETTO / 1000.0; };
            double area = areaOf(n);
            double v = area > 0 ? Q() / area / 3600.0 : INFINITY;
            double s = (w - n * t) / n;
            while ((v > vmax || s < dmin) && n > 1) {
                --n;
                s = (w - n * t) / n;
                area = areaOf(n);
                v = area > 0 ? Q() / area / 3600.0 : INFINITY;
            }
            NSETTI = qint16(n);
            DISTSETTI = s;
            DISTINIZIALESETTILAT = s * 0.5;
            if (v > vmax || s < dmin || s <= 0) {
                m_bCalcolata = 0;
                SetCaptionTextId(TextNoBaffles);
                return false;
            }
            if (m_nIdCaption == TextNoBaffles)
                SetCaptionTextId(0);
        }
    }

    if (m_nChiaveDP != -1)
        return true;
    // The attenuation estimated from the baffle length.
    static const int table[4][8] = {{2, 2, 6, 12, 14, 11, 7, 5},
                                    {2, 5, 11, 22, 24, 18, 11, 7},
                                    {3, 7, 15, 31, 34, 24, 14, 8},
                                    {4, 9, 20, 40, 44, 30, 16, 10}};
    const double len = GetBaffleLength();
    const int row = len <= 650 ? 0 : len <= 1150 ? 1 : len <= 1650 ? 2 : 3;
    m_nStimata = 1;
    for (int i = 0; i < 8; ++i)
        s_anAttenuazione[i] = table[row][i];
    return true;
}

void CSilenziatore::AttenuazionePiening(double thickness, double spacing, double length, double out[8])
{
    double alpha[8];
    absorption(thickness, alpha);
    for (int i = 0; i < 8; ++i)
        out[i] = 0.0;
    if (!(spacing > 0) || !(length > 0) || !std::isfinite(spacing) || !std::isfinite(length))
        return;
    // Lined perimeter over free area of one passage between two baffles.
    const double ps = 2.0 / (spacing / 1000.0);
    for (int i = 0; i < 8; ++i) {
        const double dl = 1.5 * alpha[i] * ps * (length / 1000.0);
        // Flanking through the casing bounds what a silencer reaches.
        out[i] = std::round(std::min(dl, 50.0) * 10.0) / 10.0;
    }
}

void CSilenziatore::BuildSelectionList(QList<infosilenziatoridb> &list)
{
    QString code;
    GetCodicePrezzo(code, QStringLiteral("@PRICESIL@"));
    COleCurrency price;
    if (!code.isEmpty()) {
        CPrezziAccessor &table = CPrezziAccessor::Current();
        if (table.Seek(code) && !table.IsEOF())
            price = table.GetPrezzo();
    }
    const double length = GetBaffleLength();
    const double w = W();
    for (int c = 2;; ++c) {
        infosilenziatoridb r;
        // A layout whose passages run faster than the limit between the
        // baffles is no silencer to offer (its drop runs to thousands of
        // pascals).
        const double vmax = option("VELARIAMAX");
        if (SelectBaffles(c, &r) && std::isfinite(r.velocita) && (!(vmax > 0) || r.velocita <= vmax)) {
            AttenuazionePiening(r.spessore, r.distSetti, length, r.attenuazione);
            r.prezzo = price;
            const double kept = SPESETTO;
            SPESETTO = r.spessore;
            r.perditaCarico = PerditaLayout();
            SPESETTO = kept;
            if (r.perditaCarico >= 0)
                list.append(r);
        }
        if (!(w > (c + 1) * SPESETTO) || c > 1000)
            break;
    }
}

QList<int> CSilenziatore::ListOrder(const QList<infosilenziatoridb> &list)
{
    QList<int> order;
    for (int i = 0; i < list.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [&list](int a, int b) { return list.at(a).attenuazione[2] > list.at(b).attenuazione[2]; });
    return order;
}

void CSilenziatore::EnsureSelection()
{
    if (SelectionMode() != 1 || SELPOS < 1 || m_scelto.nSetti > 0 || !m_pOffer)
        return;
    QList<infosilenziatoridb> list;
    BuildSelectionList(list);
    const QList<int> order = ListOrder(list);
    if (SELPOS <= order.size())
        CopySelection(&list.at(order.at(SELPOS - 1)));
}

void CSilenziatore::CopySelection(const infosilenziatoridb *candidate)
{
    if (!candidate)
        return;
    NSETTI = qint16(candidate->nSetti);
    DISTSETTI = candidate->distSetti;
    DISTINIZIALESETTILAT = candidate->distIniziale;
    SPESETTO = candidate->spessore;
    SPESETTOLAT = candidate->spessoreLat;
    DISTSETTILATMAX = candidate->distLat;
    HSETTO = candidate->altezza;
    m_scelto = *candidate;
    for (int i = 0; i < 8; ++i) {
        m_adAttenuazione[i] = candidate->attenuazione[i];
        s_anAttenuazione[i] = int(candidate->attenuazione[i]);
    }
}

double CSilenziatore::PerditaRegressione(double length, double velocity, double spacing)
{
    const double d = spacing < 115 ? 100 : spacing < 165 ? 150 : 200;
    double p = 0;
    switch (int(length)) {
    case 500: case 600: p = evaluate(kRegA, velocity, d); break;
    case 900: case 1000: case 1100: p = evaluate(kRegB, velocity, d); break;
    case 1200: p = (evaluate(kRegC, velocity, d) + evaluate(kRegB, velocity, d)) / 2.0; break;
    case 1500: case 1600: p = evaluate(kRegC, velocity, d); break;
    case 2000: case 2100: p = evaluate(kRegD, velocity, d); break;
    default: return 100.0;
    }
    if (!std::isfinite(p))
        return 100.0;
    return std::max(p, 10.0);
}

double CSilenziatore::PerditaPassaggi(double velocity, double spacing, double height, double length, double openRatio,
                                      double density)
{
    if (!(velocity >= 0) || !(spacing > 0) || !(height > 0) || !(length > 0) || !(openRatio > 0) || openRatio > 1
        || !(density > 0) || !std::isfinite(velocity + spacing + height + length + density))
        return -1.0;
    const double s = spacing / 1000.0, h = height / 1000.0, l = length / 1000.0;
    const double hydraulic = 2.0 * s * h / (s + h);
    // Entry into the passages and the sudden widening behind them, both
    // referred to the velocity in the passages; a fibrous lining is rough.
    const double entry = 0.5 * (1.0 - openRatio);
    const double exit = (1.0 - openRatio) * (1.0 - openRatio);
    const double friction = 0.03 * l / hydraulic;
    return (entry + exit + friction) * density * velocity * velocity / 2.0;
}

double CSilenziatore::PerditaLayout()
{
    const double w = W(), h = HSETTO > 0 ? HSETTO : H(), t = SPESETTO, n = NSETTI;
    const double free = (w - n * t) / 1000.0 * h / 1000.0;
    if (n < 1 || !(free > 0) || !(DISTSETTI > 0) || !(w > 0))
        return -1.0;
    const double v = Q() / free / 3600.0;
    const double length = std::trunc(GetBaffleLength());
    const double regression = PerditaRegressione(length, v, DISTSETTI);
    switch (int(length)) {
    case 500: case 600: case 900: case 1000: case 1100: case 1200: case 1500: case 1600: case 2000: case 2100:
        return regression;
    default: break;
    }
    const double pressure = m_pOffer && m_pOffer->ATMPRESSSTD > 0 ? m_pOffer->ATMPRESSSTD : 101325.0;
    return PerditaPassaggi(v, DISTSETTI, h, length, (w - n * t) / w, pressure / (287.05 * 293.15));
}

// ---- CBaseSect operations -------------------------------------------------------------

void CSilenziatore::DrawCadDetails(int view, qv::CadGraphics *graphics, int flag)
{
    // The baffles reach the production drawing as CAD records of their
    // module (CalcFlangeConn).
    CBaseSectGrid::DrawCadDetails(view, graphics, flag);
}

void CSilenziatore::GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator)
{
    CBaseSectGrid::GetAssemblyInfo(a, text, module, b, generator);
    if (!generator || !generator->m_bComponenti || !m_pOffer)
        return;
    // One "Sil" part per baffle (and per lateral piece), from the section's
    // start in its module past the panel and the baffles' own start, standing
    // on the panel, across the width by the layout.
    const double p = double(m_pOffer->GetPanelThickness2x(-1) / 2);
    const double w = W(), d0 = DISTINIZIALESETTILAT, g = DISTSETTI, t = SPESETTO;
    const int n = NSETTI;
    info3DSilenziatore r;
    r.modello = QStringLiteral("Sil");
    r.X = b + p + GetBaffleStartX();
    r.Y = p;
    r.LEN = GetBaffleLength();
    r.ALT = HSETTO;
    const auto place = [&](double across, double thickness) {
        if (!generator->m_bRunning || !(thickness > 0))
            return;
        r.Z = across;
        r.SETTO = thickness;
        generator->BuildSilencerForModule(module, r);
    };
    switch (int(option("TIPOSILENZIATORE"))) {
    case 1: {
        place(p, d0);
        double y = p + w - d0;
        place(y, d0);
        y -= t;
        for (int i = 1; i < n; ++i) {
            y -= g;
            place(y, t);
            y -= t;
        }
        break;
    }
    case 2:
    case 3:
        for (int i = 0; i < n; ++i)
            place(p + d0 + i * (g + t), t);
        break;
    case 4: {
        place(p, d0);
        // The central pieces as far apart as the drawing spaces them.
        double y = w + p - d0 - (DISTSETTILATMAX - g);
        for (int i = 1; i < n; ++i) {
            place(y, t);
            y -= g + t;
        }
        break;
    }
    default: break;
    }
}

void CSilenziatore::CalcFlangeConn(infoPannelliSezione &module)
{
    // The upper piece of a module gets nothing, not even the flanges.
    if (module.pezzo >= 1)
        return;
    if (!m_pOffer) {
        CBaseSectGrid::CalcFlangeConn(module);
        return;
    }
    COffer &u = *m_pOffer;
    const int pos = m_nPosizione;
    const double p = double(u.GetPanelThickness2x(-1) / 2);
    const double X0 = module.lunghezza + p + GetBaffleStartX();
    const double L = GetBaffleLength();
    const double w = u.GetBaseSect(pos);
    const double d0 = DISTINIZIALESETTILAT, g = DISTSETTI, s = SPESETTO, sl = SPESETTOLAT;
    const int n = NSETTI;
    const double A = u.GetFixedAllowance();
    const QString plain = QStringLiteral("int");
    const QString dims = QStringLiteral("QUOTEESECUTIVO");
    CArrayCad &cad = module.oggettiCad;
    // A rectangle from X0 over the baffles' length, from y1 to y2 across:
    // kind 2 plain, kind 9 filled with the hatch of its pattern number.
    const auto rect = [&](int view, int kind, double y1, double y2, double pattern) {
        if (!(y2 > y1))
            return;
        infoOggettiCad o;
        o.vista = qint16(view);
        o.tipo = kind;
        o.x1 = X0;
        o.x2 = L;
        o.y1 = y1;
        o.y2 = y2;
        o.valoreA = pattern;
        o.layer = plain;
        o.posSezione = qint16(pos);
        cad.AddOggetto(o);
    };
    const auto baffle = [&](double y1, double y2) { rect(4, 9, y1, y2, 37.0); };
    const auto piece = [&](double y1, double y2) { rect(4, 2, y1, y2, 0.0); };
    const auto across = [&](double x, double y1, double y2) {
        if (y1 != y2)
            cad.AddQuota(x, std::min(y1, y2), std::max(y1, y2), -1.0, 4, pos, 1.0, dims, -1);
    };

    // The side view: the pack, its length and its height.
    const double bottom = A + p, top = A + p + HSETTO;
    rect(1, 9, bottom, top, 37.0);
    cad.AddFlangia(bottom + HSETTO / 2 - 100.0, X0, X0 + L, -1.0, pos, 1, 1.0, dims, -1);
    cad.AddQuota(X0 + L / 2 - 100.0, bottom, top, -1.0, 1, pos, 1.0, dims, -1);

    // The plan view, across the width from the inner face of the wall.
    const int layout = int(option("TIPOSILENZIATORE"));
    switch (layout) {
    case 1: {
        piece(p, p + d0);
        piece(w + p - d0, w + p);
        double lower = w + p - d0 - s;
        if (n >= 1)
            baffle(lower, w + p - d0);
        for (int i = 1; i < n; ++i) {
            const double upper = lower - g;
            lower = upper - s;
            baffle(lower, upper);
        }
        break;
    }
    case 2:
    case 3: {
        const double half = layout == 2 ? g / 2 : 0.0;
        const double mid = X0 + L / 2;
        across(mid - 150.0, p, p + d0 - half);
        double y = p + d0;
        for (int i = 0; i < n; ++i) {
            baffle(y, y + s);
            if (i == 0) {
                across(mid + 250.0, y, y + s);
                across(mid + 50.0, y + s, y + s + (layout == 2 && n == 1 ? g / 2 : g));
            }
            y += s + (i + 1 < n ? g : 0.0);
        }
        across(mid - 150.0, w + p, y + half);
        piece(p, p + d0 - half);
        piece(w + p - d0 + half, w + p);
        break;
    }
    case 4: {
        piece(p, p + d0);
        piece(w + p - d0, w + p);
        baffle(p + d0, p + d0 + sl);
        baffle(w + p - d0 - sl, w + p - d0);
        double y0 = w + p - d0 - sl - (DISTSETTILATMAX - g);
        for (int i = 1; i < n; ++i) {
            const double upper = y0 - g, lower = upper - s;
            baffle(lower, upper);
            across(X0 + L - 300.0, lower, upper);
            if (i + 1 < n)
                across(X0 + 300.0, lower - g, lower);
            y0 = lower;
        }
        break;
    }
    default: break;
    }

    // Layout 1: the baffles close the casing where a module joint is not.
    if (layout == 1) {
        const auto line = [&](double x) {
            infoOggettiCad o;
            o.vista = 4;
            o.tipo = 1;
            o.x1 = o.x2 = x;
            o.y1 = p;
            o.y2 = w + p;
            o.layer = plain;
            o.posSezione = qint16(pos);
            cad.AddOggetto(o);
        };
        if (!IsModuleFirst())
            line(X0);
        if (!IsModuleLast())
            line(X0 + L);
    }
    CBaseSectGrid::CalcFlangeConn(module);
}

void CSilenziatore::LoadParti(infoPannelliSezione &module)
{
    if (!IsCalcolata())
        return;
    // The upper piece of a module holds none of the silencer's profiles.
    m_dPosX = module.lunghezza;
    if (module.pezzo >= 1) {
        module.inUso = 0;
        return;
    }
    CBaseSectGrid::LoadParti(module);
}

bool CSilenziatore::GetPrice(COleCurrency &price, int flags)
{
    const bool ok = CBaseSectGrid::GetPrice(price, flags);
    if (!m_pOffer || m_pOffer->m_bCatalogo || m_aPrezziAccessori.isEmpty() || NSETTI <= 0)
        return ok;
    const priceInfo &line = m_aPrezziAccessori.at(0);
    if (line.idxDistinta < 0 || line.idxDistinta >= m_aDistinta.size())
        return ok;
    elemdistbase &element = m_aDistinta[line.idxDistinta];
    element.qta = NSETTI;
    element.prezzo = ScaleCurrency(line.prezzo, line.qta / NSETTI);
    return ok;
}

void CSilenziatore::CalcPrezzo()
{
    m_aPrezzi.clear();
    m_aPrezzi.append(priceInfo());
    CalcCarpenteria();
    priceInfo &line = m_aPrezzi[0];
    line.prezzo = CalcPrezzoLamiere(1);
    line.qta = 1.0;
}

bool CSilenziatore::IsModuleEnd(double accumulatedLength, int count)
{
    CBaseSect *next = m_pOffer ? m_pOffer->FindSezioneAfter(m_nPosizione, 1) : nullptr;
    const double limit = CCustomSect::MaxModuleLength(m_pOffer);
    if (next && next->GetTipo() != 25 && count > 7 && limit > 0 && accumulatedLength > limit)
        return true;
    return CBaseSectGrid::IsModuleEnd(accumulatedLength, count);
}

double CSilenziatore::GetPeso()
{
    if (!IsCalcolata())
        return 0.0;
    EnsureSelection();
    const double kind = option("TIPOCALCPESOSILENZIATORE");
    double w0 = 0.0;
    if (kind != 0)
        w0 = CBaseSectGrid::GetPeso();
    else
        w0 = GetPesoLamiere();   // the casing's sheet metal by its own weight factor
    double w = w0;
    if (option("SILENZIATORE_CALCOLAPESOISO") == 0) {
        const int layout = int(option("TIPOSILENZIATORE"));
        int k = NSETTI + 1, j = 0;
        if (layout == 1 || layout == 4) {
            k = NSETTI - 1;
            j = 2;
        }
        const double l = GetBaffleLength() / 1000.0, h = HSETTO / 1000.0;
        w = SPESETTO / 1000.0 * l * h * k * 80.0 + w0 + SPESETTOLAT / 1000.0 * l * h * j * 80.0;
    }
    return w;
}

double CSilenziatore::GetParametro(const QString &name)
{
    const QString n = name.toUpper();
    if (n == QLatin1String("LSETTO"))
        return GetBaffleLength();
    if (n == QLatin1String("NSETTI"))
        return NSETTI;
    if (n == QLatin1String("SPESETTO"))
        return SPESETTO;
    if (n == QLatin1String("SPESETTOLAT"))
        return SPESETTOLAT;
    if (n == QLatin1String("HSETTO"))
        return HSETTO;
    if (n == QLatin1String("DISTSETTI"))
        return DISTSETTI;
    if (n == QLatin1String("UNIT")) {
        const int s = m_pOffer ? m_pOffer->SERIEMAC : 0;
        return s >= 1 && s <= 3 ? s : 0;
    }
    if (n == QLatin1String("FILMRETE"))
        return GetValAccessorio(85) == 256 ? 1 : 0;
    const bool ang = n == QLatin1String("ANGSETTIINT") || n == QLatin1String("ANGSETTIDIV")
                     || n == QLatin1String("FOROANGSETTIB") || n == QLatin1String("FOROANGSETTIA");
    if (ang) {
        int k = NSETTI;
        double w = W();
        if (k < 1)
            return 0.0;
        const auto size = [](int c, double f) { return (c - 1) * f + (f * 0.5 - 1) * 2 + 202.0 * c; };
        if (n == QLatin1String("ANGSETTIINT")) {
            const double e = (w - 202.0 * k) / k;
            return size(k, e);
        }
        while (k >= 1) {
            const double f = (w - 202.0 * k) / k;
            const double s = size(k, f);
            if (s > 2968) {
                w -= f + 202;
                --k;
                continue;
            }
            if (n == QLatin1String("ANGSETTIDIV"))
                return s;
            return n == QLatin1String("FOROANGSETTIB") ? f : f * 0.5 - 1;
        }
        return 0.0;
    }
    return CBaseSectGrid::GetParametro(name);
}

QString CSilenziatore::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    if (priceCode.compare(QLatin1String("@PRICESIL@"), Qt::CaseInsensitive) == 0) {
        const int size = m_pOffer ? m_pOffer->IDMacchina : 0;
        switch (GetValAccessorio(AccLunghezza)) {
        case 224: text = QStringLiteral("SILENZIATORE600%1").arg(size); break;
        case 226: text = QStringLiteral("SILENZIATORE1200%1").arg(size); break;
        case 441: text = QStringLiteral("SILENZIATORE1500%1").arg(size); break;
        case 606: text = QStringLiteral("SILENZIATORE1000%1").arg(size); break;
        default: text.clear(); break;
        }
        return text;
    }
    return CBaseSectGrid::GetCodicePrezzo(text, priceCode);
}

void CSilenziatore::CalcLunghezza(int sizeKey)
{
    if (sizeKey == m_nChiaveMisura && m_bCalcolata)
        return;
    if (!(Unit() && Unit()->IsLoading()))
        SELPOS = -1;
    const int key = AttenuationKey();
    const bool found = LoadAttenuation(key);
    const auto l = m_mapValAccessori.constFind(GetValAccessorio(AccLunghezza));
    if (l != m_mapValAccessori.constEnd() && m_nChiaveDP < 1)
        m_nChiaveDP = int(l->val3);
    CBaseSectGrid::CalcLunghezza(sizeKey);
    m_nChiaveMisura = sizeKey;
    m_bCalcolata = !(key != -1 && !found);
}

void CSilenziatore::GetDescrizione(QStringList &lines) { lines.append(PrintLanguage().GetText(102330)); }

void CSilenziatore::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    EnsureSelection();
    if (id == 80000) {
        // The air drop in whole pascals, as the page's silencer list gives it.
        const double drop = GetPerditaCarico(0);
        text = std::abs(drop) >= 0.5 ? QString::number(drop, 'f', 0) : QString();
        return;
    }
    int n = id;
    LookupIndex(QStringLiteral("SILENZIATORE"), n);
    if (n == -1)
        return;
    const auto t = [](int textId) { return PrintLanguage().GetText(textId); };
    const auto withV = [](QString s, const QString &v1, const QString &v2 = QString()) {
        ReplacePlaceholder(QStringLiteral("(V1)"), s, v1);
        ReplacePlaceholder(QStringLiteral("(V2)"), s, v2);
        return s;
    };
    const QString len = QString::number(GetBaffleLength(), 'f', 0);
    switch (n) {
    case 1: {
        static const QHash<int, std::pair<int, int>> exec{
            {227, {98240, 98260}}, {228, {98250, 98270}}, {869, {98245, 98265}}, {870, {98255, 98275}}};
        QString e;
        const auto it = exec.constFind(GetValAccessorio(84));
        // The fill as the page names it: value 256 is the protective film
        // (with its mesh), value 255 "Senza film protettivo"; the stainless
        // frame is a choice of its own, whatever the film.
        if (it != exec.constEnd()) {
            e = t(GetValAccessorio(85) == 256 ? it->first : it->second);
            if (GetValAccessorio(241) == 873)
                e += QLatin1Char(' ') + t(98276);
        }
        text = withV(t(100310), len, e);
        return;
    }
    case 2: text = withV(t(95866), QString::number(GetPerditaCarico(0), 'f', 0)); return;
    case 3: {
        int textId = 20472;
        switch (GetValAccessorio(AccSpessore)) {
        case 815: textId = 20473; break;
        case 957: textId = 20475; break;
        case 958: textId = 20476; break;
        case 3133: textId = 20474; break;
        default: break;
        }
        text = t(textId);
        return;
    }
    case 4: text = QString::number(SPESETTO, 'f', 0); return;
    case 5: text = QString::number(DISTSETTI, 'f', 0); return;
    case 6: text = len; return;
    case 11: text = withV(t(100440), QString::number(GetPerditaCarico(0), 'f', 1)); return;
    case 38: text = QStringLiteral("63"); return;
    case 45: text = QStringLiteral("8000"); return;
    case 1000:
        text = QStringLiteral("%1x%2x%3 mm").arg(len, QString::number(SPESETTO, 'f', 0), QString::number(HSETTO, 'f', 0));
        return;
    case 102000: text = withV(t(105640), QString::number(int(GetBaffleLength()))); return;
    default: break;
    }
    if (n >= 30 && n <= 37) {
        const int band = n - 30;
        if (m_nStimata == 1)
            text = QString::number(s_anAttenuazione[band]);
        else if (m_adAttenuazione[band] > 0)
            text = QString::number(m_adAttenuazione[band], 'f', 0);
        return;
    }
    CBaseSectGrid::GetReportVar(id, text);
}

void CSilenziatore::FillOfferText(QString &text)
{
    EnsureSelection();
    FillPriceText(text, 0);
    const auto t = [](int textId) { return PrintLanguage().GetText(textId); };
    text += t(96000) + QStringLiteral(" %1 mm").arg(GetBaffleLength(), 0, 'f', 0) + QLatin1Char('\n');
    int thick = 20472;
    if (m_mapAccessori.contains(AccSpessore)) {
        static const QHash<int, int> byValue{{3133, 20478}, {815, 20473}, {957, 20475}, {958, 20476}, {3132, 20477}};
        thick = byValue.value(GetValAccessorio(AccSpessore), 20472);
    } else {
        static const QHash<int, int> bySize{{150, 20478}, {200, 20473}, {230, 20475}, {300, 20476}, {400, 20477}};
        thick = bySize.value(int(SPESETTO), 20472);
    }
    text += t(thick) + QLatin1Char('\n');
    const int layout = int(option("TIPOSILENZIATORE"));
    QString baffles = t(96005);
    if (layout == 4)
        baffles += QString::asprintf(" (Nr.2 S=%1.0f - Nr.%d S=%1.0f)", SPESETTOLAT, NSETTI - 1, SPESETTO);
    text += baffles + QLatin1Char('\t') + QString::number(layout == 4 ? NSETTI + 1 : NSETTI) + QLatin1Char('\n');
}

bool CSilenziatore::IsCalcolata()
{
    if (!m_bCalcolata || IsModified())
        return false;
    return SelectionMode() != 1 || SELPOS != -1;
}

bool CSilenziatore::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSectGrid::LoadFromDB(session, rowKey, sectionKey))
        return false;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSezOfferta, SELPOS FROM SEZIONE_SILENZIATORE WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    // A section stored without its row keeps no chosen candidate: the page
    // selects again.
    if (q.exec() && q.next()) {
        m_nIdSezOfferta = q.value(0).toInt();
        SELPOS = q.value(1).isNull() ? -1 : q.value(1).toInt();
    } else {
        SELPOS = -1;
    }
    return true;
}

bool CSilenziatore::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    qv::TransactionScope step(session);
    if (!step.active())
        return false;
    const bool nuova = m_pOffer && (m_pOffer->m_bNuovaUnita || m_pOffer->m_bNuovaOfferta);
    if (!nuova && m_nIdSezOfferta > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_SILENZIATORE WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(m_nIdSezOfferta);
        del.exec(); // a failed delete is not an error of the save
    }
    if (!CBaseSectGrid::SaveToDB(rowKey, sectionKey, session)) {
        step.rollback();
        return false;
    }
    const bool templateRow = m_pOffer && m_pOffer->m_bTemplate && GetOptionValue(QStringLiteral("TEMPLATE")) == 2;
    if (!IsCalcolata() && !templateRow)
        return step.commit();
    QSqlQuery ins(session);
    ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_SILENZIATORE (IDOffer, IDSezOfferta, SELPOS) VALUES (?, ?, ?)")));
    ins.addBindValue(rowKey);
    ins.addBindValue(sectionKey);
    ins.addBindValue(SELPOS);
    if (!ins.exec()) {
        step.rollback();
        return false;
    }
    return step.commit();
}

double CSilenziatore::GetPerditaCarico(int)
{
    if (SelectionMode() == 1) {
        EnsureSelection();
        // No candidate chosen yet: the drop is not known (not 0 Pa).
        return m_scelto.nSetti > 0 ? m_scelto.perditaCarico : -1.0;
    }
    const double w = W(), t = SPESETTO, n = NSETTI;
    const auto between = [&]() {
        const double area = (w - n * t) / 1000.0 * HSETTO / 1000.0;
        return area > 0 ? Q() / area / 3600.0 : 0.0;
    };
    const auto l = m_mapValAccessori.constFind(GetValAccessorio(AccLunghezza));
    const auto s = m_mapValAccessori.constFind(GetValAccessorio(AccSpessore));
    int key = l != m_mapValAccessori.constEnd() ? int(l->val3) : -1;
    if (key != -1) {
        key = int((s != m_mapValAccessori.constEnd() ? s->val3 : 0.0) * 10 + key);
        if (key != -1) {
            const int rule = int(option("TIPOVELPDSILENZIATORE"));
            if (rule == 1) {
                m_dVelocitaFrontale = between();
            } else if (rule == 2) {
                m_dVelocitaFrontale = 0.0;
                const int series = m_pOffer ? m_pOffer->SERIEMAC : 0;
                if ((series == 1 || series == 3) && H() * w > 0)
                    m_dVelocitaFrontale = Q() / (H() * w / 1e6) / 3600.0;
            }
            // A compact-line silencer has the drop of its own baffles at
            // its own flow, not a flat term of the section kind.
            if (m_pOffer && m_pOffer->SERIEMAC == 9)
                return PerditaLayout();
            return CalcPressureDrop(key, m_dVelocitaFrontale);
        }
    }
    if (NSETTI == 0)
        return 100.0;
    return PerditaRegressione(std::trunc(GetBaffleLength()), between(), DISTSETTI);
}

bool CSilenziatore::CheckDimensioni(int quiet)
{
    m_nStimata = 0;
    SetModified(false);
    if (m_nChiaveDP < 1) {
        const auto l = m_mapValAccessori.constFind(GetValAccessorio(AccLunghezza));
        if (l != m_mapValAccessori.constEnd())
            m_nChiaveDP = int(l->val3);
    }
    if (quiet)
        return true;
    if (SelectionMode() != 1)
        SelectBaffles(-1, nullptr);
    else if (OnReturnBranch() && s_updateViews)
        s_updateViews(this, HintSelectAgain);
    return true;
}

bool CSilenziatore::OnReturnBranch() const
{
    if (!m_pOffer || m_pOffer->PosRipresa == -1)
        return false;
    // The return-branch mark of the section, or the unit's branch at its
    // place (a section added since the unit was read carries no mark yet).
    return m_bRipresa != 0 || (m_pOffer->Verticale && m_bFlussoInverso != 0)
        || m_pOffer->GetBranchValue(5, m_nPosizione) != 0;
}

void CSilenziatore::SetNoiseBands(int key, bool add)
{
    if (m_nStimata == 1 || SelectionMode() == 1) {
        for (int i = 0; i < 8; ++i)
            m_adRumore[i] = s_anAttenuazione[i] + (add ? m_adRumore[i] : 0.0);
        return;
    }
    CBaseSectGrid::SetNoiseBands(AttenuationKey(), false);
    (void)key;
}
