#pragma once
// A main frame on a document with small section kinds registered for the
// test, options of its own and, when asked, a copy of the sample offer
// database as the frame's offer database.

#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "app/TabView.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "offer/SectionRoles.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/ui/BaseGrid.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace frametest {

// A computed section of a type code with a length, an attached-inspection
// mark, a fan direction and arrangement, its own-module flag, door access (an
// inspection offers it), a height and the values of a mixing box.
class Sect : public CBaseSect,
             public qv::AttachedInspection,
             public qv::FanDirection,
             public qv::FanArrangement {
public:
    explicit Sect(int code)
    {
        m_nTipo = code;
        m_nIdDescr = 10000 + code;
        m_bCalcolata = 1;
        length = code == 25 ? 100 : code == 26 ? 300 : 1000;
        access = code == 26;
    }
    int GetLunghezza() override { return length; }
    int GetAltezza() override { return height; }
    bool GetDoppioLargo(double &) override { return ownModule; }
    bool IsIspezione(int) override { return access; }
    int GetMonoblocco() override { return onePiece; }
    int GetMixingMode() override { return mixingMode; }
    int GetLenPartner() override { return lenPartner; }
    int GetHeightPartner() override { return heightPartner; }
    int InspectionMark() const override { return mark; }
    bool GetDirectionFlag() const override { return direction; }
    int DriveArrangement() const override { return drive; }
    int OutletKind() const override { return outlet; }
    int length = 1000;
    int height = 1200;
    int mark = 0;
    bool direction = false;
    bool ownModule = false;
    bool access = false;
    int onePiece = 0;
    int mixingMode = 0;
    int lenPartner = 0;
    int heightPartner = 0;
    int drive = 0;
    int outlet = 0;
};

// The plenum (code 24, and code 16 made from it): its length is its length
// field, it tells whether it is kept, its kind and the fan-plenum mark.
class Plenum : public CBaseSect, public qv::PlenumKeep, public qv::PlenumValues {
public:
    Plenum()
    {
        m_nTipo = 24;
        m_bCalcolata = 1;
    }
    int GetLunghezza() override { return m_nLunghezza; }
    bool KeepPlenum() const override { return keep; }
    int BalancingMode() const override { return mode; }
    bool IsFanPlenum() const override { return fanPlenum; }
    void SetFanPlenum(bool mark) override { fanPlenum = mark; }
    int GetPlenumLength() const override { return m_nLunghezza; }
    void SetVariant(int v) override { variant = v; }
    bool keep = false;
    int mode = 1;
    bool fanPlenum = false;
    int variant = 2;
};

inline constexpr int kCodes[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 17, 20, 21, 22, 23, 25, 26};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int code : kCodes)
            COffer::RegisterSectionClass(code, [](int c) { return new Sect(c); });
        COffer::RegisterSectionClass(24, [](int) { return new Plenum; });
        setOptions("OPENSELAHU=1\nAUTOISPEZIONE=1\nMAXLENMODULO1=0\nMAXLENMODULO2=0\n");
        ASSERT_TRUE(doc.OnNewDocument());
        frame = std::make_unique<CMainFrame>(&doc);
        // A new offer takes the number the offer-number dialog proposes.
        qv::OfferNumberDialog() = [](int proposed) { return std::optional<int>(proposed); };
        frame->ask = [this](const QString &text, int) {
            asked.append(text);
            return answers.isEmpty() ? IDNO : answers.takeFirst();
        };
        frame->runSizeWizard = [this] {
            ++wizardRuns;
            return false;
        };
    }
    void TearDown() override
    {
        frame.reset();
        qv::OfferNumberDialog() = nullptr;
        for (int code : kCodes)
            COffer::UnregisterSectionClass(code);
        COffer::UnregisterSectionClass(24);
        ClearConfigOptions();
        if (!connection.isEmpty()) {
            QSqlDatabase::database(connection).close();
            QSqlDatabase::removeDatabase(connection);
        }
    }

    static void setOptions(const char *lines)
    {
        ClearConfigOptions();
        ReadConfigFile(QByteArray("[OPTIONS]\n") + lines);
    }

    // A copy of the sample offer database as the frame's offer database.
    void useOfferCopy()
    {
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), dir.path());
        connection = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        frame->SetConnections(connection, QString());
    }

    COffer &unit() { return *doc.GetOffer(); }
    qintptr insert(int type, qintptr lParam = 65000)
    {
        return qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16),
                                      lParam);
    }
    QList<int> types()
    {
        QList<int> t;
        for (CBaseSect *s : unit().Sezioni())
            t.append(int(s->m_nTipo));
        return t;
    }
    Sect *at(int index) { return static_cast<Sect *>(unit().GetSezione(index)); }
    // Every section has its page, in the unit's order, or (a page not shown
    // yet since the unit was opened) the stand-in that waits for it.
    void expectViewsFollowSections()
    {
        ASSERT_EQ(frame->m_nSectionViews, unit().GetNumSezioni());
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            if (!frame->m_sectionViews.at(i))
                EXPECT_TRUE(frame->m_pageStandIns.contains(unit().GetSezione(i))) << "view " << i;
            else
                EXPECT_EQ(CMainFrame::SectionOf(frame->m_sectionViews.at(i)), unit().GetSezione(i)) << "view " << i;
        }
    }
    void build(std::initializer_list<int> codes)
    {
        for (int c : codes)
            insert(c);
    }
    // The grid page of the section at an index.
    CBaseGrid *gridPageOf(int index)
    {
        // The page the frame shows for the section (built when first asked for).
        auto *tabs = qobject_cast<CTabFormView *>(frame->SectionPage(index));
        return tabs ? qobject_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
    }
    QComboBox *comboOf(int index, int accessory)
    {
        CBaseGrid *page = gridPageOf(index);
        if (!page)
            return nullptr;
        return qobject_cast<QComboBox *>(page->Grid()->ValueWidget(page->Grid()->Logic().FindRow(accessory)));
    }
    // The value the page's grid shows for an accessory (-1 without that row).
    int shownOnPage(int index, int accessory)
    {
        QComboBox *combo = comboOf(index, accessory);
        return combo ? combo->currentData().toInt() : -1;
    }
    // Chooses a value in the grid's drop-down list as the user does.
    void chooseOnPage(int index, int accessory, int value)
    {
        QComboBox *combo = comboOf(index, accessory);
        ASSERT_NE(combo, nullptr);
        const int item = combo->findData(value);
        ASSERT_GE(item, 0);
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }


    QTemporaryDir dir;
    QString connection;
    CCTADoc doc;
    std::unique_ptr<CMainFrame> frame;
    QStringList asked;
    QList<int> answers;
    int wizardRuns = 0;
    qv::MessageBoxRecorder boxes;
};

} // namespace frametest
