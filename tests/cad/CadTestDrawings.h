#pragma once
// Drawings of the CAD tests: dimensions with the definition vertices the
// drawing operations give them, a scratch folder of the test's own, and
// what ezdxf reads in a written file.

#include "cad/CadModel.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace qv::cad::test {

// A linear dimension of the drawing as the horizontal dimension operation
// makes it (vertical origin 0): the measured points 110 above the given
// ones, the line 110 above them, or on the given points' level for side 3.
inline GraphicPtr horizontalDimension(Drawing &d, double x1, double y1, double x2, double y2, int side)
{
    GraphicPtr g = d.graphics().AddGraphic(QStringLiteral("TCW25DimLin"));
    const double off = 110.0, y1p = y1 + off, y2p = y2 + off;
    const double yl = side == 3 ? y2p - off : y2p + off, xm = (x1 + x2) * 0.5;
    g->AddVertex(x1 + (x2 - x1) / 3, y1p, 0, flagsFrom("FFFFFF"));
    g->AddVertex(x1, y1p, 0, flagsFrom("FFFTTF"));
    g->AddVertex(x2, y2p, 0, flagsFrom("FFFTTF"));
    g->AddVertex(x2, yl, 0, flagsFrom("FFFTFF"));
    g->AddVertex(xm, yl, 0, flagsFrom("FTFTFT"));
    g->AddVertex(xm, yl, 0, flagsFrom("FFFFFF"));
    return g;
}

// As the vertical dimension operation makes it: the points 6 to the right,
// the line 15 beyond the second point (side 2) or 15 before it.
inline GraphicPtr verticalDimension(Drawing &d, double x1, double y1, double x2, double y2, int side)
{
    GraphicPtr g = d.graphics().AddGraphic(QStringLiteral("TCW25DimLin"));
    const double x1p = x1 + 6, x2p = x2 + 6, ym = (y1 + y2) * 0.5;
    const double xl = side == 2 ? x2p + 15.0 : x2p - 15.0;
    g->AddVertex(x1p, ym, 0, flagsFrom("FFFFFF"));
    g->AddVertex(x1p, y1, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x2p, y2, 0, flagsFrom("FTFTTF"));
    g->AddVertex(xl, y2, 0, flagsFrom("FTFTFF"));
    g->AddVertex(xl, ym, 0, flagsFrom("FTFTFF"));
    g->AddVertex(xl, ym, 0, flagsFrom("FFFFFF"));
    return g;
}

// As the aligned dimension operation makes it: the location 110 above the
// first point, marked with z 1.
inline GraphicPtr alignedDimension(Drawing &d, double x1, double y1, double x2, double y2)
{
    GraphicPtr g = d.graphics().AddGraphic(QStringLiteral("TCW25DimLin"));
    const double xm = x1 + (x2 - x1) * 0.5, ym = y1 + (y2 - y1) * 0.5;
    g->AddVertex(xm, ym, 0, flagsFrom("FFFFFF"));
    g->AddVertex(x1, y1, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x2, y2, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x1, y1 + 110, 1.0, flagsFrom("FTFTFF"));
    g->AddVertex(xm, ym, 0, flagsFrom("FTFTFT"));
    g->AddVertex(xm, ym, 0, flagsFrom("FFFFFF"));
    return g;
}

// The drawing's dimension settings as the engine's dimension style gives them.
inline void standardDimensionStyle(Properties &p, double textHeight = 30.0)
{
    p.Set(QStringLiteral("$DIMTXT"), textHeight);
    p.Set(QStringLiteral("$DIMASZ"), 10.0);
    p.Set(QStringLiteral("$DIMGAP"), textHeight * 0.25);
    p.Set(QStringLiteral("$DIMTAD"), qint16(1));
    p.Set(QStringLiteral("$DIMZIN"), qint16(12));
    p.Set(QStringLiteral("TextFont"), QStringLiteral("Arial"));
    p.Set(QStringLiteral("PenColor"), -3);
}

// A scratch folder inside the test's own working folder.
inline std::unique_ptr<QTemporaryDir> scratchFolder()
{
    const QString work = qEnvironmentVariable("QUARVELO_WORK");
    QDir().mkpath(work);
    return std::make_unique<QTemporaryDir>(work + QStringLiteral("/cad-XXXXXX"));
}

// What ezdxf reads in the file (tests/cad/dxf_facts.py).
inline QJsonObject dxfFacts(const QString &path)
{
    const QString out = qv::test::ezdxfRun(QStringLiteral("cad/dxf_facts.py"), {path});
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

} // namespace qv::cad::test
