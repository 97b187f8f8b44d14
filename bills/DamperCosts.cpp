/*
 * Prices every damper size of the grid through DamperListPrice and spreads the figures over six
 * sheets. CalcCostiSerrande asks the user, builds the file path and reports the outcome, while
 * WriteDamperCosts does the work and shows nothing itself. One ok flag runs through the sheet
 * setup, both loops and the closing, so the first failure ends the work and the workbook's own
 * error text goes back to the caller.
 */
#include "bills/DamperCosts.h"

#include "documents/Workbook.h"
#include "documents/WorkbookLayout.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "offer/SeparatorPrices.h"

#include <cmath>

namespace qv::bills {

// Both limits belong to the narrower sheet: 1500 gives 2, 1550 gives 3, 3000 still gives 3, 3050
// gives 4.
int DamperSheetFor(int widthMm) { return widthMm <= 1500 ? 2 : widthMm <= 3000 ? 3 : 4; }
int DamperResultRow(int sheet) { return sheet == 2 ? 17 : 18; }

bool WriteDamperCosts(int material, int list, const QString &path, QString *error)
{
    // The installation's layout of the six sheets.
    qv::WorkbookLayout layout;
    QString reason;
    if (!qv::LoadWorkbookLayout(qv::WorkbookLayoutPath(QStringLiteral("CostiSerrande.json")), layout, &reason)
        || layout.sheets.size() < 6) {
        // An empty reason here means that the layout was read but holds fewer than six sheets.
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("CostiSerrande.json: six sheets expected") : reason;
        return false;
    }
    qv::Workbook book(path);
    // Indexed by the sheet number 1 to 6; slot 0 stays unused.
    int sheets[7] = {-1, -1, -1, -1, -1, -1, -1};
    bool ok = true;
    for (int i = 1; i <= 6 && ok; ++i)
        ok = (sheets[i] = book.AddSheet(layout.sheets.at(i - 1).name)) >= 0
            && qv::ApplySheetLayout(book, sheets[i], layout.sheets.at(i - 1));
    // Rounds to two decimals by way of text: 2.678 becomes 2.68.
    const auto two = [](double v) { return QString::asprintf("%.2f", v).toDouble(); };
    for (int h = 210, row = 3; ok && h <= 2410; h += 100, ++row) {
        for (int w = 200, col = 2; ok && w <= 4000; w += 50, ++col) {
            const int sheet = DamperSheetFor(w);
            const int result = DamperResultRow(sheet);
            int height = h, width = w, pieces = 1;
            double weight = 0.0;
            double factor = 1.0;
            qint16 flag = 0;
            const Currency price = qv::DamperListPrice(height, width, material, list, pieces, weight, factor, flag);
            // A negative price is entered as cost 0.
            const double cost = price < Currency() ? 0.0 : price.toDouble();
            const QString format = QStringLiteral("0.00");
            // SetCell counts from 0, so (2, 3) is D3. The calculator cells are overwritten at each
            // size, while sheets 5 and 6 get one cell per size: 210 x 200 at B3, 2410 x 4000 at
            // BZ25.
            ok = book.SetCell(sheets[sheet], 2, 3, two(w / 1000.0), format)
                && book.SetCell(sheets[sheet], 2, 4, two(h / 1000.0), format)
                && book.SetCell(sheets[sheet], result - 1, 4, two(cost), format)
                && book.SetCell(sheets[sheet], result - 1, 7, two(weight), format)
                && book.SetCell(sheets[5], row - 1, col - 1, two(cost), format)
                && book.SetCell(sheets[6], row - 1, col - 1, two(weight), format);
        }
    }
    ok = ok && book.Close();
    if (!ok && error)
        *error = book.Error();
    return ok;
}

void CalcCostiSerrande(COffer &unit, int material, int list)
{
    const QString caption = QStringLiteral("Calcolo costi");
    if (qv::MessageBox(QStringLiteral("Generare i costi e i pesi delle serrande?"), caption, MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    QString folder = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"));
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Only the name is made file-safe; the folder keeps its separators.
    const QString name = unit.MakeFileNameSafe(
        QStringLiteral("COSTISERR-%1.xlsx").arg(qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"))));
    QString error;
    if (!WriteDamperCosts(material, list, folder + name, &error)) {
        qv::MessageBox(QStringLiteral("Export failed!\nError: %1").arg(error), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
        return;
    }
    qv::MessageBox(QStringLiteral("Fatto!"), caption, MB_OK | MB_ICONINFORMATION);
}

} // namespace qv::bills
