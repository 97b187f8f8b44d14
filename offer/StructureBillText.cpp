// The bill of the unit's casing structure as text rows of a grid: per
// transport module its sizes and weight, frame profiles, the omega profiles
// and panels of each wall, the base pieces; then the unit's profile list,
// the panel cut list and the totals of corner and omega profile with their
// waste. The internal price detail appends it on a page of its own.

#include "offer/PriceDetail.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "offer/UnitSmallOps.h"

#include <cmath>

namespace {

QString text(int id, const QString &fallback = {})
{
    const QString t = InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() ? fallback : t;
}

QString trimmed(double value, int decimals) { return FormatTrimmedNumber(value, decimals); }

// Appends text rows below a starting row of the grid.
class RowWriter {
public:
    RowWriter(qv::PrintGrid &grid, int after) : g(grid), m_last(after) {}

    int add(int col, const QString &value, bool bold = false)
    {
        g.insertRows(m_last, 1);
        ++m_last;
        if (!value.isEmpty() || bold) {
            g.setText(m_last, col, value);
            if (bold)
                g.cellRef(m_last, col).bold = true;
        }
        return m_last;
    }
    void empty(int count)
    {
        for (int i = 0; i < count; ++i)
            add(3, QString());
    }
    void set(int row, int col, const QString &value) { g.setText(row, col, value); }
    qv::PrintGrid &g;
    int m_last;
};

} // namespace

namespace qv {

bool FillStructureBill(COffer &unit, PrintGrid &grid, int lastRow, bool singleUnit)
{
    if (lastRow < 0)
        lastRow = 0;
    if (lastRow > grid.rowCount())
        lastRow = grid.rowCount();
    if (grid.colCount() < 30)
        grid.setColCount(std::max(grid.colCount(), kDetailColumns));
    // The identical units of the row (NMACCHINE; a row without a count is
    // one unit).
    const int copies = std::max<int>(1, unit.NMACCHINE);
    const int n = singleUnit ? 1 : copies;
    RowWriter w(grid, lastRow);

    // 1. Heading with the offer and the unit.
    w.add(3, QString());
    const QString date = unit.DataOfferta.isValid() ? unit.DataOfferta.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    const int heading = w.add(3, text(70650), true);
    grid.cellRef(heading, 3).pointSize = 9.0;
    w.set(heading, 20,
          QStringLiteral("Offer %1 / %2  %3   %4").arg(unit.m_numeroOfferta, date, unit.Riferimento, unit.RIFERIMENTO));

    const QString materialText = GetNomeMateriale(unit.Viteria);
    const double reduction = unit.GetRiduzioneProfiloAngolo(0);

    // 2. The transport modules.
    for (int i = 0; i < unit.m_moduli.size(); ++i) {
        const infoPannelliSezione &m = unit.m_moduli.at(i);
        if (!m.inUso)
            continue;
        const QChar letter = i < 26 ? QChar(QLatin1Char(char('A' + i))) : QChar(QLatin1Char('?'));
        const double o = m.offsetProfilo > -1.0 ? m.offsetProfilo : double(unit.GetProfileOffset());
        const QString designation = m.nome.trimmed();
        if (!designation.isEmpty())
            w.add(3,
                  QStringLiteral("%1 %2              %3 %4         Sigla  : %5")
                      .arg(text(70660), letter, text(70670))
                      .arg(m.pezzo)
                      .arg(designation),
                  true);
        else
            w.add(3, QStringLiteral("%1 %2              %3 %4").arg(text(70660), letter, text(70670)).arg(m.pezzo), true);
        w.add(10, QString::asprintf("%s B:%.1f H:%.1f L:%.1f %.1f kg", qPrintable(text(70720)), 2 * o + m.larghezza,
                                    m.altezza, 2 * o + m.lunghezza, m.peso));
        w.add(10, QStringLiteral("N°%1 %2 %3 ").arg(copies).arg(text(70730), unit.RIFERIMENTO.isEmpty() ? m.nome : unit.RIFERIMENTO));

        // Frame profiles: width, height and length, less the corner reduction.
        const QString profileName = !m.codiceProfilo.isEmpty() ? m.codiceProfilo : m.codiceAngolo;
        const double frame[3] = {m.larghezza - reduction, m.altezza - 2 * o - reduction,
                                 std::max(0.0, m.lunghezza) - reduction};
        for (double len : frame)
            if (len > 0)
                w.add(10, QStringLiteral("N°4 %1  %2  %3 mm").arg(text(70680), profileName, trimmed(len, 1)));

        // The omega profiles of each wall.
        for (int f = 0; f < m.pareti.size() && f < 6; ++f) {
            const QChar face(QLatin1Char(char('A' + f)));
            for (const infoOmega &p : m.pareti.at(f)) {
                if (p.escludi)
                    continue;
                const double len = p.d19 > 0 ? p.d19 : p.lunghezza;
                const double from = p.orizzontale ? p.posXOmega : p.posYOmega;
                w.add(10, QStringLiteral("%1 %2 - N°1 %3  %4  %5 mm (%6-%7 %8) %9")
                              .arg(text(70760), face, text(70740),
                                   materialText.isEmpty() ? m.codiceOmega : materialText, trimmed(len, 1),
                                   trimmed(from, 1), trimmed(from + len, 1),
                                   p.orizzontale ? QStringLiteral("O") : QStringLiteral("V"),
                                   p.tipoProfilo == 12 ? QStringLiteral("T12") : QString()));
            }
        }
        // The panels of each wall, with their codes.
        for (int f = 0; f < m.pareti.size() && f < 6; ++f) {
            const QChar face(QLatin1Char(char('A' + f)));
            int number = 0;
            for (const svilPann &p : m.pareti.at(f).pannelli) {
                if (pann::x(p) == 0 || pann::y(p) == 0 || pann::bEmpty(p))
                    continue;
                ++number;
                QString line = QStringLiteral("%1 %2 - N°1 %3  %4 x %5 mm")
                                   .arg(text(70760), face, text(70700), trimmed(pann::x(p), 1), trimmed(pann::y(p), 1));
                if (pann::bDoor(p) != 0)
                    line += QStringLiteral(" - ") + text(70750);
                const int row = w.add(10, line);
                w.set(row, 30, QStringLiteral("%1%2%3").arg(letter).arg(face).arg(number));
            }
        }
        // The base pieces of a module on a base frame.
        if (unit.Basamento != 0 && !m.basamenti.isEmpty()) {
            int reinforcements = 0;
            for (const infoBasamento &b : m.basamenti) {
                if (b.rinforzo)
                    ++reinforcements;
                w.add(10, QString::asprintf("N°%d %s %.0f mm", int(b.nTelaio),
                                            qPrintable(b.rinforzo ? text(70500, QStringLiteral("rinforzi per basamento"))
                                                                  : text(70510, QStringLiteral("profili per basamento"))),
                                            b.larghezzaTelaio));
            }
            if (unit.m_angoliBasamento >= 1)
                w.add(10, QStringLiteral("N° %1 %2").arg(unit.m_angoliBasamento).arg(text(70520, QStringLiteral("base corners"))));
            if (reinforcements > 0)
                w.add(10, QStringLiteral("N° %1 %2").arg(2 * reinforcements).arg(text(70500, QStringLiteral("base reinforcement"))));
        }
        w.empty(2);
        for (const compModuli &c : m.componenti)
            w.add(10, QString::asprintf("N° %.0f  ", c.valore1) + c.testo);
        w.empty(2);
    }

    // 3. The unit's profile list, with the corner and omega totals.
    w.add(3, text(70710), true);
    double cornerTotal = 0, omegaTotal = 0;
    for (const ProfiliDim &p : unit.m_profili) {
        QString name = !p.testo.isEmpty() ? p.testo : p.codice;
        QString suffix;
        if (name.isEmpty()) {
            if (p.tipo == 1)
                name = unit.m_moduli.isEmpty() ? QString() : unit.m_moduli.first().codiceAngolo;
            else if (p.tipo == 3)
                name = materialText;
            suffix = QStringLiteral("- %1").arg(text(70690));
        }
        // Each line in its own unit: profiles by count and length in mm,
        // corner and joint pieces by count, gaskets in metres, panel types
        // by count and area. Only the profiles make the two totals.
        const int count = p.numero * n;
        QString line;
        switch (p.tipo) {
        case 4:
        case 7:
            line = QStringLiteral("%1  N° %2").arg(name).arg(qint64(std::llround(p.lunghezza * n)));
            break;
        case 6:
            line = QStringLiteral("%1  %2 m").arg(name, trimmed(p.lunghezza * n, 2));
            break;
        case 5:
            line = QStringLiteral("%1  N° %2  %3 mq").arg(name).arg(count).arg(trimmed(p.lunghezza * n, 2));
            break;
        default:
            if (p.tipo == 1)
                cornerTotal += count * p.lunghezza;
            else if (p.tipo % 10 == 3)
                omegaTotal += count * p.lunghezza;
            line = QStringLiteral("%1  N° %2  %3mm %4").arg(name).arg(count).arg(trimmed(p.lunghezza, 2), suffix);
            break;
        }
        w.add(3, line);
    }

    // 4. The panel cut list.
    w.empty(2);
    w.add(3, text(70715), true);
    for (const PannelliDim &p : unit.m_elencoPannelliArray)
        w.add(3, QStringLiteral("N° %1  %2 x %3 mm  %4 %5 %6")
                     .arg(p.numero * n)
                     .arg(trimmed(p.x, 1), trimmed(p.y, 1), QString(), p.codice,
                          p.bDoor != 0 ? QStringLiteral("*") : QString()));

    // 5.-6. The totals in metres, with their waste.
    const auto total = [&](int id, const QString &fallback, double loss, double mm) {
        const int row = w.add(3, text(id, fallback), true);
        w.set(row, 20, QString::asprintf("%.1f %s", RoundToDecimals((loss + 1) * mm / 1000.0, 2),
                                         qPrintable(text(70718, QStringLiteral("meters")))));
        grid.cellRef(row, 20).bold = true;
        if (loss > 0) {
            w.set(row, 28, QString::asprintf("LOSS %.0f %%", loss * 100));
            grid.cellRef(row, 28).bold = true;
        }
    };
    total(70716, QStringLiteral("Total corner profile"), unit.m_wasteProfili, cornerTotal);
    total(70717, QStringLiteral("Total Omega profile"), unit.m_wasteOmega, omegaTotal);
    return true;
}

} // namespace qv
