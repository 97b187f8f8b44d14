// The bridge library as the program meets it: loaded by name, three functions
// resolved by name, the engine started from the installation's folder.
// The library keeps its state for the whole process, so the whole sequence
// runs in this one test, in a fresh process of its own: another test of the
// same program may have started the engine already.

#include "Tessarin.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

QStringList g_messages;

void recordMessage(const char16_t *text, const char16_t *caption)
{
    g_messages.append(QString::fromUtf16(caption) + QStringLiteral(": ") + QString::fromUtf16(text));
}

using Startup = int32_t (*)(const char16_t *);
using Calc = int32_t (*)(const double *, const char16_t *);
using GetResult = int32_t (*)(TessVariant *, int32_t, int32_t);
using SetSink = void (*)(TessarinMessageSink);

void loadedByNameStartsOnceAndAnswersResults()
{
    // By name only: the loader finds it through the program's run path, the
    // folder beside the program.
    void *lib = dlopen("libtessarin.so", RTLD_NOW);
    ASSERT_TRUE(lib) << dlerror();
    auto startup = reinterpret_cast<Startup>(dlsym(lib, "HolmakSTARTUP1"));
    auto calc = reinterpret_cast<Calc>(dlsym(lib, "HolmakCALCPWT1"));
    auto getResult = reinterpret_cast<GetResult>(dlsym(lib, "HolmakGETRESULTPWT1"));
    auto setSink = reinterpret_cast<SetSink>(dlsym(lib, "TessarinSetMessageSink"));
    ASSERT_TRUE(startup && calc && getResult && setSink);
    setSink(&recordMessage);

    TessVariant results[150];
    // No engine yet: reading results fails without touching the array.
    EXPECT_EQ(getResult(results, 1, 0), -99);
    EXPECT_EQ(results[0].vt, TESS_VT_EMPTY);

    // A folder without the engine data: the start fails with the engine's message,
    // and a calculation on that folder answers the start error times 1000.
    QTemporaryDir empty;
    const std::u16string emptyFolder = empty.path().toStdU16String();
    g_messages.clear();
    EXPECT_EQ(startup(emptyFolder.c_str()), -100);
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_TRUE(g_messages[0].contains(QStringLiteral("Errore 1: "))) << g_messages[0].toStdString();
    double x[kTessInputCount] = {};
    x[0] = 3000; x[1] = -5; x[2] = 80; x[3] = 3000; x[4] = 22; x[5] = 50;
    x[6] = 32; x[7] = 50; x[8] = 26; x[9] = 50; x[10] = 1.0;
    x[15] = 800; x[17] = 1; x[20] = 780; x[22] = 1.2; x[41] = 2.0;
    EXPECT_EQ(calc(x, emptyFolder.c_str()), -100000);

    // Default folder: the installation's HOLMAK, whatever the current folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(empty.path());
    EXPECT_EQ(startup(u""), 0);
    EXPECT_EQ(startup(u""), 0); // second start: the engine is not called again
    EXPECT_EQ(startup(emptyFolder.c_str()), 0);
    QDir::setCurrent(previous);

    g_messages.clear();
    ASSERT_EQ(calc(x, u""), 1);
    // -5 C outdoor air is below the frost limit of this pack: the engine warns
    // (its answer 3) and the calculation still counts as done.
    EXPECT_TRUE(g_messages.isEmpty());

    EXPECT_EQ(getResult(results, 2, 0), -102);
    for (const TessVariant &v : results)
        EXPECT_EQ(v.vt, TESS_VT_EMPTY);

    ASSERT_EQ(getResult(results, 1, 0), 0);
    ASSERT_EQ(results[88].vt, TESS_VT_BSTR);
    EXPECT_EQ(QString::fromUtf16(results[88].bstrVal), QStringLiteral("GS-0780-0800"));
    for (int i : {17, 18, 25, 26, 27, 28, 29, 31, 37, 39, 60, 61, 68, 69, 72, 80, 90, 93, 102, 103, 114, 119, 120, 121, 122})
        EXPECT_EQ(results[i].vt, TESS_VT_R8) << i;
    EXPECT_DOUBLE_EQ(results[90].dblVal, 800);
    EXPECT_GT(results[17].dblVal, -5.0);   // supply warmed
    EXPECT_LT(results[18].dblVal, 22.0);   // exhaust cooled
    EXPECT_GT(results[29].dblVal, 60.0);   // plate efficiency, %
    EXPECT_LT(results[29].dblVal, 95.0);
    EXPECT_GT(results[60].dblVal, 26.0);   // summer: supply cooled from 32 C
    EXPECT_LT(results[60].dblVal, 32.0);
    // The winter bypass flow and the supply with the bypassed air mixed in
    // follow the engine's keys: 0 for a pack asked for no bypass.
    for (int i : {125, 126}) {
        ASSERT_EQ(results[i].vt, TESS_VT_R8) << i;
        EXPECT_EQ(results[i].dblVal, 0.0) << i;
    }
    for (int i = kTessResultCount; i < 150; ++i)
        EXPECT_EQ(results[i].vt, TESS_VT_EMPTY);

    // A record that the engine refuses: its code comes back negative.
    x[20] = 600;
    g_messages.clear();
    EXPECT_EQ(calc(x, u""), -14);
    EXPECT_EQ(g_messages, QStringList{QStringLiteral("Tessarin: Errore 14")});
    EXPECT_EQ(getResult(results, 1, 0), -102);

    // Records the engine would misread never reach it: each answers the
    // refusal with its reason, and the engine's last (failed) run stays.
    const std::pair<int, double> misread[] = {{2, NAN}, {5, NAN}, {15, -800}, {41, 0}, {41, 5}};
    for (const auto &[index, value] : misread) {
        double y[kTessInputCount];
        std::copy(x, x + kTessInputCount, y);
        y[20] = 780;
        y[index] = value;
        g_messages.clear();
        EXPECT_EQ(calc(y, u""), kTessRefusedRecord) << index;
        ASSERT_EQ(g_messages.size(), 1) << index;
        EXPECT_TRUE(g_messages[0].startsWith(QStringLiteral("Tessarin: Errore: "))) << g_messages[0].toStdString();
        EXPECT_EQ(getResult(results, 1, 0), -102) << index;
    }

    for (TessVariant &v : results)
        TessVariantClear(&v);
    setSink(nullptr);
    dlclose(lib);
}

TEST(TessarinLibrary, LoadedByNameStartsOnceAndAnswersResults)
{
    // "threadsafe" runs the statement in a newly started copy of this program
    // (a fork would inherit the engine's state).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            loadedByNameStartsOnceAndAnswersResults();
            // The new copy reports nothing itself: its failures go to the
            // error output, which this test's report shows.
            const ::testing::TestResult *result =
                ::testing::UnitTest::GetInstance()->current_test_info()->result();
            for (int i = 0; i < result->total_part_count(); ++i) {
                const ::testing::TestPartResult &part = result->GetTestPartResult(i);
                if (part.failed())
                    std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "", part.line_number(),
                                 part.message());
            }
            std::fflush(stderr);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
