#pragma once
// The offer archive browser: lists the stored offers of the current user,
// narrows the list by number, year, customer and order number, shows the
// units of the selected offer and returns the chosen offer and unit. It also
// deletes a whole offer and copies a unit of a listed offer into the open one
// (both through the caller, which owns the open unit).

#include "offer/OfferArchive.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QBrush>
#include <QTableView>
#include <QTableWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class CGXOfferModel;

// A record grid of the browser: the offers of a query, or the unit rows of
// one offer. Row r of the grid shows element r of its list; the grid's model
// reads the list itself, so that a list of thousands of offers is shown
// without a cell object per value.
class CGXOfferWnd : public QTableView {
    Q_OBJECT
public:
    enum class Kind { Offers, Units };
    CGXOfferWnd(Kind kind, QWidget *parent = nullptr);

    int rowCount() const;
    int columnCount() const;
    // The current row (-1 without one), and the current cell set as a
    // click on it sets it (-1, -1: none).
    int currentRow() const;
    void setCurrentCell(int row, int column);
    // What a cell shows: its text, its background (a remote project's row).
    QString text(int row, int column) const;
    QBrush background(int row, int column) const;
    QString headerText(int column) const;

    void SetDatabase(const QSqlDatabase &db) { m_db = db; }
    // Headers and look; template editing names the columns of a template list.
    void SetupColumns(bool templateEditing);

    // ---- offer list ----
    // Runs the query again; false when it cannot be read (the grid is then empty).
    bool Open(const qv::ArchiveQuery &query);
    bool Requery() { return Open(m_query); }
    // Makes the first offer with that number and year the current row; false when none.
    bool FindOffer(int number, int year);
    // The offers of year (with number > 0 only that number), the filter kept.
    bool RequeryByNumber(int year, int number);
    // Customer prefix (empty: no filter); replaces an order filter.
    bool SetCustomerFilter(const QString &text);
    // Exact order number of year; replaces a customer filter.
    bool SetOrderFilter(int year, const QString &text);
    const qv::ArchiveQuery &query() const { return m_query; }
    const QList<qv::ArchiveOffer> &offers() const { return m_offers; }

    // ---- unit list ----
    bool OpenUnits(int idOffer);
    int unitsOffer() const { return m_unitsOffer; }
    const QList<qv::ArchiveUnit> &units() const { return m_units; }

    // Colour of a remote project's row.
    static QColor RemoteRowColor() { return QColor(245, 183, 50); }
    Kind kind() const { return m_kind; }

signals:
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

private:
    void fillOffers(QList<qv::ArchiveOffer> offers);
    void fillUnits(QList<qv::ArchiveUnit> units);

    Kind m_kind;
    CGXOfferModel *m_model = nullptr;
    QSqlDatabase m_db;
    qv::ArchiveQuery m_query;
    QList<qv::ArchiveOffer> m_offers;
    QList<qv::ArchiveUnit> m_units;
    int m_unitsOffer = -1;
};

class CSelOfferDlg : public QDialog {
    Q_OBJECT
public:
    // What the caller gives the browser besides its mode.
    struct Setup {
        QSqlDatabase db;               // the offer database (the template database while templates are edited)
        QString user;                  // the current user (OPER of the listed offers)
        double company = -1;           // the company code (IDCLLTC of the listed offers)
        bool templateEditing = false;  // the open unit is a template being edited
        bool openUnitStored = false;   // the open unit belongs to a stored offer
    };

    // mode: 0 open, 1 search.
    CSelOfferDlg(QWidget *parent, int mode, const Setup &setup);

    int m_nMode = 0;
    int m_idOffer = -1;          // the chosen offer
    int m_idOfferRighe = -1;     // the chosen unit row, -1 when the unit list has no row there
    int m_numero = 0;            // offer number filter (1009)
    int m_anno = 0;              // year (1011)
    QString m_cliente;           // customer prefix (1010)
    QString m_commessa = QStringLiteral("0"); // order number (1012)
    int m_annoCommessa = 0;      // its year (1013)

    // Deletes a whole stored offer (asks and reports itself); true when it is gone.
    std::function<bool(int idOffer)> deleteOffer;
    // Copies unit row idOfferRighe of offer idOffer into the open offer.
    std::function<void(int idOffer, int idOfferRighe)> copyUnit;

    // The offer list could be read when the dialog opened; exec() answers Cancel otherwise.
    bool isOpened() const { return m_opened; }
    int exec() override;

    // Reads the controls and the chosen offer and unit from the grids.
    void ReadSelection();
    // OK: true when the dialog closed.
    bool OnOK();
    void OnDelete();
    void OnCopyUnit();
    // The unit list follows the chosen offer.
    void RefreshUnits();

    CGXOfferWnd *offerGrid() const { return m_offerGrid; }
    CGXOfferWnd *unitGrid() const { return m_unitGrid; }
    QLineEdit *numberEdit() const { return m_editNumero; }
    QLineEdit *yearEdit() const { return m_editAnno; }
    QLineEdit *customerEdit() const { return m_editCliente; }
    QLineEdit *orderEdit() const { return m_editCommessa; }
    QLineEdit *orderYearEdit() const { return m_editAnnoCommessa; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *copyButton() const { return m_copy; }

    void accept() override;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildControls();
    void layoutColumns();
    void afterFilter();
    bool remoteProject(int idOffer) const;
    void showRemoteRefusal();

    Setup m_setup;
    bool m_opened = false;
    bool m_jobColumn = false;
    bool m_revisionColumn = false;
    CGXOfferWnd *m_offerGrid = nullptr;
    CGXOfferWnd *m_unitGrid = nullptr;
    QLabel *m_labelNumero = nullptr, *m_labelAnno = nullptr, *m_labelCliente = nullptr;
    QLabel *m_labelCommessa = nullptr, *m_labelAnnoCommessa = nullptr;
    QLineEdit *m_editNumero = nullptr, *m_editAnno = nullptr, *m_editCliente = nullptr;
    QLineEdit *m_editCommessa = nullptr, *m_editAnnoCommessa = nullptr;
    QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_delete = nullptr, *m_copy = nullptr;
};
