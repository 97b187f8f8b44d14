#include "cloud/ui/DlgUpdateRemoteOffer.h"

#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/QtTranslations.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/ui/Label.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

QString text(int id, const QString &fallback)
{
    const QString t = qv::UiText(id, fallback);
    return t.trimmed().isEmpty() ? fallback : t;
}

// "%1" and "%2" stand for the numbers; a text without them gets them appended.
QString withNumbers(QString t, int a, int b = -1)
{
    if (t.contains(QLatin1String("%1")))
        t = b < 0 ? t.arg(a) : t.arg(a).arg(b);
    else
        t += b < 0 ? QStringLiteral(" %1").arg(a) : QStringLiteral(" %1 / %2").arg(a).arg(b);
    return t;
}

} // namespace

CDlgUpdateRemoteOffer::CDlgUpdateRemoteOffer(CMainFrame *frame, QWidget *parent) : QDialog(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("dlg334"));
    setWindowTitle(text(17272, QStringLiteral("Aggiorna offerte remote")));
    m_to = new QDateEdit(QDate::currentDate(), this);
    m_from = new QDateEdit(QDate::currentDate().addDays(-60), this);
    for (QDateEdit *e : {m_from, m_to}) {
        e->setCalendarPopup(true);
        // The calendar's month and day names are the interface language's.
        e->setLocale(qv::interfaceLocale());
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    m_result = new CLabel(this);
    m_result->setObjectName(QStringLiteral("label1636"));
    m_result->SetFontName(QStringLiteral("Verdana")).SetFontSize(8).SetFontBold(true).SetTextColor(QColor(255, 0, 0));
    m_update = new QPushButton(text(17282, QStringLiteral("Aggiorna")), this);
    auto *cancel = new QPushButton(text(17284, QStringLiteral("Annulla")), this);
    auto *form = new QFormLayout;
    form->addRow(new QLabel(text(17286, QStringLiteral("Invia al cloud le offerte del periodo mai inviate.")), this));
    form->addRow(text(17280, QStringLiteral("Dal")), m_from);
    form->addRow(text(17281, QStringLiteral("Al")), m_to);
    form->addRow(m_result);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_update);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(m_update, &QPushButton::clicked, this, &CDlgUpdateRemoteOffer::OnUpdateOffers);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgUpdateRemoteOffer::OnUpdateOffers()
{
    const QDate from = m_from->date(), to = m_to->date();
    COffer *o = m_frame ? m_frame->offer() : nullptr;
    const QString resultText = text(17283, QStringLiteral("Offerte inviate: %1 di %2"));
    if (!o) {
        m_result->SetText(withNumbers(resultText, 0, 0));
        return;
    }
    // This user's offers of the company never sent, dated in the period.
    QSqlDatabase db = m_frame->offerDatabase();
    QList<int> ids;
    {
        QSqlQuery q(db);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDOffer, DataOfferta FROM OFFERTE WHERE EXPORT = 0 AND IDCLLTC = ? "
                                               "AND CODUTENTE = ? ORDER BY IDOffer")));
        q.addBindValue(int(GetOptionValue(QStringLiteral("COMPANY"))));
        q.addBindValue(qv::GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("IDUTENTE"), -1));
        if (q.exec())
            while (q.next()) {
                const QDate d = q.value(1).toDateTime().date();
                if (d.isValid() && d >= from && d <= to)
                    ids << q.value(0).toInt();
            }
    }
    if (ids.isEmpty()) {
        m_result->SetText(text(17287, QStringLiteral("Nessuna offerta da inviare.")));
        return;
    }
    if (qv::MessageBox(withNumbers(text(17288, QStringLiteral("Inviare %1 offerte al cloud?")), int(ids.size())),
                       text(17272, QStringLiteral("Aggiorna offerte remote")), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    // The open offer's header is put back afterwards.
    struct Header {
        int IDOffer, LOCKED, EXPORT, NCOMMESSA;
        qint16 ANNO, PROGR;
        QString Cliente, Riferimento, REVISIONE, COMMESSAS;
        QDateTime DataOfferta;
    };
    const Header kept{o->IDOffer, o->LOCKED, o->EXPORT, o->NCOMMESSA, o->ANNO, o->PROGR, o->Cliente,
                      o->Riferimento, o->REVISIONE, o->COMMESSAS, o->DataOfferta};
    int sent = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int id : std::as_const(ids)) {
        qv::StoredUnit stored;
        if (qv::ReadOfferHeader(db, id, stored) != qv::ReadResult::Ok)
            continue;
        const qv::OfferHeader &h = stored.header;
        o->IDOffer = id;
        o->ANNO = h.ANNO;
        o->PROGR = h.PROGR;
        o->Cliente = h.Cliente;
        o->Riferimento = h.Riferimento;
        o->REVISIONE = h.REVISIONE;
        o->COMMESSAS = h.COMMESSAS;
        o->NCOMMESSA = h.NCOMMESSA;
        o->DataOfferta = h.DataOfferta;
        o->LOCKED = h.LOCKED;
        o->EXPORT = h.EXPORT;
        m_frame->CheckRemoteOperation(true);
        if (o->EXPORT == 1)
            ++sent;
    }
    QApplication::restoreOverrideCursor();
    o->IDOffer = kept.IDOffer;
    o->LOCKED = kept.LOCKED;
    o->EXPORT = kept.EXPORT;
    o->NCOMMESSA = kept.NCOMMESSA;
    o->ANNO = kept.ANNO;
    o->PROGR = kept.PROGR;
    o->Cliente = kept.Cliente;
    o->Riferimento = kept.Riferimento;
    o->REVISIONE = kept.REVISIONE;
    o->COMMESSAS = kept.COMMESSAS;
    o->DataOfferta = kept.DataOfferta;
    QString result = withNumbers(resultText, sent, int(ids.size()));
    if (sent < ids.size())
        result += QLatin1Char('\n') + text(17285, QStringLiteral("Alcune offerte non sono state inviate."));
    m_result->SetText(result);
}
