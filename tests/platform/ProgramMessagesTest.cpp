/*
 * Checks the two ways a program message reaches a QObject: sending runs the receiver's event()
 * before it returns and hands back the result, posting leaves the event in Qt's queue until that
 * is delivered. Both accept a null target, and the main window target becomes null when its object
 * is destroyed.
 */
#include "platform/ProgramMessages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
class Receiver : public QObject {
public:
    QList<int> got;
    bool event(QEvent *e) override
    {
        if (auto *m = dynamic_cast<qv::ProgramMessageEvent *>(e)) {
            got << m->message();
            // Made from both parameters, so a lost one shows: 5 * 2 + 1 gives the 11 expected
            // below.
            m->setResult(qintptr(m->wParam() * 2 + quintptr(m->lParam())));
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

TEST(ProgramMessagesTest, SentMessagesAnswerAtOncePostedOnesWaitForTheQueue)
{
    Receiver r;
    EXPECT_EQ(qv::SendProgramMessage(&r, OWNMSG_WINDOWS_RECALCUNIT, 5, 1), 11);
    qv::PostProgramMessage(&r, OWNMSG_WINDOWS_INSERTSECTION, 21, 0);
    EXPECT_EQ(r.got, QList<int>{OWNMSG_WINDOWS_RECALCUNIT});
    QCoreApplication::sendPostedEvents(&r);
    EXPECT_EQ(r.got, (QList<int>{OWNMSG_WINDOWS_RECALCUNIT, OWNMSG_WINDOWS_INSERTSECTION}));
    EXPECT_EQ(qv::ProgramMessageEvent::typeOf(OWNMSG_WINDOWS_INSERTSECTION), QEvent::Type(QEvent::User + 2));
}

TEST(ProgramMessagesTest, NoTargetIsQuiet)
{
    qv::setMainWindowTarget(nullptr);
    EXPECT_EQ(qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT), 0);
    qv::PostProgramMessage(nullptr, OWNMSG_WINDOWS_DELETEALLVIEWS);
    {
        Receiver r;
        qv::setMainWindowTarget(&r);
        EXPECT_EQ(qv::mainWindowTarget(), &r);
    }
    EXPECT_EQ(qv::mainWindowTarget(), nullptr); // a destroyed window is no target
}
