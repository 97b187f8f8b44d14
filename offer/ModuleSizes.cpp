// Closing a module record (sizes, first and last section, return side, drip
// trays) and the base-frame pieces of the modules that stand on the floor,
// built from the base-frame definitions (sheet-metal parts of kind 10500).

#include "offer/Offer.h"

#include "offer/CasingPrice.h"
#include "offer/CasingRecords.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kJunction = 25;
constexpr int kBaseFrameKind = 10500;

// Value n (1-based) of a definition.
double value(const CQuotaLamiera &d, int n) { return d.Valore(n - 1, 0.0); }

} // namespace

void COffer::SetModuleSizes(infoPannelliSezione &M, double length, double height, double width, qint32 v,
                            double valueSum, double value2, int first, int last)
{
    // 1.
    if (length != 0) {
        M.lunghezza = length;
        if (!(M.altezza > 0))
            M.altezza = height;
        if (!(M.larghezza > 0))
            M.larghezza = width;
    }
    // 2.
    int lo = 99999, hi = 0;
    for (CBaseSect *s : std::as_const(M.sezioni)) {
        if (!s)
            continue;
        lo = std::min(lo, s->m_nPosizione);
        hi = std::max(hi, s->m_nPosizione);
    }
    if (hi == 0) {
        lo = first;
        hi = last;
    }
    M.valore44 = v;
    M.sommaValori = valueSum;
    M.valore42 = value2;
    M.primaSezione = qint16(lo);
    // 3.
    if (CBaseSect *at = hi >= 1 ? GetSezione(hi - 1) : nullptr; at && at->m_nTipo == kJunction)
        --hi;
    M.ultimaSezione = qint16(std::max({1, hi, int(M.primaSezione)}));
    // 4. The return side and the special mark, from the module's reference section.
    CBaseSect *S = M.primaSezione >= 1 ? GetSezione(M.primaSezione - 1) : nullptr;
    if (!S)
        S = GetSezione(M.ultimaSezione - 1);
    M.ripresa = 0;
    if (PosRipresa != -1 && S && S->m_bRipresa)
        M.ripresa = 1;
    if (Verticale && M.ultimaSezione <= PosRipresa)
        M.ripresa = 1;
    // (A marked plenum of the unit would set it as well; the unit marks none.)
    M.sezioneSpeciale = S ? S->m_bSezioneInterna : 0;
    // 5. The drip-tray lengths of the module's own sections.
    M.lunghezzeParziali.clear();
    const double off = GetProfileOffset();
    for (CBaseSect *s : std::as_const(M.sezioni)) {
        if (!s || !HasBacinella(s)) {
            M.lunghezzeParziali.append(0.0);
            continue;
        }
        const double own = s->GetLenBacinella();
        if (own != 0) {
            M.lunghezzeParziali.append(own);
            continue;
        }
        // A tray shared with the following wet sections, in pieces of at
        // most the longest tray piece.
        s->m_aLenBacinelle.clear();
        double run = -s->GetPosXBacinella();
        double total = 0;
        CBaseSect *previous = s;
        for (int i = s->m_nPosizione - 1; i < m_sezioni.size(); ++i) {
            CBaseSect *t = m_sezioni.at(i);
            if (!t || !HasBacinella(t))
                break;
            const double l = t->GetLunghezza();
            if (run + l > m_maxLenBacinella && run > 0) {
                s->m_aLenBacinelle.append(qint32(run));
                total += run;
                run = 0;
            }
            run += l;
            previous = t;
        }
        if (previous && previous->GetOmega(2) != 0)
            run -= off;
        s->m_aLenBacinelle.append(qint32(run));
        total += run;
        M.lunghezzeParziali.append(total + s->GetFrontThickness(1));
    }
    // 6.
    CopyUnitTexts(M);
    if (M.lunghezza > 0 && !M.pareti.isEmpty() && M.pareti.last().flag12) {
        M.pareti.last().d2 = M.lunghezza;
        M.pareti.last().d3 = M.larghezza;
    }
}

void COffer::CalcBasamentoModuli()
{
    if (Basamento == -1)
        return;
    m_basamentoCorrente = 0;
    m_basamento.clear();
    const QVariant prefix = GetBasamentoValue(Basamento, 8);
    CalcLamieratiSezione(nullptr, kBaseFrameKind, true, prefix.isValid() ? prefix.toString() : QString());
    m_lamieraCorrente = 0;
    m_moduloCorrente = 0;
    if (m_lamiere.isEmpty())
        return;
    const QVariant kindA = GetBasamentoValue(Basamento, 3);
    const QVariant kindB = GetBasamentoValue(Basamento, 2);
    const bool sheetBase = kindA.isValid() && kindB.isValid() && kindA.toInt() == 1 && kindB.toInt() == 1;
    const QVariant baseMaterial = GetBasamentoValue(Basamento, 1);
    const QVariant baseThickness = GetBasamentoValue(Basamento, 0);
    const int material = baseMaterial.isValid() ? baseMaterial.toInt() : -3;
    for (int m = 0; m < m_moduli.size(); ++m) {
        infoPannelliSezione &M = m_moduli[m];
        if (!M.inUso || !(!M.superiore || m_tipoCostruzione == 1 || FIANCO))
            continue;
        m_moduloCorrente = qint16(m);
        if (M.sezioni.isEmpty() || !M.sezioni.first())
            return;
        const double height = GetAltezzaBasamento();
        M.basamenti.clear();
        // The definitions are evaluated for this module before they are read;
        // the members, counted items of the list, have their sizes read from
        // their value formulas.
        CalcLamiera(nullptr, -1);
        const auto val = [this](int i, int n) {
            const CQuotaLamiera &d = m_lamiere.at(i);
            if (d.tipo == 1 && n != 15) {
                m_lamieraCorrente = qint16(i);
                const QString f = n - 1 < d.testi.size() ? d.testi.at(n - 1) : QString();
                return f.trimmed().isEmpty() ? 0.0 : EvaluateFormula(f, nullptr);
            }
            return value(d, n);
        };
        const auto marked = [this](int i) {
            const CQuotaLamiera &d = m_lamiere.at(i);
            return d.prezzataCodice && d.scarto.trimmed() != QLatin1String("0") && !d.scarto.trimmed().isEmpty();
        };
        const auto find = [this, &marked](int from, int kind) {
            for (int i = std::max(0, from); i < m_lamiere.size(); ++i)
                if (m_lamiere.at(i).tipo == kind && marked(i))
                    return i;
            return -1;
        };
        const int longIndex = find(0, 1);
        const int crossIndex = find(longIndex + 1, 2);
        const auto count = [&val](int i) { return i < 0 ? 0 : int(std::trunc(val(i, 15))); };
        for (int i = 0; i < count(longIndex); ++i)
            AddBasamentoModulo(height, val(longIndex, 1), m, false, false, val(longIndex, 2), val(longIndex, 1),
                               longIndex, 1.0);
        for (int i = 0; i < count(crossIndex); ++i) {
            const CQuotaLamiera &d = m_lamiere.at(crossIndex);
            AddBasamentoModulo(height, val(crossIndex, 1), m, false, true, d.dim2, d.dim1, crossIndex, 1.0);
        }
        // The first further part after the cross members.
        int further = -1;
        for (int i = std::max(crossIndex, longIndex) + 1; i < m_lamiere.size(); ++i)
            if (m_lamiere.at(i).tipo != 2) {
                further = i;
                break;
            }
        if (further >= 0 && m_lamiere.size() > 2) {
            m_lamieraCorrente = qint16(further);
            const CQuotaLamiera &d = m_lamiere.at(further);
            double first = value(d, 2);
            if (sheetBase) {
                const double fold = GetLamieraValue3(d.valore12, material);
                first += (value(d, 7) > 0 ? fold : 0) + (value(d, 9) > 0 ? fold : 0);
            }
            for (int i = 0; i < count(further); ++i)
                AddBasamentoModulo(first, value(d, 1), m, true, true, d.dim2, d.dim1, further, 1.0);
        }
        // The further parts of the definitions 3 to 11.
        for (int j = 3; j <= 11 && j < m_lamiere.size(); ++j) {
            if (j == further)
                continue;
            m_lamieraCorrente = qint16(j);
            const CQuotaLamiera &d = m_lamiere.at(j);
            double thickness = d.formulaSpessore.isEmpty() ? 0 : EvaluateFormula(d.formulaSpessore, nullptr);
            if (!(thickness > 0))
                thickness = baseThickness.isValid() ? baseThickness.toDouble() : 0;
            const double first = value(d, 2) + (value(d, 7) > 0 ? thickness : 0) + (value(d, 9) > 0 ? thickness : 0);
            for (int i = 0; i < count(j); ++i) {
                AddBasamentoModulo(first, value(d, 1), m, true, true, d.dim2, d.dim1, j, 1.0);
                M.basamenti.last().spessore = thickness;
            }
        }
    }
}

void COffer::AddBasamentoModulo(double firstSize, double secondSize, int module, bool furtherPart, bool secondMark,
                                double width, double length, int definition, double factor)
{
    if (module < 0 || module >= m_moduli.size())
        return;
    infoBasamento b;
    const QVariant thickness = GetBasamentoValue(Basamento, 0);
    const QVariant material = GetBasamentoValue(Basamento, 1);
    if (thickness.isValid())
        b.spessore = thickness.toDouble();
    if (material.isValid())
        b.materiale = material.toInt();
    if (definition >= 0 && definition < m_lamiere.size()) {
        const CQuotaLamiera &d = m_lamiere.at(definition);
        if (d.valore12 > 0 && d.valore12 != -3 && d.valore12 != b.spessore)
            b.spessore = d.valore12;
        for (int i = 0; i < 4; ++i)
            b.testi[i] = d.testi39[i];
        b.testo5 = d.testi39[4];    // the picture list of the base-frame bill
    }
    b.altezzaTelaio = firstSize;
    b.larghezzaTelaio = secondSize;
    b.nTelaio = 1;
    b.rinforzo = furtherPart;
    b.suBase = secondMark;
    b.ulteriore1 = width;
    b.ulteriore2 = length;
    b.posLamierato = definition;
    b.fattore = factor;
    const QVariant kindA = GetBasamentoValue(Basamento, 3);
    const QVariant kindB = GetBasamentoValue(Basamento, 2);
    const bool sheetBase = kindA.isValid() && kindB.isValid() && kindA.toInt() == 1 && kindB.toInt() == 1;
    b.valore2 = sheetBase ? b.nTelaio * width / 1000.0 * length / 1000.0 : b.nTelaio * secondSize / 1000.0;
    infoPannelliSezione &M = m_moduli[module];
    if (!secondMark) {
        // The drip trays the longitudinal member carries.
        double x = GetProfileOffset() - 2.0;
        for (CBaseSect *s : std::as_const(M.sezioni)) {
            if (!s)
                continue;
            if (HasBacinella(s))
                b.valori.append(x + s->GetPosXBacinella() + s->GetHalf(s->GetLenBacinella()));
            x += s->GetLunghezza();
        }
    }
    M.basamenti.append(b);
}

// ============================================================================
// the unit's drip tray
// ============================================================================

namespace {

// A section's tray kind: the units digit of its tray code, after the tens
// that keep a run in one piece; -1 for a code that draws no tray.
int trayKind(const CBaseSect *s)
{
    double code = s->m_dTipoBacinella;
    if (code > 10)
        code -= 10;
    const int kind = int(code) % 10;
    return kind >= 1 && kind <= 3 ? kind : -1;
}

} // namespace

QList<qv::DripTray> qv::DripTraysOf(const COffer &u)
{
    QList<DripTray> trays;
    for (int m = 0; m < u.m_moduli.size(); ++m) {
        const infoPannelliSezione &M = u.m_moduli.at(m);
        for (int k = 0; k < M.sezioni.size() && k < M.lunghezzeParziali.size(); ++k) {
            CBaseSect *s = M.sezioni.at(k);
            const double l = M.lunghezzeParziali.at(k);
            if (!s || !(l >= 1) || !u.HasBacinella(s))
                continue;
            // A section in the run of a shared tray that the section before
            // it starts lies on that tray: no tray of its own.
            if (k > 0 && s->GetLenBacinella() == 0) {
                CBaseSect *before = M.sezioni.at(k - 1);
                if (before && before->m_nPosizione == s->m_nPosizione - 1 && M.lunghezzeParziali.at(k - 1) >= 1
                    && u.HasBacinella(before) && before->GetLenBacinella() == 0)
                    continue;
            }
            DripTray t;
            t.module = m;
            t.position = s->m_nPosizione;
            t.length = int(std::lround(l));
            // Across the unit: the width of the branch that holds the section.
            t.depth = int(u.GetBaseAt(s->m_nPosizione));
            t.kind = trayKind(s);
            trays.append(t);
        }
    }
    return trays;
}

void qv::UseDripTray(COffer &u, const DripTray &t)
{
    u.m_lenBacinella = t.length;
    u.m_profBacinella = t.depth;
    u.m_tipoBacinella = t.kind;
}

void COffer::SetDripTray()
{
    m_lenBacinella = -1;
    m_profBacinella = -1;
    m_tipoBacinella = -1;
    // The modules list each section's tray length (a shared tray at the
    // section where it starts): the unit's tray is the longest of them.
    const QList<qv::DripTray> trays = qv::DripTraysOf(*this);
    const qv::DripTray *longest = nullptr;
    for (const qv::DripTray &t : trays)
        if (!longest || t.length > longest->length)
            longest = &t;
    if (longest)
        qv::UseDripTray(*this, *longest);
}

QString COffer::DripTraySheetCode() const
{
    return m_tipoBacinella == 1 ? QStringLiteral("H40260") : QStringLiteral("H40297");
}

bool COffer::IsDripTraySheetCode(const QString &code)
{
    const QString c = code.trimmed();
    return c.compare(QLatin1String("H40260"), Qt::CaseInsensitive) == 0
           || c.compare(QLatin1String("H40297"), Qt::CaseInsensitive) == 0;
}
