#pragma once
// The context of a unit formula for the formula evaluator: the section whose
// formula is evaluated, its neighbours and its unit, seen through the
// evaluator's section and unit interfaces. The unit answers through the
// table of questions below, and the context turns the answers into the
// evaluator's interfaces.

#include "calc/ElemDistBase.h"
#include "platform/Currency.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class CBaseSect;
class CFormulaSection;

namespace qv {

// What the unit answers for the evaluator.
struct FormulaUnitAnswers {
    std::function<int(CBaseSect *)> posizione;
    std::function<int(CBaseSect *)> tipo;
    std::function<int(CBaseSect *, int side)> omega;
    std::function<bool(CBaseSect *, int value)> isIspezione;
    std::function<bool(CBaseSect *)> isPlain;
    std::function<bool(CBaseSect *, int value)> isPriceable;
    std::function<int(CBaseSect *, int accessory)> valAccessorio;
    std::function<QString(CBaseSect *, bool offerLanguage)> typeName;
    std::function<int()> idOfferRighe;
    std::function<void(CBaseSect *, const elemdistbase &)> addBillLine;
    std::function<int()> numSezioni;
    std::function<CBaseSect *(int index)> sezione;
    std::function<CBaseSect *(int position, int n)> after;
    std::function<CBaseSect *(int position, int n)> before;
    std::function<bool(CBaseSect *)> primoTrattamento;
    std::function<int(CBaseSect *)> ultimoTrattamento;
    // Labour time of a work-time code (TMTABLE).
    std::function<double(const QString &code, double value, int n)> tempoLamiera;

    // Questions whose subsystem the unit may not have: an empty answer is
    // "not available" (no damper price lists, no cip rows, no pressure side,
    // no drawing texts, no silencer quantity) and triggers nothing.
    std::function<void(Currency &price, int &width, int &height, int material, int kind, int &pieces,
                       double &quantity, double &multiplier, qint16 &flag)>
        prezzoCameraMiscela;
    std::function<QString(const QString &key, int n)> cipValueStr;
    std::function<double(const QString &key, int n)> cipValueD;
    std::function<QString()> damperCipKey;
    std::function<bool(CBaseSect *)> pressureSide;
    std::function<void(CBaseSect *, int kind, int second, int height, int width, const QString &description,
                       const QString &code)>
        drawingText;
    std::function<void(CBaseSect *, double quantity)> silencerQuantity;
};

// One evaluation's context; the section objects it hands out live as long as it.
class UnitFormulaContext {
public:
    explicit UnitFormulaContext(FormulaUnitAnswers answers);
    ~UnitFormulaContext();
    UnitFormulaContext(const UnitFormulaContext &) = delete;
    UnitFormulaContext &operator=(const UnitFormulaContext &) = delete;

    // The evaluator's view of a section (null for none).
    CFormulaSection *ForSection(CBaseSect *section);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace qv
