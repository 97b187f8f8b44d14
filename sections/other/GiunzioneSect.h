#pragma once
// CGiunzioneSect: the junction between two transport modules of a unit. It is
// one profile offset long, priced as sheet metal under "JUNCTIONAHU<size>",
// and its picture in the unit view depends on where it stands against the
// return branch. The unit reads its picture box and its branch values for
// its junction list.

#include "offer/SectionRoles.h"
#include "sections/framework/BaseSectGrid.h"

class CGiunzioneSect : public CBaseSectGrid, public qv::JunctionOpenings {
public:
    CGiunzioneSect();
    // Leaves the unit's list of junctions the user inserted.
    ~CGiunzioneSect() override;

    int GetOmega(int side) override;
    void CalcPrezzo() override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    using CBaseSect::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    void CalcLunghezza(int sizeKey) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void GetReportVar(int id, QString &text) override;
    // The price text, then (when the unit prints sheet-metal areas) one row
    // "<label>\t<amount>": the sheet-metal area and the first price line.
    void FillOfferText(QString &text) override;
    // -1 until calculated; then one profile offset of the unit.
    int GetLunghezza() override;

    // The picture the unit view shows for the junction in its place: empty
    // when nothing is drawn, else "giunzione.emf" or "Apre.emf".
    QString ChoosePicture() const;

    // Junction list of the unit: the picture box (left, top, right, bottom)
    // of the last drawing, the branch length before the junction and the limit flag.
    int Opening(int index) const override;
    qint16 JunctionValue() const override { return m_nLenModulo; }
    quint8 JunctionFlag() const override { return m_bLimite; }
    void SetJunctionLength(qint16 length, quint8 flag) override
    {
        m_nLenModulo = length;
        m_bLimite = flag;
    }

    // Written by the unit's branch-length computation.
    qint16 m_nLenModulo = 0; // branch length accumulated since the previous junction
    quint8 m_bLimite = 0;    // the branch reached its length limit at this junction
};
