// The steam humidifier's price lines: producers, lances and pipes, mains
// steam distributors, the high-pressure system's items, the separator and the
// sheet metal.

#include "sections/humidifiers/UmidifVapore.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/framework/SectUnit.h"

#include <cmath>

namespace {

// Builds the humidifier's price list: CalcPrezzo collects the item codes for the current kind, has
// LoadPrezziCodici load them in one call, then sets quantities and amounts line by line. Lines
// keep the order of their codes; the separator's line follows when it is priced, and the sheet
// metal's line closes the list. OfferRows reads the same list by position, so a change of order
// here must be made there too. For producers and mains steam, quantities are also copied to the
// matching elements of m_aDistinta; the high-pressure system keeps its amounts in m_importiHumifog
// as well.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace

// The humidifier column of the discount table, as a fraction.
static double s_dScontoUmidificatori = 0.0;

void CUmidifVapore::CalcPrezzo()
{
    // The code below appends to these lists, so without the clearing a second calculation would
    // add its amounts to those of the first.
    m_aPrezzi.clear();
    PrezziDettaglio.clear();
    m_importiHumifog.clear();
    const int kind = Kind();
    const double d = 1.0 - s_dScontoUmidificatori;
    const double base = Unit() ? Unit()->GetBaseAt(m_nPosizione) : 0.0;
    // The factor doubles the high-pressure amounts above a base of 2968: 2968 itself gives 1, 2969
    // gives 2. Without a unit the base is 0 and the factor 1.
    double S = base > 2968.0 ? 2.0 : 1.0;

    // The size test covers the fixed positions read with at() below, the highest being 144. A
    // shorter result list, or a value other than 0 at 25, leaves the high-pressure system without
    // item lines.
    if (kind == KindHighPressure && RisultatiHumifog.size() >= 150 && RisultatiHumifog.at(25).toDouble() == 0.0) {
        QStringList codes;
        for (int k = 90; k < 140; ++k)
            codes << RisultatiHumifog.at(k).toString();
        codes << RisultatiHumifog.at(143).toString() << RisultatiHumifog.at(144).toString();
        codes << (TipoSonda == 0 ? QStringLiteral("ASDH100000") : QStringLiteral("ASDH200000"));
        codes << (TipoKit == 0 ? QStringLiteral("UAKT100000") : QStringLiteral("UAKT200000"));
        ModelloPompa = RisultatiHumifog.at(120).toString();
        m_aPrezzi = QList<priceInfo>(codes.size());
        LoadPrezziCodici(codes, false);
        // Each amount counts once: as the line's price with quantity 1, or,
        // priced as additional items, kept in PrezziDettaglio with the line at 0.
        const auto place = [&](int line, const Currency &amount) {
            // Amounts are appended to m_importiHumifog, so an amount's index equals its line
            // number only while lines are placed from 0 upward without a gap.
            priceInfo &l = m_aPrezzi[line];
            if (PrezziAggiuntivi) {
                PrezziDettaglio.append(amount);
                l.prezzo = Currency();
                l.qta = 0.0;
            } else {
                l.prezzo = amount;
                l.prezzoFisso = Currency();
                l.qta = 1.0;
            }
            m_importiHumifog.append(amount);
        };
        // A negative price ends the loop: amounts already placed stay, while the later lines and
        // the frame are not placed.
        bool complete = true;
        for (int k = 0; k < 50; ++k) {
            if (m_aPrezzi.at(k).prezzo < Currency()) {
                complete = false;
                break;
            }
            const double q = RisultatiHumifog.at(30 + k).toDouble();
            const Currency amount = ScaleCurrency(m_aPrezzi.at(k).prezzo, d * q * S);
            place(k, amount);
            if (!PrezziAggiuntivi && (k == 29 || k == 30)) {
                const QString descr = k == 29 ? QStringLiteral("Telaio sistema HUMIFOG")
                                              : QStringLiteral("Pompa sistema HUMIFOG %1").arg(ModelloPompa);
                AddElemDistBase(descr, amount, QString(), codes.at(k), 1, m_aPrezzi.at(k).idRiepilogo,
                                GetPriceQuantity(m_aPrezzi.at(k)), 0);
            }
        }
        if (complete) {
            place(50, ScaleCurrency(m_aPrezzi.at(50).prezzo, d * RisultatiHumifog.at(83).toDouble() * S));
            place(51, ScaleCurrency(m_aPrezzi.at(51).prezzo, d * RisultatiHumifog.at(84).toDouble() * S));
            const Currency probes = ScaleCurrency(m_aPrezzi.at(52).prezzo, d * 2.0 * S);
            place(52, probes);
            // From here S includes the discount, so the kit and the frame are scaled by S alone;
            // multiplying by d again would deduct it twice.
            S *= d;
            const Currency kit = ScaleCurrency(m_aPrezzi.at(53).prezzo, S);
            place(53, kit);
            m_aPrezzi.append(priceInfo());
            const Currency frame = ScaleCurrency(Currency::fromDouble(RisultatiHumifog.at(26).toDouble()), S);
            place(m_aPrezzi.size() - 1, frame);
            if (!PrezziAggiuntivi) {
                AddElemDistBase(QStringLiteral("Sonde umidità 10-90% %1").arg(RisultatiHumifog.at(142).toString()), probes,
                                QString(), codes.at(52), 2, 0, GetPriceQuantity(m_aPrezzi.at(52)), 0);
                AddElemDistBase(TipoKit == 0 ? QStringLiteral("Kit di colleg. 1 tubo flex: ")
                                             : QStringLiteral("Kit di colleg. 2 tubo flex, 1 INOX: "),
                                kit, QString(), codes.at(53), 1, 0, GetPriceQuantity(m_aPrezzi.at(53)), 0);
                AddElemDistBase(QStringLiteral("Telaio semiassemblato"), frame, QString(), QString(), 1, 0,
                                GetPriceQuantity(m_aPrezzi.last()), 0);
            }
        }
    } else if (kind == KindProducer || (kind == KindMains && int(opt("TIPOCALCOLOVAPORERETE")) == 1)) {
        QStringList codes;
        int position[2] = {-1, -1};
        const int counts[2] = {NumDistributori1, NumDistributori2};
        for (int i = 0; i < 2; ++i) {
            if (counts[i] <= 0)
                continue;
            const bool distributor = kind == KindMains || Costruttore == 0 || int(opt("DISTRIBUTOREVAPOREELSTEAM")) == 1;
            if (distributor) {
                QString code = kind == KindProducer
                                   ? QString::asprintf("DISTRIBUTOREVAPORE-%d-%d", LenDistributore[i], DiamDistributore[i])
                                   : QString();
                code = GetNomeDistributore(code, i);
                position[i] = int(codes.size());
                codes << code;
            }
            if (kind == KindProducer) {
                codes << QString::asprintf("TUBOVAPORE-%d-%d", DiamDistributore[i], int(Costruttore));
                if (Costruttore == 0)
                    codes << QStringLiteral("TUBOCONDENSA-7-0");
            }
        }
        if (kind == KindProducer)
            for (int i = 0; i < 2; ++i)
                if (IdProduttore[i] > 0)
                    codes << (GetValAccessorio(292) == 2061
                                  ? QStringLiteral("PRODUTTORE-%1").arg(ModelliCircuito[i])
                                  : QStringLiteral("PRODUTTORE-%1-%2").arg(ModelliCircuito[i], TipoProduttore == 1 ? "M" : "T"));
        m_aPrezzi = QList<priceInfo>(codes.size());
        LoadPrezziCodici(codes, false);
        // Gives the element tied to a price line, or null when its index lies outside m_aDistinta,
        // so callers test it first. The pointer refers into the list and must not be kept across a
        // change of the list.
        const auto element = [&](int line) -> elemdistbase * {
            const int idx = m_aPrezzi.at(line).idxDistinta;
            return idx >= 0 && idx < m_aDistinta.size() ? &m_aDistinta[idx] : nullptr;
        };
        for (int i = 0; i < 2; ++i) {
            const int j = position[i];
            if (j < 0)
                continue;
            const int N = counts[i];
            m_aPrezzi[j].qta = N;
            if (kind == KindProducer && Costruttore == 1 && int(opt("DISTRIBUTOREVAPOREELSTEAM")) == 1) {
                m_aPrezzi[j].codArtRiga = QString::asprintf("DISTVAP%dD40ELST", LenDistributore[i]);
                // The price is multiplied by the length in whole metres, at least 1: 2600 mm gives
                // 3.1, rounded to 3, less 1 is 2; 800 mm ends at 0 and is raised to 1.
                const int f = std::max(1, int(RoundToDecimals(LenDistributore[i] / 1000.0 + 0.5, 0)) - 1);
                m_aPrezzi[j].prezzo = ScaleCurrency(m_aPrezzi[j].prezzo, f);
                if (elemdistbase *e = element(j)) {
                    e->prezzo = m_aPrezzi[j].prezzo;
                    e->codice = m_aPrezzi[j].codArtRiga;
                    e->descrizione = QStringLiteral("%1 L=%2").arg(e->descrizione).arg(LenDistributore[i]);
                }
            }
            if (elemdistbase *e = element(j)) {
                e->qta = N;
                e->um = QStringLiteral("NR");
            }
            if (kind == KindProducer) {
                // The pipe lines stand directly behind the distributor's: two for Costruttore 0,
                // otherwise one. They count 2 m per lance, so 3 lances give 6 m.
                for (int p = 1; p <= (Costruttore == 0 ? 2 : 1) && j + p < m_aPrezzi.size(); ++p) {
                    m_aPrezzi[j + p].qta = 2.0 * N;
                    if (elemdistbase *e = element(j + p)) {
                        e->qta = 2.0 * N;
                        e->um = QStringLiteral("MT");
                    }
                }
            }
        }
        if (position[0] < 0 && kind == KindProducer && NumDistributori1 > 0 && !m_aPrezzi.isEmpty()) {
            // ELSTEAM lances without their own line: the steam pipe of circuit 1 is the first line.
            m_aPrezzi[0].qta = 2.0 * NumDistributori1;
            if (elemdistbase *e = element(0)) {
                e->qta = 2.0 * NumDistributori1;
                e->um = QStringLiteral("MT");
            }
        }
    }

    // Droplet separator.
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0 && HasSeparatore()) {
        double weight = 0.0, factor = 1.0;
        qint16 count = 0;
        const int width = int(LarghezzaSeparatore());
        const int height = Unit() ? int(Unit()->GetAlt1At(m_nPosizione)) : 0;
        const Currency price = GetPrezzoSeparatore(&weight, SeparatorCode(GetValAccessorio(80)), width, height, false,
                                                   &factor, &count);
        priceInfo line(price);
        line.numExtra = count;
        // The scaled price goes beside the list price, and amountOf in OfferRows prefers it when
        // positive: 200 with a factor of 0.9 is offered at 180.
        if (price != Currency() && factor != 1.0)
            line.prezzoFisso = ScaleCurrency(price, factor);
        m_aPrezzi.append(line);
    }

    // Sheet metal.
    CalcCarpenteria();
    // This line is added even when the amount is zero, so the sheet metal stays last and a priced
    // separator last but one; OfferRows counts back from the end on that basis.
    priceInfo sheet;
    const Currency metal = CalcPrezzoLamiere(0);
    sheet.prezzo = metal;
    sheet.qta = 1.0;
    m_aPrezzi.append(sheet);
    m_dPesoLamiere = 0.0;
}
