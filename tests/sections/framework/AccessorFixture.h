#pragma once
// Shared pieces of the accessory, parameter, price and sheet-metal tests: the
// sample master databases opened as the program opens them, option values set
// for one test, and a unit that also answers the unit extras.

#include "FakeUnit.h"

#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "support/TestSupport.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {

// Option values for the life of the object.
class OptionValuesScope {
public:
    OptionValuesScope(std::initializer_list<std::pair<const char *, double>> values) : m_saved(OptionValues)
    {
        for (const auto &[k, v] : values)
            OptionValues.insert(QString::fromLatin1(k), v);
    }
    ~OptionValuesScope() { OptionValues = m_saved; }

private:
    QHash<QString, double> m_saved;
};

// The common, machines and prices databases of the sample installation and
// the interface language, open for the life of the object.
class SampleMasterData {
public:
    SampleMasterData()
    {
        ok = OpenDataSource(sampleDatabase(QStringLiteral("commoninfo")), g_dsCommonInfo) &&
             OpenDataSource(sampleDatabase(QStringLiteral("macchine")), g_dsMacchine) &&
             OpenDataSource(sampleDatabase(QStringLiteral("prezzi")), g_dsPrezzi);
        qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
        InterfaceLanguage().Open(QStringLiteral("Italiano"));
    }
    ~SampleMasterData()
    {
        qv::closeFormulaDatabases();
        g_dsCommonInfo.Close();
        g_dsMacchine.Close();
        g_dsPrezzi.Close();
    }
    bool ok = false;
};

// A unit that answers the extras too, with settable values.
class ExtrasUnit : public FakeUnit, public qv::UnitExtras {
public:
    QHash<QString, double> variables;
    QList<prezziParte> parts;
    QList<elemdistbase> bill;
    int doorHardware = 0;
    bool verticale = false;
    int rowId = 4711;
    // Sheet-metal table: weight factor (value 1), scrap % (7), price per m2.
    double sheetWeight = 6.28, scrapPercent = 10, sheetPricePerM2 = 8.0;
    QHash<QString, double> workTimes; // "code/operation" -> minutes per piece
    Currency cameraPrice = Currency(-1, 0);
    int cameraCount = 1;

    double GetVariableValue(const QString &name) override { return variables.value(name.toUpper(), 0.0); }
    int GetIdOfferRighe() const override { return rowId; }
    bool IsVerticale() const override { return verticale; }
    int GetDoorHardwareCode() const override { return doorHardware; }
    void AddPrezzoParte(const prezziParte &p) override { parts.append(p); }
    void AddElemDistBase(const elemdistbase &e) override { bill.append(e); }
    double GetInfoLamiera(int material, double, int kind) const override
    {
        if (kind == 1)
            return sheetWeight;
        if (kind == 6)
            return 1.4 * material;
        if (kind == 7)
            return scrapPercent;
        if (kind == 8)
            return 3;
        return 0;
    }
    Currency CalcCostoLamiera(int, double area, int, double) const override
    {
        return Currency::fromDouble(area * sheetPricePerM2);
    }
    Currency GetPrezzoLamiera(int material, double) const override { return Currency(material, 0); }
    QString GetLamieraName(int material, double thickness) const override
    {
        return QStringLiteral("M%1-%2").arg(material).arg(thickness);
    }
    double CalcTempoLamiera(const QString &code, double, int op, CBaseSect *) const override
    {
        return workTimes.value(code + QLatin1Char('/') + QString::number(op), 0.0);
    }
    Currency GetPrezzoCameraMiscela(int &, int &, int, int, int &count, double &weight, double &factor,
                                    qint16 &value) override
    {
        count = cameraCount;
        weight = 2.5;
        factor = 1.0;
        value = 4;
        return cameraPrice;
    }
};

// Counts the program messages a target receives, with the section value seen at each.
class MessageProbe : public QObject {
public:
    QList<int> messages;
    QList<quintptr> wParams;
    QList<qintptr> lParams;
    std::function<void()> onMessage;
    bool event(QEvent *e) override
    {
        if (!ProgramMessageEvent::isProgramMessage(e))
            return QObject::event(e);
        auto *m = static_cast<ProgramMessageEvent *>(e);
        messages.append(m->message());
        wParams.append(m->wParam());
        lParams.append(m->lParam());
        if (onMessage)
            onMessage();
        return true;
    }
};

} // namespace qv::test
