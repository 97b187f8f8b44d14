// The accessory grid of a section page, driven like a user: pick a value in a
// drop-down, tick a check box, and watch the section, the page and the main
// window.

#include "sections/framework/AccessorFixture.h"

#include "sections/framework/ui/SectionGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QWidget>

using namespace qv::test;

namespace {

// A page that hears the grid's messages.
class ProbePage : public QWidget {
public:
    QList<int> rows;
    std::function<void()> onGridChanged;
    bool event(QEvent *e) override
    {
        if (qv::ProgramMessageEvent::isProgramMessage(e)) {
            auto *m = static_cast<qv::ProgramMessageEvent *>(e);
            if (m->message() == OWNMSG_WINDOWS_GRIDCHANGED) {
                rows.append(int(m->wParam()));
                if (onGridChanged)
                    onGridChanged();
            }
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(AccessoryGrid, ChoosingAValueChangesTheSectionAndRecalculatesTheUnit)
{
    SampleMasterData data;
    ASSERT_TRUE(data.ok);
    ExtrasUnit unit;
    unit.idMacchina = 5;
    CBaseSect *section = unit.add(26);
    section->m_strDescr = QStringLiteral("Ispezione");
    MessageProbe mainWindow;
    qv::setMainWindowTarget(&mainWindow);

    ProbePage page;
    CSectionGrid *grid = new CSectionGrid(&page);
    grid->SetSection(section);
    grid->InitGrid(200);
    page.show();

    // Door, lamp and hood first, then the inspection's door kind, lamp switch
    // and pressure-tight door; the reserved accessory is not offered to this kind.
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Ispezione"));
    auto *door = qobject_cast<QComboBox *>(grid->ValueWidget(1));
    auto *lamp = qobject_cast<QCheckBox *>(grid->ValueWidget(2));
    auto *hood = qobject_cast<QComboBox *>(grid->ValueWidget(3));
    ASSERT_TRUE(door && lamp && hood);
    EXPECT_EQ(door->count(), 3);
    EXPECT_EQ(door->currentText(), QStringLiteral("Senza porta"));
    EXPECT_FALSE(lamp->isEnabled());
    EXPECT_FALSE(door->font().bold());

    int doorSeenByPage = -1;
    page.onGridChanged = [&] { doorSeenByPage = section->GetValAccessorio(1); };

    // The user steps the door list down to the hinged door.
    ASSERT_EQ(door->findData(1002), door->currentIndex() + 1);
    QTest::keyClick(door, Qt::Key_Down);
    EXPECT_EQ(section->GetValAccessorio(1), 1002);
    EXPECT_EQ(section->m_mapAccessori.value(1).priceCode, QStringLiteral("PORTAISP"));
    EXPECT_EQ(doorSeenByPage, 1002);
    ASSERT_EQ(page.rows, (QList<int>{1}));
    ASSERT_EQ(mainWindow.messages.size(), 1);
    EXPECT_EQ(mainWindow.messages[0], int(OWNMSG_WINDOWS_RECALCUNIT));
    EXPECT_TRUE(door->font().bold());
    EXPECT_TRUE(lamp->isEnabled());
    EXPECT_EQ(grid->GetCellText(1, 1), QStringLiteral("1002"));
    EXPECT_EQ(door->toolTip(), QStringLiteral("Porta incernierata"));

    // The lamp is ticked.
    lamp->click();
    EXPECT_EQ(section->GetValAccessorio(2), 1005);
    EXPECT_EQ(page.rows, (QList<int>{1, 2}));
    EXPECT_EQ(mainWindow.messages.size(), 2);

    // The outdoor hood takes the door and the lamp back to their defaults.
    ASSERT_EQ(hood->findData(1010), hood->currentIndex() + 1);
    QTest::keyClick(hood, Qt::Key_Down);
    EXPECT_EQ(section->GetValAccessorio(4), 1010);
    EXPECT_EQ(section->GetValAccessorio(1), 1001);
    EXPECT_EQ(section->GetValAccessorio(2), 1004);
    EXPECT_FALSE(door->isEnabled());
    EXPECT_FALSE(lamp->isEnabled());
    EXPECT_FALSE(lamp->isChecked());
    EXPECT_EQ(door->currentData().toInt(), 1001);
    EXPECT_EQ(mainWindow.messages.size(), 3);

    qv::setMainWindowTarget(nullptr);
}

TEST(AccessoryGrid, KindWithoutAccessoriesHidesTheGrid)
{
    SampleMasterData data;
    ASSERT_TRUE(data.ok);
    ExtrasUnit unit;
    CBaseSect *junction = unit.add(25);
    QWidget page;
    CSectionGrid grid(&page);
    grid.SetSection(junction);
    grid.InitGrid(200);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_TRUE(grid.isHidden());
    EXPECT_EQ(junction->m_nRigheAccessori, 0);
}
