#include "calc/FormulaParser.h"

#include "calc/FormulaContext.h"
#include "core/Language.h"
#include "core/Options.h"
#include "platform/MessageBox.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

const QChar kEnd(0);
// Nesting limit of the reader (parentheses, signs, function arguments and
// sub-evaluations together): deeper texts stop with an error instead of
// exhausting the stack.
constexpr int kMaxDepth = 400;

CFormulaParser::TextSource &textSource()
{
    static CFormulaParser::TextSource source;
    return source;
}

enum Function {
    F_ABS = 1, F_SQR, F_LN, F_LOG, F_EXP, F_SIN, F_COS, F_TAN, F_INT, F_PRTABLE, F_PRSERR, F_DBTABLE,
    F_ISBATTERIA, F_ISTRATTAMENTO, F_ISFILTER, F_ISPLENUM, F_IF, F_MAX, F_TIPOSECT, F_TMTABLE, F_ISPEZ,
    F_ISOMEGA, F_GETSEZDATO, F_SECTTYPE, F_PRIMOTRAT, F_ULTIMOTRAT, F_ISUMIDIF, F_ISISPEZIONE,
    F_ISBATFREDDA, F_ISBATCALDA, F_RANGE, F_TRONCA
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The C library's text-to-double reading: leading blanks, a sign, then the
// longest number it can use ("." as decimal point); 0 when there is none.
double cToDouble(const QString &text)
{
    const QByteArray b = text.toLatin1();
    const char *p = b.constData();
    const char *end = p + b.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p < end && (*p == '+' || *p == '-'))
        return 0.0;
    double v = 0.0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument)
        return 0.0;
    if (r.ec == std::errc::result_out_of_range)
        v = HUGE_VAL;
    return negative ? -v : v;
}

// The fields of an argument text split at ";", as the program's field reader
// gives them: a field without a following ";" runs to the end of the text.
QString nextField(const QString &text, int &pos)
{
    if (pos >= text.size())
        return {};
    const int c = text.indexOf(QLatin1Char(';'), pos);
    if (c >= 0) {
        const QString field = text.mid(pos, c - pos);
        pos = c + 1;
        return field;
    }
    const QString field = text.mid(pos);
    pos = pos == 0 ? int(text.size()) + 1 : int(text.size()) + 2;
    return field;
}

// Argument texts keep the formula's end character; it is no part of a value.
QString withoutEnd(QString text)
{
    const int e = text.indexOf(kEnd);
    if (e >= 0)
        text.truncate(e);
    return text;
}

// The reading budget of one evaluation, shared by the evaluations it starts.
// Every token read costs one step and every evaluation started costs
// kStepsPerEvaluation; the budget is kStepsPerCharacter steps per character
// of the first formula, at least kMinSteps. Texts that send the reader back
// (a function without a following ")", the first TRONCA of the text) and
// arguments that re-read the whole text at every level stop at the limit
// instead of running for minutes.
struct EvalBudget {
    qint64 steps = 0;
    qint64 limit = 0;
    int depth = 0;
};
constexpr qint64 kStepsPerCharacter = 64;
constexpr qint64 kMinSteps = 8192;
constexpr qint64 kStepsPerEvaluation = 16;
thread_local EvalBudget *t_budget = nullptr;

void spend(qint64 steps)
{
    if (t_budget && (t_budget->steps += steps) > t_budget->limit)
        throw std::runtime_error("formula too long to evaluate (reading budget exhausted)");
}

struct DepthGuard {
    DepthGuard()
    {
        if (t_budget && ++t_budget->depth > kMaxDepth) {
            --t_budget->depth;
            throw std::runtime_error("formula nested too deeply");
        }
    }
    ~DepthGuard()
    {
        if (t_budget)
            --t_budget->depth;
    }
};

thread_local CFormulaParser *t_shared = nullptr;
thread_local int t_evaluations = 0;

} // namespace

namespace {
// The function words, shared by every evaluator (index 0 is no function).
const QStringList &functionWords()
{
    static const QStringList words = {QString(),
                      QStringLiteral("ABS"), QStringLiteral("SQR"), QStringLiteral("LN"), QStringLiteral("LOG"),
                      QStringLiteral("EXP"), QStringLiteral("SIN"), QStringLiteral("COS"), QStringLiteral("TAN"),
                      QStringLiteral("INT"), QStringLiteral("PRTABLE"), QStringLiteral("PRSERR"),
                      QStringLiteral("DBTABLE"), QStringLiteral("ISBATTERIA"), QStringLiteral("ISTRATTAMENTO"),
                      QStringLiteral("ISFILTER"), QStringLiteral("ISPLENUM"), QStringLiteral("IF"),
                      QStringLiteral("MAX"), QStringLiteral("TIPOSECT"), QStringLiteral("TMTABLE"),
                      QStringLiteral("ISPEZ"), QStringLiteral("ISOMEGA"), QStringLiteral("GETSEZDATO"),
                      QStringLiteral("SECTTYPE"), QStringLiteral("PRIMOTRAT"), QStringLiteral("ULTIMOTRAT"),
                      QStringLiteral("ISUMIDIF"), QStringLiteral("ISISPEZIONE"), QStringLiteral("ISBATFREDDA"),
                      QStringLiteral("ISBATCALDA"), QStringLiteral("RANGE"), QStringLiteral("TRONCA")};
    return words;
}
} // namespace

CFormulaParser::CFormulaParser()
    : m_arrFunctions(functionWords())
{
}

CFormulaParser::~CFormulaParser() = default;

void CFormulaParser::SetTextSource(TextSource source) { textSource() = std::move(source); }

int CFormulaParser::Whole(double value)
{
    const double whole = std::trunc(value);
    if (!(whole >= -kWholeLimit && whole <= kWholeLimit))
        throw std::runtime_error(QStringLiteral("whole-number argument %1 outside -%2..%2")
                                     .arg(value, 0, 'g', 15)
                                     .arg(kWholeLimit)
                                     .toStdString());
    return int(whole);
}

CFormulaEvaluation::CFormulaEvaluation()
{
    if (t_evaluations++ == 0)
        t_shared = new CFormulaParser;
}

CFormulaEvaluation::~CFormulaEvaluation()
{
    if (--t_evaluations == 0) {
        delete t_shared;
        t_shared = nullptr;
    }
}

CFormulaParser *CFormulaEvaluation::Idle()
{
    return t_shared && !t_shared->m_bBusy ? t_shared : nullptr;
}

QString CFormulaParser::Text(int id) const
{
    const TextSource &source = textSource();
    return source ? source(id) : InterfaceLanguage().GetText(id);
}

double CFormulaParser::Calculation(const QString &formula, quint16 &errorPosition, QString &errorText)
{
    m_strErrDetail.clear();
    // The first evaluation opens the budget; the ones it starts share it.
    EvalBudget own;
    EvalBudget *const outer = t_budget;
    const bool wasBusy = m_bBusy;
    struct Restore {
        EvalBudget *outer;
        bool busy;
        bool &flag;
        ~Restore()
        {
            t_budget = outer;
            flag = busy;
        }
    } restore{outer, wasBusy, m_bBusy};
    m_bBusy = true;
    if (!outer) {
        own.limit = qMax(kMinSteps, kStepsPerCharacter * (qint64(formula.size()) + 16));
        t_budget = &own;
    }
    try {
        spend(kStepsPerEvaluation);
        m_strFormula = formula.trimmed() + kEnd;
        int pos = 0;
        QChar token;
        NextToken(pos, token);
        const double value = EvalSum(pos, token);
        if (token == kEnd) {
            errorPosition = 0;
            errorText = m_strErrDetail;
        } else {
            // Positions beyond the 16-bit range are reported as its top.
            errorPosition = quint16(qMin(pos, 0xFFFF));
            errorText = QStringLiteral("Error an Position %1 gefunden").arg(errorPosition) + m_strErrDetail
                        + QLatin1Char('!');
        }
        return value;
    } catch (const std::exception &e) {
        errorText = QStringLiteral("Error in Calculation() weil ") + QString::fromLocal8Bit(e.what()).left(255);
        return 0.0;
    }
}

void CFormulaParser::NextToken(int &pos, QChar &token)
{
    do {
        spend(1);
        ++pos;
        token = pos >= 1 && pos <= m_strFormula.size() ? m_strFormula.at(pos - 1) : kEnd;
    } while (token == QLatin1Char(' '));
}

double CFormulaParser::EvalSum(int &pos, QChar &token)
{
    double left = EvalProduct(pos, token);
    for (;;) {
        const QChar op = token;
        if (op == QLatin1Char('+') || op == QLatin1Char('-')) {
            NextToken(pos, token);
            const double right = EvalProduct(pos, token);
            left = op == QLatin1Char('+') ? left + right : left - right;
        } else if (op == QLatin1Char('<') || op == QLatin1Char('>')) {
            NextToken(pos, token);
            const double right = EvalSum(pos, token);
            left = (op == QLatin1Char('<') ? left < right : left > right) ? 1.0 : 0.0;
        } else if (op == QLatin1Char('&')) {
            NextToken(pos, token);
            if (left == 0.0)
                return 0.0;
            left = EvalSum(pos, token) != 0.0 ? 1.0 : 0.0;
        } else if (op == QLatin1Char('|')) {
            NextToken(pos, token);
            if (left != 0.0)
                return left;
            left = EvalSum(pos, token) != 0.0 ? 1.0 : 0.0;
        } else {
            return left;
        }
    }
}

double CFormulaParser::EvalProduct(int &pos, QChar &token)
{
    double left = EvalPower(pos, token);
    for (;;) {
        const QChar op = token;
        if (op != QLatin1Char('*') && op != QLatin1Char('/') && op != QLatin1Char('#') && op != QLatin1Char('='))
            return left;
        NextToken(pos, token);
        const double right = EvalPower(pos, token);
        if (op == QLatin1Char('*')) {
            left *= right;
        } else if (op == QLatin1Char('/')) {
            if (right == 0.0)
                m_strErrDetail += QStringLiteral(" (Division durch Null)");
            else
                left /= right;
        } else if (op == QLatin1Char('=')) {
            left = left == right ? 1.0 : 0.0;
        } else {
            left = left != right ? 1.0 : 0.0;
        }
    }
}

double CFormulaParser::EvalPower(int &pos, QChar &token)
{
    double base = EvalSigned(pos, token);
    while (token == QLatin1Char('^')) {
        NextToken(pos, token);
        const double exponent = EvalSigned(pos, token);
        if (base > 0.0) {
            base = std::pow(base, exponent);
        } else if (std::fabs(exponent) > 1.0 && exponent == std::trunc(exponent)) {
            base = std::pow(base, exponent);
        } else {
            m_strErrDetail += QStringLiteral(" (keine Wurzel aus neg. Zahl)");
        }
    }
    return base;
}

double CFormulaParser::EvalSigned(int &pos, QChar &token)
{
    if (token == QLatin1Char('-')) {
        NextToken(pos, token);
        return -EvalPrimary(pos, token);
    }
    return EvalPrimary(pos, token);
}

double CFormulaParser::EvalPrimary(int &pos, QChar &token)
{
    DepthGuard guard;
    if (isDigit(token) || token == QLatin1Char('.')) {
        const int start = pos;
        while (isDigit(token) || token == QLatin1Char('.'))
            NextToken(pos, token);
        return cToDouble(m_strFormula.mid(start - 1, pos - start));
    }
    if (token == QLatin1Char('(')) {
        NextToken(pos, token);
        const double v = EvalSum(pos, token);
        if (token == QLatin1Char(')'))
            NextToken(pos, token);
        return v;
    }
    if (token == kEnd)
        return 0.0;
    for (int i = 1; i < m_arrFunctions.size(); ++i) {
        const QString &name = m_arrFunctions.at(i);
        if (m_strFormula.mid(pos - 1, name.size()).toUpper() != name)
            continue;
        pos += int(name.size()) - 1;
        NextToken(pos, token);
        const double v = EvalPrimary(pos, token);
        return EvalFunction(i, v, pos, token);
    }
    return 0.0;
}

int CFormulaParser::Find(const QString &what, int from) const
{
    return int(m_strFormula.indexOf(what, qMax(0, from)));
}

QString CFormulaParser::Between(int from, int to) const
{
    from = qMax(0, from);
    if (to < from)
        return {};
    return withoutEnd(m_strFormula.mid(from, to - from));
}

void CFormulaParser::ResumeAfterParen(int from, int count, int &pos, QChar &token)
{
    int p = from - 1;
    for (int i = 0; i < count; ++i) {
        p = Find(QStringLiteral(")"), p + 1);
        if (p < 0)
            break;
    }
    // Without a ")" reading goes back to the first character of the formula.
    pos = p + 1;
    NextToken(pos, token);
}

double CFormulaParser::SubCalculation(const QString &text) const
{
    CFormulaParser local;
    local.m_pSection = m_pSection;
    DepthGuard guard;
    quint16 position = 0;
    QString error;
    const double v = local.Calculation(text, position, error);
    if (error.startsWith(QLatin1String("Error in Calculation() weil ")))
        throw std::runtime_error(error.mid(28).toStdString());
    return v;
}

double CFormulaParser::EvalFunction(int index, double v, int &pos, QChar &token)
{
    const int cur = pos - 1; // 0-based index of the current token
    switch (index) {
    case F_ABS:
        return std::fabs(v);
    case F_SQR:
        return v < 0.0 ? v : std::sqrt(v);
    case F_LN:
        return v < 0.0 ? v : std::log(v);
    case F_LOG:
        return v < 0.0 ? v : std::log10(v);
    case F_EXP:
        return v > 41.0 ? v : std::exp(v);
    case F_SIN:
        return std::sin(v);
    case F_COS:
        return std::cos(v);
    case F_TAN:
        return std::cos(v) == 0.0 ? v : std::tan(v);
    case F_INT:
        return std::trunc(v);
    case F_IF: {
        int start = Find(QStringLiteral("IF("), 0);
        if (start < 0)
            start = Find(QStringLiteral("if("), 0);
        const QString c = Between(start + 3, cur);
        const int semi = Find(QStringLiteral(";"), cur + 1);
        const QString a = Between(cur + 1, semi < 0 ? int(m_strFormula.size()) : semi);
        QString b;
        if (semi >= 0) {
            const int close = Find(QStringLiteral(")"), semi + 1);
            b = Between(semi + 1, close < 0 ? int(m_strFormula.size()) : close);
        }
        const double result = SubCalculation(c) != 0.0 ? SubCalculation(a) : SubCalculation(b);
        ResumeAfterParen(cur + 1, 1, pos, token);
        return result;
    }
    case F_MAX: {
        const QString a = Between(4, cur);
        const int close = Find(QStringLiteral(")"), cur + 1);
        const QString b = Between(cur + 1, close < 0 ? int(m_strFormula.size()) : close);
        const double va = SubCalculation(a);
        const double vb = SubCalculation(b);
        ResumeAfterParen(cur + 1, 1, pos, token);
        return va > vb ? va : vb;
    }
    case F_RANGE: {
        const int start = Find(QStringLiteral("RANGE("), 0) + 6;
        const int s1 = Find(QStringLiteral(";"), start);
        const int s2 = s1 < 0 ? -1 : Find(QStringLiteral(";"), s1 + 1);
        const int close = s2 < 0 ? -1 : Find(QStringLiteral(")"), s2 + 1);
        const int end = int(m_strFormula.size());
        const double e = SubCalculation(Between(start, s1 < 0 ? end : s1));
        const double lo = s1 < 0 ? 0.0 : cToDouble(Between(s1 + 1, s2 < 0 ? end : s2));
        const double hi = s2 < 0 ? 0.0 : cToDouble(Between(s2 + 1, close < 0 ? end : close));
        ResumeAfterParen(cur + 1, 1, pos, token);
        return lo <= e && e <= hi ? 1.0 : 0.0;
    }
    case F_TRONCA: {
        const int start = Find(QStringLiteral("TRONCA("), 0) + 7;
        const int stop = Find(QStringLiteral(";)"), start);
        const double e = SubCalculation(Between(start, stop < 0 ? int(m_strFormula.size()) : stop));
        if (stop < 0) {
            pos = int(m_strFormula.size());
            NextToken(pos, token);
        } else {
            pos = stop + 2; // 1-based position of the ")" of ";)"
            NextToken(pos, token);
        }
        return std::trunc(e);
    }
    case F_PRTABLE: {
        const double r = EvalPrTable(m_strFormula.mid(cur));
        ResumeAfterParen(cur + 1, 1, pos, token);
        return r;
    }
    case F_DBTABLE: {
        const double r = EvalDbTable(m_strFormula.mid(cur));
        ResumeAfterParen(cur + 1, 1, pos, token);
        return r;
    }
    case F_PRSERR: {
        const double r = EvalPrSerr(m_strFormula.mid(7));
        ResumeAfterParen(cur + 1, 1, pos, token);
        return r;
    }
    case F_TMTABLE:
        return EvalTmTable(pos, token);
    case F_GETSEZDATO: {
        // Reads its four numbers and uses none of them.
        const QString args = withoutEnd(m_strFormula.mid(cur));
        int p = 0;
        for (int i = 0; i < 4; ++i)
            (void)cToDouble(nextField(args, p));
        ResumeAfterParen(cur + 1, 2, pos, token);
        return v;
    }
    default:
        return EvalNeighbour(index, v, pos, token);
    }
}

double CFormulaParser::EvalTmTable(int &pos, QChar &token)
{
    const int cur = pos - 1;
    const int end = int(m_strFormula.size());
    const int s1 = Find(QStringLiteral(";"), cur);
    const QString code = Between(cur, s1 < 0 ? end : s1);
    const int s2 = s1 < 0 ? -1 : Find(QStringLiteral(";"), s1 + 1);
    const QString e = s1 < 0 ? QString() : Between(s1 + 1, s2 < 0 ? end : s2);
    const int close = s2 < 0 ? -1 : Find(QStringLiteral(")"), s2 + 1);
    const QString n = s2 < 0 ? QString() : Between(s2 + 1, close < 0 ? end : close);
    const double value = SubCalculation(e);
    const int whole = Whole(cToDouble(n));
    double result = 0.0;
    if (m_pSection) {
        if (CFormulaUnit *unit = m_pSection->GetFormulaUnit())
            result = unit->CalcTempoLamiera(code, value, whole, 0);
    }
    ResumeAfterParen(cur + 1, 2, pos, token);
    return result;
}

double CFormulaParser::EvalPrTable(const QString &argsWithEnd)
{
    const QString args = withoutEnd(argsWithEnd);
    m_strPriceText.clear();
    m_priceAux = 0;
    int p = 0;
    const QString table = nextField(args, p);
    const QString key = nextField(args, p);
    const int col = qv::atoiText(nextField(args, p));
    const int textCol = qv::atoiText(p < args.size() ? args.mid(p) : QString());

    if (table.compare(QLatin1String("PREZZI"), Qt::CaseInsensitive) == 0) {
        CPrezziAccessor &list = CPrezziAccessor::Current();
        list.Seek(key);
        if (GetOptionValue(QStringLiteral("VERNICIATURAEXTRAPRZ")) == 1.0 && key == QLatin1String("-1"))
            return 0.0;
        if (list.IsEOF()) {
            AfxMessageBox(UserText(3430121, QStringLiteral("Prezzo non trovato codice:%1")).arg(key));
            return -1.0;
        }
        m_strPriceText = list.GetTesto();
        m_priceId = qint32(list.GetIdTesto());
        m_priceAux = qint32(list.GetValore13());
        return list.GetPrezzo().toDouble();
    }

    const QString query = QStringLiteral("SELECT * FROM [%1] WHERE %2").arg(table, key);
    if (query != m_strLastQuery) {
        if (!m_prezzi.OpenWhere(table, key, 1))
            return -999.0;
    }
    m_strLastQuery = query;
    const double r = m_prezzi.GetCurrencyValue(col).toDouble();
    if (textCol >= 0)
        m_strPriceText = m_prezzi.GetStringValue(textCol);
    return r;
}

double CFormulaParser::EvalDbTable(const QString &argsWithEnd)
{
    const QString args = withoutEnd(argsWithEnd);
    int p = 0;
    const QString table = nextField(args, p);
    const QString where = nextField(args, p);
    const int col = qv::atoiText(nextField(args, p));
    const QString query = QStringLiteral("SELECT * FROM [%1] WHERE %2").arg(table, where);
    if (query != m_strLastQuery) {
        if (!m_prezzi.OpenWhere(table, where, 2))
            return -999.0;
    }
    m_strLastQuery = query;
    return m_prezzi.GetDoubleValue(col);
}

double CFormulaParser::EvalPrSerr(const QString &argsWithEnd)
{
    const QString args = withoutEnd(argsWithEnd);
    m_strPriceText.clear();
    m_priceAux = 0;
    int p = 0;
    const int kind = qv::atoiText(nextField(args, p));
    const int second = qv::atoiText(nextField(args, p));
    const int widthRead = qv::atoiText(nextField(args, p));
    const int heightRead = qv::atoiText(nextField(args, p));

    Currency price;
    int width = widthRead;
    int height = heightRead;
    int pieces = 1;
    double quantity = 0.0;
    double multiplier = 1.0;
    qint16 flag = 0;
    CFormulaUnit *unit = m_pSection ? m_pSection->GetFormulaUnit() : nullptr;
    if (unit && !unit->HasDamperPrices()) {
        m_priceMult = multiplier;
        m_priceFlag = flag;
        return -1.0;
    }
    if (unit)
        unit->GetPrezzoCameraMiscela(price, width, height, second, kind, pieces, quantity, multiplier, flag);

    bool missing;
    if ((kind == 0 || kind == 1) && m_pSection && m_pSection->IsPriceable(kind == 1 ? 2 : 1))
        missing = price < Currency();
    else
        missing = price <= Currency();
    if (missing) {
        AfxMessageBox(UserText(3430122, QStringLiteral("Damper price not found")));
        m_priceMult = multiplier;
        m_priceFlag = flag;
        return -1.0;
    }

    int category;
    int textId;
    QString description, code, family;
    int h = height;
    auto size4 = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
    if (kind == 0) {
        const QString key = unit->GetDamperCipKey();
        const QString prefix = unit->GetCipValueStr(key, 5);
        const int k = int(unit->GetCipValueD(key, 3));
        family = unit->GetCipValueStr(key, 6);
        category = 125;
        textId = 356000;
        description = QStringLiteral("%1 %2x%3 ").arg(Text(560100)).arg(width).arg(h) + Text(k);
        code = prefix + size4(width) + QLatin1Char('x') + size4(h);
    } else if (kind == 1) {
        category = 123;
        textId = 356003;
        description = QStringLiteral("%1 dim. BxH %2x%3 mm").arg(Text(356003)).arg(width).arg(h);
        code = QStringLiteral("GRIGLIAALL") + size4(width) + QLatin1Char('x') + size4(h);
        family = QStringLiteral("GR0");
    } else if (kind == 15) {
        h = heightRead;
        category = 124;
        textId = 356001;
        description = QStringLiteral("%1 %2x%3 mm").arg(Text(356001)).arg(width).arg(h);
        code = QStringLiteral("GAV") + size4(width) + QLatin1Char('x') + size4(h);
        family = QStringLiteral("AV0");
    } else if (kind == 16) {
        h = heightRead;
        category = 125;
        textId = -1;
        description = QStringLiteral("CUFFIA %1x%2 mm").arg(width).arg(h);
        code = QStringLiteral("CUFFIA") + size4(width) + QLatin1Char('x') + size4(h);
    } else if (kind >= 100) {
        h = heightRead;
        category = 20;
        textId = 356043;
        static const int silencerTexts[4] = {356145, 356144, 356146, 356147};
        const QString name = second >= 0 && second <= 3 ? Text(silencerTexts[second]) : QString();
        description = QStringLiteral("%1 %2x%3 mm").arg(name).arg(width).arg(h);
        if (second == 0)
            code = QStringLiteral("SIL200-") + size4(width) + QLatin1Char('x') + size4(h);
        else if (second >= 1 && second <= 3)
            code = QStringLiteral("SIL100-") + size4(width) + QLatin1Char('x') + size4(h);
        family = QStringLiteral("SIL");
    } else {
        category = m_pSection->GetTipo();
        textId = -1;
    }

    if (!description.isEmpty())
        m_pSection->AddDrawingText(kind, second, heightRead, width, description, code);
    if (kind >= 100 && m_pSection->GetTipo() == 20)
        m_pSection->SetSilencerQuantity(quantity);

    // The element of the price: its category is the element's kind, the
    // family its group, the section is named by its type and position.
    elemdistbase element(category, textId, QString(), m_pSection->GetTipo(), m_pSection->GetIDOfferRighe(),
                         description, 1.0, QStringLiteral("N."), price, QString(), m_pSection->GetTypeName(false),
                         code, qint16(m_pSection->GetPosizione()));
    element.gruppo = family;
    element.molt = multiplier;
    element.flag = flag;
    m_pSection->AddElementoDistinta(element);

    m_priceMult = multiplier;
    m_priceFlag = flag;
    return price.toDouble();
}

double CFormulaParser::EvalNeighbour(int index, double n, int &pos, QChar &token)
{
    const int cur = pos - 1;
    const double a = std::fabs(n);
    CFormulaSection *self = m_pSection;
    CFormulaUnit *unit = self ? self->GetFormulaUnit() : nullptr;
    const int p = self ? self->GetPosizione() : 0;
    auto next = [&](int k) -> CFormulaSection * { return unit ? unit->FindSezioneAfter(p, k) : nullptr; };
    auto previous = [&]() -> CFormulaSection * { return unit ? unit->FindSezioneBefore(p, 1) : nullptr; };
    auto arrayAt = [&](int i) -> CFormulaSection * { return unit && i >= 0 ? unit->GetSezione(i) : nullptr; };
    auto arrayNext = [&]() { return arrayAt(p); };
    auto arrayPrevious = [&]() { return p < 2 ? nullptr : arrayAt(p - 2); };
    auto nextOrPrevious = [&]() { return a == 1.0 ? next(1) : previous(); };
    auto resume = [&]() { ResumeAfterParen(cur + 1, 1, pos, token); };

    double result = 0.0;
    switch (index) {
    case F_ISBATTERIA: {
        const double r = unit && unit->IsCoilSection(nextOrPrevious(), 0) ? 1.0 : 0.0;
        result = n > 0 ? r : 1.0 - r;
        break;
    }
    case F_ISBATFREDDA:
    case F_ISBATCALDA: {
        CFormulaSection *s = nextOrPrevious();
        const bool holds = s && (index == F_ISBATFREDDA ? unit->IsCoolingCoil(s) : unit->IsHeatingCoil(s, 1));
        result = n > 0 ? (holds ? 1.0 : 0.0) : (holds ? 0.0 : 1.0);
        break;
    }
    case F_ISTRATTAMENTO:
    case F_ISFILTER:
    case F_ISUMIDIF: {
        CFormulaSection *s = nextOrPrevious();
        bool r = false;
        if (unit)
            r = index == F_ISTRATTAMENTO ? unit->IsWetSection(s)
                : index == F_ISFILTER    ? unit->IsFilterSection(s)
                                         : unit->IsHumidifierSection(s);
        result = n >= 0 ? (r ? 1.0 : 0.0) : (r ? 0.0 : 1.0);
        break;
    }
    case F_ISPLENUM: {
        CFormulaSection *s = a == 1.0 ? arrayNext() : arrayPrevious();
        const double r = unit && unit->IsPlenumLike(s) ? 1.0 : 0.0;
        result = n > 0 ? r : 1.0 - r;
        break;
    }
    case F_ISOMEGA: {
        CFormulaSection *s = a == 1.0 ? arrayNext() : arrayPrevious();
        if (!s) {
            result = 0.0;
        } else {
            const double g = s->GetOmega(a == 1.0 ? 1 : 2);
            result = n > 0 ? qMin(1.0, g) : n < 0 ? (g == 0.0 ? 1.0 : 0.0) : g;
        }
        break;
    }
    case F_SECTTYPE: {
        CFormulaSection *s = a == 1.0 ? next(1) : a == 2.0 ? previous() : n == 0.0 ? self : nullptr;
        return s ? s->GetTipo() : 5555.0; // reading continues at the current token
    }
    case F_TIPOSECT: {
        CFormulaSection *s = n > 0 ? next(Whole(n)) : previous();
        result = s ? s->GetTipo() : 0.0;
        break;
    }
    case F_ISPEZ: {
        CFormulaSection *s = nullptr;
        if (n > 0) {
            const int i = p + Whole(n) - 1;
            if (unit && i < unit->GetNumSezioni())
                s = arrayAt(i);
        } else if (n == 0) {
            s = self;
        } else {
            s = arrayPrevious();
        }
        result = s ? (s->IsPlainSection() ? 1.0 : 0.0) : -1.0;
        break;
    }
    case F_PRIMOTRAT: {
        const double r = unit && unit->IsPrimoTrattamento(self) ? 1.0 : 0.0;
        return n >= 0 ? r : 1.0 - r; // reading continues at the current token
    }
    case F_ULTIMOTRAT: {
        const int u = unit ? unit->IsUltimoTrattamento(self) : 0;
        return n >= 0 ? double(u) : (u == 0 ? 1.0 : 0.0); // reading continues at the current token
    }
    case F_ISISPEZIONE: {
        const bool swap = self && self->IsPressureSide();
        CFormulaSection *s = nullptr;
        if (a == 1.0)
            s = swap ? previous() : next(1);
        else if (a == 2.0)
            s = swap ? next(1) : previous();
        result = n;
        if (a == 0.0)
            result = self && self->IsIspezione(1) ? 1.0 : 0.0;
        else if (s && a == 1.0)
            result = s->IsIspezione(0) ? 1.0 : 0.0;
        else if (s && a == 2.0)
            result = s->IsIspezione(1) ? 1.0 : 0.0;
        if (result == 99.0 || result == -99.0)
            result = 1.0 - (self && self->IsIspezione(1) ? 1.0 : 0.0);
        if (n < 0)
            result = result == 0.0 ? 1.0 : 0.0;
        if (pos < m_strFormula.size())
            ResumeAfterParen(cur + 1, 1, pos, token);
        else
            NextToken(pos, token);
        return result;
    }
    default:
        return 0.0;
    }
    resume();
    return result;
}
