// The water coil: construction, mode, inlet air from the sections upstream and
// the small operations the coil adds to the section base.

#include "sections/coils/BatteriaSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/AirPath.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "calc/Gas.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <array>

#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
double r2(double v) { return RoundToDecimals(v, 2); }

CBatteriaSect *coilOf(CBaseSect *s) { return dynamic_cast<CBatteriaSect *>(s); }
int typeOf(const CBaseSect *s) { return s ? s->m_nTipo : 0; }
bool isHeatingType(int t) { return t == 2 || t == 4 || t == 5; }
bool isHumidifier(int t) { return t >= 17 && t <= 19; }

// A run-around coil (29) with the given cooling flag.
bool isRunAround(CBaseSect *s, int cooling)
{
    CBatteriaSect *c = coilOf(s);
    return typeOf(s) == 29 && c && c->Raffreddamento == cooling;
}

} // namespace

bool qv::TreatedOutletAir(CBaseSect *section, double &temp, double &humidity)
{
    if (!section || !section->IsCalcolata())
        return false;
    if (const auto *heater = dynamic_cast<const HeaterOutletAir *>(section))
        return heater->GetHeaterOutlet(temp, humidity);
    // A plate or a wheel: its winter supply outlet.
    if (typeOf(section) == 22 || typeOf(section) == 23)
        if (const auto *rec = dynamic_cast<const RecoveryOutletAir *>(section)) {
            temp = rec->GetWinterOutletTemp();
            humidity = rec->GetWinterOutletHumidity();
            return true;
        }
    // A humidifier whose humidification was refused reads 0 °C / 0 %: no outlet.
    if (isHumidifier(typeOf(section)))
        if (const auto *h = dynamic_cast<const HumidifierOutletAir *>(section); h && h->GetOutletHumidity() > 0.0) {
            temp = h->GetOutletTemp();
            humidity = h->GetOutletHumidity();
            return true;
        }
    return false;
}

CBatteriaSect::CBatteriaSect(int type)
{
    m_nTipo = type;
    m_strTemplate = QStringLiteral("batteria0.ogl");
    m_strTemplateCom = QStringLiteral("ComBatterie.ogl");
    m_nIdDescr = 10230;
    m_nIdCaption = 10230;
    m_strDescr = InterfaceLanguage().GetText(10230);
    SetCaptionText(m_strDescr);
    m_dTipoBacinella = opt("TIPOBACCOIL");
    m_nFattoreLarghezza = 60;
    m_nOrdineStampa = 9;
    m_szEmf = QStringLiteral("battCalda.emf");

    InitData();
    COSTRUTTORE = int(opt("BATTERIADEF"));
    MODOCALCOLO = qint16(COSTRUTTORE == 7 ? opt("MODALITAFACO") : opt("MODALITADBM"));
    TipoBatt = qint16(opt("DEF_GEOM_BATT"));
    TipoGlic = qint16(opt("BATTERIA_TIPOGLICOLE_DEF"));
    Separatore = int(opt("MATSEPARATORESTD"));
    SeparatoreStd = Separatore;
    const double resa = opt("RESAMASSIMA");
    RESAMAX = (resa == 1.0 || resa == 2.0) ? 1 : 0;
    TEMPUSCITAFREDDAVER = opt("STD_OUT_AIRTEMP_HEATING_VER");
    TipoTamponamento = int(opt("TIPOTAMPBATTERIA"));
    TipoTamponamentoPost = int(opt("TIPOTAMPBATTERIAPOST"));
    SpallaTamponamento = 50;
    if (type == 3 || type == 4)
        SetCoilMode(type);
}

CBatteriaSect::~CBatteriaSect()
{
    RisultatiCalcolo.RemoveAll();
    RisultatiCalcolo2.RemoveAll();
    RisultatiCalcolo3.RemoveAll();
}

void CBatteriaSect::InitData()
{
    CBaseSect::InitData();
    // The base starts every section with tray code 1: a coil keeps the
    // installation's coil tray code.
    m_dTipoBacinella = opt("TIPOBACCOIL");
    OffsetXBatteria = OffsetYBatteria = DistanzaAttacchi = 0.0;
    TipoTamponamento = TipoTamponamentoPost = 0;
    BacinellaPropria = false;
    SpallaTamponamento = 0;
    GiocoBatteria = 0.0;
    QuotaD = ProfonditaPacco = QuotaAltezzaPacco = 0.0;
    AltBatteria = BaseBatteria = 0.0;
    OffsetAttacco1 = OffsetAttacco2 = 0.0;
    LunghezzaTotale = AltezzaFuoriTutto = QuotaDMax = 0.0;
    m_dX0Dwg = 0.0;
    m_adY1Dwg[0] = m_adY1Dwg[1] = m_adY2Dwg[0] = m_adY2Dwg[1] = 0.0;
    Collout.clear();
    DescrizioneSeparatore.clear();
    DatoAletta = -1;
    DatoTubo = -1;
}

void CBatteriaSect::ResetResult() { CBaseSect::ResetResult(); }

// ---- mode and inlet air ----------------------------------------------------------

void CBatteriaSect::SetCoilMode(int type)
{
    m_nTipo = type;
    COffer *u = unitOf();
    const bool unitValues = opt("NOVALORITEMPBATTFISSI") == 1.0 && u;
    if (type == 4) {
        m_nIdDescr = m_nIdCaption = 10230;
        m_strDescr = InterfaceLanguage().GetText(10230);
        SetCaptionText(m_strDescr);
        m_strTemplate = QStringLiteral("bRiscaldamento.ogl");
        m_szEmf = QStringLiteral("battCalda.emf");
    } else if (type == 3) {
        m_nIdDescr = m_nIdCaption = 10220;
        m_strDescr = InterfaceLanguage().GetText(10220);
        SetCaptionText(m_strDescr);
        m_strTemplate = QStringLiteral("bRaffreddamento.ogl");
        m_szEmf = QStringLiteral("battFredda.emf");
    }
    if (type == 4) {
        TipoCalcolo = 1;
        Tgin = unitValues ? u->TEMPINVESTERNA : opt("TRATT_TEMPINVESTERNA");
        Umgin = unitValues ? u->UMINVESTERNA : opt("TRATT_UMINVESTERNA");
        Tlin = opt("STD_IN_LIQTEMP_HEATING");
        Tlout = opt("STD_OUT_LIQTEMP_HEATING");
        Separatore = 0;
    } else {
        TipoCalcolo = 2;
        Tgin = unitValues ? u->TEMPESTESTERNA : opt("TRATT_TEMPESTESTERNA");
        Umgin = unitValues ? u->UMESTESTERNA : opt("TRATT_UMESTESTERNA");
        Tlin = 7.0;
        Tlout = 12.0;
    }
}

CBaseSect *CBatteriaSect::GetUpstreamSection()
{
    PostRiscaldamento = false;
    COffer *u = unitOf();
    if (!u)
        return nullptr;
    const int pos = m_nPosizione;
    if (TipoCalcolo == 1) {
        for (int n = 1;; ++n) {
            CBaseSect *s = u->FindSezioneBefore(pos, n);
            if (!s || s->m_nPosizione == u->PosRipresa + 1)
                break;
            const int t = typeOf(s);
            if (isHumidifier(t) || t == 3 || t == 1) {
                PostRiscaldamento = true;
                for (int m = 1;; ++m) {
                    CBaseSect *after = u->FindSezioneAfter(pos, m);
                    if (!after)
                        break;
                    if (isHumidifier(typeOf(after))) {
                        PostRiscaldamento = false;
                        break;
                    }
                }
            }
        }
    }
    CBaseSect *holder = (pos >= 1 && pos <= u->Sezioni().size()) ? u->Sezioni().at(pos - 1) : nullptr;
    if (typeOf(holder) == 15 && TipoCalcolo == 1) {
        PostRiscaldamento = true;
        u->CALCOLOPOST = 1;
    }
    return holder;
}

bool CBatteriaSect::HasNoFanUpstream()
{
    COffer *u = unitOf();
    if (!u)
        return true;
    const QList<CBaseSect *> &list = u->Sezioni();
    for (int i = m_nPosizione - 1; i >= 0; --i) {
        if (i < list.size() && typeOf(list.at(i)) == 21)
            return false;
        if (i == u->PosRipresa)
            return true;
    }
    return true;
}

bool CBatteriaSect::HasRecoveryInlet()
{
    COffer *u = unitOf();
    CBaseSect *atRipresa = u && u->PosRipresa >= 0 ? u->GetSezione(u->PosRipresa) : nullptr;
    auto *recovery = (typeOf(atRipresa) == 22 || typeOf(atRipresa) == 23)
                         ? dynamic_cast<qv::RecoveryOutletAir *>(atRipresa)
                         : nullptr;
    if (!recovery || u->CALCOLOREC == 0 || !atRipresa->IsCalcolata())
        return false;
    return TipoCalcolo == 1 || recovery->IsSummerCalculation();
}

bool CBatteriaSect::HasTreatedInlet()
{
    if (HasRecoveryInlet())
        return true;
    COffer *u = unitOf();
    if (!u || u->PosRipresa >= 0)
        return false;
    for (CBaseSect *s : u->Sezioni())
        if (s && (s->m_nTipo == 7 || s->m_nTipo == 8))
            return true;
    return false;
}

void CBatteriaSect::CalcInletAir(bool summer, bool check)
{
    COffer *u = unitOf();
    if (!u || u->CALCOLATRATTAMENTI == 0)
        return;
    GetUpstreamSection();
    if (!check)
        TipoUmgin = 1;
    const int pos = m_nPosizione;
    double &tgt = check ? TGINVER : Tgin;
    double &ugt = check ? UMGINVER : Umgin;

    // The walk upstream: the first section the test accepts, up to the
    // return start. It goes the way the air comes, on the unit's air path
    // (which on a unit whose supply runs back from the recovery is not the
    // list's), into the members of a section made of several.
    const qv::AirPath path = qv::AirPath::Of(*u);
    bool onPath = false;
    const QList<CBaseSect *> before = path.Before(this, &onPath);
    CBaseSect *joint = u->PosRipresa >= 0 ? u->GetSezione(u->PosRipresa) : nullptr;
    const auto walk = [&](const auto &accept) -> CBaseSect * {
        if (path.IsValid() && onPath) {
            for (CBaseSect *s : before) {
                if (s == joint)
                    return nullptr;
                if (accept(s))
                    return s;
            }
            return nullptr;
        }
        for (int n = 1;; ++n) {
            CBaseSect *s = u->FindSezioneBefore(pos, n);
            if (!s || s->m_nPosizione == u->PosRipresa + 1)
                return nullptr;
            if (accept(s))
                return s;
        }
    };
    // An outlet humidity the coil's maker does not give (negative) is not
    // known: the inlet keeps its own rather than take it as 0 %.
    const auto knownHumidity = [](double v, double otherwise) { return v < 0 ? otherwise : v; };
    const auto takeOutlet = [&](CBaseSect *s) {
        double t = 0.0, rh = 0.0;
        if (CBatteriaSect *c = coilOf(s)) {
            tgt = r2(c->Tgout);
            ugt = knownHumidity(r2(c->Umgout), ugt);
        } else if (qv::TreatedOutletAir(s, t, rh)) {
            tgt = r2(t);
            ugt = r2(rh);
        }
    };
    // A calculated section that heats (or humidifies) the winter air on its
    // way to the coil: a heating coil, a heating run-around coil, an electric
    // or gas heater, a humidifier.
    const auto treatsWinterAir = [](CBaseSect *x) {
        double t = 0.0, rh = 0.0;
        if (coilOf(x))
            return x->IsCalcolata() && (isHeatingType(typeOf(x)) || isRunAround(x, 0));
        return qv::TreatedOutletAir(x, t, rh);
    };
    CBaseSect *atRipresa = u->PosRipresa >= 0 ? u->GetSezione(u->PosRipresa) : nullptr;
    auto *recovery = (typeOf(atRipresa) == 22 || typeOf(atRipresa) == 23)
                         ? dynamic_cast<qv::RecoveryOutletAir *>(atRipresa)
                         : nullptr;
    // A recovery that has been calculated delivers its supply outlet to the
    // coils after it, whatever share of the air the treatments recirculate
    // (in a recovery unit that share is the extract air through the
    // exchanger); one not calculated has no outlet yet: the coils get the
    // air of the treatments.
    const bool recoveryOutlet = recovery && u->CALCOLOREC != 0 && atRipresa->IsCalcolata();

    double pairTemp = 0.0, pairCap = 0.0;
    m_bIngressoDaBatteria = false;
    if (PostRiscaldamento) {
        pairTemp = u->TEMPPOST;
        pairCap = u->POTPOST;
    } else if (TipoCalcolo == 1) {
        // The standard anti-freeze heater stands at the outdoor intake: the
        // recovery's outlet never reaches it, it heats the winter outdoor air.
        const bool atIntake = typeOf(this) == 5 && m_nAccType == kAntiFreezeAtIntake;
        if (u->PosRipresa != -1 && atRipresa && typeOf(atRipresa) != 8 && !u->IsRipresaSeparate()) {
            // A calculated section between the recovery and the coil that
            // heats the air gives the coil its outlet.
            CBaseSect *s = atIntake ? nullptr : walk(treatsWinterAir);
            if (s) {
                takeOutlet(s);
                m_bIngressoDaBatteria = true;
            } else if (!summer && recoveryOutlet && !atIntake) {
                tgt = r2(recovery->GetWinterOutletTemp());
                ugt = r2(recovery->GetWinterOutletHumidity());
            } else {
                tgt = u->TempIngressoInv;
                ugt = u->UmIngressoInv;
            }
        } else {
            CBaseSect *s = walk(treatsWinterAir);
            if (s) {
                takeOutlet(s);
                m_bIngressoDaBatteria = true;
            } else {
                tgt = u->TempIngressoInv;
                ugt = u->UmIngressoInv;
            }
        }
        if (isHeatingType(typeOf(u->FindSezioneBefore(pos, 1)))) {
            pairTemp = u->TempRisc2;
            pairCap = u->PotRisc2;
        } else {
            pairTemp = u->TempRisc;
            pairCap = u->PotRisc;
        }
    } else {
        if (check && !summer) {
            // The winter check rates the winter air reaching the coil: the
            // outlet of a calculated section that heats it on the way, else
            // the recovery's winter outlet when one comes first.
            TGINVER = r2(recoveryOutlet ? recovery->GetWinterOutletTemp() : u->TempIngressoInv);
            UMGINVER = r2(recoveryOutlet ? recovery->GetWinterOutletHumidity() : u->UmIngressoInv);
            if (CBaseSect *s = walk(treatsWinterAir))
                takeOutlet(s);
            TLINVER = r2(u->TLINFREDDAVER);
            return;
        }
        if (check && summer)
            return;
        if (recoveryOutlet && (!summer || recovery->IsSummerCalculation())) {
            tgt = r2(summer ? recovery->GetSummerOutletTemp() : recovery->GetWinterOutletTemp());
            ugt = r2(summer ? recovery->GetSummerOutletHumidity() : recovery->GetWinterOutletHumidity());
        } else {
            tgt = u->TempIngressoEst;
            ugt = u->UmIngressoEst;
            if (summer)
                if (CBaseSect *s = walk([](CBaseSect *x) { return isRunAround(x, 1); }))
                    takeOutlet(s);
        }
        pairTemp = u->TempRaffr;
        pairCap = u->PotRaffr;
    }

    // The value the selection must reach.
    if (!check && ValoreSelezione == 0.0) {
        if (pairCap != 0.0) {
            ValoreSelezione = pairCap;
        } else {
            ValoreSelezione = pairTemp;
            if (m_bIngressoDaBatteria && Tgin > pairTemp) {
                Tgin = u->TempIngressoInv;
                Umgin = u->UmIngressoInv;
            }
        }
    }

    if (PostRiscaldamento) {
        // The winter air that reaches the coils: the recovery's supply outlet
        // when a calculated recovery comes first, else the unit's winter air.
        // An idle cooling coil before the heater passes it on unchanged.
        const auto winterAir = [&]() {
            if (recoveryOutlet && !summer) {
                tgt = recovery->GetWinterOutletTemp();
                ugt = recovery->GetWinterOutletHumidity();
            } else {
                tgt = u->TempIngressoInv;
                ugt = u->UmIngressoInv;
            }
        };
        const auto coolingUpstream = [&](bool withCheck) {
            winterAir();
            if (CBaseSect *s = walk([withCheck](CBaseSect *x) {
                    CBatteriaSect *c = coilOf(x);
                    return typeOf(x) == 3 && x->IsCalcolata() && (!withCheck || (c && c->VERIFICA));
                })) {
                CBatteriaSect *c = coilOf(s);
                tgt = withCheck ? c->TGOUTVER : c->Tgout;
                ugt = withCheck ? c->UMGOUTVER : c->Umgout;
            }
        };
        const auto previousSection = [&]() {
            const QList<CBaseSect *> &list = u->Sezioni();
            CBaseSect *prev = pos >= 2 && pos - 2 < list.size() ? list.at(pos - 2) : nullptr;
            CBatteriaSect *c = coilOf(prev);
            if (c && (typeOf(prev) == 3 || typeOf(prev) == 1)) {
                const bool useCheck = c->STAMPAVERIFICA && !summer;
                tgt = useCheck ? c->TGOUTVER : c->Tgout;
                ugt = knownHumidity(useCheck ? c->UMGOUTVER : c->Umgout, ugt);
            }
        };
        bool humidifierTreatment = false;
        for (CBaseSect *s : u->Sezioni())
            humidifierTreatment = humidifierTreatment || isHumidifier(typeOf(s));
        CBaseSect *hum = humidifierTreatment ? walk([](CBaseSect *x) { return isHumidifier(typeOf(x)); }) : nullptr;
        if (hum) {
            if (summer) {
                tgt = u->TempIngressoEst;
                ugt = u->UmIngressoEst;
                if (CBaseSect *s = walk([](CBaseSect *x) { return typeOf(x) == 3 || typeOf(x) == 1; }))
                    if (CBatteriaSect *c = coilOf(s)) {
                        tgt = c->Tgout;
                        ugt = knownHumidity(c->Umgout, ugt);
                    }
            } else if (auto *h = dynamic_cast<qv::HumidifierOutletAir *>(hum);
                       h && hum->IsCalcolata() && h->GetOutletHumidity() > 0.0) {
                tgt = h->GetOutletTemp();
                ugt = h->GetOutletHumidity();
            } else if (CBaseSect *s = walk(treatsWinterAir)) {
                // A humidifier without an outlet (not calculated yet, or its
                // humidification refused: its fields read 0 °C, 0 %) passes
                // the air on as it gets it: the heater gets what leaves the
                // heating section before it.
                takeOutlet(s);
            } else {
                // Nothing calculated treats the air before it: the unit's
                // winter air.
                tgt = u->TempIngressoInv;
                ugt = u->UmIngressoInv;
            }
        } else if (summer) {
            if (u->VERIFICAPOST != 0 || u->CALCOLOPOST == 0)
                previousSection();
        } else if (u->CALCOLOPOST == 0) {
            if (check)
                coolingUpstream(false);
            else
                previousSection();
        } else if (check) {
            coolingUpstream(false);
        } else {
            // The first calculated section before the heater that changes the
            // winter air gives it its outlet; with none, the air reaching the
            // coils. (With a recovery this also holds: a heating coil between
            // the recovery and the heater heats the air the heater gets.)
            CBaseSect *s = walk([&](CBaseSect *x) {
                CBatteriaSect *c = coilOf(x);
                return treatsWinterAir(x) || (typeOf(x) == 3 && x->IsCalcolata() && c && c->VERIFICA);
            });
            if (CBatteriaSect *c = coilOf(s)) {
                const bool cooling = typeOf(s) == 3;
                tgt = cooling ? c->TGOUTVER : c->Tgout;
                ugt = cooling ? c->UMGOUTVER : c->Umgout;
            } else if (s) {
                takeOutlet(s);
            } else {
                winterAir();
            }
        }
    }
    tgt = r2(tgt);
    ugt = r2(ugt);
}

bool CBatteriaSect::AriaMonte(double &temp, double &humidity)
{
    COffer *u = unitOf();
    if (!u || u->IDMacchina <= 0 || u->CALCOLATRATTAMENTI == 0 || m_bIngressoDato
        || (m_bIngressoProgetto && !HasTreatedInlet()) || (TipoCalcolo != 1 && TipoCalcolo != 2))
        return false;
    // What taking the inlet writes besides the inlet itself.
    const double t0 = Tgin, rh0 = Umgin, target = ValoreSelezione;
    const qint16 humidityKind = TipoUmgin;
    const int winter = TRATINVERNO;
    const bool fromCoil = m_bIngressoDaBatteria;
    GetUpstreamSection();
    if (TipoCalcolo == 2)
        CalcInletAir(true, false);
    else
        CalcInletAir(PostRiscaldamento && u->CALCOLOPOST == 0, false);
    temp = Tgin;
    humidity = Umgin;
    Tgin = t0;
    Umgin = rh0;
    ValoreSelezione = target;
    TipoUmgin = humidityKind;
    TRATINVERNO = winter;
    m_bIngressoDaBatteria = fromCoil;
    return true;
}

void CBatteriaSect::FissaBaseIngresso()
{
    double t = 0.0, rh = 0.0;
    m_bBaseAria = AriaMonte(t, rh);
    m_baseAriaT = t;
    m_baseAriaUr = rh;
}

bool CBatteriaSect::AriaMonteCambiata()
{
    COffer *u = unitOf();
    if (!u || !m_bBaseAria || u->RicalcolaBatterie || u->CaricamentoSezioni || Ranghi <= 0 || !IsCalcolata())
        return false;
    double t = 0.0, rh = 0.0;
    return AriaMonte(t, rh) && (std::abs(t - m_baseAriaT) > 0.005 || std::abs(rh - m_baseAriaUr) > 0.005);
}

// ---- operations the coil adds -------------------------------------------------------

double CBatteriaSect::CalcMaxCoilLength()
{
    QuotaDMax = 0.0;
    if (COffer *u = unitOf())
        for (CBaseSect *s : u->Sezioni())
            if (COffer::IsCoilSection(s, false))
                if (CBatteriaSect *c = coilOf(s))
                    QuotaDMax = std::max(QuotaDMax, c->QuotaD);
    return QuotaDMax;
}

bool CBatteriaSect::IsNotEvaporator() { return m_nTipo != 1; }
bool CBatteriaSect::IsEvaporator() { return m_nTipo == 1; }
double CBatteriaSect::GetDXPartSize() { return DXPartSize; }
bool CBatteriaSect::CoilHookA() { return false; }
bool CBatteriaSect::CoilHookB() { return false; }
double CBatteriaSect::GetEfficienzaTermica() { return 0.0; }
void CBatteriaSect::CoilHookC(double) {}
bool CBatteriaSect::CoilHookD(double, double) { return true; }
bool CBatteriaSect::PrepareMakerInput(double *) { return false; }
void CBatteriaSect::CoilHookE(infoPannelliSezione &) {}
bool CBatteriaSect::CoilHookF(double, double, double) { return false; }

double CBatteriaSect::GetSpallaBatteria(int kind)
{
    double v;
    if (COSTRUTTORE == 5 && kind >= 1 && kind <= 4) {
        // The side plates the maker delivered with the chosen coil.
        if (kind == 1 || kind == 4)
            return SpallePiastra[1];
        if (kind == 2)
            return SpallePiastra[0];
        return SpallePiastra[2];
    }
    if (COSTRUTTORE == 5)
        v = opt("SPALLABATT");
    else
        v = (kind == 1 || kind == 4) ? opt("SPALLACURVEE") : opt("SPALLABATT");
    return v < 0 ? 40.0 : v;
}

bool CBatteriaSect::GetOutletAir(CoilAirRecord &record)
{
    GetUpstreamSection();
    if (record.ramo == int(m_bRipresa)) {
        if (TipoCalcolo == 1) {
            record.tempInverno = Tgout;
            record.umInverno = Umgout;
        } else {
            record.tempEstate = Tgout;
            record.umEstate = Umgout;
        }
    }
    return true;
}

bool CBatteriaSect::IsUsoInterno()
{
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    const int level = key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
    return level > 9;
}

bool CBatteriaSect::IsNotRoenEst() { return COSTRUTTORE != 4; }
bool CBatteriaSect::IsTermostatoBatteria() { return opt("TERMOSTATOBATTERIA") == 1.0; }
QString CBatteriaSect::GetDwgBlockPrefix() { return m_nTipo == 29 ? QStringLiteral("BATTRECUPERO") : QString(); }

double CBatteriaSect::GetDiametroScarico()
{
    const double d = opt("DIAMETROSCARICO");
    return d < 0 ? 33.0 : d;
}

namespace {

// The first eleven columns of a BEA row, by position (1 to 11).
struct BeaRow {
    std::array<double, 12> c{};
};

// The first row of a query on BEA; 0 no row, -1 the query could not run.
int firstBeaRow(const QString &sql, BeaRow &row)
{
    QSqlQuery q(qv::sectMachinesDb());
    if (!q.exec(qv::sqlFor(q, sql)))
        return -1;
    if (!q.next())
        return 0;
    for (int n = 1; n <= 11 && n - 1 < q.record().count(); ++n)
        row.c[size_t(n)] = q.value(n - 1).toDouble();
    return 1;
}

} // namespace

bool CBatteriaSect::LookupBEA(const double *in, COILMULTIRESULT &out, short hot)
{
    if (!in || !m_pOffer)
        return false;
    const int size = m_pOffer->IDMacchina;
    // Every value put into the statements is a number formatted here.
    const QString key = QString::asprintf("select * from BEA where idahu = %d and TINLIQ = %.2f and TOUTLIQ = %.2f", size,
                                          in[26], in[27]);
    {
        BeaRow any;
        const int found = firstBeaRow(key, any);
        if (found < 0)
            return false;
        if (found == 0) {
            AfxMessageBox(InterfaceLanguage().GetText(hot ? 3000937 : 3000933), MB_OK);
            return false;
        }
    }
    const int h = hot ? 1 : 0;
    // The flow sits at slot 7 when the unit works with the actual air flow.
    const double t = in[1], flow = in[5] > 0 ? in[5] : in[7];
    auto corner = [&](const char *air, const char *fl, const char *order, BeaRow &row) {
        return firstBeaRow(key + QString::asprintf(" and TAIRING %s %.2f and PORTATA %s %.2f and CALDA = %d order by %s",
                                                   air, t, fl, flow, h, order),
                           row);
    };
    BeaRow A, B, C, D;
    int r = corner("<=", "<=", "TAIRING DESC, PORTATA DESC", A);
    if (r < 0)
        return false;
    if (r == 0) {
        AfxMessageBox(InterfaceLanguage().GetText(3000934), MB_OK);
        return false;
    }
    r = corner("<=", ">=", "TAIRING DESC, PORTATA", B);
    if (r < 0)
        return false;
    if (r == 0) {
        AfxMessageBox(InterfaceLanguage().GetText(3000934), MB_OK);
        return false;
    }
    r = corner(">=", "<=", "TAIRING , PORTATA DESC", C);
    if (r < 0)
        return false;
    if (r == 0)
        C = A;
    r = corner(">=", ">=", "TAIRING , PORTATA ", D);
    if (r < 0)
        return false;
    if (r == 0)
        D = B;
    const double H = B.c[1] - A.c[1] > 0 ? (flow - A.c[1]) / (B.c[1] - A.c[1]) : 1.0;
    const double V = C.c[4] - A.c[4] > 0 ? (t - A.c[4]) / (C.c[4] - A.c[4]) : 1.0;
    std::array<double, 12> E{};
    for (int n = 6; n <= 11; ++n) {
        const double lower = A.c[size_t(n)] + (B.c[size_t(n)] - A.c[size_t(n)]) * H;
        const double upper = C.c[size_t(n)] + (D.c[size_t(n)] - C.c[size_t(n)]) * H;
        E[size_t(n)] = lower + (upper - lower) * V;
    }
    const double *k = m_pOffer->CoeffDpAriaBEA + (hot ? 3 : 0);   // x2, x1, x0
    out.Set(10, k[1] * flow + k[0] * flow * flow + k[2]);
    out.Set(2, E[8]);
    CGas air;
    const double x = air.GetHumidityRatio(t, in[2], 1.013, false);
    out.Set(3, std::min(100.0, air.GetRelHumidity(E[8], x, 1.013)));
    out.Set(6, E[10]);
    out.Set(11, E[11]);
    out.Set(1, E[6] * 860.0);
    out.Set(23, E[9]);
    out.Set(22, E[6] != 0 ? E[7] / E[6] : 1.0);
    out.Set(5, in[27]);
    return true;
}
