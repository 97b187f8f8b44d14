#include "sections/kinds/MultiSezione.h"
#include "sections/framework/SectKindRow.h"
#include "core/SqlDialect.h"

#include "core/Language.h"
#include "core/Picture.h"
#include "offer/Offer.h"
#include "platform/Paths.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

CMultiSezione::CMultiSezione(int type) : CBaseSectGrid(type)
{
    const QSqlRecord kind = qv::sectKindRow(type);
    if (kind.isEmpty())
        return;
    m_nIdDescr = kind.value(qv::kindrow::Description).toInt();
    m_strDescr = InterfaceLanguage().GetText(m_nIdDescr);
    // The composite's own picture: its name followed by "2".
    loadExtraPicture(QStringLiteral("2.emf"));
}

void CMultiSezione::loadExtraPicture(const QString &suffix)
{
    const QString path = qv::fileInFolder(qv::extraDrawingsFolder(), m_strDescr + suffix);
    if (path.isEmpty() || !m_emf.Load(path))
        m_emf.Reset();
}

CMultiSezione::~CMultiSezione()
{
    for (CBaseSect *&member : m_members) {
        delete member;
        member = nullptr;
    }
}

CBaseSect *CMultiSezione::Member(int index) const
{
    return index >= 0 && index < int(m_members.size()) ? m_members[size_t(index)] : nullptr;
}

bool CMultiSezione::LoadMembers(int type)
{
    if (!m_pOffer)
        return true;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [SEZIONIxMULTI] WHERE idsezionemulti = ?")));
    q.addBindValue(type);
    if (!q.exec())
        return true;
    while (q.next()) {
        const int memberType = q.value(1).toInt();
        // A member kind the program does not have yet is left out.
        CBaseSect *member = m_pOffer->CreateSezione(memberType, -1, true);
        if (!member)
            continue;
        // Codes 3 and 4 give the same water coil: the member's code sets its mode.
        if (memberType == 3 || memberType == 4)
            if (auto *coil = dynamic_cast<qv::WaterCoilMode *>(member))
                coil->SetCoilMode(memberType);
        member->m_nInMulti = 1;
        member->m_pOffer = m_pOffer;
        m_members.push_back(member);
    }
    return true;
}

CBaseSect *CMultiSezione::FindFanMember() const
{
    for (CBaseSect *member : m_members)
        if (member && member->m_nTipo == 21)
            return member;
    return nullptr;
}

int CMultiSezione::AdjustMirrorFlag(int orientation, quint8 flag)
{
    int result = CBaseSect::AdjustMirrorFlag(orientation, flag);
    if (CBaseSect *fan = FindFanMember())
        result |= fan->AdjustMirrorFlag(orientation, flag);
    return result;
}

void CMultiSezione::SetNumero(int number)
{
    CBaseSect::SetNumero(number);
    for (CBaseSect *member : m_members)
        member->SetNumero(number);
}

void CMultiSezione::SetPosizione(int position)
{
    CBaseSect::SetPosizione(position);
    for (CBaseSect *member : m_members)
        member->SetPosizione(position);
}

double CMultiSezione::GetPeso()
{
    double weight = 0.0;
    for (CBaseSect *member : m_members)
        weight += member->GetPeso();
    return weight + CBaseSect::GetPeso();
}

bool CMultiSezione::GetPrice(COleCurrency &price, int flags)
{
    // A member without a price leaves the composite without one: its "not
    // calculated" mark is never summed as an amount.
    Currency total;
    for (CBaseSect *member : m_members) {
        member->CalcCarpenteria();
        Currency part;
        if (!member->GetPrice(part, flags)) {
            price = part;
            return false;
        }
        total = total + part;
    }
    Currency own;
    if (!CBaseSect::GetPrice(own, flags)) {
        price = own;
        return false;
    }
    price = total + own;
    return true;
}

void CMultiSezione::CalcLunghezza(int sizeKey)
{
    if (sizeKey != m_nChiaveMisura || !CBaseSect::IsCalcolata()) {
        loadExtraPicture(QStringLiteral(".emf"));
        // The key is stored after the base computation: stored first, the
        // base would take a new size for the one it already holds and keep
        // the old standard length.
        CBaseSect::CalcLunghezza(sizeKey);
        m_nChiaveMisura = sizeKey;
    }
    for (CBaseSect *member : m_members)
        member->CalcLunghezza(sizeKey);
}

bool CMultiSezione::LoadReportTemplate(int v1, int v2)
{
    for (CBaseSect *member : m_members)
        member->LoadReportTemplate(v1, v2);
    return true;
}

void CMultiSezione::FillReportGrid(qv::Printout *printout, int flags)
{
    for (CBaseSect *member : m_members)
        member->FillReportGrid(printout, flags);
}

void CMultiSezione::AddReportPage(qv::Printout *printout)
{
    // The members print under the composite's one number: the first member
    // with a page heads it with the number, the others carry their titles
    // alone.
    bool numbered = false;
    const QString number = QString::number(int(m_nNumero));
    for (CBaseSect *member : m_members) {
        qv::PrintGrid &grid = member->m_grigliaReport;
        if (numbered)
            for (int c = 1; c <= grid.colCount(); ++c)
                if (grid.text(1, c).trimmed() == number)
                    grid.setText(1, c, QString());
        if (!grid.isEmpty() && PrintsValues(grid))
            numbered = true;
        member->AddReportPage(printout);
    }
}

void CMultiSezione::GetDescrizione(QStringList &lines)
{
    for (CBaseSect *member : m_members)
        member->GetDescrizione(lines);
}

void CMultiSezione::FillLamieraGrid(CCoreGrid *grid, int row, int flags)
{
    for (CBaseSect *member : m_members)
        member->FillLamieraGrid(grid, row, flags);
}

void CMultiSezione::FillOfferText(QString &text)
{
    for (CBaseSect *member : m_members)
        member->FillOfferText(text);
}

int CMultiSezione::GetValAccessorio(int accessoryId)
{
    for (CBaseSect *member : m_members) {
        const int value = member->GetValAccessorio(accessoryId);
        if (value != -1)
            return value;
    }
    return -1;
}

bool CMultiSezione::IsMulti() { return true; }

bool CMultiSezione::IsCalcolata()
{
    bool calculated = CBaseSect::IsCalcolata();
    for (CBaseSect *member : m_members)
        calculated = member->IsCalcolata() && calculated; // every member is asked
    return calculated;
}

bool CMultiSezione::SaveToDB(int rowKey, int, QSqlDatabase &session)
{
    // The member rows follow the composite's own row at once, in member order,
    // so that reading them back finds them right after it. A member that
    // cannot be stored fails the save (the unit's save then keeps the rows it
    // had).
    const int position = m_nPosizione - 1;
    for (CBaseSect *member : m_members) {
        QSqlQuery ins(session);
        ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO offerta_sezioni (IDOfferRighe,IDSezione,Posizione,Crea) "
                                   "VALUES (?, ?, ?, ?)")));
        ins.addBindValue(rowKey);
        ins.addBindValue(int(member->m_nTipo));
        ins.addBindValue(position);
        ins.addBindValue(1);
        if (!ins.exec())
            return false;
        const QVariant id = ins.lastInsertId();
        if (!id.isValid() || id.toInt() <= 0)
            return false;
        if (!member->SaveToDB(rowKey, id.toInt(), session))
            return false;
    }
    return true;
}

bool CMultiSezione::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    // The member rows are the member-flagged rows that follow the composite's
    // own row; their keys are sectionKey + 1, + 2, ... when the rows were
    // written together.
    QList<int> keys;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ? AND IDSezOfferta > ? "
                             "AND Crea <> 0 ORDER BY IDSezOfferta LIMIT ?")));
    q.addBindValue(rowKey);
    q.addBindValue(sectionKey);
    q.addBindValue(int(m_members.size()));
    if (q.exec())
        while (q.next())
            keys.append(q.value(0).toInt());
    for (size_t i = 0; i < m_members.size(); ++i) {
        const int key = int(i) < keys.size() ? keys.at(int(i)) : sectionKey + 1 + int(i);
        m_members[i]->LoadFromDB(session, rowKey, key);
    }
    return true;
}

double CMultiSezione::GetPerditaCarico(int)
{
    double drop = 0.0;
    for (CBaseSect *member : m_members)
        drop += member->GetPerditaCarico(0);
    return drop;
}

bool CMultiSezione::CheckDimensioni(int value)
{
    for (CBaseSect *member : m_members)
        if (member && !member->CheckDimensioni(value))
            return false;
    return true;
}

void CMultiSezione::RefitToSizes()
{
    for (CBaseSect *member : m_members)
        if (member)
            member->RefitToSizes();
}

void CMultiSezione::DrawChiuso(QPainter &, const QRectF &, int) {}
