#pragma once
// The remote project dialog: finds a remote project of the company (by
// agency, user, year, number, reference, customer and sharing), lists the
// matching projects with their total, prints the list and ends with OK when
// the user chooses a project that nobody has locked.

#include "cloud/CloudManager.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <functional>

class QPagedPaintDevice;
class QPrinter;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The grid of the listed projects: its rows are read from the last list
// only when they are shown. Shared rows (0) are painted (255, 255, 200),
// locked rows (a user id) (245, 183, 50), private rows keep the default.
class CRemoteGridCtrl : public QAbstractTableModel {
public:
    explicit CRemoteGridCtrl(QObject *parent = nullptr);
    void SetRows(int count);
    // The owner's name of a user id (the company users of the list).
    void SetUsers(const QList<RemoteUserInfo> &users) { m_users = users; }
    void SetCurrencySymbol(const QString &symbol) { m_symbol = symbol; }
    // The record of a row (read from the last list when first asked).
    const CRemoteOfferInfo &Record(int row) const;
    QString OwnerName(int userId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int kColumns = 14;

private:
    int m_rows = 0;
    QList<RemoteUserInfo> m_users;
    QString m_symbol;
    mutable QList<CRemoteOfferInfo> m_cache;
    mutable QList<bool> m_read;
};

class CDlgRemoteProject : public QDialog {
    Q_OBJECT
public:
    explicit CDlgRemoteProject(QWidget *parent = nullptr);

    // What the open command reads after OK.
    CRemoteOfferInfo m_selected;

    // The controls, for the users' own steps in the tests.
    QLineEdit *yearEdit() const { return m_year; }
    QLineEdit *numberEdit() const { return m_number; }
    QLineEdit *referenceEdit() const { return m_reference; }
    QLineEdit *customerEdit() const { return m_customer; }
    QComboBox *agencyCombo() const { return m_agencyCombo; }
    QComboBox *userCombo() const { return m_userCombo; }
    QCheckBox *sharedCheck() const { return m_sharedCheck; }
    QPushButton *loadButton() const { return m_load; }
    QPushButton *printButton() const { return m_print; }
    QTableView *grid() const { return m_grid; }
    QLabel *totalLabel() const { return m_total; }
    CRemoteGridCtrl *model() const { return m_model; }

    void OnLoadProjects();
    void OnSelChangeAgency();
    void OnSelChangeUser();
    // Prints the list through the print dialog (the printer chosen there).
    void OnPrintList();
    // The print dialog: false when cancelled.
    std::function<bool(QPrinter &printer)> choosePrinter;
    // A double-click on a row: a project nobody has locked, confirmed, ends the dialog.
    void OnGridItemDblClick(int row);

private:
    // The list on the printer the user chose, across the page.
    void printList(QPagedPaintDevice &printer);
    bool internalUser() const;
    bool freeAgencyUser() const;
    QString selectedAgencyCode() const;

    QLineEdit *m_year, *m_number, *m_reference, *m_customer;
    QComboBox *m_agencyCombo, *m_userCombo;
    QCheckBox *m_sharedCheck;
    QPushButton *m_load, *m_print;
    QTableView *m_grid;
    QLabel *m_total;
    CRemoteGridCtrl *m_model;
    QString m_agency;
    QStringList m_agencyCodes;
    bool m_branches = false;
    QList<RemoteUserInfo> m_users;
    // The filters of the last list.
    QString m_listAgency, m_listReference, m_listCustomer;
    int m_listUser = -1, m_listYear = -1, m_listNumber = 0;
    bool m_listShared = false;
};
