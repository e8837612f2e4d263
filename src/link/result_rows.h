// A SELECT's rows for its result: in this process, for a result file of the
// memory-table format, the rows go to the file as the server's answer is read, as
// bytes, and are never held as text; elsewhere they are kept for the result's writer.
#pragma once

#include "link/executor_context.h"

// Runs sql for the statement's result and gives its number of rows. Written to the
// file, ctx.rows keeps the first row only and ctx.rows_in_file is set; an empty answer
// writes no file. Throws ExecError when the statement or the file fails.
quint64 query_result_rows(ExecContext &ctx, const QString &sql);
