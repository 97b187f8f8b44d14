// The price of a unit: the multipliers and margins of the price lists, the
// price data of the unit's size, the computation over the sections and the
// casing, and the price of a catalogue unit from its catalogue items.

#include "offer/MasterRows.h"
#include "offer/Offer.h"
#include "offer/CasingPrice.h"
#include "offer/CatalogueWeight.h"
#include "offer/UnitItems.h"
#include "offer/PriceDetail.h"
#include "offer/EconomicSummary.h"
#include "platform/Paths.h"
#include "offer/WorkTimes.h"

#include "calc/Prezzi.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

std::function<void(CBaseSect *, double)> COffer::s_silencerQuantity;
std::function<bool()> COffer::s_dealerMode;
std::function<bool(int)> COffer::s_optionAllowed;

namespace {

// -1 units: the price could not be computed.
const Currency kPriceFailed = Currency(-1, 0);
// -1 units and -1 ten-thousandths: the computation stopped without a price.
const Currency kNoPrice = Currency::fromRaw(-Currency::Scale - 1);

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

QString text(int id) { return InterfaceLanguage().GetText(id); }

// The amount rounded to whole units, halves away from zero, in the amount's
// own fixed-point arithmetic (no binary rounding of 100.5).
Currency roundToUnits(const Currency &amount)
{
    const qint64 raw = amount.raw();
    const qint64 half = Currency::Scale / 2;
    const qint64 units = raw >= 0 ? (raw + half) / Currency::Scale : -((-raw + half) / Currency::Scale);
    return Currency(units, 0);
}

// The amount rounded to cents, halves away from zero.
Currency roundToCents(double value)
{
    const double cents = std::round(RoundToDecimals(value * 100.0, 6));
    return Currency::fromRaw(qint64(cents) * (Currency::Scale / 100));
}

// One option a catalogue line's accessory page offers a tick for: its entry
// in the unit's accessory table and the text id of its name.
struct TickedOption {
    int entry;
    int textId;
};

// The options of the unit's line that are priced by a catalogue item of
// their own: the Pradel options (entry 20 + i, named 3001000 + 10 i) but the
// special section SLGC, which its own typed price prices, and the two never
// shown; the Korvin F7 filter and BEL heater; the Duo anti-freeze heaters
// and its coil options (chilled and hot water coil, CCS, T-EP); then the further accessories the series lists (ACCESSORIxSERIE).
QList<TickedOption> pricedOptionsOf(const COffer &unit)
{
    QList<TickedOption> options;
    if (unit.SERIEMAC == 9) {
        for (int i = 0; i < 30; ++i)
            if (i != 5 && i != 9 && i != 12)
                options.append({20 + i, 3001000 + 10 * i});
    } else if (unit.SERIEMAC == 10) {
        options = {{50, 3001130}, {51, 3001000}};
    } else if (unit.SERIEMAC == 8) {
        options = {{0, 3000641}, {1, 3000642}, {2, 3000659}, {3, 3000658}, {4, 3000651}, {5, 3000647}};
    } else {
        return options;
    }
    const QString connection = COffer::s_machinesConnection;
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return options;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return options;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT NUMACCESSORIO, IDDESCR FROM ACCESSORIxSERIE "
                                           "WHERE SERIEMACCHINA = ? AND VISIBILE = 1")));
    q.addBindValue(unit.SERIEMAC);
    if (q.exec())
        while (q.next()) {
            const int entry = q.value(0).toInt() - 1;
            if (entry >= 0 && entry < 250)
                options.append({entry, q.value(1).toInt()});
        }
    return options;
}

} // namespace

void COffer::PriceMessage(const QString &message)
{
    if (m_bCollectMessages) {
        m_priceMessages.append(message);
        return;
    }
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}

QString COffer::SectionPriceFailure(CBaseSect *section)
{
    // The section by its name and position: two of a kind are told apart.
    const QString named = section ? QStringLiteral("%1 [%2]").arg(CBaseSect::GetTypeName(section, 0)).arg(section->m_nPosizione)
                                  : QString();
    QString message = UserText(3430105, QStringLiteral("Warning! Bad price in section %1")).arg(named).trimmed();
    if (section && !section->m_strPrezzoMancante.isEmpty())
        message += QStringLiteral(": ") + section->m_strPrezzoMancante;
    return message;
}

// ============================================================================
// multipliers and margins
// ============================================================================

double COffer::GetMoltiplicatore(qint16 kind) const
{
    if (IDMacchina < 0)
        return 1.0;
    const bool dealer = s_dealerMode && s_dealerMode();
    if (dealer && TIPODEALER == 2 && ASSEMBLEDUNIT != 0 && (kind == 0 || kind == 2) && KPRICE > 0)
        return KPRICE;
    const double type = option("TIPOMOLTIPLICATORE");
    CPrezzi rows;
    if (type == 1) {
        // The row with the greatest outer sizes among those strictly larger
        // than the unit, of its series or of every series.
        const double width = RoundToDecimals(GetOuterBaseAt(99), 1);
        const double height = RoundToDecimals(GetOuterAltezzaAt(99), 1);
        if (!qv::OpenOncePerPrice(rows,
                                  QStringLiteral("SELECT * FROM MOLTIPLICATORI WHERE BASEESTERNA > ? AND ALTESTERNA > ? "
                                                 "AND (SERIE = ? OR SERIE = -1) ORDER BY BASEESTERNA DESC, ALTESTERNA DESC"),
                                  {width, height, int(SERIEMAC)}, 1))
            return 1.0;
        if (rows.MoveFirst() != S_OK)
            return 100.0;
        if (kind == 1 || kind == 2)
            return rows.GetDoubleValue(3 + kind);
        const double margin = option("SET_MARGINE_GUADAGNO");
        if (margin == 0)
            return rows.GetDoubleValue(3);
        // The margin formula: financial expenses, sale margin, fixed profit.
        const double fe = option("FINANCIAL_EXPENSES") / 100.0;
        const double ms = MOLTSELL / 100.0;
        double fp = option("FIXED_PROFIT") / 100.0;
        if (s_optionAllowed && s_optionAllowed(10))
            fp = 0.0;
        return (1.0 + fe) * (1.0 + ms) * (1.0 + fp);
    }
    if (type == 2) {
        if (!qv::OpenOncePerPrice(rows, QStringLiteral("SELECT * FROM MOLTIPLICATORI WHERE IDMACCHINA = ?"), {IDMacchina}, 1))
            return 1.0;
        // A size without a row is as conspicuous as a series without one.
        if (rows.MoveFirst() != S_OK)
            return 100.0;
        return rows.GetDoubleValue(3 + kind);
    }
    return 100.0;
}

// ============================================================================
// price coefficients and structure components of the unit's size
// ============================================================================

QString COffer::GetBaseCornerCode() const
{
    const QVariant t2 = GetBasamentoValue(Basamento, 2);
    const QVariant t3 = GetBasamentoValue(Basamento, 3);
    if (t2.isValid() && t3.isValid() && t2.toInt() == 2 && t3.toInt() == 2)
        return QStringLiteral("ANGBAS%1").arg(GetBasamentoValue(Basamento, 4).toInt());
    return QStringLiteral("ANGBAS");
}

bool COffer::LoadCatalogo()
{
    // The size row id of a catalogue size has a row of its series.
    m_bCatalogo = false;
    // The size's pressure terms (the series terms a catalogue unit's
    // sections and fans take their drops from).
    LoadCoefficientiPressione(NumeroMacchina > 0 ? NumeroMacchina : -1);
    if (NumeroMacchina <= 0)
        return false;
    // The size's catalogue row, read once while the machines database stays
    // the same (a failed reading is read again, and shown, as a price read).
    const QString statement = QStringLiteral("SELECT PREZZO, PESO, LUNGHEZZA, PREZZO2 FROM [MACCHINE CATALOGO] "
                                             "WHERE IDMacchina = ? AND IDSERIE = ?");
    const QVariantList key{NumeroMacchina, int(SERIEMAC)};
    QList<QSqlRecord> kept;
    QVariant price, weight, length, priceWithoutBase;
    if (qv::masterRows(qv::formulaDatabase(0), statement, key, kept)) {
        if (kept.isEmpty())
            return false;
        const QSqlRecord &row = kept.first();
        price = row.value(0);
        weight = row.value(1);
        length = row.value(2);
        priceWithoutBase = row.value(3);
    } else {
        CPrezzi rows;
        if (!rows.Open(statement, key, 0) || rows.MoveFirst() != S_OK)
            return false;
        price = rows.GetDoubleValue(1);
        weight = rows.GetDoubleValue(2);
        length = rows.GetIntValue(3);
        priceWithoutBase = rows.GetDoubleValue(4);
    }
    m_bCatalogo = true;
    // The alternative price without the channel base, as when the unit was
    // copied from its catalogue row.
    m_prezzoCatalogo = Basamento == 10 || FIANCO == 0 ? priceWithoutBase.toDouble() : price.toDouble();
    m_pesoCatalogo = weight.toDouble();
    // As on copying the catalogue row: a Korvin unit's MODULARE is its
    // template variant.
    m_lunghezzaCatalogo = MODULARE != 0 && SERIEMAC != 10 ? 0 : length.toInt();
    return true;
}

void COffer::LoadCoeffUnit()
{
    // The price list's rows are read once while it has no change committed
    // to it (a unit loaded after another reads the rows the other read).
    const CPrezziAccessor::Memo priceMemo;
    LoadCatalogo();
    if (m_bCatalogo) {
        std::fill(std::begin(m_coeffUnit), std::end(m_coeffUnit), 0.0);
        CPrezzi rows;
        if (rows.Open(QStringLiteral("SELECT * FROM [COEFFUNIT] WHERE IDMACCHINA = ?"), {NumeroMacchina}, 0)
            && rows.MoveFirst() == S_OK) {
            for (int i = 0; i < 29; ++i)
                m_coeffUnit[i] = rows.GetDoubleValue(2 + i);
        }
        if (rows.Open(QStringLiteral("SELECT moltmin1, percmin1, moltmin2, percmin2 FROM [MACCHINE] WHERE IDMACCHINA = ?"),
                      {NumeroMacchina}, 0)
            && rows.MoveFirst() == S_OK) {
            moltmin1 = rows.GetDoubleValue(1);
            percmin1 = rows.GetDoubleValue(2);
            moltmin2 = rows.GetDoubleValue(3);
            percmin2 = rows.GetDoubleValue(4);
        }
        return;
    }

    // 1.-2. The list, the time grid and the codes looked up.
    m_componentiStruttura = QList<infoCompStrut>(16);
    m_tempiStrut = QList<QList<double>>(16, QList<double>(24, 0.0));
    for (QString &c : m_codiciStruttura)
        c.clear();
    m_costanteProfilo = 20.0;
    const auto profile = [this](int n) {
        const QVariant v = GetProfiloText(Serie, n);
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    };
    m_codiciStruttura[0] = profile(0);
    m_codiciStruttura[1] = profile(1);
    m_codiciStruttura[2] = profile(2);
    m_markProfilo = m_codiciStruttura[2].isEmpty() ? 0 : 8;
    m_codiciStruttura[3] = profile(3);
    m_bSecondoProfilo = !m_codiciStruttura[3].isEmpty();
    m_codiciStruttura[8] = profile(4);
    const QVariant kindValue = GetIsolanteValue(Isolante, 0);
    const int insulationKind = kindValue.isValid() ? kindValue.toInt() : 0;
    m_codicePannello = QStringLiteral("%1-%2-%3-%4").arg(MatEsterno).arg(MatInterno).arg(SpessorePannelli).arg(insulationKind);
    m_codiciStruttura[4] = m_codicePannello;
    m_codiciStruttura[5] = QStringLiteral("PB110");
    m_codiciStruttura[6] = GetBaseCornerCode();
    m_codiciStruttura[7] = QStringLiteral("SQUAD_BAS");
    m_maxLenPannello = 0;
    m_maxHPannello = 0;

    // 3.-4. The components by kind, one per position.
    QString sql = QStringLiteral("SELECT * FROM [COMPONENTI STRUTTURA] WHERE CODICE = ?");
    QVariantList codes;
    for (const QString &c : std::as_const(m_codiciStruttura))
        codes.append(c);
    for (int i = 1; i < 9; ++i)
        sql += QStringLiteral(" OR CODICE = ?");
    sql += QStringLiteral(" ORDER BY TIPOCOMP");
    CPrezzi rows;
    if (!rows.OpenPrices(sql, codes)) {
        PriceMessage(UserText(3430103, QStringLiteral("Prezzi elementi struttura non caricati")));
        return;
    }
    bool row = rows.MoveFirst() == S_OK;
    for (int p = 1; p <= 9 && row; ++p) {
        const int kind = int(rows.GetDoubleValue(2));
        if (kind > p)
            continue;   // position p stays empty; the row is tried for p + 1
        infoCompStrut record;
        ReadPrezziRow(rows, record);
        QList<double> &time = m_tempiStrut[p - 1];
        for (int i = 0; i < 4; ++i)
            time[20 + i] = record.valori[20 + i];
        m_componentiStruttura[p - 1] = record;
        if (record.tipoComponente() != p)
            PriceMessage(UserText(3430104, QStringLiteral("Bad code for the position %1!\n[code = %2]\n[tipoComp = %3]"))
                             .arg(p)
                             .arg(record.codice)
                             .arg(record.tipoComponente()));
        if (kind == 5) {
            m_codicePannello = record.codice;
            m_maxLenPannello = rows.GetDoubleValue(13);
            m_maxHPannello = m_maxHPannello2 = rows.GetDoubleValue(12);
            m_bOpzionePannello = rows.GetDoubleValue(14) == 0;
        }
        row = rows.MoveNext() == S_OK;
    }
    // 5. A profile series without a second profile looks none up.
    if (!m_bSecondoProfilo)
        m_codiciStruttura[3].clear();
    // 6. The drip-tray component (its limits and time row).
    double trayWeight = 0;
    CalcCostoBacinella(1, 0.0, trayWeight);
    // 7. Door lengths.
    m_lenPorta1 = qint16(option("LENPORTA1"));
    m_lenPorta2 = qint16(option("LENPORTA2"));
    // 8. Panel limits from the options when the panel component gives none.
    if (m_maxHPannello * m_maxLenPannello == 0) {
        const double r = 2.0 * m_spessorePannello;
        const double hMax = option("HPANNELLOMAX");
        const double lMax = option("LENPANNELLOMAX");
        m_maxHPannello = m_maxHPannello2 = hMax - r;
        if (m_maxHPannello < 0)
            m_maxHPannello = m_maxHPannello2 = -hMax;
        m_maxLenPannello = lMax - r;
        if (m_maxLenPannello < 0)
            m_maxLenPannello = -lMax;
        // An option the installation does not have (read as -1) or of no
        // size is no limit: the oversize split would otherwise cut the walls
        // into panels of a millimetre.
        if (!(hMax > 0) || !(lMax > 0))
            m_maxHPannello = m_maxHPannello2 = m_maxLenPannello = 0;
    }
    // 9. The insulation price.
    m_prezzoIsolante = Currency();
    const QString insulationCode = GetIsolanteValue(Isolante, 2).toString();
    const double wi = GetIsolanteValue(Isolante, 1).toDouble();
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    if (insulationCode.isEmpty()) {
        // A unit without an insulation row has no insulation to price.
        m_prezzoIsolante = kPriceFailed;
    } else if (!prices.Seek(insulationCode) || prices.IsEOF()) {
        PriceMessage(text(61000) + QStringLiteral(": ") + insulationCode);
        m_prezzoIsolante = kPriceFailed;
    } else {
        m_prezzoIsolante = prices.GetPrezzo();
    }
    // 10.-12. The square-metre cost of a panel from its sheets and insulation.
    const bool bySheets = option("COSTOPANNELLIMQ") == 0;
    Currency cost;
    if (bySheets) {
        const double ti = GetParametroSerie(SpessViteriaInt, 0);
        const double te = GetParametroSerie(SpessViteria, 0);
        const double gi = GetLamieraWeightFactor(MatInterno, ti) * ti;
        const double ge = GetLamieraWeightFactor(MatEsterno, te) * te;
        infoCompStrut &panel = m_componentiStruttura[4];
        const auto sheetRow = [this](infoCompStrut &r, int material, double thickness, double weight) {
            r.pesoUnitario = weight;
            r.codice = GetLamieraName(material, thickness);
            r.importo = GetPrezzoLamiera(material, thickness);
            r.codice16 = 5;
            r.descrizione = FormatLamieraDescr(material, thickness);
        };
        panel.pesoUnitario = gi;
        cost = ScaleCurrency(GetPrezzoLamiera(MatInterno, ti), gi);
        sheetRow(m_componentiStruttura[12], MatInterno, ti, gi);
        panel.pesoUnitario += ge;
        cost += ScaleCurrency(GetPrezzoLamiera(MatEsterno, te), ge);
        sheetRow(m_componentiStruttura[13], MatEsterno, te, ge);
        panel.pesoUnitario += wi * 0.9025;
    }
    cost += insulationKind == 1 ? ScaleCurrency(m_prezzoIsolante, wi) : m_prezzoIsolante;
    if (bySheets)
        m_componentiStruttura[4].importo = cost;
    // 13. The insulation rows.
    infoCompStrut &insulation = m_componentiStruttura[14];
    if (insulationKind == 1)
        insulation.pesoUnitario = wi * 0.5;
    insulation.codice = insulationCode.section(QLatin1Char('+'), 0, 0);
    insulation.codice16 = 6;
    insulation.importo = m_prezzoIsolante;
    infoCompStrut &second = m_componentiStruttura[15];
    if (insulationKind == 1) {
        second = m_componentiStruttura[13];
        second.codice = insulationCode.section(QLatin1Char('+'), 1);
    } else {
        second.importo = Currency();
        second.quantita = 0;
        second.codice.clear();
    }
}

// ============================================================================
// the unit price
// ============================================================================

Currency COffer::GetPrice(bool detail, const std::function<void(const QString &)> &status, bool printVariant)
{
    Q_UNUSED(printVariant);
    const qv::SectDbStampScope stamps; // the master rows as they are when the price starts
    const CPrezziAccessor::Memo priceMemo; // and the price list: each code read once
    const qv::PriceReadsOnce once;         // the multiplier row and the packing steps too
    // Nothing of an earlier price survives this one: a computation that
    // stops leaves the unit without a price (the failure value in m_price).
    m_netPrice = Currency();
    m_optionsPrice = Currency();
    // 1. Every section computed.
    if (!m_sezioni.isEmpty() && !CheckSezioniCalcolate()) {
        m_price = kPriceFailed;
        m_netPrice = Currency();
        // Every section that stops the price is named, in one message: a
        // fan left uncalculated by a change must not hide the filter the
        // same change left without a layout.
        QStringList named;
        for (CBaseSect *s : std::as_const(m_sezioni))
            if (s && !s->IsCalcolata())
                named.append(text(17150).arg(CBaseSect::GetTypeName(s, 0)).arg(s->m_nPosizione));
        if (!named.isEmpty())
            PriceMessage(named.join(QLatin1Char('\n')));
        return m_price;
    }
    // 2. A catalogue unit has its own price.
    if (LoadCatalogo())
        return GetPriceCatalogo();

    // The structure components of the size, read once per unit (a unit
    // made in the program has not read them yet).
    if (m_componentiStruttura.size() < 16 || m_componentiStruttura.at(0).codice.isEmpty())
        LoadCoeffUnit();
    // 3.-4. A fresh start.
    m_prezziParti.clear();
    m_lenBacinella = -1;
    m_profBacinella = -1;
    m_tipoBacinella = -1;
    m_price = Currency();
    m_netPrice = Currency();
    m_riepilogo.clear();
    if (m_sezioni.isEmpty()) {
        // Nothing to price: said where the price is asked for (F3, the sheet),
        // never in a box of its own.
        if (m_bCollectMessages)
            PriceMessage(qv::UiText(60410, QStringLiteral("Prezzo non calcolato: la macchina non ha sezioni")));
        return m_price;
    }
    // 5. The dimension rules.
    if (!CalcDimensioni()) {
        m_price = kPriceFailed;
        m_netPrice = Currency();
        PriceMessage(text(17151));
        return m_price;
    }
    // 6. The transport modules and their profiles.
    WriteLogLine(QStringLiteral("CalcolaProfili"));
    // In production mode the module division is the production layout's
    // (its moved profiles and section sizes): the price keeps it.
    const bool keepDivision = m_bKeepCasing || (m_bModoProduzione && m_bModuliValidi && !m_moduli.isEmpty());
    if (!keepDivision && !CalcolaProfili()) {
        // The modules closed before a failing section are no casing to price.
        m_price = kNoPrice;
        m_netPrice = kNoPrice;
        PriceMessage(m_divisionFailure.isEmpty() ? text(17154) : m_divisionFailure);
        return m_price;
    }
    // 7. The price detail: a grid written beside the computation and left
    // as the offer dump.
    qv::PrintGrid detailGrid;
    std::unique_ptr<qv::PriceDetailWriter> detailWriter;
    if (detail) {
        WriteLogLine(QStringLiteral("RenumSection"));
        RenumSection(false);
        detailWriter = std::make_unique<qv::PriceDetailWriter>(*this, detailGrid);
        if (!detailWriter->Begin(qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\")))) {
            PriceMessage(UserText(949022, QStringLiteral("The price detail layout %1 cannot be read."))
                             .arg(QStringLiteral("emptydmp.ogl")));
            return kPriceFailed;
        }
    }
    // 8. Times and the bill of materials.
    std::fill(std::begin(m_tempi), std::end(m_tempi), 0.0);
    qv::CasingTotalsOf(*this) = qv::CasingTotals();
    m_distinta.clear();

    // 9. The sections.
    WriteLogLine(QStringLiteral("GetPrice: ciclo sezioni"));
    Currency sectionsGross, sectionsCarpentry;
    double carpentry = 0, sectionsTime = 0;
    for (int i = 0; i < m_sezioni.size(); ++i) {
        CBaseSect *s = m_sezioni.at(i);
        if (status)
            status(CBaseSect::GetTypeName(s, 0));
        const double c = s->CalcCarpenteria();
        Currency price;
        s->GetPrice(price, 0);
        sectionsGross += price;
        WriteLogLine(QStringLiteral("Prezzo sezione %1: %2").arg(i).arg(FormatCurrency(price)));
        sectionsTime += s->CalcTempi(0);
        s->AddElemDistBaseToOffer();
        // Every section priced is in the detail, a balancing plenum of no
        // length too: the sections' rows make the sections' cost.
        const bool writesDetail = bool(detailWriter);
        if (price < Currency()) {
            PriceMessage(SectionPriceFailure(s));
            m_price = kNoPrice;
            m_netPrice = kNoPrice;
            if (writesDetail) {
                detailWriter->AppendSection(s, i, printVariant);
                detailWriter->Close(printVariant);
            }
            return m_price;
        }
        carpentry += c;
        sectionsCarpentry += s->m_prezzoLamiere;
        qv::AddSectionItems(*this, i, price);
        if (writesDetail)
            detailWriter->AppendSection(s, i, printVariant);
        if (carpentry < 0) {
            // The later steps would add to the failure value until it looked
            // like a price: the computation ends here.
            WriteLogLine(QStringLiteral("GetPrice: ciclo sezioni. Warning! Bad carpentry in section"));
            PriceMessage(SectionPriceFailure(s));
            m_price = kPriceFailed;
            m_netPrice = Currency();
            return m_price;
        }
        m_price += price;
    }
    {
        qv::CasingTotals &T = qv::CasingTotalsOf(*this);
        T.sectionsGross = sectionsGross;
        T.sectionsCarpentry = sectionsCarpentry;
        T.carpentryValue = carpentry;
    }
    // 10.
    WriteLogLine(QStringLiteral("GetPrice: ciclo sezioni. Fine"));
    // 11. The labour rate.
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    if (!prices.Seek(QStringLiteral("MDP")) || prices.IsEOF()) {
        PriceMessage(UserText(3430106, QStringLiteral("Price info not found: %1")).arg(QStringLiteral("MDP")));
        m_price = kPriceFailed;
        m_netPrice = Currency();
        return kPriceFailed;
    }
    const Currency mdp = prices.GetPrezzo();
    m_labourRate = ASSEMBLEDUNIT != 0 && MDPDEALER > 0 ? DoubleToCurrency(MDPDEALER) : mdp;
    m_orderLabourCost = ASSEMBLEDUNIT != 0 ? ScaleCurrency(mdp, COSTOCOMMESSA) : Currency();
    // 12.-13. Weights.
    for (int i = 0; i + 1 < m_componentWeights.size(); ++i)
        m_componentWeights[i] = 0;
    // The price weighs the sections and then its structure itself: each
    // price starts again from the sections, so that pricing the same unit
    // twice gives the same weight.
    if (CalcPesoTotale(false, false) < 0) {
        PriceMessage(text(17152));
        m_price = kPriceFailed;
        m_netPrice = Currency();
        return m_price;
    }
    m_weight = m_pesoTotale;
    m_sectionsWeight = m_pesoSezioni;
    // 14. Waste allowances.
    if (m_wasteProfili == 0)
        m_wasteProfili = std::max(0.0, option("SFRIDOPROFILI") / 100.0);
    if (m_wasteOmega == 0)
        m_wasteOmega = std::max(0.0, option("SFRIDOOMEGA") / 100.0);
    // 15. No transport module: the casing cannot be priced, nor the unit.
    if (m_moduli.isEmpty()) {
        m_price = kNoPrice;
        m_netPrice = kNoPrice;
        PriceMessage(text(17153));
        return m_price;
    }
    // 16.-20. The casing's working values.
    if (Basamento != -1 && m_componentiStruttura.size() > 5)
        m_componentiStruttura[5].pesoUnitario = 0;
    for (infoPannelliSezione &m : m_moduli)
        m.elementi.clear();
    if (!m_bKeepCasing) {
        CalcPannelli(false);
    } else {
        // The module division and the panels stay as laid out; the modules'
        // bill, times and sheet elements emptied above are built again from
        // them, as the layout builds them.
        CalcDistintaStruttura();
        SetPannelli();
        CalcAllModules();
    }
    m_tempi[2] = m_tempi[3] = 0;
    for (QList<double> &row : m_tempiStrut)
        std::fill(row.begin(), row.end(), 0.0);
    m_packingType = qint16(option("TIPOIMBALLO"));
    if (!m_componentWeights.isEmpty())
        m_componentWeights[0] = 0;
    if (!m_componentiStruttura.isEmpty())
        m_componentiStruttura[0].quantita = 0;
    // 21.-25. Profiles, corners, gaskets, panels, base frame, cover, margin,
    // module items, packing, unit items, labour, multipliers, discount and
    // currency.
    if (!qv::PriceCasing(*this, sectionsTime))
        return m_price;
    qv::CollectUnitItems(*this);
    if (detailWriter) {
        detailWriter->AppendCasingLines(printVariant);
        detailWriter->AppendCostSummary();
        detailWriter->Close(printVariant);
    }
    // 26. Energy class, Ecodesign, noise.
    WriteLogLine(QStringLiteral("GetPrice: CalcoloClasseEnergetica"));
    CalcoloClasseEnergetica();
    if (ResetEcodesignFlag() != 0) {
        m_bEcoTier2016 = CalcSFPintLimit2016();
        m_bEcoTier2018 = CalcSFPintLimit2018();
    }
    WriteLogLine(QStringLiteral("GetPrice: CalcolaRumore"));
    CalcolaRumore();
    if (m_modoUnita == 0) {
        WriteLogLine(QStringLiteral("GetPrice: CalcolaTempiPerModulo"));
        qv::CalcolaTempiPerModulo(*this);
    }
    // 27.
    WriteLogLine(QStringLiteral("GetPrice: return m_price"));
    m_economicSummary = 0;
    if (ASSEMBLEDUNIT != 0 && s_dealerMode && s_dealerMode()) {
        double internalTotal = 0, externalTotal = 0;
        m_economicSummary = qv::CalcRiepilogoEconomico(*this, nullptr, &internalTotal, &externalTotal, true).toDouble();
    }
    BuildModuleLists();
    return m_price;
}

Currency COffer::GetPriceCatalogo()
{
    // 1. The catalogue price (a Pradel unit, and a Korvin without its plate
    // exchanger, are priced from their items only).
    const bool rowCounts = qv::CatalogueRowCounts(*this);
    m_price = SERIEMAC == 9 || m_prezzoCatalogo < 0 || !rowCounts ? Currency() : Currency::fromDouble(m_prezzoCatalogo);
    m_riepilogo.clear();
    m_distinta.clear();
    // What the unit is made of: the catalogue unit itself, then its items.
    qv::CasingTotalsOf(*this).items.clear();
    m_righeRiepilogo.clear();
    // A summary row as the price counts it: its name, one piece, its amount.
    const auto summaryRow = [this](const QString &name, const Currency &amount, int section = -1) {
        CQuotaLamiera row;
        if (section >= 0)
            row.testi39[2] = QString::number(section);
        row.tipo = 1;
        row.flags54[0] = true;
        row.testi39[0] = name;
        row.costo = amount;
        row.valori = QList<double>(15, 0.0);
        row.valori[14] = 1.0;
        m_righeRiepilogo.append(row);
    };
    if (m_price > Currency()) {
        qv::AddUnitPart(*this, sigla, sigla, 1.0, m_price, m_price, 0, true);
        summaryRow(sigla.trimmed(), m_price);
    }
    // 2. The catalogue items of the unit.
    qv::NumberCatalogueMatches(*this);
    CalcLamieratiSezione(nullptr, 50000, true, QString());
    CalcLamiera(nullptr, -1);
    double lengthA = 0, heightB = 0, weightSum = 0;
    bool ownItem = false; // a Korvin without its exchanger: its item, counted by its mixing box
    m_optionsPrice = Currency();
    const bool english = InterfaceLanguage().GetLanguageName() == QLatin1String("English");
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    // 3. Each priced item.
    for (int i = 0; i < m_lamiere.size(); ++i) {
        CQuotaLamiera &r = m_lamiere[i];
        if (r.tipo == 2 || r.tipo == 6)
            continue;
        m_lamieraCorrente = qint16(i);
        bool enabled = r.testo29.isEmpty() || EvaluateFormula(r.testo29, nullptr) != 0.0;
        if (enabled && SERIEMAC == 10) {
            enabled = false;
            for (CBaseSect *s : std::as_const(m_sezioni)) {
                if (s && (s->m_nTipo == r.valore11 || r.valore11 == 99)
                    && (r.dim1 <= 0 || s->m_nMatchLamiera == r.dim1)) {
                    enabled = true;
                    break;
                }
            }
        }
        r.flags54[0] = enabled;
        if (!enabled || r.codPrezzo.trimmed().isEmpty() || r.codPrezzo.startsWith(QLatin1Char('=')))
            continue;
        QString code = r.codPrezzo;
        if (english && SERIEMAC == 9)
            code += QStringLiteral("_ENG");
        if (!prices.Seek(code) || prices.IsEOF()) {
            // An item the unit takes and the price list does not hold: the
            // unit has no price, and the message names the item's code.
            m_lamieraCorrente = -1;
            PriceMessage(UserText(3430100, QStringLiteral("MISSING PRICE CODE : %1")).arg(code));
            m_price = kPriceFailed;
            m_netPrice = Currency();
            m_optionsPrice = Currency();
            return m_price;
        }
        Currency price = prices.GetPrezzo();
        if (code == QLatin1String("MDP") && ASSEMBLEDUNIT != 0 && MDPDEALER > 0)
            price = DoubleToCurrency(MDPDEALER);
        const double recordWeight = prices.GetDouble(6);
        const QString description = prices.GetString(3);
        const double quantity = r.Pezzi();
        r.testi39[1] = description;
        r.costo = ScaleCurrency(price, quantity);
        // The price row's text names the item when it has one; else the
        // item keeps the name text of its catalogue row.
        if (prices.GetIdTesto() > 0)
            r.idTesto = qint32(prices.GetIdTesto());
        r.valore60 = qint16(prices.GetValore14());
        r.valore61 = 1.0;
        const bool counted = r.testi46[0].trimmed().toDouble() != -1.0;
        if (counted)
            m_optionsPrice += r.costo;
        r.peso = recordWeight > 0 ? recordWeight * quantity : 0.0;
        weightSum += r.peso;
        const double d = prices.GetDouble(8);
        if (TIPOMACTEMPLATE == 1) {
            if (d < 0)
                lengthA += std::abs(d) * quantity;
            else
                heightB += std::abs(d) * quantity;
        } else {
            lengthA += std::abs(d) * quantity;
        }
        elemdistbase e;
        e.idRiga = IDOfferRighe;
        e.codice = r.codPrezzo;
        e.codArt = code;
        e.descrizione = r.testi39[0];
        e.qta = quantity;
        e.prezzo = price;
        e.testo = description;
        e.idDescr = counted ? 367031 : -1;
        e.idDescrCopia = e.idDescr;
        e.tipo = e.tipoCopia = counted ? 367031 : -1;
        e.flag = r.valore60;
        e.molt = 1.0;
        e.nomeSezione = r.idTesto > 0 ? InterfaceLanguage().GetText(r.idTesto) : description;
        m_distinta.append(e);
        qv::AddUnitPart(*this, code, e.nomeSezione, quantity, price, r.costo, r.valore60, counted);
        ownItem = ownItem || (!rowCounts && r.valore11 == 7);
    }
    m_lamieraCorrente = -1;
    // A Korvin without its exchanger is its own item of the size: a size
    // whose items hold none would be priced and measured as its options.
    if (!rowCounts && !ownItem) {
        PriceMessage(UserText(3630001, QStringLiteral("Prezzo non calcolato: la Korvin senza recuperatore di taglia %1 "
                                                      "non ha la sua voce di catalogo (LAMIERATI, KORMIX)"))
                         .arg(QString::number(NumeroMacchina % 1000)));
        m_price = kPriceFailed;
        m_netPrice = Currency();
        m_optionsPrice = Currency();
        return m_price;
    }
    // A ticked option that no item of the size prices would add nothing in
    // silence: the unit has no price, and the message names the option and
    // the item it lacks.
    for (const TickedOption &o : pricedOptionsOf(*this)) {
        if (m_acchrh[o.entry][0] == 0)
            continue;
        const QString token = QStringLiteral("@HRH%1@").arg(o.entry + 1);
        bool itemed = false;
        for (const CQuotaLamiera &r : std::as_const(m_lamiere))
            if (r.tipo != 2 && r.tipo != 6 && r.testo29.contains(token, Qt::CaseInsensitive)) {
                itemed = true;
                break;
            }
        if (itemed)
            continue;
        QString name = text(o.textId).trimmed();
        if (name.isEmpty())
            name = QString::number(o.entry + 1);
        PriceMessage(UserText(3479030, QStringLiteral("Prezzo non calcolato: l'opzione \"%1\" non ha la sua voce "
                                                      "di catalogo (LAMIERATI, %2, taglia %3)"))
                         .arg(name, token, QString::number(NumeroMacchina)));
        m_price = kPriceFailed;
        m_netPrice = Currency();
        m_optionsPrice = Currency();
        return m_price;
    }
    // Sections that price themselves: the humidifiers a Pradel unit takes
    // from its options (their items give weight and length only) and a
    // custom section's typed price. One that cannot be priced fails the
    // unit's price and is named.
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (!s || !((SERIEMAC == 9 && IsHumidifierSection(s)) || s->m_nTipo == 43))
            continue;
        Currency own;
        if (!s->GetPrice(own, 0) || own < Currency()) {
            PriceMessage(SectionPriceFailure(s));
            m_price = kPriceFailed;
            m_netPrice = Currency();
            m_optionsPrice = Currency();
            return m_price;
        }
        m_optionsPrice += own;
        qv::AddSectionItems(*this, int(m_sezioni.indexOf(s)), own);
        summaryRow(CBaseSect::GetTypeName(s, 0), own, int(m_sezioni.indexOf(s)));
    }
    // A custom section's typed length and weight, as an item's.
    {
        const qv::CatalogueItemFigures own = qv::CatalogueOwnSections(*this);
        weightSum += own.weight;
        lengthA += own.length;
        heightB += own.height;
    }
    // 4.-5. Options, weight and size.
    m_price += m_optionsPrice;
    m_weight = m_sectionsWeight = rowCounts ? m_pesoCatalogo : 0.0;
    m_lunghezzaMacchina = int(std::trunc((rowCounts ? m_lunghezzaCatalogo : 0) + lengthA));
    AltezzaMacchina = int(std::trunc(GetAltezzaAt(99) + 2.0 * m_spessorePannello + heightB));
    m_weight += weightSum;
    m_sectionsWeight += weightSum;
    m_pesoTotale = m_weight;
    m_pesoSezioni = m_sectionsWeight;
    // 6. The unit multiplier.
    m_price = ScaleCurrency(m_price, GetMoltiplicatore(0));
    // 7. The offer's extra prices.
    Currency extras;
    for (const ExtraPrezzo &x : std::as_const(m_extraPrezzi))
        extras += x.prezzo * qint64(std::trunc(x.quantita));
    m_price += extras;
    if (extras != Currency()) {
        riepilogo line;
        line.idGruppo = 367035;
        line.importo1 = extras;
        line.conteggio = 1;
        m_riepilogo.append(line);
    }
    // 8. The discount.
    double discount = ScontoCliente != 0 ? ScontoCliente : Sconto;
    if (Sconto > 100) {
        Sconto = 0;
        discount = ScontoCliente != 0 ? ScontoCliente : 0;
    }
    const double net = m_price.toDouble() * (1.0 - discount / 100.0);
    m_netPrice = roundToCents(net);
    // 9. The currency, then the whole-unit rounding (0.05 or more rounds up).
    Currency price = m_netPrice;
    const int listCurrency = int(option("VALUTAPREZZI"));
    if (IDValuta != listCurrency && cambio > 0)
        price = Currency::fromDouble(net / cambio * m_cambioPrezzi);
    m_price = roundToUnits(price + Currency(0, 4500));
    // 10. Face velocities of the catalogue unit.
    const double area = m_coeffUnit[16];
    m_velCatalogoMandata = area > 0 ? GetPortataAt(99) / area / 3600.0 : 0.0;
    m_velCatalogoRipresa = area > 0 ? GetPortataAt(-1) / area / 3600.0 : 0.0;
    // 11. The noise of the catalogue lines that have one.
    if (SERIEMAC != 9 && SERIEMAC != 10)
        CalcolaRumore();
    return m_price;
}
