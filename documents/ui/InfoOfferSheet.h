#pragma once
// CInfoOfferSheet: the offer information sheet shown before a unit is printed
// or previewed. Its pages edit the unit's header data, commercial terms and
// print options directly; the sheet answers the two export choices and the
// printout language.

#include <QDialog>
#include <QHash>

class COffer;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;

class CInfoOfferSheet : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString languageConnection; // the database of LINGUAGGI
        bool pricesAllowed = true;  // option code 1 allowed for the user level
        bool pdfAvailable = true;
        bool rtfAvailable = true;
    };
    // mode: 1 print, 3 print preview.
    CInfoOfferSheet(COffer *offer, int mode, const Setup &setup, QWidget *parent = nullptr);

    bool m_bExportPdf = false;
    bool m_bExportWord = false;
    QString PrintLanguageName() const { return m_language; }

    // The control of a page (1 or 2) by its id.
    QWidget *control(int page, int id) const { return m_controls.value(page * 100000 + id); }
    template <class T> T *controlAs(int page, int id) const { return qobject_cast<T *>(control(page, id)); }

    void accept() override;
    // Whether OK changed what the offer stores (its header, terms and unit
    // row texts): the print options and the language are not the offer's.
    bool OfferChanged() const { return m_offerChanged; }

    // The range of the number of identical units ("N°").
    static constexpr int kMinUnits = 1;
    static constexpr int kMaxUnits = 999;

private:
    QLineEdit *addEdit(int page, int id, const QString &label, const QString &value, class QFormLayout *form);
    QCheckBox *addCheck(int page, int id, const QString &label, bool value, class QFormLayout *form);
    void readBack();

    COffer *m_pOffer;
    int m_mode;
    Setup m_setup;
    QString m_language = QStringLiteral("Italiano");
    QTabWidget *m_tabs = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_languages = nullptr;
    QHash<int, QWidget *> m_controls;
    bool m_offerChanged = false;
};
