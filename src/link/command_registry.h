// The command words the executor interprets instead of passing them to MySQL, and
// the handlers the areas install for them.
//
// A word is recognised only at the start of a statement (after leading blanks),
// upper-cased: "equals" words when the trimmed statement is exactly the word,
// the others when the statement begins with it. The first word that applies, in
// vocabulary order, is the only one run. A recognised word without an installed
// handler is answered "PERINTAH_SQL_INVALID" and stops its request.
//
// To add handlers: write `void register_<area>_commands(CommandRegistry &r)` in
// your own file calling r.set_handler("WORD", &handler) for each word, and add
// one call of it to install_command_handlers() in command_registry.cpp.
#pragma once

#include "link/executor_context.h"

#include <QString>
#include <functional>
#include <vector>

enum class WordKind { Select, Delete, Update };
enum class WordMatch { Equals, StartsWith };

struct CommandWord {
    QString word;
    WordKind kind;
    WordMatch match;
    // Writes rows or server files (a select word that reserves a code, makes a
    // backup or fetches a file; every delete and update word): a sender unknown to
    // `karyawan`, or without a level, may not run it.
    bool writes;
    CommandHandler handler;
};

class CommandRegistry {
public:
    // The vocabulary, without handlers.
    CommandRegistry();
    // The process-wide registry with every area's handlers installed.
    static CommandRegistry &instance();

    // Installs the handler of a word of the vocabulary; false (and nothing
    // installed) when the word is not in it.
    bool set_handler(const QString &word, CommandHandler handler);
    // The word of this kind that the statement begins with (or equals), or nullptr.
    const CommandWord *find(WordKind kind, const QString &statement) const;
    const std::vector<CommandWord> &words() const { return words_; }

    // Issues and reserves a new document code for the change path's placeholders
    // ("[otopengeluaran]" -> table "pengeluaran", column "kd_pengeluaran", ...);
    // installed by the numbering. Throws ExecError on failure.
    std::function<QString(ExecContext &, const QString &table, const QString &column)>
        next_document_code;
    // Customer notices around a change statement: called with write=false before the
    // statement runs (true: a notice is due) and, when due, with write=true after it.
    std::function<bool(ExecContext &, bool write)> notify_shipping_payment;

private:
    std::vector<CommandWord> words_;
    qsizetype longest_word_ = 0;
};

// Installs every area's handlers (one call per area).
void install_command_handlers(CommandRegistry &registry);
