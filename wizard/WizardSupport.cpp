#include "wizard/WizardSupport.h"
#include "core/SqlDialect.h"

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace qv::wizard {

void acceptNumbersOnly(QLineEdit *field, bool decimals)
{
    if (!field)
        return;
    const QString pattern = decimals ? QStringLiteral("[-+]?[0-9]{0,9}([.,][0-9]{0,6})?")
                                     : QStringLiteral("[-+]?[0-9]{0,9}");
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
}

bool numberOf(const QString &text, double &value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString rangeMessage(const QString &field, double lower, double upper, const QString &unit)
{
    QString message = text(400601, QStringLiteral("(V1): enter a number from (V2) to (V3)"));
    const QString top = unit.isEmpty() ? QLocale::c().toString(upper, 'g', 12)
                                       : QLocale::c().toString(upper, 'g', 12) + QLatin1Char(' ') + unit;
    ReplacePlaceholder(QStringLiteral("(V1)"), message, field);
    ReplacePlaceholder(QStringLiteral("(V2)"), message, QLocale::c().toString(lower, 'g', 12));
    ReplacePlaceholder(QStringLiteral("(V3)"), message, top);
    return message;
}


namespace {
QString &machinesOverride()
{
    static QString name;
    return name;
}
QString &commonOverride()
{
    static QString name;
    return name;
}

// The first row of a query on a connection, bound values in order; false when
// the query fails or has no row.
bool firstRow(const QString &connection, const QString &sql, const QVariantList &values, QSqlRecord &row)
{
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return false;
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(qv::sqlFor(q, sql)))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return false;
    row = q.record();
    return true;
}

bool unitHasType(const COffer &unit, std::initializer_list<int> codes)
{
    for (CBaseSect *s : unit.Sezioni()) {
        if (!s)
            continue;
        const int t = s->GetTipo();
        for (int c : codes)
            if (t == c)
                return true;
    }
    return false;
}
} // namespace

QString machinesConnection()
{
    if (!machinesOverride().isEmpty())
        return machinesOverride();
    return AfxGetApp() ? AfxGetApp()->machinesConnection() : QString();
}

QString commonConnection()
{
    if (!commonOverride().isEmpty())
        return commonOverride();
    return AfxGetApp() ? AfxGetApp()->commonConnection() : QString();
}

void setConnections(const QString &machines, const QString &common)
{
    machinesOverride() = machines;
    commonOverride() = common;
}

QString text(int id, const QString &fallback)
{
    CLanguage &lang = InterfaceLanguage();
    if (!lang.IsOpen())
        return fallback;
    const QString t = lang.GetText(id);
    return t.trimmed().isEmpty() ? fallback : t;
}

void sendHint(CCTADoc *doc, int hint, int value)
{
    if (!doc)
        return;
    CHintObj record;
    record.value = value;
    doc->UpdateAllViews(nullptr, hint, &record);
}

double option(const char *key)
{
    return GetOptionValue(QString::fromLatin1(key));
}

double pressureAtAltitude(double altitude)
{
    return 101325.0 * std::pow(288.15 / (288.15 - 0.0065 * altitude), -5.25588);
}

int internalUseLevel()
{
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    if (key.isEmpty())
        return 0;
    return qv::GetProfileInt(QStringLiteral("Options"), key, 0);
}

bool LoadSerieTemplate(COffer &unit, int serie)
{
    unit.m_bSerieTemplate = false;
    if (serie < 0)
        return false;
    QSqlRecord row;
    QString picture;
    int kind = 0;
    if (firstRow(machinesConnection(), QStringLiteral("SELECT TEMPLATE,BMPSTAMPA FROM [SERIE MACCHINE] WHERE IDSERIE = ?"),
                 {serie}, row)) {
        kind = row.value(0).toInt();
        picture = row.value(1).toString();
    } else if (firstRow(machinesConnection(), QStringLiteral("SELECT TEMPLATE FROM [SERIE MACCHINE] WHERE IDSERIE = ?"),
                        {serie}, row)) {
        kind = row.value(0).toInt();
    } else {
        return false;
    }
    // The series picture of the printout; series 9 prints none.
    unit.m_serieBmp = serie == 9 ? QString() : picture;
    if (option("TEMPLATE") == 1)
        unit.m_tipoTemplate = 0;
    if (kind == 1 || kind == 2) {
        unit.m_bSerieTemplate = true;
        if (kind == 2)
            unit.m_tipoTemplate = 3;
        return true;
    }
    return false;
}

void SetDatiMacchina(COffer &unit, bool supply, const QString &name, double velocity, int height, int width, int size,
                     int passageHeight, int passageWidth, int nonStandard)
{
    if (supply) {
        unit.sigla = name;
        unit.UpdatePicturePrefix();
        unit.Altezza = qint16(height);
        unit.Base = qint16(width);
        unit.NumeroMacchina = size;
        unit.Velgas = velocity;
        unit.Alt1 = qint16(passageHeight);
        unit.Base1 = qint16(passageWidth);
    } else {
        unit.siglaRip = unit.sigla;
        unit.AltezzaRip = qint16(height);
        unit.Baserip = qint16(width);
        unit.Alt1Rip = qint16(passageHeight);
        unit.Base1Rip = qint16(passageWidth);
        unit.NumeroMacchinaRip = unit.NumeroMacchina;
        unit.IDAhuRip = unit.IDMacchina;
        unit.m_velRipresa = velocity;
    }
    if (nonStandard != -1)
        unit.DIMNOSTD = nonStandard;
    unit.BASE2 = unit.Base;
    unit.ALTEZZA2 = unit.Altezza;
}

QVariant GetIsolanteValue(int idIsolante, int column)
{
    QSqlRecord row;
    if (!firstRow(machinesConnection(), QStringLiteral("SELECT * FROM [ISOLANTE] WHERE IDISOLANTE = ?"), {idIsolante}, row))
        return QVariant();
    if (column < 1 || column > row.count())
        return QVariant();
    return row.value(column - 1);
}

bool HasBasamento(const COffer &unit)
{
    if (unit.Basamento == -1)
        return false;
    QSqlRecord row;
    if (!firstRow(machinesConnection(), QStringLiteral("SELECT ALTEZZA FROM [BASAMENTO] WHERE IDBASAMENTO = ?"),
                  {unit.Basamento}, row))
        return false;
    return row.value(0).toDouble() > 0;
}

bool HasMixingOrRecovery(const COffer &unit)
{
    return unitHasType(unit, {7, 8, 22, 23});
}

bool HasRipresaMixingBox(const COffer &unit)
{
    return unitHasType(unit, {8});
}

QString GetSiglaPannello(const COffer &unit)
{
    return QString::asprintf("%d%d", int(unit.m_profilo0), int(unit.m_spessorePannello));
}

QString flowUnitLabel(int unitId)
{
    QSqlRecord row;
    if (!firstRow(commonConnection(), QStringLiteral("SELECT UNIT FROM [UNITA DI MISURA - DETAIL] WHERE ID = ?"), {unitId},
                  row))
        return QString();
    return row.value(0).toString();
}

CatalogueServices &catalogueServices()
{
    static CatalogueServices services{
        [](COffer &unit, double requiredPressure, int flow, int, int sizeId) {
            return unit.CheckAvailablePressure(requiredPressure, flow, sizeId);
        },
        [](COffer &unit, int sizeId, bool keep, int coilType, bool) {
            // The unit's own row, which the catalogue step comes back to when
            // it keeps the template it copied before.
            unit.m_idRigaPropria = unit.IDOfferRighe;
            return unit.LoadCatalogueUnit(sizeId, keep, qint16(coilType));
        }};
    return services;
}

} // namespace qv::wizard
