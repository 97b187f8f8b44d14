#pragma once
// CIspezione: the inspection section, a short section that carries an access
// door. Its length is the door-module length rounded up to the length step;
// it has no price line of its own and adds its door panel to the production
// data.

#include "sections/framework/BaseSectGrid.h"

class CIspezione : public CBaseSectGrid {
public:
    CIspezione();
    // Leaves the unit's list of inspection sections the user inserted.
    ~CIspezione() override;

    bool IsIspezione(int value) override;
    double GetDoorWidth(int value) override;
    bool HasDoorOptionA(int value) override;
    void LoadParti(infoPannelliSezione &module) override;
    double GetPannelloMinimo() override;
    int GetOmega(int side) override;
    void CalcFlangeConn(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    using CBaseSect::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    int GetLunghezza() override;
    double GetInspectionLength(int value) override;

    // The picture name of the unit view ("Ispezione", "IspezioneAFFiancSx",
    // "IspezioneAFFiancDx", each possibly with "vert", then ".emf").
    QString PictureName() const;
    // Whether the last unit-view drawing asked for the door to be drawn.
    bool IsDoorDrawn() const { return m_bPortaDisegnata != 0; }

    // Set by the casing's door placement when the section carries its door
    // (the door width then follows the section length and its neighbours).
    quint8 m_bPorta = 0;

private:
    quint8 m_bPortaDisegnata = 1;
};
