#include "calc/FormulaContext.h"

// Classification of sections by type code.

bool CFormulaUnit::IsCoilSection(const CFormulaSection *s, int flag) const
{
    if (!s)
        return false;
    const int t = s->GetTipo();
    return (t >= 1 && t <= 4) || t == 29 || (t == 5 && flag == 1);
}

bool CFormulaUnit::IsHeatingCoil(const CFormulaSection *s, int flag) const
{
    if (!s)
        return false;
    const int t = s->GetTipo();
    if (t == 29)
        return flag != 1 || !s->IsCoolingMode();
    return t == 2 || t == 4 || t == 5;
}

bool CFormulaUnit::IsCoolingCoil(const CFormulaSection *s) const
{
    if (!s)
        return false;
    const int t = s->GetTipo();
    return t == 1 || t == 3 || (t == 29 && s->IsCoolingMode());
}

bool CFormulaUnit::IsWetSection(const CFormulaSection *s) const
{
    if (!s)
        return false;
    const int t = s->GetTipo();
    return (t >= 1 && t <= 4) || (t >= 17 && t <= 19) || t == 29;
}

bool CFormulaUnit::IsHumidifierSection(const CFormulaSection *s) const
{
    return s && s->GetTipo() >= 17 && s->GetTipo() <= 19;
}

bool CFormulaUnit::IsFilterSection(const CFormulaSection *s) const
{
    if (!s)
        return false;
    const int t = s->GetTipo();
    return (t >= 9 && t <= 12) || t == 14;
}

bool CFormulaUnit::IsPlenumLike(const CFormulaSection *s) const
{
    if (!s)
        return false;
    switch (s->GetTipo()) {
    case 1: case 7: case 8: case 22: case 23: case 24:
        return true;
    case 6:
        return s->GetValAccessorio(26) != 63;
    default:
        return false;
    }
}
