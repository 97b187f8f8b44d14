/*
 * Asks for a transfer file, the branch that is to own the imported offer and the offer's new
 * number. The constructor proposes a number from the offer database and lists the branches, either
 * from the cloud callbacks or from the AGENZIE table. OnFileChosen reads the agency code out of
 * the file and selects the branch with the same code; it is reached from the browse button, from
 * leaving the file field and from OK. OnOK checks the entries and puts the result into the public
 * members, and also into the caller's string when one was given.
 */
#include "offer/ui/DlgImportOfferta.h"

#include "core/SqlDialect.h"
#include "core/ui/DAOCombo.h"
#include "core/ui/EditH.h"
#include "offer/OfferDb.h"
#include "offer/OfferTransfer.h"
#include "platform/MessageBox.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

// The caller's string is optional, so each use tests the pointer. It is written while the dialog
// is open as well as on OK, and so has to outlive the dialog.
CDlgImportOfferta::CDlgImportOfferta(const Setup &setup, QString *importedAgencyCode, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_importedAgency(importedAgencyCode)
{
    setObjectName(QStringLiteral("CDlgImportOfferta"));
    setWindowTitle(qv::OfferText(60030));
    auto *label1210 = new QLabel(qv::OfferText(60040), this);
    auto *label1211 = new QLabel(qv::OfferText(60050), this);
    auto *label1164 = new QLabel(qv::OfferText(60100), this);
    m_agency = new CDAOCombo(this);
    m_agency->setObjectName(QStringLiteral("1014"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("1009"));
    m_browse = new QToolButton(this);
    m_browse->setText(QStringLiteral("..."));
    m_number = new CEditH(this);
    m_number->setObjectName(QStringLiteral("1010"));
    auto *hidden = new QPushButton(this);
    hidden->setObjectName(QStringLiteral("1080"));
    hidden->hide();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(qv::OfferText(26005), this);

    auto *grid = new QGridLayout;
    grid->addWidget(label1210, 0, 0);
    grid->addWidget(m_agency, 0, 1, 1, 2);
    grid->addWidget(label1211, 1, 0);
    grid->addWidget(m_file, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(label1164, 2, 0);
    grid->addWidget(m_number, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(460, 150);

    // Opening: no agency code read yet; the next number of this year.
    if (m_importedAgency)
        m_importedAgency->clear();
    // With 41 as the year's highest number the dialog proposes 42. A year without offers gives a
    // NULL maximum, which reads as 0 and proposes 1, as do a closed database and a failed query.
    int max = 0;
    if (m_setup.offers.isOpen()) {
        QSqlQuery q(m_setup.offers);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT MAX(PROGR) FROM OFFERTE WHERE ANNO = ?")));
        q.addBindValue(QDate::currentDate().year());
        if (q.exec() && q.next())
            max = q.value(0).toInt();
    }
    // A maximum outside 0 to 10000 is not continued: the proposal starts again at 1. The user may
    // still enter up to 32767.
    if (max < 0 || max > 10000)
        max = 0;
    m_numero = max + 1;
    m_number->setText(QString::number(m_numero));

    // The branches: the cloud's list in branch mode (a call point until the
    // cloud exchange joins), else the company's branches of [AGENZIE].
    const int branches = m_setup.cloudBranchCount ? m_setup.cloudBranchCount() : 0;
    // Both conditions are needed: an installation limited to one branch uses the table even when
    // the cloud offers a list. The mode also decides which code list OnFileChosen and OnOK look
    // in.
    m_branchMode = branches > 0 && m_setup.allAgencies;
    if (m_branchMode) {
        for (int i = 0; i < branches; ++i) {
            QString name, code;
            if (m_setup.cloudBranch && m_setup.cloudBranch(i, &name, &code)) {
                m_agency->addItem(name, i);
                m_branchCodes << code;
            }
        }
    } else {
        QString sql;
        QVariantList params;
        if (m_setup.allAgencies) {
            sql = QStringLiteral("SELECT IDAGENZIA, AGENZIA, CODAGENZIA, COMPANY FROM [AGENZIE] WHERE COMPANY = ? OR COMPANY = -1");
            params << m_setup.company.toInt();
        } else {
            sql = QStringLiteral("SELECT IDAGENZIA, AGENZIA, CODAGENZIA, COMPANY FROM [AGENZIE] WHERE IDAGENZIA = 1");
        }
        m_agency->SetSession(m_setup.machinesConnection, 1, 2);
        if (m_agency->OpenQuery(sql + QStringLiteral(" ORDER BY IDAGENZIA"), params))
            m_agency->Fill();
        // The same rows are read a second time to keep each branch's code by its id, because the
        // matching needs codes and the combo is asked only for its item data. Passing false keeps
        // this call from opening the connection, so isOpen is tested first. The ORDER BY is left
        // out, as a hash has no order.
        QSqlDatabase machines = QSqlDatabase::database(m_setup.machinesConnection, false);
        QSqlQuery q(machines);
        if (machines.isOpen() && q.prepare(qv::sqlFor(q, sql))) {
            // The values are bound in the order of the question marks; the query for branch 1 has
            // none, so the loop does nothing there.
            for (const QVariant &p : std::as_const(params))
                q.addBindValue(p);
            if (q.exec())
                while (q.next())
                    m_codes.insert(q.value(0).toInt(), q.value(2).toString());
        }
    }

    connect(m_browse, &QToolButton::clicked, this, [this] {
        // The file dialog starts in the folder of the file already named in the field.
        const QString file = QFileDialog::getOpenFileName(this, windowTitle(), QFileInfo(m_file->text()).absolutePath(),
                                                          QStringLiteral("Offer transfer file (*.txp)"), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        if (!file.isEmpty()) {
            // Setting the text from code does not emit editingFinished, so the file has to be read
            // by an explicit call.
            m_file->setText(file);
            OnFileChosen(file);
        }
    });
    connect(m_file, &QLineEdit::editingFinished, this, [this] { OnFileChosen(m_file->text().trimmed()); });
    connect(m_ok, &QPushButton::clicked, this, &CDlgImportOfferta::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgImportOfferta::OnFileChosen(const QString &path)
{
    // A file already taken is not read again. Without this test, leaving the field or pressing OK
    // would select the file's branch once more and undo a branch the user picked after choosing
    // the file.
    if (path.isEmpty() || path == m_path)
        return;
    // Only a transfer file this installation reads counts.
    const QString version = qv::TransferFileVersion(path);
    if (version.isEmpty() || (version != m_setup.vertxp && version != QLatin1String("320")))
        return;
    // The path is remembered before the code is read, so a file without an agency code is not
    // examined again either.
    m_path = path;
    const QString code = qv::TransferFileAgencyCode(path);
    if (code.isEmpty())
        return;
    if (m_importedAgency)
        *m_importedAgency = code;
    for (int i = 0; i < m_agency->count(); ++i) {
        const int data = m_agency->itemData(i).toInt();
        // The item data is an index into the cloud codes in branch mode and an IDAGENZIA
        // otherwise. An unknown key gives an empty string, which cannot match because code is not
        // empty here.
        const QString itemCode = m_branchMode ? m_branchCodes.value(data) : m_codes.value(data);
        if (itemCode == code) {
            m_agency->setCurrentIndex(i);
            return;
        }
    }
    // No listed branch has the file's code. The selection stays as it was, and the warning comes
    // only when there is more than one branch to choose from.
    if (m_agency->count() > 1)
        qv::MessageBox(qv::OfferText(17210), qv::OfferText(60030), MB_OK | MB_ICONWARNING);
}

// Returns true only when the dialog has been closed as accepted; after a refused entry it stays
// open for correction.
bool CDlgImportOfferta::OnOK()
{
    const QString path = m_file->text().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qv::MessageBox(qv::OfferText(60110), windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // A file typed and confirmed with OK, without leaving its field, is read
    // for its agency as when the field is left.
    OnFileChosen(path);
    bool ok = false;
    // toInt reports failure for an empty field and for text such as "12a", so these are refused
    // along with 0 and 32768.
    const int number = m_number->text().trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 32767) {
        QString msg = qv::OfferText(60120);
        // The limits are filled in only if the text has a place for them, since arg on a text
        // without markers has nothing to replace.
        msg = msg.contains(QLatin1String("%1")) ? msg.arg(1).arg(32767) : msg;
        qv::MessageBox(msg, windowTitle(), MB_OK | MB_ICONWARNING);
        m_number->setFocus();
        return false;
    }
    m_path = path;
    m_numero = number;
    const int index = m_agency->currentIndex();
    if (m_branchMode && index >= 0) {
        // In branch mode m_idAgenzia is the row in the combo, not a database id; in the other mode
        // it is the IDAGENZIA. A caller must look at m_branchMode to tell which one it has.
        m_idAgenzia = index;
        m_progrs = m_branchCodes.value(m_agency->itemData(index).toInt());
    } else if (index >= 0) {
        m_idAgenzia = m_agency->itemData(index).toInt();
        m_progrs = m_codes.value(m_idAgenzia);
    } else {
        // With no branch selected the id is -1 and the code empty. The caller's string then keeps
        // the code read from the file.
        m_idAgenzia = -1;
        m_progrs.clear();
    }
    // The new offer belongs to the agency the dialog names when OK is
    // pressed (the file's, unless the user chose another).
    if (m_importedAgency && !m_progrs.isEmpty())
        *m_importedAgency = m_progrs;
    QDialog::accept();
    return true;
}

void CDlgImportOfferta::accept()
{
    // The OK button arrives here. OnOK calls QDialog::accept by its qualified name to close; a
    // plain accept there would come back to this override without end.
    OnOK();
}
