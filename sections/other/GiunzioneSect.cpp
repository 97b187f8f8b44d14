/*
 * Models the junction as a doorless grid section that mainly answers its unit's questions about
 * picture, length and price. CalcLunghezza has to run first, because GetLunghezza reports no
 * length before it. Drawing goes through ChoosePicture, which reads the unit's branch bounds and
 * the neighbouring sections, and leaves the box in m_rcPicture, from where Opening hands it back
 * to the unit. Most methods also work without a unit and then fall back to a plain picture, size 0
 * or a zero offset.
 */
#include "sections/other/GiunzioneSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "sections/framework/SectUnit.h"

namespace {

// The index is the last of exactly two sections of a run [start, end].
bool lastOfTwo(int start, int end, int index)
{
    // A run 4 to 5 passes for index 5 but not for index 4; a run 4 to 6 has three sections and
    // fails, and so does a run that starts at -1.
    return start >= 0 && end - start == 1 && index == end;
}

} // namespace

CGiunzioneSect::CGiunzioneSect() : CBaseSectGrid(25)
{
    m_nIdDescr = 10420;
    m_nIdCaption = 10420;
    m_strDescr = InterfaceLanguage().GetText(10420);
    SetCaptionText(m_strDescr);
    m_nFattoreLarghezza = 20;
    m_aPrezzi.resize(2);
    m_strTemplate = QStringLiteral("Giunzione.ogl");
    m_nChiaveDP = 0;
    m_nIdPerdite = 0;
    // No door hardware lines in the price and offer texts.
    m_bPrezzoManiglie = 0;
    m_bPrezzoCerniere = 0;
}

CGiunzioneSect::~CGiunzioneSect()
{
    // Every entry goes, so that the list never points at a deleted section.
    if (m_pOffer)
        m_pOffer->m_extraGiunzioni.removeAll(static_cast<CBaseSect *>(this));
}

// Being non-zero, this makes CIspezione::GetDoorWidth leave the profile height in the door width
// when a junction stands before the inspection.
int CGiunzioneSect::GetOmega(int) { return 2; }

void CGiunzioneSect::CalcPrezzo()
{
    // The unit's sheet-metal routine computes the parts; their cost is the price.
    CalcCarpenteria();
    // Filled by CalcCostoLamiere next to its result; prezzoFisso is set just when the two costs
    // differ.
    Currency second;
    const Currency amount = CalcCostoLamiere(true, &second);
    priceInfo line(amount);
    if (!(second == amount))
        line.prezzoFisso = second;
    m_aPrezzi.append(line);
}

bool CGiunzioneSect::IsModuleEnd(double, int) { return false; }

QString CGiunzioneSect::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    if (priceCode == QLatin1String("@PRICEGSMM@")) {
        qv::UnitAccess *unit = Unit();
        // Size 12 gives "JUNCTIONAHU12"; without a unit the size is 0.
        text = QString::asprintf("JUNCTIONAHU%d", unit ? unit->GetIdMacchina() : 0);
        return text;
    }
    return CBaseSectGrid::GetCodicePrezzo(text, priceCode);
}

QString CGiunzioneSect::ChoosePicture() const
{
    const QString plain = QStringLiteral("giunzione.emf");
    const QString open = QStringLiteral("Apre.emf");
    const COffer *u = m_pOffer;
    if (!u)
        return plain;
    const int pos = m_nPosizione;
    // Branch bounds are compared with this index, PosRipresa with the position itself: with
    // PosRipresa 4, position 4 (index 3) still counts as before the return.
    const int index = pos - 1;
    const int returnStart = u->PosRipresa;
    const bool hasReturn = returnStart != -1;
    const bool beforeReturn = hasReturn && pos <= returnStart;
    const bool twoLevels = u->Verticale;
    const bool separateTop = u->m_tipoCostruzione == 1;

    // Between the two sections in front of a plate or rotary recovery the
    // recovery's own picture covers the junction.
    if (const CBaseSect *atReturn = hasReturn ? u->GetSezione(returnStart) : nullptr) {
        const int t = atReturn->m_nTipo;
        if ((t == 22 || t == 23)
            && (lastOfTwo(u->MandataTopStart, u->MandataTopEnd, index)
                || lastOfTwo(u->MandataLowerStart, u->MandataLowerEnd, index)))
            return QString();
    }

    const CBaseSect *next = u->FindSezioneAfter(pos, 1);
    const CBaseSect *prev = u->FindSezioneBefore(pos, 1);
    bool opening = false;
    // A type 8 section after the junction on a vertical unit settles the answer by beforeReturn
    // alone; what stands before is then not looked at. With PosRipresa 4, position 3 gives the
    // open picture and position 6 the plain one.
    if (next && next->m_nTipo == 8 && twoLevels) {
        opening = beforeReturn;
    } else if (next) {
        opening = (prev && prev->m_nTipo == 8 && twoLevels)
            || (prev && prev->m_nTipo == 22 && hasReturn && !separateTop)
            || (hasReturn && !separateTop && m_bSopra && index == u->RipresaTopStart);
    } else {
        opening = twoLevels && beforeReturn;
    }
    return opening ? open : plain;
}

int CGiunzioneSect::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    // A junction shows no door.
    m_bDisegnaChiusa = 0;
    m_bDisegnaAperta = 0;
    const QString name = ChoosePicture();
    if (name.isEmpty()) {
        // The box keeps its place and height but has no width, so Opening(0) and Opening(2) both
        // answer left.
        m_rcPicture = QRect(left, top, 0, bottom - top);
        return 0;
    }
    m_szEmf = name;
    return CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
}

void CGiunzioneSect::CalcLunghezza(int sizeKey)
{
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    CBaseSectGrid::CalcLunghezza(sizeKey);
    m_nChiaveMisura = sizeKey;
    // Set whatever the base calculation did, so the next call with the same size key returns at
    // once.
    m_bCalcolata = 1;
}

bool CGiunzioneSect::LoadReportTemplate(int, int) { return false; }

void CGiunzioneSect::GetReportVar(int, QString &)
{
    // A junction has no report values: the text stays as given.
}

void CGiunzioneSect::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    if (!m_pOffer || !m_pOffer->m_bStampaMqCarpenteria)
        return;
    // The UTF-8 buffer is a temporary that lives until the end of this statement, long enough for
    // asprintf to read it.
    const QString label = QString::asprintf("%s mq %.2f", InterfaceLanguage().GetText(106010).toUtf8().constData(),
                                            CalcCarpenteria());
    qv::UnitAccess *unit = Unit();
    const QString symbol = unit ? unit->GetCurrencySymbol() : QString();
    // Calling first() on an empty list is not allowed, hence the default amount.
    const Currency first = m_aPrezzi.isEmpty() ? Currency() : m_aPrezzi.first().prezzo;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += label + QLatin1Char('\t') + FormatCurrencyWithSymbol(symbol, first) + QLatin1Char('\n');
}

int CGiunzioneSect::GetLunghezza()
{
    // Cleared before the check: an uncalculated junction returns -1 while the field, which other
    // sections read directly, holds 0.
    m_nLunghezza = 0;
    if (!IsCalcolata())
        return -1;
    qv::UnitAccess *unit = Unit();
    const double offset = unit ? double(unit->GetProfileOffset()) : 0.0;
    // For a junction the height adjustment answers the unit's profile offset.
    const int len = int(AdjustHeight(2.0 * offset));
    m_nLunghezza = len;
    return len;
}

int CGiunzioneSect::Opening(int index) const
{
    switch (index) {
    case 0: return m_rcPicture.left();
    case 1: return m_rcPicture.top();
    // Left plus width, since QRect::right() would answer one pixel less: left 100 and width 20
    // give 120, not 119.
    case 2: return m_rcPicture.left() + m_rcPicture.width();
    case 3: return m_rcPicture.top() + m_rcPicture.height();
    default: return 0;
    }
}
