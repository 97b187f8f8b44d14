// The values of a new unit and of a new offer.

#include "offer/OfferDb.h"
#include "offer/UnitTreatment.h"

#include "core/Options.h"

namespace qv {

namespace {

// Casting to int cuts decimals, so an option of 2.9 gives 2. An absent option arrives as -1, which
// is why callers compare with 1 or test for values below 1.
int option(const char *key)
{
    return int(GetOptionValue(QLatin1String(key)));
}

} // namespace

// Series 10, 11 and 12 are excluded: 9 and 13 return true, 10 and 12 return false.
bool SeriesAllowsMeanFilterDrops(int serie)
{
    return serie < 10 || serie > 12;
}

// Forces 0 for the excluded series whatever was asked for. With wanted 1, series 11 gives 0 and
// series 8 gives 1. fillUnitRow applies the same rule to stored rows, so new and loaded units
// agree.
int MeanFilterSetting(int serie, int wanted)
{
    return SeriesAllowsMeanFilterDrops(serie) ? wanted : 0;
}

void InitNewUnit(StoredUnit &unit, bool resetHeader, const UnitEnvironment &env)
{
    UnitRow &u = unit.row;
    // SERIEMAC is not reset here. The caller sets it before the call, because the filter setting
    // and FIANCO below are derived from it.
    const qint16 keptSeries = u.SERIEMAC;

    u.DISTANZASOUND = 1;
    unit.m_bSilenzioso = false;
    u.VERSIONE = 0;
    u.EUROVENT = env.certified ? 1 : 0;
    // Both the option and the profile must agree. An absent option reads as -1 and passes the test
    // against 0, so the profile then decides alone. ECO_TIPOUTA below is the opposite of the
    // result and must be set after it.
    u.ECODESIGN = (GetOptionValue(QStringLiteral("ECODESIGN")) != 0 && env.profileEcodesign == 1) ? 1 : 0;
    u.ECO_TIPOUTA = u.ECODESIGN == 0 ? 1 : 0;
    u.FUORITUTTO = option("FUORITUTTOOFFERTA") == 1 ? 1 : 0;
    u.DIMNOSTD = 0;
    u.OTTIMIZZAHRIPRESA = option("OTTIMIZZAHRIPRESA") == 1 ? 1 : 0;
    unit.m_bNumeroScelto = false;
    u.FILTRIMEDI = MeanFilterSetting(keptSeries, GetOptionValue(QStringLiteral("CALCOLOFILTRIMEDI")) != 0 ? 1 : 0);
    u.INVERTIMANDATA = false;
    u.NOMESERIEMAC.clear();
    u.m_acchrh = {};
    u.Alt1 = 0;
    u.Base1 = 0;
    u.IMBALLAGGIO = (GetOptionValue(QStringLiteral("TIPOIMBALLO")) != 0 && GetOptionValue(QStringLiteral("ISIMBALLAGGIO")) > 0) ? 1 : 0;
    u.NMACCHINE = 1;
    unit.m_bTemplate = false;
    u.MATSERRANDE = option("MATSERRANDEDEFAULT");

    // The selling margin of the installation or of the brand; none for users
    // whose level does not include it.
    double margin = GetOptionValue(QStringLiteral("SET_MARGINE_GUADAGNO"));
    const QString profit = GetOptionText(QStringLiteral("CFGBRAND_PROFIT"));
    // A brand's text replaces the installation's margin, with negative or non-numeric text ending
    // as 0. The check after it must come last: it turns the -1 of an absent option into 0 and
    // drops the margin for users without level 10.
    if (GetOptionValue(QStringLiteral("CFGBRAND")) == 1 && !profit.isEmpty())
        margin = std::max(0.0, profit.toDouble());
    if (margin < 0 || !env.allows(10))
        margin = 0;
    u.MOLTSELL = margin;

    u.TIPOEURO = 0;
    u.EXTRAINFOMAC1 = u.EXTRAINFOMAC2 = u.EXTRAINFOMAC3 = u.EXTRAINFOMAC4 = 0;
    u.BVANO = u.HVANO = u.LVANO = 0;
    u.drawing = UnitDrawingSettings();
    unit.m_bNuovaUnita = true;
    u.NumeroMacchina = 0;
    u.Base = 0;
    u.Altezza = 0;
    u.Portata = 0;
    u.IDMacchina = -1;
    u.Velgas = 2.5;
    u.STAMPABMP = 0;
    u.POSMACCHINA = 1;
    u.IDAhuRip = -1;
    u.Portatarip = 0;
    u.Baserip = u.AltezzaRip = u.Alt1Rip = u.Base1Rip = 0;
    u.NumeroMacchinaRip = -12;
    u.siglaRip.clear();
    u.m_velRipresa = 0;
    u.CRITFILTRI = qint16(option("TIPOSELFILTRO"));
    u.AltezzaMacchina = 0;
    unit.header.DataOfferta = QDateTime::currentDateTime();
    unit.header.IDCliente = 0;

    // Option values below 1, an absent one included, fall back to 11. With the option absent and a
    // profile currency of -1, IDValuta becomes 11 and cambio 1.0. With a profile currency of 3,
    // the rate of 3 is asked for, or 1.0 is used when the environment supplies no rate function.
    int idValutaPrezzi = option("VALUTAPREZZI");
    if (idValutaPrezzi < 1)
        idValutaPrezzi = 11;
    u.IDValuta = env.profileIdValuta == -1 ? idValutaPrezzi : env.profileIdValuta;
    if (u.IDValuta == idValutaPrezzi)
        u.cambio = 1.0;
    else
        u.cambio = env.exchangeRate ? env.exchangeRate(u.IDValuta) : 1.0;

    u.Moltiplicatore = 1.0;
    u.Sconto = 0;
    unit.extraGiunzioni.clear();
    unit.extraIspezioni.clear();
    for (QString &m : u.MARCA)
        m.clear();
    // Matches ALTITUDINE 0 on the next line; a change to one default needs the other changed with
    // it.
    u.ATMPRESSSTD = 101325;
    u.ALTITUDINE = 0;
    u.TIPOBATTERIA = 20;
    u.TIPOBATTMACFREDDA = 50;
    u.TIPOMACTEMPLATE = 0;
    u.MODULARE = 0;
    // No stored row belongs to the unit yet; LoadOffer puts real ids here.
    unit.IDOfferRighe = -1;
    unit.IDOffer = -1;
    u.AUTOGIUNZIONE = option("AUTOGIUNZIONE");
    u.MISUREFISSATE = option("DEF_DIMENSIONIFISSE") == 1 ? 1 : 0;
    u.FIANCO = keptSeries == 8 ? 1 : 0;
    u.latoispezione = 1;
    u.latoattacchi = 1;
    u.matBacinella = qint16(option("MATBACINELLASTD"));
    u.Basamento = option("BASAMENTODEFAULT");
    unit.m_price = Currency();
    u.PosRipresa = -1;
    u.Verticale = false;

    // With resetHeader false, the header texts and numbers, the unit list and the panel and screw
    // settings below stay as the unit already holds them.
    if (resetHeader) {
        OfferHeader &h = unit.header;
        h.LOCKED = -1;
        h.EXPORT = -1;
        h.STATUSIDUNIVOCO = 0;
        unit.m_numeroOfferta.clear();
        h.CODAGENZIA.clear();
        h.AVVIAMENTO = Currency();
        h.TRASPORTOC = Currency();
        h.ANNO = -1;
        h.PROGR = -1;
        h.NCOMMESSA = 0;
        h.COMMESSAS.clear();
        u.RIFERIMENTO.clear();
        h.Validita = env.storedTextOf(25060);
        h.Pagamento = env.storedTextOf(25070);
        h.Consegna = env.storedTextOf(25090);
        h.Imballo = env.storedTextOf(25091);
        h.Trasporto = env.storedTextOf(25080);
        h.Garanzia = env.storedTextOf(25100);
        h.Riferimento.clear();
        h.Note.clear();
        h.Cliente.clear();
        h.InCopia.clear();
        h.Attenzione.clear();
        h.LOCALITA.clear();
        h.FAX.clear();
        h.OGGETTO.clear();
        h.REVISIONE.clear();
        u.MatInterno = 1;
        u.MatEsterno = 1;
        u.Serie = 30;
        u.SpessorePannelli = 36;
        u.Costruzione = 0;
        u.Viteria = 1;
        u.SPESVITERIA = 1;
        u.SpessViteriaInt = 1;
        u.SpessViteria = 1;
        u.Tamponamenti = 1;
        u.VanoTecnico = 0;
        u.ESECUZIONE = 0;
        h.ScontoCliente = 0;
        unit.righeOfferta.clear();
        unit.m_bNuovaOfferta = true;
        u.ASSEMBLEDUNIT = 0;
        u.COSTIINTERNI = 0;
    }

    // These are the values fillUnitRow also gives to NULL columns. A dealer's own terms then
    // replace all of them at once, so a new term needs a line in both places.
    u.RICARICOCOMM = 1;
    u.RICARICOSTOCK = 1;
    u.RICARICOGABBIA = 0;
    u.COSTOCOMMESSA = 0;
    u.UTILE = 1;
    u.MDPDEALER = 0;
    u.TIPODEALER = 1;
    u.KPRICE = 10;
    if (env.dealer) {
        u.RICARICOCOMM = env.dealerRicaricoComm;
        u.RICARICOSTOCK = env.dealerRicaricoStock;
        u.RICARICOGABBIA = env.dealerRicaricoGabbia;
        u.COSTOCOMMESSA = env.dealerCostoCommessa;
        u.UTILE = env.dealerUtile;
        u.MDPDEALER = env.dealerMdp;
        u.TIPODEALER = env.dealerTipo;
        u.KPRICE = env.dealerKPrice;
    } else {
        u.TIPODEALER = 0;
    }

    unit.sections.clear();
    unit.extraPrezzi.clear();
    unit.glossario.clear();

    // Portata was set to 0 above, so the reset works from 0. The options go on top of the reset,
    // and the two fixed humidities come last because the reset writes the whole set.
    ResetTreatmentConditions(u.tratt, u.Portata);
    ApplyTreatmentOptions(u.tratt);
    u.tratt.UMESTRICIR = 50;
    // The summer outdoor humidity keeps the reset's 50 % (its option only
    // goes to a copy of its own); 0 % would reach the summer checks of the
    // lines whose wizard hides the field.
    u.tratt.UMESTESTERNA = 50;

    u.ALTBASAMENTO = 0;
    u.UMPORTATA = env.airflowUnit;
    // An absent option leaves -1 here. On loading, fillUnitRow takes a negative length as not set
    // and asks the option again.
    u.LENMAXBAS = GetOptionValue(QStringLiteral("LUNGMAXBASAMENTO"));
    u.MATPROFILOHB = 1;
    u.DIAMRUOTA = GetOptionValue(QStringLiteral("STD_DIAMETRORUOTA"));
    u.MAXVELAIR = 2.0;
}

} // namespace qv
