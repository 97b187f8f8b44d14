/*
 * Carries a unit between the live COffer object, the plain StoredUnit record and the database.
 * CopyToStored and CopyFromStored are the two halves of that bridge, and loading, saving, deleting
 * and resetting a unit run the same round: copy out, let the StoredUnit function of the same task
 * work on the record, copy back. Values outside the record, such as section objects, stored panels
 * and option settings, are handled around that round. The order matters, because the copy back
 * overwrites the unit's fields, so whatever must survive it is saved before or set after. A field
 * added to one copy function needs its line in the other, or it is lost on the way.
 */
#include "offer/OfferPersistence.h"
#include "core/SqlDialect.h"

#include "core/Options.h"
#include "offer/MasterRows.h"
#include "offer/Offer.h"
#include "offer/OfferExecutive.h"
#include "offer/SectionRoles.h"
#include "offer/UnitTreatment.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>

namespace qv {

namespace {

// The cast drops any fraction of the option's value, so this suits only options meant as whole
// numbers.
int option(const char *key)
{
    return int(GetOptionValue(QLatin1String(key)));
}

// Together with setList this converts the offer's list of units. Just five values per entry make
// the trip: key, reference, position, short name and selection flag.
QList<UnitListEntry> listOf(const COffer &o)
{
    QList<UnitListEntry> list;
    for (const RigheOffertaS &r : o.m_righeOfferta)
        list.append(UnitListEntry{r.IDOFFERRIGHE, r.riferimento(), r.POSMACCHINA, r.siglaText(), r.flag});
    return list;
}

// Rebuilds the list from nothing, so references to its old entries become invalid and any other
// member of an entry returns to its default.
void setList(COffer &o, const QList<UnitListEntry> &list)
{
    o.m_righeOfferta.clear();
    for (const UnitListEntry &e : list) {
        RigheOffertaS r;
        r.IDOFFERRIGHE = e.IDOFFERRIGHE;
        r.POSMACCHINA = e.POSMACCHINA;
        r.setRiferimento(e.RIFERIMENTO);
        r.setSigla(e.sigla);
        r.flag = e.selected;
        o.m_righeOfferta.append(r);
    }
}

// Every section of the unit with the members of its composite sections.
void collectSections(CBaseSect *section, QList<CBaseSect *> &out)
{
    // A null section adds nothing, which also covers a composite with an empty member place.
    if (!section)
        return;
    // A section comes before its members, and members follow in index order. SaveNewOffer pairs
    // this list with a list of keys by index, so it must collect once and use that same list for
    // both.
    out.append(section);
    if (const auto *composite = dynamic_cast<const CompositeSection *>(section))
        for (int i = 0; i < composite->MemberCount(); ++i)
            collectSections(composite->Member(i), out);
}

} // namespace

// Gives a reference to one shared hook, so that a caller can install the dialog by assigning to
// the result. The hook is empty until then. SaveNewOffer takes it only when its options bring no
// chooser of their own.
std::function<std::optional<int>(int proposed)> &OfferNumberDialog()
{
    static std::function<std::optional<int>(int)> hook;
    return hook;
}

// Overwrites the header, row, price lines and unit list of the record with the unit's present
// values. The record's section rows, unbuilt rows and extra junction and inspection positions are
// not touched; SaveNewOffer rebuilds those itself. The template and silent flags travel in this
// direction only: CopyFromStored does not bring them back.
void CopyToStored(const COffer &o, StoredUnit &s)
{
    s.IDOffer = o.IDOffer;
    s.IDOfferRighe = o.IDOfferRighe;
    s.m_numeroOfferta = o.m_numeroOfferta;
    s.m_price = o.m_price;
    s.m_bNuovaOfferta = o.m_bNuovaOfferta;
    s.m_bNuovaUnita = o.m_bNuovaUnita;
    s.m_bNumeroScelto = o.m_bNumeroScelto;
    s.m_bTemplate = o.m_bTemplate;
    s.m_bSilenzioso = o.m_bSilenzioso;
    s.header.CODAGENZIA = o.m_codAgenzia;
    s.header.DataOfferta = o.DataOfferta;
    s.header.IDCliente = o.IDCliente;
    s.header.Cliente = o.Cliente;
    s.header.Riferimento = o.Riferimento;
    s.header.Attenzione = o.Attenzione;
    s.header.InCopia = o.InCopia;
    s.header.ANNO = o.ANNO;
    s.header.PROGR = o.PROGR;
    s.header.LOCALITA = o.LOCALITA;
    s.header.Consegna = o.Consegna;
    s.header.Pagamento = o.Pagamento;
    s.header.Garanzia = o.Garanzia;
    s.header.Note = o.Note;
    s.header.Validita = o.Validita;
    s.header.Trasporto = o.Trasporto;
    s.header.Imballo = o.Imballo;
    s.header.AVVIAMENTO = o.AVVIAMENTO;
    s.header.TRASPORTOC = o.TRASPORTOC;
    s.header.FAX = o.FAX;
    s.header.OGGETTO = o.OGGETTO;
    s.header.NCOMMESSA = o.NCOMMESSA;
    s.header.REVISIONE = o.REVISIONE;
    s.header.ScontoCliente = o.ScontoCliente;
    s.header.EXEVER = o.EXEVER;
    s.header.PRZVER = o.PRZVER;
    s.header.MCHVER = o.MCHVER;
    s.header.COMMESSAS = o.COMMESSAS;
    s.header.EXPORT = o.EXPORT;
    s.header.LOCKED = o.LOCKED;
    s.header.STATUSIDUNIVOCO = o.STATUSIDUNIVOCO;
    // From here the print choices are always 1 or 0. A negative value can only come from
    // elsewhere, and CopyFromStored takes it as no choice.
    s.header.STAMPAPREZZI = o.m_bStampaPrezzi ? 1 : 0;
    s.header.STAMPADIAGRAMMA = o.m_bStampaDiagramma ? 1 : 0;
    s.row.IDMacchina = o.IDMacchina;
    s.row.RIFERIMENTO = o.RIFERIMENTO;
    s.row.IDValuta = o.IDValuta;
    s.row.cambio = o.cambio;
    s.row.Portata = o.Portata;
    s.row.NumeroMacchina = o.NumeroMacchina;
    s.row.sigla = o.sigla;
    s.row.Base = o.Base;
    s.row.Altezza = o.Altezza;
    s.row.Alt1 = o.Alt1;
    s.row.Base1 = o.Base1;
    s.row.AltezzaMacchina = o.AltezzaMacchina;
    s.row.PosRipresa = o.PosRipresa;
    s.row.IDAhuRip = o.IDAhuRip;
    s.row.Portatarip = o.Portatarip;
    s.row.NumeroMacchinaRip = o.NumeroMacchinaRip;
    s.row.siglaRip = o.siglaRip;
    s.row.Baserip = o.Baserip;
    s.row.AltezzaRip = o.AltezzaRip;
    s.row.Alt1Rip = o.Alt1Rip;
    s.row.Base1Rip = o.Base1Rip;
    s.row.Verticale = o.Verticale;
    s.row.MatInterno = o.MatInterno;
    s.row.MatEsterno = o.MatEsterno;
    s.row.Isolante = o.Isolante;
    s.row.SpessorePannelli = o.SpessorePannelli;
    s.row.Costruzione = o.Costruzione;
    s.row.Viteria = o.Viteria;
    s.row.Tamponamenti = o.Tamponamenti;
    s.row.Serie = o.Serie;
    s.row.Moltiplicatore = o.Moltiplicatore;
    s.row.Velgas = o.Velgas;
    s.row.VanoTecnico = o.VanoTecnico;
    s.row.Sconto = o.Sconto;
    s.row.NMACCHINE = o.NMACCHINE;
    s.row.POSMACCHINA = o.POSMACCHINA;
    s.row.ESECUZIONE = o.ESECUZIONE;
    s.row.Basamento = o.Basamento;
    s.row.latoispezione = o.latoispezione;
    s.row.latoattacchi = o.latoattacchi;
    s.row.AUTOGIUNZIONE = o.AUTOGIUNZIONE;
    s.row.matBacinella = o.matBacinella;
    s.row.NUMEROSERIE = o.NUMEROSERIE;
    s.row.STAMPABMP = o.STAMPABMP;
    s.row.MAXVELAIR = o.MAXVELAIR;
    s.row.SpessViteria = o.SpessViteria;
    s.row.SpessViteriaInt = o.SpessViteriaInt;
    s.row.MISUREFISSATE = o.MISUREFISSATE;
    s.row.SERIEMAC = o.SERIEMAC;
    s.row.FUORITUTTO = o.FUORITUTTO;
    s.row.FIANCO = o.FIANCO;
    s.row.SPESVITERIA = o.SPESVITERIA;
    s.row.VERSIONE = o.VERSIONE;
    s.row.CRITFILTRI = o.CRITFILTRI;
    s.row.IMBALLAGGIO = o.IMBALLAGGIO;
    s.row.MOLTSELL = o.MOLTSELL;
    s.row.ALTITUDINE = o.ALTITUDINE;
    s.row.EUROVENT = o.EUROVENT;
    s.row.ALTBASAMENTO = o.ALTBASAMENTO;
    s.row.TIPOEURO = o.TIPOEURO;
    s.row.FILTRIMEDI = o.FILTRIMEDI;
    s.row.MATSERRANDE = o.MATSERRANDE;
    s.row.INVERTIMANDATA = o.INVERTIMANDATA;
    s.row.DIMNOSTD = o.DIMNOSTD;
    s.row.ASSEMBLEDUNIT = o.ASSEMBLEDUNIT;
    s.row.COSTIINTERNI = o.COSTIINTERNI;
    s.row.RICARICOCOMM = o.RICARICOCOMM;
    s.row.RICARICOSTOCK = o.RICARICOSTOCK;
    s.row.MDPDEALER = o.MDPDEALER;
    s.row.RICARICOGABBIA = o.RICARICOGABBIA;
    s.row.COSTOCOMMESSA = o.COSTOCOMMESSA;
    s.row.UTILE = o.UTILE;
    s.row.BVANO = o.BVANO;
    s.row.HVANO = o.HVANO;
    s.row.LVANO = o.LVANO;
    s.row.EXTRAYRIPRESA = o.EXTRAYRIPRESA;
    s.row.NOMESERIEMAC = o.NOMESERIEMAC;
    s.row.EXTRAINFOMAC1 = o.EXTRAINFOMAC1;
    s.row.EXTRAINFOMAC2 = o.EXTRAINFOMAC2;
    s.row.EXTRAINFOMAC3 = o.EXTRAINFOMAC3;
    s.row.EXTRAINFOMAC4 = o.EXTRAINFOMAC4;
    s.row.BASE2 = o.BASE2;
    s.row.ALTEZZA2 = o.ALTEZZA2;
    s.row.ECODESIGN = o.ECODESIGN;
    s.row.ECO_TIPOUTA = o.ECO_TIPOUTA;
    s.row.OTTIMIZZAHRIPRESA = o.OTTIMIZZAHRIPRESA;
    s.row.DIAMRUOTA = o.DIAMRUOTA;
    s.row.LENMAXBAS = o.LENMAXBAS;
    s.row.DISTANZASOUND = o.DISTANZASOUND;
    s.row.MATPROFILOHB = o.MATPROFILOHB;
    s.row.ATMPRESSSTD = o.ATMPRESSSTD;
    s.row.TIPODEALER = o.TIPODEALER;
    s.row.KPRICE = o.KPRICE;
    s.row.UMPORTATA = o.UMPORTATA;
    s.row.TIPOBATTERIA = o.TIPOBATTERIA;
    s.row.TIPOBATTMACFREDDA = o.TIPOBATTMACFREDDA;
    s.row.TIPOMACTEMPLATE = o.TIPOMACTEMPLATE;
    s.row.MODULARE = o.MODULARE;
    s.row.m_velRipresa = o.m_velRipresa;
    s.row.tratt.TEMPESTESTERNA = o.TEMPESTESTERNA;
    s.row.tratt.UMESTESTERNA = o.UMESTESTERNA;
    s.row.tratt.PORTESTESTERNA = o.PORTESTESTERNA;
    s.row.tratt.TEMPESTRICIR = o.TEMPESTRICIR;
    s.row.tratt.UMESTRICIR = o.UMESTRICIR;
    s.row.tratt.PORTESTRICIR = o.PORTESTRICIR;
    s.row.tratt.TEMPINVESTERNA = o.TEMPINVESTERNA;
    s.row.tratt.UMINVESTERNA = o.UMINVESTERNA;
    s.row.tratt.PORTINVESTERNA = o.PORTINVESTERNA;
    s.row.tratt.TEMPINVRICIR = o.TEMPINVRICIR;
    s.row.tratt.UMINVRICIR = o.UMINVRICIR;
    s.row.tratt.PORTINVRICIR = o.PORTINVRICIR;
    s.row.tratt.CALCOLOPOST = o.CALCOLOPOST;
    s.row.tratt.CALCOLOREC = o.CALCOLOREC;
    s.row.tratt.CALCOLATRATTAMENTI = o.CALCOLATRATTAMENTI;
    s.row.tratt.VERIFICAPOST = o.VERIFICAPOST;
    s.row.tratt.VERIFICAFREDDA = o.VERIFICAFREDDA;
    s.row.tratt.TEMPPOST = o.TEMPPOST;
    s.row.tratt.POTPOST = o.POTPOST;
    s.row.tratt.TLINFREDDAVER = o.TLINFREDDAVER;
    s.row.tratt.m_umEstEsternaOpzione = o.m_umEstEsternaOpzione;
    // The six separate members become one sequence, and CopyFromStored reads it back by index 0 to
    // 5, so the order here must stay as it is.
    s.row.MARCA = {o.MARCA1, o.MARCA2, o.MARCA3, o.MARCA4, o.MARCA5, o.MARCA6};
    // The 250 pairs are copied element by element; the bound must agree with the array in the
    // unit, in the record and in the matching loop of CopyFromStored.
    for (int i = 0; i < 250; ++i)
        s.row.m_acchrh[i] = {o.m_acchrh[i][0], o.m_acchrh[i][1]};
    // Emptied first, because the record may still hold the lines of an earlier copy and appending
    // would double them.
    s.extraPrezzi.clear();
    for (const ExtraPrezzo &e : o.m_extraPrezzi)
        s.extraPrezzi.append(ExtraPriceLine{e.descrizione, e.prezzo, e.quantita});
    s.righeOfferta = listOf(o);
}

// The way back: the unit takes the record's values, whether a read, a save or a reset filled them.
// It builds no sections and does not resolve the extra junction positions; ApplyExtraJunctions
// does the latter once the sections exist.
void CopyFromStored(const StoredUnit &s, COffer &o)
{
    o.IDOffer = s.IDOffer;
    o.IDOfferRighe = s.IDOfferRighe;
    o.m_numeroOfferta = s.m_numeroOfferta;
    o.m_price = s.m_price;
    o.m_bNuovaOfferta = s.m_bNuovaOfferta;
    o.m_bNuovaUnita = s.m_bNuovaUnita;
    o.m_bNumeroScelto = s.m_bNumeroScelto;
    o.m_codAgenzia = s.header.CODAGENZIA;
    o.DataOfferta = s.header.DataOfferta;
    o.IDCliente = s.header.IDCliente;
    o.Cliente = s.header.Cliente;
    o.Riferimento = s.header.Riferimento;
    o.Attenzione = s.header.Attenzione;
    o.InCopia = s.header.InCopia;
    o.ANNO = s.header.ANNO;
    o.PROGR = s.header.PROGR;
    o.LOCALITA = s.header.LOCALITA;
    o.Consegna = s.header.Consegna;
    o.Pagamento = s.header.Pagamento;
    o.Garanzia = s.header.Garanzia;
    o.Note = s.header.Note;
    o.Validita = s.header.Validita;
    o.Trasporto = s.header.Trasporto;
    o.Imballo = s.header.Imballo;
    o.AVVIAMENTO = s.header.AVVIAMENTO;
    o.TRASPORTOC = s.header.TRASPORTOC;
    o.FAX = s.header.FAX;
    o.OGGETTO = s.header.OGGETTO;
    o.NCOMMESSA = s.header.NCOMMESSA;
    o.REVISIONE = s.header.REVISIONE;
    o.ScontoCliente = s.header.ScontoCliente;
    o.EXEVER = s.header.EXEVER;
    o.PRZVER = s.header.PRZVER;
    o.MCHVER = s.header.MCHVER;
    o.COMMESSAS = s.header.COMMESSAS;
    o.EXPORT = s.header.EXPORT;
    o.LOCKED = s.header.LOCKED;
    o.STATUSIDUNIVOCO = s.header.STATUSIDUNIVOCO;
    // A negative value leaves the unit's own choice standing: -1 keeps a unit that prints prices
    // printing them, 0 turns it off and 1 turns it on.
    if (s.header.STAMPAPREZZI >= 0)
        o.m_bStampaPrezzi = s.header.STAMPAPREZZI != 0;
    if (s.header.STAMPADIAGRAMMA >= 0)
        o.m_bStampaDiagramma = s.header.STAMPADIAGRAMMA != 0;
    o.IDMacchina = s.row.IDMacchina;
    o.RIFERIMENTO = s.row.RIFERIMENTO;
    o.IDValuta = s.row.IDValuta;
    o.cambio = s.row.cambio;
    o.Portata = s.row.Portata;
    o.NumeroMacchina = s.row.NumeroMacchina;
    o.sigla = s.row.sigla;
    o.Base = s.row.Base;
    o.Altezza = s.row.Altezza;
    o.Alt1 = s.row.Alt1;
    o.Base1 = s.row.Base1;
    o.AltezzaMacchina = s.row.AltezzaMacchina;
    o.PosRipresa = s.row.PosRipresa;
    o.IDAhuRip = s.row.IDAhuRip;
    o.Portatarip = s.row.Portatarip;
    o.NumeroMacchinaRip = s.row.NumeroMacchinaRip;
    o.siglaRip = s.row.siglaRip;
    o.Baserip = s.row.Baserip;
    o.AltezzaRip = s.row.AltezzaRip;
    o.Alt1Rip = s.row.Alt1Rip;
    o.Base1Rip = s.row.Base1Rip;
    o.Verticale = s.row.Verticale;
    o.MatInterno = s.row.MatInterno;
    o.MatEsterno = s.row.MatEsterno;
    o.Isolante = s.row.Isolante;
    o.SpessorePannelli = s.row.SpessorePannelli;
    o.Costruzione = s.row.Costruzione;
    o.Viteria = s.row.Viteria;
    o.Tamponamenti = s.row.Tamponamenti;
    o.Serie = s.row.Serie;
    o.Moltiplicatore = s.row.Moltiplicatore;
    o.Velgas = s.row.Velgas;
    o.VanoTecnico = s.row.VanoTecnico;
    o.Sconto = s.row.Sconto;
    o.NMACCHINE = s.row.NMACCHINE;
    o.POSMACCHINA = s.row.POSMACCHINA;
    o.ESECUZIONE = s.row.ESECUZIONE;
    o.Basamento = s.row.Basamento;
    o.latoispezione = s.row.latoispezione;
    o.latoattacchi = s.row.latoattacchi;
    o.AUTOGIUNZIONE = s.row.AUTOGIUNZIONE;
    o.matBacinella = s.row.matBacinella;
    o.NUMEROSERIE = s.row.NUMEROSERIE;
    o.STAMPABMP = s.row.STAMPABMP;
    o.MAXVELAIR = s.row.MAXVELAIR;
    o.SpessViteria = s.row.SpessViteria;
    o.SpessViteriaInt = s.row.SpessViteriaInt;
    o.MISUREFISSATE = s.row.MISUREFISSATE;
    o.SERIEMAC = s.row.SERIEMAC;
    o.FUORITUTTO = s.row.FUORITUTTO;
    o.FIANCO = s.row.FIANCO;
    o.SPESVITERIA = s.row.SPESVITERIA;
    o.VERSIONE = s.row.VERSIONE;
    o.CRITFILTRI = s.row.CRITFILTRI;
    o.IMBALLAGGIO = s.row.IMBALLAGGIO;
    o.MOLTSELL = s.row.MOLTSELL;
    o.ALTITUDINE = s.row.ALTITUDINE;
    o.EUROVENT = s.row.EUROVENT;
    o.ALTBASAMENTO = s.row.ALTBASAMENTO;
    o.TIPOEURO = s.row.TIPOEURO;
    o.FILTRIMEDI = s.row.FILTRIMEDI;
    o.MATSERRANDE = s.row.MATSERRANDE;
    o.INVERTIMANDATA = s.row.INVERTIMANDATA;
    o.DIMNOSTD = s.row.DIMNOSTD;
    o.ASSEMBLEDUNIT = s.row.ASSEMBLEDUNIT;
    o.COSTIINTERNI = s.row.COSTIINTERNI;
    o.RICARICOCOMM = s.row.RICARICOCOMM;
    o.RICARICOSTOCK = s.row.RICARICOSTOCK;
    o.MDPDEALER = s.row.MDPDEALER;
    o.RICARICOGABBIA = s.row.RICARICOGABBIA;
    o.COSTOCOMMESSA = s.row.COSTOCOMMESSA;
    o.UTILE = s.row.UTILE;
    o.BVANO = s.row.BVANO;
    o.HVANO = s.row.HVANO;
    o.LVANO = s.row.LVANO;
    o.EXTRAYRIPRESA = s.row.EXTRAYRIPRESA;
    o.NOMESERIEMAC = s.row.NOMESERIEMAC;
    o.EXTRAINFOMAC1 = s.row.EXTRAINFOMAC1;
    o.EXTRAINFOMAC2 = s.row.EXTRAINFOMAC2;
    o.EXTRAINFOMAC3 = s.row.EXTRAINFOMAC3;
    o.EXTRAINFOMAC4 = s.row.EXTRAINFOMAC4;
    o.BASE2 = s.row.BASE2;
    o.ALTEZZA2 = s.row.ALTEZZA2;
    o.ECODESIGN = s.row.ECODESIGN;
    o.ECO_TIPOUTA = s.row.ECO_TIPOUTA;
    o.OTTIMIZZAHRIPRESA = s.row.OTTIMIZZAHRIPRESA;
    o.DIAMRUOTA = s.row.DIAMRUOTA;
    o.LENMAXBAS = s.row.LENMAXBAS;
    o.DISTANZASOUND = s.row.DISTANZASOUND;
    o.MATPROFILOHB = s.row.MATPROFILOHB;
    o.ATMPRESSSTD = s.row.ATMPRESSSTD;
    o.TIPODEALER = s.row.TIPODEALER;
    o.KPRICE = s.row.KPRICE;
    o.UMPORTATA = s.row.UMPORTATA;
    o.TIPOBATTERIA = s.row.TIPOBATTERIA;
    o.TIPOBATTMACFREDDA = s.row.TIPOBATTMACFREDDA;
    o.TIPOMACTEMPLATE = s.row.TIPOMACTEMPLATE;
    o.MODULARE = s.row.MODULARE;
    o.m_velRipresa = s.row.m_velRipresa;
    o.TEMPESTESTERNA = s.row.tratt.TEMPESTESTERNA;
    o.UMESTESTERNA = s.row.tratt.UMESTESTERNA;
    o.PORTESTESTERNA = s.row.tratt.PORTESTESTERNA;
    o.TEMPESTRICIR = s.row.tratt.TEMPESTRICIR;
    o.UMESTRICIR = s.row.tratt.UMESTRICIR;
    o.PORTESTRICIR = s.row.tratt.PORTESTRICIR;
    o.TEMPINVESTERNA = s.row.tratt.TEMPINVESTERNA;
    o.UMINVESTERNA = s.row.tratt.UMINVESTERNA;
    o.PORTINVESTERNA = s.row.tratt.PORTINVESTERNA;
    o.TEMPINVRICIR = s.row.tratt.TEMPINVRICIR;
    o.UMINVRICIR = s.row.tratt.UMINVRICIR;
    o.PORTINVRICIR = s.row.tratt.PORTINVRICIR;
    o.CALCOLOPOST = s.row.tratt.CALCOLOPOST;
    o.CALCOLOREC = s.row.tratt.CALCOLOREC;
    o.CALCOLATRATTAMENTI = s.row.tratt.CALCOLATRATTAMENTI;
    o.VERIFICAPOST = s.row.tratt.VERIFICAPOST;
    o.VERIFICAFREDDA = s.row.tratt.VERIFICAFREDDA;
    o.TEMPPOST = s.row.tratt.TEMPPOST;
    o.POTPOST = s.row.tratt.POTPOST;
    o.TLINFREDDAVER = s.row.tratt.TLINFREDDAVER;
    o.m_umEstEsternaOpzione = s.row.tratt.m_umEstEsternaOpzione;
    o.MARCA1 = s.row.MARCA[0];
    o.MARCA2 = s.row.MARCA[1];
    o.MARCA3 = s.row.MARCA[2];
    o.MARCA4 = s.row.MARCA[3];
    o.MARCA5 = s.row.MARCA[4];
    o.MARCA6 = s.row.MARCA[5];
    for (int i = 0; i < 250; ++i) {
        o.m_acchrh[i][0] = s.row.m_acchrh[i][0];
        o.m_acchrh[i][1] = s.row.m_acchrh[i][1];
    }
    // The unit keeps second copies of series, altitude, width and height, and they are set here
    // from the same row values. CopyToStored reads only the first set, so a change made to these
    // copies alone does not reach the record.
    o.m_serieMac = s.row.SERIEMAC;
    o.m_altitudineCalc = s.row.ALTITUDINE;
    o.m_baseMm = s.row.Base;
    o.m_altezzaMm = s.row.Altezza;
    o.m_extraPrezzi.clear();
    for (const ExtraPriceLine &e : s.extraPrezzi)
        o.m_extraPrezzi.append(ExtraPrezzo{e.descr, e.prezzo, e.qta});
    // The unit's list is replaced by the record's, so whoever fills a record must give it the list
    // too, or the unit ends with an empty one. InitNewUnit does this for a further unit of the
    // same offer.
    setList(o, s.righeOfferta);
    o.UpdatePicturePrefix();
}

// Loads a stored unit into the open object. The sequence is reset, copy out, read, copy back, then
// the values derived from the loaded row, and last the stored panels. The section objects are not
// built here: the old ones are cleared and the rows read are left in the record. The result tells
// only whether the offer itself was read.
bool LoadOfferta(COffer &unit, StoredUnit &stored, const QSqlDatabase &db, int idOffer, int idOfferRighe,
                 const UnitEnvironment &env, bool reinit)
{
    // Without reinit the open unit's values remain wherever the read brings none.
    if (reinit) {
        // Every value the row does not hold starts from a new unit's, not
        // from the unit that was open before.
        const bool wasTemplate = unit.m_bTemplate;
        // InitNewUnit sets the template flag, the template kind and the test flag back to false
        // and 0, so what must outlive it is noted before the call.
        const int templateKind = unit.m_tipoTemplate;
        const bool testDb = unit.m_bTestDb;
        // The catalogue-line flag is the open unit's: the new unit's reset
        // must not take its construction type from it (the loaded row's
        // series sets the flag again below).
        unit.m_bSerieTemplate = false;
        InitNewUnit(unit, stored, true, env);
        // CopyToStored leaves the section rows alone, so the rows of the unit that was open would
        // otherwise still be in the record if the read failed early.
        stored.sections.clear();
        // Only template kind 2 outlives the reset with its kind. A template of kind 3 outside the
        // test database comes out as no template with kind 0; inside it, the template flag is
        // restored below but the kind stays 0.
        if (wasTemplate && templateKind == 2) {
            unit.m_bTemplate = true;
            unit.m_tipoTemplate = 2;
        }
        if (testDb) {
            unit.m_bTemplate = wasTemplate;
            unit.m_bTestDb = true;
        }
    }
    // Brings the record level with the unit before the read. A value that the read does not fill
    // then returns from CopyFromStored as the unit had it, instead of as a leftover of the
    // record's last use.
    CopyToStored(unit, stored);
    // The old sections and what was computed from them go before the new row is read, so that even
    // a failed load does not leave them beside the values of another unit.
    unit.ClearSezioni();
    unit.ResetRecoveryLengths();
    // The fans' values in the unit go with its fans; computing the loaded
    // fans sets them again.
    unit.ResetFanValues();
    // A failure does not return here. The copy back and the derived values still run, so that the
    // unit agrees with whatever was read, and the result is only handed on at the end.
    const bool loaded = qv::LoadOffer(db, idOffer, idOfferRighe, stored, env);
    // What was read stays, as with the unit's own load.
    CopyFromStored(stored, unit);
    // Whether the unit belongs to a catalogue line (one shared wall between
    // its side-by-side branches, its catalogue casing) follows the loaded
    // unit's series, not the unit that was open before; a template mode 3
    // goes with it.
    {
        // The kind is noted and put back around the call, so that asking for the series cannot
        // change it. The test after it then judges the kind the unit really had: kind 3 with a
        // catalogue series ends as kind 0 with the flag off, while kind 2 stays 2.
        const int templateKind = unit.m_tipoTemplate;
        const bool catalogueSerie = unit.GetSerieTemplateKind(unit.SERIEMAC, false);
        unit.m_tipoTemplate = templateKind;
        if (catalogueSerie && templateKind == 3) {
            unit.m_tipoTemplate = 0;
            unit.m_bSerieTemplate = false;
        }
    }
    // The values that follow the row: packing time, profile, panel and
    // insulation values, price coefficients, panel combination.
    unit.LoadTempoImballo();
    // These loads come after CopyFromStored because they belong to the loaded row; run earlier
    // they would work on the values of the reset unit.
    unit.LoadCasingValues();
    unit.LoadCoeffUnit();
    // The coil settings of the size: its coil geometries and coil drops.
    unit.LoadCoilSettings();
    // Module lengths of the unit's width, and the damper length limit.
    const int maxLen = GetOptionValue(QStringLiteral("MAXPROFMACCHINA")) >= unit.Base ? option("MAXLENMODULO2")
                                                                                      : option("MAXLENMODULO1");
    // The limit depends on the loaded width, equality included: with MAXPROFMACCHINA at 2000,
    // widths of 1800 and 2000 take MAXLENMODULO2 and a width of 2100 takes MAXLENMODULO1. Both
    // members get the same value, replacing the one InitNewUnit set without looking at the width.
    unit.m_maxLenModulo = maxLen;
    unit.m_maxLenModulo2 = maxLen;
    unit.m_maxLungSerr = GetOptionValue(QStringLiteral("MAXLUNGSERR"));
    // The air the row's treatment conditions bring to the coils.
    UpdateCoilInletAir(unit);
    // The stored panels and base-frame parts of the row (a failed query is shown; the load goes on).
    if (loaded)
        LoadEsecutivo(unit, db);
    // The outcome of LoadEsecutivo is not part of this result: true can mean that the offer was
    // read but its stored panels were not, or only in part.
    return loaded;
}

// Turns the stored positions back into section pointers, so it must run after the unit's sections
// have been built and again whenever they are rebuilt. Positions count from 1 among the built
// sections, as SaveNewOffer writes them: 3 means index 2. A position outside the list, such as 0,
// or 3 in a unit of two sections, is dropped silently.
void ApplyExtraJunctions(COffer &unit, const StoredUnit &stored)
{
    unit.m_extraGiunzioni.clear();
    unit.m_extraIspezioni.clear();
    for (int p : stored.extraGiunzioni)
        if (p >= 1 && p <= unit.Sezioni().size())
            unit.m_extraGiunzioni.append(unit.Sezioni().at(p - 1));
    for (int p : stored.extraIspezioni)
        if (p >= 1 && p <= unit.Sezioni().size())
            unit.m_extraIspezioni.append(unit.Sezioni().at(p - 1));
}

// Rebuilds the record from the live unit, lets SaveUnit write it with callbacks for the parts only
// the live objects can write, then copies the new keys and numbers back. When the save fails, the
// sections get their old keys again and the unit's other fields are not overwritten.
bool SaveNewOffer(COffer &unit, StoredUnit &stored, QSqlDatabase &db, const UnitEnvironment &env, SaveOptions options)
{
    CopyToStored(unit, stored);
    // The sections as they stand now; a section keeps the note of its stored row.
    QHash<int, QString> notes;
    // The notes exist only in the stored rows, so they are taken out before the rows are cleared.
    // They are found again by the section's key; a section whose key is not among them gets an
    // empty note.
    for (const SectionRow &row : stored.sections)
        notes.insert(row.IDSezOfferta, row.NOTE);
    const QList<CBaseSect *> sections = unit.Sezioni();
    stored.sections.clear();
    for (int i = 0; i < sections.size(); ++i) {
        CBaseSect *section = sections[i];
        SectionRow row;
        row.IDSezOfferta = section->m_nIdSezOfferta;
        row.IDSezione = section->GetTipo();
        row.Posizione = i;
        row.TOPVV = section->m_bSopra != 0;
        row.IDACCHRH = section->m_nAccType;
        row.LENCUSTOM = section->m_nLunghezzaForzata;
        row.NOTE = notes.value(section->m_nIdSezOfferta);
        stored.sections.append(row);   // the section writes its accessory choices itself
    }
    // The rows of kinds the program cannot build go back to their places.
    QList<CBaseSect *> bySlot(sections.cbegin(), sections.cend());
    // From here stored.sections and bySlot must stay in step, entry by entry, with a null in
    // bySlot for a row that has no object. For example, sections A and B and a kept row at
    // position 1 give the rows A, kept, B and the slots A, null, B.
    for (const SectionRow &kept : std::as_const(stored.unbuilt)) {
        // The position is held within the present list, because sections may have been removed
        // since the load: position 9 with two rows goes to the end, at 2. The bound is taken anew
        // on each pass, as every insertion makes the list longer.
        const int at = qBound(0, kept.Posizione, int(stored.sections.size()));
        stored.sections.insert(at, kept);
        bySlot.insert(at, nullptr);
    }
    // Written as positions among the built sections, counted from 1 and without the kept rows,
    // which is how ApplyExtraJunctions reads them. A pointer that is no longer in the unit is left
    // out; the search compares addresses only and does not touch the object behind it.
    stored.extraGiunzioni.clear();
    for (CBaseSect *section : unit.m_extraGiunzioni)
        if (const int i = int(sections.indexOf(section)); i >= 0)
            stored.extraGiunzioni.append(i + 1);
    stored.extraIspezioni.clear();
    for (CBaseSect *section : unit.m_extraIspezioni)
        if (const int i = int(sections.indexOf(section)); i >= 0)
            stored.extraIspezioni.append(i + 1);

    // A chooser given by the caller wins over the shared dialog. Both may be empty, so SaveUnit
    // cannot count on having one.
    if (!options.chooseNumber)
        options.chooseNumber = OfferNumberDialog();
    const auto progress = options.progress;
    // Replaces any section callback the caller had put in the options, which are this function's
    // own copy. It refers to bySlot, so it must not be kept and called after this function has
    // returned.
    options.saveSection = [&bySlot, progress](QSqlDatabase &session, const SectionRow &, int index,
                                              int idOfferRighe, int idSezOfferta) {
        // The index is a place in stored.sections, kept rows included, and so not an index into
        // the unit's own list. A place beyond the end gives null and counts as nothing to write.
        CBaseSect *section = bySlot.value(index);
        if (!section)
            return true; // a kept row: its list row and accessory choices are all it has here
        if (progress)
            progress(section->m_strDescr);
        return section->SaveToDB(idOfferRighe, idSezOfferta, session);
    };
    // The panels are written through the session and row key that the save hands over, so they
    // belong to the row just written and share its transaction.
    options.saveExecutive = [&unit](QSqlDatabase &session, int idOfferRighe) {
        return SaveEsecutivo(unit, session, idOfferRighe);
    };
    // The sections take their new keys while they are written; a save that
    // does not reach its commit gives them back their stored keys.
    QList<CBaseSect *> all;
    // Members of composite sections are included, since their keys can change during the write as
    // well; restoring only the top sections would leave members with keys that were never
    // committed.
    for (CBaseSect *section : sections)
        collectSections(section, all);
    QList<qint32> keys;
    for (CBaseSect *section : all)
        keys.append(section->m_nIdSezOfferta);
    if (!qv::SaveUnit(db, stored, env, options)) {
        // The two lists were filled in the same order, so the index alone pairs a section with its
        // old key. Without this step a later save or load would look for rows that do not exist.
        for (int i = 0; i < all.size(); ++i)
            all[i]->m_nIdSezOfferta = keys[i];
        return false;
    }
    // Emptied only after a successful save. After a failed one the kept rows are still here, and
    // the next attempt, which rebuilds stored.sections from nothing, can put them back in place.
    stored.unbuilt.clear();
    for (int i = 0; i < bySlot.size(); ++i) {
        // SaveUnit leaves the new keys in the rows, and the matching slots decide where they go:
        // to the section object, or, for a null slot, back to the kept rows, which thus carry
        // their new keys into the next save.
        if (bySlot[i])
            bySlot[i]->m_nIdSezOfferta = stored.sections[i].IDSezOfferta;
        else
            stored.unbuilt.append(stored.sections[i]);
    }
    // Brings back what the save decided, such as the offer and row keys and the offer number;
    // until this point the unit still has its values from before the save.
    CopyFromStored(stored, unit);
    return true;
}

// Deletes the unit's stored row through the record. A failure leaves the live unit as it was.
bool DeleteUnit(COffer &unit, StoredUnit &stored, QSqlDatabase &db, const QString &templatePictureFolder)
{
    CopyToStored(unit, stored);
    if (!qv::DeleteUnit(db, stored, templatePictureFolder))
        return false;
    // Only the offer key and the list of units are taken back. The unit's other fields and its
    // sections stay as they are, so a caller who goes on with another unit must load or reset it.
    unit.IDOffer = stored.IDOffer;
    setList(unit, stored.righeOfferta);
    return true;
}

namespace {

// IDSPESSORE of the default sheet of a panel and material on one side (2
// outer, 1 inner; 0 rows serve both); -1 without a row.
int defaultSheet(int panel, int material, int side)
{
    // Read once per machines database on file, as the other master rows are.
    QList<QSqlRecord> rows;
    // A failed query and an empty answer both give -1, so the caller cannot tell them apart and
    // simply keeps the sheet it has.
    if (!qv::masterRowsOnFile(sectMachinesDb(),
                        QStringLiteral("SELECT IDSPESSORE FROM [SPESSORE LAMIERE PANNELLI] WHERE IDPANNELLO = ? AND "
                                       "IDMATERIALE = ? AND [DEFAULT] = 1 AND (INTERNO = 0 OR INTERNO = ?) ORDER BY IDSPESSORE"),
                        {panel, material, side}, rows)
        || rows.isEmpty())
        return -1;
    // The lowest IDSPESSORE wins when several defaults fit: of 4, valid for both sides, and 7,
    // valid for this side alone, the result is 4.
    return rows.first().value(0).toInt();
}

} // namespace

// Makes the object a new unit: of a new offer with resetHeader, or else a further unit of the open
// one. The record is reset and copied back first, and then the members outside it are set one by
// one. Some fields the record does hold, such as MAXVELAIR, are changed in the unit after that
// copy, so the record is behind until the next CopyToStored; LoadOfferta, SaveNewOffer and
// DeleteUnit each begin their work on it with one.
void InitNewUnit(COffer &o, StoredUnit &s, bool resetHeader, const UnitEnvironment &env)
{
    // The casing computation's working state goes first.
    o.ResetCasingState();
    o.ResetFanValues();
    CopyToStored(o, s);
    qv::InitNewUnit(s, resetHeader, env);
    // A further unit of the offer keeps the offer's list. It has to be taken from the unit now,
    // because CopyFromStored replaces the unit's list with the record's.
    if (!resetHeader)
        s.righeOfferta = listOf(o);
    CopyFromStored(s, o);

    // The unit object's own working values of a new unit.
    o.m_dwgPath = GetProfileString(QStringLiteral("Path"), QStringLiteral("DWGPATH"), QStringLiteral("DWG\\"));
    // These flags are cleared without regard to the unit that was open; LoadOfferta notes the ones
    // it needs before it calls this function.
    o.m_bSilenzioso = false;
    o.m_bTemplate = false;
    o.m_bTestDb = false;
    o.m_tipoTemplate = 0;
    o.m_nPressioniWizard = 0;
    // No catalogue template copied yet; the unit's own row is its new row.
    o.m_idTemplate = -1;
    // Read after the copy back, so this is the row key the reset gave and not the key of the unit
    // that was open.
    o.m_idRigaPropria = o.IDOfferRighe;
    o.m_bTemplateBuilt = false;
    o.m_prezzoCatalogo = -1;
    o.m_descrCatalogo.clear();
    o.m_pesoCatalogo = 0;
    o.m_lunghezzaCatalogo = 0;
    o.m_profilo5 = 0;
    o.m_altMonoblocco = GetOptionValue(QStringLiteral("ALTMONOBLOCCO"));
    o.m_altMonoblocco3Serr = GetOptionValue(QStringLiteral("ALTMONOBLOCCO3SERRANDE"));
    o.m_tipoDivisione3Serr = qint16(option("TIPODIVISIONE3SERR"));
    o.m_maxLungSerr = GetOptionValue(QStringLiteral("MAXLUNGSERR"));
    // The coil design water of a new unit: chilled water 7/12 °C in summer,
    // hot water 45/40 °C in winter, until the user gives others.
    double *water = o.CondizioniBatterie + 4;
    // The defaults are set only when all four values are zero. A set such as 0, 0, 50, 0 counts as
    // the user's choice and is left whole, so the values are not filled in one at a time.
    if (water[0] == 0 && water[1] == 0 && water[2] == 0 && water[3] == 0) {
        water[0] = 7.0;
        water[1] = 12.0;
        water[2] = 45.0;
        water[3] = 40.0;
    }
    o.m_posSplit = -1;
    o.m_bSplit = false;
    o.m_cassaSerranda = option("CASSASERRANDA");
    o.m_cassaVentilatore = option("CASSAVENT");
    o.m_tipoCostruzione = option("TIPOCOSTRUZIONE");
    o.m_lenPorta1 = qint16(option("LENPORTA1"));
    o.m_lenPorta2 = qint16(option("LENPORTA2"));
    o.m_bLivelloSuperiore = false;
    o.m_bMisureDaSezioni = false;
    o.m_velRipresa = 0;
    o.m_pannMinimo = GetOptionValue(QStringLiteral("PANNMINIMO"));
    // An option below 1 counts as not set and becomes 11, the currency whose rate is fixed at 1.0:
    // 0 gives 11 and 1.0, while 3 gives 3 and the rate the environment reports for it.
    o.m_idValutaPrezzi = option("VALUTAPREZZI") < 1 ? 11 : option("VALUTAPREZZI");
    // Needs the currency from the line above. Without a rate function in the environment another
    // currency also gets 1.0, so prices then pass unconverted.
    o.m_cambioPrezzi = o.m_idValutaPrezzi == 11 ? 1.0 : (env.exchangeRate ? env.exchangeRate(o.m_idValutaPrezzi) : 1.0);
    o.m_tempoImballo = 0;
    o.m_distinta.clear();
    // No result of the unit before: its price, net price and weights.
    o.ResetPrice();
    o.m_optionsPrice = Currency();
    o.m_weight = o.m_sectionsWeight = 0;
    o.m_pesoTotale = o.m_pesoSezioni = 0;
    o.m_riepilogo.clear();
    o.m_energyClass = 6;
    o.m_lunghezzaMacchina = 0;
    o.m_autoIspezione = option("AUTOISPEZIONE");
    // A starting value for both limits, whatever the width; LoadOfferta chooses again once the
    // width of the loaded row is known.
    o.m_maxLenModulo = option("MAXLENMODULO2");
    o.m_maxLenModulo2 = option("MAXLENMODULO2");
    // The print choices belong to the offer: a new offer prints its prices
    // where the user's level may see them and no chart; another unit of the
    // same offer keeps the offer's choices.
    if (resetHeader) {
        o.m_bStampaPrezzi = env.allows(1);
        o.m_bStampaDiagramma = false;
    } else {
        // The choice can only be switched off here: a user who may not see prices loses it, and
        // one who may does not get it switched on.
        o.m_bStampaPrezzi = o.m_bStampaPrezzi && env.allows(1);
    }
    o.m_umSfp = GetOptionValue(QStringLiteral("UM_SFP"));
    o.m_umPortataText.clear();
    o.m_bStampaMqCarpenteria = option("STAMPAMQCARPENTERIA") == 1;
    o.m_prezziParti.clear();
    // Both lists hold plain pointers to the unit's sections, so they are emptied before the
    // sections go and are never left pointing at deleted ones.
    o.m_extraGiunzioni.clear();
    o.m_extraIspezioni.clear();
    // A unit on screen has pages on its sections: they close before the
    // sections go, so that none of them is left on a deleted section.
    if (o.GetNumSezioni() > 0)
        o.ClearSezioni();
    else
        o.RemoveAllSezioni();
    o.m_glossario.clear();
    if (resetHeader) {
        // These defaults are set for a new offer only; a further unit keeps the insulation values,
        // pages and sheets it has after the copy back.
        o.m_isolante0 = 1;
        o.m_isolante7 = 0;
        o.m_pagine.clear();
        // The sheets of the default panel in the default material.
        if (const int outer = defaultSheet(o.SpessorePannelli, 1, 2); outer != -1)
            o.SpessViteria = outer;
        // Side 1 is the inner sheet and side 2, just above, the outer. With no default row the
        // answer is -1 and the unit keeps its present sheet, so -1 never gets into the field.
        if (const int inner = defaultSheet(o.SpessorePannelli, 1, 1); inner != -1)
            o.SpessViteriaInt = inner;
    }
    // The profile values of the unit's profile series and the thickness of its
    // panel (0 for a series or panel the machines database does not list).
    const auto master = [](double value) { return value < 0 ? 0.0 : value; };
    // The lambda turns a negative answer into 0 before the value is narrowed to a whole number: -1
    // gives 0 and 40.5 gives 40. It depends on Serie and SpessorePannelli, so it must follow the
    // copy back.
    o.m_profilo0 = qint16(master(o.GetInfoProfilo(o.Serie, 0)));
    o.m_profilo2 = qint16(master(o.GetInfoProfilo(o.Serie, 2)));
    o.m_profilo7 = int(master(o.GetInfoProfilo(o.Serie, 7)));
    o.m_spessorePannello = qint16(master(o.GetInfoPannello(o.SpessorePannelli, 0)));
    // The final step of a new unit.
    if (o.m_bSerieTemplate)
        o.m_tipoCostruzione = 1;
    // Set after the copy back, so this limit replaces whatever the reset record brought for the
    // new unit.
    o.MAXVELAIR = 2.0;
    o.m_bStandard = 1;
    // The treatment list starts empty; the coils' air follows the reset
    // treatment conditions.
    o.m_trattamenti.clear();
    // Runs last, when the treatment conditions are those of the reset unit. LoadOfferta calls it
    // again after the read, because the loaded row brings its own conditions.
    UpdateCoilInletAir(o);
}

} // namespace qv
