/*
 * Checks CISSHelper as an in-memory stream: writes append bytes, reads consume them in order, and
 * Clear empties it. Each test keeps its stream on the stack, so the reference count must not
 * govern its lifetime.
 */
#include "core/ISSHelper.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(ISSHelper, ReadSequence)
{
    CISSHelper s;
    const char data[] = "0123456789";
    // Starting at 99 shows that the call itself stores the count.
    quint32 n = 99;
    ASSERT_EQ(s.Write(data, 10, &n), S_OK);
    EXPECT_EQ(n, 10u);
    struct Step {
        HRESULT hr;
        quint32 count;
        QByteArray bytes;
    };
    // Ten bytes read four at a time give 4, 4 and 2; the short read already returns S_FALSE, as
    // does the empty one after it.
    const QList<Step> steps = {{S_OK, 4, "0123"}, {S_OK, 4, "4567"}, {S_FALSE, 2, "89"}, {S_FALSE, 0, ""}};
    for (const Step &step : steps) {
        char buf[4] = {};
        quint32 got = 99;
        EXPECT_EQ(s.Read(buf, 4, &got), step.hr);
        EXPECT_EQ(got, step.count);
        EXPECT_EQ(QByteArray(buf, qsizetype(got)), step.bytes);
    }
}

TEST(ISSHelper, WritesAppendAndEdgeCases)
{
    CISSHelper s;
    quint32 n = 99;
    EXPECT_EQ(s.Write("ab", 0, &n), S_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Write(nullptr, 3, &n), STG_E_INVALIDPOINTER);
    // A wide text of n characters is written with the count 2n.
    const std::u16string wide = u"Nota lunga";
    ASSERT_EQ(s.Write(wide.data(), quint32(wide.size() * 2), &n), S_OK);
    ASSERT_EQ(s.Write("!", 1, nullptr), S_OK);
    // Ten UTF-16 characters take 20 bytes, plus one for "!"; the rejected null write added
    // nothing.
    EXPECT_EQ(s.Length(), 21u);
    EXPECT_EQ(s.Bytes().left(20), QByteArray(reinterpret_cast<const char *>(wide.data()), 20));
    EXPECT_EQ(s.Bytes().right(1), QByteArray("!"));

    char buf[8];
    quint32 got = 99;
    EXPECT_EQ(s.Read(nullptr, 4, &got), STG_E_INVALIDPOINTER);
    // A failed read still resets the count.
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(s.Read(buf, 0, &got), S_OK);

    // A nonzero status makes the reset by Clear visible.
    s.SetStatus(3);
    s.Clear();
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Status(), 0);
    EXPECT_EQ(s.Read(buf, 4, &got), S_FALSE);
}

TEST(ISSHelper, InterfacesAndReferences)
{
    CISSHelper s;
    void *p = nullptr;
    EXPECT_EQ(s.QueryInterface(IID_ISequentialStream, &p), S_OK);
    EXPECT_EQ(p, &s);
    EXPECT_EQ(s.QueryInterface(IID_IUnknown, &p), S_OK);
    // The count starts at zero and each successful query adds one; the refused query below adds
    // none.
    EXPECT_EQ(s.RefCount(), 2u);
    EXPECT_EQ(s.QueryInterface(QUuid::createUuid(), &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s.Release(), 1u);
    EXPECT_EQ(s.Release(), 0u);
    EXPECT_EQ(s.Release(), 0u); // never below zero, never deletes
}

} // namespace
