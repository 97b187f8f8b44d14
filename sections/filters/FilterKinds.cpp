#include "sections/filters/FilterKinds.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace {

// Number 1, 2 or 3 of an accessory value; false without a value record.
bool numberOf(const CBaseSect &s, int valueId, int which, double &out)
{
    const auto it = s.m_mapValAccessori.constFind(valueId);
    if (it == s.m_mapValAccessori.constEnd())
        return false;
    out = which == 1 ? it->val1 : which == 2 ? it->val2 : it->val3;
    return true;
}

bool oneOf(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (v == x)
            return true;
    return false;
}

void setDefaultCodes(QStringList &codes, const QStringList &six)
{
    if (codes.size() < 6)
        throw std::invalid_argument("filter price codes");
    for (int i = 0; i < 6; ++i)
        codes[i] = six.at(i);
}

void setKindValues(CFiltri &f, int a, int b, int c, int d, std::initializer_list<int> values)
{
    f.m_nAccA = a;
    f.m_nAccB = b;
    f.m_nAccC = c;
    f.m_nAccD = d;
    int i = 0;
    for (int v : values)
        f.m_anValKind[i++] = v;
}

// The mean of initial and final drops when the unit asks for it.
bool meanDrops(const COffer *unit) { return unit && unit->FILTRIMEDI != 0; }

} // namespace

// ============================================================================
// Cell (panel) filter, type 10
// ============================================================================

CFiltriACella::CFiltriACella() : CFiltri(10)
{
    m_nIdDescr = 10290;
    m_strCaption = InterfaceLanguage().GetText(10290);
    m_nFattoreLarghezza = 20;
    m_nTipoCatalogo = 1;
    m_nEfficienza = 6;
    setDefaultCodes(m_aCodiciPrezzo, {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("TELSINT05ZN"),
                                      QStringLiteral("TEL1SINTZN"), QStringLiteral("-1"), QStringLiteral("-1")});
    //           A1   A2   A3   A4   B1   B2   B3   C1   C2   D1   D2   A5   A6   A7   B4    B5
    setKindValues(*this, 127, 277, 129, 276,
                  {330, 331, 332, 427, 997, 998, 996, 336, 337, 995, 994, 495, 584, 611, -100, -100});
    m_strTemplate = QStringLiteral("FiltroGenerico.ogl");
    m_szEmf = PictureName();
}

QString CFiltriACella::PictureName() const
{
    return m_bPrefiltro ? QStringLiteral("sinteticoPre.emf") : QStringLiteral("sintetico.emf");
}

QString CFiltriACella::GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2)
{
    CBaseSect::GetSiglaSezione(text, v1, v2, v3, inOut1, inOut2);
    text = QStringLiteral("SFS");
    return text;
}

bool CFiltriACella::IsIspezione(int)
{
    const bool cad = Unit() && Unit()->IsCadMode();
    if ((cad && m_dLunghezzaCad == 0) || m_nLunghezza == 0)
        return AdjustFlag(false);
    const bool flat = GetValAccessorio(AccPiano) == 807;
    if (IsAfterFan()) {
        CBaseSect *next = m_pOffer ? m_pOffer->FindSezioneAfter(m_nPosizione, 1) : nullptr;
        if (next && next->GetTipo() == 25 && m_pOffer)
            next = m_pOffer->FindSezioneAfter(next->m_nPosizione, 1);
        return AdjustFlag(flat && !(next && next->GetTipo() == 26));
    }
    return AdjustFlag(flat);
}

void CFiltriACella::CalcPrezzo()
{
    (void)GetValAccessorio(AccClasse);
    CFiltri::CalcPrezzo();
}

void CFiltriACella::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (m_pOffer)
        m_pOffer->ResetPrice();
    double n = 0;
    switch (accessoryId) {
    case AccProfondita:
        if (numberOf(*this, valueId, 1, n))
            m_nTipoCatalogo = qint16(n);
        break;
    case AccClasse:
        if (numberOf(*this, valueId, 1, n))
            m_nEfficienza = int(n);
        if (oneOf(valueId, {1, 2, 3, 437, 577})) {
            // Coarse classes take no prefilter.
            m_bPrefiltro = false;
            m_strPrefiltro.clear();
            m_nOpzionePrefiltro = -1;
            m_nTipoPrefiltro = -1;
        }
        CFiltri::LoadFiltro();
        break;
    case AccProfPrefiltro:
        if (numberOf(*this, valueId, 1, n))
            m_nTipoPrefiltro = int(n);
        break;
    case AccMatTelaio:
        if (numberOf(*this, valueId, 3, n))
            m_nMatTelaio = qint16(n);
        break;
    case AccPrefiltro: {
        m_bPrefiltro = valueId != NoPrefiltro;
        if (numberOf(*this, valueId, 1, n))
            m_nOpzionePrefiltro = int(n);
        m_nTipoPrefiltro = GetValAccessorio(AccProfPrefiltro) == 804 ? 1 : 12;
        static const QHash<int, QString> shortText{{745, QStringLiteral("G4")},
                                                   {747, QStringLiteral("G2 Inox")},
                                                   {748, QStringLiteral("G5")},
                                                   {749, QStringLiteral("G2 Zincato")},
                                                   {800, QStringLiteral("G3")}};
        if (!m_bPrefiltro)
            m_strPrefiltro.clear();
        else if (shortText.contains(valueId))
            m_strPrefiltro = shortText.value(valueId);
        m_szEmf = PictureName();
        return;
    }
    case 273:
        m_dLargPorta = 0.0;
        break;
    default:
        break;
    }
}

void CFiltriACella::OnFilterChanged(int accessoryId, int)
{
    if (!oneOf(accessoryId, {AccClasse, AccProfondita, AccPrefiltro, AccProfPrefiltro}))
        return;
    if (m_pOffer && !(Unit() && Unit()->IsLoading()))
        m_pOffer->UpdateViewsForSezione(m_nPosizione);
}

double CFiltriACella::GetParametro(const QString &name)
{
    const bool prefilter = GetValAccessorio(AccPrefiltro) != NoPrefiltro;
    if (name == QLatin1String("ISPREFILTRO48"))
        return prefilter && GetValAccessorio(AccProfPrefiltro) == 804 ? 1 : 0;
    if (name == QLatin1String("ISPREFILTRO98"))
        return prefilter && GetValAccessorio(AccProfPrefiltro) == 805 ? 1 : 0;
    if (name == QLatin1String("ISLENZERO")) {
        CBaseSect *before = m_pOffer ? m_pOffer->FindSezioneBefore(m_nPosizione, 1) : nullptr;
        return before && before->IsIspezione(1) && IsModuleLast(false) && !IsRowStart() ? 1 : 0;
    }
    if (name == QLatin1String("ISFILTROORIZ"))
        return 0;
    if (name == QLatin1String("ALTMAXFILTRI"))
        return GetAltMaxFiltri(false);
    if (name == QLatin1String("ALTMAXTAMPFILTRI"))
        return m_pOffer ? m_pOffer->GetAltezzaSect(m_nPosizione) : 0;
    return CFiltri::GetParametro(name);
}

QString CFiltriACella::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    const int size = m_pOffer ? m_pOffer->IDMacchina : 0;
    if (priceCode.compare(QLatin1String("@PRICEGSMM@"), Qt::CaseInsensitive) == 0)
        text = QStringLiteral("FILTROSINTETICO%1").arg(size);
    else if (priceCode.compare(QLatin1String("@PRICEFILTER@"), Qt::CaseInsensitive) == 0)
        text = (GetValAccessorio(AccClasse) == 577 ? QStringLiteral("G3FILTERS%1") : QStringLiteral("G4FILTERS%1"))
                   .arg(size);
    else
        return CBaseSect::GetCodicePrezzo(text, priceCode);
    return text;
}

void CFiltriACella::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    if (!(m_pOffer && m_pOffer->SERIEMAC == 9)) {
        m_szEmf = PictureName();
        LoadPictureFile(m_szEmf);
    }
    CBaseSect::DrawPicture(painter, rect, flags);
}

void CFiltriACella::CalcLunghezza(int sizeKey)
{
    CFiltri::CalcLunghezza(sizeKey);
    if (m_pOffer && m_pOffer->SERIEMAC == 9)
        return;
    m_szEmf = QStringLiteral("sintetico.emf");
    LoadPictureFile(m_szEmf);
    // The kind's own class unless the class accessory gives one.
    double n = 0;
    if (!numberOf(*this, GetValAccessorio(AccClasse), 1, n))
        m_nEfficienza = 6;
}

void CFiltriACella::GetDescrizione(QStringList &lines)
{
    int id = 0;
    switch (GetValAccessorio(AccClasse)) {
    case 1: id = 102010; break;
    case 2: id = 102020; break;
    case 3: id = 102030; break;
    case 437: id = 102031; break;
    default: break;
    }
    lines.append(id ? InterfaceLanguage().GetText(id) : QString());
}

void CFiltriACella::FillOfferText(QString &text)
{
    // The translated description of the class chosen.
    text.clear();
    GetReportAccText(AccClasse, text);
}

int CFiltriACella::GetLunghezza()
{
    int x = CBaseSect::GetLunghezza();
    if (x < 0) {
        x = -x;
    } else {
        int step = int(GetOptionValue(QStringLiteral("STEPLEN")));
        if (step <= 0)
            step = 10;
        if (x % step != 0)
            x = step * (x / step + 1);
    }
    m_nLunghezza = x;
    if (m_nLunghezzaForzata != -1)
        return m_nLunghezzaForzata;
    return x;
}

bool CFiltriACella::IsCalcolata() { return m_bCalcolata != 0; }

void CFiltriACella::CalcPerditeCelle(double *out)
{
    if (m_pOffer && m_pOffer->SERIEMAC == 9) {
        // Pradel units: the series' pressure term of item 118 at the branch flow.
        const double sum = m_pOffer->CalcTempo(118, m_pOffer->GetPortataAt(m_nPosizione));
        m_dpIniziale = sum;
        if (out)
            *out = sum;
        return;
    }
    CFiltri::CalcPerditeCelle(out);
}

double CFiltriACella::GetPerditaCarico(int)
{
    m_dpIniziale = m_dpFinale = m_dpPreIniziale = m_dpPreFinale = m_dpProgetto = m_dpPreProgetto = 0.0;
    double finale = 150.0;
    CalcPerditeCelle(&finale);
    const double flow = m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0.0;
    const double velocity = m_dAreaFiltri > 0 ? flow / m_dAreaFiltri / 3600.0 * FattoreAltitudine() : 0.0;
    m_dVelocitaFrontale = velocity;
    double n1 = 0, n2 = 0;
    if (numberOf(*this, GetValAccessorio(AccClasse), 3, n1) && numberOf(*this, GetValAccessorio(AccProfondita), 3, n2))
        m_nChiaveDP = int(n1 + n2);
    if (m_nChiaveDP != -5)
        m_dpIniziale = CalcPressureDrop(m_nChiaveDP, velocity);
    m_dpFinale = finale;
    m_dpProgetto = meanDrops(m_pOffer) ? (m_dpIniziale + m_dpFinale) * 0.5 : m_dpIniziale;
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro && m_bPrefiltro) {
        if (numberOf(*this, GetValAccessorio(AccPrefiltro), 3, n1)
            && numberOf(*this, GetValAccessorio(AccProfPrefiltro), 3, n2)) {
            const int key = int(n1 + n2);
            if (key != -5)
                m_dpPreIniziale = CalcPressureDrop(key, velocity);
        }
        m_dpPreFinale = 150.0;
        m_dpPreProgetto = meanDrops(m_pOffer) ? (m_dpPreIniziale + m_dpPreFinale) * 0.5 : m_dpPreIniziale;
    }
    return m_dpPreProgetto + m_dpProgetto;
}

bool CFiltriACella::IsPlainSection()
{
    if (GetValAccessorio(AccPiano) == 807)
        return false;
    return CBaseSect::IsPlainSection();
}

int CFiltriACella::GetValoreCatalogo(const CatalogueRow &row) { return HasCartucce() ? 0 : row.idTelaio; }

QString CFiltriACella::GetClasseFiltro(int &code)
{
    switch (GetValAccessorio(AccClasse)) {
    case 1: code = 4; return QStringLiteral("G4");
    case 2: code = 5; return QStringLiteral("M5");
    case 3: case 437: code = 2; return QStringLiteral("G2");
    case 566: code = 5; return QStringLiteral("M5");
    case 567: code = 6; return QStringLiteral("M6");
    case 568: code = 7; return QStringLiteral("F7");
    case 569: code = 8; return QStringLiteral("F8");
    case 570: code = 9; return QStringLiteral("F9");
    case 577: code = 3; return QStringLiteral("G3");
    default: return QString();
    }
}

bool CFiltriACella::HasCartucce()
{
    const int c = GetValAccessorio(AccClasse);
    return c >= 566 && c <= 570 && GetValAccessorio(AccPiano) == 807;
}

void CFiltriACella::LoadFiltro()
{
    double n = 0;
    if (numberOf(*this, GetValAccessorio(AccClasse), 1, n))
        m_nEfficienza = int(n);
    CFiltri::LoadFiltro();
}

// ============================================================================
// Bag filter, type 11
// ============================================================================

CFiltriATasca::CFiltriATasca() : CFiltri(11)
{
    m_nIdDescr = 10332;
    m_strCaption = InterfaceLanguage().GetText(10332);
    m_nFattoreLarghezza = 50;
    m_nTipoCatalogo = 3;
    m_nEfficienza = 3;
    m_bPrefiltro = false;
    m_nTipoPrefiltro = 1;
    m_nOpzionePrefiltro = 6;
    setDefaultCodes(m_aCodiciPrezzo, {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("TELFILTRI05ZN"),
                                      QStringLiteral("TELFILTRI1ZN"), QStringLiteral("-1"), QStringLiteral("-1")});
    setKindValues(*this, 131, 132, 133, 106,
                  {340, 341, 342, 428, 343, 344, 345, 346, 347, 282, 283, 496, -100, 612, 817, 818});
    m_szEmf = PictureName();
}

QString CFiltriATasca::PictureName() const
{
    QString name = m_bPrefiltro ? QStringLiteral("flosciaPre") : QStringLiteral("floscia");
    if (m_pOffer && m_pOffer->SERIEMAC == 8 && m_pOffer->PosRipresa > 0 && m_nPosizione <= m_pOffer->PosRipresa)
        name += QStringLiteral("Rot");
    return name + QStringLiteral(".emf");
}

bool CFiltriATasca::IsIspezione(int)
{
    return oneOf(GetValAccessorio(AccTelaioBase), {504, 3270});
}

void CFiltriATasca::CalcPrezzo()
{
    (void)GetValAccessorio(AccClasse);
    CFiltri::CalcPrezzo();
}

void CFiltriATasca::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (m_pOffer)
        m_pOffer->ResetPrice();
    double n = 0;
    if (accessoryId == AccMatTelaio && numberOf(*this, valueId, 3, n))
        m_nMatTelaio = qint16(n);
    if (accessoryId == AccClasse) {
        if (numberOf(*this, valueId, 1, n))
            m_nEfficienza = int(n);
        CFiltri::LoadFiltro();
    }
    if (accessoryId == AccPerditaFinale) {
        CheckDimensioni(true);
        CFiltri::LoadFiltro();
    }
    if (accessoryId == AccPrefiltro) {
        m_bPrefiltro = valueId != NoPrefiltro;
        if (numberOf(*this, valueId, 1, n))
            m_nOpzionePrefiltro = int(n);
        if (numberOf(*this, GetValAccessorio(AccTipoPrefiltro), 1, n))
            m_nTipoPrefiltro = int(n);
        static const QHash<int, QString> shortText{
            {6, QStringLiteral("G4")}, {435, QStringLiteral("G2 Inox")}, {436, QStringLiteral("G5")},
            {438, QStringLiteral("G2 Zincato")}, {609, QStringLiteral("G3")}, {905, QStringLiteral("M5")},
            {906, QStringLiteral("M6")}};
        if (!m_bPrefiltro)
            m_strPrefiltro.clear();
        else if (shortText.contains(valueId))
            m_strPrefiltro = shortText.value(valueId);
        m_szEmf = PictureName();
        return;
    }
    if (accessoryId == AccTipoPrefiltro) {
        if (numberOf(*this, valueId, 1, n))
            m_nTipoPrefiltro = int(n);
        SetModified(true);
        CBaseSect::OnAccessorioChanged(accessoryId, valueId);
        return;
    }
    if (accessoryId == AccFiltro) {
        if (valueId == NoFiltro) {
            if (m_aCodiciPrezzo.size() < 6)
                throw std::invalid_argument("filter price codes");
            for (int i = 0; i < 6; ++i)
                m_aCodiciPrezzo[i] = QStringLiteral("-1");
            m_bTelaiLamiera = true;
            m_strPrefiltro.clear();
        } else {
            for (int acc : {AccClasse, AccMatTelaio, AccPrefiltro})
                OnAccessorioChanged(acc, GetValAccessorio(acc));
            m_bTelaiLamiera = false;
        }
        return;
    }
    SetModified(true);
    CBaseSect::OnAccessorioChanged(accessoryId, valueId);
}

void CFiltriATasca::OnFilterChanged(int accessoryId, int)
{
    if (!oneOf(accessoryId, {AccFiltro, AccPrefiltro, AccClasse, AccTipoPrefiltro, AccPerditaFinale}))
        return;
    if (m_pOffer && !(Unit() && Unit()->IsLoading()))
        m_pOffer->UpdateViewsForSezione(m_nPosizione);
}

void CFiltriATasca::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    m_szEmf = PictureName();
    LoadPictureFile(m_szEmf);
    CBaseSect::DrawPicture(painter, rect, flags);
}

void CFiltriATasca::CalcLunghezza(int sizeKey)
{
    CFiltri::CalcLunghezza(sizeKey);
    m_szEmf = PictureName();
    LoadPictureFile(m_szEmf);
}

void CFiltriATasca::GetDescrizione(QStringList &lines)
{
    if (GetValAccessorio(AccFiltro) == NoFiltro) {
        lines.append(InterfaceLanguage().GetText(102070));
        return;
    }
    static const QHash<int, QString> label{{14, QStringLiteral(" M5 - 55%")}, {15, QStringLiteral(" F7 - 85%")},
                                           {16, QStringLiteral(" F9 - 99%")}, {522, QStringLiteral(" M6 - 65%")},
                                           {648, QStringLiteral(" F8 - 95%")}};
    static const QHash<int, QString> pre{{6, QStringLiteral(" G4 - 86%")}, {435, QStringLiteral(" G2 Inox - 70%")},
                                         {436, QStringLiteral(" G5 - 99%")},
                                         {438, QStringLiteral(" G2 Zincato - 70%")}, {609, QStringLiteral(" G3 ")},
                                         {905, QStringLiteral(" M5 - 55%")}, {906, QStringLiteral(" M6 - 65%")}};
    QString line = InterfaceLanguage().GetText(102080) + label.value(GetValAccessorio(AccClasse));
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro)
        line += InterfaceLanguage().GetText(102050) + pre.value(GetValAccessorio(AccPrefiltro));
    lines.append(line);
}

void CFiltriATasca::FillOfferText(QString &text)
{
    if (GetValAccessorio(AccFiltro) == NoFiltro) {
        text = PrintLanguage().GetText(11030);
        return;
    }
    static const QHash<int, QString> suffix{{14, QStringLiteral(" M5")}, {15, QStringLiteral(" F7")},
                                            {16, QStringLiteral(" F9")}, {522, QStringLiteral(" F6")},
                                            {648, QStringLiteral(" F8")}};
    text = PrintLanguage().GetText(102080) + suffix.value(GetValAccessorio(AccClasse));
}

bool CFiltriATasca::IsCalcolata() { return m_bCalcolata != 0; }

double CFiltriATasca::GetPerditaCarico(int)
{
    m_dpIniziale = m_dpFinale = m_dpPreIniziale = m_dpPreFinale = m_dpProgetto = m_dpPreProgetto = 0.0;
    if (GetValAccessorio(AccFiltro) == NoFiltro)
        return 0.0;
    const double flow = m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0.0;
    const double velocity = m_dAreaFiltri > 0 ? flow / m_dAreaFiltri / 3600.0 * FattoreAltitudine() : 0.0;
    m_dVelocitaFrontale = velocity;
    CalcPerditeCelle(nullptr);
    double n = 0, n2 = 0;
    if (numberOf(*this, GetValAccessorio(AccClasse), 3, n))
        m_nChiaveDP = int(n);
    if (m_nChiaveDP != -5)
        m_dpIniziale = CalcPressureDrop(m_nChiaveDP, velocity);
    m_dpFinale = 300.0;
    if (GetValAccessorio(AccPrefiltro) != NoPrefiltro && m_bPrefiltro) {
        if (numberOf(*this, GetValAccessorio(AccPrefiltro), 3, n)
            && numberOf(*this, GetValAccessorio(AccTipoPrefiltro), 3, n2)) {
            const int key = int(n + n2);
            if (key != -5)
                m_dpPreIniziale = CalcPressureDrop(key, velocity);
        }
        m_dpPreFinale = 150.0;
    }
    const bool mean = meanDrops(m_pOffer);
    m_dpProgetto = mean ? (m_dpIniziale + m_dpFinale) * 0.5 : m_dpIniziale;
    m_dpPreProgetto = mean ? (m_dpPreIniziale + m_dpPreFinale) * 0.5 : m_dpPreIniziale;
    // The bag filter's drop reaches the unit through its design values.
    return 0.0;
}

bool CFiltriATasca::IsPlainSection()
{
    if (oneOf(GetValAccessorio(AccTelaioBase), {504, 3270}))
        return false;
    return CBaseSect::IsPlainSection();
}

int CFiltriATasca::GetValoreCatalogo(const CatalogueRow &row) { return HasCartucce() ? 0 : row.idTelaio; }

QString CFiltriATasca::GetClasseFiltro(int &code)
{
    switch (GetValAccessorio(AccClasse)) {
    case 14: code = 5; return QStringLiteral("M5");
    case 15: code = 7; return QStringLiteral("F7");
    case 16: code = 9; return QStringLiteral("F9");
    case 522: code = 6; return QStringLiteral("M6");
    case 648: code = 8; return QStringLiteral("F8");
    case 976: code = 3; return QStringLiteral("G3");
    case 977: code = 4; return QStringLiteral("G4");
    default: return QString();
    }
}

void CFiltriATasca::SetNoiseBands(int, bool)
{
    for (double &band : m_adRumore)
        band = 0.0;
    if (GetValAccessorio(AccFiltro) == NoFiltro)
        return;
    CBaseSect::SetNoiseBands(m_nTipo, false);
    if (oneOf(GetValAccessorio(AccPrefiltro), {6, 435, 436, 438, 905, 906}))
        CBaseSect::SetNoiseBands(10, true);
}

bool CFiltriATasca::HasFiltroExtra() { return GetValAccessorio(AccFiltro) == NoFiltro; }

bool CFiltriATasca::HasCartucce() { return oneOf(GetValAccessorio(AccTelaioBase), {504, 3270}); }

void CFiltriATasca::LoadFiltro()
{
    double n = 0;
    if (numberOf(*this, GetValAccessorio(AccClasse), 1, n))
        m_nEfficienza = int(n);
    CFiltri::LoadFiltro();
}
