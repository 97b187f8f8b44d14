// Calculate (1045) of the direct-expansion coil page: the walk over the
// unit's coil geometries or a single pass on the page's own, the DBM pass
// (three geometries with the automatic selection, the cheapest kept), the
// DBM input block, the stored results and the finishing steps.

#include "sections/coils/ui/BatteriaEvapView.h"

#include "app/CTAApp.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/CoilMakerLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

constexpr double kNoCoil = 9999999.0;
// The library's answer (position 24) for an evaporating temperature out of
// the range its relations hold in, and that range, °C.
constexpr double kEvaporatingOutOfRange = 105;
constexpr double kMinEvaporating = -40.0, kMaxEvaporating = 25.0;
// A pass's answer that ends the geometry walk as after an accepted row.
constexpr int kPassEndsWalk = 2;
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

} // namespace

CBatteriaEvapView::DbmCalculation CBatteriaEvapView::s_dbmCalculation;

bool CBatteriaEvapView::LibraryDbmCalculation(const double *input, COILMULTIRESULT &result, QString *why)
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

// Runs the calculation with its trace lines; false when it could not run
// (the page has said why).
bool CBatteriaEvapView::runDbm(const double *input, COILMULTIRESULT &result)
{
    for (int i = 0; i < COILMULTIRESULT::Size; ++i)
        WriteLogLine(QString::asprintf("aInp[%d] = %.2f\n", i, input[i]));
    result.Clear();
    QString why;
    const DbmCalculation &calc = s_dbmCalculation ? s_dbmCalculation : DbmCalculation(&LibraryDbmCalculation);
    if (!calc(input, result, &why)) {
        QString text = uiText(47498);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, why);
        message(text);
        return false;
    }
    for (int i = 0; i < COILMULTIRESULT::Size; ++i) {
        if (result.IsUnused(i))
            continue;
        const QVariant &v = result.valori[size_t(i)];
        WriteLogLine(v.typeId() == QMetaType::QString ? QString::asprintf("aRis[%d] = %s\n", i, qPrintable(v.toString()))
                                                      : QString::asprintf("aRis[%d] = %.2f\n", i, v.toDouble()));
    }
    return true;
}

void CBatteriaEvapView::ExchangeGeometry(int direction, infoGeometria &row)
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    if (direction == 0) {
        row = infoGeometria();
        row.geometria = Combo(1014)->currentData().toInt();
        row.tubo = s->TipoTubo;
        row.aletta = s->TipoAletta;
        row.passo = s->PassoAlette;
        row.ranghi = s->ValoreSelezioneED;
        row.circuiti = s->NCircuiti;
        row.circuitiGas = s->NCGAS;
        row.altezza = s->ALT;
        row.base = s->BASE;
        row.tipoPotenza = s->TipoPotenza;
        return;
    }
    selectData(1014, row.geometria);
    s->TipoBatt = qint16(row.geometria);
    s->TipoTubo = qint16(row.tubo);
    s->TipoAletta = qint16(row.aletta);
    s->PassoAlette = row.passo;
    s->ValoreSelezioneED = row.ranghi;
    s->NCGAS = qint16(row.circuitiGas);
    s->ALT = row.altezza;
    s->BASE = row.base;
    s->TipoPotenza = qint16(row.tipoPotenza);
    s->NCircuiti = qint16(row.circuiti);
    Combo(1029)->setCurrentIndex(s->TipoPotenza - 1);
}

void CBatteriaEvapView::OnCalculate()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    // 1.
    m_calcolo = 0;
    m_fitTold = false;
    s->Ranghi = 0;
    s->COSTRUTTORE = Combo(1238)->currentData().toInt();
    s->LunghezzaTotale = s->AltezzaFuoriTutto = s->OffsetAttacco1 = s->OffsetAttacco2 = s->ValoreAusiliario = 0.0;
    // 2. Not while the unit loads its sections.
    if (loading())
        return;
    // 3.
    DoDataExchange(true);
    m_separatoreIniziale = s->Separatore;
    s->AltBatteria = s->ALT;
    s->BaseBatteria = s->BASE;
    const int maker = s->COSTRUTTORE;
    // 4.
    if (maker == 4 && !ValidateInput()) {
        setText(1046, QString());
        recalcUnit();
        return;
    }
    // 5. The unit's coil geometries for this section kind.
    const double firstValue = s->ValoreSelezioneED;
    QList<infoGeometria> rows;
    QList<std::pair<double, QString>> priced;   // PREZZO, SIGLA of each row
    bool unitHasGeometries = false;
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName());
    if (u && db.isOpen()) {
        QSqlQuery q(db);
        QString sql = QStringLiteral("SELECT IDMACCHINA, SECTTYPE, GEOMETRIA, MATTUBI, MATALETTA, PASSOALETTE, RANGHI, "
                                     "CIRCUITI, MATCOLLETTORI, ALTEZZA, BASE, SIGLA, PREZZO, PESO FROM [SEZIONE BATTERIA]");
        const bool rowsAsked = s->TipoPotenza == 4;
        sql += rowsAsked ? QStringLiteral(" WHERE SECTTYPE=? AND IDMACCHINA=? AND RANGHI >= ? ORDER BY RANGHI")
                         : QStringLiteral(" WHERE SECTTYPE=? AND IDMACCHINA=? ORDER BY RANGHI");
        if (q.prepare(qv::sqlFor(q, sql))) {
            q.addBindValue(s->m_nTipo);
            q.addBindValue(u->IdMacchinaBatterie);
            if (rowsAsked)
                q.addBindValue(std::round(firstValue));
            if (q.exec())
                while (q.next()) {
                    infoGeometria g;
                    g.geometria = q.value(2).toInt();
                    g.tubo = q.value(3).toInt();
                    g.aletta = q.value(4).toInt();
                    g.passo = q.value(5).toDouble();
                    g.ranghi = q.value(6).toInt();
                    g.circuitiGas = 1;
                    g.circuiti = q.value(7).toInt();
                    g.materialeCollettori = q.value(8).toInt();
                    g.altezza = qint16(q.value(9).toInt());
                    g.base = qint16(q.value(10).toInt());
                    g.tipoPotenza = 4;
                    g.peso = q.value(13).toDouble();
                    rows.append(g);
                    priced.append({q.value(12).toDouble(), q.value(11).toString()});
                }
            else
                WriteLogLine(QStringLiteral("[SEZIONE BATTERIA]: ") + q.lastError().text() + QLatin1Char('\n'));
        }
        if (rows.isEmpty()) {
            // 7. Geometries of this kind that do not reach the rows asked.
            QSqlQuery any(db);
            if (any.prepare(qv::sqlFor(any, QStringLiteral("SELECT IDMACCHINA, SECTTYPE FROM [SEZIONE BATTERIA] WHERE "
                                                            "SECTTYPE=? AND IDMACCHINA=?")))) {
                any.addBindValue(s->m_nTipo);
                any.addBindValue(u->IdMacchinaBatterie);
                unitHasGeometries = any.exec() && any.next();
            }
        }
    }
    if (rows.isEmpty() && unitHasGeometries) {
        s->Ranghi = 0;
        recalcUnit();
        s->SetCaptionTextId(30315);
        UpdateTitle(0, true);
        return;
    }

    const bool walk = !rows.isEmpty();
    if (!walk) {
        // Single pass on the page's own geometry: the circuits are the
        // calculation's unless the page lets the user give them. (A hidden
        // pressure-drop limit keeps its value: the load would read a 0 back
        // as 20 kPa.)
        if (!Control(1020)->isVisibleTo(this))
            s->NCircuiti = 0;
    }
    infoGeometria saved;
    const int userKind = s->TipoPotenza;
    if (walk)
        ExchangeGeometry(0, saved);

    // 8. The maker's pass for one geometry: 1 a result stored, 0 none for
    // this row, -1 Calculate ends.
    const auto pass = [&]() -> int {
        switch (maker) {
        case 2:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            return routinePass(walk);
        case 4:
            return roenEstPass(firstValue);
        default:
            return dbmPass(walk);
        }
    };

    const bool routine = maker == 2 || maker == 5 || maker == 6 || maker == 7 || maker == 8 || maker == 9;
    if (!walk) {
        // A maker's routine ends Calculate by itself.
        const int outcome = pass();
        // ROEN EST's pass is followed by the finishing steps also without a
        // coil (they show the coil as not calculated).
        if ((outcome == 1 || outcome == kPassEndsWalk || (maker == 4 && outcome == 0)) && !routine)
            finishingSteps();
        return;
    }
    if (routine) {
        // Every row of the unit is calculated in turn; the last answer stays.
        for (int i = 0; i < rows.size(); ++i) {
            infoGeometria row = rows.at(i);
            ExchangeGeometry(1, row);
            FillGeometryLists();
            DoDataExchange(false);
            s->AltBatteria = s->ALT;
            s->BaseBatteria = s->BASE;
            pass();
        }
        s->ValoreSelezioneED = saved.ranghi;
        s->TipoPotenza = qint16(saved.tipoPotenza);
        finishingSteps();
        return;
    }
    // 6. Each row of the unit, fewest rows first, until one meets the request.
    struct WalkFlag {
        bool &flag;
        ~WalkFlag() { flag = false; }
    } walking{m_inWalk};
    m_inWalk = true;
    m_walkKind = userKind;
    for (int i = 0; i < rows.size(); ++i) {
        infoGeometria row = rows.at(i);
        m_walkWeight = row.peso;
        ExchangeGeometry(1, row);
        FillGeometryLists();
        DoDataExchange(false);
        s->AltBatteria = s->ALT;
        s->BaseBatteria = s->BASE;
        const int outcome = pass();
        if (outcome < 0)
            return;
        if (outcome == kPassEndsWalk) {
            // ROEN EST cannot price the coil: the walk ends without the
            // row's price or text.
            s->ValoreSelezioneED = saved.ranghi;
            s->TipoPotenza = qint16(saved.tipoPotenza);
            finishingSteps();
            return;
        }
        bool accepted = outcome > 0 && s->Ranghi > 0;
        // ROEN EST at an outlet temperature: only a coil of the row's rows.
        if (accepted && maker == 4 && userKind == 3)
            accepted = s->Ranghi == int(std::lround(row.ranghi));
        if (accepted) {
            switch (userKind) {
            case 3: accepted = RoundToDecimals(s->Tgout, 2) <= firstValue; break;
            case 2: accepted = RoundToDecimals(s->Potenza / 860.0, 2) >= firstValue; break;
            case 1: accepted = RoundToDecimals(s->Potenza, 2) >= firstValue; break;
            default: break;
            }
        }
        if (accepted) {
            if (priced.at(i).first > 0)
                s->PrezzoBatteria = priced.at(i).first;
            if (!priced.at(i).second.isEmpty())
                s->DescrizioneBatteria = priced.at(i).second;
            s->ValoreSelezioneED = saved.ranghi;
            s->TipoPotenza = qint16(saved.tipoPotenza);
            finishingSteps();
            return;
        }
    }
    // No row meets the request.
    s->ValoreSelezioneED = saved.ranghi;
    s->NCircuiti = qint16(saved.circuiti);
    s->TipoPotenza = qint16(saved.tipoPotenza);
    DoDataExchange(false);
    s->Ranghi = 0;
    recalcUnit();
    s->SetCaptionTextId(30315);
    UpdateTitle(0, true);
}

void CBatteriaEvapView::finishingSteps()
{
    CBatteriaEvapSect *s = coil();
    COffer *u = unit();
    // 1. The tube and fin lists follow the thicknesses of the result.
    alignThickness(coil());
    // 2.
    m_calcolo = 1;
    DoDataExchange(false);
    // 3. The outlet air within the section kind's range.
    double tmin = -1e9, tmax = 1e9;
    if (typeLimits(tmin, tmax) && (s->Tgout > tmax || s->Tgout < tmin))
        s->SetModified(true);
    // 4.
    if (!s->IsCalcolata()) {
        setText(1147, QString());
        setText(1046, QString());
        // No coil: no capacity, surface or ratio to show, rather than 0.
        for (int id : {1067, 1068, 1070, 1069})
            setText(id, QStringLiteral("-"));
    }
    // The air the coil is rated on from now on (the air upstream as it is).
    s->FissaBaseIngresso();
    // 5.
    recalcUnit();
    if (u)
        u->UpdateViewsForSezione(s->m_nPosizione);
    m_calcolo = 0;
}

void CBatteriaEvapView::clearResults()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    s->Ranghi = 0;
    s->m_bEsitoCalcolo = false;
    s->Potenza = s->Tgout = s->Umgout = s->RappST = 0.0;
    s->PortataLiq = s->PORTATALIQKG = s->DpLiq = s->DPLIQC = s->Velliq = 0.0;
    s->DpAir = s->DpAirSecco = s->Superficie = s->PrezzoBatteria = s->PesoBatteria = 0.0;
    s->CondensaED = s->Condensa = s->PresCond = s->PresEvap = 0.0;
    s->DescrizioneBatteria.clear();
    // (The maker's note, label 1152, stays: it may say why.)
    for (int id : {1046, 1097, 1147})
        setText(id, QString());
    for (int id : {1067, 1068, 1052, 1144, 1069, 1070, 1107, 1108, 1109, 1110, 1162, 1075, 1078, 1076, 1791, 1793, 1795, 1797,
                   1798})
        setText(id, QStringLiteral("-"));
}

// The DBM pass: once, or over geometries 2, 1 and 94 with the automatic
// selection, keeping the cheapest. 1: a result stored; 0: no coil for this
// row of the unit's geometries (the walk goes on); -1: Calculate ends.
int CBatteriaEvapView::dbmPass(bool walk)
{
    CBatteriaEvapSect *s = coil();
    std::array<double, 100> in{};
    COILMULTIRESULT result;
    m_prezziCandidati.clear();
    const bool automatic = Combo(1047)->currentData().toInt() == 1;
    const auto refuse = [this] {
        recalcUnit();
        return -1;
    };
    // The library's refusal, with its reason, and no result kept. An
    // evaporating temperature out of the range its relations hold in is
    // named with that range: no other geometry can do better.
    const auto noCoil = [&]() {
        if (result.GetDouble(24) == kEvaporatingOutOfRange) {
            QString text = uiText(47541);
            ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%g", kMinEvaporating));
            ReplacePlaceholder(QStringLiteral("(V2)"), text, QString::asprintf("%g", kMaxEvaporating));
            message(text);
        } else {
            ShowMakerMessage(0, 1);
        }
        clearResults();
        return refuse();
    };
    if (automatic) {
        s->TipoBatt = 2;
        selectData(1014, 2);
        FillGeometryLists();
        selectPitch(2.5);
        s->PassoAlette = 2.5;
        OnSelChangeGeometry();
    }
    if (!ValidateInput()) {
        clearResults();
        return refuse();
    }
    OnSelChangeFin();
    FillDbmInput(in.data());
    WaitCursor wait;
    if (!runDbm(in.data(), result))
        return -1;
    // Another candidate geometry on the page, validated, and its block.
    const auto takeGeometry = [&](int geometry) {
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
        // Geometries 2 and 1 kept, the last run (94) in the result block.
        std::array<COILMULTIRESULT, 3> candidates;
        int count = 0;
        while (Combo(1014)->currentData().toInt() == 2 || Combo(1014)->currentData().toInt() == 1) {
            candidates[size_t(count)] = result;
            m_prezziCandidati.append(result.GetDouble(27));
            const int next = count == 0 ? 1 : 94;
            ++count;
            if (!takeGeometry(next))
                return refuse();
            if (!runDbm(in.data(), result))
                return -1;
        }
        candidates[size_t(count)] = result;
        m_prezziCandidati.append(result.GetDouble(27));
        // The cheapest: candidate 1 on a lower price than 0's, the last on
        // a price not above the winner's.
        int winner = 0;
        if (candidates[0].GetDouble(27) > candidates[1].GetDouble(27))
            winner = 1;
        if (candidates[size_t(winner)].GetDouble(27) >= candidates[2].GetDouble(27))
            winner = 2;
        if (winner != 2) {
            result.Clear();
            result = candidates[size_t(winner)];
            if (!takeGeometry(winner == 0 ? 2 : 1))
                return refuse();
        }
        if (result.GetDouble(27) == kNoCoil || result.IsUnused(27))
            return noCoil();
    } else if (result.GetDouble(27) == kNoCoil || result.IsUnused(27)) {
        // No coil: a row of the unit's geometries is rejected; a single pass
        // says why rather than keep a result that is none.
        if (walk && result.GetDouble(24) != kEvaporatingOutOfRange)
            return 0;
        return noCoil();
    }
    storeDbmResult(result, in.data());
    return 1;
}

void CBatteriaEvapView::storeDbmResult(const COILMULTIRESULT &r, const double *in)
{
    CBatteriaEvapSect *s = coil();
    s->Ranghi = qint16(std::trunc(r.GetDouble(25)));
    s->NCircuiti = qint16(std::trunc(r.GetDouble(26)));
    s->DpAir = r.GetDouble(10);
    s->DpAirSecco = r.GetDouble(73);
    s->Tgout = r.GetDouble(2);
    s->Superficie = r.GetDouble(49);
    s->Umgout = r.GetDouble(3);
    s->PortataLiq = s->PORTATALIQKG = r.GetDouble(8);
    s->DpLiq = r.GetDouble(11);
    s->Velliq = r.GetDouble(17);
    s->PrezzoBatteria = r.GetDouble(27);
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    s->Potenza = std::trunc(r.GetDouble(1));
    s->DescrizioneBatteria = r.GetText(29);
    s->PresCond = r.GetDouble(46);
    s->PresEvap = r.GetDouble(48);
    s->CondensaED = s->Condensa = r.GetDouble(23);
    s->RappST = r.GetDouble(22);
    s->Surrisc = r.GetDouble(31);
    s->Sottoraff = r.GetDouble(30);
    s->DXPartSize = r.GetDouble(44);
    s->DPLIQC = r.GetDouble(50);
    s->Collout = r.GetText(34);
    s->Collin = r.GetDouble(39) == 1.0 ? QString::asprintf("%.0f mm", r.GetDouble(44))
                                       : QString::asprintf("%.0f x %.0f mm", r.GetDouble(39), r.GetDouble(44));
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
    s->ValoreScalato = r.GetDouble(52);
    const double pack = r.GetDouble(65);
    s->ProfonditaPacco = pack != 0 ? s->Spessore - 2.0 * pack : s->Ranghi * (s->TipoBatt == 2 ? 26 : 30) - (s->TipoBatt == 2 ? 26 : 30);
    const double height = r.GetDouble(66);
    s->QuotaAltezzaPacco = height > 0 ? s->ALT - 2.0 * height
                                      : s->ALT - ((s->TipoBatt == 2 ? 8.0 : 15.0) + s->GetConnectionSize(false) * 0.5);
    if (s->Separatore == 40 || s->Separatore == 41 || s->Separatore == 42) {
        s->IngombroSeparatore = r.GetDouble(60);
        s->Spessore = qint16(s->Spessore - 180);
    }
    s->ValRis12 = s->ValRis11 = int(std::trunc(r.GetDouble(67)));
    s->ValoreAusiliario = r.GetDouble(12);
    s->SpessoreTelaio = r.GetDouble(69);
    s->SpessoreAletta = r.GetDouble(71);
    s->SpessoreTubo = r.GetDouble(57);
    tubeThicknessNote(in[62], r.GetDouble(57));
}

// When the calculation used another tube wall than the one asked, the tube
// list takes the entry of that wall and the page says so.
void CBatteriaEvapView::tubeThicknessNote(double requested, double used)
{
    CBatteriaEvapSect *s = coil();
    if (requested == used || requested <= 0)
        return;
    QComboBox *tubes = Combo(1016);
    const QString former = tubes->currentText();
    const QString asked = FormatTrimmedNumber(requested, 2);
    int found = -1;
    for (const char *format : {"%.1f", "%.2f"}) {
        QString text = former;
        text.replace(asked, QString::asprintf(format, used));
        for (int i = 0; i < tubes->count() && found < 0; ++i)
            if (tubes->itemText(i).startsWith(text))
                found = i;
        if (found >= 0)
            break;
    }
    const bool was = m_updating;
    m_updating = true;
    if (found < 0) {
        tubes->setCurrentIndex(tubes->findText(former));
        m_updating = was;
        return;
    }
    tubes->setCurrentIndex(found);
    m_updating = was;
    s->TipoTubo = qint16(found + 1);
    const QString note = uiText(47485);
    const QString now = Label(1154)->text();
    if (now.isEmpty())
        setText(1154, note);
    else if (!now.contains(note))
        setText(1154, now + QLatin1Char('\n') + note);
}

void CBatteriaEvapView::FillDbmInput(double *in)
{
    CBatteriaEvapSect *s = coil();
    COffer *u = unit();
    // 1. Fins no closer than 3 mm below 0 °C evaporating temperature.
    if (s->Tlin < 0 && s->PassoAlette < 3.0) {
        s->PassoAlette = 3.0;
        DoDataExchange(false);
    }
    // 2.
    in[0] = s->TipoBatt;
    in[16] = s->PassoAlette;
    in[60] = double(s->DatoAletta >> 16);
    in[61] = RoundToDecimals((s->DatoAletta & 0xFFFF) / 1000.0, 3);
    if (s->DatoAletta < 0)
        in[60] = in[61] = 0.0;
    in[17] = 0.0;
    in[43] = s->safety;
    in[1] = s->Tgin;
    // 3. Humidity by its kind.
    const int humidity = Combo(1031)->currentIndex();
    if (humidity >= 0 && humidity <= 2)
        in[2 + humidity] = s->Umgin;
    s->TipoUmgin = qint16(humidity + 1);
    // 4. The air flow position.
    const bool actualFlow = GetOptionValue(QStringLiteral("USAPORTATAEFFETTIVA")) == 1;
    const int flowAt = actualFlow ? 7 : 5;
    // 5. Size.
    if (s->DIMFT && u) {
        in[69] = u->GetOuterBaseAt(s->m_nPosizione) - u->GetPanelThicknessFor(s);
        in[74] = u->GetOuterAltezzaAt(s->m_nPosizione) - u->GetCoilCasingAllowance(s, s->m_nPosizione);
        in[flowAt] = s->PORT;
        s->NBatt = 1;
    } else {
        in[18] = s->BASE;
        const qint16 m = qint16(GetOptionValue(QStringLiteral("MAXHALETTATO")));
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
        }
        if (s->TipoBatt == 94) {
            int h = s->ALT;
            if (s->NBatt == 2)
                h = s->ALT / s->NBatt;
            else if (m < 0 && m != -1 && s->ALT > a)
                h = a;
            in[19] = (h / 40) * 40;
        }
        s->PrepareMakerInput(in);
    }
    // 6. Pressure.
    in[33] = 0.0;
    const double pressure = u ? u->ATMPRESSSTD : 101325.0;
    if (actualFlow)
        in[33] = pressure * 1e-5;
    else
        in[flowAt] *= pressure / 84134.05 / 1.20433;
    // 7. What is asked.
    const int kind = Combo(1029)->currentData().isValid() ? Combo(1029)->currentData().toInt() : -1;
    switch (kind) {
    case 0: in[20] = s->ValoreSelezioneED; break;
    case 1: in[21] = s->ValoreSelezioneED; break;
    case 2: in[22] = s->ValoreSelezioneED; break;
    case 3: in[14] = s->ValoreSelezioneED; break;
    default: break;
    }
    // 8. Refrigerant circuit.
    in[45] = s->TipoLiq;
    in[59] = 2.0;
    in[54] = s->TempCondensazione;
    in[56] = s->Tlin;
    in[57] = s->Sottoraff;
    in[58] = s->Surrisc;
    in[62] = 0.0;
    // 9. Tubes by the list position.
    const bool g2 = s->TipoBatt == 2;
    const int position = Combo(1016)->currentIndex();
    double wall = 0.0, construction = 0.0, code = 1.0;
    bool refresh = false;
    switch (position) {
    case 1: wall = g2 ? 0.4 : 0.75; break;
    case 2: wall = g2 ? 0.6 : 1.0; break;
    case 3:
        wall = 1.0;
        construction = 2.0;
        code = 6.0;
        s->TELAIO = 1;
        refresh = true;
        break;
    case 4:
        wall = 1.0;
        construction = 3.0;
        code = g2 ? 1.0 : 3.0;
        s->TELAIO = 2;
        refresh = true;
        break;
    case 5:
        wall = 0.4;
        construction = 1.0;
        code = g2 ? 1.0 : 17.0;
        refresh = true;
        break;
    case 6:
        wall = 0.75;
        construction = 1.0;
        refresh = true;
        break;
    case 7:
        wall = 1.0;
        construction = 1.0;
        refresh = true;
        break;
    default: break;
    }
    in[62] = wall;
    in[64] = construction;
    in[8] = code;
    if (refresh)
        DoDataExchange(false);
    // 10.
    in[73] = s->NCGAS;
    in[50] = s->TELAIO == 0 ? 11 : s->TELAIO == 1 ? 16 : s->TELAIO == 2 ? 25 : 15;
    in[51] = GetOptionValue(QStringLiteral("MOLTBATTDBM"));
    in[70] = 0.0;
    in[77] = s->MODOCALCOLO;
    in[81] = s->Separatore == 40 ? 50 : s->Separatore == 41 ? 53 : s->Separatore == 42 ? 54 : 0;
    // Of our own: the stacked coils, over which a capacity asked is shared.
    in[kStackedCoils] = s->NBatt;
}
