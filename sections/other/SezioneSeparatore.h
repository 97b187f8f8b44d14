#pragma once
// CSezioneSeparatore: the casing section that carries a separator. Length,
// weight and parameters follow the base rules; it adds its pressure drop,
// its picture, its report template, a description line and the price code
// "BATTERIASEP<size>", and has no price line of its own.

#include "sections/framework/BaseSectGrid.h"

class CSezioneSeparatore : public CBaseSectGrid {
public:
    CSezioneSeparatore();
    ~CSezioneSeparatore() override;

    void LoadParti(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    using CBaseSect::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    void CalcLunghezza(int sizeKey) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void GetDescrizione(QStringList &lines) override;
    void FillOfferText(QString &text) override;
    double GetPerditaCarico(int flag) override;
    bool IsPlainSection() override;

    // The x position of the module record whose parts the section last loaded.
    double m_dInizioModulo = 0.0;
};
