#pragma once
// The composite section: one section of the unit made of member sections of
// other kinds (the machines database lists them by composite type, 32 to 40).
// It owns its members; they never enter the unit's own section row, point at
// the composite as their parent and at the same unit, and take most of the
// composite's work.

#include "offer/SectionRoles.h"
#include "sections/framework/BaseSectGrid.h"

#include <vector>

class CMultiSezione : public CBaseSectGrid, public qv::CompositeSection {
public:
    explicit CMultiSezione(int type);
    ~CMultiSezione() override;

    int AdjustMirrorFlag(int orientation, quint8 flag) override;
    void SetNumero(int number) override;
    void SetPosizione(int position) override;
    double GetPeso() override;
    bool GetPrice(COleCurrency &price, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void FillReportGrid(qv::Printout *printout, int flags) override;
    void AddReportPage(qv::Printout *printout) override;
    void GetDescrizione(QStringList &lines) override;
    void FillLamieraGrid(CCoreGrid *grid, int row, int flags) override;
    void FillOfferText(QString &text) override;
    int GetValAccessorio(int accessoryId) override;
    bool IsMulti() override;
    bool IsCalcolata() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    double GetPerditaCarico(int flag) override;
    bool CheckDimensioni(int value) override;
    // The unit's sizes changed after its sections were laid out: each
    // member is laid out again as a section of its kind is.
    void RefitToSizes() override;
    void DrawChiuso(QPainter &painter, const QRectF &rect, int flags) override;

    // Fills the member list from [SEZIONIxMULTI]; true also when the query
    // fails (the list then stays as it was).
    bool LoadMembers(int type) override;
    // The first fan member, or none.
    CBaseSect *FindFanMember() const;

    int MemberCount() const override { return int(m_members.size()); }
    CBaseSect *Member(int index) const override;

private:
    // The picture named after the section's name text and the suffix, from
    // the extra-drawings folder; none when it cannot be loaded.
    void loadExtraPicture(const QString &suffix);

    std::vector<CBaseSect *> m_members;
};
