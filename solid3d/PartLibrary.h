#pragma once
// The part library of the solid models: procedural templates, each building
// its solid from its named parameters (mm). A template declares the names
// it takes; a part is a template with its parameters set.

#include <TopoDS_Shape.hxx>

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::solid3d {

struct PartTemplate {
    QString name;
    QStringList parameters;                 // the names a part may set
    QHash<QString, double> defaults;        // the values of the names not set
    std::function<TopoDS_Shape(const QHash<QString, double> &)> build;
};

// The template of a library name: the file name of a library path without
// folders and extension ("BATTERIA", "P140-2500L", "PANN40_40", "PIEG").
// Null when the library has none of that name.
const PartTemplate *FindTemplate(const QString &name);

// The library name of a template path ("<library>\\BATTERIA\\BATTERIA.ipt"
// gives "BATTERIA").
QString TemplateName(const QString &path);

// A box of the sizes along x, y and z from the origin.
TopoDS_Shape Box(double dx, double dy, double dz);

} // namespace qv::solid3d
