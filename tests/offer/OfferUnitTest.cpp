// The unit object: fresh values, creation and removal of sections by type
// code, renumbering and the unit queries.

#include "UnitTestSections.h"

#include "core/CoreGrid.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "support/TestSupport.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectUnit.h"

#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <map>
#include <new>

using namespace unittest;

namespace {

// Records the program messages the unit sends to the main window.
class MessageSink : public QObject {
public:
    // The destructor resets the target to null rather than to an earlier target, so two sinks must
    // not overlap. A test declares its sink after the unit when the sink has to be gone before the
    // unit's destructor runs.
    explicit MessageSink(std::function<void(int)> onMessage = {}) : m_onMessage(std::move(onMessage))
    {
        qv::setMainWindowTarget(this);
    }
    ~MessageSink() override { qv::setMainWindowTarget(nullptr); }
    // Qt delivers an event here first, so program messages are caught before QObject's own
    // handling. Returning true marks them as handled. The tests read the list straight after the
    // call under test without running an event loop, so a message has to be delivered before that
    // call returns.
    bool event(QEvent *e) override
    {
        if (qv::ProgramMessageEvent::isProgramMessage(e)) {
            const int m = static_cast<qv::ProgramMessageEvent *>(e)->message();
            messages.append(m);
            // The default argument is an empty std::function, and calling one throws
            // std::bad_function_call. The message is already in the list when the callback runs.
            if (m_onMessage)
                m_onMessage(m);
            return true;
        }
        return QObject::event(e);
    }
    QList<int> messages;

private:
    std::function<void(int)> m_onMessage;
};

} // namespace

// The value -1 stands for "none" in the ids and in PosRipresa, because 0 is a valid row index for
// the return start. Other tests rely on these defaults, for example when they expect -1 from a
// unit that has no return branch.
TEST(OfferUnit, FreshObjectValues)
{
    COffer unit;
    EXPECT_EQ(unit.GetNumSezioni(), 0);
    // An index past the end gives null, so callers can probe a position without checking the count
    // first.
    EXPECT_EQ(unit.GetSezione(0), nullptr);
    EXPECT_EQ(unit.IDOffer, -1);
    EXPECT_EQ(unit.IDOfferRighe, -1);
    EXPECT_EQ(unit.IDMacchina, -1);
    EXPECT_EQ(unit.PosRipresa, -1);
    EXPECT_EQ(unit.SERIEMAC, 9);
    EXPECT_EQ(unit.m_serieMac, 9);
    EXPECT_TRUE(unit.m_bNuovaUnita);
    EXPECT_TRUE(unit.m_bNuovaOfferta);
    EXPECT_EQ(unit.m_price, Currency());
    EXPECT_EQ(unit.m_valoriStruttura.size(), 11);
    EXPECT_EQ(unit.m_componentiStruttura.size(), 16);
    EXPECT_DOUBLE_EQ(unit.GetFixedAllowance(), 4.0);
    EXPECT_EQ(unit.m_parametriSerrande.passo, 100);
    EXPECT_DOUBLE_EQ(unit.m_parametriSerrande.valore11, 160.0);
    for (double v : unit.m_valoriCasing)
        EXPECT_DOUBLE_EQ(v, -1.0);
}

TEST(OfferUnit, SmallQueriesOnEmptyTables)
{
    COffer unit;
    // The table is static and shared by all units, so it is emptied before and after use. A row
    // left behind could change the result of another test.
    COffer::s_posQuote.clear();
    EXPECT_DOUBLE_EQ(unit.GetPosQuote(QStringLiteral("A"), 1, 9), -1);
    // The row is found by its text, its first number and its fourth field. Asking with 10 instead
    // of 9 fails although the row holds a 10 as its third field, so that field takes no part in
    // the match.
    COffer::s_posQuote.append(PosQuota{2, 123.5, 10, 9, QStringLiteral("A")});
    EXPECT_DOUBLE_EQ(unit.GetPosQuote(QStringLiteral("A"), 2, 9), 123.5);
    EXPECT_DOUBLE_EQ(unit.GetPosQuote(QStringLiteral("A"), 2, 10), -1);
    COffer::s_posQuote.clear();

    unit.m_extraPrezzi.append(ExtraPrezzo{QStringLiteral("Trasporto"), Currency(150, 0), 2.5});
    // A row index outside the list, above or below, gives an empty text. For a valid row, column 0
    // is the name, -1 the quantity and 1 the price.
    EXPECT_EQ(unit.GetExtraPrezzoText(1, 0), QString());
    EXPECT_EQ(unit.GetExtraPrezzoText(-1, 0), QString());
    EXPECT_EQ(unit.GetExtraPrezzoText(0, 0), QStringLiteral("Trasporto"));
    EXPECT_EQ(unit.GetExtraPrezzoText(0, -1), QStringLiteral("2.5"));
    EXPECT_EQ(unit.GetExtraPrezzoText(0, 1), QStringLiteral("€ 150.00"));
    // A zero price shows as an empty text, not as a formatted zero.
    unit.m_extraPrezzi[0].prezzo = Currency();
    EXPECT_EQ(unit.GetExtraPrezzoText(0, 1), QString());

    EXPECT_EQ(unit.GetIdLabel(42), QStringLiteral("ID42"));
    EXPECT_EQ(unit.GetIdLabel(-1), QString());
    EXPECT_EQ(unit.GetFilterText(nullptr, 0, 0), QStringLiteral("-"));
    unit.m_price = Currency(10, 0);
    EXPECT_TRUE(unit.HasPrice());
    // After the reset HasPrice must answer false, so a reset unit looks the same as one that was
    // never priced.
    unit.ResetPrice();
    EXPECT_FALSE(unit.HasPrice());
}

TEST(OfferUnit, ExtraPricesTotalAndCompartment)
{
    COffer unit;
    // The total is price times quantity summed over the rows: 100 x 2 plus 10.5 x 1 gives 210.5.
    // The same call also writes a summary row, so this query changes the unit.
    unit.m_extraPrezzi.append(ExtraPrezzo{QStringLiteral("a"), Currency(100, 0), 2});
    unit.m_extraPrezzi.append(ExtraPrezzo{QStringLiteral("b"), Currency(10, 5000), 1});
    EXPECT_EQ(unit.GetExtraPrezziTotal(), Currency(210, 5000));
    ASSERT_EQ(unit.m_riepilogoPrezzi.size(), 1);
    EXPECT_EQ(unit.m_riepilogoPrezzi[0].idGruppo, 367035);

    // The summary is emptied between calls so that the sizes checked below count the rows of one
    // call.
    unit.m_riepilogoPrezzi.clear();
    unit.VanoTecnico = 1;
    // A negative compartment price becomes the whole result. The answer is -1 and not 210.5 - 1 =
    // 209.5, so a caller can tell this case from a real total.
    unit.m_prezzoVano = Currency(-1, 0);
    EXPECT_EQ(unit.GetExtraPrezziTotal(), Currency(-1, 0));
    unit.m_riepilogoPrezzi.clear();
    // A positive compartment price is added to the extras, 210.5 + 50 = 260.5, and gets a summary
    // row of its own after the row of the extras.
    unit.m_prezzoVano = Currency(50, 0);
    EXPECT_EQ(unit.GetExtraPrezziTotal(), Currency(260, 5000));
    ASSERT_EQ(unit.m_riepilogoPrezzi.size(), 2);
    EXPECT_EQ(unit.m_riepilogoPrezzi[1].idGruppo, 356065);
    EXPECT_EQ(unit.m_riepilogoPrezzi[1].importo1, Currency(50, 0));
}

// Fixing the size: an empty unit keeps everything; the return start must lie
// within the row (a start beyond it changes nothing); every section is sized with the unit's size (with the size
// as passed when there is no return branch); the door lengths follow the options.
TEST(OfferUnit, SetMacchinaSizesEverySection)
{
    struct Sized : unittest::PlainSect {
        using PlainSect::PlainSect;
        // Recording the key instead of calculating a length lets the test see how often and with
        // which size the unit calls its sections.
        void CalcLunghezza(int key) override { keys.append(key); }
        QList<int> keys;
    };
    // The options are shared by the whole program, so the test starts from an empty set and
    // empties it again at the end.
    ClearConfigOptions();
    ReadConfigFile(QByteArray("[OPTIONS]\nLENPORTA1=450\nLENPORTA2=600\n"));
    COffer unit;
    unit.IDMacchina = 101;
    // With no sections the call reports success but does not store 105; the old size 101 stays.
    EXPECT_TRUE(unit.SetMacchina(105, 99, 99));
    EXPECT_EQ(unit.IDMacchina, 101);

    // The unit deletes the sections in its list when it is destroyed, so these raw pointers are
    // not deleted here.
    auto *a = new Sized(10);
    auto *b = new Sized(24);
    unit.InsertSezione(0, a);
    unit.InsertSezione(1, b);
    // Row 5 does not exist in a list of two. The check has to come before any change, otherwise a
    // refused call would leave the unit with a new size and sections of the old one.
    EXPECT_FALSE(unit.SetMacchina(106, 99, 5));
    EXPECT_EQ(unit.PosRipresa, -1); // refused before anything is stored
    EXPECT_EQ(unit.IDMacchina, 101);
    EXPECT_TRUE(a->keys.isEmpty());

    // Here -1 means no return branch and passes the range check. The door lengths are read from
    // the options during this call, not when the unit is created.
    EXPECT_TRUE(unit.SetMacchina(106, 99, -1));
    EXPECT_EQ(a->keys, QList<int>{106});
    EXPECT_EQ(b->keys, QList<int>{106});
    EXPECT_EQ(unit.m_lenPorta1, 450);
    EXPECT_EQ(unit.m_lenPorta2, 600);

    // Index 1 is the last valid row of the two. The key lists grow by exactly one entry, so a
    // section is sized once per call.
    EXPECT_TRUE(unit.SetMacchina(107, 99, 1));
    EXPECT_EQ(a->keys, (QList<int>{106, 107}));
    EXPECT_EQ(b->keys, (QList<int>{106, 107}));
    ClearConfigOptions();
}

// The split position of a template unit, by the unit's layout and sections.
TEST(OfferUnit, SplitPositionOfTemplateUnits)
{
    struct Case {
        int templateKind, serie;
        bool fianco;
        QList<int> codes;
        int expected;
    };
    // The expected value counts places, not indexes of the filter: in {10, 21, 12} the code 12 is
    // at index 2 and the split is 3, just behind it. In {6, 21} the box is at index 0 and the
    // split is 1.
    const Case cases[] = {
        {0, 1, false, {6, 12}, -1},     // not a template unit
        {1, 9, false, {6, 12}, 0},      // the ceiling line splits at the start
        {1, 8, true, {10, 12}, -1},     // side by side: no split
        {1, 1, false, {10, 21, 12}, 3}, // at the first cell-and-bag filter
        {1, 1, false, {6, 21}, 1},      // after a leading mixing box
        {1, 1, false, {10, 21}, 0},
        {1, 1, false, {}, 0},
    };
    for (const Case &c : cases) {
        COffer unit;
        unit.TIPOMACTEMPLATE = c.templateKind;
        unit.SERIEMAC = qint16(c.serie);
        unit.FIANCO = c.fianco ? 1 : 0;
        for (int code : c.codes)
            unit.InsertSezione(unit.GetNumSezioni(), new unittest::PlainSect(code));
        // No case expects 42, so a search that returns without writing its result fails the test.
        // This also covers the units that must end up with -1.
        unit.m_posSplit = 42;
        unit.FindSplitPosition();
        EXPECT_EQ(unit.m_posSplit, c.expected) << c.templateKind << " " << c.serie << " " << c.codes.size();
    }
}

// The size number by branch, the size set again, and the order line copied
// with texts of its own.
TEST(OfferUnit, SizeNumberRefreshAndOrderLines)
{
    COffer unit;
    unit.NumeroMacchina = 6;
    unit.NumeroMacchinaRip = 4;
    // Without a return branch the position does not matter and the supply number is given, even
    // for an index past the end.
    EXPECT_EQ(unit.GetNumeroMacchina(3), 6); // no return branch
    // Positions before the joining section belong to the return, so index 1 gives 4. The joining
    // section itself, index 2, already counts as supply here and gives 6.
    unit.PosRipresa = 2;
    EXPECT_EQ(unit.GetNumeroMacchina(1), 4);
    EXPECT_EQ(unit.GetNumeroMacchina(2), 6);

    unit.IDMacchina = -1;
    // The result -1 reports that there is no size to set again, which differs from the 1 of a
    // successful call.
    EXPECT_EQ(unit.RefreshMacchina(), -1);
    unit.IDMacchina = 105;
    EXPECT_EQ(unit.RefreshMacchina(), 1); // a unit without sections keeps everything
    EXPECT_EQ(unit.IDMacchina, 105);

    COffer::ord line;
    EXPECT_TRUE(line.distinta.isEmpty());
    EXPECT_EQ(line.valore, Currency());
    // The line takes the current time when it is constructed. The five seconds allow for a slow
    // run.
    EXPECT_LE(line.data.secsTo(QDateTime::currentDateTime()), 5);
    infoCompStrut part;
    part.codice = QStringLiteral("PAN50");
    line.componenti.append(part);
    COffer::ord copy = line;
    // Writing to a component of the copy must leave the source line alone, or editing a copied
    // order would change the one it was taken from.
    copy.componenti[0].codice = QStringLiteral("PAN60");
    EXPECT_EQ(line.componenti[0].codice, QStringLiteral("PAN50"));
    EXPECT_EQ(infoCompStrut().quantita, 0.0); // a fresh component line exports nothing
}

// The codes the program's own registry creates are checked with the section
// kinds (tests/kinds/UnitRecordsTest.cpp).

TEST(OfferSectionFactory, SharedClassesAndUnknownCodes)
{
    Registry reg;
    QList<int> askedWith;
    // The creators record the code they are asked with. This shows that the unit translates the
    // code before the lookup: 4 is created as 3 and 31 as 15.
    reg.add(3, [&](int c) { askedWith.append(c); return new PlainSect(3); });
    reg.add(15, [&](int c) { askedWith.append(c); return new PlainSect(15); });
    COffer unit;
    CBaseSect *heating = unit.CreateSezione(4);
    CBaseSect *multizone = unit.CreateSezione(31);
    ASSERT_NE(heating, nullptr);
    ASSERT_NE(multizone, nullptr);
    EXPECT_EQ(askedWith, (QList<int>{3, 15}));
    EXPECT_EQ(heating->GetTipo(), 3);     // the caller then sets the coil mode
    EXPECT_EQ(multizone->GetTipo(), 15);
    EXPECT_EQ(unit.GetNumSezioni(), 2);

    // This registry has no creator for these codes. The unit must answer null and leave its count
    // alone, because a count raised too early would no longer match the list.
    for (int code : {0, -3, 27, 28, 30, 44}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(unit.CreateSezione(code), nullptr);
        EXPECT_EQ(unit.GetNumSezioni(), 2);
    }
}

TEST(OfferSectionFactory, InsertPositionsAndTemporarySections)
{
    Registry reg;
    reg.addPlainKinds();
    COffer unit;
    // Without a place the section goes to the end. Its m_nPosizione is 1-based, one more than its
    // index in the list.
    CBaseSect *a = unit.CreateSezione(10);
    CBaseSect *b = unit.CreateSezione(11);
    CBaseSect *c = unit.CreateSezione(21);
    EXPECT_EQ(a->m_nPosizione, 1);
    EXPECT_EQ(c->m_nPosizione, 3);
    EXPECT_EQ(a->m_pOffer, &unit);

    // Inserting at the front shifts the list but rewrites no other position, so for a moment two
    // sections both say 1. Code that relies on m_nPosizione has to call RenumSection after such an
    // insertion; b, now at index 2, then gets 3.
    CBaseSect *first = unit.CreateSezione(20, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(unit.GetSezione(0), first);
    EXPECT_EQ(unit.GetSezione(1), a);
    EXPECT_EQ(first->m_nPosizione, 1);
    EXPECT_EQ(a->m_nPosizione, 1);    // the others keep their positions until renumbered
    EXPECT_EQ(unit.GetNumSezioni(), 4);
    unit.RenumSection(false);
    EXPECT_EQ(b->m_nPosizione, 3);

    // A place beyond the end creates nothing.
    EXPECT_EQ(unit.CreateSezione(20, 6), nullptr);
    EXPECT_EQ(unit.GetNumSezioni(), 4);

    const int live = liveSections();
    // A temporary section gets the position it would have at the end, 4 + 1 = 5, and knows nothing
    // of the list. The unit will not delete it, so the count of live sections is compared after
    // the delete.
    CBaseSect *temp = unit.CreateSezione(9, -1, true);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(unit.GetNumSezioni(), 4);
    EXPECT_FALSE(unit.Sezioni().contains(temp));
    EXPECT_EQ(temp->m_nPosizione, 5);
    delete temp; // the caller owns it
    EXPECT_EQ(liveSections(), live);
}

TEST(OfferSectionFactory, ReturnAirJunctionRules)
{
    Registry reg;
    reg.addPlainKinds();
    // The mixing box's constructor sets its branch-box flag.
    reg.add(8, [](int c) { auto *s = new PlainSect(c); s->m_bRipresa = 1; return s; });
    struct Case {
        int serie;
        bool markerWritten;
    };
    // Series 1 stands for the units whose boxes keep their own marks, 10 and 12 for those where
    // creation writes the marks.
    for (Case k : {Case{1, false}, Case{10, true}, Case{12, true}}) {
        SCOPED_TRACE(k.serie);
        COffer unit;
        unit.SERIEMAC = qint16(k.serie);
        for (int i = 0; i < 3; ++i)
            unit.CreateSezione(10);
        // Three sections fill indexes 0 to 2, so the box lands at 3 and becomes the joining
        // section. In the marking series it also stores that index in m_nAccoppiamento.
        CBaseSect *box = unit.CreateSezione(8, 3);
        EXPECT_EQ(unit.PosRipresa, 3);
        EXPECT_TRUE(unit.m_bRipresaDaSezione);
        EXPECT_EQ(box->m_nAccoppiamento, k.markerWritten ? 3 : -1);
        EXPECT_EQ(box->m_bRipresa, 1);
        // A second box must not move the joining point when created. In the marking series it is
        // set as secondary: the marker becomes -2 and the flag that its constructor set is taken
        // away again.
        CBaseSect *box2 = unit.CreateSezione(8);
        EXPECT_EQ(unit.PosRipresa, 3);
        EXPECT_EQ(box2->m_nAccoppiamento, k.markerWritten ? -2 : -1);
        EXPECT_EQ(box2->m_bRipresa, k.markerWritten ? 0 : 1);
    }

    for (int code : {22, 23}) {
        SCOPED_TRACE(code);
        COffer unit;
        // When a return start is already there, the new section takes over its value 5. The flag
        // m_bRipresaDaSezione stays false because this creation did not start the branch.
        unit.PosRipresa = 5;
        CBaseSect *r = unit.CreateSezione(code);
        EXPECT_EQ(unit.PosRipresa, 5);
        EXPECT_EQ(r->m_nAccoppiamento, 5);
        EXPECT_FALSE(unit.m_bRipresaDaSezione);

        COffer fresh;
        // In a unit without a return branch the section starts one at its own index: one section
        // lies before it, so both values become 1.
        fresh.CreateSezione(10);
        CBaseSect *r2 = fresh.CreateSezione(code);
        EXPECT_EQ(fresh.PosRipresa, 1);
        EXPECT_EQ(r2->m_nAccoppiamento, 1);
        EXPECT_TRUE(fresh.m_bRipresaDaSezione);
    }

    // A temporary section (a composite's member) never starts the return branch.
    for (int code : {8, 22, 23}) {
        SCOPED_TRACE(code);
        COffer unit;
        unit.CreateSezione(10);
        // The section is not in the unit's list, so the smart pointer has to own it. If such a
        // member set PosRipresa, the unit would have a return branch pointing at a section it does
        // not hold.
        std::unique_ptr<CBaseSect> member(unit.CreateSezione(code, -1, true));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(unit.PosRipresa, -1);
        EXPECT_FALSE(unit.m_bRipresaDaSezione);
        EXPECT_EQ(unit.GetNumSezioni(), 1);
    }
}

TEST(OfferSectionFactory, PlenumVariants)
{
    Registry reg;
    reg.addPlainKinds();
    COffer unit;
    CBaseSect *calculated = unit.CreateSezione(16);
    CBaseSect *empty = unit.CreateSezione(24);
    ASSERT_NE(calculated, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(calculated->GetTipo(), 16);
    EXPECT_EQ(calculated->m_nIdDescr, 10350);
    EXPECT_EQ(calculated->m_bFlagPlenum, 1);
    // The cast is unchecked and holds because the creators registered for 16 and 24 build a
    // Plenum. One class serves both codes, and the variant tells them apart.
    EXPECT_EQ(static_cast<Plenum *>(calculated)->variant, 1);
    EXPECT_EQ(empty->GetTipo(), 24);
    EXPECT_EQ(empty->m_bFlagPlenum, 0);
    EXPECT_EQ(static_cast<Plenum *>(empty)->variant, 2);
}

TEST(OfferSectionFactory, FailedAllocationKeepsTheCount)
{
    Registry reg;
    reg.addPlainKinds();
    // Adding a creator for a code that is already registered replaces the earlier one, so this
    // call must follow addPlainKinds.
    reg.add(20, [](int) -> CBaseSect * { throw std::bad_alloc(); });
    COffer unit;
    unit.CreateSezione(10);
    unit.CreateSezione(11);
    // The exception passes through to the caller. The unit may count or insert a section only
    // after the creator has returned, otherwise the list would hold a place with nothing in it.
    EXPECT_THROW(unit.CreateSezione(20, 0), std::bad_alloc);
    EXPECT_EQ(unit.GetNumSezioni(), 2);
    EXPECT_EQ(unit.Sezioni().size(), 2);
    EXPECT_NE(unit.CreateSezione(10), nullptr);
    // The next section gets 2 + 1 = 3, which shows that the failed attempt used up no position.
    EXPECT_EQ(unit.GetSezione(2)->m_nPosizione, 3);
}

TEST(OfferSectionList, RemovalDeletesSectionsAndWhatPointsAtThem)
{
    const int before = liveSections();
    {
        COffer unit;
        append<PlainSect>(unit, 10);
        CBaseSect *j = append<Junction>(unit);
        CBaseSect *i = append<PlainSect>(unit, 26);
        // These lists and the module hold further pointers to sections that the unit's own list
        // owns. They do not own them, so each deletion has to clear them too or they would dangle.
        unit.m_extraGiunzioni.append(j);
        unit.m_extraIspezioni.append(i);
        unit.m_moduli.append(infoPannelliSezione());
        unit.m_moduli[0].sezioni = unit.Sezioni();
        EXPECT_EQ(liveSections(), before + 3);

        // The junction disappears from three places: the unit's list, the extra junctions and the
        // module, which shrinks from three pointers to two. An index past the end is refused and
        // deletes nothing.
        ASSERT_TRUE(unit.DeleteSezione(1));
        EXPECT_FALSE(unit.DeleteSezione(5));
        EXPECT_EQ(unit.GetNumSezioni(), 2);
        EXPECT_TRUE(unit.m_extraGiunzioni.isEmpty());
        EXPECT_EQ(unit.m_moduli[0].sezioni.size(), 2);

        unit.RemoveAllSezioni();
        EXPECT_EQ(liveSections(), before);
        EXPECT_EQ(unit.GetNumSezioni(), 0);
        EXPECT_TRUE(unit.m_moduli.isEmpty());
        EXPECT_TRUE(unit.m_extraIspezioni.isEmpty());

        // These two stay in the unit when its scope ends, which leaves their deletion to the
        // destructor.
        append<PlainSect>(unit, 10);
        append<PlainSect>(unit, 11);
    }
    EXPECT_EQ(liveSections(), before); // the destructor deletes the rest
}

TEST(OfferSectionList, ClearSezioniClosesTheViewsWhileSectionsStillExist)
{
    COffer unit;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 11);
    int sectionsAtMessage = -1;
    // The callback counts the sections at the moment the message arrives. Seeing 2 proves that the
    // message goes out before the deletion; with the order reversed it would see 0, and open views
    // could still refer to deleted sections.
    MessageSink sink([&](int) { sectionsAtMessage = unit.GetNumSezioni(); });
    unit.ClearSezioni();
    EXPECT_EQ(sink.messages, (QList<int>{OWNMSG_WINDOWS_DELETEALLVIEWS}));
    EXPECT_EQ(sectionsAtMessage, 2);
    EXPECT_EQ(unit.GetNumSezioni(), 0);
}

TEST(OfferSectionList, RemovingTheJoiningSectionClearsTheReturnBranch)
{
    COffer unit;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 8);
    append<PlainSect>(unit, 21);
    // Renumbering finds the box, code 8, at index 1 and records it as the start of the return.
    unit.RenumSection(false);
    ASSERT_EQ(unit.PosRipresa, 1);
    unit.Verticale = true;
    unit.Baserip = 800;
    unit.AltezzaRip = 600;
    unit.IDAhuRip = 4;
    unit.IDMacchina = 7;
    ASSERT_TRUE(unit.DeleteSezione(1));
    // The update follows the deletion and takes the old index of the removed section. PosRipresa
    // still holds 1 at that moment, and the match is what tells the unit that its joining section
    // is gone.
    EXPECT_TRUE(unit.UpdateAfterSezioneRemoved(1, true));
    EXPECT_EQ(unit.PosRipresa, -1);
    EXPECT_FALSE(unit.Verticale);
    EXPECT_EQ(unit.Baserip, 0);
    EXPECT_EQ(unit.AltezzaRip, 0);
    EXPECT_EQ(unit.IDAhuRip, -1);
    EXPECT_EQ(unit.NumeroMacchinaRip, -1);
    // The supply size survives; the reset touches the values of the return.
    EXPECT_EQ(unit.IDMacchina, 7);
    EXPECT_EQ(unit.GetSezione(1)->m_nPosizione, 2);

    // Removing another section leaves the return branch.
    COffer other;
    append<PlainSect>(other, 10);
    append<PlainSect>(other, 8);
    append<PlainSect>(other, 21);
    other.RenumSection(false);
    other.Baserip = 800;
    // The box moves from index 1 to 0 and PosRipresa has to follow it. The return width stays
    // because the branch still exists.
    other.DeleteSezione(0);
    other.UpdateAfterSezioneRemoved(0, true);
    EXPECT_EQ(other.PosRipresa, 0);
    EXPECT_EQ(other.Baserip, 800);
}

// ---- renumbering -----------------------------------------------------------

namespace {
// The two vectors hold one expected value per entry of types, so all three must have the same
// length.
struct RenumCase {
    const char *name;
    int serie;
    std::vector<int> types;
    int posRipresa;
    std::vector<int> markers;      // m_nAccoppiamento after renumbering
    std::vector<int> primary;      // m_bDisegnata after renumbering
};
} // namespace

TEST(OfferRenumber, JoiningSectionAndMarks)
{
    // The last box is the joining section: in {10, 8, 21, 8, 21} that is index 3. Series 10 marks
    // the earlier box with -2 and clears its m_bDisegnata, while series 1 leaves both as they are.
    // In series 11 the plate recovery wins over the box in either order; it keeps marker -1 but
    // has m_bDisegnata cleared too. A wheel alone keeps both values.
    const RenumCase cases[] = {
        {"two boxes, series 1", 1, {10, 8, 21, 8, 21}, 3, {-1, -1, -1, -1, -1}, {1, 1, 1, 1, 1}},
        {"two boxes, series 10", 10, {10, 8, 21, 8, 21}, 3, {-1, -2, -1, -1, -1}, {1, 0, 1, 1, 1}},
        {"box then plate recovery, series 11", 11, {8, 10, 22, 21}, 2, {-2, -1, -1, -1}, {0, 1, 0, 1}},
        {"plate recovery then box, series 11", 11, {10, 22, 8, 21}, 1, {-1, -1, -2, -1}, {1, 0, 0, 1}},
        {"only a wheel, series 12", 12, {10, 23, 21}, 1, {-1, -1, -1}, {1, 1, 1}},
    };
    for (const RenumCase &k : cases) {
        SCOPED_TRACE(k.name);
        COffer unit;
        unit.SERIEMAC = qint16(k.serie);
        for (int t : k.types)
            append<PlainSect>(unit, t);
        unit.RenumSection(false);
        EXPECT_EQ(unit.PosRipresa, k.posRipresa);
        for (size_t i = 0; i < k.types.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(unit.GetSezione(int(i))->m_nAccoppiamento, k.markers[i]);
            EXPECT_EQ(unit.GetSezione(int(i))->m_bDisegnata, k.primary[i]);
            EXPECT_EQ(unit.GetSezione(int(i))->m_nPosizione, int(i) + 1);
        }
    }
}

TEST(OfferRenumber, SecondBoxStillMarkedSecondaryBecomesPrimary)
{
    COffer unit;
    unit.SERIEMAC = 10;
    append<PlainSect>(unit, 8);
    CBaseSect *second = append<PlainSect>(unit, 8);
    // These are marks left from an earlier order of the row. Renumbering must choose by the
    // present order and rewrite both boxes; if it trusted the old marks, the last box would stay
    // secondary.
    second->m_nAccoppiamento = -2;
    second->m_bDisegnata = 0;
    unit.RenumSection(false);
    EXPECT_EQ(unit.PosRipresa, 1);
    EXPECT_EQ(second->m_nAccoppiamento, -1);
    EXPECT_EQ(second->m_bDisegnata, 1);
    EXPECT_EQ(unit.GetSezione(0)->m_nAccoppiamento, -2);
}

TEST(OfferRenumber, RowIndexesOfLevels)
{
    // Lower: 0 filter, 1 coil, 2 box (joining), 3 fan; upper: 4 filter, 5 fan.
    COffer unit;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 3);
    append<PlainSect>(unit, 8);
    append<PlainSect>(unit, 21);
    // The level has to be set before renumbering, which sorts the indexes into groups by it.
    append<PlainSect>(unit, 10)->m_bSopra = 1;
    append<PlainSect>(unit, 21)->m_bSopra = 1;
    unit.RenumSection(false);
    EXPECT_EQ(unit.PosRipresa, 2);
    EXPECT_TRUE(unit.m_bLivelloSuperiore);
    EXPECT_EQ(unit.MandataLowerStart, 0);
    EXPECT_EQ(unit.MandataLowerEnd, 1);
    EXPECT_EQ(unit.RipresaLowerStart, 3);   // the joining section itself is left out
    EXPECT_EQ(unit.RipresaLowerEnd, 3);
    EXPECT_EQ(unit.RipresaTopStart, 4);
    EXPECT_EQ(unit.RipresaTopEnd, 5);
    EXPECT_EQ(unit.MandataTopStart, -1);
    // The stored indexes are 0-based and the getters give 1-based places: 4 becomes 5 and 5
    // becomes 6. The stored -1 of a missing group becomes 0 in the same way.
    EXPECT_EQ(unit.GetRipresaTopStart(), 5);
    EXPECT_EQ(unit.GetRipresaTopEnd(), 6);
    EXPECT_EQ(unit.GetMandataLowerStart(), 1);
    EXPECT_EQ(unit.GetMandataTopStart(), 0);  // an unrecorded group gives 0
    EXPECT_EQ(unit.GetLowerEnd(), 4);
    EXPECT_EQ(unit.GetLevelSplitPos(), 2);
    // The getters read this flag when they are called. No renumbering happens in between, yet the
    // answers change, so their results must not be kept across a change of Verticale.
    unit.Verticale = true;
    EXPECT_EQ(unit.GetRipresaTopEnd(), 1);
    EXPECT_EQ(unit.GetMandataLowerStart(), -1);
}

TEST(OfferRenumber, StackedUnitWithoutJoiningSection)
{
    COffer unit;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 3);
    append<PlainSect>(unit, 21);
    append<PlainSect>(unit, 10)->m_bSopra = 1;
    append<PlainSect>(unit, 21)->m_bSopra = 1;
    unit.RenumSection(false);
    // With an upper level but no joining code, the return start falls back to index 2. Unlike a
    // real joining section, this one stays inside the lower group, whose end is also 2.
    EXPECT_EQ(unit.PosRipresa, 2);           // the last lower-level section
    EXPECT_EQ(unit.MandataLowerEnd, 2);
    EXPECT_EQ(unit.RipresaLowerEnd, unit.MandataLowerEnd);
    EXPECT_EQ(unit.MandataTopStart, 3);
    EXPECT_EQ(unit.MandataTopEnd, 4);
    EXPECT_EQ(unit.RipresaTopEnd, unit.MandataTopEnd);

    COffer single;
    append<PlainSect>(single, 10);
    append<PlainSect>(single, 21);
    single.RenumSection(false);
    EXPECT_EQ(single.PosRipresa, -1);
    EXPECT_EQ(single.GetMandataLowerStart(), 1);
    // On a single level a missing group gives -1 here, whereas in the two-level unit with a
    // joining section it gives 0. Callers have to allow for both.
    EXPECT_EQ(single.GetMandataTopStart(), -1);
    EXPECT_EQ(single.GetLowerEnd(), 2);
    EXPECT_EQ(single.GetLevelSplitPosLower(), 1);
}

TEST(OfferRenumber, PrintedNumbersSkipJunctionsAndEmptyPlenums)
{
    COffer unit;
    // The argument of RenumSection decides about the print texts: false keeps them, true empties
    // them.
    unit.m_testiStampa << QStringLiteral("x");
    append<PlainSect>(unit, 10);
    append<Junction>(unit);
    append<Plenum>(unit)->length = 0;
    append<Plenum>(unit)->length = 300;
    append<PlainSect>(unit, 21);
    unit.RenumSection(false);
    EXPECT_EQ(unit.m_testiStampa.size(), 1);
    // The junction and the plenum of length 0 get 0 and use up no number, so the plenum of length
    // 300 follows the first section directly as 2.
    const int expected[] = {1, 0, 0, 2, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(unit.GetSezione(i)->m_nNumero, expected[i]) << i;
    unit.RenumSection(true);
    EXPECT_TRUE(unit.m_testiStampa.isEmpty());
}

TEST(OfferRenumber, InspectionAndJunctionLists)
{
    COffer unit;
    append<PlainSect>(unit, 10);
    CBaseSect *insp = append<PlainSect>(unit, 26);
    CBaseSect *extraInsp = append<PlainSect>(unit, 26);
    append<PlainSect>(unit, 21);
    Junction *last = append<Junction>(unit);
    last->openings[0] = 100;
    last->openings[1] = 150;
    last->openings[2] = 400;
    last->openings[3] = 50;
    // An inspection listed here as extra is treated the other way round from a normal one: flag1
    // stays false and m_bDisegnata is 1.
    unit.m_extraIspezioni.append(extraInsp);
    unit.UpdateIspezioniGiunzioni();

    ASSERT_EQ(unit.m_ispezioni.size(), 2);
    EXPECT_EQ(unit.m_ispezioni[0].id, 1);
    EXPECT_TRUE(unit.m_ispezioni[0].flag1);
    EXPECT_FALSE(unit.m_ispezioni[1].flag1);
    EXPECT_EQ(insp->m_bDisegnata, 0);
    EXPECT_EQ(extraInsp->m_bDisegnata, 1);

    ASSERT_EQ(unit.m_giunzioni.size(), 1);
    const cip &j = unit.m_giunzioni[0];
    // The id is the 0-based index of the section in the row, here 4 for the fifth section.
    EXPECT_EQ(j.id, 4);
    EXPECT_EQ(j.v[0], 100);
    // With the openings above this is 100 + (400 - 100) / 3 * 2 = 300. The junction's own third
    // opening, 400, is not used as it stands because the junction closes the row.
    EXPECT_EQ(j.v[2], 300); // the last section: first + (third - first) / 3 * 2
    EXPECT_EQ(j.v[3], 50);
    EXPECT_EQ(j.v[4], 7);
    EXPECT_TRUE(j.flag2);
    EXPECT_FALSE(j.flag3);

    // Side marks: without a return branch every section is on side 0.
    for (CBaseSect *s : unit.Sezioni()) {
        EXPECT_EQ(s->m_bRipresa, 0);
        EXPECT_EQ(s->m_bAperturaRipresa, 0);
    }
}

TEST(OfferRenumber, BranchSidesOfAUnitWithReturn)
{
    COffer unit;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 21);
    CBaseSect *box = append<PlainSect>(unit, 8);
    append<PlainSect>(unit, 3);
    append<PlainSect>(unit, 21);
    unit.UpdateIspezioniGiunzioni();
    // The test does not call RenumSection itself; the joining section must be known before the
    // sides can be marked.
    ASSERT_EQ(unit.PosRipresa, 2);
    // Sections before the box are on side 1 and those after it on side 0. The -1 skips the joining
    // section, which is checked on its own below.
    const int expected[] = {1, 1, -1, 0, 0};
    for (int i = 0; i < 5; ++i) {
        if (expected[i] < 0)
            continue;
        EXPECT_EQ(unit.GetSezione(i)->m_bRipresa, expected[i]) << i;
        EXPECT_EQ(unit.GetSezione(i)->m_bAperturaRipresa, expected[i]) << i;
    }
    EXPECT_EQ(box->m_bRipresa, 1); // the joining section gets the last side marked

    // Swapped sides: the branch indicator turns over and the side flag with it.
    unit.INVERTIMANDATA = true;
    unit.UpdateIspezioniGiunzioni();
    // For section 0 m_bRipresa turns from 1 to 0 while m_bAperturaRipresa keeps its 1. The two
    // agree while the sides are not swapped, so code must not use one in place of the other.
    EXPECT_EQ(unit.GetSezione(0)->m_bRipresa, 0);
    EXPECT_EQ(unit.GetSezione(0)->m_bAperturaRipresa, 1);
    EXPECT_EQ(unit.GetSezione(3)->m_bRipresa, 1);
    EXPECT_EQ(unit.GetSezione(3)->m_bAperturaRipresa, 0);
}

TEST(OfferRenumber, CheckSezioniCalcolate)
{
    COffer empty;
    EXPECT_FALSE(empty.CheckSezioniCalcolate());

    auto savedHook = COffer::s_paletteValue;
    COffer::s_paletteValue = [](int, int code) { return code == 21 ? 1 : code == 10 ? 0 : -1; };
    COffer unit;
    for (int t : {10, 21, 21, 3})
        append<PlainSect>(unit, t)->m_bCalcolata = 1;
    MessageSink sink;

    // Without a size every listed section turns uncalculated, one message each.
    EXPECT_FALSE(unit.CheckSezioniCalcolate());
    EXPECT_EQ(sink.messages.count(OWNMSG_WINDOWS_RECALCUNIT), 3);
    EXPECT_EQ(unit.GetSezione(0)->m_bCalcolata, 0);
    EXPECT_EQ(unit.GetSezione(3)->m_bCalcolata, 1); // not in the map

    sink.messages.clear();
    unit.IDMacchina = 5;
    // The check itself clears marks, so they are set again before the next call.
    for (CBaseSect *s : unit.Sezioni())
        s->m_bCalcolata = 1;
    EXPECT_FALSE(unit.CheckSezioniCalcolate()); // the map's 0 for code 10
    EXPECT_EQ(sink.messages.size(), 1);
    // Once the section with the table value 0 is gone, the rest pass: 21 has the value 1 and 3 is
    // not listed.
    unit.DeleteSezione(0);
    for (CBaseSect *s : unit.Sezioni())
        s->m_bCalcolata = 1;
    EXPECT_TRUE(unit.CheckSezioniCalcolate());
    COffer::s_paletteValue = savedHook;
}

TEST(OfferRenumber, ViewNotifications)
{
    auto saved = COffer::s_updateFanViews;
    QList<std::pair<bool, int>> calls;
    // The hook refers to a local list, so the saved one must be restored before the test returns,
    // or a later call would write to a dead object.
    COffer::s_updateFanViews = [&](bool a, int b) { calls.append({a, b}); };
    COffer unit;
    unit.UpdateViews(true, 0, 1);   // no return branch: skipped
    unit.UpdateViews(false, 0, 1);
    // This switch silences the updates of all units. The call with 2 is therefore missing from the
    // result, and the switch is turned on again for the last call.
    COffer::s_viewUpdates = false;
    unit.UpdateViews(false, 0, 2);
    COffer::s_viewUpdates = true;
    unit.PosRipresa = 2;
    unit.UpdateViews(true, 0, 3);
    EXPECT_EQ(calls, (QList<std::pair<bool, int>>{{false, 1}, {true, 3}}));
    COffer::s_updateFanViews = saved;
}

TEST(OfferUnit, SmallGeometryQueries)
{
    COffer unit;
    unit.m_spessorePannello = 50;
    unit.m_profilo0 = 30;
    unit.m_profilo5 = 0;
    // Both queries give the panel on two sides, 50 + 50. The argument -1 of the second one changes
    // nothing here.
    EXPECT_EQ(unit.GetPanelThicknessTwice(), 100);
    EXPECT_EQ(unit.GetPanelThickness2x(-1), 100);
    EXPECT_EQ(unit.GetProfileOffset(), 30);
    // The offset of 30 applies while m_profilo5 is zero; any other value there, such as 3, turns
    // it to 0.
    unit.m_profilo5 = 3;
    EXPECT_EQ(unit.GetProfileOffset(), 0);

    OptionValues.insert(QStringLiteral("BASAMENTOALTMOD"), 1);
    // The height is cut to a whole number, not rounded: 120.7 gives 120, not 121. The option is
    // removed afterwards because the table is shared.
    unit.ALTBASAMENTO = 120.7;
    EXPECT_EQ(unit.GetAltezzaBasamento(), 120);
    OptionValues.remove(QStringLiteral("BASAMENTOALTMOD"));
}

TEST(OfferUnit, TotalOuterWidth)
{
    struct Case {
        const char *name;
        int fianco;
        int posRipresa;
        bool stacked;
        bool serieTemplate;
        int expected;
    };
    // Supply width 1000 and return width 700 inside, panels 50 mm.
    const Case cases[] = {
        {"single", 0, -1, false, false, 1100},
        {"side by side without return", 1, -1, false, false, 1100},
        {"side by side, stacked", 1, -1, true, false, 2200},
        {"side by side with return", 1, 2, false, false, 1100 + 800},
        {"side by side, catalogue series", 1, 2, false, true, 2100},
    };
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 1);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        COffer unit;
        unit.Base = 1000;
        unit.Baserip = 700;
        unit.m_spessorePannello = 50;
        unit.FIANCO = k.fianco;
        unit.PosRipresa = k.posRipresa;
        unit.m_bLivelloSuperiore = k.stacked;
        unit.m_bSerieTemplate = k.serieTemplate;
        EXPECT_EQ(unit.GetTotalOuterBase(), k.expected);
    }
    OptionValues.remove(QStringLiteral("DIMINTERNEDABATTERIA"));
}

TEST(OfferUnit, StatusMarker)
{
    COffer unit;
    unit.m_bmpSectOk = QImage(12, 13, QImage::Format_ARGB32);
    unit.m_bmpSectOk.fill(Qt::green);
    unit.m_bmpSectKo = QImage(12, 13, QImage::Format_ARGB32);
    unit.m_bmpSectKo.fill(Qt::red);
    PlainSect *s = append<PlainSect>(unit, 10);
    // QRect takes a width and a height, while the drawing call below takes the right and bottom
    // edges. Both describe the area from (100, 60) to (180, 160).
    s->m_rcPicture = QRect(100, 60, 80, 100);

    QImage canvas(300, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // The painter lives in its own block so that it has finished before the canvas is read or
        // filled again.
        unit.DrawSezioneMarker(&painter, 100, 60, 180, 160, s, 1, 80, 20);
    }
    // The marker is centred on the picture, 100 + (80 - 12) / 2 = 134, and ends 3 pixels above it:
    // 60 - 3 - 13 = 44. The section is not calculated yet, hence the red image.
    EXPECT_EQ(unit.m_lastMarkerRect, QRect(134, 44, 12, 13)); // above the picture's top
    EXPECT_EQ(canvas.pixelColor(140, 50), QColor(Qt::red));

    s->m_bCalcolata = 1;
    unit.m_posSplit = 2;
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        unit.DrawSezioneMarker(&painter, 100, 60, 180, 160, s, 1, 80, 20);
    }
    // The marker is now 20 wide, so its left edge is 100 + (80 - 20) / 2 = 130, and it starts 3
    // pixels below the section, 160 + 3.
    EXPECT_EQ(unit.m_lastMarkerRect, QRect(130, 163, 20, 13)); // below the section, wider
    EXPECT_EQ(canvas.pixelColor(140, 170), QColor(Qt::green));

    // A section of the upper level never gets a marker.
    s->m_bSopra = 1;
    canvas.fill(Qt::white);
    // The rectangle still holds the previous marker, so it is cleared to show that this call does
    // not set it.
    unit.m_lastMarkerRect = QRect();
    {
        QPainter painter(&canvas);
        unit.DrawSezioneMarker(&painter, 100, 60, 180, 160, s, 1, 80, 20);
    }
    EXPECT_TRUE(unit.m_lastMarkerRect.isNull());
    // A step of 7 is smaller than the marker's 12 by 13 pixels, so a marker drawn anywhere inside
    // the canvas would be hit by a sample.
    for (int y = 0; y < canvas.height(); y += 7)
        for (int x = 0; x < canvas.width(); x += 7)
            ASSERT_EQ(canvas.pixelColor(x, y), QColor(Qt::white));
}

TEST(OfferUnit, FileNameHelpers)
{
    COffer unit;
    // Separators become "-", the characters a file name cannot hold go, ".." cannot stay.
    EXPECT_EQ(unit.MakeFileNameSafe(QStringLiteral("A/B:C*D")), QStringLiteral("A-BCD"));
    // Traced through: ".." becomes "_", both slashes become "-", and the colon, star and question
    // mark go. The single dot of the extension stays.
    EXPECT_EQ(unit.MakeFileNameSafe(QStringLiteral("../a\\b:c*?.txt")), QStringLiteral("_-a-bc.txt"));
    EXPECT_EQ(unit.MakeFileNameSafe(QStringLiteral("x<y>|'z\"")), QStringLiteral("xyz"));
    // One blank replaces one character, so the length of the text stays the same. The hyphen is
    // kept.
    EXPECT_EQ(unit.BlankPunctuation(QStringLiteral("A.B,C")), QStringLiteral("A B C"));
    EXPECT_EQ(unit.BlankPunctuation(QStringLiteral("a*b!c?d'e;f|g-h")), QStringLiteral("a b c d e f g-h"));
}

TEST(OfferUnit, PackingTimeOfTheSize)
{
    const QString name = QStringLiteral("unit-test-machines");
    {
        // The database and query objects live in an inner block because Qt requires that none are
        // left when the connection is removed below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(qv::test::sampleDatabase(QStringLiteral("macchine")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The test takes a row with a positive time, since 0 is also the answer for a size that
        // cannot be read and would prove nothing.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDMACCHINA, TEMPOIMBALLO FROM MACCHINE WHERE TEMPOIMBALLO > 0"))));
        ASSERT_TRUE(q.next());
        const int id = q.value(0).toInt();
        const double expected = q.value(1).toDouble();

        COffer unit;
        COffer::s_machinesConnection = name;
        unit.IDMacchina = id;
        unit.LoadTempoImballo();
        EXPECT_DOUBLE_EQ(unit.m_tempoImballo, expected);
        // Without a size the time loaded before must be replaced by 0, so that the unit does not
        // keep the time of another size.
        unit.IDMacchina = -1;
        unit.LoadTempoImballo();
        EXPECT_DOUBLE_EQ(unit.m_tempoImballo, 0);
        // A connection name that does not exist ends in 0 and not in an error. The static name is
        // emptied afterwards, so other units do not look for this connection.
        COffer::s_machinesConnection = QStringLiteral("no-such-connection");
        unit.IDMacchina = id;
        unit.LoadTempoImballo();
        EXPECT_DOUBLE_EQ(unit.m_tempoImballo, 0);
        COffer::s_machinesConnection.clear();
    }
    QSqlDatabase::removeDatabase(name);
}

TEST(OfferUnit, ReportGridRows)
{
    COffer unit;
    CCoreGrid grid;
    grid.SetRowCount(5);
    grid.SetColCount(20);
    const QString longLabel = QString(60, QLatin1Char('L'));
    unit.SetGridRowText(grid, longLabel, QStringLiteral("12"), true, 2, 2);
    // The label of 60 characters is cut to 40. The value of this call goes to column 18 and column
    // 13 stays empty, while the call for row 3, with false and 0, writes to column 13.
    EXPECT_EQ(grid.GetText(2, 3), QString(40, QLatin1Char('L')));
    EXPECT_EQ(grid.GetText(2, 18), QStringLiteral("12"));
    EXPECT_TRUE(grid.GetText(2, 13).isEmpty());
    unit.SetGridRowText(grid, QStringLiteral("Portata"), QStringLiteral("5000"), false, 3, 0);
    EXPECT_EQ(grid.GetText(3, 13), QStringLiteral("5000"));
    // The value 2.125 is exact in binary, so this is a true tie. The result 2.13 shows that a half
    // is rounded up; rounding to the even digit would give 2.12.
    unit.SetGridRowNumber(grid, 1, 2.125, false, 4, 0);
    EXPECT_EQ(grid.GetText(4, 13), QStringLiteral("2.13"));
}

TEST(OfferUnit, SectionsReachTheirUnit)
{
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 1);
    COffer unit;
    unit.Base = 1000;
    unit.Base1 = 900;
    unit.Base1Rip = 600;
    unit.Portata = 7000;
    unit.Portatarip = 5000;
    unit.m_spessorePannello = 40;
    CBaseSect *first = append<PlainSect>(unit, 10);
    CBaseSect *box = append<PlainSect>(unit, 8);
    CBaseSect *fan = append<PlainSect>(unit, 21);
    // Renumbering puts the joining section at index 1, so the section at position 1 belongs to the
    // return and the fan at position 3 to the supply. The answers below depend on it.
    unit.RenumSection(false);
    unit.m_moduli.resize(1);
    unit.m_moduli[0].sezioni = {box, fan};
    unit.m_moduli[0].lunghezza = 1850;

    qv::UnitAccess *access = first->Unit();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access, unit.UnitAccess());
    EXPECT_EQ(access->GetNumSezioni(), 3);
    EXPECT_EQ(access->GetSezione(1), first);  // positions are 1-based
    EXPECT_EQ(access->GetSezione(0), nullptr);
    EXPECT_EQ(access->GetSezione(4), nullptr);
    // The position picks the branch: 1 gives the return's air flow and 3 the supply's.
    EXPECT_DOUBLE_EQ(access->GetPortataAt(1), 5000);
    EXPECT_DOUBLE_EQ(access->GetPortataAt(3), 7000);
    EXPECT_DOUBLE_EQ(access->GetBase1At(1, false), 600);
    EXPECT_DOUBLE_EQ(access->GetBase1At(3, false), 900);
    // With true the return's value is given even for a position on the supply side, 600 instead of
    // 900.
    EXPECT_DOUBLE_EQ(access->GetBase1At(3, true), 600);
    // A position outside the row is answered with the supply width: 1000 plus two panels of 40
    // gives 1080.
    EXPECT_EQ(access->GetNetBaseAt(99), 1080);
    double length = 0;
    EXPECT_TRUE(access->GetModuleLength(fan, length));
    EXPECT_DOUBLE_EQ(length, 1850);
    // The first section is in no module, so the call answers false. Callers must check the result
    // before they use the length.
    EXPECT_FALSE(access->GetModuleLength(first, length));
    EXPECT_TRUE(access->IsFilterSection(first));
    OptionValues.remove(QStringLiteral("DIMINTERNEDABATTERIA"));
}
