#pragma once
// The solid-model generator lives in a module of its own, beside the
// program: it brings the modelling kernel and its STEP writer, which nothing
// else of the program needs, so they are loaded when the user first builds a
// model and never at start. The program asks the module for a generator
// through the builder interface of the sections (C3DIntegrator) alone.

#include <QString>
#include <QStringList>

#include <memory>

class C3DIntegrator;

namespace qv::solid3d {

// The release of the interface between the program and its module: a module
// of another release is refused rather than called.
inline constexpr int kModuleInterface = 1;

// The module's file name.
QString ModuleFileName();
// Where a program in programFolder looks for its module, in turn: beside
// itself (a build), then in the installation's library folder of the program
// ("<prefix>/lib/quarvelo" for "<prefix>/bin").
QStringList ModuleCandidates(const QString &programFolder);
// A new generator from the module, which is opened on the first call and
// stays open for the run. Null when the module is missing or cannot be
// opened, with *error saying so and naming the file.
std::unique_ptr<C3DIntegrator> NewGenerator(QString *error);

} // namespace qv::solid3d

// The module's entry points, looked up by these C names.
extern "C" {
using QvSolid3DInterfaceFn = int (*)();
using QvSolid3DNewGeneratorFn = C3DIntegrator *(*)();
}
