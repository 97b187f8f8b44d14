#pragma once
// The context of a unit formula for the formula evaluator: the section whose
// formula is evaluated, its neighbours and its unit, seen through the
// evaluator's section and unit interfaces. The unit answers through the
// table of questions below, and the context turns the answers into the
// evaluator's interfaces.

#include "calc/ElemDistBase.h"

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
