// COMEFRI fans on the fan page: the maker's calculation library asked with
// the series key of the fan's construction, its candidate records read one by
// one in the page's 1240-byte layout and kept by their size texts; the
// motors the library allows for a plug fan; the 2015 efficiency check of a
// fan with its motor; and the fan's weight from the maker's fan data file.

#include "sections/fans/ui/VentilView.h"
#include "sections/fans/FanCatalogue.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "makers/fan/FanLibraries.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/fans/FanMakerLibraries.h"

#include <QComboBox>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Copies the bytes instead of casting the pointer because the record is packed: the doubles at 188
// or 212 are not on an 8-byte boundary. The caller has to keep offset plus the size of T inside
// the buffer.
template <class T> T at(const unsigned char *rec, int offset)
{
    T v{};
    std::memcpy(&v, rec + offset, sizeof v);
    return v;
}
// The type of v decides how many bytes are written, so 32-bit fields are written with put<qint32>.
template <class T> void put(unsigned char *rec, int offset, T v) { std::memcpy(rec + offset, &v, sizeof v); }
double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }

// A text that fills its whole field has no closing zero; the length is therefore capped at the
// field size.
QString textAt(const unsigned char *rec, int offset, int size)
{
    const char *p = reinterpret_cast<const char *>(rec + offset);
    return QString::fromLatin1(p, qsizetype(strnlen(p, size_t(size))));
}
// Clears the field first so that no old bytes stay behind a shorter text, then copies at most size
// - 1 bytes to leave a closing zero: a 32-byte field holds 31 characters.
void putText(unsigned char *rec, int offset, int size, const QString &text)
{
    std::memset(rec + offset, 0, size_t(size));
    const QByteArray b = text.toLatin1();
    std::memcpy(rec + offset, b.constData(), size_t(std::min<qsizetype>(b.size(), size - 1)));
}

// The unit's air pressure (Pa) at its altitude, standard atmosphere.
double airPressureOf(const COffer *o)
{
    // Without an offer the altitude is sea level. The clamp keeps the base of the power below
    // positive. At 1000 m the result is about 89,875 Pa.
    const double altitude = o ? std::clamp(o->ALTITUDINE, -500.0, 6000.0) : 0.0;
    return 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
}

// Callers test the result for null before they ask it for an entry point.
qv::FanMakerLibrary *comefri() { return qv::FanMakerLibrary::Get(QStringLiteral("aeobb32")); }

} // namespace

// Reads one library record into a candidate by fixed byte offsets. The doubles pass through
// finiteOr0, so a NaN or an infinity arrives as 0. The offsets shared with ComefriCandidateRecord
// have to stay the same in both methods.
void CVentilView::ComefriRecordToCandidate(const unsigned char *rec, RISVENT &r)
{
    r.codice = textAt(rec, 0, 32);
    r.descrizione = textAt(rec, 32, 16);
    r.sizeText = textAt(rec, 48, 10);
    r.descrizione2 = textAt(rec, 58, 26);
    r.variante = textAt(rec, 84, 4);
    r.maxSpeed = at<qint32>(rec, 96);
    r.speed = at<qint32>(rec, 100);
    r.ergYear = at<qint32>(rec, 104);
    r.DIAM = at<qint32>(rec, 112);
    r.rendTotale = finiteOr0(at<double>(rec, 136));
    r.rendStatico = finiteOr0(at<double>(rec, 144));
    r.rend3 = finiteOr0(at<double>(rec, 168));
    r.potenzaAsse = finiteOr0(at<double>(rec, 188));
    r.potenzaMaxMotore = finiteOr0(at<double>(rec, 212));
    r.pTotale = finiteOr0(at<double>(rec, 228));
    r.pStatica = finiteOr0(at<double>(rec, 236));
    r.pDinamica = finiteOr0(at<double>(rec, 244));
    r.velocita = finiteOr0(at<double>(rec, 276));
    r.sound1 = finiteOr0(at<double>(rec, 292));
    r.sound3 = finiteOr0(at<double>(rec, 316));
    r.sound4 = finiteOr0(at<double>(rec, 324));
    r.sound5 = finiteOr0(at<double>(rec, 348));
    r.sound2 = finiteOr0(at<double>(rec, 356));
    // Each spectrum is eight doubles in a row, one per band: band 3 of the first one is at 380 + 8
    // x 3 = 404.
    for (int b = 0; b < 8; ++b) {
        r.spettro2Comefri[b] = finiteOr0(at<double>(rec, 380 + 8 * b));
        r.spettro1Comefri[b] = finiteOr0(at<double>(rec, 444 + 8 * b));
        r.spettro1[b] = finiteOr0(at<double>(rec, 508 + 8 * b));
        r.spettro2[b] = finiteOr0(at<double>(rec, 636 + 8 * b));
    }
    r.potenzaElettrica = finiteOr0(at<double>(rec, 708));
    r.dimensione1 = finiteOr0(at<double>(rec, 764));
    r.dimensione2 = finiteOr0(at<double>(rec, 772));
    r.motorPower = finiteOr0(at<double>(rec, 796));
    // A count of 0 or one that is not finite becomes one fan.
    r.numVent = std::max(1.0, finiteOr0(at<double>(rec, 924)));
}

// The way back from a candidate to a record, used for the efficiency check. Only the fields
// written here are filled; the others, such as the sound values, the spectra and the electrical
// power, stay zero.
QByteArray CVentilView::ComefriCandidateRecord(const RISVENT &r)
{
    QByteArray bytes(QVFAN_COMEFRI_RECORD, '\0');
    auto *rec = reinterpret_cast<unsigned char *>(bytes.data());
    putText(rec, 0, 32, r.codice);
    putText(rec, 32, 16, r.descrizione);
    putText(rec, 48, 10, r.sizeText);
    putText(rec, 58, 26, r.descrizione2);
    // The variant may use all four bytes of its field, while putText would cut it to three. The
    // buffer is already zeroed, so a shorter variant still ends in zeros.
    const QByteArray variant = r.variante.toLatin1().left(4);
    std::memcpy(rec + 84, variant.constData(), size_t(variant.size()));
    put<qint32>(rec, 96, r.maxSpeed);
    put<qint32>(rec, 100, r.speed);
    put<qint32>(rec, 104, r.ergYear);
    put<qint32>(rec, 112, r.DIAM);
    put(rec, 136, r.rendTotale);
    put(rec, 144, r.rendStatico);
    put(rec, 168, r.rend3);
    put(rec, 188, r.potenzaAsse);
    put(rec, 212, r.potenzaMaxMotore);
    put(rec, 228, r.pTotale);
    put(rec, 236, r.pStatica);
    put(rec, 244, r.pDinamica);
    put(rec, 924, r.numVent);
    return bytes;
}

// Decides whether a library record becomes a candidate. Construction 147 lists what is accepted;
// the others list what is refused, so there an unknown size text passes. previousSize is carried
// from record to record by the caller and is used only for construction 147.
bool CVentilView::KeepsComefriRecord(int construction, int series, const RISVENT &r, bool keepSameSize, int &previousSize)
{
    const QString s = r.sizeText.trimmed();
    if (construction == 147) {
        if (r.DIAM == previousSize && !keepSameSize)
            return false;
        // Series 0 takes exactly the size text "R"; series 1 and 2 take any text but "B". The
        // model text has to hold the series' own letters too, which separates series 0 and 2, both
        // asked under the key TPF.
        const bool keep = (s == QLatin1String("R") && series == 0 && r.descrizione2.contains(QLatin1String("THLZ")))
                          || (s != QLatin1String("B") && series == 2 && r.descrizione2.contains(QLatin1String("VTZ")))
                          || (s != QLatin1String("B") && series == 1 && r.descrizione2.contains(QLatin1String("NTHZ")));
        // Only a kept record sets the size, so a refused one does not block the next of the same
        // diameter. Of three records of 400, the first refused and the second kept, the third is
        // dropped unless keepSameSize is set.
        if (keep)
            previousSize = r.DIAM;
        return keep;
    }
    const auto is = [&s](const char *t) { return s == QLatin1String(t); };
    // Most texts belong to one series: "T1" needs series 2, "T2" needs series 1. "T" also needs a
    // diameter of 710 or more, so 630 is refused and 710 kept. A diameter of 1260 still passes.
    if ((is("R") && series != 0) || (is("T") && (series != 2 || r.DIAM < 710)) || is("-") || (is("T1") && series != 2)
        || (is("T2L") && series != 1) || is("B") || (is("T2") && series != 1) || is("CL1") || is("CL2")
        || (is("S4CL1") && series != 2) || (is("S4CL2") && series != 1) || (is("S4") && series != 0)
        || (is("S4GAL") && construction == 507) || r.DIAM > 1260)
        return false;
    return true;
}

// Asks the library for the fans of the duty point and appends the accepted ones to m_candidates.
// False means that the library or an entry point is unavailable, or that the library answered with
// an error; a search that keeps nothing still returns true.
bool CVentilView::SelectComefri(int keepSameSize)
{
    CVentMandata *v = m_pVent;
    qv::FanMakerLibrary *lib = comefri();
    auto select = lib ? reinterpret_cast<QvComefriSelectFn>(lib->Entry(QVFAN_COMEFRI_SELECT)) : nullptr;
    auto record = lib ? reinterpret_cast<QvComefriRecordFn>(lib->Entry(QVFAN_COMEFRI_RECORD_OF)) : nullptr;
    if (!select || !record)
        return makerNotAvailable();
    const int k = v->GetValAccessorio(51);
    QString key = v->ATEX == 1 ? QStringLiteral("TLB") : QStringLiteral("TLZ");
    if (k == 147)
        key = v->SERIE == 1 ? (v->ATEX == 1 ? QStringLiteral("NTB") : QStringLiteral("NTH")) : QStringLiteral("TPF");
    else if (k == 507)
        key = QStringLiteral("NPA");
    else if (k == 508)
        key = v->ATEX == 1 ? QStringLiteral("TZB") : QStringLiteral("TZF");
    // The option is a lower limit: a margin already above it is left as it is.
    const double least = opt("COMEFRI_MIN_MOTMARGIN");
    if (least > v->incrpotenza) {
        v->incrpotenza = least;
        DoDataExchange(false);
    }
    const double pressure = airPressureOf(v->m_pOffer);
    // Plug fans are asked in three families, one after the other.
    const QStringList keys = k == 507 ? QStringList{key, QStringLiteral("NPL"), QStringLiteral("PTE")} : QStringList{key};
    int previousSize = -1;
    for (const QString &series : keys) {
        // The request starts zeroed for each series key, so the bytes not set below are zero in
        // each call.
        unsigned char request[QVFAN_COMEFRI_REQUEST] = {};
        // The library is asked for one fan's share of the flow: 10,000 at PERC 50 asks for 5,000.
        put(request, 0, v->PORTATA * v->PERC / 100.0);
        put(request, 8, v->PRESSS);
        put(request, 16, pressure / (287.0 * (v->TEMPERATURA + 288.15)));
        put(request, 24, pressure / 84134.04999999999);
        put<qint32>(request, 36, k == 507 ? 1 : (v->GetOutletFlag() ? 1 : 0));
        putText(request, 79, 5, series);
        const int count = select(request);
        // A negative count is an error code. It ends the search at once, without asking the
        // remaining keys, and candidates added for earlier keys stay in the list.
        if (count < 0) {
            const QString message = QString::asprintf("Errore %ld", long(count));
            qv::MessageBox(message, CBaseSect::GetTypeName(v, 0), MB_OK);
            setMessage(message);
            return false;
        }
        for (int i = 0; i < std::min(count, 1000); ++i) {
            // A fresh zeroed buffer per record keeps one record's bytes out of the next.
            unsigned char rec[QVFAN_COMEFRI_RECORD] = {};
            // A record that cannot be read is skipped and does not end the loop.
            if (record(rec, i) != 0)
                continue;
            auto r = std::make_unique<RISVENT>();
            ComefriRecordToCandidate(rec, *r);
            if (!KeepsComefriRecord(k, v->SERIE, *r, keepSameSize != 0, previousSize))
                continue;
            // A catalogue unit keeps its catalogue fan's section length (the
            // price list's test, which asks for every fan, excepted).
            if (keepSameSize == 0 && qv::IsOtherMakersFanOfAnotherLength(*v, *r))
                continue;
            m_candidates.push_back(std::move(r));
        }
    }
    return true;
}

// Sets fan.ergYear to 2015 or 0 from the library's check of the fan with the section's current
// motor. With refresh set, it also rewrites the fan's cell in the results grid.
void CVentilView::CheckComefriMotor(RISVENT &fan, bool refresh)
{
    CVentMandata *v = m_pVent;
    if (!v || v->marca != CVentMandata::Comefri)
        return;
    qv::FanMakerLibrary *lib = comefri();
    auto check = lib ? reinterpret_cast<QvComefriCheckFn>(lib->Entry(QVFAN_COMEFRI_CHECK)) : nullptr;
    // Reset first, so without the library or without a motor the year stays 0.
    fan.ergYear = 0;
    const infoMotore &m = v->DATIMOTORE;
    if (check && m.IDMOTORE >= 0) {
        const bool inverter = v->GetValAccessorio(183) == 486;
        // The third motor efficiency is withheld for a housed fan on an inverter, the same case in
        // which w is false and the answer is read from offset 68 instead of 72.
        const double e3 = (v->TIPOPALE != 3 && inverter) ? 0.0 : m.rend3 * 100.0;
        const bool w = !inverter || v->TIPOPALE == 3;
        // Held in a local variable because the library gets a pointer into its bytes, which have
        // to outlive the call.
        QByteArray record = ComefriCandidateRecord(fan);
        unsigned char scratch[QVFAN_COMEFRI_RECORD] = {};
        unsigned char b1[QVFAN_COMEFRI_CHECK_BLOCK] = {}, b2[QVFAN_COMEFRI_CHECK_BLOCK] = {},
                      b3[QVFAN_COMEFRI_CHECK_BLOCK] = {};
        int values[15] = {};
        double overall = 0;
        // The motor efficiencies are stored as fractions and passed as percent: 0.9 would go over
        // as 90.
        check(reinterpret_cast<const unsigned char *>(record.constData()), scratch, m.rend1 * 100.0, 0.9, e3,
              m.rend1 * 100.0, v->TIPOPALE == 3 ? 2 : 1, fan.speed, 0, 0, m.KW, &overall, b1, b2, b3, values);
        fan.ergYear = at<qint32>(b2, w ? 72 : 68) == 1 ? 2015 : 0;
    }
    // SELPOS counts from 1 here, so the grid row is SELPOS - 1, and 0 means no row. The grid takes
    // ownership of the new item and deletes the one it replaces.
    if (refresh && v->SELPOS >= 1 && m_results->rowCount() >= v->SELPOS && m_results->columnCount() > ColErp)
        m_results->setItem(v->SELPOS - 1, ColErp, new QTableWidgetItem(ErpYearText(fan.ergYear)));
}

// Fills m_motors with motors of the given make that the maker allows for the chosen fan, then sets
// and locks the motor box. The type found from the speed serves only that box; it does not filter
// the motors.
void CVentilView::SelectComefriMotor(int make)
{
    CVentMandata *v = m_pVent;
    const int n = v->DATIVENT.speed;
    const int c = GetPoleCode(n, make);
    int type = 1;
    if (c == -5) {
        v->TESTOVENT = UserText(3479003, QStringLiteral("Motor info not found"));
        v->DATIMOTORE.IDMOTORE = -1;
    } else if (c >= 0 && c <= 3) {
        type = c;
    } else {
        // With no usable pole code the speed decides: 2900 gives type 0, 1450 type 1 and 900 type
        // 2.
        type = n >= 2560 ? 0 : n >= 1060 ? 1 : 2;
    }
    DoDataExchange(false);
    // The motors the maker allows for the fan, strong enough and within its largest.
    struct Allowed {
        QString code, poles;
        double kw;
    };
    QList<Allowed> allowed;
    qv::FanMakerLibrary *lib = comefri();
    auto motors = lib ? reinterpret_cast<QvComefriMotorsFn>(lib->Entry(QVFAN_COMEFRI_MOTORS_OF)) : nullptr;
    if (motors) {
        // Zeroed, so a call that writes nothing leaves a count of 0.
        QByteArray block(QVFAN_COMEFRI_MOTOR_BLOCK, '\0');
        auto *b = reinterpret_cast<unsigned char *>(block.data());
        const QByteArray model = v->DATIVENT.codice.toLatin1().left(31);
        motors(model.constData(), b);
        // The clamp keeps the loop from reading more entries than the block is meant to hold,
        // whatever count comes back.
        const int count = std::clamp(at<qint32>(b, 0), 0, QVFAN_COMEFRI_MOTORS);
        // With a margin of 15 percent and 4 kW at the shaft, 4.6 kW is needed: a 4 kW motor is
        // refused and a 5.5 kW one passes if the fan's largest motor allows it.
        const double needed = (1.0 + v->incrpotenza / 100.0) * v->DATIVENT.potenzaAsse;
        for (int i = 0; i < count; ++i) {
            // The entries follow the 4-byte count directly.
            const unsigned char *e = b + 4 + i * QVFAN_COMEFRI_MOTOR_ENTRY;
            const double kw = double(at<float>(e, 48));
            const QString poles = textAt(e, 52, 64).trimmed();
            // Written as a negated comparison so that a NaN power is refused as well. The small
            // allowance is for the float: 2.2 reads back as about 2.20000005 and still passes a
            // limit of 2.2.
            if (!(kw > needed) || kw > v->DATIVENT.potenzaMaxMotore + 1e-6)
                continue;
            // Entries of equal power and poles are taken once, with the code of the first.
            const bool twin = std::any_of(allowed.begin(), allowed.end(), [&](const Allowed &a) {
                return a.poles.toInt() == poles.toInt() && std::fabs(a.kw - kw) < 1e-6;
            });
            if (!twin)
                allowed.append({textAt(e, 31, 17).trimmed(), poles, kw});
        }
    }
    // Emptied before the early return, so the motors of an earlier fan do not stay in the list.
    m_motors.clear();
    if (allowed.isEmpty()) {
        v->TESTOVENT = UserText(3479003, QStringLiteral("Motor info not found"));
        v->DATIMOTORE.IDMOTORE = -1;
        return;
    }
    // The table's motors of those powers and poles, one per pole text.
    QString where;
    // One bracketed group of four placeholders per allowed motor, joined by OR. The values are
    // bound below in the same order, so the two loops have to change together.
    for (int i = 0; i < allowed.size(); ++i)
        where += QStringLiteral("%1(KW >= ? AND KW <= ? AND POLI = ? AND DITTA = ? AND ATTIVO <> 0)")
                     .arg(i ? QStringLiteral(" OR ") : QString());
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    if (q.prepare(qv::sqlFor(q, QStringLiteral("SELECT MOTORI.* FROM MOTORI WHERE (%1) ORDER BY DITTA,POLI,KW").arg(where)))) {
        for (const Allowed &a : allowed) {
            // The power is matched within a window because it came from a float: 5.5 looks for
            // 5.495 to 5.505.
            const double kw = std::round(a.kw * 100.0) / 100.0;
            q.addBindValue(kw - 0.005);
            q.addBindValue(kw + 0.005);
            q.addBindValue(a.poles);
            q.addBindValue(make);
        }
        QString current;
        bool first = true;
        if (q.exec())
            while (q.next()) {
                bool slide = true;
                infoMotore m = MotorOfRow(q.record(), make, slide);
                // The rows come sorted by poles and then power, so the first row of a pole text is
                // its smallest motor: of 5.5 and 7.5 kW with equal poles, 5.5 stays. The first
                // flag is needed because current starts empty, which a row's pole text could
                // equal.
                if (!first && m.POLI == current)
                    continue;
                // When MotorOfRow clears slide, this row and the ones after it are left out.
                if (!slide)
                    break;
                // The motor takes the maker's code. Both powers are rounded to two decimals, since
                // a float 2.2 and the table's 2.2 would not compare equal as doubles.
                for (const Allowed &a : allowed)
                    if (a.poles.compare(m.POLI, Qt::CaseInsensitive) == 0
                        && std::round(a.kw * 100.0) / 100.0 == std::round(m.KW * 100.0) / 100.0)
                        m.codice = a.code;
                m_motors.append(m);
                current = m.POLI;
                first = false;
            }
    }
    const int item = m_motor->findData(type);
    if (item >= 0)
        m_motor->setCurrentIndex(item);
    m_motor->setEnabled(false);
    // The motor list and the type are in place before OnMotorTypeChanged runs.
    v->DATIMOTORE.MOTORE = type;
    OnMotorTypeChanged();
}

// Looks up the weight by fan model and motor frame. It returns 0 when the folder name, the file, a
// matching row or a usable weight is lacking, so 0 means unknown.
double CVentilView::ComefriFanWeight(const QString &model, const QString &motorCode)
{
    // The series folder is the model's first three characters ("TE " is PTE's).
    QString folder = model.left(3);
    if (folder == QLatin1String("TE "))
        folder = QStringLiteral("PTE");
    // Only a plain folder name below the installation's data folder.
    if (folder.size() != 3 || !std::all_of(folder.begin(), folder.end(), [](QChar ch) { return ch.isLetterOrNumber(); }))
        return 0;
    QFile file(qv::dataRoot() + QStringLiteral("/database/") + folder + QStringLiteral("/fsw.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The motor frame: the leading number of the motor code ("112MT" is 112).
    qsizetype digits = 0;
    while (digits < motorCode.size() && motorCode.at(digits).isDigit())
        ++digits;
    // The sizes looked up in turn: the frame number, then for the motor codes
    // whose data rows may carry the frame with its length letter ("112MT"
    // as "112M", "100LA" and "100LB" as "100L") that shortened code.
    QStringList sizes{QString::number(motorCode.left(digits).toLong())};
    // "112MT" is looked up as "112" and then "112M"; a code without leading digits is looked up as
    // "0".
    const QString code = motorCode.trimmed().toUpper();
    if (code == QLatin1String("112MT"))
        sizes << QStringLiteral("112M");
    else if (code == QLatin1String("100LB") || code == QLatin1String("100LA"))
        sizes << QStringLiteral("100L");
    struct Row {
        QString size;
        double weight;
    };
    QList<Row> rows;
    QXmlStreamReader xml(&file);
    // A damaged file also ends this loop, since the reader is at its end after an error; the rows
    // read before it are still used.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("row"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // The model has to match exactly, including case. The size is copied to a QString because
        // the attribute values do not outlive this pass of the loop.
        if (a.value(QLatin1String("t_codven")) == model)
            rows.append({a.value(QLatin1String("t_tagcat")).toString(), a.value(QLatin1String("t_pesfan")).toDouble()});
    }
    // The sizes form the outer loop, so a row for the plain frame number wins over one with the
    // length letter, whatever their order in the file. The first match decides, even when its
    // weight is unusable and gives 0.
    for (const QString &size : sizes)
        for (const Row &r : rows)
            if (r.size.compare(size, Qt::CaseInsensitive) == 0)
                return std::isfinite(r.weight) && r.weight > 0 ? r.weight : 0.0;
    return 0;
}

// Fills the result row's dimension cells and price from the library and, for a plug fan, the
// section's ALTVENT. When the dimensions cannot be had it shows a message and returns false before
// changing any of them.
bool CVentilView::ComefriDimensions(const RISVENT &c, std::array<QString, ColumnCount> &cells)
{
    CVentMandata *v = m_pVent;
    qv::FanMakerLibrary *lib = comefri();
    auto dimensions = lib ? reinterpret_cast<QvComefriDimensionsFn>(lib->Entry(QVFAN_COMEFRI_DIMENSIONS_OF)) : nullptr;
    auto price = lib ? reinterpret_cast<QvComefriPriceFn>(lib->Entry(QVFAN_COMEFRI_PRICE)) : nullptr;
    const bool plug = v->TIPOPALE == 3;
    std::vector<unsigned char> block(QVFAN_COMEFRI_DIMENSION_BLOCK, 0);
    const QByteArray model = c.codice.trimmed().toLatin1().left(31);
    // A missing library or entry point counts as error -1 and takes the same path as a failed
    // lookup.
    const int error = dimensions ? dimensions(model.constData(), "PR2005", plug ? "LG" : "RD0", "mm", block.data()) : -1;
    if (error != 0) {
        qv::MessageBox(UserText(3534001, QStringLiteral("Dati del ventilatore non trovati - Err %1")).arg(error),
                       CBaseSect::GetTypeName(v, 0), MB_OK);
        return false;
    }
    const auto set = [&cells](int column, const QString &t) { cells[size_t(column)] = t; };
    if (plug) {
        // The outlet height of a plug fan by its wheel; the last step reached wins.
        const int d = c.DIAM;
        const std::pair<int, int> steps[] = {{250, 215}, {315, 270}, {400, 335}, {500, 335},
                                             {560, 433}, {710, 543}, {900, 574}, {1000, 810}};
        if (d > 0 && d < 251)
            v->ALTVENT = 172;
        // The limits are exclusive: a wheel of 400 gets 270 from the step at 315, and only one
        // above 400 gets 335. Up to 250 the 172 set above stays.
        for (const auto &[above, height] : steps)
            if (d > above)
                v->ALTVENT = height;
        set(14, QString::number(d));
    }
    // The block begins with the count, and the entries start at byte 8, each with its letter in
    // the first 8 bytes and its value as a double after them.
    const int count = std::clamp(at<std::int32_t>(block.data(), 0), 0, QVFAN_COMEFRI_DIMENSIONS);
    for (int k = 0; k < count; ++k) {
        const unsigned char *e = block.data() + 8 + k * QVFAN_COMEFRI_DIMENSION_ENTRY;
        const QString letter = QString::fromLatin1(reinterpret_cast<const char *>(e), qsizetype(strnlen(reinterpret_cast<const char *>(e), 8)));
        const double value = at<double>(e, 8);
        // A value that is not finite leaves its cell as it was.
        if (!std::isfinite(value))
            continue;
        const QString text = QString::asprintf("%.0f", value);
        // The letters are case-sensitive, and some count only for plug or only for housed fans.
        // Several share a column, so a later entry overwrites an earlier one: "e" of 335 writes
        // "335x335" over the diameter put in column 14. The letter with the byte f8 is written as
        // two joined literals, because the d would otherwise be read as part of the hex number.
        if (letter == QLatin1String("a") || letter == QLatin1String("D"))
            set(15, text);
        else if (letter == QLatin1String("b") || letter == QLatin1String("B"))
            set(29, text);
        else if (letter == QLatin1String("e") || (plug && letter == QLatin1String("K")))
            set(14, text + QLatin1Char('x') + text);
        else if (letter == QString::fromLatin1("\xf8" "d"))
            set(12, text);
        else if (plug && letter == QLatin1String("L")) {
            set(21, text);
            set(20, text);
        } else if (letter == QLatin1String("c"))
            set(17, text);
        else if (plug && letter == QLatin1String("R"))
            set(13, text);
        else if (letter == QLatin1String("n"))
            set(21, text);
        else if (letter == QLatin1String("q1"))
            set(22, text);
        else if (letter == QLatin1String("f"))
            set(23, text);
        else if (!plug && letter == QLatin1String("p"))
            set(20, text);
        else if (letter == QLatin1String("j"))
            set(24, text);
    }
    // The model's base price for a housed fan; a plug fan has none here.
    double base = 0;
    // The price function is not called for construction 507. Cents are cut off, not rounded:
    // 1234.80 is shown as 1234. A failed call or a price of zero shows "0", so the cell is filled
    // in both cases.
    if (v->GetValAccessorio(51) != 507 && price && price(model.constData(), "PRBASE", "EUR", &base) == 0
        && std::isfinite(base) && base > 0)
        set(10, QString::number(std::trunc(base), 'f', 0));
    else
        set(10, QStringLiteral("0"));
    return true;
}
