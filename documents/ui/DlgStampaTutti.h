#pragma once
// CDlgStampaTutti: the dialog shown before the whole offer is printed. It
// edits the unit's print flags and agreed price directly; the printout
// language, the drawing and export choices, the discount, the range of unit
// rows, the first page number, the append choice and the title suffix stay in
// the dialog for the caller to read after OK.

#include <QDialog>
#include <QHash>
#include <functional>

class COffer;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CDlgStampaTutti : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString languageConnection;   // the database of LINGUAGGI
        QString printKindConnection;  // the database of TIPOSTAMPA
        bool pricesAllowed = true;    // option code 1 allowed for the user level
        bool printKindAllowed = false; // option code 4 allowed for the user level
        bool pdfAvailable = true;
        bool rtfAvailable = true;
        int internalUseLevel = 0;
        bool noExport = false;        // the offer is previewed
        // Writes the offer header of the unit (with its client discount);
        // false after its own message.
        std::function<bool()> writeOfferHeader;
    };
    CDlgStampaTutti(COffer *offer, const Setup &setup, QWidget *parent = nullptr);

    // The letters of a unit row's position number: "A" for 1 ... "Z" for 26,
    // then "AA", "AB" ... for the positions after.
    static QString RowLetters(int position);

    // Read by the caller after OK.
    bool m_bStampaDisegno = false;
    bool m_bExportPdf = false;
    bool m_bExportRtf = false;
    double m_sconto = 0;
    QString m_lingua;
    int m_printKind = 0;
    int m_primaRiga = 0;
    int m_ultimaRiga = 0;
    int m_primaPagina = 1;
    bool m_bAccoda = false;
    QString m_suffisso;

    // The control of an id.
    QWidget *control(int id) const { return m_controls.value(id); }
    template <class T> T *controlAs(int id) const { return qobject_cast<T *>(control(id)); }

    void accept() override;

private:
    QCheckBox *addCheck(int id, const QString &label, bool value, class QFormLayout *form);
    QLineEdit *addEdit(int id, const QString &label, const QString &value, class QFormLayout *form);
    void applySummaryRule(bool checked);
    void onLanguageChanged();
    // Reads the numbers of the edits; false after a message naming the field.
    bool readNumbers();

    COffer *m_pOffer;
    Setup m_setup;
    QComboBox *m_languages = nullptr;
    QComboBox *m_kinds = nullptr;
    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QHash<int, QWidget *> m_controls;
};
