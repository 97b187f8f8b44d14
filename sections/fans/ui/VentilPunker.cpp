// PUNKER fans on the fan page: the maker's catalogue library searched once
// for the duty point; every fan found is kept when the installation's fan
// table lists an active motor strong enough for it.

#include "sections/fans/ui/VentilView.h"
#include "core/Language.h"

#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "makers/fan/FanLibraries.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/fans/FanCatalogue.h"
#include "sections/fans/FanMakerLibraries.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <vector>
#include <cmath>
#include <memory>

namespace {

QString wide(const unsigned short *text)
{
    qsizetype n = 0;
    while (n < QVFAN_PUNKER_TEXT && text[n])
        ++n;
    return QString(reinterpret_cast<const QChar *>(text), n);
}

QString cut(const QString &text, int width) { return QString::fromLatin1(text.toLatin1().left(width)); }

} // namespace

int CVentilView::PunkerDiameter(const QString &name)
{
    // The digits after the first blank, four at most: "PLF 450" 450,
    // "PLF 1000" 1000, and "PLF 1120" 1120 too (three characters alone
    // would read 112 there).
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return 0;
    qsizetype end = blank + 1;
    while (end < name.size() && end - blank - 1 < 4 && name.at(end).isDigit())
        ++end;
    return name.mid(blank + 1, end - blank - 1).toInt();
}

bool CVentilView::SelectPunker()
{
    CVentMandata *v = m_pVent;
    qv::FanMakerLibrary *lib = qv::FanMakerLibrary::Get(QStringLiteral("punker"));
    auto open = lib ? reinterpret_cast<QvPunkerOpenFn>(lib->Entry(QVFAN_PUNKER_OPEN)) : nullptr;
    auto search = lib ? reinterpret_cast<QvPunkerSearchFn>(lib->Entry(QVFAN_PUNKER_SEARCH)) : nullptr;
    auto data = lib ? reinterpret_cast<QvPunkerFanDataFn>(lib->Entry(QVFAN_PUNKER_FAN_DATA)) : nullptr;
    auto octaves = lib ? reinterpret_cast<QvPunkerOctavesFn>(lib->Entry(QVFAN_PUNKER_OCTAVES)) : nullptr;
    const QString folder = QStringLiteral(".\\");
    if (!open || !search || !data || !octaves || open(reinterpret_cast<const unsigned short *>(folder.utf16())) != 0) {
        qv::MessageBox(qv::UiText(3471030, QStringLiteral("Catalogo PUNKER non trovato")), CBaseSect::GetTypeName(v, 0), MB_OK);
        setMessage(qv::UiText(3471030, QStringLiteral("Catalogo PUNKER non trovato")));
        return false;
    }
    COffer *o = v->m_pOffer;
    const double altitude = o ? std::clamp(o->ALTITUDINE, -500.0, 6000.0) : 0.0;
    const double airPressure = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    const double density = airPressure / ((v->TEMPERATURA + 273.15) * 287.0);
    const double flow = v->PORTATA * v->PERC / 100.0;
    int count = 0;
    search(flow, v->PRESSS, 0.0, 0.0, 5000.0, density, 0.0, 2000.0, 0.0, 2000.0, 0.0, 0, 0, 10, 0, 0, 1, 1, 0, 0.1, &count);
    count = std::clamp(count, 0, 1000);
    // The fans' table rows, read once while the database stays the same;
    // for this search by their fan code (a row without a code or a power
    // is no motor of any fan), each code's rows in the table's order.
    struct MotorRow {
        double power;
        int activity;
    };
    QHash<QString, std::vector<MotorRow>> motorsByCode;
    for (const QSqlRecord &row : qv::GebhardtTableRows()) {
        const QVariant code = row.value(1), power = row.value(2);
        if (code.isNull() || power.isNull())
            continue;
        motorsByCode[code.toString()].push_back({power.toDouble(), row.value(9).toInt()});
    }
    for (int i = 0; i < count; ++i) {
        auto r = std::make_unique<RISVENT>();
        unsigned short text1[QVFAN_PUNKER_TEXT] = {}, text3[QVFAN_PUNKER_TEXT] = {}, text4[QVFAN_PUNKER_TEXT] = {};
        unsigned short scratch[QVFAN_PUNKER_TEXT] = {};
        double unused1 = 0, unused2 = 0, speed = 0, absorbed = 0, motor = 0, outletA = 0, inletA = 0;
        int unused3 = 0;
        data(i, text1, scratch, text3, scratch, scratch, scratch, scratch, text1, text4, &unused1, &unused2, &r->pTotale,
             &r->sound4, &r->sound2, &speed, &absorbed, &motor, &r->rendStatico, &r->rendTotale, &outletA, &inletA,
             &unused3);
        // The A-weighted levels at the outlet and the inlet.
        r->sound1 = std::isfinite(outletA) ? outletA : 0.0;
        r->sound3 = std::isfinite(inletA) ? inletA : 0.0;
        if (r->sound2 == 0)
            r->sound2 = r->sound4;
        r->speed = std::isfinite(speed) ? int(speed) : 0;
        r->potenzaAsse = std::isfinite(absorbed) ? absorbed / 1000.0 : 0.0;
        r->maxSpeed = 5000;
        r->potenzaMaxMotore = double(float(motor / 1000.0));
        r->pDinamica = r->pTotale - v->PRESSS;
        r->pStatica = v->PRESSS;
        const QString name = wide(text1);
        r->codice = cut(name, 31);
        r->descrizione = cut(name, 15);
        r->descrizione2 = cut(name, 25);
        r->sizeText = cut(wide(text3), 9);
        r->numVent = v->NVENTWALL;
        // An active motor of the fan's table rows above the power it needs.
        const double needed = std::round(RequiredMotorPower(r->potenzaAsse, v->incrpotenza) * 100.0) / 100.0;
        // Of the rows above that power, those of the first activity value.
        const QString code = r->codice.trimmed();
        bool group = false;
        int activity = 0;
        double least = 0, most = 0;
        const auto motors = motorsByCode.constFind(code);
        if (motors != motorsByCode.cend())
            for (const MotorRow &row : motors.value()) {
                if (row.power <= needed)
                    continue;
                if (!group || row.activity < activity) {
                    group = true;
                    activity = row.activity;
                    least = most = row.power;
                } else if (row.activity == activity) {
                    least = std::min(least, row.power);
                    most = std::max(most, row.power);
                }
            }
        if (!group)
            continue;
        r->motorPower = least;
        r->potenzaMaxMotore = most;
        r->DIAM = PunkerDiameter(name);
        double bands[QVFAN_PUNKER_BANDS] = {};
        int status = 0;
        unsigned short buffer[QVFAN_PUNKER_TEXT] = {};
        octaves(i, -1, &status, buffer, bands);
        for (int b = 0; b < 8; ++b)
            r->spettro1[b] = std::isfinite(bands[b]) ? bands[b] : 0.0;
        r->valoreControllo = i;
        // A catalogue unit keeps its catalogue fan's section length.
        if (qv::IsOtherMakersFanOfAnotherLength(*v, *r))
            continue;
        m_candidates.push_back(std::move(r));
    }
    return true;
}
