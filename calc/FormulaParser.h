#pragma once
// The formula evaluator of the master data: prices, labour times, geometry
// and hole patterns are stored as formula texts and evaluated here to one
// double. A recursive-descent reader over one-character tokens that evaluates
// while it reads: a data function runs when the reader reaches it, and a text
// that cannot be read to its end still yields the value read so far together
// with the position where reading stopped.
//
// Stored formulas rely on the reader's peculiarities, which are kept: "&" and
// "|" that decide early end the whole evaluation ("(0&5)+3" is 0), numbers
// have no exponent ("1E3" is 1), and IF, MAX, RANGE and TRONCA take their
// arguments from the first occurrence of their name in the text.

#include "calc/Prezzi.h"

#include <QString>
#include <QStringList>
#include <functional>

class CFormulaSection;

class CFormulaParser {
public:
    CFormulaParser();
    virtual ~CFormulaParser();

    // Evaluates formula. errorPosition is 0 when the text was read to its end,
    // else the 1-based position of the token where reading stopped; errorText
    // holds the details of arithmetic faults and, on a stop, the position text.
    // An evaluation and every evaluation it starts (the arguments of IF, MAX,
    // RANGE, TRONCA and TMTABLE, the labour-time conditions) share one reading
    // budget and one nesting limit; past either the evaluation fails with 0
    // and "Error in Calculation() weil ...".
    double Calculation(const QString &formula, quint16 &errorPosition, QString &errorText);

    // Where the element descriptions take their translated texts; by default
    // the interface language.
    using TextSource = std::function<QString(int textId)>;
    static void SetTextSource(TextSource source);

    // Bound of the arguments that must be whole numbers (section counts,
    // sizes in mm, table columns).
    static constexpr int kWholeLimit = 1000000;

    QString m_strFormula;
    QString m_strErrDetail;
    QStringList m_arrFunctions;
    CPrezzi m_prezzi;
    QString m_strLastQuery;
    // Price details of the last price function.
    QString m_strPriceText;
    qint32 m_priceAux = 0;
    qint32 m_priceId = -1;
    double m_priceMult = 1.0;
    qint16 m_priceFlag = 0;
    // The section whose formula is evaluated (not owned); null without one.
    CFormulaSection *m_pSection = nullptr;

private:
    double EvalSum(int &pos, QChar &token);
    double EvalProduct(int &pos, QChar &token);
    double EvalPower(int &pos, QChar &token);
    double EvalSigned(int &pos, QChar &token);
    double EvalPrimary(int &pos, QChar &token);
    void NextToken(int &pos, QChar &token);

    double EvalFunction(int index, double v, int &pos, QChar &token);
    double EvalPrTable(const QString &args);
    double EvalPrSerr(const QString &args);
    double EvalDbTable(const QString &args);
    double EvalTmTable(int &pos, QChar &token);
    double EvalNeighbour(int index, double n, int &pos, QChar &token);

    // Value of a sub-formula on a fresh evaluator sharing the section.
    double SubCalculation(const QString &text) const;
    // Continues reading after the ")" that follows index from (0-based).
    void ResumeAfterParen(int from, int count, int &pos, QChar &token);
    int Find(const QString &what, int from) const;
    QString Between(int from, int to) const;
    QString Text(int id) const;
    // A whole-number argument: its integer part when it lies within
    // -kWholeLimit..kWholeLimit; otherwise the evaluation fails.
    static int Whole(double value);

    friend class CFormulaEvaluation;
    bool m_bBusy = false;
};

// The evaluator of one unit computation. While an object of this class lives,
// every formula of the computation is evaluated by the same evaluator, which
// keeps its last table query and its price details from one formula to the
// next; nested objects share the outermost one's evaluator.
class CFormulaEvaluation {
public:
    CFormulaEvaluation();
    ~CFormulaEvaluation();
    CFormulaEvaluation(const CFormulaEvaluation &) = delete;
    CFormulaEvaluation &operator=(const CFormulaEvaluation &) = delete;

    // The computation's evaluator when one is open and it is not evaluating
    // already (a formula evaluated from inside a formula gets its own); null
    // otherwise.
    static CFormulaParser *Idle();
};
