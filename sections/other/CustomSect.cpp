#include "sections/other/CustomSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace {

double round2(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

CCustomSect::CCustomSect() : CBaseSectGrid(43)
{
    m_nIdDescr = 10441;
    m_strCaption = InterfaceLanguage().GetText(10441);
    m_nFattoreLarghezza = 40;
    m_strTemplate = QStringLiteral("Custom.ogl");
    m_nLunghezza = 0;
    m_bCalcolata = 0;
    m_szEmf = QStringLiteral("custom.emf");
}

CCustomSect::~CCustomSect() = default;

void CCustomSect::CalcPrezzo()
{
    m_aPrezzi.clear();
    priceInfo line;
    if (m_nLunghezza > 0) {
        const double mult = m_pOffer ? m_pOffer->GetMoltiplicatore(0) : 1.0;
        line.prezzo = Currency::fromDouble(mult > 0 ? m_dPrezzo / mult : m_dPrezzo);
    } else {
        // A section without a length has no price yet.
        line.prezzo = Currency(-1, -1);
    }
    line.qta = 1.0;
    m_aPrezzi.append(line);
}

double CCustomSect::MaxModuleLength(const COffer *unit)
{
    if (!unit)
        return 0.0;
    return GetOptionValue(QStringLiteral("MAXPROFMACCHINA")) >= unit->Base ? GetOptionValue(QStringLiteral("MAXLENMODULO2"))
                                                                          : GetOptionValue(QStringLiteral("MAXLENMODULO1"));
}

bool CCustomSect::IsModuleEnd(double accumulatedLength, int count)
{
    CBaseSect *next = m_pOffer ? m_pOffer->FindSezioneAfter(m_nPosizione, 1) : nullptr;
    const double limit = MaxModuleLength(m_pOffer);
    if (next && next->GetTipo() != 25 && limit > 0 && accumulatedLength > limit)
        return true;
    return CBaseSectGrid::IsModuleEnd(accumulatedLength, count);
}

double CCustomSect::GetPeso()
{
    CalcCarpenteria();
    // The typed weight is in the accessories' once the section is confirmed.
    return CBaseSectGrid::GetPeso() + (IsCalcolata() ? 0.0 : m_dPeso);
}

double CCustomSect::GetPesoAccessori()
{
    return CBaseSectGrid::GetPesoAccessori() + (IsCalcolata() ? m_dPeso : 0.0);
}

void CCustomSect::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    m_szEmf = QStringLiteral("custom.emf");
    LoadPictureFile(m_szEmf);
    CBaseSect::DrawPicture(painter, rect, flags);
}

void CCustomSect::CalcLunghezza(int sizeKey)
{
    if (sizeKey == m_nChiaveMisura && m_bCalcolata)
        return;
    m_bCalcolata = 1;
    m_nChiaveMisura = sizeKey;
    if (m_pOffer) {
        // The production drawing dimensions the section up to the unit's
        // height; its own sheet-metal parts follow the new size.
        m_nAltMaxQuote = qint32(m_pOffer->GetAltezzaSect(m_nPosizione));
        m_pOffer->CalcLamieratiSezione(this, -1, true, QString());
    }
    OnLengthChanged();
}

void CCustomSect::CalcFlangeConn(infoPannelliSezione &module)
{
    // A custom section ordered with drain trays (or in a unit built with
    // them) carries them along its whole length.
    if (module.pezzo < 1 && (GetValAccessorio(AccDrainTrays) == DrainTraysYes || (m_pOffer && m_pOffer->Costruzione == 1)))
        DrawBacinelle(module, 0.0, this);
    CBaseSectGrid::CalcFlangeConn(module);
}

void CCustomSect::GetReportTitle(int v1, int v2, QString &text)
{
    if (m_strDescrizione.trimmed().isEmpty())
        CBaseSectGrid::GetReportTitle(v1, v2, text);
    else
        text = m_strDescrizione;
}

void CCustomSect::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    const auto t = [](int textId) { return PrintLanguage().GetText(textId); };
    switch (id) {
    case 1: text = GetTypeName(this, 0); return;
    case 2: text = QString::number(m_dPrezzo, 'f', 0); return;
    case 3: {
        QString s = t(25950);
        ReplacePlaceholder(QStringLiteral("(V1)"), s, QString::number(m_nLunghezza));
        text = s;
        return;
    }
    case 4: text = QString::number(m_dPeso, 'f', 0); return;
    case 5: {
        QString s = t(95866);
        ReplacePlaceholder(QStringLiteral("(V1)"), s, QString::number(m_dDP, 'f', 0));
        text = s;
        return;
    }
    case 18: {
        const int v = GetValAccessorio(266);
        if (v != 963)
            text = t(v == 965 ? 12101 : v == 968 ? 12102 : 12103);
        return;
    }
    case 19:
        if (GetValAccessorio(267) == 967)
            text = t(12030);
        return;
    case 20:
        if (GetValAccessorio(268) == 970)
            text = t(12951);
        return;
    default: break;
    }
    if (id >= 6 && id <= 17) {
        text = m_astrAcc[id - 5];
        return;
    }
    CBaseSectGrid::GetReportVar(id, text);
}

CCustomSect::OfferRow CCustomSect::OfferRowOf()
{
    OfferRow row;
    row.testo = m_strDescrizione.isEmpty() ? QStringLiteral("Custom section") : m_strDescrizione;
    if (!m_aPrezzi.isEmpty() && m_pOffer) {
        const Currency price = m_aPrezzi.at(0).prezzo;
        row.importo = FormatCurrency(price);
        row.etichetta = PrintLanguage().GetText(10706);
        const double mult = m_pOffer->GetMoltiplicatore(0);
        row.listino = FormatCurrency(Currency::fromDouble(price.toDouble() * mult));
    }
    return row;
}

void CCustomSect::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    const OfferRow row = OfferRowOf();
    text += row.testo;
    if (!row.importo.isEmpty())
        text += QLatin1Char('\t') + row.importo + QLatin1Char('\t') + row.etichetta + QLatin1Char('\t') + row.listino;
    text += QLatin1Char('\n');
}

bool CCustomSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSectGrid::LoadFromDB(session, rowKey, sectionKey))
        return false;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    QString columns = QStringLiteral("IDSezOfferta, PREZZO, LUNGHEZZA, PESO, DESCR, DP");
    for (int i = 1; i <= kFreeLines; ++i)
        columns += QStringLiteral(", ACC%1").arg(i);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT %1 FROM SEZIONE_CUSTOM WHERE IDSEZOFFERTA = ?").arg(columns)));
    q.addBindValue(sectionKey);
    if (!q.exec())
        return false;
    if (q.next()) {
        m_nIdSezOfferta = q.value(0).toInt();
        m_dPrezzo = q.value(1).toDouble();
        m_nLunghezza = int(q.value(2).toDouble());
        m_dPeso = q.value(3).toDouble();
        m_strDescrizione = q.value(4).toString();
        m_dDP = q.value(5).toDouble();
        for (int i = 1; i <= kFreeLines; ++i)
            m_astrAcc[i] = q.value(5 + i).toString();
    }
    return true;
}

bool CCustomSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // Every save writes the section's current values: its row key changes
    // with each save, so a section edited and not yet confirmed keeps what
    // it holds.
    qv::TransactionScope step(session);
    if (!step.active())
        return false;
    const bool nuova = m_pOffer && (m_pOffer->m_bNuovaUnita || m_pOffer->m_bNuovaOfferta);
    if (!nuova && m_nIdSezOfferta > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_CUSTOM WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(m_nIdSezOfferta);
        if (!del.exec()) {
            step.rollback();
            return false;
        }
    }
    if (!CBaseSectGrid::SaveToDB(rowKey, sectionKey, session)) {
        step.rollback();
        return false;
    }
    m_nIdSezOfferta = sectionKey;
    QString columns = QStringLiteral("IDOffer, IDSezOfferta, PREZZO, PESO, LUNGHEZZA, DESCR, DP");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?");
    for (int i = 1; i <= kFreeLines; ++i) {
        columns += QStringLiteral(", ACC%1").arg(i);
        marks += QStringLiteral(", ?");
    }
    QSqlQuery ins(session);
    ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_CUSTOM (%1) VALUES (%2)").arg(columns, marks)));
    ins.addBindValue(rowKey);
    ins.addBindValue(sectionKey);
    ins.addBindValue(round2(m_dPrezzo));
    ins.addBindValue(round2(m_dPeso));
    ins.addBindValue(double(m_nLunghezza));
    ins.addBindValue(m_strDescrizione.left(255));
    ins.addBindValue(round2(m_dDP));
    for (int i = 1; i <= kFreeLines; ++i)
        ins.addBindValue(m_astrAcc[i].left(255));
    if (!ins.exec()) {
        step.rollback();
        return false;
    }
    return step.commit();
}
