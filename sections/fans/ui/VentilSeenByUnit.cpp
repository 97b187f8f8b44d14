// The fan's values as the main window reads them when it recalculates the
// unit (its casing, weight and bars) and when the unit is priced, so that the
// page's work that leaves all of them as the main window last saw them asks
// for no new layout of the unit.

#include "sections/fans/ui/VentilView.h"

#include "offer/CasingRuns.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"

#include <QDataStream>
#include <algorithm>
#include <vector>

namespace {

QDataStream &operator<<(QDataStream &s, const RISVENT &f)
{
    s << f.codice << f.descrizione << f.descrizione2 << f.sizeText << f.variante << f.DIAM << f.dimensione1
      << f.dimensione2 << f.dimensione3 << f.dimensione4 << f.dimensione5 << f.valoreMotore << f.dimensioneVentola
      << f.rendTotale << f.rendStatico << f.rend3 << f.potenzaAsse << f.potenzaElettrica << f.motorPower
      << f.potenzaMaxMotore << f.numVent << f.numVentWall << f.speed << f.maxSpeed << f.ergYear << f.pTotale
      << f.pStatica << f.pDinamica << f.velocita << f.sound1 << f.sound2 << f.sound3 << f.sound4 << f.sound5
      << f.tensione << f.tensione2 << f.fasi << f.corrente << f.correnteNominale << f.correnteEbm
      << f.tensioneControllo << f.valoreControllo << f.frequenza1 << f.frequenza2 << f.limite1 << f.limite2
      << f.frequenzaNominale << f.kFactor << f.pressioneUgello;
    for (int i = 0; i < 8; ++i)
        s << f.spettro1[i] << f.spettro2[i];
    for (int i = 0; i < 9; ++i)
        s << f.livelliIngresso[i] << f.livelliUscita[i];
    return s;
}

QDataStream &operator<<(QDataStream &s, const infoMotore &m)
{
    return s << m.modello << m.IDMOTORE << m.MOTORE << m.KW << m.KW2 << m.PESO << m.IDSLITTA << m.pesoSlitta
             << m.lunghezza << m.codice << m.POLI << m.codPrezzo << m.tipo << m.DITTA << m.rpm << m.corrente
             << m.hAsse << m.diamAsse << m.lunghezzaSlitta << m.lunghezzaSlittaUsata << m.altezzaSlitta
             << m.codSlitta << m.descrSlitta << m.posMotoreSlitta << m.valore28;
}

QDataStream &operator<<(QDataStream &s, const infoTrasmissione &t)
{
    return s << t.diamMotore << t.goleMotore << t.diamVentola << t.goleVentola << t.codMotore << t.codVentola
             << t.bussolaMotore << t.bussolaVentola << t.profilo1 << t.profilo2;
}

} // namespace

QByteArray CVentilView::SeenByUnit()
{
    CVentMandata *v = m_pVent;
    QByteArray bytes;
    if (!v)
        return bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The section: its place, size, accessories and state.
    s << v->m_nPosizione << v->m_nTipo << v->m_nLunghezza << v->m_nLunghezzaForzata << v->m_nAltezzaForzata
      << v->m_bDimManuali << v->m_nAccType << v->m_nMano << v->m_nLatoAttacchi << v->m_nVarianteDisegno
      << v->m_dPerditaCaricoExtra << v->m_bCalcolata << v->m_strPrezzoMancante << qint64(v->m_aPrezzi.size());
    std::vector<std::pair<qint32, const CAccessorioInfo *>> accessories;
    for (auto it = v->m_mapAccessori.cbegin(); it != v->m_mapAccessori.cend(); ++it)
        accessories.emplace_back(it.key(), &it.value());
    std::sort(accessories.begin(), accessories.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[id, a] : accessories)
        s << id << a->value << a->priceCode << a->valueInt << a->val1 << a->visible << a->enabled << a->valore4
          << a->valore10 << a->tempo;
    // The fan: its duty, choice, motor, dimensions and weights.
    s << v->SELPOS << v->CODICESALVATO << v->CALCOLATO << v->stautile << v->PRESSAGG << v->PRESSS << v->DPINTERNE
      << v->DPINTERNE2 << v->incrpotenza << v->PORTATA << v->TEMPERATURA << v->ALTITUDINE << v->marca << v->SERIE
      << v->SERIE10 << v->DOPPIO << v->PERC << v->INV << v->NVENTPARETE << v->NVENTWALL << v->NOEUROVENT
      << v->TIPOPALE << v->TIPOCOSTRUTTIVO << v->CODICEAT << v->TESTOAT << v->ATEX << v->ISRIPRESA
      << v->VERTICALEVENT << v->TESTOVENT << v->DIAMPORTA << v->DIAMMAX << v->PESOVENT << v->PESOPULEGGIA1
      << v->PESOPULEGGIA2 << v->PESOCONMOTORE << v->PESOTOTALE << v->ALTVENT << v->LBOCCA << v->ABOCCA << v->LBINATO
      << v->POSXVENT << v->POSXBOCCA << v->POSYBOCCA << v->DISPBOCCAX << v->LHORZ << v->QUOTAF << v->Q1
      << v->LBASEMOT << v->RAGGIOVENT << v->POSALBEROX << v->POSALBEROY << v->DIAMALB1 << v->DIAMALB2
      << v->DIAMALB3 << v->DIAMALB4 << v->QUOTAVENT1 << v->QUOTAVENT2 << v->QUOTAVENT5 << v->QUOTAVENT6
      << v->QUOTAVENT7 << v->QUOTAVENT8 << v->QUOTAVENT9 << v->QUOTAVENT10 << v->Y3VENT << v->QUOTATAB1
      << v->QUOTATAB2 << v->QUOTATAB3 << v->QUOTATAB4 << v->QUOTATAB5 << v->QUOTATAB6 << v->QUOTATAB7
      << v->INDICETAB << v->HBOCCAPLUG << v->OFFSETBOCCAPLUG << v->GIOCOPLUG1 << v->GIOCOPLUG2
      << v->m_dAltVentSalvata << v->HPROFILO << v->HPROFILO1 << v->HPROFILO2 << v->LARGPROFBAS << v->LBASEMOT2
      << v->LMINBASVENT << v->SIGLAPULEGGIA1 << v->SIGLAPULEGGIA2 << v->BUSSOLA1 << v->BUSSOLA2
      << v->SIGLACINGHIA << v->NCINGHIE << v->PULEGGIA1 << v->PULEGGIA2 << v->POTINVERTER << v->MODELLOINVERTER
      << v->INVERTERTABELLA << v->FOPINVERTER << v->FMAXINVERTER << v->LARGHEZZADOPPIO << v->m_sDittaMotore
      << v->m_dPotenza1 << v->m_dPotenza2 << v->m_dPotenzaUnita << v->FANRATIO << v->m_nAltGiunto
      << v->m_dHProlVent << v->m_nLVentPF << v->m_dPerditaSerranda1 << v->m_dPerditaSerranda2
      << v->m_dConfinePressione << v->m_dLenRumore1 << v->m_dLenRumore2 << v->LASTCALCLEN << v->m_nProfiloCalcolato
      << v->DATIVENT << v->DATIMOTORE << v->TRASMISSIONE;
    for (int i = 0; i < 8; ++i)
        s << v->BANDE[i] << v->PERDITELISTA1[i] << v->PERDITELISTA2[i];
    // The unit: its size, flow, the pressures asked of its fans and the
    // values its supply fan leaves in it.
    if (const COffer *o = v->m_pOffer)
        s << o->IDMacchina << o->sigla << o->Portata << qint64(o->GetNumSezioni()) << o->PosRipresa
          << o->GetAltezzaSect(v->m_nPosizione) << o->GetBaseSect(v->m_nPosizione) << o->m_pressStaticaMandata
          << o->m_pressStaticaRipresa << o->m_tensioneMandata << o->m_tensioneRipresa << o->m_velocitaVentilatore
          << o->m_rumoreVentilatore << o->HasPrice()
          // What the last layout of the casing left: a weight or module list
          // set since by another road (an offer read back) is laid out again.
          << o->GetPesoTotale() << o->m_weight << qint64(o->m_moduli.size()) << o->m_bModuliValidi;
    return bytes;
}

void CVentilView::SendUnitRecalc(bool whenChanged)
{
    QObject *frame = qv::mainWindowTarget();
    // Without a main window nothing is laid out, and what it saw stays.
    if (!frame)
        return;
    const QByteArray now = SeenByUnit();
    const bool unchanged = whenChanged && m_bSeenSettled && m_seenRecalcs == qv::UnitRecalcCount()
                           && m_seenCasings == qv::CasingRunCount() && now == m_seenByUnit;
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_RECALCUNIT, 0, unchanged ? RECALCUNIT_UNCHANGED : 0);
    // The fan and unit as the recalculation left them (its rules may size the
    // fan anew, and a layout may start from what the one before it left: the
    // unit's weight counts the structure of the casing the last division
    // found valid). Only a layout that changed none of it is one a second
    // layout would repeat.
    m_seenByUnit = SeenByUnit();
    m_bSeenSettled = unchanged || m_seenByUnit == now;
    m_seenRecalcs = qv::UnitRecalcCount();
    m_seenCasings = qv::CasingRunCount();
}
