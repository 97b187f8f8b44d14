#pragma once
// CCustomSect: a free section whose description, price, weight, length and
// pressure drop the user types, with up to twelve free text lines. Its page
// writes the typed values and confirms them; a confirmed section prices,
// weighs and reports what was typed.

#include "sections/framework/BaseSectGrid.h"

class CCustomSect : public CBaseSectGrid {
public:
    static constexpr int kFreeLines = 12;
    static constexpr int AccDrainTrays = 268;   // 970: drain trays along the section
    static constexpr int DrainTraysYes = 970;

    CCustomSect();
    ~CCustomSect() override;

    double GetLenBacinella() override { return GetLunghezza(); }
    void CalcFlangeConn(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    double GetPeso() override;
    // The typed weight, once the section is confirmed (with the weight of
    // any priced accessory line).
    double GetPesoAccessori() override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    void GetReportVar(int id, QString &text) override;
    // The printed page is headed by the typed description, the kind's name
    // while there is none.
    void GetReportTitle(int v1, int v2, QString &text) override;
    void FillOfferText(QString &text) override;
    int GetLunghezza() override { return m_nLunghezza; }
    bool IsCalcolata() override { return m_bCalcolata && !IsModified(); }
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    double GetPerditaCarico(int) override { return m_dDP; }

    // The offer rows: description (column 3), price line amount (column 18),
    // the list-price label (column 26) and the typed price (column 32).
    struct OfferRow {
        QString testo, importo, etichetta, listino;
    };
    OfferRow OfferRowOf();
    // The longest casing module of the unit (mm): the option of its depth.
    static double MaxModuleLength(const COffer *unit);

    // ---- members ----------------------------------------------------------------
    QString m_strDescrizione;        // the typed description
    double m_dPeso = 0.0;            // kg
    double m_dPrezzo = 0.0;          // before the unit's price multiplier
    double m_dDP = 0.0;              // Pa
    QString m_astrAcc[kFreeLines + 1]; // free lines 1..12; 0 not used
};
