// "Impostazione opzioni lamiere" (see DlgOpzioniLamiere.h).

#include "app/DlgOpzioniLamiere.h"

#include "core/Language.h"
#include "offer/PanelFields.h"
#include "offer/Offer.h"
#include "offer/OfferRecords.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Sets up the sheet-metal options dialog in code and turns its controls into the plain members the
// caller reads after OK. The constructor names the option controls "ctl" plus their id, and
// check() and combo() find them again by that name, so the names tie building, SelectAll and
// accept together. Folder text is normalised on the way in by JobFolderFor and again on OK,
// because the user can edit it in between. The job folder and the cutting-machine choice are kept
// in the settings. PanelSizeCheck needs no dialog and works on the unit's panel lines alone.
QString T(int id, const char *fallback) { return UserText(id, QString::fromUtf8(fallback)); }

// Same order as m_bills: the constructor and accept() both index this table, so moving an entry
// changes which bill a flag stands for.
const int kBillIds[5] = {1517, 1518, 1519, 1520, 1521};

} // namespace

QString CDlgOpzioniLamiere::JobFolderFor(const QString &value)
{
    // Backslashes are turned before the tests below, which look for "~/" and a final "/". For
    // example "jobs\a\" becomes "jobs/a/" and, being relative, goes under the documents folder.
    QString v = value.trimmed();
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder;
    if (v.isEmpty())
        folder = qv::documentsFolder() + QStringLiteral("DWG/");
    else if (QDir::isAbsolutePath(v) || v.startsWith(QLatin1String("~/")))
        folder = qv::resolveFolder(v);
    else
        folder = QDir::cleanPath(qv::documentsFolder() + v);
    // cleanPath drops a trailing slash, so "jobs/a/" has lost its own by now; callers append file
    // names and count on it.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

CDlgOpzioniLamiere::CDlgOpzioniLamiere(COffer *offer, QWidget *parent) : QDialog(parent), m_offer(offer)
{
    setObjectName(QStringLiteral("dialog304"));
    setWindowTitle(T(143100, "Impostazione opzioni lamiere"));
    auto *layout = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    auto *label = new QLabel(T(29701, "Percorso file commessa"), this);
    label->setObjectName(QStringLiteral("ctl1524"));
    m_folder = new QLineEdit(JobFolderFor(qv::GetProfileString(QStringLiteral("PATH"), QStringLiteral("DWGLAMPATH"))),
                             this);
    m_folder->setObjectName(QStringLiteral("ctl1018"));
    auto *browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getExistingDirectory(this, QString(), m_folder->text());
        if (!f.isEmpty())
            m_folder->setText(f + QLatin1Char('/'));
    });
    folderRow->addWidget(label);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);
    // Makes a check box that check() can find: it is a child of the dialog and carries its id in
    // the object name.
    const auto box = [this, layout](int id, const QString &text, bool on) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QStringLiteral("ctl%1").arg(id));
        c->setChecked(on);
        layout->addWidget(c);
        return c;
    };
    // The production bills, every one chosen when the dialog opens.
    const int billTexts[5] = {29706, 29707, 29709, 29710, 29708};
    const char *billFallbacks[5] = {"Crea Distinta Pannelli", "Crea Distinta Profili", "Crea Distinta Lamiere",
                                    "Crea Distinta Lamiere Basamento", "Crea Distinta Lamiere Copertura"};
    // The text ids do not run in step with the control ids: i = 2 pairs control 1519 with text
    // 29709, while i = 4 pairs 1521 with 29708.
    for (int i = 0; i < 5; ++i)
        box(kBillIds[i], T(billTexts[i], billFallbacks[i]), true);
    // A result of -1, or no unit at all, selects text 29711; any other result selects 2000956.
    // Only the label depends on it, the box starts checked either way.
    const bool panelCost = offer && offer->CalcPrezzoPannelli(QString()) != -1;
    box(1522, panelCost ? T(2000956, "Creazione Dxf Pannelli-Basamento-Tetto")
                        : T(29711, "Creazione Dxf Pannelli-Basamento-Tetto"),
        true);
    box(1523, T(29712, "Creazione Dxf Lamiere"), true);
    box(1529, T(29713, "Crea file comandi per foraprofili"), false);
    box(1530, T(29715, "Sovrascrivi tutti i file"), false);
    // The one check box whose first state comes from the settings; accept() writes it back.
    box(3495030, T(3495030, "Crea file macchina di taglio (PPI, ORDERS.MRP)"),
        qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("SCRIVIORDINILAMIERE"), 0) != 0);
    // The controls of the template that stay hidden: the panels' sheet
    // materials and thicknesses, the sheet identifier, the macro reload.
    auto *hidden = new QWidget(this);
    // The hidden controls hang under this one widget, so a single hide() covers them and they
    // still exist for combo() to find.
    hidden->setObjectName(QStringLiteral("hiddenControls"));
    auto *grid = new QGridLayout(hidden);
    const auto hiddenLabel = [hidden, grid](int id, const QString &text, int row, int col) {
        auto *l = new QLabel(text, hidden);
        l->setObjectName(QStringLiteral("ctl%1").arg(id));
        grid->addWidget(l, row, col);
    };
    hiddenLabel(1525, T(29702, "Pannelli"), 0, 0);
    hiddenLabel(1526, T(29703, "Lamiera esterna"), 1, 0);
    hiddenLabel(1527, T(29704, "Lamiera interna"), 2, 0);
    const auto makeCombo = [hidden, grid](int id, int row, int col) {
        auto *c = new QComboBox(hidden);
        c->setObjectName(QStringLiteral("ctl%1").arg(id));
        grid->addWidget(c, row, col);
        return c;
    };
    // Material entries: the material texts of the pane (the template's own
    // ids 26150 and 26160 name the burner's stages in this installation).
    const struct {
        int data;
        const char *fallback;
    } materials[] = {{1, "zincato"}, {2, "alluminio"}, {3, "inox"}, {6, "inox 316"}, {5, "zincato verniciato"}};
    const struct {
        int data;
        const char *text;
    } thicknesses[] = {{1, nullptr}, {2, "8/10"}, {3, "10/10"}, {6, "15/10"}};
    for (int id : {1014, 1015}) {
        QComboBox *c = makeCombo(id, id == 1014 ? 1 : 2, 1);
        // The item data is the material code, not the position: code 6 stands fourth and code 5
        // fifth. The text id follows from the code, so 1 gives 110140 and 6 gives 110190.
        for (const auto &m : materials)
            c->addItem(UserText(110130 + 10 * m.data, QString::fromUtf8(m.fallback)), m.data);
    }
    for (int id : {1016, 1017}) {
        QComboBox *c = makeCombo(id, id == 1016 ? 1 : 2, 2);
        // A null text marks the entry whose wording is translated; the others are plain fractions,
        // the same in every language.
        for (const auto &t : thicknesses)
            c->addItem(t.text ? QString::fromLatin1(t.text) : T(131110, "Standard"), t.data);
    }
    if (offer) {
        // Selects by code, not by index: thickness 6 is found at index 3. A code without an entry,
        // such as 4, leaves the first item current.
        const auto select = [this](int id, int value) {
            QComboBox *c = combo(id);
            const int at = c->findData(value);
            if (at >= 0)
                c->setCurrentIndex(at);
        };
        select(1014, offer->MatEsterno);
        select(1015, offer->MatInterno);
        select(1016, offer->SpessViteria);
        select(1017, offer->SpessViteriaInt);
    }
    hiddenLabel(1528, T(29705, "ID lamiere"), 3, 0);
    auto *sheetId = new QLineEdit(hidden);
    sheetId->setObjectName(QStringLiteral("ctl1506"));
    grid->addWidget(sheetId, 3, 1);
    auto *reload = new QPushButton(T(29714, "Ricarica macro"), hidden);
    reload->setObjectName(QStringLiteral("ctl1538"));
    grid->addWidget(reload, 4, 0);
    layout->addWidget(hidden);
    hidden->hide();
    auto *buttons = new QHBoxLayout;
    auto *all = new QPushButton(T(29716, "Seleziona tutto"), this);
    all->setObjectName(QStringLiteral("ctl1539"));
    auto *none = new QPushButton(T(29717, "Deseleziona tutto"), this);
    none->setObjectName(QStringLiteral("ctl1540"));
    connect(all, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { SelectAll(false); });
    buttons->addWidget(all);
    buttons->addWidget(none);
    layout->addLayout(buttons);
    auto *ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok->button(QDialogButtonBox::Cancel)->setText(T(26005, "Annulla"));
    connect(ok, &QDialogButtonBox::accepted, this, &CDlgOpzioniLamiere::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &CDlgOpzioniLamiere::reject);
    layout->addWidget(ok);
    // The panel lines whose real sizes the sheet offsets do not give.
    if (offer) {
        // Runs at the end of the constructor, so the warning comes before the caller can show the
        // dialog. The lines stay in m_sizeWarning afterwards.
        m_sizeWarning = PanelSizeCheck(*offer);
        if (!m_sizeWarning.isEmpty())
            qv::MessageBox(QStringLiteral("Attenzione. Trovati pannelli con dimensioni reali errate.\n") + m_sizeWarning,
                           qv::applicationTitle(), MB_OK | MB_ICONWARNING);
    }
}

QString CDlgOpzioniLamiere::PanelSizeCheck(const COffer &u)
{
    // Recomputes each line's real size from its clear size and door data, and lists the line when
    // either side differs from the stored one. With clear 1000x500, stored 1040x545 and computed
    // 1040x540, the entry reads "1000x500 - 1040x545"; the computed size is not printed.
    QString list;
    for (const PannelliDim &line : u.m_elencoPannelliArray) {
        // A fresh record for each line, so nothing carries over from the panel before. The inputs
        // must be set before ApplyLamieraOffsets, and x and y read after it.
        svilPann p;
        pann::lucex(p) = line.luceX;
        pann::lucey(p) = line.luceY;
        pann::bDoor(p) = qint16(line.bDoor);
        pann::doorType(p) = qint16(line.doorType);
        u.ApplyLamieraOffsets(p, 1);
        // The tolerance only absorbs floating-point noise. Since the text rounds to whole numbers,
        // a listed line may differ by less than its figures show.
        if (std::abs(pann::x(p) - line.x) > 1e-6 || std::abs(pann::y(p) - line.y) > 1e-6)
            list += QString::asprintf("%.0fx%.0f - %.0fx%.0f\n", line.luceX, line.luceY, line.x, line.y);
    }
    return list;
}

QComboBox *CDlgOpzioniLamiere::combo(int id) const
{
    // findChild searches nested children too, which is how it reaches the combo boxes inside the
    // hidden widget. An id that belongs to no combo box gives null.
    return findChild<QComboBox *>(QStringLiteral("ctl%1").arg(id));
}

QCheckBox *CDlgOpzioniLamiere::check(int id) const
{
    return findChild<QCheckBox *>(QStringLiteral("ctl%1").arg(id));
}

void CDlgOpzioniLamiere::SelectAll(bool on)
{
    // Leaves out 1530 and 3495030, so overwriting files and writing machine files stay as the user
    // set them. The result of check() is used directly, so an id added here needs a box made in
    // the constructor.
    for (int id : {1517, 1518, 1519, 1520, 1521, 1522, 1523, 1529})
        check(id)->setChecked(on);
}

void CDlgOpzioniLamiere::accept()
{
    // The edit field takes free text, so slashes and the final "/" are put right again here.
    m_jobFolder = m_folder->text().trimmed();
    m_jobFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!m_jobFolder.endsWith(QLatin1Char('/')))
        m_jobFolder += QLatin1Char('/');
    for (int i = 0; i < 5; ++i)
        m_bills[i] = check(kBillIds[i])->isChecked();
    m_dxfCasing = check(1522)->isChecked();
    m_dxfSections = check(1523)->isChecked();
    m_drillingFile = check(1529)->isChecked();
    m_overwrite = check(1530)->isChecked();
    m_machineFiles = check(3495030)->isChecked();
    // The settings receive the storedFolder() form, while m_jobFolder keeps the path as edited.
    // Cancel goes to reject() and writes neither setting.
    qv::WriteProfileString(QStringLiteral("PATH"), QStringLiteral("DWGLAMPATH"), qv::storedFolder(m_jobFolder));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SCRIVIORDINILAMIERE"), m_machineFiles ? 1 : 0);
    // Comes last because it ends the dialog: the members must already be filled when the caller
    // regains control.
    QDialog::accept();
}
