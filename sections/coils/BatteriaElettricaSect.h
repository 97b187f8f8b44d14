#pragma once
// CBatteriaElettricaSect: the electric heater section (type 5). It heats the
// air of its branch with an electric element whose power (kW) is split into
// stages. It is a water coil as far as the air side goes (inlet and outlet
// air, air flow, face size, number of heaters) and adds its power, stages,
// temperature rise, chosen model and supply. Its own row is
// SEZIONE_BATTELETTRICA; its model and length tables are [BATTERIE
// ELETTRICHE] and [LUNGHEZZE BATTERIA ELETTRICA] of the machines database.

#include "sections/coils/BatteriaSect.h"
#include "platform/Currency.h"

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

// One row the heater writes into the printed offer: the text of the
// description column (3), the amount column (18) and the two note columns
// (25 and 32); empty cells stay empty.
struct OfferTextRow {
    QString testo;     // column 3
    QString importo;   // column 18
    QString nota25;    // column 25
    QString nota32;    // column 32
};

class CBatteriaElettricaSect : public CBatteriaSect {
public:
    CBatteriaElettricaSect();
    ~CBatteriaElettricaSect() override;

    // ---- overrides of the coil and of the section base ---------------------
    void CalcPrezzo() override;
    double GetPeso() override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    void CalcLunghezza(int sizeKey) override;
    int GetLunghezza() override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    // The heater block in the solid model (BatteriaAssembly3D.cpp).
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    int GetOmega(int side) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    double CalcTempi(int flags) override;
    using CBatteriaSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;

    // ---- report and offer text -------------------------------------------
    void GetReportVar(int id, QString &text) override;
    void GetReportDescr(int id, QString &text) override;
    void GetDescrizione(QStringList &lines) override;
    // The offer rows, one text line per row: column 3, a tab, column 18 (and
    // the note columns 25 and 32 after further tabs when they are written).
    void FillOfferText(QString &text) override;
    // The heater's rows of the printed offer, after the section's common rows.
    QList<OfferTextRow> OfferRows();

    // ---- the calculation the heater page runs ------------------------------
    // What Calculate stopped on; the page shows the message of a stop with a
    // text (the caption text id tells a missing model or too much power).
    // The temperature limits of a section type as the pages show them; when
    // not set (or it has none), the type's row of the machines database.
    static std::function<bool(int typeCode, double &tmin, double &tmax)> s_typeLimits;

    struct Esito {
        int testoMessaggio = 0;   // text id of the message to show; 0 none
        QString messaggio;        // its text with the values put in
        bool fermato = false;     // the calculation stopped before its final checks
    };
    // Computes the heater from the page's inputs already in the section:
    // stages, model by the option TIPOCALCBATTELET, temperature rise or power,
    // outlet air, and the final checks. `modelRow` is the chosen model list
    // row (kind 5): key, power and stages; empty for the other kinds.
    Esito Calcola(const QList<QVariant> &modelRow = {});
    // The inlet air taken from the unit's treatment (the page's C° / % button).
    void InletFromTreatment();
    // The air InletFromTreatment would take now, the heater left as it is;
    // false when the unit gives none (its treatments are not chained).
    // (FissaBaseIngresso records it as the air the heater's rating was made
    // for: a unit just opened keeps its heater's stored rating.)
    bool AriaMonte(double &temp, double &humidity) override;
    // A rated heater whose air upstream has changed since it was rated (or
    // since the unit was opened: a section before it calculated again) is
    // rated again on the air that reaches it now, with the power and stages
    // chosen, as its Calculate takes its inlet from the treatment. True when
    // it was rated again.
    bool SeguiAriaMonte();
    // Why the last rating was refused (empty when it was not).
    const QString &Rifiuto() const { return m_rifiuto; }
    // How many ratings the heater has run: a page tells from it that the
    // heater was rated again without it.
    int Valutazioni() const { return m_nValutazioni; }
    // The model list of kind 5: rows (IDMODELLO, POTENZA, NSTADI) of the
    // unit's size and of every size (-1), by power.
    QList<QList<QVariant>> ModelList() const;
    // Air mass flow, kg/h.
    double MassaAria() const { return PORT * 1.2; }
    // The limiting temperature of the unit's energy class: no limit.
    double GetLimitTemperature() const { return -999.0; }

    // ---- members (names of the stored columns where they have one) ---------
    double potenza = 0.0;            // kW
    double DELTA = 0.0;              // K
    int nstadi = 0;
    int NStadiBase = 0;
    int IdBatteria = 0;
    int IndiceModello = 0;           // not stored
    QString CodiceModello;
    int IdModello = -1;
    int TipoRegolazione = 0;
    int Alimentazione = -1;          // accessory 383: 1 = 415 V, other = 240 V, -1 = 400 V
    bool CalcoloValido = false;
    qint16 PesoSezione = 0;
    Currency PrezzoKW;
    // Second amounts of the price lines (the sheet-metal line's second price).
    QList<Currency> m_secondi;

    // The values of the heater's row as last read or written; a save made
    // while the heater is not calculated (read back and not computed again,
    // or edited since) writes these back under the new key instead of losing
    // the row.
    struct RigaSalvata {
        int nstadi = 0;
        double potenza = 0.0, DELTA = 0.0, Tgin = 0.0, Umgin = 0.0;
        int IdBatteria = 0;
    };
    bool m_bRigaLetta = false;
    RigaSalvata m_riga;
    // Extra weight (kg) added to the section's weight; the price computation clears it.
    double m_dPesoExtra = 0.0;

private:
    bool m_bInLunghezza = false;   // the coil's length is being computed
    QString m_rifiuto;             // the message of the last refused rating
    int m_nValutazioni = 0;
    // The rating Calcola runs and records the refusal of.
    Esito Valuta(const QList<QVariant> &modelRow);
    // Outlet relative humidity of air heated at constant humidity ratio.
    double umiditaUscita(double tOut) const;
    double tipoOpzione(const char *key);
};
