// Printing in the running program against writing the same pages: the unit
// 2026-3 (the gymnasium unit of the sample offer) printed to the PDF printer
// as the print command prints it (the quiet price, the production views, the
// printout filled and written) against a bare writer of the pages that print
// made (the same filled printout written again): "ratio", at most 1.5;
// and against a bare QPdfWriter drawing the same words, lines, fills and
// pictures with a bare QPainter (the calls of that writer taken down once):
// "x_bare_pdf", at most 1.5.

#include "BarePdf.h"
#include "BenchProgram.h"
#include "BenchRatio.h"
#include "documents/PrnGridView.h"
#include "offer/KeptPrice.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kPdfPrinter = QStringLiteral("Dornath PDF PRINTER 450");

// The fonts a PDF file embeds: the names of its font programs (subset
// prefix and all) and how many there are; half of writing a page is the
// writer embedding them, so the floor must embed the same.
struct EmbeddedFonts {
    QSet<QString> names;
    int programs = 0;
    qint64 bytes = 0;
};
EmbeddedFonts embeddedFonts(const QString &file)
{
    EmbeddedFonts f;
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return f;
    const QByteArray bytes = pdf.readAll();
    f.bytes = bytes.size();
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([^\\s/\\[<>()]+)"));
    const QString text = QString::fromLatin1(bytes);
    for (auto it = baseFont.globalMatch(text); it.hasNext();)
        f.names.insert(it.next().captured(1).section(QLatin1Char('+'), -1));
    f.programs = int(bytes.count("/FontFile"));
    return f;
}

bool openGymnasium(bench::Program &p)
{
    p.frame->OnOpenOfferById(4);
    return p.unit().IDOfferRighe == 4 && p.unit().GetNumSezioni() > 0;
}

// The pages of the unit as the print fills them, written bare.
struct BarePages {
    explicit BarePages(COffer &unit)
    {
        view.SetOffer(&unit);
        view.OnInitialUpdate();
        unit.FillOfferPrintout(&view, 0);
    }
    bool write(const QString &file) { return view.WritePdf(file); }
    CPrnGridView view;
};

void BM_PrintUnit(benchmark::State &state)
{
    bench::Program p;
    if (!p.start() || !openGymnasium(p)) {
        state.SkipWithError("the program did not start or 2026-3 did not open");
        return;
    }
    qv::MessageBoxRecorder boxes;
    COffer &u = p.unit();
    const auto print = [&] {
        // The earlier file goes first: the print asks before it replaces one.
        if (!u.m_fileOutput.isEmpty())
            QFile::remove(u.m_fileOutput);
        u.m_fileOutput.clear();
        p.frame->PrintUnit(0, kPdfPrinter);
    };
    const long keptBefore = qv::KeptPriceCount();
    for (auto _ : state)
        print();
    if (u.m_fileOutput.isEmpty() || !QFile::exists(u.m_fileOutput)) {
        state.SkipWithError(("nothing printed: " + boxes.texts().join(QLatin1Char('|'))).toStdString().c_str());
        return;
    }
    const QString bareFile = u.m_fileOutput + QStringLiteral(".bare.pdf");
    BarePages bare(u);
    const std::vector<bench::BarePage> pages =
        bench::recordPages([&bare](QPdfWriter &writer) { return bare.view.Print(writer); });
    const QString barePdf = u.m_fileOutput + QStringLiteral(".qpdfwriter.pdf");
    if (pages.empty() || !bench::writeBarePdf(pages, barePdf)) {
        state.SkipWithError("the bare writer wrote nothing");
        return;
    }
    const std::vector<double> t = bench::timeInTurn(
        {print, [&] { bare.write(bareFile); }, [&] { bench::writeBarePdf(pages, barePdf); }}, 3);
    // The prints that found the unit as its last price left it.
    state.counters["kept_prices"] = double(qv::KeptPriceCount() - keptBefore);
    // The comparison is fair when both files embed the same fonts.
    const EmbeddedFonts printed = embeddedFonts(u.m_fileOutput), floor = embeddedFonts(barePdf);
    state.counters["fonts"] = double(printed.names.size());
    state.counters["font_programs"] = double(printed.programs);
    state.counters["bare_font_programs"] = double(floor.programs);
    state.counters["same_fonts"] = printed.names == floor.names && printed.programs == floor.programs ? 1 : 0;
    state.counters["pdf_kb"] = double(printed.bytes) / 1024.0;
    state.counters["bare_pdf_kb"] = double(floor.bytes) / 1024.0;
    state.counters["pages"] = double(bare.view.PageBreaks().size() + 1);
    state.counters["bare_pages"] = double(pages.size());
    state.counters["print_ms"] = t[0] * 1e3;
    state.counters["bare_ms"] = t[1] * 1e3;
    state.counters["qpdfwriter_ms"] = t[2] * 1e3;
    state.counters["ratio"] = t[0] / t[1];
    state.counters["x_bare_pdf"] = t[0] / t[2];
}
BENCHMARK(BM_PrintUnit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
