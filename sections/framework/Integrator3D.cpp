// The solid-model generator's records, its per-module wrappers, the part
// file copy and the feature origin of a sheet-metal development.

#include "sections/framework/Integrator3D.h"

#include "core/NumberText.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Copies field by field and cuts the two names on the way, so a copied profile can hold shorter
// names than its source. CModuleInfo's assignment goes through here for each of its profiles,
// which puts the same limits on a whole module set.
void profili3DInfo::CopyFrom(const profili3DInfo &o)
{
    numero = o.numero;
    lunghezza = o.lunghezza;
    primoCodice = o.primoCodice;
    codiceAbbinato = o.codiceAbbinato;
    // Keeps at most 19 characters of the part name, and the next line at most 254 of the file
    // name; shorter names pass unchanged.
    nomeParte = o.nomeParte.left(19);
    nomeFile = o.nomeFile.left(254);
    profondita = o.profondita;
    valore = o.valore;
    o1 = o.o1;
    o2 = o.o2;
}

CModuleInfo &CModuleInfo::operator=(const CModuleInfo &o)
{
    if (this == &o)
        return *this;
    profiloTelaio = o.profiloTelaio;
    profiloOmega = o.profiloOmega;
    angolo = o.angolo;
    nomeModulo = o.nomeModulo;
    pannello = o.pannello;
    porta2 = o.porta2;
    porta1 = o.porta1;
    tolleranzaL = o.tolleranzaL;
    tolleranzaH = o.tolleranzaH;
    tolleranzaW = o.tolleranzaW;
    misura1 = o.misura1;
    misura2 = o.misura2;
    misura3 = o.misura3;
    offsetProfilo = o.offsetProfilo;
    numeroCartella = o.numeroCartella;
    profonditaOmega = o.profonditaOmega;
    valoreUnita = o.valoreUnita;
    // Resized first, so that every index below exists in both lists and surplus profiles of the
    // old value are dropped.
    profili.resize(o.profili.size());
    for (qsizetype i = 0; i < o.profili.size(); ++i)
        profili[i].CopyFrom(o.profili.at(i));
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            punti[i][k] = o.punti[i][k];
    return *this;
}

// Only the names, the three tolerances and the profile offset are set here; the rest stays as a
// newly constructed record has it.
CModuleInfo CModuleInfo::Defaults()
{
    CModuleInfo d;
    d.profiloTelaio = QStringLiteral("P140-2500");
    d.profiloOmega = QStringLiteral("P240-2500");
    d.angolo = QStringLiteral("AC430-2500");
    d.nomeModulo = QStringLiteral("modulo");
    d.pannello = QStringLiteral("PANN40");
    d.porta2 = QStringLiteral("DOOR240");
    d.porta1 = QStringLiteral("DOOR140");
    d.tolleranzaL = d.tolleranzaH = d.tolleranzaW = 60;
    d.offsetProfilo = 40;
    return d;
}

// Both numbers are printed without decimals: an offset of 40 and a folder number of 3 give
// "modulo40-3". They reach asprintf as variadic arguments, so the fields have to stay floating
// point for %.0f.
QString CModuleInfo::ModuleFolder() const
{
    return QString::asprintf("modulo%.0f-%.0f", offsetProfilo, numeroCartella);
}

// The position comes first, then length, height and width in that order. All are plain doubles, so
// the compiler does not notice two of them exchanged.
MyModule::MyModule(double px, double py, double pz, double length, double height, double width, double s1,
                   double s2, double s3, const CModuleInfo &set)
    : lunghezza(length), altezza(height), larghezza(width), x(px), y(py), z(pz), info(set)
{
    misure[0] = s1;
    misure[1] = s2;
    misure[2] = s3;
}

MyModule &MyModule::operator=(const MyModule &o)
{
    // Needed for more than speed: omega is cleared below before the source's list is read, so a
    // self-assignment would lose its entries.
    if (this == &o)
        return *this;
    lunghezza = o.lunghezza;
    altezza = o.altezza;
    larghezza = o.larghezza;
    x = o.x;
    y = o.y;
    z = o.z;
    for (int i = 0; i < 3; ++i)
        misure[i] = o.misure[i];
    lavProfili = o.lavProfili;
    lamiere = o.lamiere;
    superiore = o.superiore;
    offsetBase = o.offsetBase;
    giunzione = o.giunzione;
    profilo = o.profilo;
    info = o.info;
    omega.clear();
    for (const infoOmega &e : o.omega)
        omega.append(e);
    pannelli = o.pannelli;
    return *this;
}

// ---- the generator ---------------------------------------------------------------

void C3DIntegrator::Message(const QString &text) { AfxMessageBox(text, MB_OK); }

// Takes the result of any builder. 0 is success and changes nothing; any other code stops the run.
void C3DIntegrator::Fail(qint16 code)
{
    if (code == 0)
        return;
    // The first failure is the one kept: 40 followed by 18 leaves 40.
    if (m_failure == 0)
        m_failure = code;
    m_bRunning = false;
}

// Takes a zero-based index. A bad one is shown to the user and recorded through Fail here, so
// callers only have to return 40. The pointer leads into m_moduli itself and must not be kept
// across a change of that list.
MyModule *C3DIntegrator::moduleAt(int index)
{
    if (index >= 0 && index < m_moduli.size())
        return &m_moduli[index];
    Message(QString::asprintf("Err %d", 40));
    Fail(40);
    return nullptr;
}

qint16 C3DIntegrator::SetBatchMode(bool, bool) { return 0; }

// A builder's result: a failure ends the build.
#define QV_WRAP(call)                                                                                              \
    do {                                                                                                           \
        const qint16 result_ = (call);                                                                             \
        Fail(result_);                                                                                             \
        return result_;                                                                                            \
    } while (0)

// The pattern of all the wrappers below: find the module, hand it to the builder with its own
// settings, and pass the result through Fail. The wrappers from here to the separator's give the
// builder index + 1, so module 0 arrives as 1.
qint16 C3DIntegrator::BuildDamperForModule(int index, const info3DSerranda &damper, qint16 face, double x, double y)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    // The macro evaluates the call once and contains the return, so nothing written after it would
    // run.
    QV_WRAP(BuildDamper(index + 1, *m, m->info, damper, face, x, y));
}

qint16 C3DIntegrator::BuildSilencerForModule(int index, const info3DSilenziatore &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildSilencer(index + 1, *m, m->info, r));
}

qint16 C3DIntegrator::BuildCoilForModule(int index, const info3DBatteria &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildCoil(index + 1, *m, m->info, r));
}

// Uses the same record type as the coil, but goes to a builder of its own.
qint16 C3DIntegrator::BuildElectricHeaterForModule(int index, const info3DBatteria &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildElectricHeater(index + 1, *m, m->info, r));
}

qint16 C3DIntegrator::BuildHumidifierForModule(int index, const info3DSeparatore &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildHumidifier(index + 1, *m, m->info, r));
}

qint16 C3DIntegrator::BuildFilterForModule(int index, const info3DFiltro &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildFilter(index + 1, *m, m->info, r));
}

qint16 C3DIntegrator::BuildSeparatorForModule(int index, const info3DSeparatore &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildSeparator(index + 1, *m, m->info, r));
}

// From here on the builders receive the zero-based index unchanged, unlike those above. The
// placement values are passed on untouched.
qint16 C3DIntegrator::BuildPanelsForModule(int index, const CQuotaLamiera &part, double x, double y, double z,
                                           double rx, double ry, double rz, qint16 number, int oriz, int rotx,
                                           int flag)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildPanels(index, *m, m->info, part, x, y, z, rx, ry, rz, number, oriz, rotx, flag));
}

qint16 C3DIntegrator::BuildPlateRecuperatorForModule(int index, const info3DPiastre &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildPlateRecuperator(index, *m, m->info, r));
}

qint16 C3DIntegrator::BuildWheelRecuperatorForModule(int index, const info3DRotativo &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildWheelRecuperator(index, *m, m->info, r));
}

qint16 C3DIntegrator::BuildFanForModule(int index, const info3DVentilatore &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildFan(index, *m, m->info, r));
}

qint16 C3DIntegrator::BuildMotorForModule(int index, const info3DMotore &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildMotor(index, *m, m->info, r));
}

qint16 C3DIntegrator::BuildFanPartForModule(int index, const info3DAccessorio &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildFanPart(index, *m, m->info, r));
}

qint16 C3DIntegrator::BuildSkidForModule(int index, const info3DSlitta &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildSkid(index, *m, m->info, r));
}

qint16 C3DIntegrator::BuildFanWheelForModule(int index, const info3DGirante &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildFanWheel(index, *m, m->info, r));
}

qint16 C3DIntegrator::BuildJointForModule(int index, const info3DGiunto &r)
{
    MyModule *m = moduleAt(index);
    if (!m)
        return 40;
    QV_WRAP(BuildJoint(index, *m, m->info, r));
}

#undef QV_WRAP

// Returns 0 when done, 16 for an empty name, 12 for an existing target that may not be overwritten
// and 18 for a failed copy or rename. It does not call Fail, so a code returned here does not by
// itself end the build.
qint16 C3DIntegrator::CopyPartFile(const QString &source, const QString &target, bool overwrite)
{
    if (source.isEmpty() || target.isEmpty())
        return 16;
    if (!overwrite && QFileInfo::exists(target))
        return 12;
    QFileInfo dest(target);
    QDir().mkpath(dest.absolutePath());
    // The copy is written beside the target under a temporary name, so a half-written file never
    // bears the target's name.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a leftover from an interrupted copy would make this one
    // fail.
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return 18;
    // QFile::rename does not replace an existing file, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return 18;
    }
    return 0;
}

// The type gives a shift e added to a, the edge a shift f subtracted from b. With type 1, edge 0,
// a = 10, b = 100, c = 2 and values 0, 1, 2, 3 and 15 of 50, 80, 20, 0 and 5: e = 50 + 18 = 68, f
// = 80 - 5 = 75, and the origin is (78, 25, 0).
bool C3DIntegrator::GetSheetFeatureOrigin(double a, double b, qint16 type, qint16 edge, double c,
                                          const CQuotaLamiera &record, double origin[3])
{
    // Cleared before any check, so a false return leaves zeros; the third coordinate is not set
    // again.
    origin[0] = origin[1] = origin[2] = 0.0;
    const QList<double> &q = record.valori;
    const auto counts = [&q](int i) { return q.at(i) > 0; };
    // One more than the highest index the type's formula reads: type 3 reads up to value 5 and
    // needs 6. Other types read none.
    qsizetype needType = 0;
    switch (type) {
    case 0:
    case 1: needType = 4; break;
    case 3: needType = 6; break;
    case 4: needType = 1; break;
    default: break;
    }
    // The same for the edge: edges 0 and 2 read value 15, edge 1 value 7, edge 3 value 19.
    qsizetype needEdge = 0;
    switch (edge) {
    case 0:
    case 2: needEdge = 16; break;
    case 1: needEdge = 8; break;
    case 3: needEdge = 20; break;
    default: break;
    }
    // Must come before the formulas, since QList::at requires an index inside the list.
    if (q.size() < needType || q.size() < needEdge)
        return false;
    double e = 0.0;
    // Sums the listed values, taking c off each positive one: 20 and 0 with c = 2 give 18. A zero
    // or negative value is added as it is.
    const auto less = [&](std::initializer_list<int> idx) {
        double s = 0.0;
        for (int i : idx)
            s += q.at(i) - (counts(i) ? c : 0.0);
        return s;
    };
    // A type without a case leaves e at 0, so the origin keeps a.
    switch (type) {
    case 0: e = less({2, 3}); break;
    case 1: e = q.at(0) + less({2, 3}); break;
    case 3: e = q.at(0) + less({2, 3, 4, 5}); break;
    case 4: e = q.at(0) * 0.5; break;
    default: break;
    }
    double f = 0.0;
    switch (edge) {
    case 0: f = q.at(1) - (counts(15) ? q.at(15) : 0.0); break;
    // Applies only for b above 0; otherwise f stays 0. With values 6 and 7 both positive and c =
    // 2, the origin lies 4 below b.
    case 1:
        if (b > 0)
            f = (counts(6) ? c : 0.0) + (counts(7) ? c : 0.0);
        break;
    // Here f is usually negative and moves the origin beyond b: values 6, 7 and 15 of 20, 10 and 5
    // with c = 2 give f = -21, hence b + 21.
    case 2:
        f = -q.at(6) - q.at(7) + (counts(6) ? c : 0.0) + (counts(7) ? c : 0.0) + (counts(15) ? q.at(15) : 0.0);
        break;
    case 3:
        f = q.at(1) + less({8, 9, 19}) - (counts(16) ? q.at(16) : 0.0);
        break;
    default: break;
    }
    origin[0] = RoundToDecimals(a + e, 3);
    origin[1] = RoundToDecimals(b - f, 3);
    return true;
}
