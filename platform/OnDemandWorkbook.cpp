// The workbook writer's functions the exports call, opened on first use.

#include "platform/OnDemandForward.h"

#include <xlsxwriter.h>

namespace {
// The answer of the lxw_error forwarders without the library: callers see the code of a workbook
// file that could not be created, so their usual error check covers this case too.
constexpr lxw_error kNoLibrary = LXW_ERROR_CREATING_XLSX_FILE;
// QV_FORWARD writes "return failed;", and a void function may return only a void expression, so
// the void forwarders pass a call that does nothing.
inline void noBook() {}
} // namespace

// Evaluated inside a forwarder only while it has no pointer stored; later calls go straight to the
// library's function, without its mutex.
#define QV_BOOK qv::WorkbookLibrary()

// Each line must repeat the header's signature, then the parameter names in the same order; the
// parentheses keep their commas from splitting the macro's arguments. Without the library,
// workbook_new_opt reports it and returns null, which the caller has to check before going on. A
// null pointer is not kept as final: the next forwarder call searches, and reports, again.
// lxw_strerror then answers with a fixed text in place of the library's; the cast only fits the
// char * return type, so that text must not be written to or freed.
QV_FORWARD(QV_BOOK, nullptr, lxw_workbook *, workbook_new_opt, (const char *filename, lxw_workbook_options *options),
           (filename, options))
QV_FORWARD(QV_BOOK, nullptr, lxw_format *, workbook_add_format, (lxw_workbook * workbook), (workbook))
QV_FORWARD(QV_BOOK, nullptr, lxw_worksheet *, workbook_add_worksheet, (lxw_workbook * workbook, const char *sheetname),
           (workbook, sheetname))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, workbook_close, (lxw_workbook * workbook), (workbook))
QV_FORWARD(QV_BOOK, const_cast<char *>("the workbook library cannot be opened"), char *, lxw_strerror,
           (lxw_error error_num), (error_num))
QV_FORWARD(QV_BOOK, noBook(), void, format_set_bold, (lxw_format * format), (format))
QV_FORWARD(QV_BOOK, noBook(), void, format_set_num_format, (lxw_format * format, const char *num_format),
           (format, num_format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_write_boolean,
           (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, int value, lxw_format *format),
           (worksheet, row, col, value, format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_write_number,
           (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number, lxw_format *format),
           (worksheet, row, col, number, format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_write_datetime,
           (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, lxw_datetime *datetime, lxw_format *format),
           (worksheet, row, col, datetime, format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_write_string,
           (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char *string, lxw_format *format),
           (worksheet, row, col, string, format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_write_formula_num,
           (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char *formula, lxw_format *format,
            double result),
           (worksheet, row, col, formula, format, result))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_set_row,
           (lxw_worksheet * worksheet, lxw_row_t row, double height, lxw_format *format),
           (worksheet, row, height, format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_set_column,
           (lxw_worksheet * worksheet, lxw_col_t first_col, lxw_col_t last_col, double width, lxw_format *format),
           (worksheet, first_col, last_col, width, format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_merge_range,
           (lxw_worksheet * worksheet, lxw_row_t first_row, lxw_col_t first_col, lxw_row_t last_row,
            lxw_col_t last_col, const char *string, lxw_format *format),
           (worksheet, first_row, first_col, last_row, last_col, string, format))
QV_FORWARD(QV_BOOK, kNoLibrary, lxw_error, worksheet_insert_image_opt,
           (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char *filename, lxw_image_options *options),
           (worksheet, row, col, filename, options))
