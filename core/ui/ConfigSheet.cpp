/*
 * Builds the settings sheet and its pages, and moves their values between the edit fields, the
 * stored profile, the host program, the databases and the cloud. The sheet creates the optional
 * pages according to options and user level, fills a page when its tab is first opened, and
 * remembers which pages were visited. On OK the pages that can refuse are asked first; only when
 * they agree are the general settings and the footer written. Currency and branch tables are
 * replaced whole inside a transaction, so a failure part way leaves the earlier rows. Cloud work
 * goes through the host, which also tells a cancelled operation from a failed one.
 */
#include "core/ui/ConfigSheet.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "core/ui/DAOCombo.h"
#include "core/ui/EditH.h"
#include "core/ui/FolderPicker.h"
#include "core/ui/GenGridWnd.h"
#include "core/ui/Label.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QIcon>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kPath = QStringLiteral("Path");

// A folder as the settings keep it: with its closing separator; an empty
// folder stays empty (the start-up then takes its default).
QString withSeparator(const QString &folder)
{
    const QString f = folder.trimmed();
    // "C:/Data" becomes "C:/Data/", while "PDF\" already ends in a separator and stays as it is. A
    // folder typed as blanks trims to empty.
    if (f.isEmpty() || f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\')))
        return f;
    return f + QLatin1Char('/');
}

// Enter moves the focus to the next field of the page.
void enterMovesFocus(QWidget *page)
{
    // Return on the main keys and Enter on the number pad are different keys in Qt, so each gets a
    // shortcut.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *next = new QShortcut(QKeySequence(key), page);
        // The shortcut works only while the focus is inside the page. There it takes the key
        // before the dialog's default button can, so Enter in a field does not close the sheet; on
        // the sheet's own buttons Enter keeps its usual effect.
        next->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(next, &QShortcut::activated, page, [page] {
            QWidget *w = QApplication::focusWidget();
            // The loop below walks up from the focused widget to the page, so the focus must lie
            // inside the page for it to mean anything.
            if (!w || !page->isAncestorOf(w))
                return;
            // In a grid cell's editor Enter ends the edit: the grid takes the
            // focus back and the cell keeps what was typed.
            for (QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
                if (auto *view = qobject_cast<QAbstractItemView *>(p)) {
                    view->setFocus(Qt::OtherFocusReason);
                    return;
                }
            w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        });
    }
}

int userLevelSetting()
{
    return qv::GetProfileInt(kOptions, QStringLiteral("SYSTABLE"), 0);
}

} // namespace

// ===========================================================================
// CConfigDlg
// ===========================================================================

CConfigDlg::CConfigDlg(CSettingsHost &host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("CConfigDlg"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
    // Each control is named after its numeric id, and control() finds it by that name. An id used
    // here must therefore be unique among the page's children, labels included.
    auto edit = [this](int id) {
        auto *e = new CEditH(this);
        e->setObjectName(QString::number(id));
        return e;
    };
    m_firm = edit(1021);
    m_user = edit(1009);
    m_mail = edit(1010);
    m_prefix = edit(1027);
    // The list pairs each folder id with its edit. folderEdit() searches it, and its callers use
    // the result without a null test, so an id dropped here must also go from the loading, saving
    // and layout code.
    for (int id : {1018, 1024, 1019, 1020, 1022, 1023, 1025, 1026, 1029}) {
        auto *fe = new CFolderEdit(this);
        fe->setObjectName(QString::number(id));
        m_folders.append({id, fe});
    }
    m_language = new CDAOCombo(this);
    m_language->setObjectName(QStringLiteral("1014"));
    m_printLanguage = new CDAOCombo(this);
    m_printLanguage->setObjectName(QStringLiteral("1015"));
    m_currency = new CDAOCombo(this);
    m_currency->setObjectName(QStringLiteral("1583"));
    for (int id : {1011, 1012, 1013, 1016}) {
        auto *e = new CEditHNum(this);
        e->setObjectName(QString::number(id));
        m_margins.append({id, e});
    }
    m_unit = new CUOMCombo(this);
    m_unit->setObjectName(QStringLiteral("1692"));
    m_unitPrint = new CUOMCombo(this);
    m_unitPrint->setObjectName(QStringLiteral("1693"));
    m_guide = new QCheckBox(this);
    m_guide->setObjectName(QStringLiteral("1502"));
    m_ecodesign = new QCheckBox(this);
    m_ecodesign->setObjectName(QStringLiteral("1503"));
    m_skipDefaults = new QCheckBox(this);
    m_skipDefaults->setObjectName(QStringLiteral("1099"));
    m_theme = new QComboBox(this);
    m_theme->setObjectName(QStringLiteral("1028"));
    m_exportFolder = new QPushButton(this);
    m_exportFolder->setObjectName(QStringLiteral("1582"));
    m_refresh = new QPushButton(this);
    m_refresh->setObjectName(QStringLiteral("1584"));
    m_label1690 = new QLabel(this);
    m_label1690->setObjectName(QStringLiteral("1690"));
    m_label1691 = new QLabel(this);
    m_label1691->setObjectName(QStringLiteral("1691"));

    // Margins, PDF printer and theme as the page is built.
    const struct {
        int id;
        const char *key;
        int def;
    } margins[] = {{1011, "TopMargin", 20}, {1012, "LeftMargin", 20}, {1013, "BottomMargin", 40}, {1016, "RightMargin", 0}};
    // Runs after m_margins is filled, since marginEdit() would otherwise find nothing. The number
    // beside each key is the margin shown when the setting is absent, 40 for the bottom one for
    // instance.
    for (const auto &m : margins)
        marginEdit(m.id)->setText(QString::number(qv::GetProfileInt(kOptions, QLatin1String(m.key), m.def)));
    m_pdfPrinter = qv::GetProfileString(kOptions, QStringLiteral("PdfPrinter"));

    auto *grid = new QGridLayout(this);
    int row = 0;
    // Puts a label and its control on the current row and moves on to the next. The label is
    // returned so that a caller can hide it together with its control.
    auto add = [&](int labelId, int textId, QWidget *w) {
        auto *l = new QLabel(qv::UiText(textId), this);
        l->setObjectName(QString::number(labelId));
        l->setBuddy(w);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1, 1, 3);
        ++row;
        return l;
    };
    add(1177, 29610, m_firm);
    add(1078, 29500, m_user);
    add(1079, 29650, m_mail);
    add(1082, 29645, m_prefix)->hide();
    m_prefix->hide();
    add(1080, 29510, m_language);
    add(1081, 29520, m_printLanguage);
    auto *currencyRow = new QWidget(this);
    auto *currencyLayout = new QHBoxLayout(currencyRow);
    currencyLayout->setContentsMargins(0, 0, 0, 0);
    currencyLayout->addWidget(m_currency, 1);
    currencyLayout->addWidget(m_refresh);
    add(1094, 17027, currencyRow);
    grid->addWidget(m_label1690, row, 0);
    grid->addWidget(m_unit, row, 1, 1, 3);
    ++row;
    grid->addWidget(m_label1691, row, 0);
    grid->addWidget(m_unitPrint, row, 1, 1, 3);
    ++row;
    const struct {
        int label, text, edit;
    } marginLabels[] = {{1167, 29670, 1011}, {1166, 29680, 1012}, {1168, 29690, 1013}, {1169, 29700, 1016}};
    // Two label and field pairs share a row: i / 2 picks the row and i % 2 the half. For i = 3 the
    // label goes to the second row, column 2, and its field to column 3. The row counter is then
    // advanced by the two rows used.
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(qv::UiText(marginLabels[i].text), this);
        l->setObjectName(QString::number(marginLabels[i].label));
        grid->addWidget(l, row + i / 2, (i % 2) * 2);
        grid->addWidget(marginEdit(marginLabels[i].edit), row + i / 2, (i % 2) * 2 + 1);
    }
    row += 2;
    const struct {
        int label, text, edit;
        bool hidden;
    } folders[] = {{1311, 29565, 1018, true},  {1306, 29560, 1024, true}, {1307, 29570, 1019, true},
                   {1308, 29580, 1020, true},  {1309, 130700, 1022, true}, {1310, 130700, 1023, true},
                   {1312, 29595, 1025, false}, {1313, 29605, 1026, false}, {1314, 130706, 1029, true}};
    for (const auto &fd : folders) {
        // Hidden folders get their fields all the same, because OnInitDialog fills them and
        // SaveSettings reads them: the shared folder 1024, for example, keeps its setting without
        // being offered for editing.
        QLabel *l = add(fd.label, fd.text, folderEdit(fd.edit));
        if (fd.hidden) {
            l->hide();
            folderEdit(fd.edit)->hide();
        }
    }
    grid->addWidget(m_exportFolder, row++, 1, 1, 3);
    for (QCheckBox *c : {m_guide, m_ecodesign, m_skipDefaults}) {
        grid->addWidget(c, row++, 0, 1, 4);
        c->hide();
    }
    grid->addWidget(m_theme, row++, 0, 1, 4);
    m_theme->hide();
    grid->setRowStretch(row, 1);
    enterMovesFocus(this);

    connect(m_exportFolder, &QPushButton::clicked, this, &CConfigDlg::OnOpenExportFolder);
    connect(m_refresh, &QPushButton::clicked, this, &CConfigDlg::OnRefreshCurrencies);
}

// Null for an id that the constructor did not add.
CFolderEdit *CConfigDlg::folderEdit(int id) const
{
    for (const auto &[fid, e] : m_folders)
        if (fid == id)
            return e;
    return nullptr;
}

// A linear search like that of folderEdit(), and likewise null for an id outside the constructor's
// list.
CEditHNum *CConfigDlg::marginEdit(int id) const
{
    for (const auto &[mid, e] : m_margins)
        if (mid == id)
            return e;
    return nullptr;
}

QCheckBox *CConfigDlg::checkBox(int id) const
{
    switch (id) {
    case 1502: return m_guide;
    case 1503: return m_ecodesign;
    case 1099: return m_skipDefaults;
    default: return nullptr;
    }
}

// Searches by object name through all descendants, so it reaches labels as well as fields; null
// when no child has that name.
QWidget *CConfigDlg::control(int id) const
{
    return findChild<QWidget *>(QString::number(id));
}

// Fills the page in the lettered steps below. False means that the language database could not be
// opened; the steps after that point have then not run, and the sheet's exec() does not show the
// dialog.
bool CConfigDlg::OnInitDialog()
{
    // a. The program's values and the settings.
    m_user->setText(m_host.userName());
    m_prefix->setText(m_host.userPrefix());
    m_mail->setText(qv::GetProfileString(kOptions, QStringLiteral("UserEMail")));
    m_firm->setText(qv::GetProfileString(kOptions, QStringLiteral("DITTA")));
    const struct {
        int id;
        const char *key;
        const char *def;
    } folders[] = {{1018, "SharedMDBPathMac", ""}, {1024, "SharedMDBPath", ""},  {1019, "DisegniPath", ""},
                   {1023, "ExtraDisegniPath", ""}, {1020, "ReportPath", ""},     {1022, "BMPPrintPath", ""},
                   {1025, "PDFPATH", ".\\PDF\\"},   {1026, "RTFPATH", ".\\RTF\\"}, {1029, "Modelli3DPath", ".\\MODELLI3D\\"}};
    for (const auto &fd : folders)
        folderEdit(fd.id)->setText(qv::GetProfileString(kPath, QLatin1String(fd.key), QLatin1String(fd.def)));
    // The last argument decides the state when the setting is absent: 10 and -1 are both non-zero
    // and leave the first two boxes checked, while 0 leaves the third unchecked. SaveSettings
    // later stores plain 1 or 0.
    m_skipDefaults->setChecked(qv::GetProfileInt(kOptions, QStringLiteral("Skip defval on reports"), 10) != 0);
    m_guide->setChecked(qv::GetProfileInt(kOptions, QStringLiteral("GUIDA"), -1) != 0);
    m_ecodesign->setChecked(qv::GetProfileInt(kOptions, QStringLiteral("ECODESIGN"), 0) != 0);

    // b. The language database.
    const QString shared = qv::folderSetting(QStringLiteral("SharedMDBPath"), QStringLiteral("Archivi\\"));
    // The connection opened here belongs to m_languageSource and serves the two language lists
    // that follow, so they cannot be filled before it.
    if (!OpenDataSource(DatabaseLocation(shared, QStringLiteral("language")), m_languageSource,
                        qv::GetProfileString(kOptions, QStringLiteral("Provider"))))
        return false;

    // c. The languages.
    for (CDAOCombo *c : {m_language, m_printLanguage}) {
        c->SetSession(m_languageSource.connectionName(), 1, 2);
        if (c->OpenQuery(QStringLiteral("SELECT * FROM LINGUAGGI ORDER BY IDLANG")))
            c->Fill();
    }
    m_language->SelectByText(m_host.language());
    // An empty print language means the program's language, so the list shows that one instead of
    // no choice.
    const QString print = qv::GetProfileString(kOptions, QStringLiteral("StampaLang"));
    m_printLanguage->SelectByText(print.isEmpty() ? m_host.language() : print);

    // d. The currencies of the offer database.
    m_currency->SetSession(m_host.offerConnection(), 1, 2);
    if (m_currency->OpenQuery(QStringLiteral("SELECT IDVALUTA, NOME || ' - ' || SIGLA, CAMBIO, SIGLA FROM [VALUTE] ORDER BY IDVALUTA")))
        m_currency->Fill();
    // Before a currency has been saved, the option VALUTAPREZZI supplies the id to select.
    m_currency->SelectByData(
        qv::GetProfileInt(kOptions, QStringLiteral("IDVALUTA"), int(GetOptionValue(QStringLiteral("VALUTAPREZZI")))));

    // e. The airflow units.
    m_label1691->hide();
    // The print unit starts hidden with its label. Its widgets are given texts and values only
    // when UMPORTCONFIG is 1; with another value the screen unit is hidden too, and SaveSettings
    // tests the same option before storing units.
    m_unitPrint->hide();
    if (int(GetOptionValue(QStringLiteral("UMPORTCONFIG"))) == 1) {
        m_label1690->setText(qv::UiText(29718));
        m_label1691->setText(qv::UiText(29719));
        for (CUOMCombo *c : {m_unit, m_unitPrint}) {
            c->SetSession(m_host.commonConnection(), 1, 2);
            c->Fill(2, 45, 0);
        }
        m_unit->SelectByData(m_host.screenUnit());
        m_unitPrint->SelectByData(m_host.printUnit());
    } else {
        m_label1690->hide();
        m_unit->hide();
    }

    // f. Buttons and texts.
    const QString picture = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"))
                            + QStringLiteral("buttons/bmp327.svg");
    // Without the picture file the button keeps just its text.
    if (QFileInfo::exists(picture))
        m_refresh->setIcon(QIcon(picture));
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setWeight(QFont::Black);
    m_refresh->setFont(bold);
    QPalette red = m_refresh->palette();
    red.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    m_refresh->setPalette(red);
    m_refresh->setText(qv::UiText(17028));
    m_exportFolder->setText(qv::UiText(60025));
    m_guide->setText(qv::UiText(47840));
    m_ecodesign->setText(qv::UiText(26456));
    m_skipDefaults->setText(qv::UiText(29550));
    m_ecodesign->hide();
    return true;
}

// Checks the fields in order and stops at the first wrong one, which gets the focus. SaveSettings
// converts the same texts without checking them again, so accept() calls this first.
bool CConfigDlg::ValidateMargins()
{
    const struct {
        int id;
        int text;
    } margins[] = {{1011, 29670}, {1012, 29680}, {1013, 29690}, {1016, 29700}};
    for (const auto &m : margins) {
        CEditHNum *e = marginEdit(m.id);
        bool ok = false;
        // toInt takes whole numbers only: a blank field or "12.5" is refused, and the limits 0 and
        // 200 themselves are accepted.
        const int v = e->text().trimmed().toInt(&ok);
        if (!ok || v < 0 || v > 200) {
            QString msg = qv::UiText(29705, QStringLiteral("%1: un numero intero da %2 a %3 mm"));
            // A text without the %1 marker is shown as it stands. With the markers, %1 becomes the
            // margin's name and %2 and %3 the limits 0 and 200.
            msg = msg.contains(QLatin1String("%1")) ? msg.arg(qv::UiText(m.text)).arg(0).arg(200) : msg;
            qv::MessageBox(msg, qv::applicationTitle(), MB_OK | MB_ICONWARNING);
            e->setFocus();
            return false;
        }
    }
    return true;
}

// Writes each value to the profile and, where the running program keeps a copy, to the host as
// well, so that a change takes effect without a restart. It cannot refuse: what has to be checked
// is checked before the call.
void CConfigDlg::SaveSettings()
{
    // a. The user: an empty name or prefix is never stored.
    const QString user = m_user->text().trimmed();
    // An emptied field shows the current name again. An unchanged name is not written, so the
    // host's setter runs for a real change only.
    if (!user.isEmpty() && user != m_host.userName()) {
        qv::WriteProfileString(kOptions, QStringLiteral("UserName"), user);
        m_host.setUserName(user);
    } else {
        m_user->setText(m_host.userName());
    }
    const QString prefix = m_prefix->text().trimmed();
    if (!prefix.isEmpty() && prefix != m_host.userPrefix()) {
        qv::WriteProfileString(kOptions, QStringLiteral("UserPrefix"), prefix);
        m_host.setUserPrefix(prefix);
    } else {
        m_prefix->setText(m_host.userPrefix());
    }
    const QString mail = m_mail->text().trimmed();
    // Unlike the name and the prefix, an emptied address is stored, which is how a user removes
    // it.
    if (mail != m_host.userEMail()) {
        qv::WriteProfileString(kOptions, QStringLiteral("UserEMail"), mail);
        m_host.setUserEMail(mail);
    }
    // b. Folders end with a separator.
    for (const auto &[id, e] : std::as_const(m_folders))
        e->setText(withSeparator(e->text()));
    // c. In order.
    qv::WriteProfileString(kOptions, QStringLiteral("DITTA"), m_firm->text());
    qv::WriteProfileString(kPath, QStringLiteral("SharedMDBPathMac"), folderEdit(1018)->text());
    qv::WriteProfileString(kPath, QStringLiteral("SharedMDBPath"), folderEdit(1024)->text());
    qv::WriteProfileString(kPath, QStringLiteral("DisegniPath"), folderEdit(1019)->text());
    qv::WriteProfileString(kPath, QStringLiteral("ReportPath"), folderEdit(1020)->text());
    qv::WriteProfileString(kPath, QStringLiteral("BMPPrintPath"), folderEdit(1022)->text());
    const bool skip = m_skipDefaults->isChecked();
    qv::WriteProfileInt(kOptions, QStringLiteral("Skip defval on reports"), skip ? 1 : 0);
    m_host.setSkipDefaultValues(skip);
    const struct {
        int id;
        const char *key;
    } margins[] = {{1011, "TopMargin"}, {1012, "LeftMargin"}, {1013, "BottomMargin"}, {1016, "RightMargin"}};
    // A text that is no number would be stored as 0 here; ValidateMargins has already ruled that
    // out.
    for (const auto &m : margins)
        qv::WriteProfileInt(kOptions, QLatin1String(m.key), marginEdit(m.id)->text().trimmed().toInt());
    const QString language = m_language->currentText();
    // With nothing selected, as when the list could not be filled, the program's language and its
    // setting stay. The print language below is stored even when empty, which OnInitDialog reads
    // as "same as the program".
    if (!language.isEmpty()) {
        m_host.setLanguage(language);
        qv::WriteProfileString(kOptions, QStringLiteral("Language"), language);
    }
    qv::WriteProfileString(kOptions, QStringLiteral("StampaLang"), m_printLanguage->currentText());
    qv::WriteProfileString(kOptions, QStringLiteral("PdfPrinter"), m_pdfPrinter);
    qv::WriteProfileInt(kOptions, QStringLiteral("GUIDA"), m_guide->isChecked() ? 1 : 0);
    qv::WriteProfileInt(kOptions, QStringLiteral("ECODESIGN"), m_ecodesign->isChecked() ? 1 : 0);
    qv::WriteProfileString(kPath, QStringLiteral("PDFPATH"), folderEdit(1025)->text());
    qv::WriteProfileString(kPath, QStringLiteral("RTFPATH"), folderEdit(1026)->text());
    qv::WriteProfileString(kPath, QStringLiteral("Modelli3DPath"), folderEdit(1029)->text());
    // d. The currency: ids below 11 are not used.
    if (m_currency->currentIndex() >= 0)
        qv::WriteProfileInt(kOptions, QStringLiteral("IDVALUTA"), std::max(11, m_currency->GetCurSelData()));
    // e. The airflow units.
    if (int(GetOptionValue(QStringLiteral("UMPORTCONFIG"))) == 1) {
        // A unit list without a selection keeps the unit the host has now, so a list that failed
        // to load does not overwrite it.
        const int screen = m_unit->currentIndex() >= 0 ? m_unit->GetCurSelData() : m_host.screenUnit();
        const int print = m_unitPrint->currentIndex() >= 0 ? m_unitPrint->GetCurSelData() : m_host.printUnit();
        qv::WriteProfileInt(kOptions, QStringLiteral("IDUM"), screen);
        qv::WriteProfileInt(kOptions, QStringLiteral("IDUM_PRINT"), print);
        m_host.setUnits(screen, print);
    }
}

void CConfigDlg::OnOpenExportFolder()
{
    const QString folder = qv::folderSetting(QStringLiteral("ExportPath"), QStringLiteral("EXPORT\\"));
    // The folder is created before it is opened, since it may not exist yet; for an existing
    // folder mkpath changes nothing.
    QDir().mkpath(folder);
    m_host.openFolder(folder);
}

void CConfigDlg::OnRefreshCurrencies()
{
    if (!m_host.cloudAvailable()) {
        qv::MessageBox(qv::UiText(190210), qv::UiText(17020), MB_OK | MB_ICONWARNING);
        return;
    }
    // The list is read again only after a successful synchronisation, so after a failed one it
    // still shows the earlier rates.
    if (m_host.syncCurrencies(true) && m_currency->OpenQuery(QStringLiteral(
                                           "SELECT IDVALUTA, NOME || ' - ' || SIGLA, CAMBIO, SIGLA FROM [VALUTE] ORDER BY IDVALUTA")))
        m_currency->Fill();
}

// ===========================================================================
// CInfoOfferPageFooter
// ===========================================================================

CInfoOfferPageFooter::CInfoOfferPageFooter(CSettingsHost &host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("CInfoOfferPageFooter"));
    auto *form = new QFormLayout(this);
    // The order of these rows is the order of the host's six footer texts and of the profile keys
    // in OnOK. All three are matched by index alone, so a change to one needs the same change to
    // the others.
    const struct {
        int edit, label, text;
    } rows[] = {{1549, 1548, 60040}, {1551, 1550, 29655}, {1553, 1552, 29665},
                {1555, 1554, 29620}, {1556, 1082, 29630}, {1558, 1557, 29650}};
    for (int i = 0; i < 6; ++i) {
        m_edits[size_t(i)] = new CEditH(this);
        m_edits[size_t(i)]->setObjectName(QString::number(rows[i].edit));
        auto *l = new QLabel(qv::UiText(rows[i].text), this);
        l->setObjectName(QString::number(rows[i].label));
        form->addRow(l, m_edits[size_t(i)]);
    }
    enterMovesFocus(this);
}

// Runs when the tab is first opened. Until then the edits are empty, which is why the sheet calls
// OnOK for a visited page only.
void CInfoOfferPageFooter::OnInitDialog()
{
    const std::array<QString, 6> texts = m_host.footerTexts();
    for (size_t i = 0; i < 6; ++i)
        m_edits[i]->setText(texts[i]);
}

void CInfoOfferPageFooter::OnOK()
{
    std::array<QString, 6> texts;
    for (size_t i = 0; i < 6; ++i)
        texts[i] = m_edits[i]->text();
    m_host.setFooterTexts(texts);
    // Index 0 is the company and index 5 the e-mail, as in the rows built by the constructor.
    const char *keys[6] = {"FootCompany", "FootIndirizzo", "FootCity", "FootTelefono", "FootFax", "FootEMail"};
    for (size_t i = 0; i < 6; ++i)
        qv::WriteProfileString(kOptions, QLatin1String(keys[i]), texts[i]);
}

// ===========================================================================
// CInfoValute
// ===========================================================================

class CInfoValute::CGridValute : public CGenGridWnd {
public:
    using CGenGridWnd::CGenGridWnd;
    int m_value = 0;
};

namespace {

// The rate column takes numbers only, with three decimals.
class RateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Limits typing in the rate column. The validator is a first filter only: it lets 0 through as
    // its lower bound, and storeCurrencies refuses that value afterwards.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(parent);
        auto *v = new QDoubleValidator(0.0, 1.0e6, 3, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        return e;
    }
};

} // namespace

// Only builds the widgets. Headings and rows come with OnInitDialog, when the tab is first opened,
// so an unopened page reads nothing from the database.
CInfoValute::CInfoValute(CSettingsHost &host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("CInfoValute"));
    m_title = new CLabel(this);
    m_title->setObjectName(QStringLiteral("1586"));
    m_grid = new CGridValute(this);
    m_grid->setObjectName(QStringLiteral("1500"));
    m_upload = new QPushButton(this);
    m_upload->setObjectName(QStringLiteral("1587"));
    m_download = new QPushButton(this);
    m_download->setObjectName(QStringLiteral("1588"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_upload);
    buttons->addWidget(m_download);
    layout->addLayout(buttons);
    enterMovesFocus(this);
    connect(m_upload, &QPushButton::clicked, this, &CInfoValute::OnUploadCurrencies);
    connect(m_download, &QPushButton::clicked, this, &CInfoValute::OnDownloadCurrencies);
}

// The grid's class is defined in this source file alone, so the conversion to its base class has
// to be compiled here.
CGenGridWnd *CInfoValute::grid() const
{
    return m_grid;
}

// Shares the viewport, less 20 pixels, among the four visible columns. A viewport of 820 gives w =
// 800 and widths of 120, 160, 160 and 360. The shares add up to 1, so a changed one has to be
// balanced by the others.
void CInfoValute::applyColumnWidths()
{
    const int w = std::max(100, m_grid->viewport()->width() - 20);
    m_grid->setColumnWidth(0, 20);
    m_grid->setColumnWidth(1, int(0.15 * w));
    m_grid->setColumnWidth(2, int(0.2 * w));
    m_grid->setColumnWidth(3, int(0.2 * w));
    m_grid->setColumnWidth(4, int(0.45 * w));
}

void CInfoValute::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyColumnWidths();
}

void CInfoValute::OnInitDialog()
{
    m_title->SetFontName(QStringLiteral("Arial")).SetFontSize(14).SetFontBold(true).SetTextColor(QColor(0, 0, 128));
    m_title->SetText(qv::UiText(17020));
    m_grid->OnInitialUpdate();
    m_grid->setUpdatesEnabled(false);
    // The columns have to exist before the headings, the delegate and the rows that refer to them;
    // LoadRows therefore comes after this block.
    m_grid->SetColCount(5);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnHidden(0, true);
    m_grid->SetValueRange(0, 1, QStringLiteral("IDValuta"));
    m_grid->SetValueRange(0, 2, qv::UiText(17023));
    m_grid->SetValueRange(0, 3, qv::UiText(17024));
    m_grid->SetValueRange(0, 4, qv::UiText(17025));
    m_grid->SetValueRange(0, 5, qv::UiText(17026));
    // Qt counts columns from 0, so 3 is the rate, which the grid's own calls and the heading above
    // name as column 4.
    m_grid->setItemDelegateForColumn(3, new RateDelegate(m_grid));
    m_grid->setFrameShape(QFrame::NoFrame);
    applyColumnWidths();
    m_grid->setUpdatesEnabled(true);
    LoadRows();
    m_upload->setText(qv::UiText(17021));
    m_download->setText(qv::UiText(17022));
}

namespace {

// Adds one currency below the last row, for both the local table and the cloud's list. The rate is
// written with three decimals, and the save reads it back from the cell: 1.23456 appears, and is
// later stored, as 1.235.
void appendCurrencyRow(CGenGridWnd *grid, int id, const QString &sigla, const QString &nome, double cambio,
                       const QString &descr)
{
    const int r = grid->GetRowCount() + 1;
    grid->SetRowCount(r);
    grid->SetValueRange(r, 1, QString::number(id));
    grid->SetValueRange(r, 2, sigla);
    grid->SetValueRange(r, 3, nome);
    grid->SetValueRange(r, 4, QString::number(cambio, 'f', 3));
    grid->SetValueRange(r, 5, descr);
    // Only the rate is edited.
    for (int c = 1; c <= 5; ++c) {
        // item() counts from 0 while the loop counts from 1. The rate, c = 4, is item column 3 and
        // keeps its editable flag; the other cells lose theirs.
        QTableWidgetItem *it = grid->item(r - 1, c - 1);
        if (it && c != 4)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
}

} // namespace

// The grid is emptied first, so after a closed connection or a failed query it shows no rows from
// an earlier load.
void CInfoValute::LoadRows()
{
    m_grid->SetRowCount(0);
    QSqlDatabase db = QSqlDatabase::database(m_host.offerConnection(), false);
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Columns are selected in the order of appendCurrencyRow's arguments: id, SIGLA, NOME, rate,
    // description. The loop below passes them by position.
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDVALUTA, SIGLA, NOME, CAMBIO, DESCRIZIONE FROM [VALUTE] ORDER BY IDVALUTA")))) {
        ShowOleDbErrors(q.lastError(), db.driverName());
        return;
    }
    while (q.next())
        appendCurrencyRow(m_grid, q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                          q.value(4).toString());
}

bool CInfoValute::SaveCurrencies()
{
    // An empty function leaves out the step before the commit, so Withdrawn cannot come back here
    // and anything but Yes has already been reported to the user.
    return storeCurrencies({}) == Stored::Yes;
}

// Replaces the currency table with the grid's rows in three stages: check every rate, rewrite the
// table in a transaction, then run beforeCommit and commit. Refused means that a message has been
// shown. Withdrawn means that beforeCommit said no and the rewrite was rolled back without a
// message, so explaining it is left to the caller.
CInfoValute::Stored CInfoValute::storeCurrencies(const std::function<bool()> &beforeCommit)
{
    const QString error = qv::UiText(60330, QStringLiteral("Errore nel salvataggio dei cambi delle valute"));
    // Every rate first: a positive number.
    struct Row {
        int id;
        QString sigla, nome, descr;
        double cambio;
    };
    // The rows are copied and checked before the database is touched, so a bad rate in the last
    // row does not cost a started transaction.
    QList<Row> rows;
    for (int r = 1; r <= m_grid->GetRowCount(); ++r) {
        bool ok = false;
        const double rate = m_grid->GetValueRowCol(r, 4).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(rate) || rate <= 0.0) {
            QString msg = qv::UiText(17029, QStringLiteral("%1: il cambio deve essere un numero maggiore di 0"));
            msg = msg.contains(QLatin1String("%1")) ? msg.arg(m_grid->GetValueRowCol(r, 3)) : msg;
            qv::MessageBox(msg, qv::UiText(17020), MB_OK | MB_ICONWARNING);
            // Puts the cursor on the rate of the refused row. setCurrentCell counts from 0: grid
            // row 2, column 4 is cell (1, 3).
            m_grid->setCurrentCell(r - 1, 3);
            return Stored::Refused;
        }
        // Texts are cut to 3, 10 and 255 characters. The upload cuts them to the same lengths, so
        // the cloud receives the texts that are stored locally; a new length has to be changed in
        // both places.
        rows.append({m_grid->GetValueRowCol(r, 1).toInt(), m_grid->GetValueRowCol(r, 2).left(3),
                     m_grid->GetValueRowCol(r, 3).left(10), m_grid->GetValueRowCol(r, 5).left(255), rate});
    }
    QSqlDatabase db = QSqlDatabase::database(m_host.offerConnection(), false);
    // Joins a transaction already open on this connection or starts one. When neither works,
    // active() is false and the table is not touched.
    qv::TransactionScope tx(db);
    bool ok = db.isOpen() && tx.active();
    if (ok) {
        QSqlQuery del(db);
        // The delete and the inserts depend on the one transaction: if an insert fails, the
        // rollback below brings the deleted rows back.
        ok = del.exec(qv::sqlFor(db, QStringLiteral("DELETE FROM [VALUTE]")));
    }
    for (const Row &r : std::as_const(rows)) {
        if (!ok)
            break;
        QSqlQuery ins(db);
        ok = ins.prepare(qv::sqlFor(
            db, QStringLiteral("INSERT INTO [VALUTE] (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) VALUES (?, ?, ?, ?, ?)")));
        ins.addBindValue(r.id);
        ins.addBindValue(r.sigla);
        ins.addBindValue(r.cambio);
        ins.addBindValue(r.nome);
        ins.addBindValue(r.descr);
        ok = ok && ins.exec();
    }
    // Called when all rows are written but not yet committed. The callback thus never runs for
    // rows the database refused, and its own refusal can still be undone locally by the rollback.
    if (ok && beforeCommit && !beforeCommit()) {
        tx.rollback();
        return Stored::Withdrawn;
    }
    ok = ok && tx.commit();
    // Reached with ok false after any failed step, the commit included. In a joined transaction
    // the rollback marks the outer one, so its owner cannot commit half of the table.
    if (!ok) {
        tx.rollback();
        qv::MessageBox(error, qv::UiText(17020), MB_OK | MB_ICONERROR);
        return Stored::Refused;
    }
    // The open unit takes the rate of its currency.
    for (const Row &r : std::as_const(rows))
        if (r.id == m_host.unitCurrency())
            m_host.setUnitExchangeRate(r.cambio);
    return Stored::Yes;
}

// Sends the grid's currencies to the cloud after the user's consent. An empty grid returns before
// the question, so it can clear neither the cloud's list nor the local table.
void CInfoValute::OnUploadCurrencies()
{
    if (!m_host.cloudAvailable()) {
        qv::MessageBox(qv::UiText(190210), qv::UiText(17020), MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_grid->GetRowCount() < 1)
        return;
    if (qv::MessageBox(qv::UiText(190214), qv::UiText(17020), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // What goes up is stored here in the same step: the local table is
    // committed only when the cloud took every row and the new version, so
    // that afterwards (whatever the sheet's buttons do) the local table and
    // version are the cloud's, or nothing here changed. A grid that cannot
    // be stored (a bad rate, a failing write) sends nothing.
    const auto upload = [this] {
        QList<infoValuta> rows;
        // The rates are converted without a check because storeCurrencies runs this function after
        // it has accepted every one of them.
        for (int r = 1; r <= m_grid->GetRowCount(); ++r) {
            infoValuta v;
            v.id = m_grid->GetValueRowCol(r, 1).toInt();
            // The key is the id padded with zeros to five digits: 42 becomes "00042". A longer id
            // is not shortened.
            v.key = QStringLiteral("%1").arg(v.id, 5, 10, QLatin1Char('0'));
            v.sigla = m_grid->GetValueRowCol(r, 2).left(3);
            v.cambio = m_grid->GetValueRowCol(r, 4).trimmed().toDouble();
            v.nome = m_grid->GetValueRowCol(r, 3).left(10);
            v.descrizione = m_grid->GetValueRowCol(r, 5).left(255);
            rows.append(v);
        }
        // The wait cursor covers the transfer alone and is taken back before the function returns,
        // so the messages that follow appear with the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = m_host.uploadCurrencies(rows);
        QApplication::restoreOverrideCursor();
        return ok;
    };
    switch (storeCurrencies(upload)) {
    case Stored::Yes:
        qv::MessageBox(qv::UiText(190211), qv::UiText(17020), MB_OK | MB_ICONINFORMATION);
        break;
    case Stored::Withdrawn:
        // Withdrawn comes only from a failed upload, with the local table already rolled back.
        // What remains is to tell a user's cancel from a failure.
        if (m_host.cloudCancelled()) {
            // The change was put back: say so, or what the cloud kept.
            QString text = qv::UiText(3524000, QStringLiteral("Operazione annullata: il cloud e le tabelle locali sono come prima."));
            const QString error = m_host.cloudError();
            // When the cloud could not be restored, the "as before" text would be untrue. It is
            // replaced by the general failure text and the error from the marker onwards; what
            // stands before the marker is left out.
            if (const int at = error.indexOf(QLatin1String("The cloud could not be put back")); at >= 0)
                text = qv::UiText(190210) + QLatin1Char('\n') + error.mid(at).trimmed();
            qv::MessageBox(text, qv::UiText(17020), MB_OK | MB_ICONINFORMATION);
        } else {
            // A storage that did not answer is named, with the reason.
            QString text = qv::UiText(190210);
            const QString error = m_host.cloudError().trimmed();
            // The reason is added for these two connection errors only; any other failure shows
            // the general text alone.
            if (error.contains(QLatin1String("Connection timed out")) || error.contains(QLatin1String("Host not found")))
                text += QLatin1Char('\n') + error;
            qv::MessageBox(text, qv::UiText(17020), MB_OK | MB_ICONWARNING);
        }
        break;
    case Stored::Refused:
        break; // said by the store
    }
}

// Brings the cloud's currencies into the grid after a question. Nothing is written to [VALUTE]
// here: the local table changes only when storeCurrencies runs on the rows now shown.
void CInfoValute::OnDownloadCurrencies()
{
    if (!m_host.cloudAvailable()) {
        qv::MessageBox(qv::UiText(190210), qv::UiText(17020), MB_OK | MB_ICONWARNING);
        return;
    }
    const int count = m_host.cloudCurrencyCount();
    // A negative count means that the list could not be read. A cancel is tested first, so that it
    // is reported as information and not as an error.
    if (count < 0 && m_host.cloudCancelled()) {
        qv::MessageBox(qv::UiText(3524004, QStringLiteral("Operazione annullata: nulla è stato cambiato.")), qv::UiText(17020),
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (count < 0) {
        const QString error = m_host.cloudError().trimmed();
        qv::MessageBox(error.isEmpty() ? qv::UiText(190210) : qv::UiText(190210) + QLatin1Char('\n') + error,
                       qv::UiText(17020), MB_OK | MB_ICONWARNING);
        return;
    }
    // An empty cloud list ends here without a message, before the grid is cleared.
    if (count == 0)
        return;
    if (qv::MessageBox(qv::UiText(190212), qv::UiText(17020), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Repainting is held back while the rows are replaced, and switched on again after the loop
    // whether it finished or broke off.
    m_grid->setUpdatesEnabled(false);
    m_grid->SetRowCount(0);
    int appended = 0;
    bool failed = false;
    for (int i = 0; i < count; ++i) {
        infoValuta v;
        if (!m_host.cloudCurrency(i, v)) {
            failed = true;
            break;
        }
        appendCurrencyRow(m_grid, v.id, v.sigla, v.nome, v.cambio, v.descrizione);
        ++appended;
    }
    m_grid->setUpdatesEnabled(true);
    if (failed)
        qv::MessageBox(qv::UiText(190210), qv::UiText(17020), MB_OK | MB_ICONWARNING);
    else if (appended > 0)
        qv::MessageBox(qv::UiText(190211), qv::UiText(17020), MB_OK | MB_ICONINFORMATION);
}

// ===========================================================================
// CInfoBranches
// ===========================================================================

CInfoBranches::CInfoBranches(CSettingsHost &host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("CInfoBranches"));
    m_download = new QPushButton(qv::UiText(60031), this);
    m_download->setObjectName(QStringLiteral("1590"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_download);
    layout->addStretch();
    enterMovesFocus(this);
    connect(m_download, &QPushButton::clicked, this, &CInfoBranches::OnDownloadBranches);
}

// Replaces the branch table with the cloud's list: read and check everything, then rewrite in one
// transaction. Any failure before the transaction leaves [AGENZIE] untouched.
void CInfoBranches::OnDownloadBranches()
{
    if (!m_host.cloudAvailable()) {
        qv::MessageBox(qv::UiText(190210), qv::UiText(60026), MB_OK | MB_ICONWARNING);
        return;
    }
    // Override cursors stack in Qt, so this one needs exactly one restore on every way out. The
    // early returns below each restore it before their message box, and the normal path does so
    // after the commit.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int count = m_host.cloudBranchCount();
    // Zero branches end without a message and without clearing the local table; a negative count
    // is a cancel or an error and is explained.
    if (count < 1) {
        QApplication::restoreOverrideCursor();
        if (count < 0 && m_host.cloudCancelled()) {
            qv::MessageBox(qv::UiText(3524004, QStringLiteral("Operazione annullata: nulla è stato cambiato.")),
                           qv::UiText(60026), MB_OK | MB_ICONINFORMATION);
        } else if (count < 0) {
            const QString error = m_host.cloudError().trimmed();
            qv::MessageBox(error.isEmpty() ? qv::UiText(190210) : qv::UiText(190210) + QLatin1Char('\n') + error,
                           qv::UiText(60026), MB_OK | MB_ICONWARNING);
        }
        return;
    }
    // The whole list is read first, then [AGENZIE] is replaced in one step.
    QList<infoBranch> branches;
    for (int i = 0; i < count; ++i) {
        infoBranch b;
        if (!m_host.cloudBranch(i, b)) {
            QApplication::restoreOverrideCursor();
            qv::MessageBox(qv::UiText(60340, QStringLiteral("Errore nel salvataggio dell'elenco delle filiali!")),
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
            return;
        }
        // A branch key is the agency code (four letters or digits) and, in the
        // cloud's own rows, the company number: anything else is refused whole.
        static const QRegularExpression keyForm(QStringLiteral("^[A-Za-z0-9]{4}([0-9]{5})?$"));
        // "AB12" and "AB1200042" fit the form. "AB12004" does not, because the company number must
        // have all five digits. One bad key refuses the whole list, and the message shows at most
        // its first 40 characters.
        if (!keyForm.match(b.key).hasMatch()) {
            QApplication::restoreOverrideCursor();
            qv::MessageBox(qv::UiText(60340, QStringLiteral("Errore nel salvataggio dell'elenco delle filiali!"))
                               + QLatin1Char('\n') + b.key.left(40),
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
            return;
        }
        branches.append(b);
    }
    QSqlDatabase db = QSqlDatabase::database(m_host.machinesConnection(), false);
    // Opened only now, so no transaction is held on the database while the cloud is being read.
    qv::TransactionScope tx(db);
    bool ok = db.isOpen() && tx.active();
    if (ok) {
        QSqlQuery del(db);
        ok = del.exec(qv::sqlFor(db, QStringLiteral("DELETE FROM [AGENZIE]")));
    }
    const int company = int(GetOptionValue(QStringLiteral("COMPANY")));
    // ok in the loop condition ends the inserts at the first failure, and the commit below is then
    // skipped.
    for (int i = 0; ok && i < branches.size(); ++i) {
        QSqlQuery ins(db);
        ok = ins.prepare(qv::sqlFor(db, QStringLiteral("INSERT INTO [AGENZIE] (IDAGENZIA, AGENZIA, CODAGENZIA, COMPANY) "
                                                       "VALUES (?, ?, ?, ?)")));
        // Ids are given afresh from 1 in the cloud's order, so a branch may get another IDAGENZIA
        // after the next download.
        ins.addBindValue(i + 1);
        ins.addBindValue(branches.at(i).customerName.left(255));
        // Of a key such as "AB1200042" only the agency code "AB12" is stored. The COMPANY column
        // is filled from the program's option, not from the key's digits.
        ins.addBindValue(branches.at(i).key.left(4));
        ins.addBindValue(company);
        ok = ok && ins.exec();
    }
    ok = ok && tx.commit();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        tx.rollback();
        qv::MessageBox(qv::UiText(60340, QStringLiteral("Errore nel salvataggio dell'elenco delle filiali!")),
                       qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    qv::MessageBox(qv::UiText(190211), qv::UiText(60023), MB_OK | MB_ICONINFORMATION);
}

// ===========================================================================
// CInfoDealer
// ===========================================================================

CInfoDealer::CInfoDealer(CSettingsHost &host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("CInfoDealer"));
    auto *grid = new QGridLayout(this);
    const auto number = [this](int id) {
        auto *e = new CEditHNum(this);
        e->setObjectName(QString::number(id));
        // Both dealer numbers may have a fraction, so decimals are switched on for each of these
        // fields.
        e->m_bAllowDecimals = true;
        return e;
    };
    m_mdp = number(1585);
    m_kFactor = number(1590);
    m_password = new CEditH(this);
    m_password->setObjectName(QStringLiteral("1587"));
    m_password->setEchoMode(QLineEdit::Password);
    m_update = new QPushButton(qv::UiText(3497106, QStringLiteral("Aggiorna")), this);
    m_update->setObjectName(QStringLiteral("1589"));
    grid->addWidget(new QLabel(qv::UiText(3497102, QStringLiteral("Costo orario della manodopera (MDP)")), this), 0, 0);
    grid->addWidget(m_mdp, 0, 1);
    grid->addWidget(new QLabel(qv::UiText(3497103, QStringLiteral("€ / h")), this), 0, 2);
    grid->addWidget(new QLabel(qv::UiText(3497104, QStringLiteral("Fattore K per prezzo di listino")), this), 1, 0);
    grid->addWidget(m_kFactor, 1, 1);
    grid->addWidget(new QLabel(qv::UiText(3497105, QStringLiteral("Password")), this), 2, 0);
    grid->addWidget(m_password, 2, 1);
    grid->addWidget(m_update, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    enterMovesFocus(this);
    // The button asks for messages; the sheet's OK goes through OnOK, which asks for none.
    connect(m_update, &QPushButton::clicked, this, [this] { ApplyDealerValues(true); });
}

void CInfoDealer::OnInitDialog()
{
    // Format 'g' with ten digits shows the number without padding: 1.5 appears as "1.5", not
    // "1.500000".
    m_mdp->setText(QString::number(m_host.offerMdp(), 'g', 10));
    m_kFactor->setText(QString::number(m_host.offerKFactor(), 'g', 10));
    m_password->clear();
}

// Reads both fields, and each output is set as soon as its own field passes. After false the
// second may still hold its old value, so the callers use the outputs only after true.
bool CInfoDealer::readNumbers(double &mdp, double &kFactor)
{
    // Each number in its range: the first wrong one gets the focus.
    const struct {
        CEditHNum *edit;
        int text;
        const char *fallback;
        double low, high;
        double *out;
    } fields[] = {{m_mdp, 3497102, "Costo orario della manodopera (MDP)", 0.0, kMaxMdp, &mdp},
                  {m_kFactor, 3497104, "Fattore K per prezzo di listino", kMinKFactor, kMaxKFactor, &kFactor}};
    for (const auto &f : fields) {
        bool ok = false;
        // A decimal comma is accepted: "2,5" reads as 2.5. Thousands separators are not, since
        // "1.234,5" becomes "1.234.5" and fails the conversion.
        const double v = f.edit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < f.low || v > f.high) {
            QString msg = qv::UiText(3497107, QStringLiteral("%1: un numero da %2 a %3"));
            // The markers are replaced by name, so a text that lacks one of them is still shown
            // without trouble. The fallback is decoded as UTF-8.
            msg.replace(QStringLiteral("%1"), qv::UiText(f.text, QString::fromUtf8(f.fallback)))
                .replace(QStringLiteral("%2"), QString::number(f.low))
                .replace(QStringLiteral("%3"), QString::number(f.high));
            qv::MessageBox(msg, qv::UiText(60026), MB_OK | MB_ICONWARNING);
            f.edit->setFocus();
            return false;
        }
        *f.out = v;
    }
    return true;
}

// Checks the numbers, the password and the cloud in that order, then sends. With messages false, a
// wrong password, a missing cloud and a failed upload stay silent; a number out of range and the
// final success are reported in either case.
bool CInfoDealer::ApplyDealerValues(bool messages)
{
    const QString caption = qv::UiText(60026);
    double values[2] = {0, 0};
    if (!readNumbers(values[0], values[1]))
        return false;
    const QString password = m_password->text().trimmed();
    // An empty password is refused here without asking the host to compare it.
    if (password.isEmpty() || !m_host.dealerPasswordMatches(password)) {
        if (messages)
            qv::MessageBox(qv::UiText(60029, QStringLiteral("Password del rivenditore errata.")), caption,
                           MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!m_host.cloudAvailable()) {
        if (messages)
            qv::MessageBox(qv::UiText(190210), caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sent = m_host.uploadDealerValues(values[0], values[1]);
    QApplication::restoreOverrideCursor();
    if (!sent) {
        if (messages) {
            // After a cancel the error detail is dropped and the general text stands alone.
            const QString error = m_host.cloudCancelled() ? QString() : m_host.dealerError().trimmed();
            qv::MessageBox(error.isEmpty() ? qv::UiText(190210) : qv::UiText(190210) + QLatin1Char('\n') + error, caption,
                           MB_OK | MB_ICONWARNING);
        }
        return false;
    }
    // The open offer takes the values only after the cloud has accepted them, so a failed upload
    // leaves it as it was.
    m_host.setOfferDealerValues(values[0], values[1]);
    // Sent once: the sheet's OK sends again only when the password is typed again.
    m_password->clear();
    qv::MessageBox(qv::UiText(190211), caption, MB_OK | MB_ICONINFORMATION);
    return true;
}

bool CInfoDealer::OnOK()
{
    // Nothing to send without a password; numbers out of range keep the sheet open.
    if (m_password->text().trimmed().isEmpty())
        return true;
    // The numbers are tested here first because they alone may keep the sheet open. The result of
    // the silent send is not used: after a wrong password or a failed upload the sheet still goes
    // on to save and close.
    double mdp = 0, kFactor = 0;
    if (!readNumbers(mdp, kFactor))
        return false;
    ApplyDealerValues(false);
    return true;
}

// ===========================================================================
// CConfigSheet
// ===========================================================================

CConfigSheet::CConfigSheet(const QString &caption, CSettingsHost &host, QWidget *parent)
    : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("CConfigSheet"));
    setWindowTitle(caption);
    m_tabs = new QTabWidget(this);
    // The general page is the one that exists from the start; the others are created in
    // OnInitDialog and stay null when their condition does not hold.
    m_general = new CConfigDlg(host, m_tabs);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(620, 560);
    connect(m_ok, &QPushButton::clicked, this, &CConfigSheet::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget *page = m_tabs->widget(index);
        // The index is -1 when no tab is left, and widget() then returns null.
        if (!page || m_visited.contains(page))
            return;
        // Marked before the page starts. Coming back to a tab does not start it again, which would
        // overwrite what the user has typed, and accept() uses the mark to leave out pages that
        // were never filled.
        m_visited.insert(page);
        // A page starts when its tab is first opened.
        if (page == m_footer)
            m_footer->OnInitDialog();
        else if (page == m_currency)
            m_currency->OnInitDialog();
        else if (page == m_dealer)
            m_dealer->OnInitDialog();
    });
}

// Adds the tabs the options and the user allow and fills the general page. The result is kept, so
// exec() can call this after a caller has already done so without adding the tabs twice.
bool CConfigSheet::OnInitDialog()
{
    if (m_initialised)
        return m_ready;
    m_initialised = true;
    const QString bmp = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"));
    // icon(13) looks for "tab13.png" in the picture folder; without the file the tab has no icon.
    auto icon = [&bmp](int image) {
        const QString file = bmp + QStringLiteral("tab%1.png").arg(image);
        return QFileInfo::exists(file) ? QIcon(file) : QIcon();
    };
    // 12670 is the archives command's caption: the general page has a text of its own.
    m_tabs->addTab(m_general, icon(13), qv::UiText(12671, QStringLiteral("Generale")));
    m_visited.insert(m_general);
    if (int(GetOptionValue(QStringLiteral("MODIFICA_PIEDIPAGINA"))) == 1) {
        m_footer = new CInfoOfferPageFooter(m_host, m_tabs);
        m_tabs->addTab(m_footer, icon(13), qv::UiText(27185));
    }
    // The internal-use level is compared without sign.
    const unsigned level = unsigned(m_host.internalUseLevel());
    const bool internal = level >= 10u && m_host.isOptionAllowed(userLevelSetting(), 8);
    if (internal) {
        m_currency = new CInfoValute(m_host, m_tabs);
        m_tabs->addTab(m_currency, icon(7), qv::UiText(17020));
    }
    // The branches tab needs the option and the internal level together; the option alone does not
    // show it.
    if (int(GetOptionValue(QStringLiteral("OPZIONIAGENZIE"))) == 1 && internal) {
        m_branches = new CInfoBranches(m_host, m_tabs);
        m_tabs->addTab(m_branches, icon(4), qv::UiText(60023));
    }
    // The dealer page, when the program runs for a dealer.
    if (m_host.dealerMode()) {
        m_dealer = new CInfoDealer(m_host, m_tabs);
        m_tabs->addTab(m_dealer, icon(4), qv::UiText(3497101, QStringLiteral("Rivenditore")));
    }
    m_cancel->setText(qv::UiText(40000, QStringLiteral("Annulla")));
    m_tabs->setCurrentIndex(0);
    m_ready = m_general->OnInitDialog();
    return m_ready;
}

int CConfigSheet::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

// Everything that can refuse comes before SaveSettings, so a refusal keeps the sheet open with the
// general settings unwritten. Optional pages are asked only when they exist and were visited: an
// unopened footer page has empty fields, and its OnOK would store them over the saved texts.
void CConfigSheet::accept()
{
    if (!m_general->ValidateMargins())
        return;
    if (m_currency && visited(m_currency) && !m_currency->OnOK())
        return;
    if (m_dealer && visited(m_dealer) && !m_dealer->OnOK())
        return;
    m_general->SaveSettings();
    if (m_footer && visited(m_footer))
        m_footer->OnOK();
    QDialog::accept();
}
