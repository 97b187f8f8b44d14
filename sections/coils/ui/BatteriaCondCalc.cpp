// Calculate (1045) of the condensing coil page: the dispatch by maker, the
// DBM path (geometries 1 and 94 for steam, 2, 1 and 94 for a refrigerant
// with the automatic selection, the cheapest kept), the DBM input block,
// the stored results, the outlet-temperature limit and the section kind's
// range.

#include "sections/coils/ui/BatteriaCondView.h"

#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/CoilMakerLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

constexpr double kNoCoil = 9999999.0;
// Input position of our own: the section's stacked coils.
constexpr int kStackedCoils = 91;

// The wait cursor of a pass, ended on every way out.
class WaitCursor {
public:
    WaitCursor()
    {
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (qApp)
            QApplication::restoreOverrideCursor();
    }
};

bool libraryCalculation(const double *input, COILMULTIRESULT &result, QString *why)
{
    qv::CoilMakerLibrary *lib = qv::CoilMakerLibrary::Dbm();
    if (!lib || !lib->HasRefrigerant()) {
        if (why)
            *why = lib ? QStringLiteral("CalcRefrigerantCoilPROK") : qv::CoilMakerLibrary::LastError();
        return false;
    }
    lib->CalculateRefrigerant(input, result);
    return true;
}

} // namespace

CBatteriaCondView::DbmCalculation CBatteriaCondView::s_dbmCalculation;

bool CBatteriaCondView::runDbm(const double *input, COILMULTIRESULT &result)
{
    for (int i = 0; i < COILMULTIRESULT::Size; ++i)
        WriteLogLine(QString::asprintf("aInp[%d] = %.2f\n", i, input[i]));
    result.Clear();
    QString why;
    const DbmCalculation &calc = s_dbmCalculation ? s_dbmCalculation : DbmCalculation(&libraryCalculation);
    if (!calc(input, result, &why)) {
        QString text = uiText(47498);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, why);
        message(text);
        return false;
    }
    return true;
}

void CBatteriaCondView::OnCalculate()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    // 1.
    m_calcolo = 0;
    m_fitTold = false;
    s->Ranghi = 0;
    s->COSTRUTTORE = Combo(1238)->currentData().toInt();
    s->LunghezzaTotale = s->AltezzaFuoriTutto = s->OffsetAttacco1 = s->OffsetAttacco2 = 0.0;
    s->BaseBatteria = s->BASE;
    s->AltBatteria = s->ALT;
    // 2.
    switch (s->COSTRUTTORE) {
    case 2:
    case 5:
    case 6:
    case 7:
    case 9:
        makerPath();
        return;
    default:
        dbmPath();
        return;
    }
}

// A maker with its own calculation: validated, then its routine.
void CBatteriaCondView::makerPath()
{
    CBatteriaCondSect *s = coil();
    if (!ValidateInput()) {
        recalcUnit();
        return;
    }
    std::array<double, 100> in{};
    COILMULTIRESULT out;
    const int maker = s->COSTRUTTORE;
    bool ok = false;
    switch (maker) {
    case 5: ok = CalcHidria(in.data(), out); break;
    case 6: ok = CalcTpsImp(in.data(), out); break;
    case 7: ok = CalcFaco(in.data(), out); break;
    case 9: ok = CalcHcCoils(in.data(), out); break;
    case 2: ok = Calc3S(); break;
    default: message(uiText(47499)); break;
    }
    if (!ok) {
        // 3. On failure (a library's refusal stays on the message line).
        s->Ranghi = -1;
        const QString why = Label(1046)->text();
        DoDataExchange(false);
        if (maker == 2)
            Label(1046)->setText(why);
        recalcUnit();
        updateFanViews();
        return;
    }
    // 4-7. The results, the outlet limit (100 °C for steam but with FACO),
    // the section kind's range, the unit recomputed.
    ShowResults();
    DoDataExchange(false);
    m_calcolo = 1;
    DoDataExchange(false);
    ShowResults();
    finishingSteps(s->TipoLiq == 9 && maker != 7 ? 100.0 : opt("MAXTEMPOUT"));
}

// 8. The DBM path.
void CBatteriaCondView::dbmPath()
{
    CBatteriaCondSect *s = coil();
    std::array<double, 100> in{};
    COILMULTIRESULT result;
    m_geometrieCandidate.clear();
    m_prezziCandidati.clear();
    const bool automatic = Combo(1047)->currentData().toInt() == 1;
    const bool isSteam = steam();
    const auto refuse = [this] {
        setText(1046, QString());
        recalcUnit();
    };
    if (automatic) {
        s->TipoBatt = qint16(isSteam ? 1 : 2);
        selectPitch(2.5);
        s->PassoAlette = 2.5;
        selectData(1014, s->TipoBatt);
        OnSelChangeGeometry();
        selectPitch(2.5);
        s->PassoAlette = 2.5;
    }
    if (!ValidateInput()) {
        refuse();
        return;
    }
    OnSelChangeFin();
    WaitCursor wait;
    FillDbmInput(in.data());
    if (!runDbm(in.data(), result)) {
        s->Ranghi = -1;
        recalcUnit();
        return;
    }
    // Another candidate geometry on the page, validated, and its run.
    const auto take = [&](int geometry) {
        s->TipoBatt = qint16(geometry);
        selectData(1014, geometry);
        OnSelChangeGeometry();
        if (!ValidateInput())
            return false;
        in.fill(0.0);
        FillDbmInput(in.data());
        return true;
    };
    if (automatic) {
        std::array<COILMULTIRESULT, 3> runs;
        int count = 0;
        int current = Combo(1014)->currentData().toInt();
        while (current == 1 || current == 2) {
            runs[size_t(count)] = result;
            m_geometrieCandidate.append(current);
            m_prezziCandidati.append(result.GetDouble(27));
            const int next = isSteam ? 94 : count == 0 ? 1 : 94;
            ++count;
            if (!take(next)) {
                refuse();
                return;
            }
            if (!runDbm(in.data(), result)) {
                s->Ranghi = -1;
                recalcUnit();
                return;
            }
            current = Combo(1014)->currentData().toInt();
        }
        m_geometrieCandidate.append(current);
        m_prezziCandidati.append(result.GetDouble(27));
        // The candidate: steam the first run; a refrigerant the cheaper of
        // the first two (the first on a tie); the last run when it is cheaper.
        int winner = 0;
        if (!isSteam && count > 1 && runs[0].GetDouble(27) > runs[1].GetDouble(27))
            winner = 1;
        const double last = result.GetDouble(27);
        if (runs[size_t(winner)].GetDouble(27) > last)
            winner = -1;
        if (winner >= 0 && last > runs[size_t(winner)].GetDouble(27)) {
            result = runs[size_t(winner)];
            if (!take(isSteam ? 1 : winner == 0 ? 2 : 1)) {
                refuse();
                return;
            }
        }
        if (result.GetDouble(27) == kNoCoil || result.IsUnused(27)) {
            ShowMakerMessage(1);
            s->Ranghi = -1;
            recalcUnit();
            return;
        }
    } else if (result.GetDouble(27) == kNoCoil || result.IsUnused(27)) {
        // A single run without a coil says so rather than keep a result
        // that is none.
        ShowMakerMessage(result.IsUnused(24) ? 1 : int(result.GetDouble(24)));
        s->Ranghi = -1;
        DoDataExchange(false);
        recalcUnit();
        updateFanViews();
        return;
    }
    // 9.
    storeDbmResult(result);
    alignThickness(coil());
    m_calcolo = 1;
    DoDataExchange(false);
    ShowResults();
    finishingSteps(opt("MAXTEMPOUT"));
}

void CBatteriaCondView::storeDbmResult(const COILMULTIRESULT &r)
{
    CBatteriaCondSect *s = coil();
    s->Ranghi = qint16(std::trunc(r.GetDouble(25)));
    s->Superficie = r.GetDouble(49);
    s->NCircuiti = qint16(std::trunc(r.GetDouble(26)));
    s->DpAir = r.GetDouble(10);
    s->Tgout = r.GetDouble(2);
    s->Umgout = r.GetDouble(3);
    s->PortataLiq = s->PORTATALIQKG = r.GetDouble(8);
    s->DpLiq = r.GetDouble(11);
    s->Velliq = r.GetDouble(17);
    s->PrezzoBatteria = r.GetDouble(27);
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    s->Potenza = r.GetDouble(1);
    QString description = r.GetText(29);
    if (s->TipoLiq == 9)
        description.replace(QStringLiteral("AC"), QStringLiteral("VAP"));
    s->DescrizioneBatteria = description;
    s->TempCond = r.GetDouble(45);
    s->PressioneCond() = RoundToDecimals(r.GetDouble(46), 2);
    s->Tlin = RoundToDecimals(r.GetDouble(45), 2);
    s->DPLIQC = r.GetDouble(50);
    s->Surrisc = r.GetDouble(31);
    s->Sottoraff = r.GetDouble(30);
    s->Collin = r.GetText(33);
    s->Collout = r.GetText(34);
    s->UMGIN1 = r.GetDouble(51);
    s->PesoBatteria = r.GetDouble(28);
    s->AltBatteria = s->AltAlettata = r.GetDouble(13);
    s->BaseBatteria = s->BaseAlettata = r.GetDouble(55);
    s->LunghezzaTotale = r.GetDouble(58);
    s->AltezzaFuoriTutto = r.GetDouble(59);
    s->QuotaD = s->QuotaDIniziale = s->QuotaDMax = r.GetDouble(15);
    // The face velocity through the finned face of every stacked coil.
    const double area = s->BaseBatteria * s->AltBatteria / 1.0e6 * std::max(1, s->NBatt);
    s->Velgas = area > 0 ? s->PORT / 3600.0 / area : 0.0;
    s->Spessore = qint16(std::trunc(r.GetDouble(14)));
    s->RappST = r.GetDouble(22);
    s->ValoreScalato = r.GetDouble(52);
    const double pack = r.GetDouble(65);
    const int row = s->TipoBatt == 2 ? 26 : 30;
    s->ProfonditaPacco = pack != 0 ? pack : s->Ranghi * row - row;
    s->QuotaAltezzaPacco = r.GetDouble(66);
    s->SpessoreTelaio = r.GetDouble(69);
    s->SpessoreAletta = r.GetDouble(71);
    s->SpessoreTubo = r.GetDouble(57);
    s->ValoreAusiliario = r.GetDouble(12);
}

// 5-7: the outlet air within the limit (unless a fan upstream takes the
// heat), within the section kind's range, the unit recomputed.
void CBatteriaCondView::finishingSteps(double limit)
{
    CBatteriaCondSect *s = coil();
    if (s->Tgout >= limit && s->HasNoFanUpstream()) {
        QString text = uiText(30120);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%.0f", opt("MAXTEMPOUT")));
        message(text);
        s->Ranghi = 0;
    }
    double tmin = -1e9, tmax = 1e9;
    if (typeLimits(tmin, tmax) && (s->Tgout < tmin || s->Tgout > tmax))
        s->SetModified(true);
    // The air the coil is rated on from now on (the air upstream as it is).
    s->FissaBaseIngresso();
    recalcUnit();
    updateFanViews();
    m_calcolo = 0;
}

void CBatteriaCondView::FillDbmInput(double *in)
{
    CBatteriaCondSect *s = coil();
    COffer *u = unit();
    // 2.
    in[0] = s->TipoBatt;
    in[16] = s->PassoAlette;
    in[60] = s->DatoAletta < 0 ? 0.0 : double(s->DatoAletta >> 16);
    in[61] = s->DatoAletta < 0 ? 0.0 : (s->DatoAletta & 0xFFFF) / 1000.0;
    in[31] = s->PortataRefr;
    in[43] = s->safety;
    in[1] = s->Tgin;
    // 3. Humidity by its kind.
    const int humidity = Combo(1031)->currentIndex();
    if (humidity >= 0 && humidity <= 2)
        in[2 + humidity] = s->Umgin;
    s->TipoUmgin = qint16(humidity + 1);
    // 4. The air flow position.
    const bool actualFlow = opt("USAPORTATAEFFETTIVA") == 1;
    const int flowAt = actualFlow ? 7 : 5;
    // 5. Size.
    if (s->DIMFT && u) {
        const double width = u->GetOuterBaseAt(s->m_nPosizione) - u->GetPanelThicknessFor(s);
        in[69] = double(int(width / 5.0) * 5);
        in[74] = u->GetOuterAltezzaAt(s->m_nPosizione) - u->GetCoilCasingAllowance(s, s->m_nPosizione);
        in[flowAt] = s->PORT;
        s->NBatt = 1;
    } else {
        in[18] = s->BASE;
        const qint16 m = qint16(opt("MAXHALETTATO"));
        const qint16 a = qint16(std::abs(int(m)));
        if (s->ALT > a && m > 0) {
            in[19] = s->ALT / 2;
            in[flowAt] = s->PORT * 0.5;
            s->NBatt = 2;
        } else {
            in[flowAt] = s->PORT;
            // An installation without the option sets no limit.
            in[19] = (m < 0 && m != -1 && s->ALT > a) ? a : s->ALT;
            s->NBatt = 1;
            s->PrepareMakerInput(in);
        }
        if (s->TipoBatt == 94) {
            int h = s->ALT;
            if (s->NBatt == 2)
                h = s->ALT / s->NBatt;
            else if (m < 0 && m != -1 && s->ALT > a)
                h = a;
            in[19] = (h / 40) * 40;
        }
    }
    // 6. Pressure.
    in[33] = 0.0;
    const double pressure = u ? u->ATMPRESSSTD : 101325.0;
    if (actualFlow)
        in[33] = pressure * 1e-5;
    else
        in[flowAt] *= pressure / 84134.05 / 1.20433;
    // 7. What is asked; a heating coil's outlet no warmer than the limit.
    const int kind = Combo(1029)->currentData().isValid() ? Combo(1029)->currentData().toInt() : -1;
    const double maxOut = opt("MAXTEMPOUT");
    if (kind == 2 && s->ValoreSelezione > maxOut && s->TipoCalcolo == 1)
        s->ValoreSelezione = maxOut;
    switch (kind) {
    case 0: in[20] = s->ValoreSelezione; break;
    case 1: in[21] = s->ValoreSelezione; break;
    case 2: in[22] = s->ValoreSelezione; break;
    case 3: in[14] = s->ValoreSelezione; break;
    default: break;
    }
    // 8. The condensing circuit: the pressure when given, else the temperature.
    in[45] = s->TipoLiq;
    in[59] = 3.0;
    if (s->PressioneCond() != 0)
        in[53] = s->PressioneCond();
    else
        in[54] = s->Tlin;
    in[57] = s->Sottoraff;
    in[58] = s->Surrisc;
    if (s->NCimp < 0)
        s->NCimp = 0;
    in[17] = s->NCimp;
    // 9. Tubes by the list position (the steel tube at position 3).
    const bool g2 = s->TipoBatt == 2;
    const int position = Combo(1016)->currentIndex();
    double wall = 0.0, construction = 0.0, code = 1.0;
    bool refresh = position >= 6;
    switch (position) {
    case 1: wall = g2 ? 0.4 : 0.75; break;
    case 2: wall = g2 ? 0.6 : 1.0; break;
    case 3:
        wall = 1.5;
        construction = 4.0;
        code = 6.0;
        break;
    case 4:
        wall = 1.0;
        construction = 2.0;
        code = g2 ? 1.0 : 3.0;
        s->TELAIO = 1;
        refresh = true;
        break;
    case 5:
        wall = 1.0;
        construction = 3.0;
        code = g2 ? 1.0 : 17.0;
        s->TELAIO = 2;
        refresh = true;
        break;
    case 6: wall = 0.4; construction = 1.0; break;
    case 7: wall = 0.75; construction = 1.0; break;
    case 8: wall = 1.0; construction = 1.0; break;
    default: break;
    }
    in[62] = wall;
    in[64] = construction;
    in[8] = code;
    if (refresh)
        DoDataExchange(false);
    if (s->TipoLiq == 9)
        in[75] = opt("TIPOESECBATTVAPOREDBM");
    // 10.
    in[73] = s->TipoLiq == 9 ? 0 : s->NCGAS;
    in[50] = s->TELAIO == 0 ? 11 : s->TELAIO == 1 ? 16 : s->TELAIO == 2 ? 25 : 15;
    in[51] = opt("MOLTBATTDBM");
    in[70] = 0.0;
    in[77] = s->MODOCALCOLO;
    // Of our own: the stacked coils, over which a capacity asked is shared.
    in[kStackedCoils] = s->NBatt;
}
