// Composite sections: members from the machines database, owned outside the
// unit's row, the answers they give for the composite, and the member rows
// written after the composite's own row and read back from there.

#include "KindsFixture.h"

#include "core/SqlDialect.h"
#include "offer/OfferDb.h"
#include "sections/kinds/MultiSezione.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {

int &liveMembers()
{
    static int count = 0;
    return count;
}

// A member kind with settable answers that counts the questions it gets; as
// a water coil it takes the mode its composite gives it.
class Member : public CBaseSect, public qv::WaterCoilMode {
public:
    explicit Member(int code)
    {
        m_nTipo = code;
        m_bCalcolata = 1;
        ++liveMembers();
    }
    ~Member() override { --liveMembers(); }
    double GetPeso() override { return weight; }
    double GetPerditaCarico(int flag) override
    {
        flags.append(flag);
        return drop;
    }
    bool CheckDimensioni(int) override
    {
        ++checks;
        return fits;
    }
    bool IsCalcolata() override
    {
        ++calcAsked;
        return m_bCalcolata != 0;
    }
    bool SaveToDB(int rowKey, int key, QSqlDatabase &session) override
    {
        return failSave ? false : CBaseSect::SaveToDB(rowKey, key, session);
    }
    void SetCoilMode(int type) override
    {
        coilModes.append(type);
        m_nTipo = type;
    }
    void CalcLunghezza(int sizeKey) override
    {
        sizeKeys.append(sizeKey);
        m_bCalcolata = 1;
    }
    double weight = 10.0;
    double drop = 5.0;
    bool fits = true;
    bool failSave = false;
    int checks = 0;
    int calcAsked = 0;
    QList<int> flags;
    QList<int> sizeKeys;
    QList<int> coilModes;
};

// Coils of both modes are made by the coil class (code 3).
constexpr int kMemberCodes[] = {3, 10, 11, 21};

class CompositeTest : public kindstest::KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        for (int code : kMemberCodes)
            COffer::RegisterSectionClass(code, [](int c) { return new Member(c); });
    }
    void TearDown() override
    {
        KindsTest::TearDown();
        for (int code : kMemberCodes)
            COffer::UnregisterSectionClass(code);
    }
    Member *member(CMultiSezione *c, int i) { return static_cast<Member *>(c->Member(i)); }
};

TEST_F(CompositeTest, MembersComeFromTheMachinesDatabaseAndStayOutsideTheRow)
{
    auto *filters = add<CMultiSezione>(32);
    auto *fanCoil = add<CMultiSezione>(35);
    ASSERT_TRUE(filters && fanCoil);
    EXPECT_EQ(unit->GetNumSezioni(), 2);
    ASSERT_EQ(filters->MemberCount(), 2);
    EXPECT_EQ(filters->Member(0)->m_nTipo, 10);
    EXPECT_EQ(filters->Member(1)->m_nTipo, 11);
    for (int i = 0; i < 2; ++i) {
        CBaseSect *m = filters->Member(i);
        EXPECT_FALSE(unit->Sezioni().contains(m));
        EXPECT_EQ(m->m_nInMulti, 1);
        EXPECT_EQ(m->m_pOffer, unit.get());
    }
    EXPECT_EQ(filters->FindFanMember(), nullptr);
    ASSERT_NE(fanCoil->FindFanMember(), nullptr);
    EXPECT_EQ(fanCoil->FindFanMember(), fanCoil->Member(1));
    EXPECT_TRUE(filters->IsMulti());
    EXPECT_EQ(filters->m_strTemplate, QStringLiteral("32.ogl"));

    // Numbers and positions reach every member.
    filters->SetNumero(7);
    filters->SetPosizione(4);
    EXPECT_EQ(filters->Member(1)->m_nNumero, 7);
    EXPECT_EQ(filters->Member(1)->m_nPosizione, 4);

    // A member kind the program does not have is left out; with none left the
    // composite answers for itself alone.
    COffer::UnregisterSectionClass(3);
    auto *coils = add<CMultiSezione>(34);
    ASSERT_NE(coils, nullptr);
    EXPECT_EQ(coils->MemberCount(), 0);
    EXPECT_EQ(coils->GetValAccessorio(186), -1);
    EXPECT_TRUE(coils->CheckDimensioni(0));
    coils->m_bCalcolata = 1;
    EXPECT_TRUE(coils->IsCalcolata());
    EXPECT_EQ(liveMembers(), 4);
    unit.reset();
    EXPECT_EQ(liveMembers(), 0);
}

TEST_F(CompositeTest, WaterCoilMembersTakeTheirModeFromTheMemberCode)
{
    struct Case {
        int composite;
        QList<int> types;     // member type codes in order
        QList<int> modes;     // the coil mode each member was given (0: none)
    } cases[] = {
        {34, {3, 4}, {3, 4}},      // cooling and heating coil
        {35, {4, 21}, {4, 0}},     // heating coil and fan
        {32, {10, 11}, {0, 0}},    // no coil
    };
    for (const Case &c : cases) {
        auto *comp = add<CMultiSezione>(c.composite);
        ASSERT_TRUE(comp && comp->MemberCount() == c.types.size()) << c.composite;
        for (int i = 0; i < comp->MemberCount(); ++i) {
            EXPECT_EQ(comp->Member(i)->m_nTipo, c.types[i]) << c.composite << " member " << i;
            const QList<int> expected = c.modes[i] ? QList<int>{c.modes[i]} : QList<int>{};
            EXPECT_EQ(member(comp, i)->coilModes, expected) << c.composite << " member " << i;
        }
    }
}

TEST_F(CompositeTest, AnswersAreTheMembers)
{
    auto *c = add<CMultiSezione>(32); // cell and bag filter
    ASSERT_TRUE(c && c->MemberCount() == 2);
    Member *a = member(c, 0);
    Member *b = member(c, 1);

    // The first member that holds the accessory answers; none holding it: -1.
    EXPECT_EQ(c->GetValAccessorio(9999), -1);
    EXPECT_EQ(c->GetValAccessorio(186), 499); // a member without a record answers 499
    CAccessorioInfo info;
    info.value = 1234;
    b->m_mapAccessori.insert(55, info);
    EXPECT_EQ(c->GetValAccessorio(55), 1234);
    info.value = 500;
    b->m_mapAccessori.insert(186, info);
    EXPECT_EQ(c->GetValAccessorio(186), 499); // the first member answers first
    a->m_mapAccessori.insert(186, info);
    EXPECT_EQ(c->GetValAccessorio(186), 500);

    EXPECT_DOUBLE_EQ(c->GetPeso(), 20.0 + c->CBaseSect::GetPeso());
    EXPECT_DOUBLE_EQ(c->GetPerditaCarico(3), 10.0);
    EXPECT_EQ(a->flags, QList<int>{0}); // each member asked with flag 0

    // Calculated only when every member is; every member is asked.
    c->m_bCalcolata = 1;
    a->m_bCalcolata = 0;
    b->calcAsked = 0;
    EXPECT_FALSE(c->IsCalcolata());
    EXPECT_EQ(b->calcAsked, 1);

    // The size check stops at the first member that fails.
    a->fits = false;
    EXPECT_FALSE(c->CheckDimensioni(0));
    EXPECT_EQ(b->checks, 0);
    a->fits = true;
    EXPECT_TRUE(c->CheckDimensioni(0));
    EXPECT_EQ(b->checks, 1);
}

TEST_F(CompositeTest, ASizeChangeRereadsTheOwnLengthAndEveryMemberIsSized)
{
    auto *c = add<CMultiSezione>(32);
    ASSERT_TRUE(c && c->MemberCount() == 2);
    // The composite's own standard length of each size, from the sample table.
    const auto ownLength = [](int size) {
        QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT LEN32 FROM [LUNGHEZZE] WHERE IDMacchina = ?")));
        q.addBindValue(size);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    };
    ASSERT_NE(ownLength(3), ownLength(5));
    const int sizes[] = {3, 5, 5, 3};
    QList<int> asked;
    for (int size : sizes) {
        unit->IDMacchina = size;
        c->CalcLunghezza(size);
        asked.append(size);
        EXPECT_TRUE(c->IsCalcolata()) << size;
        EXPECT_EQ(c->m_nChiaveMisura, size);
        EXPECT_EQ(c->m_nLunghezzaStd, ownLength(size)) << size;
        EXPECT_EQ(member(c, 0)->sizeKeys, asked);
        EXPECT_EQ(member(c, 1)->sizeKeys, asked);
    }
}

TEST_F(CompositeTest, MemberRowsFollowTheOwnRowAndReadBack)
{
    QTemporaryDir dir;
    const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), dir.path());
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        const int row = 777;

        auto *c = add<CMultiSezione>(32);
        ASSERT_TRUE(c && c->MemberCount() == 2);
        CAccessorioInfo choice;
        choice.value = 1234;
        choice.defaultValue = 1;
        member(c, 1)->m_mapAccessori.insert(55, choice);

        QSqlQuery own(db);
        ASSERT_TRUE(own.exec(qv::sqlFor(own, QStringLiteral("INSERT INTO offerta_sezioni (IDOfferRighe, IDSezione, Posizione, Crea) "
                                                            "VALUES (777, 32, 0, 0)"))));
        const int ownKey = own.lastInsertId().toInt();
        ASSERT_TRUE(c->SaveToDB(row, ownKey, db));

        QSqlQuery rows(db);
        ASSERT_TRUE(rows.exec(qv::sqlFor(rows, QStringLiteral("SELECT IDSezOfferta, IDSezione, Posizione, Crea FROM offerta_sezioni "
                                                              "WHERE IDOfferRighe = 777 ORDER BY IDSezOfferta"))));
        QList<QList<int>> stored;
        while (rows.next())
            stored.append({rows.value(0).toInt() - ownKey, rows.value(1).toInt(), rows.value(2).toInt(),
                           rows.value(3).toInt()});
        EXPECT_EQ(stored, (QList<QList<int>>{{0, 32, 0, 0}, {1, 10, 0, 1}, {2, 11, 0, 1}}));

        // The unit's own section list leaves the member rows to the composite.
        QList<qv::SectionRow> sections;
        ASSERT_TRUE(qv::ReadSections(db, row, sections));
        ASSERT_EQ(sections.size(), 1);
        EXPECT_EQ(sections[0].IDSezione, 32);

        auto *back = add<CMultiSezione>(32);
        ASSERT_TRUE(back->LoadFromDB(db, row, ownKey));
        EXPECT_EQ(member(back, 1)->m_mapAccessori.value(55).value, 1234);
        EXPECT_EQ(member(back, 0)->m_mapAccessori.value(55).value, -1);

        // A member that cannot be stored fails the composite's save.
        member(c, 0)->failSave = true;
        EXPECT_FALSE(c->SaveToDB(row, ownKey, db));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace
