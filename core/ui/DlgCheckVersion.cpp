/*
 * Shows component releases with a match icon per row and lets the user upgrade the offer database,
 * continue or stop. The first show runs initialise, which calls the check callback; the callback
 * gets the dialog to add its rows to and returns the state kept in m_result. A state of 0 or less
 * leaves Continue enabled, and a positive one blocks it and offers Update. onUpdate then runs the
 * handed-in steps and checks again. The caller has to set check and m_checkOnly before the dialog
 * is first shown.
 */
#include "core/ui/DlgCheckVersion.h"

#include "core/Language.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Texts of the dialog when no translation is at hand.
QString defaultText(int id)
{
    switch (id) {
    case 400110: return QStringLiteral("Component");
    case 400115: return QStringLiteral("Found");
    case 400120: return QStringLiteral("Required");
    case 400130: return QStringLiteral("Some components do not match the program release.");
    case 400140: return QStringLiteral("Updating the offer database...");
    case 400150: return QStringLiteral("The offer database cannot be updated: the reference database does not match the program release.");
    case 400160: return QStringLiteral("Update not possible.");
    case 400170: return QStringLiteral("Update failed.");
    case 3100110: return QStringLiteral("Checking Database and DLL Version...");
    case 3100111: return QStringLiteral("Close");
    case 3100142: return QStringLiteral("Cancel");
    case 3100165: return QStringLiteral("Continue...");
    case 3100166: return QStringLiteral("Update Database");
    default: return QString();
    }
}
} // namespace

std::function<QString(int)> &CDlgCheckVersion::textLookup()
{
    // Built on first use and returned by reference, so assigning to the result replaces the lookup
    // for all dialogs of this class.
    static std::function<QString(int)> lookup = defaultText;
    return lookup;
}

QString CDlgCheckVersion::text(int id) const
{
    // An unset lookup and an empty answer both fall back to the built-in text, so a lookup need
    // not know every id.
    QString t = textLookup() ? textLookup()(id) : QString();
    return t.isEmpty() ? defaultText(id) : t;
}

CDlgCheckVersion::CDlgCheckVersion(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgCheckVersion"));
    setWindowTitle(text(3100110));
    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QStringLiteral("versionGrid"));
    m_grid->setRootIsDecorated(false);
    m_grid->setColumnCount(4);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_continue = new QPushButton(text(3100165), this);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setDefault(true);
    m_update = new QPushButton(text(3100166), this);
    m_update->setObjectName(QStringLiteral("updateButton"));
    m_close = new QPushButton(text(3100111), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_continue);
    buttons->addWidget(m_close);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_grid, 1);
    lay->addLayout(buttons);
    resize(560, 320);

    // Continue leaves m_result as it stands, even when a failed upgrade has set it to kFatal, so
    // the dialog code alone does not tell the outcome.
    connect(m_continue, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_update, &QPushButton::clicked, this, &CDlgCheckVersion::onUpdate);
    connect(m_close, &QPushButton::clicked, this, &CDlgCheckVersion::reject);
}

void CDlgCheckVersion::AddRow(const QString &component, const QString &required, const QString &found, bool match)
{
    // Passing m_grid as parent appends the row and makes the grid its owner. The match is also
    // kept as 1 or 0 in the user role, because the icon column has no text.
    auto *item = new QTreeWidgetItem(m_grid, QStringList{component, required, found, QString()});
    item->setIcon(3, style()->standardIcon(match ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical));
    item->setData(3, Qt::UserRole, match ? 1 : 0);
}

void CDlgCheckVersion::ClearRows()
{
    m_grid->clear();
}

int CDlgCheckVersion::rowCount() const
{
    return m_grid->topLevelItemCount();
}

void CDlgCheckVersion::showEvent(QShowEvent *event)
{
    initialise();
    QDialog::showEvent(event);
}

void CDlgCheckVersion::initialise()
{
    if (m_initialised)
        return;
    // Hiding and showing the dialog again must not run the check twice, since its rows would be
    // added again.
    m_initialised = true;
    // The widths are meant for 96 dpi: at 144 dpi the scale is 1.5 and the first column gets 315
    // pixels.
    const double scale = logicalDpiX() / 96.0;
    m_grid->setHeaderLabels({text(400110), text(400120), text(400115), QString()});
    m_grid->setColumnWidth(0, int(210 * scale));
    m_grid->setColumnWidth(1, int(110 * scale));
    m_grid->setColumnWidth(2, int(110 * scale));
    m_grid->setColumnWidth(3, 50);
    m_status->clear();
    m_update->hide();
    m_continue->setEnabled(true);
    m_result = check ? check(this) : 0;
    // kFatal is positive too, so Update appears even then, and onUpdate explains why it cannot
    // run.
    if (m_result > 0) {
        m_update->show();
        m_continue->setEnabled(false);
        m_status->setText(text(400130));
    }
    // Comes last because it overrides the buttons chosen above: of the three, just Close stays,
    // and it ends in reject.
    if (m_checkOnly) {
        m_update->hide();
        m_continue->hide();
        m_close->show();
    }
}

void CDlgCheckVersion::onUpdate()
{
    if (m_result == kFatal) {
        qv::MessageBox(text(400150), QStringLiteral("VERSION CHECKING"), MB_OK | MB_ICONEXCLAMATION);
        m_status->setText(text(400160));
        m_update->setEnabled(false);
        m_continue->setEnabled(true);
        m_continue->setText(text(3100142));
        return;
    }
    if (m_result <= 0)
        return;
    m_status->setText(text(400140));
    // The offer database is let go before the upgrade and opened again afterwards, on the failed
    // path as well.
    if (releaseOffer)
        releaseOffer();
    const bool done = upgrade && upgrade(m_toolRelease, m_pathKey);
    if (!done) {
        if (reopenOffer)
            reopenOffer();
        m_status->setText(text(400170));
        m_update->setEnabled(false);
        m_continue->setEnabled(true);
        m_continue->setText(text(3100142));
        m_result = kFatal;
        return;
    }
    if (reopenOffer && !reopenOffer()) {
        qv::MessageBox(UserText(3430148, QStringLiteral("Unable to open OFFERTE MDB")), qv::applicationTitle(),
                       MB_OK | MB_ICONEXCLAMATION);
        m_update->setEnabled(false);
        m_continue->setEnabled(true);
        m_continue->setText(text(3100142));
        m_result = kFatal;
        return;
    }
    // The check appends rows, so the old ones go first or the components would be listed twice.
    ClearRows();
    m_result = check ? check(this) : 0;
    m_status->clear();
    if (m_result < 1) {
        m_update->setEnabled(false);
        m_continue->setEnabled(true);
    } else {
        m_status->setText(text(400130));
    }
}

void CDlgCheckVersion::reject()
{
    // Escape and closing the window also end up here, so they count as kFatal just like the Close
    // button.
    m_result = kFatal;
    QDialog::reject();
}
