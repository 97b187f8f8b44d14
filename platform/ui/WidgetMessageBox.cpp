/*
 * Shows the program's message boxes as modal QMessageBox dialogs. Once installed as the handler,
 * showBox turns a request's flags into icon, buttons and default button, and turns the clicked
 * button back into an ID answer. standardButton and answerOf are the two directions of one
 * mapping, so a new answer has to be added to both.
 */
#include "platform/ui/WidgetMessageBox.h"

#include "core/Language.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qv {
namespace {

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int answerOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
    }
}

// The text of a button in the interface language; empty when the language
// is not open or has no text for it (the button keeps its own).
QString buttonText(int answer)
{
    static const struct {
        int answer;
        int textId;
    } ids[] = {{IDYES, 3100140}, {IDNO, 3100141},    {IDCANCEL, 3100142}, {IDOK, 3100143},
               {IDABORT, 3100144}, {IDRETRY, 3100145}, {IDIGNORE, 3100146}};
    CLanguage &language = InterfaceLanguage();
    if (!language.IsOpen())
        return QString();
    // A text of blanks only is trimmed to empty, so the button keeps its own label then too.
    for (const auto &entry : ids)
        if (entry.answer == answer)
            return language.GetText(entry.textId).trimmed();
    return QString();
}

int showBox(const MessageBoxRequest &r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    box.setText(r.text);
    // The icon values are alternatives within the masked bits, so the masked value is compared
    // whole.
    switch (r.flags & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButtons buttons;
    for (int a : messageBoxButtons(r.flags))
        buttons |= standardButton(a);
    box.setStandardButtons(buttons);
    // Labels can be set only now, because setStandardButtons creates the buttons.
    for (int a : messageBoxButtons(r.flags)) {
        const QString label = buttonText(a);
        if (QAbstractButton *b = box.button(standardButton(a)); b && !label.isEmpty())
            b->setText(label);
    }
    box.setDefaultButton(standardButton(messageBoxDefaultAnswer(r.flags)));
    const QList<int> all = messageBoxButtons(r.flags);
    // Escape and closing the window count as Cancel, or as No when there is no Cancel: a Yes/No
    // box gives IDNO. With neither button, Qt picks the escape button itself.
    if (all.contains(IDCANCEL))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (all.contains(IDNO))
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // The box can end without a button, for example when Escape has none to stand for; the caller
    // still gets an answer.
    if (!clicked)
        return all.contains(IDCANCEL) ? IDCANCEL : messageBoxDefaultAnswer(r.flags);
    return answerOf(box.standardButton(clicked));
}

} // namespace

void installWidgetMessageBoxes()
{
    setMessageBoxHandler(showBox);
}

} // namespace qv
